#pragma once
// One obstacle ball of the trampoline: a dynamic Box2D disc sent so that it meets the character
// at the top of its jump. It hits the character once (knocking it onto another pad), flies on
// with its kind's impulse velocity and is removed once it falls below the bottom edge.
#include "engine/node/Layer.h"

#include <box2d/box2d.h>

// One obstacle kind of the tuning file.
struct sFPObstacle {
    float duration = 0;        // s, flight from the spawn to the top of the jump
    b2Vec2 vel{0, 0};          // m/s, launch velocity
    b2Vec2 impulseVel{0, 0};   // m/s, velocity after hitting the character
    float playerVelY = 0;      // m/s, the character's vertical velocity after the hit
    int playerDest = 0;        // the character's sideways shift, in 60-point steps
};

class FPObstacle : public eng::Layer {
public:
    static constexpr float kRadius = 30;   // points
    static constexpr float kScale = 1.5f;
    static constexpr float kRemoveDelay = 0.01f;

    static FPObstacle* create();
    void onEnter() override;
    void onExit() override;

    void reset(const sFPObstacle* kind, const b2Vec2& apex);
    void frameMove(float dt);
    void onDead();
    void collision();
    bool isEnable() const { return m_isEnabled; }
    const sFPObstacle* getData() const { return m_kind; }
    int getStatus() const { return m_status; }
    b2Body* getBody() const { return m_body; }
    // Where a ball of the kind starts so that its flight of `duration` seconds under the world's
    // gravity ends at the apex.
    static b2Vec2 startPoint(const sFPObstacle& kind, const b2Vec2& apex);
    const char* getClassName() const override { return "FPObstacle"; }

private:
    void removeLater(float dt);

    bool m_isEnabled = false;
    int m_status = 0;
    b2Body* m_body = nullptr;             // owned by the world, destroyed on exit
    const sFPObstacle* m_kind = nullptr;  // the manager's
    bool m_spriteAdded = false;
};
