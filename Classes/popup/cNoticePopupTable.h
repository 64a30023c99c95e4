#pragma once
// The scrollable text of the lobby notice page: one cell holding the whole notice as a
// wrapped label (420 points wide, at most 2048 points tall), in a 422 x 468 table that is its
// own data source and delegate and does not bounce.
#include "engine/ui/TableView.h"

#include <string>

namespace eng {
class LabelTTF;
}

class cNoticePopupTable : public eng::TableView, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kMaxCellHeight = 2048;

    // nullptr for an empty text; otherwise a new table at (30, 166), unattached.
    static cNoticePopupTable* create(const std::string& text);
    ~cNoticePopupTable() override;

    int getCellHeight() const { return m_cellHeight; }
    eng::LabelTTF* getTextLabel() const { return m_label; }

    // --- data source and delegate ---
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::Size tableCellSizeForIndex(eng::TableView* table, unsigned int idx) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

    const char* getClassName() const override { return "cNoticePopupTable"; }

private:
    cNoticePopupTable() = default;
    bool initWithText(const std::string& text);

    eng::LabelTTF* m_label = nullptr;   // retained
    std::string m_text;
    int m_cellHeight = 0;
};
