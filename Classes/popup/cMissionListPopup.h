#pragma once
// The detail of one daily, weekly, pet or every-ranking mission: what to do (the title) and
// what is left (the status), with the day or week mark. The other editions open it from a
// mission row's detail button; texts come from the account's mission record as it is now.
#include "Classes/popup/cSequencePopup.h"

#include <string>

namespace eng {
class LabelTTF;
class Sprite;
} // namespace eng

class cMissionListPopup : public cSequencePopup {
public:
    static constexpr const char* kLayout = "lb_ccb/dailymisson_popup.ccbi";
    static constexpr const char* kLoaderName = "cGiftTableLayer";

    struct sTexts {
        std::string title;
        std::string status;
        bool daily = false;   // the day mark, else the week mark
    };
    // What the popup shows for a mission key; a key without a rule gives empty texts.
    static sTexts textsFor(const std::string& key);

    // Built unattached with the owner and filled for the key; nullptr when the layout does not
    // give the popup.
    static cMissionListPopup* show(eng::Ref* owner, const std::string& key);
    static cMissionListPopup* create() { return make<cMissionListPopup>(); }
    cMissionListPopup() : cSequencePopup("Exit") {}

    void setData(const std::string& key);
    void onOk(eng::Ref* sender, unsigned int event);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cMissionListPopup"; }

private:
    eng::LabelTTF* mTitle = nullptr;
    eng::LabelTTF* mStatus = nullptr;
    eng::Sprite* mDayMission = nullptr;
    eng::Sprite* mWeekMission = nullptr;
};

using cMissionListPopupLoader = eng::CustomLayerLoader<cMissionListPopup>;
