#pragma once
// The join agreement of the all-player ranking: may my name and picture be shown to every
// player? The answer goes out as "every/showInfo"; the server's answer becomes the device's
// public-profile setting. A reward for agreeing ("addCash") closes the popup at once and says
// so in a message box; a failure leaves the popup open to answer again.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

class cERAgreeLayer : public cPopupLayer,
                      public eng::CCBMemberVariableAssigner,
                      public eng::CCBSelectorResolver,
                      public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/werank_agree.ccbi";

    static cERAgreeLayer* create();
    // Built unattached; null when the layout does not give it.
    static cERAgreeLayer* show(eng::Node* owner);
    ~cERAgreeLayer() override;
    bool init() override;

    void onAgree(eng::Ref* sender, unsigned int event);
    void onDisagree(eng::Ref* sender, unsigned int event);
    void requestShowInfo(int on);
    void requestShowInfoN(eng::Node* node, void* data);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cERAgreeLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;
    bool m_closing = false;
};

class cERAgreeLayerLoader : public eng::CustomLayerLoader<cERAgreeLayer> {
public:
    static cERAgreeLayerLoader* loader();
};
