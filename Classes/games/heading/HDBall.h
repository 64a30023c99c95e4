#pragma once
// Everything ball-like in the heading game: the main ball, the six bonus balls, the bird (the miss
// ball) and the special balls of the waves. A ball keeps what the play rules test and move: its
// direction, live and fall flags, type, spin and the distance its last circle test found. Only the
// loaded picture turns with the spin, so the ball's own position and tests never rotate.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/node/Node.h"

#include <string>

class HDBall : public eng::Node,
               public eng::CCBMemberVariableAssigner,
               public eng::CCBSelectorResolver,
               public eng::CCBAnimationManagerDelegate {
public:
    enum { kMain = 0, kMiss = 1, kBonus = 2, kSpecial = 3 };
    static constexpr int kAniCount = 16;
    static HDBall* create();
    ~HDBall() override;
    bool init() override;
    void onExit() override;

    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    void completedAnimationSequenceNamed(const char*) override {}

    void SetCCBI(const std::string& name);
    // The sequence of index n (0 "normal" ... 15 "rainbow_start"); another n is kept and plays nothing.
    void SetAni(int n);
    static const char* sequenceName(int n);
    void SetRot(float value);
    void ResetRot();
    bool IsColCircleToCircle(const eng::Point& p, float r);

    void SetBallType(int type) { m_ballType = type; }
    int GetBallType() const { return m_ballType; }
    void SetIsLive(bool live) { m_isLive = live; }
    bool GetIsLive() const { return m_isLive; }
    void SetIsFall(bool fall) { m_isFall = fall; }
    bool GetIsFall() const { return m_isFall; }
    void SetWay(const eng::Point& way) { m_way = way; }
    const eng::Point& GetWay() const { return m_way; }
    int GetAni() const { return m_ani; }
    float GetHypo() const { return m_hypo; }
    float GetRot() const { return m_rot; }
    const std::string& GetCCBIName() const { return m_ccbiName; }
    const sCCBINode& ccbiNode() const { return m_ccbiNode; }
    const char* getClassName() const override { return "HDBall"; }

private:
    float m_rot = 0;
    sCCBINode m_ccbiNode;
    int m_ballType = 0;
    bool m_isLive = false;
    bool m_isFall = false;
    eng::Point m_way;
    std::string m_ccbiName;
    int m_ani = -1;
    float m_hypo = 0;
};
