#pragma once
// The ladder game's patterns, from "gamedata/LadderZunk_Pattern.json" (or, when the archive has
// no such member, the same name under "test/" among the app's files): under "Ladder", records of
// a fever state ("Fever", 0 to 3), a level ("Level", 0 or 1) and the rung types the staircase puts
// on its new top ladders ("Pattern", in order).
//
// The board reads the patterns blindly, so a file the round cannot play is refused whole and
// leaves the maker empty, logged: a fever and level pair with no record, an empty pattern, a rung
// type outside 1 to 6, or an opening pattern (fever 0, level 0) under seven values (the first
// fill reads seven). A record of a fever state outside 0 to 3 is left out.
#include <cstddef>
#include <vector>

struct LDPattern {
    std::vector<int> m_pattern;
    int m_fever = 0;
    int m_level = 0;
    void Clear() {
        m_pattern.clear();
        m_fever = 0;
        m_level = 0;
    }
};

class LDPatternMaker {
public:
    static constexpr const char* kFile = "gamedata/LadderZunk_Pattern.json";
    static constexpr const char* kAssetFile = "test/LadderZunk_Pattern.json";
    static constexpr int kFevers = 4;
    static constexpr int kLevels = 2;
    static constexpr size_t kOpening = 7;

    // Seeds the generator, then reads the archive's member, else the asset; nothing (logged)
    // when neither is there, the text does not parse or the file breaks the limits above.
    void JsonLoad();
    bool loadFromBytes(const unsigned char* bytes, size_t size);
    bool isValid() const { return m_valid; }

    // A record of that fever state and level, drawn without reseeding. The candidates are
    // indices into the loaded lists, so a record handed out stays valid for the maker's life.
    // Null when the maker holds none (an empty or refused file).
    const LDPattern* GetRandomPattern(int fever, int level);

    const std::vector<LDPattern>& list(int fever) const { return m_patterns[fever]; }
    const std::vector<size_t>& candidates() const { return m_candidates; }

private:
    void clear();
    bool meetsLimits() const;

    std::vector<LDPattern> m_patterns[kFevers];
    std::vector<size_t> m_candidates;
    bool m_valid = false;
};
