/*
 * Sorts the script's bubble patterns into one list per level and deals them out at random.
 * LoadPattern fills the lists, and GetPattern then only reads them, falling back on neighbouring
 * levels. Loading appends, so a second load adds to the patterns already held.
 */
#include "games/chain/ZMPatternMgr.h"

#include "games/chain/ZMScript.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <cstdlib>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

void ZMPatternMgr::LoadPattern() {
    if (std::shared_ptr<const Json::Value> script = zm::scriptOf()) addFromScript(*script);
    m_maxLevel = kLevels;
    eng::log("[ZM] PatternMgr");
    eng::log("MaxLevel %d", m_maxLevel);
    for (int i = 0; i < kLevels; ++i) eng::log("Level %d Pattern size %d", i, static_cast<int>(m_levels[i].size()));
}

void ZMPatternMgr::addFromScript(const Json::Value& script) {
    if (!script.isObject() || !jr::field(script, "bubble").isArray()) return;
    for (const Json::Value& entry : jr::field(script, "bubble")) {
        if (!entry.isObject()) continue;
        const int level = zm::intOf(jr::field(entry, "level"));
        // The range check protects the array index below. The entry must also hold a real number,
        // so a missing level is not taken for a valid one.
        if (!jr::field(entry, "level").isNumeric() || level < 0 || level >= kLevels) {
            eng::log("[ZM] PatternMgr skips a pattern of level %d", level);
            continue;
        }
        sZMPatternData pattern;
        if (jr::field(entry, "pattern").isArray())
            for (const Json::Value& type : jr::field(entry, "pattern")) pattern.types.push_back(zm::intOf(type));
        m_levels[level].push_back(pattern);
    }
}

// Returns a reference into the lists, which loading more patterns may invalidate. With level 2
// empty, the search tries 1, then 3, then 0.
const sZMPatternData& ZMPatternMgr::GetPattern(int level) const {
    eng::log("[ZM] PatternMgr get intput level %d", level);
    if (level <= 0) level = 0;
    else if (level >= kLevels) level = kLevels - 1;
    eng::log("[ZM] PatternMgr get output level %d", level);
    // An empty level borrows from the nearest one that has patterns (lower first).
    for (int off = 0; off < kLevels; ++off) {
        for (int l : {level - off, level + off}) {
            if (l < 0 || l >= kLevels || m_levels[l].empty()) continue;
            const std::vector<sZMPatternData>& list = m_levels[l];
            const unsigned long pick = static_cast<unsigned long>(eng::Random::lrand48()) % list.size();
            return list[pick];
        }
    }
    // Static, so that the returned reference outlives the call.
    static const sZMPatternData kEmpty;
    return kEmpty;
}

bool ZMPatternMgr::isComplete() const {
    for (const auto& level : m_levels)
        if (level.empty()) return false;
    return true;
}
