#pragma once
// The waves of the cutting game, from "gamedata/cutting_pattern.json": the points a flight may
// start, bend and end at, the flight paths between them, the waves (how many bubbles, from
// which paths, how fast, how spaced, which one is special) in four number groups, and per
// state (fever levels 0 to 3, 4 the last count) the order the waves are played in.
//
// The file is downloaded data, so the loader keeps only what the round can play: a path with a
// point index outside the list, a wave whose range leaves the paths or holds fewer paths than
// bubbles, an order entry with a state outside 0-4 and an order number naming no wave are each
// skipped with a log line. A state left without waves borrows state 0's.
#include "engine/base/Geometry.h"

#include <string>
#include <vector>

struct CUTbubble_Pos {
    eng::Point start;
    eng::Point mid;   // (0, 0) when the path does not bend
    eng::Point end;
    int kind = 0;
};

struct CUTbubble_pattern {
    int bubble = 0;
    int rangeFirst = 0;
    int rangeLast = 0;
    int bubbleType = 0;   // 1 big bubble, 3 poo bubble, anything else none
    int spcIdx = 0;
    double gap = 0;
    double speed = 0;
    double bubbledelay = 0;
    std::vector<CUTbubble_Pos> positions;   // filled by GetTurn, one per bubble

    void Clear() { *this = CUTbubble_pattern(); }
};

struct CUT_Turn_order {
    static constexpr int kStates = 5;
    std::vector<CUTbubble_pattern> states[kStates];
    void Clear() {
        for (auto& s : states) s.clear();
    }
};

class CUTBubblePatternMaker {
public:
    static constexpr const char* kFile = "gamedata/cutting_pattern.json";
    static constexpr int kGroups = 4;
    static constexpr int kLastCountState = 4;
    static constexpr int kShuffledRangeEnd = 72;   // ranges that start above it keep their order

    void load();
    void loadFromText(const char* data, size_t size);
    // True once a file or text was read, whatever it held (a bad file is not read again).
    bool isLoaded() const { return m_loaded; }

    // The next wave of the state with its paths chosen. The record stays the maker's and is
    // rewritten when served again. A state without waves serves an empty wave (0 bubbles).
    CUTbubble_pattern& GetTurn(int state, bool forced);

    int getCurrentState() const { return m_state; }
    int getPosition() const { return m_position; }
    size_t waveCount(int state) const;
    const std::vector<eng::Point>& getPoints() const { return m_points; }
    const std::vector<CUTbubble_Pos>& getPaths() const { return m_paths; }

    static constexpr int kForcedState = 1;
    static constexpr int kForcedPosition = 5;

private:
    int m_state = 0;
    int m_position = 0;
    bool m_loaded = false;
    std::vector<eng::Point> m_points;
    std::vector<CUTbubble_Pos> m_paths;
    std::vector<bool> m_pathUsable;                 // false for a path with a bad point index
    std::vector<CUTbubble_pattern> m_groups[kGroups];   // a skipped wave keeps its slot, bubble -1
    CUT_Turn_order m_order;
    CUTbubble_pattern m_empty;
};
