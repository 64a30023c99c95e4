/*
 * Files patterns read from JSON under their levels and hands out a random one, falling back to
 * neighbouring levels. LoadPattern adds to what is already held, so replacing a set needs clear()
 * first. GetPattern returns a reference into these lists, which must not be kept across a later
 * load or clear.
 */
#include "Classes/games/chain2/ZM2PatternMgr.h"

#include "Classes/games/chain2/ZM2Bubble.h"

#include "engine/base/JsonRead.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cstdlib>

namespace jr = eng::jsonread;

void ZM2PatternMgr::LoadPattern(const Json::Value& list) {
    if (!list.isArray()) return;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& entry = jr::at(list, i);
        int level = -1;
        // An entry whose level is missing or unreadable is dropped too.
        if (!jr::getI(entry, "level", level) || level < 0 || level >= kLevels) continue;
        const Json::Value* types = jr::array(entry, "pattern");
        if (!types) continue;
        sZM2PatternData pattern;
        for (Json::ArrayIndex k = 0; k < types->size(); ++k) {
            int type = 0;
            if (jr::toI(jr::at(*types, k), type) && ZM2Bubble::isValidType(type)) pattern.types.push_back(type);
        }
        if (!pattern.types.empty()) m_levels[level].push_back(pattern);
    }
}

void ZM2PatternMgr::clear() {
    for (auto& level : m_levels) level.clear();
}

const sZM2PatternData& ZM2PatternMgr::GetPattern(int level) const {
    // Static, so the returned reference stays valid after the call.
    static const sZM2PatternData kNone;
    level = std::max(0, std::min(kLevels - 1, level));
    // The search widens by one level each round. With level 2 empty and levels 1 and 3 filled,
    // round 0 finds nothing and round 1 tries 1 before 3, so level 1 is used.
    for (int off = 0; off < kLevels; ++off)
        for (int l : {level - off, level + off}) {
            if (l < 0 || l >= kLevels || m_levels[l].empty()) continue;
            const std::vector<sZM2PatternData>& v = m_levels[l];
            // The list was checked to be non-empty above, so the modulo never divides by zero.
            return v[static_cast<size_t>(eng::Random::lrand48()) % v.size()];
        }
    return kNone;
}

size_t ZM2PatternMgr::getPatternCount(int level) const {
    return level >= 0 && level < kLevels ? m_levels[level].size() : 0;
}

bool ZM2PatternMgr::isEmpty() const {
    for (const auto& level : m_levels)
        if (!level.empty()) return false;
    return true;
}
