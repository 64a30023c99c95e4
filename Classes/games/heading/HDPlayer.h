#pragma once
// The heading character at the bottom of the screen, drawn with the player's current character
// ("pc_ccb/pc_heading_%03d.ccbi", formatted into a sized buffer). Its head is the circle of radius
// 35 centred 50 above its position. It is its timeline's delegate only while on stage.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <string>

class HDPlayer : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    enum { kIdle = 0, kGood, kNice, kFeverIdle, kFeverGood, kFeverNice, kMiss, kObstacleMiss };
    static constexpr float kHeadRise = 50;
    static constexpr float kHeadRadius = 35;
    static HDPlayer* create();
    ~HDPlayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char*) override {}

    static std::string fileOf(unsigned character);
    // 0 "idle" ... 7 "obstacle_miss"; another n plays nothing.
    void SetAni(int n);
    int GetAni() const { return m_ani; }
    bool IsColCircleToCircle(const eng::Point& p, float r);
    float GetHypo() const { return m_hypo; }
    const sCCBINode& ccbiNode() const { return m_ccbiNode; }
    const char* getClassName() const override { return "HDPlayer"; }

private:
    sCCBINode m_ccbiNode;
    float m_hypo = 0;
    int m_ani = -1;
};
