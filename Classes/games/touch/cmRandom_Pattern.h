#pragma once
// The touch game's wave table: for each level (wave number) the numbered choices of pattern
// indexes that may make up a wave. A wave never takes the choice of the wave before it (when
// the level has two or more); a wave number without a level falls back to level 15.
#include <map>
#include <vector>

class cmRandom_Pattern {
public:
    static constexpr int kFallbackLevel = 15;
    cmRandom_Pattern() = default;
    virtual ~cmRandom_Pattern() = default;

    // Reads "gamedata/pattern_table.json"; a missing or unreadable table leaves no levels.
    void InitData();
    // The pattern indexes of wave `stageNum`; stageNum becomes 15 when the table has no such
    // level. The list stays empty when level 15 is missing too.
    void GetPatternNum(int& stageNum, std::vector<int>& list);

    // The table as read (tests and tools).
    void setLevels(std::map<int, std::map<int, std::vector<int>>> levels) { m_levels = std::move(levels); }
    const std::map<int, std::map<int, std::vector<int>>>& getLevels() const { return m_levels; }

private:
    int m_lastNumber = 0;
    std::map<int, std::map<int, std::vector<int>>> m_levels;
};
