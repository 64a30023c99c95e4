#pragma once
// The card-sliding game's boards, from "gamedata/copZunk.json" (or, when the archive has no such
// member, "test/copZunk.json" among the app's files): lists 0 to 3 for the fever levels and list
// 4 for the bonus stage, each board a square of 2x2 to 5x5 cards in colours 1 to 5 (stored from
// 0) and black cards (100), with the turn-clear bonus and the two cycles of bonus stages and
// paint items.
//
// The board shows a colour index through a palette as long as the board has cells up to five,
// so a board with a value other than 1-5 and 100, a colour the palette cannot show, a colour
// number skipped, or a cell count or size index that does not fit is left out with a log line.
// The file is usable when list 0 keeps a board.
#include "engine/node/Layer.h"

#include <cstddef>
#include <vector>

namespace Json {
class Value;
}

struct cop_turn_pattern {
    unsigned rows = 0;
    unsigned columns = 0;
    std::vector<int> cells;          // 0-4 a colour index, 100 a black card
    std::vector<int> colourCounts = std::vector<int>(5, 0);
    bool empty() const { return cells.empty(); }
};

struct cop_turn {
    int stgClear = 0;   // kept, read by no one
    std::vector<cop_turn_pattern> patterns;
    void clear() { patterns.clear(); }
};

struct cop_stgTable {
    int columns = 0;
    int rows = 0;
};

class COPPatternLoadLayer : public eng::Layer {
public:
    static constexpr const char* kFile = "gamedata/copZunk.json";
    static constexpr const char* kAssetFile = "test/copZunk.json";
    static constexpr int kLists = 5;
    static constexpr int kBonusList = 4;
    static constexpr int kInfoCount = 8;
    static constexpr int kBlack = 100;

    struct GameInfo {
        int values[kInfoCount] = {};   // "fever" 0-2, "strScore", "addScore", "turnCleared", the two cycles
    };

    void load();
    // Reads a file's bytes into the state; true when list 0 keeps a board afterwards.
    bool loadFromBytes(const unsigned char* bytes, size_t size);
    void InitData();

    // A copy of a board of the list drawn at random, never the index handed out last (shared by
    // every list) when the list has more than one; an empty pattern when the list has none.
    cop_turn_pattern getPattern(int list);
    GameInfo getGameInfo() const;
    int getStageClear(int list) const { return valid(list) ? m_turns[list].stgClear : 0; }
    int getLastPatternIndex() const { return m_lastIndex; }
    void setLastPatternIndex(int index) { m_lastIndex = index; }
    size_t patternCount(int list) const { return valid(list) ? m_turns[list].patterns.size() : 0; }
    const std::vector<cop_stgTable>& stages() const { return m_stages; }
    const char* getClassName() const override { return "COPPatternLoadLayer"; }

private:
    static bool valid(int list) { return list >= 0 && list < kLists; }
    void readTurn(int list, const Json::Value& entry);

    int m_lastIndex = 0;
    cop_turn m_turns[kLists];
    int m_fever[3] = {};
    int m_strScore = 0;
    int m_addScore = 0;
    int m_turnCleared = 0;
    int m_bonusStageCycle = 0;
    int m_bonusStarCycle = 0;
    std::vector<cop_stgTable> m_stages;
};
