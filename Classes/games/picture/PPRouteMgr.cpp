/*
 * Turns each route's list of points into straight pieces with length and unit direction, and finds
 * the point at a given distance along them. loadScript stores the lengths and their sum once, so
 * getPositionFromDistance just walks the pieces from either end.
 */
#include "Classes/games/picture/PPRouteMgr.h"

#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

eng::Point sPPRoute::getPositionFromDistance(float d, bool reverse) const {
    if (segments.empty()) return eng::Point(0, 0);
    if (d >= totalLength) return reverse ? segments.front().start : segments.back().end;
    float s = 0;
    if (!reverse) {
        for (const sPPPoint& p : segments) {
            // With pieces of 100 and 50, d = 120 passes the first piece and lands 20 into the
            // second; reversed, it lands 70 back from the end of the first.
            if (p.length + s > d) return p.start + p.direction * (d - s);
            s += p.length;
        }
        return segments.back().end;
    }
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        if (it->length + s > d) return it->end - it->direction * (d - s);
        s += it->length;
    }
    // Adding the lengths from the back can round to a little less than totalLength, so a d just
    // below it may leave the loop without a hit.
    return segments.front().start;
}

void PPRouteMgr::loadScript(const Json::Value& root) {
    m_routes.clear();
    const Json::Value* list = jr::array(root, "pattern");
    if (!list) return;
    for (Json::ArrayIndex i = 0; i < list->size(); ++i) {
        const Json::Value& entry = jr::at(*list, i);
        sPPRoute route;
        if (const Json::Value* points = jr::array(entry, "pos")) {
            eng::Point previous;
            for (Json::ArrayIndex k = 0; k < points->size(); ++k) {
                const Json::Value* motion = jr::array(jr::at(*points, k), "motion");
                eng::Point here;
                if (motion) here = eng::Point(jr::floatOf(jr::at(*motion, 0)), jr::floatOf(jr::at(*motion, 1)));
                // The first point only opens the route: four points give three pieces, and a
                // single point gives none.
                if (k > 0) {
                    sPPPoint piece;
                    piece.start = previous;
                    piece.end = here;
                    piece.length = previous.distance(here);
                    // When no unit vector can be had, the zero direction keeps a picture at the
                    // start of the piece.
                    if (!(here - previous).normalize(&piece.direction)) piece.direction = eng::Point(0, 0);
                    route.segments.push_back(piece);
                    route.totalLength += piece.length;
                }
                previous = here;
            }
        }
        m_routes.emplace(jr::I(entry, "idx"), route);
    }
}

const sPPRoute* PPRouteMgr::Get(int index) const {
    auto it = m_routes.find(index);
    return it == m_routes.end() ? nullptr : &it->second;
}

bool PPRouteMgr::isRunnable(int index) const {
    const sPPRoute* route = Get(index);
    // The length test also turns away a route whose points all coincide.
    return route && !route->segments.empty() && route->totalLength > 0;
}
