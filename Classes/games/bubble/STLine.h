#pragma once
// The bubble shooter's aim guide: dots from the launcher along the preview of the shot's path,
// through its rebounds off the side walls, to where it first meets a bubble or the top line.
// Without the reflect item only the first segment is drawn. Each dot is the one retained
// sprite drawn through the matrix stack.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <vector>

namespace eng {
class Sprite;
}

class STLine : public eng::Layer {
public:
    static constexpr float kDotSpacing = 30.0f;
    static constexpr float kFanLow = 20.0f;
    static constexpr float kFanHigh = 160.0f;

    STLine() = default;
    ~STLine() override;
    void onEnter() override;
    void draw() override;

    void setStart(const eng::Point& p) { m_start = p; }
    const eng::Point& getStart() const { return m_start; }
    const eng::Point& getSecond() const { return m_second; }
    void setPointList(const std::vector<eng::Point>& points);
    const std::vector<eng::Point>& getPointList() const { return m_points; }
    float getAngle() const;
    bool isEnable() const { return isEnable(m_start, m_second); }
    static bool isEnable(const eng::Point& a, const eng::Point& b);
    eng::Point getDirection() const;
    bool setReflect();
    bool isReflect() const { return m_reflect; }
    void setReflectFlag(bool on) { m_reflect = on; }
    const eng::Sprite* getDot() const { return m_dot; }

    const char* getClassName() const override { return "STLine"; }

private:
    eng::Point m_start;
    eng::Point m_second;
    std::vector<eng::Point> m_points;
    eng::Sprite* m_dot = nullptr;   // retained
    bool m_reflect = false;
};
