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
