#pragma once
// The friend challenges, one slot per game type (1 to 40): the challenge the player sent to a
// friend or received from one, the player's score for it, and the last challenge of each game
// kept when a round ends. The challenge screens read and send them.
#include <cstdint>
#include <string>

namespace Json {
class Value;
}

class cChallenge {
public:
    static const int kMaxGameType = 40;

    struct sChallenge {
        bool sent = false;         // the player challenged the friend (else received)
        std::string friendId;
        std::string friendName;
        uint32_t score = 0;        // the player's score for this game's challenge
        bool isEmpty() const { return friendId.empty(); }
    };

    // Clears every challenge, then records each entry of the reply's "challenges".
    void updateChallengeStatus(const Json::Value& reply);
    // Copies the game's current challenge into its last-challenge slot (valid types only).
    void savelastChallenge(int gameType);
    void clear();
    // Every challenge and every last-challenge slot (a return to the title starts afresh).
    void clearChallengeAll();

    static bool isValidGameType(int gameType) { return gameType >= 1 && gameType <= kMaxGameType; }
    // The slot of a game type; an empty record for an invalid type.
    const sChallenge& getChallenge(int gameType) const;
    const sChallenge& getLastChallenge(int gameType) const;
    // Empties the game's current challenge (valid types only): it was cancelled.
    void clearChallenge(int gameType);
    // Tests and the challenge screens: records a challenge for a game (valid types only).
    void setChallenge(int gameType, const sChallenge& challenge);

    // Whether the coming round (or the one being played) is a friend challenge round.
    bool isChallengeGame() const { return m_challengeGame; }
    void setChallengeGame(bool on) { m_challengeGame = on; }

private:
    bool m_challengeGame = false;
    sChallenge m_current[kMaxGameType + 1];
    sChallenge m_last[kMaxGameType + 1];
};

extern cChallenge g_Challenge;
