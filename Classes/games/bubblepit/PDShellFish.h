#pragma once
// The shellfish item: a weightless body that flies straight across the pit for 2 s from one side
// of the screen at the height of the bubble that released it. Its contacts are disabled by the
// contact listener, so it passes through the bubbles and pops every colour bubble it crosses.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

class b2Body;
class b2World;

namespace eng {
class CCBAnimationManager;
}

class PDShellFish : public eng::Layer {
public:
    static constexpr float kLife = 2.0f;
    static constexpr float kSpeed = 10.0f;     // metres a second: 640 px/s
    static constexpr float kStartOutside = 85;  // half its 170 px outside the screen edge
    static constexpr float kLowest = 60;
    static constexpr uint16_t kCategory = 8;
    static constexpr uint16_t kMask = 4;

    PDShellFish();
    ~PDShellFish() override;
    void onEnter() override;
    void onExit() override;

    void load();
    void addPhysics();
    void removePhysics();
    void reset(const eng::Point& point, bool fromLeft);
    void setPos(const eng::Point& point);
    // False once its life is over (the caller takes it off the field); else the node follows
    // the body.
    bool frameMove(float dt);
    float getRemainTime() const { return m_remainTime; }
    void releaseAni();
    b2Body* getBody() const { return m_body; }
    const char* getClassName() const override { return "PDShellFish"; }

private:
    eng::Node* m_node = nullptr;   // retained
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    b2Body* m_body = nullptr;
    b2World* m_world = nullptr;   // the world of the round that made the body
    float m_remainTime = 0;
};
