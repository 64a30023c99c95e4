#pragma once
// The notice of the invite mission, shown at the first lobby entry after a connect until the
// player ticks its box: the box flips the device flag "HideInviteNoticePopup" and saves it at
// once; OK and No only close the notice (through its "Exit" timeline).
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace eng {
class Sprite;
}

class cMissionListInviteNoticePopup : public cPopupLayer,
                                      public eng::CCBMemberVariableAssigner,
                                      public eng::CCBSelectorResolver,
                                      public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLoaderName = "cMissionListInviteNoticePopup";
    static constexpr const char* kLayout = "lb_ccb/dailymisson_popup2.ccbi";
    static constexpr const char* kExitSequence = "Exit";

    // Built unattached; nullptr when the layout cannot be read.
    static cMissionListInviteNoticePopup* show(eng::Node* owner);
    static cMissionListInviteNoticePopup* create();
    ~cMissionListInviteNoticePopup() override;
    void onExit() override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    eng::Sprite* getAgree() const { return mAgree; }
    void onOk(eng::Ref* sender, unsigned int event);
    void onNo(eng::Ref* sender, unsigned int event);
    void onNonToday(eng::Ref* sender);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cMissionListInviteNoticePopup"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::Sprite* mAgree = nullptr;                             // retained
    bool m_closing = false;
};

class cMissionListInviteNoticePopupLoader : public eng::CustomLayerLoader<cMissionListInviteNoticePopup> {
public:
    static cMissionListInviteNoticePopupLoader* loader();
};
