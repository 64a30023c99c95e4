#include "Classes/GameUI/cGameScoreRank.h"

#include "Classes/core/cKakao.h"

#include <json/json.h>

#include <algorithm>

void cGameScoreRank::clear() {
    m_entries.clear();
    m_baseScore = 0;
    m_beforeScore = 0;
}

void cGameScoreRank::setRankData(const Json::Value& reply) {
    clear();
    if (!reply.isObject()) return;
    const Json::Value& list = reply["ranking"];
    if (!list.isArray()) return;
    const std::string& me = g_Kakao.getLocalUser().userId;
    for (const Json::Value& entry : list) {
        if (!entry.isObject()) continue;
        const Json::Value& usn = entry["usn"];
        const Json::Value& score = entry["score"];
        if (!usn.isString() || !(score.isInt() || score.isUInt()) || score.asLargestInt() <= 0) continue;
        sGameRankData row;
        row.userId = usn.asString();
        row.score = static_cast<uint32_t>(std::min<Json::LargestInt>(score.asLargestInt(), UINT32_MAX));
        if (row.userId == me) m_beforeScore = row.score;
        m_entries.push_back(row);
    }
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const sGameRankData& a, const sGameRankData& b) { return a.score > b.score; });
    for (size_t i = 0; i < m_entries.size(); ++i) m_entries[i].rank = static_cast<int>(i) + 1;
}
