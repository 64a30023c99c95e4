#pragma once
// A vertical table filled from the top that tells an optional second delegate, after every
// scroll step, where the list stands between its start (1) and its end (0). Everything else —
// dragging, bouncing, cell reuse, touches — is the engine table's own.
#include "engine/ui/TableView.h"

class cTableViewExDelegate {
public:
    virtual ~cTableViewExDelegate() = default;
    // fraction in [0, 1]: 1 at the start of the list, 0 at its end.
    virtual void onScrollPercent(float fraction) = 0;
};

class cTableViewEx : public eng::TableView {
public:
    // Autoreleased. The data source must answer (cell size, row count) already: the content size
    // is taken from it here.
    static cTableViewEx* create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize,
                                eng::TableViewDelegate* delegate);
    ~cTableViewEx() override = default;

    // Not retained: the delegate outlives the view or clears itself first. Null switches the
    // notice off.
    void setPercentDelegate(cTableViewExDelegate* delegate) { mPercentDelegate = delegate; }

    void scrollViewDidScroll(eng::ScrollView* view) override;

    // The fraction for offsets of the y axis: (largest - current) / (largest - smallest), clamped
    // so that 0 / 0 and anything at or past the start give 1, at or past the end 0.
    static float scrollFraction(float largestY, float smallestY, float currentY);

protected:
    cTableViewEx() = default;

private:
    cTableViewExDelegate* mPercentDelegate = nullptr;
};
