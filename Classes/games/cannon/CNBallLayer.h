#pragma once
// A cannon ball: a fixed jump to the left in 0.4 s; a strong ball (the game's own item) grows
// to 1.5 times its size on the way, and with it its hit radius. A flight without a hit is a miss.
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}

class CNBallLayer : public eng::Layer {
public:
    static constexpr float DEFAULT_DURATION = 0.4f;
    static constexpr float DEFAULT_SCALE = 1.0f;
    static constexpr float DEFAULT_JUMP_HEIGHT = 50.0f;
    static constexpr float STRONG_SCALE = 1.5f;
    static constexpr float RADIUS = 20.5f;
    static const eng::Point DEFAULT_TO_POS;

    static CNBallLayer* create();
    ~CNBallLayer() override;
    void load();
    virtual void reset(const eng::Point& position, bool strong);
    float getRadius() const { return getScale() * RADIUS; }
    void increaseCollision() { ++m_collision; }
    int getCollision() const { return m_collision; }
    void onDead();

    const char* getClassName() const override { return "CNBallLayer"; }

private:
    CNBallLayer() = default;
    eng::Sprite* m_sprite = nullptr;   // retained
    int m_collision = 0;
};
