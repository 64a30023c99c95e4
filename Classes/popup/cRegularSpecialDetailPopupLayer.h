#pragma once
// The detail of one kind of the regular event, opened from its row in the event's mission list
// and added to that list: the kind's picture, name and where it is found. OK closes it.
#include "Classes/popup/cRegularSpecialPopup.h"

class cRegularSpecialDetailPopupLayer : public cRegularSpecialPopup {
public:
    static constexpr const char* kLoaderName = "cMasPopupLayer";
    static constexpr int kTagImage = 10001;
    static constexpr int kTagTitle = 10002;
    static constexpr int kTagText = 10003;
    static constexpr int kTextTitle = 25;
    static constexpr int kTextFirstKind = 26;   // kinds 2..5: text kind + 27

    // Built unattached with owner as the layout's owner and filled for the kind number;
    // nullptr when the layout cannot be read.
    static cRegularSpecialDetailPopupLayer* show(eng::Ref* owner, int kind, const std::string& file);
    static cRegularSpecialDetailPopupLayer* create() { return make<cRegularSpecialDetailPopupLayer>(); }
    static int textOf(int kind) { return kind == 1 ? kTextFirstKind : kind + 27; }

    void setTagging(int kind);
    void onExit() override;
    void onOk(eng::Ref* sender, unsigned int event);

    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cRegularSpecialDetailPopupLayer"; }
};
