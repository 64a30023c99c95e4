/*
 * Turns the script's corner points into straight segments and converts a travelled distance into a
 * position on them. initMap has to run first: it loads the points and hands them to calcPoint,
 * which also sums up the path's length. Lookups then walk the segments from the start.
 */
#include "games/chain/ZMMap.h"

#include "games/chain/ZMScript.h"

#include <cmath>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

ZM_MAP_POINT::ZM_MAP_POINT(int sk, const eng::Point& s, int ek, const eng::Point& e)
    : startKind(sk), start(s), endKind(ek), end(e) {
    const float dx = e.x - s.x, dy = e.y - s.y;
    length = std::sqrt(dx * dx + dy * dy);
    // Two equal corners give a zero direction instead of a division by zero.
    direction = length > 0 ? eng::Point(dx / length, dy / length) : eng::Point(0, 0);
}

ZMMap* ZMMap::create() {
    auto* map = new ZMMap();
    if (!map->init()) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

void ZMMap::LoadMapData() {
    if (std::shared_ptr<const Json::Value> script = zm::scriptOf()) pointsFromScript(*script, m_data.points);
}

bool ZMMap::pointsFromScript(const Json::Value& script, std::vector<eng::Point>& out) {
    const Json::Value& paths = script.isObject() ? jr::field(script, "map") : Json::Value::nullSingleton();
    if (!paths.isArray() || paths.empty()) return false;
    // Each entry replaces the one before: the last path is the one played.
    out.clear();
    const Json::Value& path = jr::at(paths, paths.size() - 1);
    const Json::Value& pos = path.isObject() ? jr::field(path, "pos") : Json::Value::nullSingleton();
    // The script does have a map entry, so this counts as success, with the list left empty.
    if (!pos.isArray()) return true;
    for (const Json::Value& p : pos) {
        const Json::Value& motion = p.isObject() ? jr::field(p, "motion") : Json::Value::nullSingleton();
        // A point without both coordinates is dropped, and its neighbours are then joined
        // directly.
        if (!motion.isArray() || motion.size() < 2) continue;
        out.emplace_back(static_cast<float>(zm::intOf(jr::at(motion, 0))), static_cast<float>(zm::intOf(jr::at(motion, 1))));
    }
    return true;
}

void ZMMap::initMap() {
    LoadMapData();
    calcPoint(m_data.points);
}

void ZMMap::calcPoint(const std::vector<eng::Point>& points) {
    m_segments.clear();
    float total = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const eng::Point a(points[i].x, points[i].y - kBoardOffset);
        const eng::Point b(points[i + 1].x, points[i + 1].y - kBoardOffset);
        m_segments.emplace_back(ZM_MAP_POINT::kJoint, a, ZM_MAP_POINT::kJoint, b);
        total += m_segments.back().length;
    }
    if (!m_segments.empty()) {
        // Set after the loop, because only then is the last segment known. A single segment is
        // both start and end.
        m_segments.front().startKind = ZM_MAP_POINT::kStart;
        m_segments.back().endKind = ZM_MAP_POINT::kEnd;
    }
    m_finish = total;
}

eng::Point ZMMap::getPositionFromDistance(float d) const {
    if (m_segments.empty()) return eng::Point(0, 0);
    // Distances before the start extend the first segment backwards, so bubbles can queue in a
    // straight line ahead of the path.
    if (d < 0) {
        const ZM_MAP_POINT& first = m_segments.front();
        return eng::Point(first.start.x + first.direction.x * d, first.start.y + first.direction.y * d);
    }
    float sum = 0;
    for (const ZM_MAP_POINT& seg : m_segments) {
        // With segments of 100 and 50, a distance of 120 fails the first test and lands 20 along
        // the second. From 150 on, the end point is returned.
        if (d < sum + seg.length) {
            const float along = d - sum;
            return eng::Point(seg.start.x + seg.direction.x * along, seg.start.y + seg.direction.y * along);
        }
        sum += seg.length;
        if (seg.endKind == ZM_MAP_POINT::kEnd) return seg.end;
    }
    return m_segments.back().end;
}
