#pragma once
// The one-button popup about the recommended game. As an invitation (flag true) the item
// screen shows it; as the reward notice (flag false) the round end queues it. It shows a count
// text and the name of the game chosen in the lobby at the moment it is filled, and changes
// nothing in the account: its callers have already done so.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

class cReadyforGameRecomPopupLayer : public cPopupLayer,
                                     public eng::CCBMemberVariableAssigner,
                                     public eng::CCBSelectorResolver,
                                     public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/game_select_popup.ccbi";
    static constexpr int kTagInvite = 201, kTagReward = 101;
    static constexpr int kTagInviteCount = 10003, kTagRewardCount = 10002;
    static constexpr int kTagInviteName = 202, kTagRewardName = 102;

    static cReadyforGameRecomPopupLayer* create();
    // Built and filled, unattached; nullptr when the scene file cannot be read.
    static cReadyforGameRecomPopupLayer* show(eng::Node* owner, bool invitation, int number);
    ~cReadyforGameRecomPopupLayer() override;

    void setTagging(bool invitation, int number);
    void setAnimationManager(eng::CCBAnimationManager* manager);
    void onOk(eng::Ref* sender, unsigned int event);
    void completedAnimationSequenceNamed(const char* name) override;
    void onExit() override;

    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cReadyforGameRecomPopupLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    bool m_exiting = false;
};

class cReadyforGameRecomPopupLayerLoader : public eng::CustomLayerLoader<cReadyforGameRecomPopupLayer> {
public:
    static cReadyforGameRecomPopupLayerLoader* loader();
};
