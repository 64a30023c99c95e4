#pragma once
// What the lobby knows of the regional competition: the regions and the reward bands of
// "s_area.json", the player's region, next region and rank, the competitors of the player's
// region from the last "area/ranking" reply and whether that ranking must be fetched again.
//
// The service switch decides only what is loaded and shown on the panel; the competitor list,
// the request flag and the reward text work whatever it says (the panel's region button, the
// game-over reply and the last-week box use them).
#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class cRegionalCompetition {
public:
    struct sGameScore {
        uint32_t game = 0;
        uint32_t score = 0;
        // Higher score first.
        bool operator<(const sGameScore& other) const { return score > other.score; }
    };
    struct sCompetitor {
        std::string name;
        std::string userId;
        std::string usn;
        std::string pictureUrl;
        std::string pictureFile;
        uint32_t score = 0;
        uint32_t character = 0;
        uint32_t pet = 0;
        bool scoreRequested = false;
        std::vector<sGameScore> gameScores;
    };
    struct sReward {
        int rank = 0;        // the last rank the band covers
        int type = 1;        // 0 cash, 1 coin, 2 life, 3 coupon
        uint32_t amount = 0;
        bool operator<(const sReward& other) const { return rank < other.rank; }
    };
    static constexpr int kTextReward = 496;     // + type
    static constexpr int kTextHidden = 511;
    static constexpr size_t kMaxNameBytes = 1023;

    // Social target 4: when the server switched it on at login; any other target: only 0.
    static bool IsService();
    // Forces the switch on (1) or off (0) for tests and scripted runs; -1 follows the rule. A
    // run also turns it on with the environment setting ZUNK_AREA_SERVICE=1.
    static void setServiceForTest(int on);

    bool isOnServer() const { return m_onServer; }
    void setOnServer(bool on) { m_onServer = on; }
    int getCurrentRegion() const { return m_currentRegion; }
    void setCurrentRegion(int region) { m_currentRegion = region; }
    int getNextRegion() const { return m_nextRegion; }
    void setNextRegion(int region) { m_nextRegion = region; }
    int getMyRank() const { return m_myRank; }
    void setMyRank(int rank) { m_myRank = rank; }
    bool getRequestable() const { return m_requestable; }
    void setRequestable(bool on) { m_requestable = on; }

    const std::map<int, std::string>& getRegionData() const { return m_regions; }
    const std::vector<sCompetitor>& getCompetitors() const { return m_competitors; }
    const std::vector<sReward>& getRewardData() const { return m_rewards; }

    std::string getRegionName(int index) const;
    std::string getCurrentRegionName() const { return getRegionName(m_currentRegion); }
    std::string getNextRegionName() const { return getRegionName(m_nextRegion); }
    // The band a rank falls in: the first whose last rank is at or beyond it; null past the last.
    const sReward* getRewardBand(int rank) const;
    // The band's reward as a text ("" without a band).
    std::string getRewardString(int rank) const;

    sCompetitor* getCompetitor(const std::string& userId);
    bool getScoreRequested(const std::string& userId) const;
    void setScoreRequested(const std::string& userId, bool requested);
    void clearCompetitors() { m_competitors.clear(); }
    void addCompetitor(const sCompetitor& competitor) { m_competitors.push_back(competitor); }

    // Loads "s_area.json" from the game data, only while in service.
    void init();
    // The game data's region file whatever the switch says (the screen tour's popups); false
    // when it is missing or broken.
    bool loadArchiveAreas();
    // The file's bytes (also for tests and the data fuzz target); false when not a JSON object,
    // with both tables then empty.
    bool loadAreas(const char* bytes, size_t size);

    // The replies.
    void onLogin(const Json::Value& detail);
    // "area/ranking": the competitors and my rank; no longer requestable.
    void onRanking(const Json::Value& detail);
    // "area/change": the keys present; true when any was.
    bool onChange(const Json::Value& detail);
    // "friendinfo" of a competitor: its games, highest first, and its weekly score; true when
    // that score changed. Nothing (false) for a user id not in the list.
    bool onFriendInfo(const std::string& userId, const Json::Value& detail);

    // Back to the state of a fresh start (tests).
    void reset();

private:
    std::map<int, std::string> m_regions;
    std::vector<sCompetitor> m_competitors;
    std::vector<sReward> m_rewards;
    int m_currentRegion = 0;
    int m_nextRegion = 0;
    int m_myRank = 0;
    bool m_requestable = true;
    bool m_onServer = false;
};

extern cRegionalCompetition g_rcdata;
