#include "Classes/popup/cChallenge.h"

#include "Classes/data/cAccountJson.h"
#include "Classes/data/cAccountLinks.h"

using namespace acctjson;

cChallenge g_Challenge;

namespace {
const cChallenge::sChallenge kEmpty;
}

void cChallenge::clear() {
    for (sChallenge& c : m_current) c = sChallenge();
}

void cChallenge::clearChallengeAll() {
    clear();
    for (sChallenge& c : m_last) c = sChallenge();
}

void cChallenge::updateChallengeStatus(const Json::Value& reply) {
    clear();
    const Json::Value* list = array(reply, "challenges");
    if (!list) return;
    for (const Json::Value& e : *list) {
        const uint32_t score = U(e, "score");
        const int game = I(e, "game");
        const std::string fusn = S(e, "fusn");
        const std::string cusn = S(e, "cusn");
        // Slots exist for the listed game types only; anything else is not a challenge.
        if (game <= 0 || !isValidGameType(game)) continue;
        sChallenge& c = m_current[game];
        if (!fusn.empty()) {
            c.sent = true;
            c.state = kSent;
            c.friendId = fusn;
        } else if (!cusn.empty()) {
            c.sent = false;
            c.state = kReceived;
            c.friendId = cusn;
        } else {
            continue;
        }
        accountlinks::AppFriend f;
        c.friendName = accountlinks::appFriend(c.friendId, f) ? f.nickname : std::string();
        c.score = score;
    }
}

void cChallenge::savelastChallenge(int gameType) {
    if (!isValidGameType(gameType)) return;
    m_last[gameType] = m_current[gameType];
}

const cChallenge::sChallenge& cChallenge::getChallenge(int gameType) const {
    return isValidGameType(gameType) ? m_current[gameType] : kEmpty;
}

const cChallenge::sChallenge& cChallenge::getLastChallenge(int gameType) const {
    return isValidGameType(gameType) ? m_last[gameType] : kEmpty;
}

cChallenge::sChallenge* cChallenge::getChallengeInfo(int gameType) {
    return gameType >= 0 && gameType <= kMaxGameType ? &m_current[gameType] : nullptr;
}

void cChallenge::clearChallenge(int gameType) {
    sChallenge* c = getChallengeInfo(gameType);
    if (!c) return;
    const uint32_t score = c->score;
    *c = sChallenge();
    c->score = score;
}

void cChallenge::rematchChallenge(int gameType, const std::string& friendId, const std::string& friendName) {
    if (!isValidGameType(gameType)) return;
    sChallenge& c = m_current[gameType];
    c.sent = false;
    c.state = kRematch;
    c.friendId = friendId;
    c.friendName = friendName;
}

const std::string& cChallenge::sChallenge::getName() {
    if (friendName.empty()) {
        friendName = "player";
        if (friendId.size() >= 2) friendName += friendId.substr(friendId.size() - 2);
    }
    return friendName;
}
