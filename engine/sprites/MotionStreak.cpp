/*
 * Turns the positions set on a node into a list of ageing points. setPosition() appends samples
 * with age 0, and update(), scheduled only between onEnter() and onExit(), ages them and drops the
 * expired ones. New samples go to the back, so the list stays ordered from oldest to newest.
 */
#include "engine/sprites/MotionStreak.h"

#include <algorithm>
#include <cstdio>

namespace eng {

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& texture) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(fade > 0) || !(stroke > 0)) return nullptr;
    auto* s = new MotionStreak();
    s->m_fade = fade;
    s->m_minSeg = std::max(0.0f, minSeg);
    s->m_stroke = stroke;
    s->m_texture = texture;
    s->setColor(color);
    s->autorelease();
    return s;
}

void MotionStreak::setPosition(const Point& p) {
    Node::setPosition(p);
    // Distance is measured from the last kept sample, not the last position, so small moves add
    // up: with m_minSeg 5 and steps of 2 from x = 0, the next sample is at x = 6.
    if (m_samples.empty() || m_samples.back().at.distance(p) >= m_minSeg) m_samples.push_back({p, 0});
}

void MotionStreak::update(float dt) {
    for (Sample& s : m_samples) s.age += dt;
    // remove_if keeps the survivors in order. With a fade of 0.5 and dt 0.25, a point goes on its
    // second update.
    m_samples.erase(std::remove_if(m_samples.begin(), m_samples.end(), [this](const Sample& s) { return s.age >= m_fade; }),
                    m_samples.end());
}

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void MotionStreak::reset() { m_samples.clear(); }

std::vector<Point> MotionStreak::getPoints() const {
    std::vector<Point> out;
    out.reserve(m_samples.size());
    for (const Sample& s : m_samples) out.push_back(s.at);
    return out;
}

std::string MotionStreak::describe() const {
    char buf[256];
    const Color3B& c = getColor();
    std::snprintf(buf, sizeof buf, "streak texture=%s points=%zu stroke=%g fade=%g color=%d,%d,%d blend=%u,%u%s",
                  m_texture.c_str(), m_samples.size(), double(m_stroke), double(m_fade), c.r, c.g, c.b, m_blend.src,
                  m_blend.dst, m_fastMode ? " fast" : "");
    return buf;
}

} // namespace eng
