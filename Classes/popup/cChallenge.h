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

    // States of a game's challenge.
    enum { kNone = 0, kSent = 1, kReceived = 2, kRematch = 3 };

    struct sChallenge {
        bool sent = false;         // the player challenged the friend (else received)
        int state = kNone;
        std::string friendId;
        std::string friendName;
        uint32_t score = 0;        // the player's score for this game's challenge
        bool isEmpty() const { return friendId.empty(); }
        // The friend's name, or "player" and the id's last two characters when there is none
        // (stored, so it stays the same).
        const std::string& getName();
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
    // The game's current challenge to change; null outside 0 to 40.
    sChallenge* getChallengeInfo(int gameType);
    // Back to no challenge (state 0, no friend); the score stays.
    void clearChallenge(int gameType);
    // The player asked for a rematch: state 3 with that friend (set on the device only).
    void rematchChallenge(int gameType, const std::string& friendId, const std::string& friendName);

    // Whether the coming round (or the one being played) is a friend challenge round.
    bool isChallengeGame() const { return m_challengeGame; }
    void setChallengeGame(bool on) { m_challengeGame = on; }

private:
    bool m_challengeGame = false;
    sChallenge m_current[kMaxGameType + 1];
    sChallenge m_last[kMaxGameType + 1];
};

extern cChallenge g_Challenge;
