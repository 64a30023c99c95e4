#pragma once
// The path-chain shooter's aim line: dots at most 30 points apart from the character toward the
// finger, drawn from one retained sprite, each inside its own push of the matrix stack.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <vector>

namespace eng {
class Sprite;
}

class ZMGuide : public eng::Layer {
public:
    static constexpr float kDotSpacing = 30.0f;
    static constexpr const char* kDotFrame = "x.png";

    static ZMGuide* create();
    ~ZMGuide() override;
    void onEnter() override;
    void draw() override;

    void setStart(const eng::Point& p) { m_start = p; }
    void setPointList(const std::vector<eng::Point>& points);
    // The unit vector from start to end; (0, 0) when the two coincide.
    eng::Point getDirection() const;
    void drawLine(const eng::Point& a, const eng::Point& b);
    const eng::Point& getStart() const { return m_start; }
    const eng::Point& getEnd() const { return m_end; }
    const char* getClassName() const override { return "ZMGuide"; }

private:
    ZMGuide() = default;

    eng::Point m_start;
    eng::Point m_end;
    std::vector<eng::Point> m_points;
    eng::Sprite* m_dot = nullptr;   // retained from the scene entry on
};
