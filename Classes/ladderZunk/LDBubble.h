#pragma once
// A bubble of the ladder game ("game_ccb/sky_item_package.ccbi", class "LDBubble"): a rung's
// bubble, a fly bubble high above a ladder, or the pushed trap. It keeps its rung type and colour
// (0 yellow, 1 blue, 2 red) and runs its sequences by number.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Node.h"

class LDBubble : public eng::Node, public eng::CCBAnimationManagerDelegate {
public:
    enum {
        kYellow = 0, kBlue, kRed, kBonus, kItem, kTrap, kTrapPushed, kYellowAppear = 8, kBlueAppear, kRedAppear,
        kBonusEff = 12, kWing
    };
    static const char* sequenceName(int n);
    static LDBubble* create();
    ~LDBubble() override;
    void onExit() override;
    bool init() override { return eng::Node::init(); }
    void completedAnimationSequenceNamed(const char*) override {}

    void SetAniMgr(eng::CCBAnimationManager* manager);
    void SetDelegate();
    // The sequences of the table above; other n (7, 11, past 13) run nothing.
    void SetAni(int n);
    void SetBoubleType(int type) { m_boubleType = type; }
    int GetBoubleType() const { return m_boubleType; }
    void SetColorType(int colour) { m_colorType = colour; }
    int GetColorType() const { return m_colorType; }
    int getLastSequence() const { return m_lastSequence; }
    const char* getClassName() const override { return "LDBubble"; }

private:
    eng::CCBAnimationManager* m_aniMgr = nullptr;   // retained
    int m_boubleType = 0;
    int m_colorType = 0;
    int m_lastSequence = -1;
};

using LDBubbleLoader = eng::CustomNodeLoader<LDBubble>;
