/*
 * Draws a row of dots along a list of points by placing one sprite again and again. The sprite is
 * made on the first entry into a scene, and until then, or with fewer than two points, nothing is
 * drawn. The first two points also set the direction.
 */
#include "games/chain/ZMGuide.h"

#include "engine/draw/MatrixStack.h"
#include "engine/sprites/Sprite.h"

#include <cmath>

ZMGuide* ZMGuide::create() {
    auto* guide = new ZMGuide();
    if (!guide->init()) {
        delete guide;
        return nullptr;
    }
    guide->autorelease();
    return guide;
}

ZMGuide::~ZMGuide() {
    if (m_dot) m_dot->release();
}

void ZMGuide::onEnter() {
    eng::Layer::onEnter();
    if (m_dot) return;
    m_dot = eng::Sprite::createWithSpriteFrameName(kDotFrame);
    // The sprite is no child of the layer, so this reference alone keeps it alive until the
    // destructor.
    if (m_dot) m_dot->retain();
}

void ZMGuide::setPointList(const std::vector<eng::Point>& points) {
    m_points = points;
    if (m_points.size() >= 2) {
        m_start = m_points[0];
        m_end = m_points[1];
    }
}

eng::Point ZMGuide::getDirection() const {
    const float dx = m_end.x - m_start.x, dy = m_end.y - m_start.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    return len > 0 ? eng::Point(dx / len, dy / len) : eng::Point(0, 0);
}

void ZMGuide::draw() {
    if (!m_dot || m_points.size() < 2) return;
    eng::MatrixStack* stack = eng::MatrixStack::getInstance();
    stack->push();
    stack->multiply(nodeToWorldTransform());
    for (size_t i = 0; i + 1 < m_points.size(); ++i) drawLine(m_points[i], m_points[i + 1]);
    stack->pop();
}

void ZMGuide::drawLine(const eng::Point& a, const eng::Point& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Guards the divisions by d below when the points coincide.
    if (d * d < 0.00001f) return;
    // Rounds the dots up so that gaps never exceed the spacing: 100 points give 4 dots, 25 apart.
    // The end point gets none.
    const int n = static_cast<int>(d / kDotSpacing + 1);
    const eng::Point step(dx / d * (d / n), dy / d * (d / n));
    eng::MatrixStack* stack = eng::MatrixStack::getInstance();
    for (int k = 0; k < n; ++k) {
        stack->push();
        m_dot->setPosition(eng::Point(a.x + step.x * k, a.y + step.y * k));
        stack->drawNode(*m_dot);
        stack->pop();
    }
}
