#pragma once
// The friends' scores of the game being played, read from the round-start reply; the HUD's
// next-goal display walks up this list as the player's score passes each entry.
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
};

class cGameScoreRank {
public:
    // The "ranking" array of a "startgame" reply (objects with "usn" and "score"): entries with
    // a positive score, best first, ranked 1, 2, ...; the base score becomes 0. Entries of the
    // wrong shape are skipped; a reply without the array leaves an empty list. The local
    // player's entry also gives the score before this round.
    void setRankData(const Json::Value& reply);
    void clear();

    uint32_t getBestScore() const { return m_baseScore; }
    // The player's own score in this game from the same reply; 0 when none.
    uint32_t getBeforeScore() const { return m_beforeScore; }
    const std::vector<sGameRankData>& getEntries() const { return m_entries; }

private:
    std::vector<sGameRankData> m_entries;
    uint32_t m_baseScore = 0;
    uint32_t m_beforeScore = 0;
};

extern cGameScoreRank g_GameScoreRank;
