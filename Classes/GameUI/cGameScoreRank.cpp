#include "Classes/GameUI/cGameScoreRank.h"

#include "Classes/core/cKakao.h"

#include <json/json.h>

#include <algorithm>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {
// A user id as the server sends it: text, or a whole number.
bool readUserId(const Json::Value& v, std::string& out) {
    if (v.isString()) out = jr::textOf(v);
    else if (v.isUInt64()) out = std::to_string(jr::uint64Of(v));
    else if (v.isInt64()) out = std::to_string(jr::int64Of(v));
    else return false;
    return true;
}

bool readScore(const Json::Value& v, uint32_t& out) { return jr::toU(v, out); }
} // namespace

// The profile and the two scores stay: a reply without the player's own row keeps the
// before-score of the round before.
void cGameScoreRank::clear() { m_entries.clear(); }

void cGameScoreRank::setRankData(const Json::Value& reply) {
    clear();
    m_baseScore = 0;
    if (!reply.isObject()) return;
    const Json::Value& list = jr::field(reply, "ranking");
    if (!list.isArray()) return;
    const std::string& me = g_Kakao.getLocalUser().userId;
    bool ownSeen = false;
    for (const Json::Value& row : list) {
        if (!row.isObject()) continue;
        std::string userId;
        uint32_t score = 0;
        if (!readUserId(jr::field(row, "usn"), userId)) continue;
        if (jr::has(row, "score") && !readScore(jr::field(row, "score"), score)) continue;
        if (!ownSeen && !me.empty() && userId == me) {
            m_beforeScore = score;
            ownSeen = true;
        }
        if (score > m_baseScore) addGameScore(userId, score);
    }
    sort();
}

void cGameScoreRank::addGameScore(std::string userId, uint32_t score) { m_entries.emplace_back(std::move(userId), score); }

void cGameScoreRank::sort() {
    std::stable_sort(m_entries.begin(), m_entries.end());
    for (size_t i = 0; i < m_entries.size(); ++i) m_entries[i].rank = static_cast<int>(i) + 1;
}

const sGameRankData* cGameScoreRank::getNextGoal(uint32_t score) {
    const sGameRankData* goal = nullptr;
    // Best first: the last entry still at or above the score is the lowest such.
    for (const sGameRankData& entry : m_entries) {
        if (entry.score < score) break;
        goal = &entry;
    }
    if (!goal) return nullptr;
    m_profile = sGameRankProfile();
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
