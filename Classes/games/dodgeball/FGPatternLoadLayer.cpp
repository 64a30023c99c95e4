/*
 * Turns the JSON pattern file into tables of turns, dog paths and baby-dog paths, and deals random
 * turns from them. loadFromBytes fills a local Tables, check tests every index that one table
 * holds into another, and only then are the members replaced, so a refused file leaves the earlier
 * tables in place. getPattern remembers the index it dealt in m_lastIndex; getMissIdx reads it to
 * choose the baby dog's path, so the order of these two calls matters.
 */
#include "Classes/games/dodgeball/FGPatternLoadLayer.h"

#include "Classes/cGameDataFile.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/base/Number.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <memory>
#include <string>

namespace jr = eng::jsonread;

namespace {
const Json::Value& listAt(const Json::Value& v, const char* key) {
    // Static, so the returned reference stays valid and callers can loop over a list that is not
    // there.
    static const Json::Value empty(Json::arrayValue);
    const Json::Value* a = jr::array(v, key);
    return a ? *a : empty;
}

// "strPos": the first number is x, every later one y.
eng::Point startOf(const Json::Value& e) {
    eng::Point p;
    const Json::Value& list = listAt(e, "strPos");
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (!jr::isNumber(jr::at(list, i))) continue;
        if (i == 0) p.x = jr::floatOf(jr::at(list, i));
        else p.y = jr::floatOf(jr::at(list, i));
    }
    return p;
}

// "movPos": arrays are whole points; bare numbers build one point across elements (x at
// position 0, y and the point at any later one), so [x, y] is a single point too.
std::vector<eng::Point> movesOf(const Json::Value& e) {
    std::vector<eng::Point> out;
    // The point lives across elements, so a coordinate that is left out keeps its last value:
    // [[10, 20], [30]] gives (10, 20) and (30, 20), and the bare list [10, 20, 30] gives (10, 20)
    // and (10, 30).
    eng::Point p;
    const Json::Value& list = listAt(e, "movPos");
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& v = jr::at(list, i);
        if (v.isArray()) {
            for (Json::ArrayIndex k = 0; k < v.size(); ++k) {
                if (!jr::isNumber(jr::at(v, k))) continue;
                if (k == 0) p.x = jr::floatOf(jr::at(v, k));
                else p.y = jr::floatOf(jr::at(v, k));
            }
            out.push_back(p);
        } else if (jr::isNumber(v)) {
            if (i == 0) {
                p.x = jr::floatOf(v);
            } else {
                p.y = jr::floatOf(v);
                out.push_back(p);
            }
        }
    }
    return out;
}

// A list of integers, or one integer; false when anything else is there.
bool intsOf(const Json::Value& v, std::vector<int>& out) {
    int n = 0;
    if (jr::toI(v, n)) {
        out.push_back(n);
        return true;
    }
    if (!v.isArray()) return false;
    for (const Json::Value& e : v) {
        // Integers read before the bad element stay in the output; the caller marks the file
        // malformed, so they are never used.
        if (!jr::toI(e, n)) return false;
        out.push_back(n);
    }
    return true;
}
} // namespace

// Holds everything read from a file until check has passed it; the fields match the members that
// loadFromBytes fills at its end.
struct FGPatternLoadLayer::Tables {
    score_info score;
    fever_info fever[kLevels];
    std::vector<int> missTurns[kLevels];
    std::vector<turn_info> fireTurns;
    std::vector<int> firePick;
    std::vector<miss_info> missInfo[kLevels];
    std::vector<dog_moving> dogPaths;
    std::vector<miss_moving> missPaths;
    std::vector<turn_info> turns[kLevels];
    bool malformed = false;   // an "obj" entry of the wrong form
};

// The result indexes arrays of kLevels entries, so it has to stay below that size. An unknown or
// missing state counts as level 0.
int FGPatternLoadLayer::fever_Determine(const std::string& state) {
    if (state == "n") return 0;
    if (state == "f") return 1;
    if (state == "sf") return 2;
    if (state == "hf") return 3;
    return 0;
}

