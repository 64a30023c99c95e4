#pragma once
// A cloud ladder of the ladder game's staircase ("game_ccb/sky_cloud.ccbi", class "LDLadder"):
// its colour (0 normal, 1 black under a trap, 2 rainbow under a rainbow item) and its idle and
// landing-bounce sequences.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Node.h"

class LDLadder : public eng::Node,
                 public eng::CCBMemberVariableAssigner,
                 public eng::CCBSelectorResolver,
                 public eng::CCBAnimationManagerDelegate {
public:
    enum { kIdleNor = 0, kJumpNor, kIdleBlack, kJumpBlack, kIdleRainbow, kJumpRainbow };
    static LDLadder* create();
    ~LDLadder() override;
    void onExit() override;
    bool init() override { return eng::Node::init(); }
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    void completedAnimationSequenceNamed(const char*) override {}

    void SetAniMgr(eng::CCBAnimationManager* manager);
    // 0 to 5 by the table above; other n run nothing.
    void SetAni(int n);
    void SetColorType(int colour) { m_colorType = colour; }
    int GetColorType() const { return m_colorType; }
    int getLastSequence() const { return m_lastSequence; }
    const char* getClassName() const override { return "LDLadder"; }

private:
    eng::CCBAnimationManager* m_aniMgr = nullptr;   // retained
    int m_colorType = 0;
    int m_lastSequence = -1;
};

using LDLadderLoader = eng::CustomNodeLoader<LDLadder>;
