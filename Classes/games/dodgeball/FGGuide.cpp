/*
 * Draws a dotted aiming line and turns the same two points into an angle and a unit direction.
 * setPointList supplies the points, onEnter makes the one dot sprite, and draw stamps it along the
 * line while the angle is allowed.
 */
#include "Classes/games/dodgeball/FGGuide.h"

#include "Classes/core/VUMPUtil.h"

#include "engine/draw/MatrixStack.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cmath>

FGGuide* FGGuide::create() {
    auto* g = new FGGuide();
    if (!g->init()) {
        delete g;
        return nullptr;
    }
    g->autorelease();
    return g;
}

FGGuide::~FGGuide() { eng::safeRelease(m_dot); }

void FGGuide::onEnter() {
    eng::Layer::onEnter();
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    if (m_dot) return;
    m_dot = eng::Sprite::createWithSpriteFrameName("x.png");
    // The sprite is never added as a child, so this reference keeps it alive until the destructor.
    if (m_dot) m_dot->retain();
}

void FGGuide::setPointList(const std::vector<eng::Point>& points) {
    m_points = points;
    // A shorter list leaves start and end as they were, but draw then shows nothing.
    if (m_points.size() > 1) {
        m_start = m_points[0];
        m_end = m_points[1];
    }
}

float FGGuide::angleOf(const eng::Point& a, const eng::Point& b) {
    // In degrees: from (0, 0) to (1, 1) is 45, and a target below the start gives a negative
    // angle, which isEnable turns down.
    return std::atan2(b.y - a.y, b.x - a.x) * 57.29578f;
}

bool FGGuide::isEnable(const eng::Point& a, const eng::Point& b) {
    const float angle = angleOf(a, b);
    return angle >= 20 && angle <= 160;
}

eng::Point FGGuide::getDirection() const {
    const float dx = m_end.x - m_start.x, dy = m_end.y - m_start.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Coinciding points have no direction; this also avoids a division by zero.
    if (IsZero(d)) return eng::Point();
    return eng::Point(dx / d, dy / d);
}

void FGGuide::draw() {
    if (!m_dot || !isEnable() || m_points.size() < 2) return;
    eng::MatrixStack* stack = eng::MatrixStack::getInstance();
    stack->push();
    stack->multiply(nodeToWorldTransform());
    drawLine(m_points[0], m_points[1]);
    stack->pop();
}

void FGGuide::drawLine(const eng::Point& a, const eng::Point& b) {
    if (!m_dot) return;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (IsZero(d)) return;
    // Rounds the gaps so that they never exceed kDotSpacing: a length of 100 gives 4 dots 25
    // apart, at 0, 25, 50 and 75. The end point gets no dot.
    const int n = static_cast<int>(d / kDotSpacing) + 1;
    const eng::Point step(dx / d * (d / n), dy / d * (d / n));
    eng::Point p = a;
    eng::MatrixStack* stack = eng::MatrixStack::getInstance();
    for (int i = 0; i < n; ++i) {
        stack->push();
        m_dot->setPosition(p);
        stack->drawNode(*m_dot);
        stack->pop();
        p = eng::Point(p.x + step.x, p.y + step.y);
    }
}
