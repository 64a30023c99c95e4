/*
 * Turns the JSON wave data into points, paths and waves, and hands out one wave at a time with a
 * path for each bubble. loadFromText reads the sections in the order they depend on each other:
 * paths copy points, waves are checked against paths, and the play order copies waves. A path with
 * a bad point and a wave with a refused range keep their slots, so the index numbers after them
 * still match. GetTurn walks the order of the requested state, with m_state and m_position as its
 * cursor, and picks the paths anew on each call. Before a load it can only serve an empty wave.
 */
#include "Classes/cuttingZunk/CUTBubblePatternMaker.h"

#include "Classes/cGameDataFile.h"

#include "engine/base/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <memory>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {
// Stored as the bubble count of a refused wave. No accepted wave can hold it, since a count below
// 0 is itself refused, so the order section can test for it.
constexpr int kSkipped = -1;

// The first two numbers of an array; a missing or non-numeric entry reads as 0.
double numberAt(const Json::Value& list, Json::ArrayIndex i) {
    if (!list.isArray() || list.size() <= i || !jr::at(list, i).isNumeric()) return 0;
    return jr::doubleOf(jr::at(list, i));
}

// Text, null or a number that does not fit an int gives the fallback, so a caller can pass -1 to
// have its own range check refuse the entry.
int intOf(const Json::Value& v, int fallback) { return v.isInt() ? jr::intOf(v) : fallback; }
double realOf(const Json::Value& v) { return v.isNumeric() ? jr::doubleOf(v) : 0; }
} // namespace

void CUTBubblePatternMaker::load() {
    m_loaded = true;
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    if (!bytes) {
        m_state = m_position = 0;
        eng::log("CUTBubblePatternMaker: %s is missing; the round has no waves", kFile);
        return;
    }
    loadFromText(reinterpret_cast<const char*>(bytes.get()), size);
}

// All earlier data is cleared before parsing, so text that fails to parse leaves the maker without
// waves instead of with the old ones.
void CUTBubblePatternMaker::loadFromText(const char* data, size_t size) {
    m_loaded = true;
    m_state = m_position = 0;
    m_points.clear();
    m_paths.clear();
    m_pathUsable.clear();
    for (auto& g : m_groups) g.clear();
    m_order.Clear();

    Json::Value root;
    if (!eng::parseJsonLogged(data, size, root, kFile)) return;
    if (!root.isObject()) {
        eng::log("CUTBubblePatternMaker: %s is not an object; the round has no waves", kFile);
        return;
    }

    // A malformed entry still adds a point, at (0, 0), because paths name points by position and a
    // dropped one would shift all those after it.
    for (const Json::Value& entry : jr::field(root, "position")) {
        const Json::Value& pos = entry.isObject() ? jr::field(entry, "pos") : Json::Value();
        m_points.emplace_back(static_cast<float>(numberAt(pos, 0)), static_cast<float>(numberAt(pos, 1)));
    }

    const int points = static_cast<int>(m_points.size());
    auto validPoint = [points](int i) { return i >= 0 && i < points; };
    for (const Json::Value& entry : jr::field(root, "moveTo")) {
        CUTbubble_Pos path;
        const int s = entry.isObject() ? intOf(jr::field(entry, "strPos"), -1) : -1;
        const int e = entry.isObject() ? intOf(jr::field(entry, "endPos"), -1) : -1;
        // The middle point is optional and falls back to 0, which stands for no bend; a missing
        // start or end gives -1 and makes the path unusable. Point 0 can therefore start or end a
        // path, but not bend one.
        const int m = entry.isObject() ? intOf(jr::field(entry, "midPos"), 0) : 0;
        const bool usable = validPoint(s) && validPoint(e) && validPoint(m);
        if (usable) {
            path.start = m_points[s];
            path.end = m_points[e];
            if (m != 0) path.mid = m_points[m];
        } else {
            // Kept as a slot, so the paths after it keep the numbers the waves' ranges give.
            eng::log("CUTBubblePatternMaker: path %zu names a point outside the %d points; skipped", m_paths.size(), points);
        }
        m_paths.push_back(path);
        m_pathUsable.push_back(usable);
    }

    for (const Json::Value& entry : jr::field(root, "pattern")) {
        if (!entry.isObject() || !jr::field(entry, "idx").isInt()) {
            eng::log("CUTBubblePatternMaker: a wave without a number; skipped");
            continue;
        }
        const int idx = jr::intOf(jr::field(entry, "idx"));
        if (idx < 0 || idx >= kGroups * 100) continue;   // no group takes it
        CUTbubble_pattern wave;
        wave.bubble = intOf(jr::field(entry, "bubble"), 0);
        // Read as ints (a number past the int range is -1, refused below), never a cast double.
        wave.rangeFirst = jr::isNumber(jr::at(jr::field(entry, "range"), 0)) ? jr::intOf(jr::at(jr::field(entry, "range"), 0), -1) : 0;
        wave.rangeLast = jr::isNumber(jr::at(jr::field(entry, "range"), 1)) ? jr::intOf(jr::at(jr::field(entry, "range"), 1), -1) : 0;
        wave.bubbleType = intOf(jr::field(entry, "bubbleType"), 0);
        wave.spcIdx = intOf(jr::field(entry, "spcIdx"), 0);
        wave.gap = realOf(jr::field(entry, "gap"));
        wave.speed = realOf(jr::field(entry, "speed"));
        wave.bubbledelay = realOf(jr::field(entry, "bubbledelay"));
        // The order of the tests matters: both ends are bounded before the subtraction, and before
        // the loop below indexes m_pathUsable. A range of [10, 14] holds 14 - 10 + 1 = 5 paths,
        // enough for 5 bubbles but not for 6.
        bool ok = wave.bubble >= 0 && wave.rangeFirst >= 0 && wave.rangeFirst <= wave.rangeLast &&
                  wave.rangeLast < static_cast<int>(m_paths.size()) && wave.rangeLast - wave.rangeFirst + 1 >= wave.bubble;
        for (int i = wave.rangeFirst; ok && i <= wave.rangeLast; ++i) ok = m_pathUsable[i];
        if (!ok) {
            eng::log("CUTBubblePatternMaker: wave %d: its range [%d, %d] does not hold %d usable paths of %zu; skipped",
                     idx, wave.rangeFirst, wave.rangeLast, wave.bubble, m_paths.size());
            wave.bubble = kSkipped;
        }
        // The hundreds of idx choose the group, but the place inside it is the order of reading:
        // idx 203 goes to the end of group 2.
        m_groups[idx / 100].push_back(wave);
    }

    for (const Json::Value& entry : jr::field(root, "patternOrder")) {
        const int state = entry.isObject() ? intOf(jr::field(entry, "state"), -1) : -1;
        if (state < 0 || state >= CUT_Turn_order::kStates) {
            eng::log("CUTBubblePatternMaker: an order entry for state %d; skipped", state);
            continue;
        }
        for (const Json::Value& number : jr::field(entry, "pattern")) {
            const int p = intOf(number, -1);
            if (p >= kGroups * 100) {
                m_order.states[state].push_back(CUTbubble_pattern());   // a wave of no bubbles
                continue;
            }
            // Number 203 means group 2, slot 3, which is the fourth wave stored there. A negative
            // number has no group and is refused before its remainder is used as an index.
            const std::vector<CUTbubble_pattern>* group = p >= 0 ? &m_groups[p / 100] : nullptr;
            const int at = p % 100;
            if (!group || at >= static_cast<int>(group->size()) || (*group)[at].bubble == kSkipped) {
                eng::log("CUTBubblePatternMaker: state %d names wave %d, which is not there; skipped", state, p);
                continue;
            }
            // Copied by value, so the paths GetTurn writes into a served wave do not reach
            // m_groups or another order entry with the same number.
            m_order.states[state].push_back((*group)[at]);
        }
    }

    // State 0 has to be complete here, as the others copy from it. If it is empty too, they stay
    // empty.
    for (int s = 1; s < CUT_Turn_order::kStates; ++s) {
        if (!m_order.states[s].empty()) continue;
        if (!m_order.states[0].empty()) eng::log("CUTBubblePatternMaker: state %d has no waves; it plays state 0's", s);
        m_order.states[s] = m_order.states[0];
    }
    if (m_order.states[0].empty()) eng::log("CUTBubblePatternMaker: %s has no wave for state 0; no bubbles", kFile);
}

