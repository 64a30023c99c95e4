/*
 * Reads the wave table into nested maps, level to choice number to pattern indexes, and draws one
 * choice at random for each wave. InitData must run before GetPatternNum, which otherwise finds no
 * level and returns an empty list.
 */
#include "games/touch/cmRandom_Pattern.h"

#include "games/touch/cmGameData.h"

#include "engine/platform/Random.h"
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

void cmRandom_Pattern::InitData() {
    m_levels.clear();
    Json::Value doc;
    if (!cmReadGameData("gamedata/pattern_table.json", doc)) return;
    const Json::Value& table = jr::field(doc, "Table");
    if (!table.isArray()) return;
    for (const Json::Value& level : table) {
        if (!level.isObject()) continue;
        std::map<int, std::vector<int>> choices;
        const Json::Value& list = jr::field(level, "pattern");
        if (list.isArray()) {
            for (const Json::Value& choice : list) {
                if (!choice.isObject()) continue;
                std::vector<int> idx;
                const Json::Value& ids = jr::field(choice, "idx");
                if (ids.isArray())
                    for (const Json::Value& id : ids) idx.push_back(cmJsonInt(id));
                // emplace keeps the first entry, so a repeated choice number is dropped; the same
                // holds for a repeated level below.
                choices.emplace(cmJsonInt(jr::field(choice, "number")), std::move(idx));
            }
        }
        m_levels.emplace(cmJsonInt(jr::field(level, "lev")), std::move(choices));
    }
}

void cmRandom_Pattern::GetPatternNum(int& stageNum, std::vector<int>& list) {
    list.clear();
    auto level = m_levels.find(stageNum);
    if (level == m_levels.end()) {
        // Written through the reference, so the caller's own wave number changes to 15 too.
        stageNum = kFallbackLevel;
        level = m_levels.find(stageNum);
        if (level == m_levels.end()) return;
    }
    const auto& choices = level->second;
    if (choices.empty()) return;
    const long n = static_cast<long>(choices.size());
    long r = eng::Random::lrand48() % n;
    auto taken = std::next(choices.begin(), r);
    if (taken->first == m_lastNumber) {
        // The choice number is taken as a position among the choices (numbers run 0, 1, ...).
        r = taken->first + 1L;
        // With choices 0, 1, 2 and 2 taken last, drawing 2 again gives r = 3, which wraps to 0. A
        // single choice wraps onto itself and repeats.
        if (r >= n || r < 0) r = 0;
        taken = std::next(choices.begin(), r);
    }
    m_lastNumber = taken->first;
    list.insert(list.end(), taken->second.begin(), taken->second.end());
}
