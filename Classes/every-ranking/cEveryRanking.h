#pragma once
// The all-player ranking's client state (one instance, g_everyrank): the ranking page the
// login, round-end and paging replies hand over, last week's standing and what is still to be
// announced of it, my rank against the values the device stored (which decides the rank-up
// effect), the medal counts and the weekly reward tables of "s_every-ranking.json".
//
// Reward lookups hand out pointers into their table; callers compare two such pointers to tell
// whether two lookups found the same reward row. The tables change only in init().
#include <cstdint>
#include <json/json.h>
#include <map>
#include <string>
#include <vector>

class cEveryRanking {
public:
    struct sUser {
        std::string name;
        std::string userId;
        std::string pictureUrl;
        std::string pictureFile;
        int rank = 0;   // 0 for rows the client adds itself
        float percentage = 0.0f;
        uint32_t score = 0;
        int character = 0;
        int pet = 0;
        // Higher score first.
        bool operator<(const sUser& other) const { return score > other.score; }
    };

    struct sReward {
        int start = 0;        // Reward-Rank
        int end = 0;          // Reward-Rank
        float percent = 0.0f; // Reward-Percent: upper bound
        int count = 0;        // Reward-Playcount: minimum play count
        int rank = 0;         // Reward-Event
        std::string title;
        std::string text;
        int color = 0;        // 0 none, 1 red, 2 blue
        int medal = 4;        // 0 P, 1 G, 2 S, 3 B, 4 none
    };

    // In service for social targets 0 and 1 (this build's is 1).
    static bool IsService();

    // --- construction ---
    // Reloads the four reward tables from the game-data archive; a missing or broken file
    // leaves them empty.
    void init();
    // Reads the tables from the file's bytes (exposed for tests and the data fuzz target);
    // false, with the tables emptied, when the bytes are not a JSON object.
    bool loadRewards(const char* bytes, size_t size);

    // --- replies ---
    // A ranking page ("everyRank" of "login"/"gameover", "every/paging").
    void onEveryRank(const Json::Value& reply);
    // A page of me and my friends ("every/friend/paging"), completed with the app friends the
    // server left out and me.
    void onEveryFriendRank(const Json::Value& reply);
    // My rank and percentage from "myRank"; raises the rank-up flag against the stored values.
    void onMyRank(const Json::Value& reply);
    // Medal counts "em1" to "em4".
    void onEveryMedal(const Json::Value& detail);
    // Empties a non-empty page that does not hold me.
    void checkForcedTopRank();

    // --- queries ---
    const std::vector<sUser>& getUsers() const { return m_users; }
    bool isContainerEmpty() const { return m_users.empty(); }
    int getCurrentPage() const { return m_currentPage; }
    bool getHasNextPage() const { return m_hasNextPage; }
    const std::vector<sReward>& getRewardsRank() const { return m_rewardsRank; }
    const std::vector<sReward>& getRewardsPercent() const { return m_rewardsPercent; }
    const std::vector<sReward>& getRewardsPlaycount() const { return m_rewardsPlaycount; }
    const std::vector<sReward>& getRewardsEvent() const { return m_rewardsEvent; }
    // Kinds 0 to 3; 0 for any other kind.
    uint32_t getMedalCount(int kind) const { return (kind >= 0 && kind < 4) ? m_medalCounts[kind] : 0; }
    const std::map<int, Json::Value>& getRewardContainer() const { return m_rewardContainer; }
    void clearRewardContainer() { m_rewardContainer.clear(); }
    // The first of last week's pages still to be shown, or null.
    const Json::Value* getLastRank() const { return m_lastRanks.empty() ? nullptr : &m_lastRanks.front(); }
    void clearLastRank() { m_lastRanks.clear(); }
    uint32_t getLastweekScore() const { return m_lastweekScore; }
    int getLastweekRank() const { return m_lastweekRank; }
    float getLastweekPercent() const { return m_lastweekPercent; }
    bool getAgreePopup() const { return m_agreePopup; }
    void setAgreePopup(bool on) { m_agreePopup = on; }
    bool getRankupPopup() const { return m_rankupPopup; }
    void setRankupPopup(bool on) { m_rankupPopup = on; }
    int getCurrentRank() const { return m_currentRank; }
    int getBeforeRank() const { return m_beforeRank; }
    float getCurrentPercent() const { return m_currentPercent; }
    float getBeforePercent() const { return m_beforePercent; }

    // The first row whose band holds the value, or null.
    const sReward* getRewardFromRank(int rank) const;
    const sReward* getRewardFromPercent(float percentage) const;
    const sReward* getRewardFromPlaycount(int count) const;
    const sReward* getRewardFromEvent(int rank) const;
    // The current rank's (percentage's) reward row exists and is another row than the
    // previous one's.
    bool isRankRewardChange() const;
    bool isPercentRewardChange() const;
    // The percentage improved by the step of its band (40/10, 10/5, 1/1, 0/0.1 points).
    bool checkRankupEffect() const;

    // A rank as display text: UI 554 (555 with the flag) with the comma-grouped rank; rank 0
    // is UI 556 (or "0" with the flag).
    static std::string getRankText(int rank, bool flag);

private:
    const sReward* rankOrEventReward(int rank) const;

    std::vector<sUser> m_users;
    int m_currentPage = 0;
    bool m_hasNextPage = false;
    std::vector<sReward> m_rewardsRank;
    std::vector<sReward> m_rewardsPercent;
    std::vector<sReward> m_rewardsPlaycount;
    std::vector<sReward> m_rewardsEvent;
    uint32_t m_medalCounts[4] = {0, 0, 0, 0};
    std::map<int, Json::Value> m_rewardContainer;
    std::vector<Json::Value> m_lastRanks;
    uint32_t m_lastweekScore = 0;
    int m_lastweekRank = 0;
    float m_lastweekPercent = 0.0f;
    bool m_agreePopup = false;
    bool m_rankupPopup = false;
    int m_currentRank = 0;
    int m_beforeRank = 0;
    float m_currentPercent = -1.0f;
    float m_beforePercent = -1.0f;
};

extern cEveryRanking g_everyrank;