size_t CUTBubblePatternMaker::waveCount(int state) const {
    return state >= 0 && state < CUT_Turn_order::kStates ? m_order.states[state].size() : 0;
}

CUTbubble_pattern& CUTBubblePatternMaker::GetTurn(int state, bool forced) {
    eng::Random::seedFromClock();
    if (state < 0 || state >= CUT_Turn_order::kStates) state = 0;
    // This is the size for the state served last. It counts only when the state is unchanged,
    // where running past the end goes back to the first wave; a change of state starts at position
    // 0 anyway.
    const int size = static_cast<int>(waveCount(m_state));
    if (state != m_state) {
        m_position = 0;
        m_state = state;
    } else if (m_position >= size) {
        m_position = 0;
    }
    if (forced) {
        // Position 5 needs at least six waves in state 1. The jump moves the cursor too: it is
        // left at state 1, position 6, so a following call for state 0 starts that state from its
        // first wave.
        if (waveCount(kForcedState) > static_cast<size_t>(kForcedPosition)) {
            m_state = kForcedState;
            m_position = kForcedPosition;
        } else {
            eng::log("CUTBubblePatternMaker: state %d has no wave %d for the first-wave item; a usual wave is played",
                     kForcedState, kForcedPosition + 1);
        }
    }
    std::vector<CUTbubble_pattern>& list = m_order.states[m_state];
    if (m_position >= static_cast<int>(list.size())) {
        m_empty.Clear();
        return m_empty;
    }
    CUTbubble_pattern& wave = list[m_position];
    wave.positions.clear();
    std::vector<int> candidates;
    // Each index is listed once, so no two bubbles of a wave share a path index. With range [10,
    // 14] and 3 bubbles, five candidates are shuffled and the first three are used; a range
    // starting at 73 is used in file order.
    for (int i = wave.rangeFirst; i <= wave.rangeLast; ++i) candidates.push_back(i);
    if (wave.rangeFirst <= kShuffledRangeEnd) eng::randomShuffle(candidates);
    for (int j = 0; j < wave.bubble && j < static_cast<int>(candidates.size()); ++j) {
        CUTbubble_Pos path = m_paths[candidates[j]];
        path.kind = 0;
        wave.positions.push_back(path);
    }
    ++m_position;
    return wave;
}