int FGPatternLoadLayer::type_Determine(const std::string& type) {
    // The first letter is enough here, while "m" must match whole; other text is a normal dog.
    if (!type.empty() && type[0] == 's') return 1;
    if (type == "m") return 3;
    return 0;
}

void FGPatternLoadLayer::load() {
    m_lastIndex = 0;
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    // The asset is read only when the first source gives no bytes, not when its content is
    // refused.
    if (!bytes) bytes.reset(eng::FileUtils::getInstance()->getFileData(kAssetFile, "rb", &size));
    if (!bytes) {
        eng::log("buffer is NULL");
        eng::log("[W] FGPatternLoadLayer: neither %s nor %s is there; no dog will come", kFile, kAssetFile);
        return;
    }
    loadFromBytes(bytes.get(), size);
}

// Returns false so that a caller can log and leave in one statement.
bool FGPatternLoadLayer::refuse(const char* why, int value) {
    eng::log("[W] FGPatternLoadLayer: %s (%d) in %s; the file is refused", why, value, kFile);
    return false;
}

// Splits one pattern into its dogs and its baby-dog choice. Types ["n", "s", "m"] with paths [4,
// 7, [0, 2]] give kinds 0 and 1 on paths 4 and 7, while {0, 2} goes to the level's list of
// choices. Taking the "m" out of both lists keeps kinds and paths paired by position.
void FGPatternLoadLayer::readPattern(const Json::Value& e, int level, Tables& t, turn_info& out) {
    int missAt = 0;
    const Json::Value& types = listAt(e, "type");
    for (Json::ArrayIndex i = 0; i < types.size(); ++i) {
        const std::string text = jr::textOf(jr::at(types, i));
        if (text == "m") {
            // An "m" first in the list is not taken for one: its entry stays a dog path.
            if (i > 0) missAt = static_cast<int>(i);
            else out.type.push_back(type_Determine(text));
            continue;
        }
        out.type.push_back(type_Determine(text));
    }
    const Json::Value& objs = listAt(e, "obj");
    for (Json::ArrayIndex i = 0; i < objs.size(); ++i) {
        if (missAt > 0 && static_cast<int>(i) == missAt) {
            miss_info choice;
            if (!intsOf(jr::at(objs, i), choice.idx)) t.malformed = true;
            t.missInfo[level].push_back(choice);
            continue;
        }
        int n = 0;
        if (!jr::toI(jr::at(objs, i), n)) {
            // Only noted here; reading goes on and check refuses the whole file later.
            t.malformed = true;
            continue;
        }
        out.obj.push_back(n);
    }
    out.speed = jr::F(e, "speed", 0.0f);
}

// True when the tables fit together. On failure it sets the reason and the number that refuse
// logs. The returns use the comma operator: the assignments run first and the last operand is the
// result.
bool FGPatternLoadLayer::check(const Tables& t, const char*& why, int& value) {
    // Here true means bad, the opposite of check itself.
    auto patternBad = [&](const turn_info& p) {
        if (p.obj.empty()) return why = "a pattern without dogs", value = 0, true;
        if (p.obj.size() != p.type.size()) return why = "a pattern whose kinds and paths differ in number", value = static_cast<int>(p.type.size()), true;
        for (int n : p.obj)
            if (n < 0 || static_cast<size_t>(n) >= t.dogPaths.size()) return why = "a pattern names no dog path", value = n, true;
        for (int k : p.type)
            if (k == 3) return why = "a baby dog first in a pattern", value = k, true;
        // Written as a negated comparison so that a NaN fails too.
        if (!(p.speed >= 0)) return why = "a pattern's negative duration", value = eng::number::clampInt(p.speed), true;
        return false;
    };
    if (t.malformed) return why = "an \"obj\" entry that is no path number", value = 0, false;
    // Only level 0 must have patterns, because getPattern falls back to it for an empty level.
    if (t.turns[0].empty()) return why = "no pattern at level", value = 0, false;
    for (const auto& level : t.turns)
        for (const turn_info& p : level)
            if (patternBad(p)) return false;
    for (const turn_info& p : t.fireTurns)
        if (patternBad(p)) return false;
    if (t.firePick.empty()) return why = "an empty fire-ball pick list", value = 0, false;
    for (int p : t.firePick)
        if (p < 0 || static_cast<size_t>(p) >= t.fireTurns.size()) return why = "a pick-list entry names no fire-ball pattern", value = p, false;
    for (const auto& level : t.missInfo)
        for (const miss_info& m : level) {
            if (m.idx.empty()) return why = "an empty baby-dog choice", value = 0, false;
            for (int n : m.idx)
                if (n < 0 || static_cast<size_t>(n) >= t.missPaths.size()) return why = "a baby-dog choice names no path", value = n, false;
        }
    for (size_t k = 0; k < t.missPaths.size(); ++k) {
        const miss_moving& m = t.missPaths[k];
        // Each move point needs its own duration: three points with two durations are refused,
        // spare durations are allowed. The number logged is the path's index.
        if (m.speed.size() < m.movPos.size()) return why = "a baby-dog path with fewer durations than move points", value = static_cast<int>(k), false;
        for (float s : m.speed)
            if (!(s >= 0)) return why = "a negative duration in baby-dog path", value = static_cast<int>(k), false;
    }
    return true;
}

