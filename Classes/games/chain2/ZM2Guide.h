#pragma once
// The second chain shooter's aim guide: dots at most 30 units apart from the shooter toward the
// finger, drawn by repeating one small sprite, each inside its own push of the matrix stack.
// Made with its constructor alone; shown only while a finger is down.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}

class ZM2Guide : public eng::Layer {
public:
    static constexpr float kDotSpacing = 30.0f;

    ZM2Guide() = default;
    ~ZM2Guide() override;
    void onEnter() override;
    void draw() override;

    void setStart(const eng::Point& p) { m_start = p; }
    void setEnd(const eng::Point& p) { m_end = p; }
    const eng::Point& getStart() const { return m_start; }
    const eng::Point& getEnd() const { return m_end; }
    // Degrees: 0 straight down, positive turning clockwise (right is -90, up -180).
    float getAngle() const;
    // The unit vector from start to end; (0, 0) when the two coincide.
    eng::Point getDirection() const;
    // The dots from a toward b (b itself gets none); how many were drawn.
    int drawLine(const eng::Point& a, const eng::Point& b);
    const char* getClassName() const override { return "ZM2Guide"; }

private:
    eng::Point m_start;
    eng::Point m_end;
    eng::Sprite* m_dot = nullptr;   // retained from the scene entry on
};
