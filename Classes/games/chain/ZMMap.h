#pragma once
// The path of the path-chain shooter: the corner points of the script's last "map" entry, cut
// into straight segments, all 54 points lower than the file gives them (the board's offset).
// It answers where a bubble stands that has travelled a distance along the path, and how long
// the path is. It draws nothing.
#include "engine/base/Geometry.h"
#include <json/json.h>
#include "engine/node/Layer.h"

#include <vector>

struct ZM_MAP_POINT {
    enum : int { kStart = 1, kJoint = 2, kEnd = 3 };
    ZM_MAP_POINT(int startKind, const eng::Point& start, int endKind, const eng::Point& end);

    int startKind;
    eng::Point start;
    int endKind;
    eng::Point end;
    eng::Point direction;   // unit vector from start to end
    float length;
};

struct ZM_MAP_DATA {
    ZM_MAP_DATA() { clear(); }
    void clear() {
        origin = eng::Point(0, 0);
        points.clear();
    }
    eng::Point origin;
    std::vector<eng::Point> points;
};

class ZMMap : public eng::Layer {
public:
    static constexpr float kBoardOffset = 54.0f;

    static ZMMap* create();
    // Reads the script's "map" key; a missing or broken file leaves the points as they were.
    void LoadMapData();
    // The points of the script's last "map" entry; false when the script has no map entry.
    static bool pointsFromScript(const Json::Value& script, std::vector<eng::Point>& out);
    // Reads again and builds the segments.
    void initMap();
    // Fewer than two points make no segment; every distance then maps to (0, 0).
    void calcPoint(const std::vector<eng::Point>& points);
    eng::Point getPositionFromDistance(float distance) const;
    float getFinishDistance() const { return m_finish; }

    const ZM_MAP_DATA& getData() const { return m_data; }
    const std::vector<ZM_MAP_POINT>& getSegments() const { return m_segments; }
    const char* getClassName() const override { return "ZMMap"; }

private:
    ZM_MAP_DATA m_data;
    std::vector<ZM_MAP_POINT> m_segments;
    float m_finish = 0;
};
