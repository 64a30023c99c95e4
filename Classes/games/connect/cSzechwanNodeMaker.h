#pragma once
// The connect puzzle's board patterns, read from "gamedata/szechwan_pattern.json" into eight sets
// (set = 2 x fever level, + 1 for a bonus stage). Every pattern is checked when it is read; one
// that could not make a playable board is dropped with a logged line, and a set left empty
// borrows the patterns of another set of its board size, else a built-in pattern.
#include "games/connect/cSzechwanTypes.h"

#include <cstddef>
#include <string>
#include <vector>

struct sSzechwanNodeSet {
    std::vector<eSZECHWAN_PATTERN_BLOCK_KIND> cells;
    int totalBlock = 0;
    int overlap = 0;
    int jamMin = 0;
    int jamMax = 0;

    eSZECHWAN_PATTERN_BLOCK_KIND GetType(int cell) const {
        return cell >= 0 && cell < static_cast<int>(cells.size()) ? cells[cell] : SZECHWAN_PATTERN_NONE;
    }
    void Clear() { *this = sSzechwanNodeSet(); }
};

class cSzechwanNodeMaker {
public:
    static constexpr int kSetCount = 8;
    static constexpr const char* kFile = "gamedata/szechwan_pattern.json";

    cSzechwanNodeMaker() = default;
    virtual ~cSzechwanNodeMaker() = default;

    // Reads the pattern file of the game data.
    void Load();
    // Reads patterns from a JSON text (what Load does with the file's bytes).
    void LoadFromText(const char* text, size_t size);

    int GetSetSize(int set) const;
    sSzechwanNodeSet GetNodeset(int set, int index) const;
    int GetSetTotalBlock(int set, int index) const { return GetNodeset(set, index).totalBlock; }
    int GetSetOverlapCnt(int set, int index) const { return GetNodeset(set, index).overlap; }
    int GetSetJamCnt(int set, int index) const { return GetNodeset(set, index).jamMin; }
    int GetSetJamCntMax(int set, int index) const { return GetNodeset(set, index).jamMax; }
    std::vector<sSzechwanNodeSet> GetVector(int set) const;
    // Whether the last load had to give a set a built-in pattern (no usable one of its board size).
    bool usesBuiltIn() const { return m_builtIn; }
    // Whether a file's bytes give every set a pattern of its own board size: what the data check
    // asks before a round is paid for.
    static bool isUsable(const unsigned char* bytes, size_t size);

    // The board size of a set: 5 for sets 0-1, 6 for 2-5, 7 for 6-7.
    static int boardSizeOf(int set);
    // Why a pattern cannot make a board of size n ("" when it can).
    static std::string checkPattern(const sSzechwanNodeSet& pattern, int n);
    // A plain pattern of size n: a tile-free top row, pairs on every other cell.
    static sSzechwanNodeSet defaultPattern(int n);

private:
    void fillEmptySets();
    std::vector<sSzechwanNodeSet> m_sets[kSetCount];
    bool m_builtIn = false;
};
