#pragma once
// The all-player weekly ranking: the first page the login reply carries, last week's standing,
// the medal counts and the agreement-popup flag. The ranking screens (paging, friend tab,
// rewards) grow this with their own work.
#include <cstdint>
#include <json/json.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Json {
class Value;
}

class cEveryRanking {
public:
    // The all-player ranking is in service in this build.
    static bool IsService() { return true; }
    // Reads the reward table "s_every-ranking.json" of the game-data archive (an object of
    // reward arrays, comments allowed); a missing or broken file leaves it empty.
    void init();
    // The reward table as read ("Reward-Rank", "Reward-Percent", "Reward-Playcount",
    // "Reward-Event"); a null value before init or after a failed read.
    const Json::Value& getRewardTable() const;
    struct sUser {
        std::string userId;
        std::string name;
        std::string picture;
        uint32_t character = 0;
        uint32_t pet = 0;
        uint32_t rank = 0;
        uint32_t score = 0;
        double percentage = 0.0;
    };

    // A ranking page: "currentPage" (default 1), "hasNextPage", last week's "score", "rank" and
    // "percentage" from "my-before-yearweek-score" (0 when absent) and "everyRankScoreList".
    void onEveryRank(const Json::Value& value);
    // The entries of a page; a character of 0 reads as 9 and a pet of 0 as 1.
    void readUsers(const Json::Value& value);
    // A page of the friends' all-player ranking ("every/friend/paging"): page 1, no next page,
    // the entries of "everyRankScoreList".
    void onEveryFriendRank(const Json::Value& value);
    // Empties a non-empty list that lacks the local user.
    void checkForcedTopRank();
    // Medal counts "em1" to "em4" (unsigned, default 0).
    void onEveryMedal(const Json::Value& reply);
    // Last week's rank data to announce at the next lobby entry, or null; the rewards to
    // announce by key 0 to 3; the rank-up popup flag and what it shows. The ranking screens
    // fill these; until they do there is nothing to announce.
    const Json::Value* getLastRank() const { return m_lastRankData.get(); }
    void clearLastRank() { m_lastRankData.reset(); }
    const std::map<int, Json::Value>& getRewardContainer() const { return m_rewards; }
    void clearRewardContainer() { m_rewards.clear(); }
    bool isRankRewardChange() const { return false; }
    bool isPercentRewardChange() const { return false; }
    bool checkRankupEffect() const { return false; }
    int getCurrentRank() const { return static_cast<int>(m_lastRank); }
    float getCurrentPercent() const { return static_cast<float>(m_lastPercentage); }
    void setAgreePopup(bool flag) { m_agreePopup = flag; }
    bool getAgreePopup() const { return m_agreePopup; }
    // A rank-up popup of the all-player ranking is waiting to be shown.
    void setRankupPopup(bool flag) { m_rankupPopup = flag; }
    bool getRankupPopup() const { return m_rankupPopup; }

    int getCurrentPage() const { return m_currentPage; }
    bool hasNextPage() const { return m_hasNextPage; }
    bool getHasNextPage() const { return m_hasNextPage; }
    bool isContainerEmpty() const { return m_users.empty(); }
    // A rank as text: UI text 554 (555 with the flag) with the rank; for rank 0 UI text 556, or
    // "0" with the flag.
    static std::string getRankText(uint32_t rank, bool flag);
    uint32_t getLastWeekScore() const { return m_lastScore; }
    uint32_t getLastWeekRank() const { return m_lastRank; }
    double getLastWeekPercentage() const { return m_lastPercentage; }
    const std::vector<sUser>& getUsers() const { return m_users; }
    // Kinds 0 to 3; 0 for any other kind.
    uint32_t getMedalCount(int kind) const { return (kind >= 0 && kind < 4) ? m_medals[kind] : 0; }

private:
    int m_currentPage = 1;
    bool m_hasNextPage = false;
    uint32_t m_lastScore = 0;
    uint32_t m_lastRank = 0;
    double m_lastPercentage = 0.0;
    std::vector<sUser> m_users;
    uint32_t m_medals[4] = {0, 0, 0, 0};
    bool m_agreePopup = false;
    bool m_rankupPopup = false;
    std::shared_ptr<Json::Value> m_lastRankData;
    std::map<int, Json::Value> m_rewards;
    std::shared_ptr<Json::Value> m_rewardTable;
};

extern cEveryRanking g_everyrank;
