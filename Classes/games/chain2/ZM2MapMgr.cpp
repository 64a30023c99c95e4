/*
 * Turns a list of corner points into consecutive straight segments and maps a travelled distance
 * to a point on them. setData filters the JSON into points and hands them to calcPoint, which
 * replaces the earlier segments and sums their lengths. getPositionFromDistance then walks the
 * segments from the first.
 */
#include "Classes/games/chain2/ZM2MapMgr.h"

#include "engine/base/JsonRead.h"

#include <cmath>

namespace jr = eng::jsonread;

ZM2_MAP_POINT::ZM2_MAP_POINT(int sk, const eng::Point& s, int ek, const eng::Point& e)
    : startKind(sk), start(s), endKind(ek), end(e) {
    length = (e - s).length();
    // Two equal points give length 0; the zero vector avoids dividing by it.
    direction = length > 0 ? eng::Point((e.x - s.x) / length, (e.y - s.y) / length) : eng::Point(0, 0);
}

std::vector<eng::Point> ZM2MapMgr::pointsOf(const Json::Value& pos) {
    std::vector<eng::Point> points;
    if (!pos.isArray()) return points;
    for (Json::ArrayIndex i = 0; i < pos.size(); ++i) {
        const Json::Value* motion = jr::array(jr::at(pos, i), "motion");
        int x = 0, y = 0;
        // The neighbours of a skipped point are joined directly.
        if (!motion || motion->size() < 2 || !jr::toI(jr::at(*motion, 0), x) || !jr::toI(jr::at(*motion, 1), y)) continue;
        points.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    return points;
}

void ZM2MapMgr::setData(const Json::Value& pos) { calcPoint(pointsOf(pos)); }

void ZM2MapMgr::calcPoint(const std::vector<eng::Point>& points) {
    m_segments.clear();
    double total = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        m_segments.emplace_back(ZM2_MAP_POINT::kJoint, points[i], ZM2_MAP_POINT::kJoint, points[i + 1]);
        total += m_segments.back().length;
    }
    // A lone segment is both front and back, so it gets both marks.
    if (!m_segments.empty()) {
        m_segments.front().startKind = ZM2_MAP_POINT::kStart;
        m_segments.back().endKind = ZM2_MAP_POINT::kEnd;
    }
    m_finish = static_cast<float>(total);
}

eng::Point ZM2MapMgr::getPositionFromDistance(float d) const {
    if (m_segments.empty()) return eng::Point(0, 0);
    if (d < 0) {
        const ZM2_MAP_POINT& first = m_segments.front();
        // The negative distance reverses the direction: -40 along (1, 0) lands 40 units left of
        // the start.
        return first.start + first.direction * d;
    }
    float passed = 0;
    for (const ZM2_MAP_POINT& seg : m_segments) {
        // With lengths 100 and 50, distance 120 passes the first segment and lands 20 into the
        // second. The strict comparison also steps over segments of no length.
        if (passed + seg.length > d) return seg.start + seg.direction * (d - passed);
        passed += seg.length;
        // Distances at or beyond the finish stop at the end point.
        if (seg.endKind == ZM2_MAP_POINT::kEnd) return seg.end;
    }
    return m_segments.back().end;
}
