#pragma once
// The river-crossing game's patterns, from "gamedata/CrossZunk_Pattern.json" (or, when the
// archive has no such member, the same name under "test/" among the app's files): per pattern
// its fever level and, for each of the four log lines, the colours it feeds in (0 red, 1 yellow,
// 2 green), its speed in whole pixels per frame, the gap between logs and its way (0 left,
// 1 right).
//
// Line 1's colour list decides the length of all four (a shorter list of another line reads 0
// past its end, a longer one is cut). The board reads entries 0 to 4 at the layout and carries a
// line's reading position from one pattern to the next, so a file that lacks a level, or whose
// lists are not all of one length of at least five, is refused whole and leaves the maker empty
// (logged). A pattern of a level outside 0 to 3 is left out.
#include <cstddef>
#include <vector>

struct CRPattern {
    static constexpr int kLines = 4;
    int m_fever = 0;
    std::vector<int> m_linePattern[kLines];
    int m_lineSpeed[kLines] = {0, 0, 0, 0};
    int m_lineGap[kLines] = {0, 0, 0, 0};
    int m_lineWay[kLines] = {0, 0, 0, 0};
    void Clear();
};

class CRPatternMaker {
public:
    static constexpr const char* kFile = "gamedata/CrossZunk_Pattern.json";
    static constexpr const char* kAssetFile = "test/CrossZunk_Pattern.json";
    static constexpr int kLevels = 4;
    static constexpr size_t kMinLength = 5;

    void JsonLoad();
    // Reads a file's bytes; false (the maker left empty) when they are refused.
    bool loadFromBytes(const unsigned char* bytes, size_t size);
    bool isValid() const;

    // A pattern of the level drawn at random (the generator seeded from the clock at each draw);
    // null when the maker holds none of that level.
    const CRPattern* GetPattern(int level) const;
    const std::vector<CRPattern>& list(int level) const { return m_list[level]; }

private:
    void clear();
    bool meetsLimits() const;
    std::vector<CRPattern> m_list[kLevels];
};
