#pragma once
// Moves along a cardinal spline through control points (tension 0 is Catmull-Rom): the node
// passes through every point and ends exactly on the last one.
#include "engine/actions/ActionInterval.h"

#include <vector>

namespace eng {

// Absolute control points; the node starts where it is and is placed on them in turn.
class CardinalSplineTo : public ActionInterval {
public:
    // nullptr for fewer than two points.
    static CardinalSplineTo* create(float duration, const std::vector<Point>& points, float tension);
    CardinalSplineTo* clone() const override;
    CardinalSplineTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const std::vector<Point>& getPoints() const { return m_points; }
    float getTension() const { return m_tension; }
    // The spline at t in 0..1 (the points' own space).
    Point pointAt(float t) const;
    // A new duration for a running move: the share of the path already flown is kept, so the
    // node changes speed without a jump along the path.
    void changeDuration(float duration);

protected:
    bool initWithPoints(float duration, const std::vector<Point>& points, float tension);
    virtual void place(const Point& p);
    std::vector<Point> m_points;
    float m_tension = 0;
};

// Control points relative to the start position (the first is usually (0, 0)).
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, const std::vector<Point>& points, float tension);
    CardinalSplineBy* clone() const override;
    // The same path backwards, relative to where this one ends.
    CardinalSplineBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    void place(const Point& p) override;
    Point m_start;
};

// The cardinal-spline move as the device's engine runs it, relative to the start position: each
// of the n points owns 1/n of the time (not 1/(n-1)), so the last point's step swings a little
// past it and back; the point before the first is the last point, those after the last are the
// last. At the end the node stands exactly on the last point. Games whose paths were laid out
// against that motion (the clay targets, the dodgeball's passes) use this one.
class CardinalSplineStepBy : public CardinalSplineBy {
public:
    // nullptr for fewer than two points.
    static CardinalSplineStepBy* create(float duration, const std::vector<Point>& points, float tension);
    CardinalSplineStepBy* clone() const override;
    CardinalSplineStepBy* reverse() const override;
    void update(float t) override;
    // The path at t in 0..1, in the points' own space.
    Point stepPointAt(float t) const;
};

class CatmullRomTo : public CardinalSplineTo {
public:
    static CatmullRomTo* create(float duration, const std::vector<Point>& points);
};

class CatmullRomBy : public CardinalSplineBy {
public:
    static CatmullRomBy* create(float duration, const std::vector<Point>& points);
};

// The point of the cardinal spline through p1 and p2 (p0 and p3 their neighbours) at t in 0..1.
Point cardinalSplineAt(const Point& p0, const Point& p1, const Point& p2, const Point& p3, float tension, float t);

} // namespace eng
