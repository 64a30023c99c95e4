#pragma once
// The game list (main menu mode 1). So far a plain grid with one button per game type, tagged
// with the type: a touch picks the game and moves the lobby on to item selection. The real
// grid of game cells grows here.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

class cMainmenuLayer;

class cNewGameSelectLayer : public eng::Layer,
                            public eng::CCBSelectorResolver,
                            public eng::CCBMemberVariableAssigner {
public:
    static constexpr const char* kLayout = "lb_ccb/game_select.ccbi";

    static cNewGameSelectLayer* create();
    // The panel read from its layout with the main menu as owner, unattached (autoreleased);
    // nullptr when the layout does not give it.
    static cNewGameSelectLayer* load(cMainmenuLayer* parent);
    ~cNewGameSelectLayer() override;

    void setMainmenuLayer(cMainmenuLayer* menu) { m_menu = menu; }
    void setAnimation(eng::CCBAnimationManager* manager);
    // Lets go of what the panel holds before the main menu releases it.
    void Release() {}
    // Releases the panel's animation manager.
    void removeAnimation();

    // A game button: its tag is the game type.
    void onSelectGame(eng::Ref* sender, unsigned int event);

    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    const char* getClassName() const override { return "cNewGameSelectLayer"; }

private:
    cMainmenuLayer* m_menu = nullptr;                          // the owner; not retained
    eng::CCBAnimationManager* m_animationManager = nullptr;    // retained
};

class cNewGameSelectLayerBuilderLoader : public eng::CustomLayerLoader<cNewGameSelectLayer> {
public:
    static cNewGameSelectLayerBuilderLoader* loader();
};
