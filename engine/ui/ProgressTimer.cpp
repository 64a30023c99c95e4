/*
 * Pairs a retained sprite with a percentage and works out how much of the sprite shows. The
 * percentage is stored as given and clamped when read, and the bar's rectangle is computed on each
 * request from the midpoint, change rate and content size. Colour and opacity are handed on
 * explicitly because the sprite is not a child.
 */
#include "engine/ui/ProgressTimer.h"

#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <cstdio>

namespace eng {

ProgressTimer::ProgressTimer() { m_anchor = Point(0.5f, 0.5f); }

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* p = new ProgressTimer();
    if (!p->initWithSprite(sprite)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

ProgressTimer::~ProgressTimer() { safeRelease(m_sprite); }

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) return false;
    // Puts the settings back to their defaults, so choose type, midpoint and change rate after
    // this call.
    m_percentage = 0;
    m_type = kProgressTimerTypeRadial;
    m_midpoint = Point(0.5f, 0.5f);
    m_barChangeRate = Point(1, 1);
    m_reverse = false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    assignRetained(m_sprite, sprite);
    setContentSize(m_sprite ? m_sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Point& p) {
    m_midpoint = Point(std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f));
}

void ProgressTimer::setPercentage(float percentage) { m_percentage = percentage; }

float ProgressTimer::getDisplayedPercentage() const { return std::clamp(m_percentage, 0.0f, 100.0f); }

Rect ProgressTimer::getVisibleRect() const {
    const Size size = m_contentSize;
    // A radial timer reports the whole sprite whatever the percentage.
    if (m_type != kProgressTimerTypeBar) return Rect(Point(), size);
    const float alpha = getDisplayedPercentage() / 100.0f;
    // Per axis: the shown length is 1 where the rate is 0 and alpha where it is 1, centred on
    // the midpoint and shifted back inside 0..1.
    auto axis = [alpha](float mid, float rate, float* lo, float* hi) {
        // Rate 0.5 at 20 % gives 0.5 + 0.2 * 0.5 = 0.6 of the axis.
        float len = (1 - rate) + alpha * rate;
        // With len 0.25, midpoint 0.5 shows 0.375..0.625, midpoint 0 shows 0..0.25 and midpoint 1
        // shows 0.75..1.
        float a = mid - len * mid;   // grows away from the midpoint in proportion to each side
        float b = a + len;
        // With mid and len both in 0..1 the ends already fall inside, so these shifts just absorb
        // float rounding.
        if (a < 0) { b -= a; a = 0; }
        if (b > 1) { a -= b - 1; b = 1; }
        *lo = std::max(a, 0.0f);
        *hi = b;
    };
    float x0, x1, y0, y1;
    axis(m_midpoint.x, std::clamp(m_barChangeRate.x, 0.0f, 1.0f), &x0, &x1);
    axis(m_midpoint.y, std::clamp(m_barChangeRate.y, 0.0f, 1.0f), &y0, &y1);
    return Rect(x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height);
}

void ProgressTimer::setColor(const Color3B& c) {
    Node::setColor(c);
    if (m_sprite) m_sprite->setColor(c);
}

void ProgressTimer::setOpacity(unsigned char o) {
    Node::setOpacity(o);
    if (m_sprite) m_sprite->setOpacity(o);
}

std::string ProgressTimer::describe() const {
    std::string base = Node::describe();
    char buf[96];
    // Prints the raw value: a timer set to 130 reads percent=130.
    std::snprintf(buf, sizeof buf, "%s percent=%g", m_type == kProgressTimerTypeBar ? "bar" : "radial",
                  double(m_percentage));
    std::string mine = buf;
    if (m_sprite) mine += " sprite=(" + m_sprite->describe() + ")";
    return base.empty() ? mine : base + " " + mine;
}

} // namespace eng
