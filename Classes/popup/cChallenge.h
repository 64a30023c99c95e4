#pragma once
// The player's friend challenges ("together" rounds), kept by game number for the whole process:
// the current challenge of each game (the friend, who challenged whom, the player's score), the
// challenge as it stood when the last round of that game ended, and whether the round being
// started is a challenge round. Rebuilt from the server's "challenges" lists; nothing is saved.
#include <cstdint>
#include <map>
#include <string>

namespace Json {
class Value;
}
namespace eng {
class Node;
}

// One game's challenge. A new entry has no friend, state 0 and score 0.
struct sChallenger {
    std::string friendId;     // sent as "fusn" or "cusn"
    std::string friendName;   // empty when the id is no app friend's
    int state = 0;            // cChallenge::kNone .. kRematch
    uint32_t myScore = 0;

    bool isEmpty() const { return friendId.empty(); }
    // The friend's name; without one "player" (in the player's language) and the id's last two
    // characters, stored so it stays the same from then on.
    const std::string& getName();
};

class cChallenge {
public:
    static const int kMaxGame = 40;
    // The name of a player the platform gives no name of: "player%s" with the end of the id.
    static const int kTextNamelessPlayer = 708;
    enum { kNone = 0, kSent = 1, kReceived = 2, kRematch = 3 };

    static bool isValid(int game) { return game >= 0 && game <= kMaxGame; }

    // The entry of a game (made empty on first use); null outside 0..40.
    sChallenger* getChallengeInfo(int game);
    sChallenger* getLastChallengeInfo(int game);

    // Valid games only; the score is kept.
    void sendChallenge(int game, const std::string& friendId, const std::string& friendName);
    void recvChallenge(int game, const std::string& friendId, const std::string& friendName);
    void rematchChallenge(int game, const std::string& friendId, const std::string& friendName);
    // Back to no challenge, the score kept. Works on any number.
    void clearChallenge(int game);
    // clearChallenge for every game of the game list; other numbers and the last entries stay.
    void clearChallengeAll();
    void setChallengeMyScore(int game, uint32_t score);
    // The last entry of the game takes the current one (valid games only).
    void savelastChallenge(int game);

    void setChallengeGame(bool flag) { m_challengeGame = flag; }
    bool isChallengeGame() const { return m_challengeGame; }

    // Rebuilds the current entries from a reply's "challenges" (missing: none at all).
    void updateChallengeStatus(const Json::Value& payload);
    // After a challenge round the player sent: the platform message to the friend (text 128 with
    // the player's nickname and the game's name). 1 when it went out; 0 for any other state or a
    // friend who blocks messages.
    int sendChallengeToKakao(int game, eng::Node* target, void* method);

    // Drops every entry and the flag (a fresh process, for tests).
    void reset();

private:
    void set(int game, int state, const std::string& friendId, const std::string& friendName);

    bool m_challengeGame = false;
    std::map<int, sChallenger> m_challenges;
    std::map<int, sChallenger> m_lastChallenges;
};

extern cChallenge g_Challenge;