bool FGPatternLoadLayer::loadFromBytes(const unsigned char* bytes, size_t size) {
    Json::Value root;
    // Nothing has been written to the members yet, so a parse failure changes nothing.
    if (!bytes || !eng::parseJsonLogged(reinterpret_cast<const char*>(bytes), size, root, kFile) || !root.isObject())
        return false;
    Tables t;
    for (const Json::Value& e : listAt(root, "fever_info")) {
        const int level = fever_Determine(jr::S(e, "state"));
        jr::getI(e, "multiply", t.fever[level].multiply);
        jr::getI(e, "clearTurn", t.fever[level].clearTurn);
    }
    if (const Json::Value* s = jr::object(root, "score_info")) {
        jr::getI(*s, "start", t.score.start);
        jr::getI(*s, "add", t.score.add);
        jr::getI(*s, "double_bonus", t.score.double_bonus);
        jr::getI(*s, "triple_bonus", t.score.triple_bonus);
    }
    for (const Json::Value& e : listAt(root, "dog_Moving")) {
        dog_moving d;
        d.strPos = startOf(e);
        d.movPos = movesOf(e);
        t.dogPaths.push_back(d);
    }
    for (const Json::Value& e : listAt(root, "turn_info")) {
        const int level = fever_Determine(jr::S(e, "state"));
        t.missInfo[level].clear();
        for (const Json::Value& p : listAt(e, "pattern")) {
            turn_info info;
            readPattern(p, level, t, info);
            t.turns[level].push_back(info);
        }
        // Each entry replaces the pool, so the last one's list remains; all levels share it.
        t.fireTurns.clear();
        for (const Json::Value& p : listAt(e, "fireBallPattern")) {
            turn_info info;
            readPattern(p, level, t, info);
            t.fireTurns.push_back(info);
        }
    }
    for (const Json::Value& e : listAt(root, "miss_moving")) {
        miss_moving m;
        m.strPos = startOf(e);
        m.movPos = movesOf(e);
        const Json::Value& speed = jr::field(e, "speed");
        // One number or a list is accepted. Elements that are not numbers are skipped, and check
        // catches a list that ends up too short.
        if (jr::isNumber(speed)) m.speed.push_back(jr::floatOf(speed));
        else if (speed.isArray())
            for (const Json::Value& s : speed)
                if (jr::isNumber(s)) m.speed.push_back(jr::floatOf(s));
        t.missPaths.push_back(m);
    }
    for (const Json::Value& e : listAt(root, "miss_info")) {
        const int level = fever_Determine(jr::S(e, "state"));
        for (const Json::Value& n : listAt(e, "turnCnt")) {
            int turn = 0;
            if (jr::toI(n, turn)) t.missTurns[level].push_back(turn);
        }
    }
    for (const Json::Value& n : listAt(root, "fireBallPattern")) {
        int p = 0;
        // Stricter than the turn counts above, where a value that is no integer is just skipped.
        if (!jr::toI(n, p)) return refuse("a pick-list entry that is no integer", 0);
        t.firePick.push_back(p);
    }
    const char* why = "";
    int value = 0;
    if (!check(t, why, value)) return refuse(why, value);
    // From here on the file is accepted, and the old tables are replaced together.
    m_score = t.score;
    for (int i = 0; i < kLevels; ++i) {
        m_fever[i] = t.fever[i];
        m_missTurns[i] = t.missTurns[i];
        m_missInfo[i] = t.missInfo[i];
        m_turns[i] = t.turns[i];
    }
    m_fireTurns = t.fireTurns;
    m_firePick = t.firePick;
    m_dogPaths = t.dogPaths;
    m_missPaths = t.missPaths;
    eng::log("FGPatternLoadLayer: %zu dog paths, %zu baby-dog paths, %zu fire-ball patterns", m_dogPaths.size(),
             m_missPaths.size(), m_fireTurns.size());
    return true;
}

