#pragma once
// The basket game's rows, from "gamedata/BasketZunk_Pattern.json" (or, when the archive has no such
// member, the same name under "test/" among the app's files): per row its fever level, the kinds of
// the baskets that enter each of the three lanes in turn (0 base, 1 x2, 2 large, 3 slow,
// 4 magnetic, 5 miss) and each lane's speed in metres per frame.
//
// Line 1's list decides the length of all three (a shorter list of another line reads 0 past its
// end, a longer one is cut). The board reads entries 0 to 4 before any wrap and keeps its reading
// positions when a round extension swaps the row, so a file that lacks a level, whose lists are
// not all of one length of at least five, or that names a kind outside 0 to 5, is refused whole and
// leaves the maker empty (logged). A row of a level outside 0 to 3 is left out.
#include <cstddef>
#include <vector>

struct BKPattern {
    static constexpr int kLines = 3;
    int m_fever = 0;
    std::vector<int> m_linePattern[kLines];
    float m_lineSpeed[kLines] = {0, 0, 0};
    void Clear();
};

class BKPatternMaker {
public:
    static constexpr const char* kFile = "gamedata/BasketZunk_Pattern.json";
    static constexpr const char* kAssetFile = "test/BasketZunk_Pattern.json";
    static constexpr int kLevels = 4;
    static constexpr size_t kMinLength = 5;
    static constexpr int kKinds = 6;

    void JsonLoad();
    // Reads a file's bytes; false (the maker left empty) when they are refused.
    bool loadFromBytes(const unsigned char* bytes, size_t size);
    bool isValid() const;

    // A row of the level drawn at random (the generator seeded from the clock at each draw); null
    // when the maker holds none of that level.
    const BKPattern* GetPattern(int level) const;
    const std::vector<BKPattern>& list(int level) const { return m_patterns[level]; }

private:
    void clear();
    bool meetsLimits() const;
    std::vector<BKPattern> m_patterns[kLevels];
};
