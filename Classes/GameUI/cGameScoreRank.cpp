#include "Classes/GameUI/cGameScoreRank.h"

#include "Classes/core/cKakao.h"

#include <json/json.h>

#include <algorithm>

namespace {
// A user id as the server sends it: text, or a whole number.
bool readUserId(const Json::Value& v, std::string& out) {
    if (v.isString()) out = v.asString();
    else if (v.isUInt64()) out = std::to_string(v.asUInt64());
    else if (v.isInt64()) out = std::to_string(v.asInt64());
    else return false;
    return true;
}

bool readScore(const Json::Value& v, uint32_t& out) {
    if (v.isUInt()) {
        out = v.asUInt();
        return true;
    }
    if (v.isDouble() && v.asDouble() >= 0 && v.asDouble() <= 4294967295.0) {
        out = static_cast<uint32_t>(v.asDouble());
        return true;
    }
    return false;
}
} // namespace

void cGameScoreRank::clear() {
    m_entries.clear();
    m_profile = sGameRankProfile();
    m_baseScore = 0;
    m_beforeScore = 0;
}

void cGameScoreRank::setRankData(const Json::Value& reply) {
    clear();
    if (!reply.isObject()) return;
    const Json::Value& list = reply["ranking"];
    if (!list.isArray()) return;
    const std::string& me = g_Kakao.getLocalUser().userId;
    for (const Json::Value& row : list) {
        if (!row.isObject()) continue;
        sGameRankData entry;
        if (!readUserId(row["usn"], entry.userId) || !readScore(row["score"], entry.score)) continue;
        if (!me.empty() && entry.userId == me) m_beforeScore = entry.score;
        if (entry.score > 0) m_entries.push_back(entry);
    }
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const sGameRankData& a, const sGameRankData& b) { return a.score > b.score; });
    for (size_t i = 0; i < m_entries.size(); ++i) m_entries[i].rank = static_cast<int>(i) + 1;
}

const sGameRankData* cGameScoreRank::getNextGoal(uint32_t score) {
    m_profile = sGameRankProfile();
    const sGameRankData* goal = nullptr;
    // Best first: the last entry still at or above the score is the lowest such.
    for (const sGameRankData& entry : m_entries) {
        if (entry.score < score) break;
        goal = &entry;
    }
    if (!goal) return nullptr;
    const sLocalUser& me = g_Kakao.getLocalUser();
    if (goal->userId == me.userId) {
        m_profile.name = me.nickname;
        m_profile.imageFile = me.imageFile;
        m_profile.imageUrl = me.profileImageUrl;
    } else if (const sAppFriend* pal = g_Kakao.getAppFriend(goal->userId)) {
        m_profile.name = pal->nickname;
        m_profile.imageFile = pal->imageFile;
        m_profile.imageUrl = pal->profileImageUrl;
    }
    return goal;
}
