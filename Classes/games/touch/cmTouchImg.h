#pragma once
// One touch of the touch game, carried to the layer's collision test: a marker at the touch
// point that lives about 0.01 s (it is not meant to be seen), removed by its own delayed
// action; a marker that hit something is re-timed from the hit.
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}

class cmTouchImg : public eng::Layer {
public:
    static constexpr float kLife = 0.01f;
    cmTouchImg() = default;
    ~cmTouchImg() override;
    using eng::Layer::init;
    bool init(const eng::Point& point);
    // The marker hit a cat or a stone: its pending removal is replaced by one 0.01 s later.
    void setCollision(const eng::Point& point);
    void SetState(int state) { m_state = state; }
    int getState() const { return m_state; }
    bool isCollision() const { return m_state == 0; }
    void onGoal();
    const char* getClassName() const override { return "cmTouchImg"; }

private:
    int m_state = 0;                     // 0 untested, 1 used
    eng::Sprite* m_footprint = nullptr;  // retained, a child
};
