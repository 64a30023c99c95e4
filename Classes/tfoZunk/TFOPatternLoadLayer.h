#pragma once
// The colour-toggle game's boards, from "gamedata/changeZunk.json" (or, when the archive has no
// such member, "test/changeZunk.json" among the app's files): per fever level 0 to 3 a list of
// boards, each a square of 2x2 to 5x5 cells of colour index 0 or 1 (100 and 200: fixed cells of
// index 0 and 1), in a fixed order or as two counts dealt in a new order at every draw.
//
// The board lays a pattern out cell by cell, so a pattern whose size, cell count or values it
// could not show is left out with a log line, never stored: a level may end up empty, and the
// round then draws from level 0 (the game layer's rule). The file is usable when level 0 holds a
// board.
#include "engine/node/Layer.h"

#include <cstddef>
#include <vector>

namespace Json {
class Value;
}

struct turn_pattern {
    bool shuffle = false;   // a random-count pattern: the cells are dealt anew at each draw
    int firstCount = 0;     // cells of value 0
    int secondCount = 0;    // cells of value 1
    unsigned rows = 0;
    unsigned columns = 0;
    std::vector<int> cells;
    bool empty() const { return cells.empty(); }
};

struct turn {
    int stgClear = 0;      // kept, read by no one
    int bubbleClear = 0;   // clears that fill the gauge when the balance row gives none
    std::vector<turn_pattern> patterns;
    void clear() { patterns.clear(); }
};

class TFOPatternLoadLayer : public eng::Layer {
public:
    static constexpr const char* kFile = "gamedata/changeZunk.json";
    static constexpr const char* kAssetFile = "test/changeZunk.json";
    static constexpr int kLevels = 4;
    static constexpr int kInfoCount = 9;

    struct stgTable {
        int columns = 0;
        int rows = 0;
    };
    struct GameInfo {
        int values[kInfoCount] = {};
    };

    void load();
    // Reads a file's bytes into the state; true when level 0 holds a board afterwards.
    bool loadFromBytes(const unsigned char* bytes, size_t size);
    void InitData();

    // A copy of a board of the level drawn at random (dealt anew when it is a random-count one);
    // an empty pattern when the level holds none.
    turn_pattern getPattern(int level);
    int getBubbleClear(int level) const { return valid(level) ? m_turns[level].bubbleClear : 0; }
    int getSpcBubbleState(int level) const { return valid(level) ? m_paintFlags[level] : 0; }
    int getTurnBonusScore(int level) const { return valid(level) ? m_turnBonus[level] : 0; }
    int getStageClear(int level) const { return valid(level) ? m_turns[level].stgClear : 0; }
    GameInfo getGameInfo() const;
    int getLastPatternIndex() const { return m_lastIndex; }
    size_t patternCount(int level) const { return valid(level) ? m_turns[level].patterns.size() : 0; }
    const std::vector<stgTable>& stages() const { return m_stages; }
    const char* getClassName() const override { return "TFOPatternLoadLayer"; }

private:
    static bool valid(int level) { return level >= 0 && level < kLevels; }
    void readTurn(int level, const Json::Value& entry);

    int m_lastIndex = 0;
    int m_paintFlags[kLevels] = {};
    turn m_turns[kLevels];
    int m_info[5] = {};   // "fever" 0-2, "strScore", "addScore"
    int m_turnBonus[kLevels] = {};
    std::vector<stgTable> m_stages;
};
