#pragma once
// The second chain shooter's bubble patterns: lists of bubble types per chain level 0..3, in
// file order; one is drawn at random for each pattern added behind the chain.
#include <json/value.h>

#include <vector>

struct sZM2PatternData {
    void clear() { types.clear(); }
    std::vector<int> types;   // from the bubble placed first (nearest the chain) to the last
};

class ZM2PatternMgr {
public:
    static constexpr int kLevels = 4;

    // Appends each pattern object to its level; objects of another level are skipped, and so
    // are entries that are no bubble type (1..8); a pattern left empty is dropped.
    void LoadPattern(const Json::Value& list);
    void clear();
    // A pattern of the clamped level. A level without patterns draws from the nearest level
    // that has some (the lower one on a tie); with none at all an empty pattern comes back.
    const sZM2PatternData& GetPattern(int level) const;
    size_t getPatternCount(int level) const;
    bool isEmpty() const;

private:
    std::vector<sZM2PatternData> m_levels[kLevels];
};
