#pragma once
// The dotted aiming line from the player's cat toward the aim point; it also turns the aim into
// the throw direction. Only aims between 20 and 160 degrees above the horizontal are allowed.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <vector>

namespace eng {
class Sprite;
}

class FGGuide : public eng::Layer {
public:
    static constexpr float kDotSpacing = 30;
    static FGGuide* create();
    ~FGGuide() override;
    void onEnter() override;
    void draw() override;

    void setStart(const eng::Point& point) { m_start = point; }
    void setPointList(const std::vector<eng::Point>& points);
    float getAngle() const { return angleOf(m_start, m_end); }
    bool isEnable() const { return isEnable(m_start, m_end); }
    static bool isEnable(const eng::Point& a, const eng::Point& b);
    static float angleOf(const eng::Point& a, const eng::Point& b);
    eng::Point getDirection() const;
    // The dots of one segment (a to b), drawn with the dot sprite on the matrix stack.
    void drawLine(const eng::Point& a, const eng::Point& b);

    const eng::Point& getStart() const { return m_start; }
    const eng::Point& getEnd() const { return m_end; }
    const std::vector<eng::Point>& getPointList() const { return m_points; }
    const char* getClassName() const override { return "FGGuide"; }

private:
    eng::Point m_start, m_end;
    std::vector<eng::Point> m_points;
    eng::Sprite* m_dot = nullptr;   // retained
};
