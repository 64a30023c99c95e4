/*
 * Turns the progress passed to update() into a position on a cardinal spline and moves the target
 * there. Each class works in two steps: pointAt() or stepPointAt() picks four neighbouring control
 * points and blends them with cardinalSplineAt(), then the virtual place() decides whether the
 * result is absolute or an offset from the start. The relative classes therefore depend on
 * startWithTarget() having stored the start position before the first update().
 */
#include "engine/actions/ActionSpline.h"

#include "engine/actions/ActionCreate.h"

#include "engine/node/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Passes on the init result, so a failed initWithPoints() is handled in one place for all the
// create() functions here.
template <class T> T* finish(T* action, bool ok) { return detail::finishCreate(action, ok); }
} // namespace

// The four weights add up to 1. At t = 0 they are 0, 1, 0, 0 and at t = 1 they are 0, 0, 1, 0, so
// neighbouring segments meet exactly on a control point. With tension 0 and t = 0.5 they are
// -0.0625, 0.5625, 0.5625, -0.0625. With tension 1, s is 0 and the outer points have no pull,
// which leaves a straight line.
Point cardinalSplineAt(const Point& p0, const Point& p1, const Point& p2, const Point& p3, float tension, float t) {
    const float t2 = t * t, t3 = t2 * t;
    const float s = (1 - tension) / 2;
    const float b1 = s * (-t3 + 2 * t2 - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    return Point(p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
}

// --- CardinalSplineTo ---

CardinalSplineTo* CardinalSplineTo::create(float duration, const std::vector<Point>& points, float tension) {
    auto* a = new CardinalSplineTo();
    return finish(a, a->initWithPoints(duration, points, tension));
}

bool CardinalSplineTo::initWithPoints(float duration, const std::vector<Point>& points, float tension) {
    // The minimum of two points keeps the divisor n - 1 in pointAt() above zero.
    if (points.size() < 2 || !initWithDuration(duration)) return false;
    m_points = points;
    m_tension = tension;
    return true;
}

CardinalSplineTo* CardinalSplineTo::clone() const { return create(m_duration, m_points, m_tension); }

CardinalSplineTo* CardinalSplineTo::reverse() const {
    std::vector<Point> back(m_points.rbegin(), m_points.rend());
    return create(m_duration, back, m_tension);
}

void CardinalSplineTo::startWithTarget(Node* target) { ActionInterval::startWithTarget(target); }

Point CardinalSplineTo::pointAt(float t) const {
    const size_t n = m_points.size();
    if (t >= 1) return m_points.back();   // exactly the last point, whatever the rounding
    if (t <= 0) return m_points.front();
    // The n points bound n - 1 segments of equal time, whatever their length. With 5 points and t
    // = 0.6, segment is 0.25, p is 2 and local is 0.4, so the result lies between points 2 and 3.
    const float segment = 1.0f / static_cast<float>(n - 1);
    // Rounding can push t / segment up to n - 1 just below t = 1; the min keeps p on the last real
    // segment.
    size_t p = std::min(n - 2, static_cast<size_t>(t / segment));
    const float local = (t - segment * static_cast<float>(p)) / segment;
    // The end segments lack an outer neighbour, so the end point is repeated in its place.
    auto at = [&](long i) { return m_points[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n - 1)))]; };
    const long i = static_cast<long>(p);
    return cardinalSplineAt(at(i - 1), at(i), at(i + 1), at(i + 2), m_tension, local);
}

void CardinalSplineTo::changeDuration(float duration) {
    if (duration < 0) duration = 0;
    // Scales the elapsed time by the same factor as the duration: 1 s of 4 becomes 0.5 s of 2,
    // still a quarter of the way. A move that has already finished keeps its elapsed time.
    if (m_duration > 0 && m_elapsed < m_duration) m_elapsed = m_elapsed / m_duration * duration;
    m_duration = duration;
}

void CardinalSplineTo::update(float t) {
    if (m_target) place(pointAt(t));
}

void CardinalSplineTo::place(const Point& p) { m_target->setPosition(p); }

// --- CardinalSplineBy ---

CardinalSplineBy* CardinalSplineBy::create(float duration, const std::vector<Point>& points, float tension) {
    auto* a = new CardinalSplineBy();
    return finish(a, a->initWithPoints(duration, points, tension));
}

CardinalSplineBy* CardinalSplineBy::clone() const { return create(m_duration, m_points, m_tension); }

CardinalSplineBy* CardinalSplineBy::reverse() const {
    // Backwards from the end: each point relative to the last one.
    std::vector<Point> back;
    back.reserve(m_points.size());
    // Points (0,0), (10,0), (10,5) become (0,0), (0,-5), (-10,-5), so the reversed path again
    // begins at offset zero.
    for (auto it = m_points.rbegin(); it != m_points.rend(); ++it) back.push_back(*it - m_points.back());
    return create(m_duration, back, m_tension);
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    // Read at every start, so running the action again continues from wherever the node stands
    // then.
    if (target) m_start = target->getPosition();
}

void CardinalSplineBy::place(const Point& p) { m_target->setPosition(m_start + p); }

// --- CardinalSplineStepBy ---

CardinalSplineStepBy* CardinalSplineStepBy::create(float duration, const std::vector<Point>& points, float tension) {
    auto* a = new CardinalSplineStepBy();
    return finish(a, a->initWithPoints(duration, points, tension));
}

CardinalSplineStepBy* CardinalSplineStepBy::clone() const { return create(m_duration, m_points, m_tension); }

CardinalSplineStepBy* CardinalSplineStepBy::reverse() const {
    std::vector<Point> back;
    back.reserve(m_points.size());
    for (auto it = m_points.rbegin(); it != m_points.rend(); ++it) back.push_back(*it - m_points.back());
    return create(m_duration, back, m_tension);
}

// With 4 points and t = 0.875, delta is 0.25, p is 3 and local is 0.5. The last three control
// points are then all the last point, and at tension 0 the result is 1.0625 times the last point
// minus 0.0625 times the one before: the swing past the end.
Point CardinalSplineStepBy::stepPointAt(float t) const {
    const long n = static_cast<long>(m_points.size());
    const float delta = 1.0f / static_cast<float>(n);
    long p;
    float local;
    if (t >= 1) {
        p = n - 1;
        // At local = 1 the whole weight falls on at(p + 1), which is the last point again, so the
        // move ends exactly there.
        local = 1;
    } else {
        if (t < 0) t = 0;
        p = std::min(n - 1, static_cast<long>(t / delta));
        local = (t - delta * static_cast<float>(p)) / delta;
    }
    // Past the end stays on the last point; the one before the first wraps to the last.
    auto at = [&](long i) { return m_points[static_cast<size_t>(i < 0 || i > n - 1 ? n - 1 : i)]; };
    return cardinalSplineAt(at(p - 1), at(p), at(p + 1), at(p + 2), m_tension, local);
}

void CardinalSplineStepBy::update(float t) {
    if (m_target) place(stepPointAt(t));
}

// --- Catmull-Rom: the cardinal spline of tension 0 ---

CatmullRomTo* CatmullRomTo::create(float duration, const std::vector<Point>& points) {
    auto* a = new CatmullRomTo();
    return finish(a, a->initWithPoints(duration, points, 0));
}

CatmullRomBy* CatmullRomBy::create(float duration, const std::vector<Point>& points) {
    auto* a = new CatmullRomBy();
    return finish(a, a->initWithPoints(duration, points, 0));
}

} // namespace eng
