/*
 * Reads the pattern file into points, paths, volleys and kind cycles, and hands out one volley per
 * turn. Loading is all or nothing: refuse() empties the tables, and m_valid is set only at the end
 * of loadFromBytes(). getPattern() then picks a random volley of the requested state and gives its
 * targets their kinds from that state's cycle, whose position lasts from one draw to the next.
 */
#include "Classes/targetZunk/TGPPatternLayer.h"

#include "Classes/cGameDataFile.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <memory>

namespace jr = eng::jsonread;

namespace {
// A value that is absent or not a number reads as 0, so the callers check only ranges.
int intAt(const Json::Value& v) { return jr::isNumber(v) ? jr::intOf(v) : 0; }
float floatAt(const Json::Value& v) { return jr::isNumber(v) ? jr::floatOf(v) : 0.0f; }
const Json::Value& listAt(const Json::Value& root, const char* key) {
    // Static, because a reference to it is returned; an absent list is then simply looped over
    // zero times.
    static const Json::Value empty(Json::arrayValue);
    const Json::Value* v = jr::array(root, key);
    return v ? *v : empty;
}
} // namespace

void TGPPatternLayer::InitData() {
    for (auto& g : m_points) g.clear();
    m_paths.clear();
    for (auto& p : m_patterns) p.clear();
    for (auto& k : m_kinds) k.clear();
    for (Flight& f : m_bonusFlight) f = Flight();
    m_info = _info();
    m_chosen = -1;
    m_state = 0;
    m_kindCursor = 0;
    m_ufoSpeed = m_ufoGap = 0;
    m_valid = false;
}

// Indices come in blocks of a hundred, except that the last group is open-ended: 250 is group 2,
// place 50, and 450 is group 3, place 150. A negative index lands in group 0 and is turned down by
// findPosData().
int TGPPatternLayer::groupOf(int index) {
    if (index < 100) return 0;
    if (index < 200) return 1;
    if (index < 300) return 2;
    return 3;
}

// Only the group is taken from the index; the place is the order of arrival. The file must
// therefore list each group in order and without gaps: if 100 and 102 are listed, the second point
// answers to 101 and 102 is not found.
void TGPPatternLayer::pushBackPosData(const eng::Point& point, int index) { m_points[groupOf(index)].push_back(point); }

bool TGPPatternLayer::findPosData(int index, eng::Point& out) const {
    const int group = groupOf(index);
    const long ordinal = static_cast<long>(index) - 100L * group;
    if (ordinal < 0 || ordinal >= static_cast<long>(m_points[group].size())) return false;
    out = m_points[group][static_cast<size_t>(ordinal)];
    return true;
}

// An unknown index gives a default point; findPosData() is the one that tells the two apart.
eng::Point TGPPatternLayer::getPosData(int index) const {
    eng::Point p;
    findPosData(index, p);
    return p;
}

// Clears what was read so far, so that no half-loaded file is used, and returns false for the
// caller to pass on.
bool TGPPatternLayer::refuse(const char* why, int value) {
    eng::log("[W] TGPPatternLayer: %s (%d) in %s; the file is refused", why, value, kFile);
    InitData();
    return false;
}

void TGPPatternLayer::load() {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    // The asset copy is tried only when the game data file yields nothing.
    if (!bytes) bytes.reset(eng::FileUtils::getInstance()->getFileData(kAssetFile, "rb", &size));
    if (!bytes) {
        InitData();
        eng::log("[W] TGPPatternLayer: neither %s nor %s is there; no target will fly", kFile, kAssetFile);
        return;
    }
    loadFromBytes(bytes.get(), size);
}

