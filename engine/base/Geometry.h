/*
 * Small value types for positions, sizes, rectangles, transforms and colours, passed around by
 * copy and sharing no state. Point carries the vector arithmetic that Rect and AffineTransform
 * build on. Transforms combine with concat(), go back with inverse(), and carry a rectangle over
 * through its four corners. Comparisons with == are exact, so computed positions are better
 * compared with fuzzyEquals().
 */
#pragma once
// Plain geometry values in points; y grows upwards as on the GL surface.
#include <cmath>

namespace eng {

struct Point {
    float x = 0, y = 0;
    Point() = default;
    Point(float x_, float y_) : x(x_), y(y_) {}
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    Point operator-() const { return {-x, -y}; }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Point& o) const { return (*this - o).length(); }
    bool equals(const Point& o) const { return *this == o; }
    float lengthSquared() const { return x * x + y * y; }
    float dot(const Point& o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise from this vector, negative when clockwise, zero when
    // parallel: (1,0) with (0,1) gives 1.
    float cross(const Point& o) const { return x * o.y - y * o.x; }
    // Counter-clockwise perpendicular.
    Point perp() const { return {-y, x}; }
    // Radians from the x axis, counter-clockwise.
    float getAngle() const { return std::atan2(y, x); }
    // The unit vector in this direction, in *out. A zero-length vector has no direction: false,
    // and *out is left alone (dividing by zero would hand NaN to every position it touches).
    bool normalize(Point* out) const {
        float len = length();
        // Written as !(len > 0) so that NaN fails too. The second test catches an infinite length,
        // which very large components produce when their squares overflow.
        if (!(len > 0) || !std::isfinite(len)) return false;
        *out = Point(x / len, y / len);
        return true;
    }
    // Rotated by angle radians counter-clockwise about pivot.
    Point rotateByAngle(const Point& pivot, float angle) const {
        float c = std::cos(angle), s = std::sin(angle);
        // Turns the offset from the pivot, then adds the pivot back: (2,1) about (1,1) by a
        // quarter turn has offset (1,0), which becomes (0,1) and gives (1,2), up to rounding.
        Point d = *this - pivot;
        return pivot + Point(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    // Exact at both ends.
    Point lerp(const Point& to, float t) const { return {x * (1 - t) + to.x * t, y * (1 - t) + to.y * t}; }
    // Gives a vector of length 1; multiply it by a distance to step in that direction.
    static Point forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }
    bool fuzzyEquals(const Point& o, float variance) const {
        // Compares each axis on its own, so the tolerance is a square and not a circle: with
        // variance 3, (0,0) and (3,3) match although they are about 4.24 apart.
        return std::fabs(x - o.x) <= variance && std::fabs(y - o.y) <= variance;
    }
};
using Vec2 = Point;

struct Size {
    float width = 0, height = 0;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

// The tests below expect sizes of zero or more. With a negative width getMaxX() is less than
// getMinX(), and containsPoint() is false for every point.
struct Rect {
    Point origin;
    Size size;
    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(const Point& o, const Size& s) : origin(o), size(s) {}
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }
    // Edges count as inside, as the games' hit tests expect.
    bool containsPoint(const Point& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const {
        // Looks for a gap on either axis. The comparisons are strict, so rectangles that only
        // touch, such as x 0..10 and x 10..20, do intersect.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() ||
                 getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
    }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity, which is what an empty {} yields in identity() and
    // inverse().
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static AffineTransform identity() { return {}; }
    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after o: result(p) = this(o(p)).
    AffineTransform concat(const AffineTransform& o) const {
        AffineTransform r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        // The translation of o passes through this transform's linear part before tx is added: a
        // scale of 2 applied after a shift of 5 shifts by 10. Swapping the two operands would
        // shift by 5.
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        return r;
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0, cannot be undone; the
        // identity is returned, so callers get no sign of failure.
        if (det == 0) return {};
        AffineTransform r;
        r.a = d / det; r.b = -b / det; r.c = -c / det; r.d = a / det;
        // Undoes the shift in the inverted axes. For a scale of 2 with tx = 10, det is 4, r.a is
        // 0.5 and r.tx is -5, so 14 maps back to 2.
        r.tx = (c * ty - d * tx) / det;
        r.ty = (b * tx - a * ty) / det;
        return r;
    }
    Rect applyRect(const Rect& r) const;
};

// Gives the upright box around the transformed corners. All four are needed because rotation or a
// negative scale can make any of them the extreme one. A unit square turned by 45 degrees yields a
// box about 1.41 wide, so applying the inverse afterwards does not restore the original.
inline Rect AffineTransform::applyRect(const Rect& r) const {
    Point p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                  apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::fmin(minX, q.x); maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y); maxY = std::fmax(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

struct Color3B {
    // The default colour is white.
    unsigned char r = 255, g = 255, b = 255;
    Color3B() = default;
    Color3B(unsigned char r_, unsigned char g_, unsigned char b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
};

} // namespace eng
