#pragma once
// The routes of the picture quiz: polylines on the 480 x 800 design screen (origin at the lower
// left) along which the running pictures pass behind the trees, by route index.
#include "engine/base/Geometry.h"

#include <json/value.h>

#include <map>
#include <vector>

// One straight piece of a route.
struct sPPPoint {
    eng::Point start;
    eng::Point end;
    eng::Point direction;   // unit vector from start to end
    float length = 0;
};

struct sPPRoute {
    float totalLength = 0;
    std::vector<sPPPoint> segments;   // in running order

    // The point at running distance d from the route's start, or from its end when reversed.
    // Beyond the length: the far end; a negative d lies before the first piece walked; a route
    // without pieces gives the origin.
    eng::Point getPositionFromDistance(float d, bool reverse) const;
};

class PPRouteMgr {
public:
    // Refills the table from the data file's "pattern" list; a repeated index keeps its first
    // route.
    void loadScript(const Json::Value& root);
    // The route, or null.
    const sPPRoute* Get(int index) const;
    // A route a picture can run: known and with at least one piece.
    bool isRunnable(int index) const;
    size_t size() const { return m_routes.size(); }

private:
    std::map<int, sPPRoute> m_routes;
};
