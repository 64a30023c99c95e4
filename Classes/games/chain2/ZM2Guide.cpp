/*
 * Repeats one sprite in a row from the start point toward the end point on each draw, and derives
 * the aim's angle and unit direction from the same two points. The sprite is made on the first
 * entry and kept by a reference that the destructor gives back, so later entries reuse it.
 */
#include "Classes/games/chain2/ZM2Guide.h"

#include "Classes/core/VUMPUtil.h"

#include "engine/draw/MatrixStack.h"
#include "engine/sprites/Sprite.h"

#include <cmath>

ZM2Guide::~ZM2Guide() {
    if (m_dot) m_dot->release();
}

void ZM2Guide::onEnter() {
    eng::Layer::onEnter();
    if (m_dot) return;
    m_dot = eng::Sprite::createWithSpriteFrameName("x.png");
    if (m_dot) m_dot->retain();
}

float ZM2Guide::getAngle() const {
    const eng::Point v = m_end - m_start;
    // Straight down atan2 gives -90 degrees, so the result is 90 - 90 = 0; straight left it gives
    // 180, so the result is -270.
    return -(std::atan2(v.y, v.x) * 57.29578f) - 90.0f;
}

eng::Point ZM2Guide::getDirection() const {
    eng::Point d(0, 0);
    (m_end - m_start).normalize(&d);
    return d;
}

void ZM2Guide::draw() {
    if (m_dot) drawLine(m_start, m_end);
}

int ZM2Guide::drawLine(const eng::Point& a, const eng::Point& b) {
    const float d = a.distance(b);
    // The length is a divisor below, so coinciding points draw nothing.
    if (IsZero(d) || !m_dot) return 0;
    // A distance of 100 gives 3 + 1 = 4 dots with a step of 25, at 0, 25, 50 and 75.
    const int n = static_cast<int>(d / kDotSpacing) + 1;
    const eng::Point step = (b - a) * (1.0f / d) * (d / static_cast<float>(n));
    eng::MatrixStack* stack = eng::MatrixStack::getInstance();
    eng::Point p = a;
    for (int k = 0; k < n; ++k) {
        stack->push();
        m_dot->setPosition(p);
        stack->drawNode(*m_dot);
        stack->pop();
        p = p + step;
    }
    return n;
}
