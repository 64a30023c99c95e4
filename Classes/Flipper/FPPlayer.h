#pragma once
// The trampoline's bouncing character: a dynamic Box2D disc with the player's character art on
// top. A counted tap makes it jump so that it comes down on the target pad; a landing without a
// tap bounces it straight up with a random plain jump (and becomes a miss once its feet leave
// every pad's box without a tap); an obstacle ball knocks it sideways onto another pad.
#include "engine/base/Geometry.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <box2d/box2d.h>
#include <json/value.h>

#include <vector>

class FPObstacle;

namespace eng {
class ParticleSystem;
}

// One plain-jump bound: launch speed and gravity scale per jump step.
struct sFPJump {
    float velY[4] = {0, 0, 0, 0};
    float gravityS[4] = {0, 0, 0, 0};
};

class FPPlayer : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static constexpr float kRadius = 48;        // points
    static constexpr float kTopSpeed = 2.5f;    // m/s: rising slower than this is the top
    static constexpr float kDownDelay = 2.0f / 30;
    enum { kJumpUp = 0, kJumpTop, kJumpDown };

    static FPPlayer* create();
    ~FPPlayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char*) override {}

    void load(const Json::Value& root);
    void setPos(const eng::Point& point);
    void initForce();
    void frameMove(float dt);
    float jump(float targetX, bool good, bool feverUp);
    void collision();
    void collision(const FPObstacle* obstacle);
    b2Vec2 getVelocity() const;
    float getGravity() const;
    float getFallingTime(float v, float g) const;
    eng::Point getCheckPoint() const;
    int getIndex(int offset) const;
    void increaseJumpStep() { if (m_jumpStep < 3) ++m_jumpStep; }
    void resetJumpStep() { m_jumpStep = 0; }
    void setJumpStep(int n) { m_jumpStep = n < 0 ? 0 : n > 3 ? 3 : n; }
    int getJumpStep() const { return m_jumpStep; }
    void getJump(int step, bool feverUp, bool good, float& gravityScale, float& velY) const;
    void setUp();
    void setTop();
    void setDown();
    bool isUp() const { return m_jumpState == kJumpUp; }
    void setAnimation(int index);
    void playParticle();
    void stopParticle();
    void TimeOut();
    int getFever() const;

    b2Body* getBody() const { return m_body; }
    int getJumpState() const { return m_jumpState; }
    int getAnimation() const { return m_animation; }
    bool isBounced() const { return m_isBounced; }
    bool isGoodJump() const { return m_isGoodJump; }
    const std::vector<sFPJump>& getJumps() const { return m_jumps; }
    eng::Node* getCharacter() const { return m_character; }
    eng::Node* getSpinNode() const { return m_spinNode; }
    const char* getClassName() const override { return "FPPlayer"; }

private:
    void setDownLater(float) { setDown(); }

    eng::Node* m_character = nullptr;                  // a child
    eng::CCBAnimationManager* m_characterAnim = nullptr;   // retained
    eng::ParticleSystem* m_particle = nullptr;         // a child, retained
    b2Body* m_body = nullptr;                          // owned by the world, destroyed on exit
    eng::Node* m_spinNode = nullptr;
    int m_animation = -1;
    int m_jumpState = kJumpDown;
    bool m_isGoodJump = false;
    bool m_isBounced = false;
    int m_jumpStep = 0;
    std::vector<sFPJump> m_jumps;
    float m_goodVelY[4] = {0, 0, 0, 0};
    float m_goodGravityS[4] = {0, 0, 0, 0};
    float m_feverVelY[4] = {0, 0, 0, 0};
    float m_feverGravityS[4] = {0, 0, 0, 0};
};
