#pragma once
// The line stretches of the path-chain shooter: bubble type lists from the script's "bubble"
// key, kept per level 0 to 3 in file order, one drawn at random for each new stretch.
#include <json/json.h>

#include <vector>

struct sZMPatternData {
    void clear() { types.clear(); }
    std::vector<int> types;   // read front to back: the first ends nearest the head
};

class ZMPatternMgr {
public:
    static constexpr int kLevels = 4;

    ZMPatternMgr() = default;
    // Reads the script (patterns of a level outside 0 to 3 are skipped) and logs the sizes.
    void LoadPattern();
    // Appends the patterns of a parsed script, without logging.
    void addFromScript(const Json::Value& script);
    // A pattern of the clamped level. A level without patterns draws from the nearest level
    // that has some; with no pattern at all an empty pattern comes back.
    const sZMPatternData& GetPattern(int level) const;
    // True when every level holds a pattern: a round needs one for each.
    bool isComplete() const;
    int getMaxLevel() const { return m_maxLevel; }

private:
    std::vector<sZMPatternData> m_levels[kLevels];
    int m_maxLevel = 0;
};
