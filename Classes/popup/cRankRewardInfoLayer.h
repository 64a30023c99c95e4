#pragma once
// The static information on the weekly rank rewards, opened from a ranking row. OK plays "exit";
// its end closes the popup. Input stays on throughout.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

class cRankRewardInfoLayer : public cPopupLayer,
                             public eng::CCBMemberVariableAssigner,
                             public eng::CCBSelectorResolver,
                             public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/rewardpopup.ccbi";

    static cRankRewardInfoLayer* create();
    // Built unattached with owner as the file's owner; nullptr when the file does not give it.
    static cRankRewardInfoLayer* show(eng::Node* owner);
    ~cRankRewardInfoLayer() override;
    bool init() override;
    void onExit() override;
    void onOk(eng::Ref* sender, unsigned int event);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cRankRewardInfoLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
};

class cRankRewardInfoLayerLoader : public eng::CustomLayerLoader<cRankRewardInfoLayer> {
public:
    static cRankRewardInfoLayerLoader* loader();
};
