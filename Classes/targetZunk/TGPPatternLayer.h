#pragma once
// The clay-shooting game's pattern file, "gamedata/clayshooting.json" (or, when the archive has no
// such member, "test/clayshooting.json" among the app's files): named screen points in four groups
// by hundreds, flight paths over them, volleys (patterns) per game state (0 to 3 the fever levels,
// 4 the last-count stage), a cycle of target kinds per state, the bonus clay's and the UFO's
// flight values and the two reticle base points (indexes 100 and 200).
//
// The round reads the tables blindly, so a file it cannot play is refused whole and leaves the
// loader empty, logged: a point index or path number that names nothing, "speed" or "gap" shorter
// than "moveposidx", a pattern or kind-cycle state outside 0 to 4, a kind outside 0 to 2, a state
// without patterns or kinds, a pattern of fewer than two targets (the launch queue needs two to
// move). "fever" entries of other states than 1 to 3 and "bonus" entries outside 0 to 3 are
// skipped. A draw completes a copy: the stored patterns keep the file's flight values all round.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <cstddef>
#include <vector>

struct move_pos {
    eng::Point startPos, mid1Pos, mid2Pos, endPos;
    int aming = 0;
};

struct target {
    int kind = 0;   // 0 clay, 1 bonus clay, 2 UFO
    float flightTime = 0;
    float gap = 0;
    move_pos path;
};

typedef std::vector<target> pattern;

struct _info {
    int feverBonus[3] = {0, 0, 0};
    float missDelay = 0;
    int startScore = 0;
    int addScore = 0;
    eng::Point leftAming, rightAming;
};

class TGPPatternLayer : public eng::Layer {
public:
    static constexpr const char* kFile = "gamedata/clayshooting.json";
    static constexpr const char* kAssetFile = "test/clayshooting.json";
    static constexpr int kStates = 5;
    static constexpr int kBonusStates = 4;
    static constexpr int kGroups = 4;
    static constexpr float kSpecialFactor = 0.9f;

    bool init() override { return eng::Layer::init(); }
    // Reads the archive's member, else the asset; an empty loader (logged) when neither reads.
    void load();
    // The file's text: false (and everything empty) when it is refused.
    bool loadFromBytes(const unsigned char* bytes, size_t size);
    bool isValid() const { return m_valid; }
    void InitData();

    void pushBackPosData(const eng::Point& point, int index);
    // The point of that group and ordinal; false when none has it.
    bool findPosData(int index, eng::Point& out) const;
    eng::Point getPosData(int index) const;

    // One volley of that state with each target's kind, flight time and gap filled in; empty when
    // the loader holds no pattern for it.
    pattern getPattern(int state, bool specialItem);
    _info getGameInfo() const { return m_info; }

    // For tests.
    const std::vector<pattern>& patternsOf(int state) const { return m_patterns[state]; }
    const std::vector<int>& kindsOf(int state) const { return m_kinds[state]; }
    const std::vector<move_pos>& paths() const { return m_paths; }
    int getChosenIndex() const { return m_chosen; }
    int getKindCursor() const { return m_kindCursor; }
    const char* getClassName() const override { return "TGPPatternLayer"; }

private:
    static int groupOf(int index);
    bool refuse(const char* why, int value);

    std::vector<eng::Point> m_points[kGroups];
    std::vector<move_pos> m_paths;
    std::vector<pattern> m_patterns[kStates];
    std::vector<int> m_kinds[kStates];
    struct Flight {
        float gap = 0;
        float flightTime = 0;
        bool given = false;
    } m_bonusFlight[kBonusStates];
    _info m_info;
    int m_chosen = -1;
    int m_state = 0;
    int m_kindCursor = 0;
    float m_ufoSpeed = 0;
    float m_ufoGap = 0;
    bool m_valid = false;
};