bool TGPPatternLayer::loadFromBytes(const unsigned char* bytes, size_t size) {
    InitData();
    Json::Value root;
    if (!bytes || !eng::parseJsonLogged(reinterpret_cast<const char*>(bytes), size, root, kFile) || !root.isObject()) {
        InitData();
        return false;
    }
    // The order of the sections matters: paths look up points, and patterns look up paths, so each
    // list must be complete before the next is read.
    for (const Json::Value& e : listAt(root, "position")) {
        const Json::Value& pos = jr::field(e, "pos");
        pushBackPosData(eng::Point(floatAt(jr::at(pos, 0)), floatAt(jr::at(pos, 1))), intAt(jr::field(e, "idx")));
    }
    for (const Json::Value& e : listAt(root, "movepos")) {
        move_pos path;
        eng::Point* const slots[4] = {&path.startPos, &path.mid1Pos, &path.mid2Pos, &path.endPos};
        const char* const keys[4] = {"startpos", "mid1pos", "mid2pos", "endpos"};
        for (int k = 0; k < 4; ++k) {
            const int index = intAt(jr::field(e, keys[k]));
            if (!findPosData(index, *slots[k])) return refuse("a path names a point that is not listed", index);
        }
        path.aming = intAt(jr::field(e, "aming"));
        m_paths.push_back(path);
    }
    for (const Json::Value& e : listAt(root, "Pattern")) {
        const int state = intAt(jr::field(e, "state"));
        if (state < 0 || state >= kStates) return refuse("a pattern of an unknown state", state);
        const Json::Value& paths = listAt(e, "moveposidx");
        const Json::Value& speed = listAt(e, "speed");
        const Json::Value& gap = listAt(e, "gap");
        // The three lists run in parallel, one entry per target. Longer speed or gap lists are
        // accepted and their tail is ignored.
        if (speed.size() < paths.size() || gap.size() < paths.size())
            return refuse("\"speed\" or \"gap\" shorter than \"moveposidx\" in a pattern of state", state);
        // The game layer queues the next volley after size - 1 launches. With a single target that
        // would be 0, and new volleys would be queued without any launch.
        if (paths.size() < 2) return refuse("a pattern of fewer than two targets, state", state);
        pattern p;
        for (Json::ArrayIndex n = 0; n < paths.size(); ++n) {
            const int k = intAt(jr::at(paths, n));
            if (k < 0 || static_cast<size_t>(k) >= m_paths.size()) return refuse("a pattern names no path", k);
            target t;
            t.path = m_paths[static_cast<size_t>(k)];
            t.flightTime = floatAt(jr::at(speed, n));
            t.gap = floatAt(jr::at(gap, n));
            p.push_back(t);
        }
        m_patterns[state].push_back(p);
    }
    for (const Json::Value& e : listAt(root, "fever")) {
        const int state = intAt(jr::field(e, "state"));
        // States 1 to 3 go to slots 0 to 2; other states are ignored.
        if (state >= 1 && state <= 3) m_info.feverBonus[state - 1] = intAt(jr::field(e, "bonus"));
    }
    for (const Json::Value& e : listAt(root, "info")) {
        const int state = intAt(jr::field(e, "state"));
        if (state < 0 || state >= kStates) return refuse("a kind cycle of an unknown state", state);
        for (const Json::Value& k : listAt(e, "type")) {
            const int kind = intAt(k);
            if (kind < 0 || kind > 2) return refuse("an unknown target kind", kind);
            m_kinds[state].push_back(kind);
        }
    }
    for (const Json::Value& e : listAt(root, "bonus")) {
        const int state = intAt(jr::field(e, "state"));
        // Unlike the lists above, an unknown state here is skipped and does not refuse the file.
        if (state < 0 || state >= kBonusStates) continue;
        m_bonusFlight[state].flightTime = floatAt(jr::field(e, "speed"));
        m_bonusFlight[state].gap = floatAt(jr::field(e, "gap"));
        // Marks the entry as present, so a state without one can keep its volley's own values.
        m_bonusFlight[state].given = true;
    }
    m_ufoSpeed = floatAt(jr::field(root, "ufospeed"));
    m_ufoGap = floatAt(jr::field(root, "ufogap"));
    m_info.startScore = intAt(jr::field(root, "startscore"));
    m_info.addScore = intAt(jr::field(root, "addscore"));
    m_info.missDelay = floatAt(jr::field(root, "missdelay"));
    // With this check passed, getPattern() has a volley and a kind for each valid state, so it
    // does not return an empty one.
    for (int s = 0; s < kStates; ++s) {
        if (m_patterns[s].empty()) return refuse("no pattern for state", s);
        if (m_kinds[s].empty()) return refuse("no kind cycle for state", s);
    }
    // The first points of groups 1 and 2 also serve as the resting places of the reticles.
    if (!findPosData(100, m_info.leftAming)) return refuse("no left reticle base point, index", 100);
    if (!findPosData(200, m_info.rightAming)) return refuse("no right reticle base point, index", 200);
    m_valid = true;
    eng::log("TGPPatternLayer: %zu points, %zu paths; reticle bases (%g, %g) and (%g, %g)",
             m_points[0].size() + m_points[1].size() + m_points[2].size() + m_points[3].size(), m_paths.size(),
             m_info.leftAming.x, m_info.leftAming.y, m_info.rightAming.x, m_info.rightAming.y);
    return true;
}

pattern TGPPatternLayer::getPattern(int state, bool specialItem) {
    if (state < 0 || state >= kStates || m_patterns[state].empty() || m_kinds[state].empty()) return pattern();
    // A new state starts its cycle afresh, while repeated draws of one state carry on. With a
    // cycle of 0, 1, 2 and volleys of two, the first draw gets 0, 1 and the second 2, 0.
    if (state != m_state) {
        m_state = state;
        m_kindCursor = 0;
    }
    const std::vector<pattern>& list = m_patterns[state];
    m_chosen = static_cast<int>(static_cast<unsigned long>(eng::Random::lrand48()) % list.size());
    // The stored volley keeps the file's values; the kinds and flights of this draw go on the copy.
    pattern drawn = list[static_cast<size_t>(m_chosen)];
    const std::vector<int>& cycle = m_kinds[state];
    for (target& t : drawn) {
        // Wraps before reading, since the last target of the previous draw may have left the
        // cursor one past the end.
        if (m_kindCursor >= static_cast<int>(cycle.size())) m_kindCursor = 0;
        const int kind = cycle[static_cast<size_t>(m_kindCursor)];
        // A kind 1 target takes the bonus flight only if its state has one; kind 2 takes the UFO
        // values in any state.
        if (kind == 1 && state < kBonusStates && m_bonusFlight[state].given) {
            t.gap = m_bonusFlight[state].gap;
            t.flightTime = m_bonusFlight[state].flightTime;
        } else if (kind == 2) {
            t.gap = m_ufoGap;
            t.flightTime = m_ufoSpeed;
        }
        // Time and gap are scaled by the same factor, after the kind's values are in place, so
        // those are scaled too. State 4, the last-count stage, is left out.
        if (specialItem && state <= 3) {
            t.flightTime *= kSpecialFactor;
            t.gap *= kSpecialFactor;
        }
        t.kind = kind;
        ++m_kindCursor;
    }
    return drawn;
}
