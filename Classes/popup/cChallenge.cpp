/*
 * Holds each game's current and last challenge in two maps that live in memory only. The send,
 * receive and rematch calls all write through set(), which ignores game numbers out of range.
 * updateChallengeStatus empties the current entries and refills them from the server's list, while
 * savelastChallenge copies an entry aside so that later clearing does not touch it.
 * sendChallengeToKakao reads the current entry and acts only on a challenge the player sent.
 */
#include "Classes/popup/cChallenge.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cGameType.h"
#include "Classes/lobby/cMainmenuLayer.h"

using namespace acctjson;

cChallenge g_Challenge;

const std::string& sChallenger::getName() {
    if (friendName.empty()) {
        // An id ending in "45" gives "45". A shorter id than two characters gives an empty ending,
        // because size() - 2 would wrap.
        friendName = VUMPString::Format(cChallenge::kTextNamelessPlayer,
                                        friendId.size() >= 2 ? friendId.substr(friendId.size() - 2) : std::string());
    }
    return friendName;
}

// The map makes a missing entry, and its address stays good while other games are added; reset()
// ends it.
sChallenger* cChallenge::getChallengeInfo(int game) { return isValid(game) ? &m_challenges[game] : nullptr; }

sChallenger* cChallenge::getLastChallengeInfo(int game) { return isValid(game) ? &m_lastChallenges[game] : nullptr; }

void cChallenge::set(int game, int state, const std::string& friendId, const std::string& friendName) {
    sChallenger* c = getChallengeInfo(game);
    if (!c) return;
    c->state = state;
    c->friendId = friendId;
    c->friendName = friendName;
}

void cChallenge::sendChallenge(int game, const std::string& id, const std::string& name) { set(game, kSent, id, name); }

void cChallenge::recvChallenge(int game, const std::string& id, const std::string& name) { set(game, kReceived, id, name); }

void cChallenge::rematchChallenge(int game, const std::string& id, const std::string& name) {
    set(game, kRematch, id, name);
}

void cChallenge::clearChallenge(int game) {
    sChallenger& c = m_challenges[game];
    c.state = kNone;
    c.friendId.clear();
    c.friendName.clear();
}

void cChallenge::clearChallengeAll() {
    for (int i = 0; i < g_GameType.size(); ++i) clearChallenge(g_GameType.getType(i));
}

void cChallenge::setChallengeMyScore(int game, uint32_t score) {
    if (sChallenger* c = getChallengeInfo(game)) c->myScore = score;
}

void cChallenge::savelastChallenge(int game) {
    if (!isValid(game)) return;
    m_lastChallenges[game] = m_challenges[game];
}

void cChallenge::reset() {
    m_challengeGame = false;
    m_challenges.clear();
    m_lastChallenges.clear();
}

void cChallenge::updateChallengeStatus(const Json::Value& payload) {
    // Cleared before the list is looked for, so a reply without one leaves no challenge standing.
    // Scores of games not listed stay.
    clearChallengeAll();
    const Json::Value* list = array(payload, "challenges");
    if (!list) return;
    for (const Json::Value& e : *list) {
        const uint32_t score = U(e, "score");
        const int game = I(e, "game");
        const std::string fusn = S(e, "fusn");
        const std::string cusn = S(e, "cusn");
        if (game <= 0) continue;
        // The player's own challenge wins over one received in the same entry.
        const std::string& id = !fusn.empty() ? fusn : cusn;
        // With both ids set the entry counts as sent: "fusn" is used and "cusn" is ignored. With
        // neither, only the score is taken.
        if (!id.empty()) {
            const sAppFriend* f = g_Kakao.getAppFriend(id);
            // An id unknown among the app friends is kept as it came, with an empty name that
            // getName() fills later.
            const std::string friendId = f ? f->userId : id;
            const std::string name = f ? f->nickname : std::string();
            if (!fusn.empty()) sendChallenge(game, friendId, name);
            else recvChallenge(game, friendId, name);
        }
        setChallengeMyScore(game, score);
    }
}

int cChallenge::sendChallengeToKakao(int game, eng::Node* target, void* method) {
    const sChallenger* c = getChallengeInfo(game);
    // A game never challenged gets a fresh entry in state kNone here, and so returns 0 as well.
    if (!c || c->state != kSent || g_Kakao.isMessageBlock(c->friendId)) return 0;
    const std::string text =
        VUMPString::Format(128, g_Kakao.getLocalUser().nickname, cMainmenuLayer::getGameName(game));
    g_Kakao.messageCurPopup(c->friendId, text, VUMPString::Get(393), target, method);
    return 1;
}
