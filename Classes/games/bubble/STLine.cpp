/*
 * Turns a list of path points into an angle, a direction and a row of dots. setPointList keeps the
 * list and copies its first two points, which the fan test, the angle and the direction read. draw
 * needs the sprite that onEnter makes, and walks the list segment by segment.
 */
#include "games/bubble/STLine.h"

#include "Classes/data/cAccount.h"
#include "games/bubble/STGameMain.h"

#include "engine/draw/MatrixStack.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <cmath>

STLine::~STLine() {
    if (m_dot) m_dot->release();
}

void STLine::onEnter() {
    eng::Layer::onEnter();
    // A layer can enter more than once; a sprite already held is kept, so it is retained just
    // once.
    if (m_dot) return;
    m_dot = eng::Sprite::createWithSpriteFrameName("x.png");
    if (!m_dot) {
        eng::log("STLine: no sprite frame x.png; the guide draws plain dots");
        m_dot = eng::Sprite::create();
    }
    if (m_dot) m_dot->retain();
}

void STLine::setPointList(const std::vector<eng::Point>& points) {
    m_points = points;
    // A shorter list leaves the earlier two points in place, but draw shows nothing for it.
    if (m_points.size() >= 2) {
        m_start = m_points[0];
        m_second = m_points[1];
    }
}

namespace {
float angleOf(const eng::Point& a, const eng::Point& b) {
    const eng::Point v = b - a;
    return std::atan2(v.y, v.x) * 57.29578f;
}
} // namespace

float STLine::getAngle() const { return angleOf(m_start, m_second); }

bool STLine::isEnable(const eng::Point& a, const eng::Point& b) {
    const float angle = angleOf(a, b);
    return angle >= kFanLow && angle <= kFanHigh;
}

eng::Point STLine::getDirection() const {
    eng::Point unit;
    if (!(m_second - m_start).normalize(&unit)) return eng::Point(0, 0);
    return unit;
}

bool STLine::setReflect() {
    m_reflect = g_Account.getItemEffect(STGameMain::kReflectEffect) > 0;
    return m_reflect;
}

void STLine::draw() {
    if (!m_dot || !isEnable() || m_points.size() < 2) return;
    eng::MatrixStack* stack = eng::MatrixStack::getInstance();
    const size_t segments = m_reflect ? m_points.size() - 1 : 1;
    for (size_t i = 0; i < segments; ++i) {
        const eng::Point a = m_points[i];
        const eng::Point b = m_points[i + 1];
        const float d = a.distance(b);
        if (d * d < 0.00001f) continue;
        // A segment of 100 with a spacing of 30 gets n = 4 dots, 25 apart, at 0, 25, 50 and 75.
        // Its end gets none; the next segment's first dot falls there.
        const int n = static_cast<int>(d / kDotSpacing) + 1;
        const eng::Point step = (b - a) * (1.0f / static_cast<float>(n));
        for (int k = 0; k < n; ++k) {
            m_dot->setPosition(a + step * static_cast<float>(k));
            stack->push();
            stack->drawNode(*m_dot);
            stack->pop();
        }
    }
}
