#pragma once
// The second chain shooter's path: the corner points of one "map" entry of its data file, cut
// into straight segments, used as the file gives them. It answers where a bubble stands that has
// travelled a distance along the path; negative distances lie on the straight backward extension
// of the first segment, where new bubbles wait.
#include "engine/base/Geometry.h"

#include <json/value.h>

#include <vector>

struct ZM2_MAP_POINT {
    enum : int { kStart = 1, kJoint = 2, kEnd = 3 };
    ZM2_MAP_POINT(int startKind, const eng::Point& start, int endKind, const eng::Point& end);

    int startKind;
    eng::Point start;
    int endKind;
    eng::Point end;
    eng::Point direction;   // unit vector from start to end; (0, 0) for a segment of no length
    float length;
};

class ZM2MapMgr {
public:
    // Builds the path from a "pos" array; points without a two-number "motion" are skipped.
    void setData(const Json::Value& pos);
    // Fewer than two points make no segment; every distance then maps to (0, 0).
    void calcPoint(const std::vector<eng::Point>& points);
    eng::Point getPositionFromDistance(float d) const;
    float getFinishDistance() const { return m_finish; }
    const std::vector<ZM2_MAP_POINT>& getSegments() const { return m_segments; }
    // The points of a "pos" array that setData would use.
    static std::vector<eng::Point> pointsOf(const Json::Value& pos);

private:
    std::vector<ZM2_MAP_POINT> m_segments;
    float m_finish = 0;
};
