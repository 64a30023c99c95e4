#pragma once
// A falling item of the breakout field, dropped by a destroyed item block: it pops up with a
// small random push, falls under a constant pull, stays 50 points clear of the side edges and
// ends caught by the catcher's body box or lost below the bottom edge. Its velocity is in points
// per frame, its pull per second, so its path depends on the frame rate, as the game was tuned.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}

class cKP2Item : public eng::Layer {
public:
    static constexpr int kThreeBall = 11;
    static constexpr float kSideMargin = 50.0f;

    // A three-ball item at the position, or null for any other kind.
    static cKP2Item* create(int kind, const eng::Point& at);
    static cKP2Item* create();
    ~cKP2Item() override = default;

    void loadImage(const char* frameName);
    void setType(int kind) { m_kind = kind; }
    int getType() const { return m_kind; }
    void randomVelocity();
    const eng::Point& getVelocity() const { return m_velocity; }
    void setItemVelocity(const eng::Point& v) { m_velocity = v; }
    // True when the item is finished (caught or lost).
    bool onUpdate(float dt);

    const char* getClassName() const override { return "cKP2Item"; }

private:
    cKP2Item() = default;
    int m_kind = 0;
    eng::Sprite* m_image = nullptr;   // a child
    eng::Point m_velocity;
};