FGPatternLoadLayer::turn_info FGPatternLoadLayer::getPattern(int level) {
    if (level < 0 || level >= kLevels) level = 0;
    const std::vector<turn_info>* list = &m_turns[level];
    // An empty level borrows the patterns of level 0; with nothing loaded the caller gets a turn
    // without dogs.
    if (list->empty()) list = &m_turns[0];
    if (list->empty()) return turn_info();
    int r = static_cast<int>(static_cast<unsigned long>(eng::Random::lrand48()) % list->size());
    // Avoids the same index twice in a row by stepping to a neighbour: after 3, another 3 becomes
    // 2, and after 0, another 0 becomes 1. A single pattern has to repeat. The last index is
    // shared by the levels, so the comparison also holds across a level change.
    if (list->size() > 1 && r == m_lastIndex) r = r == 0 ? 1 : r - 1;
    m_lastIndex = r;
    eng::log("fever : %d, random : %d", level, r);
    return (*list)[static_cast<size_t>(r)];
}

FGPatternLoadLayer::turn_info FGPatternLoadLayer::getFireBallPattern(int) {
    if (m_firePick.empty()) return turn_info();
    // Shuffles the stored list itself and takes its front. A pattern listed more than once has
    // that many more chances. m_lastIndex is left alone.
    eng::randomShuffle(m_firePick);
    const int p = m_firePick.front();
    eng::log("miss .. random : %d", p);
    if (p < 0 || static_cast<size_t>(p) >= m_fireTurns.size()) return turn_info();
    return m_fireTurns[static_cast<size_t>(p)];
}

FGPatternLoadLayer::dog_moving FGPatternLoadLayer::getDogMoving(int n) const {
    // An unknown number gives an empty path rather than a read past the table.
    if (n < 0 || static_cast<size_t>(n) >= m_dogPaths.size()) return dog_moving();
    return m_dogPaths[static_cast<size_t>(n)];
}

FGPatternLoadLayer::miss_moving FGPatternLoadLayer::getMissMoving(int n) const {
    eng::log("miss Idx : %d", n);
    if (n < 0 || static_cast<size_t>(n) >= m_missPaths.size()) return miss_moving();
    return m_missPaths[static_cast<size_t>(n)];
}

// Picks one path from the choice at the position of the last dealt pattern: with {0, 2} there, the
// result is 0 or 2. Returns -1 when there is no such choice, and makeTurn then adds no baby dog.
int FGPatternLoadLayer::getMissIdx(int level) const {
    if (level < 0 || level >= kLevels) return -1;
    const std::vector<miss_info>& choices = m_missInfo[level];
    if (m_lastIndex < 0 || static_cast<size_t>(m_lastIndex) >= choices.size()) return -1;
    // Shuffled as a copy, since the method is const and the stored choice must keep its order.
    std::vector<int> idx = choices[static_cast<size_t>(m_lastIndex)].idx;
    if (idx.empty()) return -1;
    eng::randomShuffle(idx);
    return idx.front();
}

// Turns are counted from 0, as makeTurn asks before it raises its counter.
bool FGPatternLoadLayer::isMissionTurn(int level, int turn) const {
    if (level < 0 || level >= kLevels) return false;
    for (int t : m_missTurns[level])
        if (t == turn) return true;
    return false;
}
