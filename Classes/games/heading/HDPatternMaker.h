#pragma once
// The heading game's tuning and wave layouts, from "gamedata/HeadingZunk_Pattern.json" (or, when
// the archive has no such member, the same name under "test/" among the app's files).
//
// "SETTING" entries are read in order: later scalars overwrite earlier ones, "BallUpPower" lists
// are appended. "HEADING" holds the waves, each kept in the list of its "Fever" level (0 to 3,
// other levels dropped); ball i of a wave takes entry i of the seven ball arrays, a missing entry
// reading 0.
//
// Play needs the four up powers of a heading, a level-0 list (drawn at every reset) and a level-3
// list (drawn for every wave), and every wave ball must leave play on its own, or a round would
// never end: a file with fewer than four up powers, an empty list 0 or 3, a level-3 wave without
// balls or with more than the pool's "MaxPattern" (at most kMaxPool), a curve ball whose jump ends
// above the ground, a straight ball whose way does not lead down, a "SpecialSpeed", gravity or
// falling cap that is not above 0, or a number that is not finite, is refused whole (logged) and
// leaves the maker empty.
#include "engine/base/Geometry.h"

#include <cstddef>
#include <vector>

struct HDBallIndex {
    int m_ballType = 0;
    eng::Point m_index;
    eng::Point m_dest;
    eng::Point m_way;
};

struct HDPattern {
    int m_fever = 0;
    bool m_isCurve = false;
    float m_fireTime = 0;
    std::vector<HDBallIndex> m_balls;
    void Clear();
};

class HDPatternMaker {
public:
    static constexpr const char* kFile = "gamedata/HeadingZunk_Pattern.json";
    static constexpr const char* kAssetFile = "test/HeadingZunk_Pattern.json";
    static constexpr int kLevels = 4;
    static constexpr int kUpPowers = 4;
    static constexpr int kMaxPool = 64;

    void JsonLoad();
    // Reads a file's bytes; false (the maker left empty) when they do not parse or are refused.
    bool loadFromBytes(const unsigned char* bytes, size_t size);
    bool isValid() const { return m_valid; }

    // A wave of the level drawn at random (the generator seeded from the clock at each draw); null
    // when the maker holds none of that level.
    const HDPattern* GetPattern(int level) const;
    float GetSpecialGravity(int level) const { return level >= 0 && level < kLevels ? m_gravitySP[level] : 0; }
    float GetMaxSpecialGravity(int level) const { return level >= 0 && level < kLevels ? m_maxGravitySP[level] : 0; }
    std::vector<float> GetUpPower() const { return m_ballUpPower; }
    int GetMaxCnt() const { return m_maxPattern; }
    float GetSpecialSpeed() const { return m_specialSpeed; }
    float GetGravity() const { return m_gravity; }
    float GetMaxGravity() const { return m_maxGravity; }
    int GetBonusCnt() const { return m_bonusCnt; }
    const std::vector<HDPattern>& list(int level) const { return m_patterns[level]; }

private:
    void clear();
    bool meetsLimits() const;

    std::vector<HDPattern> m_patterns[kLevels];
    std::vector<float> m_ballUpPower;
    float m_maxGravity = 0;
    float m_gravity = 0;
    float m_gravitySP[kLevels] = {0, 0, 0, 0};
    float m_maxGravitySP[kLevels] = {0, 0, 0, 0};
    int m_bonusCnt = 0;
    int m_maxPattern = 0;
    float m_specialSpeed = 0;
    bool m_valid = false;
    bool m_finite = true;   // every number read was finite
};
