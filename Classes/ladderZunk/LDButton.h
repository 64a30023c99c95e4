#pragma once
// A jump button of the ladder game ("game_ccb/sky_btn_1step.ccbi", "game_ccb/sky_btn_2step.ccbi",
// class "LDButton"): its picture (member "m_ButtonSprite") shows the button up or pressed. It
// takes no touches: the game chooses the jump by the touch's half of the screen.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Node.h"

namespace eng {
class Sprite;
}

class LDButton : public eng::Node,
                 public eng::CCBMemberVariableAssigner,
                 public eng::CCBSelectorResolver,
                 public eng::CCBAnimationManagerDelegate {
public:
    static LDButton* create();
    ~LDButton() override;
    void onExit() override;
    bool init() override { return eng::Node::init(); }
    bool onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    void completedAnimationSequenceNamed(const char*) override {}

    void SetAniMgr(eng::CCBAnimationManager* manager);
    // 0 one-step up, 1 pressed, 2 two-step up, 3 pressed; another n or a frame not in the cache
    // leaves the picture.
    void SetImage(int n);
    void SetAni(int) {}
    eng::Sprite* getPicture() const { return m_ButtonSprite; }
    const char* getClassName() const override { return "LDButton"; }

private:
    void releaseAll();
    eng::Sprite* m_ButtonSprite = nullptr;        // retained
    eng::CCBAnimationManager* m_aniMgr = nullptr;   // retained
};

using LDButtonLoader = eng::CustomNodeLoader<LDButton>;
