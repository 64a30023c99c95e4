#pragma once
// Item selection before a round (main menu mode 2). So far what the main menu calls and the
// start button: it asks the server for the round ("startgame" with the chosen game) and hands
// over to the main menu's game start. The item slots, prices, challenges, tutorial and the lives
// widget grow here; until the lives widget exists the start animations are short timed pauses
// that report their end to the delegate as the real ones will.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <cstdint>

class cMainmenuLayer;

class cItemSelectLayer : public eng::Layer, public eng::CCBSelectorResolver, public eng::CCBMemberVariableAssigner {
public:
    static constexpr const char* kLayout = "lb_ccb/readyforgame.ccbi";
    // How long the stand-in start animations take.
    static constexpr float kStartAnimationSeconds = 0.5f;

    static cItemSelectLayer* create();
    // The panel read from its layout with the main menu as owner, unattached (autoreleased);
    // nullptr when the layout does not give it.
    static cItemSelectLayer* load(cMainmenuLayer* parent);
    ~cItemSelectLayer() override;

    void setMainmenuLayer(cMainmenuLayer* menu) { m_menu = menu; }
    void setAnimationManager(eng::CCBAnimationManager* manager);
    void removeAnimation();

    void onRefresh() {}
    void onRefreshChallenge(eng::Ref* /*sender*/) {}
    // The coin balance less the price of the checked items (none can be checked yet).
    uint32_t getCoin() const;
    // Plays the lives widget's footprint animation; the delegate (may be null) is told when it
    // ends. True when an animation runs.
    bool playFootStamp(eng::CCBAnimationManagerDelegate* delegate);
    // Plays the magic item reveal; the delegate is told when it ends.
    void playnMagicItemAni(int code, eng::CCBAnimationManagerDelegate* delegate);
    void StoreRecommendPopup() {}

    // The start button: "startgame" for the lobby's game type.
    void onStart(eng::Ref* sender, unsigned int event);
    void onStartGame(eng::Node* node, void* data);

    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    const char* getClassName() const override { return "cItemSelectLayer"; }

private:
    struct Pending {
        eng::CCBAnimationManagerDelegate* delegate = nullptr;
        eng::Ref* held = nullptr;   // the delegate's reference, when it is a reference-counted object
        const char* name = nullptr;
    };
    void startTimed(Pending& slot, eng::CCBAnimationManagerDelegate* delegate, const char* name, eng::SEL_SCHEDULE end);
    void finish(Pending& slot);
    // Tells the slot's delegate that its animation ended and forgets it.
    void fire(Pending& slot);
    void endFootStamp(float dt);
    void endMagic(float dt);

    cMainmenuLayer* m_menu = nullptr;                          // the owner; not retained
    eng::CCBAnimationManager* m_animationManager = nullptr;    // retained
    Pending m_footStamp;
    Pending m_magic;
};

class cItemSelectLayerLoader : public eng::CustomLayerLoader<cItemSelectLayer> {
public:
    static cItemSelectLayerLoader* loader();
};
