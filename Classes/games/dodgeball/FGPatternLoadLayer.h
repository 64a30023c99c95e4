#pragma once
// The dodgeball game's pattern file, "gamedata/figuzunk_pattern.json" (or, when the archive has
// no such member, "test/figuzunk_pattern.json" among the app's files): the dog paths, the
// patterns per fever level, the fire-ball patterns and their pick list, the baby-dog paths and
// the schedule of miss turns. Held by value in the round layer; draws nothing.
//
// The round walks these tables blindly, so a file it cannot play is refused whole (logged) and
// leaves the loader as it was: a path number, baby-dog choice or pick-list entry that names
// nothing, a baby-dog path with fewer durations than move points, a negative duration, no
// pattern at level 0, an empty pick list. A level without patterns draws from level 0.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <cstddef>
#include <vector>

namespace Json {
class Value;
}

class FGPatternLoadLayer : public eng::Layer {
public:
    static constexpr const char* kFile = "gamedata/figuzunk_pattern.json";
    static constexpr const char* kAssetFile = "test/figuzunk_pattern.json";
    static constexpr int kLevels = 4;

    struct dog_moving {
        eng::Point strPos;
        std::vector<eng::Point> movPos;
    };
    struct miss_moving {
        eng::Point strPos;
        std::vector<eng::Point> movPos;
        std::vector<float> speed;
    };
    struct turn_info {
        std::vector<int> obj;    // dog path numbers
        std::vector<int> type;   // dog kinds, same positions
        float speed = 0;         // segment duration
    };
    struct miss_info {
        std::vector<int> idx;    // baby-dog path numbers to choose from
    };
    struct fever_info {
        int multiply = 1, clearTurn = 1;
    };
    struct score_info {
        int start = 1, add = 1, double_bonus = 1, triple_bonus = 1;
    };

    static int fever_Determine(const std::string& state);
    static int type_Determine(const std::string& type);

    bool init() override { return eng::Layer::init(); }
    // Reads the archive's member, else the asset; logged and unchanged when neither reads.
    void load();
    // The file's text; false (the loader unchanged) when it is refused.
    bool loadFromBytes(const unsigned char* bytes, size_t size);

    turn_info getPattern(int level);
    turn_info getFireBallPattern(int level);
    dog_moving getDogMoving(int n) const;
    miss_moving getMissMoving(int n) const;
    // -1 when the pattern just drawn has no baby-dog choice.
    int getMissIdx(int level) const;
    bool isMissionTurn(int level, int turn) const;

    // For tests.
    const std::vector<turn_info>& patternsOf(int level) const { return m_turns[level]; }
    const std::vector<turn_info>& fireBallPatterns() const { return m_fireTurns; }
    const std::vector<int>& fireBallPickList() const { return m_firePick; }
    const std::vector<miss_info>& missChoicesOf(int level) const { return m_missInfo[level]; }
    const std::vector<int>& missTurnsOf(int level) const { return m_missTurns[level]; }
    const std::vector<dog_moving>& dogPaths() const { return m_dogPaths; }
    const std::vector<miss_moving>& missPaths() const { return m_missPaths; }
    const fever_info& feverInfo(int level) const { return m_fever[level]; }
    const score_info& scoreInfo() const { return m_score; }
    int getLastIndex() const { return m_lastIndex; }
    const char* getClassName() const override { return "FGPatternLoadLayer"; }

private:
    struct Tables;
    bool refuse(const char* why, int value);
    static void readPattern(const Json::Value& e, int level, Tables& t, turn_info& out);
    static bool check(const Tables& t, const char*& why, int& value);

    int m_lastIndex = 0;
    score_info m_score;
    fever_info m_fever[kLevels];
    std::vector<int> m_missTurns[kLevels];
    std::vector<turn_info> m_fireTurns;
    std::vector<int> m_firePick;
    std::vector<miss_info> m_missInfo[kLevels];
    std::vector<dog_moving> m_dogPaths;
    std::vector<miss_moving> m_missPaths;
    std::vector<turn_info> m_turns[kLevels];
};
