#pragma once
// The friends' scores of the game being played, read from the round-start reply: the HUD's
// next-goal display walks up this list as the player's score passes each entry. The player's
// own earlier score is one of the entries, and the time offer at time-up compares with it.
#include <cstdint>
#include <string>
#include <vector>

namespace Json {
class Value;
}

struct sGameRankData {
    std::string userId;
    uint32_t score = 0;
    int rank = 0;   // 1 = best

    sGameRankData() = default;
    sGameRankData(std::string usn, uint32_t points) : userId(std::move(usn)), score(points) {}
    // Higher scores first.
    bool operator<(const sGameRankData& other) const { return score > other.score; }
};

// Whose face and name the next goal shows.
struct sGameRankProfile {
    std::string name;
    std::string imageFile;   // relative to the storage root
    std::string imageUrl;
};

class cGameScoreRank {
public:
    // The "ranking" array of a "startgame" reply (objects with "usn" and "score"): entries with
    // a positive score, best first, ranked 1, 2, ...; the base score becomes 0. Entries of the
    // wrong shape are skipped; a reply without the array leaves an empty list.
    void setRankData(const Json::Value& reply);
    // Empties the list; the profile and both scores keep their values.
    void clear();
    // Appends an unranked entry; sort() orders and ranks the list.
    void addGameScore(std::string userId, uint32_t score);
    // Highest score first, equal scores in the order they were added; ranks 1, 2, 3 ...
    void sort();

    // The entry with the lowest score that is at least `score` (of equal ones the lowest
    // placed), or null; a found entry fills the profile (left alone otherwise).
    const sGameRankData* getNextGoal(uint32_t score);
    const sGameRankProfile& getNextGoalProfileImage() const { return m_profile; }
    uint32_t getBestScore() const { return m_baseScore; }
    // The player's own score in this game from the last reply that listed it (a reply without
    // the player's row keeps the one before); 0 until one did.
    uint32_t getBeforeScore() const { return m_beforeScore; }
    const std::vector<sGameRankData>& getEntries() const { return m_entries; }

private:
    std::vector<sGameRankData> m_entries;
    sGameRankProfile m_profile;
    uint32_t m_baseScore = 0;
    uint32_t m_beforeScore = 0;
};

extern cGameScoreRank g_GameScoreRank;
