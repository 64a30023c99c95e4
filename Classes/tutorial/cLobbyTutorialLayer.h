#pragma once
// The one-page guide laid over item selection for players who are still new. It claims every
// touch at priority 0 (the popup base has taken the lobby's handlers away already) and closes
// when a finger lifts anywhere; closing first lets item selection run its recommendation check,
// which it would otherwise have run at once. No sound, no exit animation, no dispatch switch.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

class cLobbyTutorialLayer : public cPopupLayer,
                            public eng::CCBMemberVariableAssigner,
                            public eng::CCBSelectorResolver,
                            public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/readyforgame_tuto.ccbi";

    static cLobbyTutorialLayer* create();
    // Read through the scene-file cache with owner as the file's owner; unattached
    // (autoreleased), nullptr when the file cannot be read.
    static cLobbyTutorialLayer* load(eng::Ref* owner);
    ~cLobbyTutorialLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // Stores the manager; the reference the load took becomes the overlay's.
    void setAnimationManager(eng::CCBAnimationManager* manager) { m_animationManager = manager; }
    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char*) override {}
    const char* getClassName() const override { return "cLobbyTutorialLayer"; }

private:
    void releaseManager();
    eng::CCBAnimationManager* m_animationManager = nullptr;   // one reference held
};

class cLobbyTutorialLayerBuilderLoader : public eng::CustomLayerLoader<cLobbyTutorialLayer> {
public:
    static cLobbyTutorialLayerBuilderLoader* loader();
};
