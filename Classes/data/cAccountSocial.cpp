// The account's records about other players and the lobby's notices: the inbox counters, the
// lobby message queue and the mission marks it sets, invitations and their wait texts, the
// per-game rank table and cached friend rankings, timeline and boast rewards, the wake-up
// events, the tournament record and the game of the day.
//
// --- index ---
// inbox and lobby messages, invitations, rankings, timeline, wake-ups, tournament, game of the day
#include "Classes/data/cAccount.h"

#include "Classes/champion/cChampionAwardLayer.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/data/cSetting.h"
#include "Classes/layer/cGameSelectTable.h"
#include "engine/platform/Clock.h"

using namespace acctjson;

namespace {
uint32_t deviceNow() { return static_cast<uint32_t>(eng::Clock::now()); }
const Json::Value kEmptyList(Json::arrayValue);
} // namespace

// --- inbox and lobby messages ---------------------------------------------------------

void cAccount::addMessage(int kind, const std::string& text) {
    // Kinds without a case, such as 2 to 8, leave this null. They are queued like the others but
    // mark no mission.
    const char* mission = nullptr;
    switch (kind) {
    case 1: mission = "today_score"; break;
    case 9: mission = "today_gm_cnt"; break;
    case 10: mission = "week_all_game"; break;
    case 11: mission = "week_attend"; break;
    case 12: mission = "week_sixgame"; break;
    case 13: mission = "today_care"; break;
    case 14: mission = "week_care"; break;
    default: break;
    }
    // The mark is set when the message arrives, not when the lobby shows it, so popping or
    // removing the message later does not take the mark back.
    if (mission) g_Setting.newMissionNewInfo(mission);
    sLobbyMsg m;
    m.kind = kind;
    m.text = text;
    m_lobbyMsgs.push_back(m);
}

// Points into the queue, so the result must not be used after that message has been popped or
// removed. Null means the queue is empty.
const cAccount::sLobbyMsg* cAccount::front_LobbyMessage() const {
    return m_lobbyMsgs.empty() ? nullptr : &m_lobbyMsgs.front();
}

void cAccount::pop_LobbyMessage() {
    if (!m_lobbyMsgs.empty()) m_lobbyMsgs.pop_front();
}

// Takes out the oldest message of the kind and leaves later ones queued, since addMessage() does
// not filter duplicates. The loop has to end right after erase(), which invalidates the iterator.
void cAccount::removeMessage(int kind) {
    for (auto it = m_lobbyMsgs.begin(); it != m_lobbyMsgs.end(); ++it) {
        if (it->kind == kind) {
            m_lobbyMsgs.erase(it);
            return;
        }
    }
}

void cAccount::onReciveByMessage(const Json::Value& reply) {
    onLife(reply);
    takeCoin(reply, false);
    takeMilk(reply, false);
    uint32_t code;
    if (getU(reply, "addCharacter", code)) addCharacter(code);
    uint32_t lifetime;
    // A lifetime of 0 is stored as 0 instead of being shifted, because adding a clock offset would
    // turn it into a real-looking time.
    if (getU(reply, "lifetime", lifetime)) m_lifeTime = lifetime != 0 ? shift(lifetime, offset(reply)) : 0;
    int petCode;
    if (getI(reply, "addPet", petCode)) addPet(U(reply, "pet-serial", 0), sPet(petCode, 0, 0, 0));
    setBuffBonus(reply);
}

// --- invitations ----------------------------------------------------------------------

void cAccount::setInviteList(const Json::Value& reply) {
    m_invites = U(reply, "invites", 0);
    m_newInvitation = B(reply, "new-invitation", false);
    // Set before the list is looked at, so a reply without "invitees" still counts as loaded.
    m_inviteListLoaded = true;
    // A reply without "now" keeps the times as sent: shifting them by the whole device clock
    // would block every listed friend for decades.
    const int64_t off = offset(reply);
    const Json::Value* list = array(reply, "invitees");
    if (!list) return;
    for (const Json::Value& e : *list) {
        const std::string id = S(e, "fusn");
        uint32_t ts = U(e, "ts", 0);
        if (ts != 0) ts = shift(ts, off);
        // insert() leaves an existing entry alone. A time that addInvite() wrote on this device
        // therefore survives a later list naming the same friend, and of two entries with one id
        // in the same list the first is kept.
        m_inviteTimes.insert(std::make_pair(id, ts));
    }
}

void cAccount::onInvite(const Json::Value& reply) {
    getU(reply, "invites", m_invites);
    onLife(reply);
    takeCoin(reply, has(reply, "addcoin"));
    takeMilk(reply, has(reply, "addcash"));
    uint32_t code;
    if (getU(reply, "newcharacter", code)) addCharacter(code);
    if (getU(reply, "newcharacter2", code)) addCharacter(code);
    setDailyPoint(reply);
}

// Overwrites the stored time, unlike the insert() in setInviteList(), so inviting the same friend
// again restarts the wait from the present.
void cAccount::addInvite(const std::string& friendId) { m_inviteTimes[friendId] = deviceNow(); }

// A friend with no entry can be invited. An entry whose time is 0 blocks with no expiry, which is
// why it is tested before the sum: 0 plus the gap would otherwise look long past.
bool cAccount::isInviteEnable(const std::string& friendId) const {
    auto it = m_inviteTimes.find(friendId);
    if (it == m_inviteTimes.end()) return true;
    if (it->second == 0) return false;
    // The sum is widened to 64 bits so that a late time plus the gap cannot wrap round to a small
    // number and unblock the friend early. The moment at which the gap is exactly used up still
    // counts as blocked.
    return static_cast<uint64_t>(it->second) + kInviteGap < deviceNow();
}

char* cAccount::getInviteRemainTime(const std::string& friendId, char* buffer, size_t size) const {
    if (!buffer || size == 0) return buffer;
    auto it = m_inviteTimes.find(friendId);
    const int64_t stored = it != m_inviteTimes.end() ? it->second : 0;
    // Signed 64-bit arithmetic, because the result is negative once the wait is over or when the
    // friend has no entry. The floor of 60 below then makes the shortest text one minute.
    int64_t left = stored + kInviteGap - static_cast<int64_t>(deviceNow());
    if (left < 60) left = 60;
    std::string text;
    // The half hour added before dividing rounds hours to the nearest: 5400 s gives (5400 + 1800)
    // / 3600 = 2. With days it rounds up just the last half hour: 171000 s gives 2 and 170999 s
    // gives 1. Exactly 86400 s is not above the limit, so it is shown as 24 hours. Minutes are
    // cut, not rounded.
    if (left > 86400)
        text = VUMPString::Format(87, static_cast<int>((left + 1800) / 86400));
    else if (left > 3600)
        text = VUMPString::Format(12, static_cast<int>((left + 1800) / 3600));
    else
        text = VUMPString::Format(13, static_cast<int>(left / 60));
    cStringUtil::copyToBuffer(text, buffer, size);
    return buffer;
}

void cAccount::setInvietEvent(const Json::Value& reply) { takeCoin(reply); }

// --- rankings -------------------------------------------------------------------------

const cAccount::sRank* cAccount::getRankFromType(int gameType) const {
    // The row's type is widened to 64 bits so that a negative gameType cannot equal a large
    // unsigned value through conversion. The pointer returned refers into m_ranks and lasts no
    // longer than that row.
    for (const sRank& r : m_ranks)
        if (static_cast<int64_t>(r.gameType) == gameType) return &r;
    return nullptr;
}

// 0 stands for "no row for this game", so callers cannot tell it from a stored ranking of 0.
uint32_t cAccount::getRank(int gameType) const {
    const sRank* r = getRankFromType(gameType);
    return r ? r->ranking : 0;
}

uint32_t cAccount::getScore(int gameType) const {
    const sRank* r = getRankFromType(gameType);
    return r ? r->score : 0;
}

// Works out the place of one game among the player's own games, by score. It finds the game's
// position p in the select table's order, then counts the games that beat it. For scores 50, 80,
// 50 in that order, the first game is 2nd and the last is 3rd, because a tie goes to the earlier
// position.
int cAccount::getScoreRank(int gameType) const {
    const uint32_t best = getScore(gameType);
    const int n = accountlinks::gameListSize();
    // -1 remains if the game is not in the list. No position is below -1, so tied games are then
    // not counted as better.
    int p = -1;
    for (int i = 0; i < n; ++i)
        if (cGameSelectTable::GetGameTypeFromOrder(i) == gameType) p = i;
    int place = 1;
    for (int i = 0; i < n; ++i) {
        if (i == p) continue;
        const uint32_t s = getScore(cGameSelectTable::GetGameTypeFromOrder(i));
        if (s > best || (s == best && i < p)) ++place;
    }
    return place;
}

void cAccount::setRankList(int gameType, const Json::Value& list) { m_rankLists[gameType] = list; }

// Returns a reference in both cases. The empty list has to be an object that outlives the call,
// hence kEmptyList and not a temporary.
const Json::Value& cAccount::getRankList(int gameType) const {
    auto it = m_rankLists.find(gameType);
    return it != m_rankLists.end() ? it->second : kEmptyList;
}

// --- timeline and boasts --------------------------------------------------------------

void cAccount::SetTimeLineJson(const Json::Value& reply) {
    if (const Json::Value* t = find(reply, "timeLine")) {
        sTimeLine_Reward& r = m_timeLineReward;
        r.totalScoreOn = B(*t, "timeLine-totalScore", false);
        r.totalScoreType = S(*t, "timeLine-totalScore-rewardType");
        r.totalScoreAmount = I(*t, "timeLine-totalScore-rewardAmount", 0);
        r.levelupOn = B(*t, "timeLine-levelup", false);
        r.levelupType = S(*t, "timeLine-levelup-rewardType");
        r.levelupAmount = I(*t, "timeLine-levelup-rewardAmount", 0);
        r.boastSendOn = B(*t, "boastSend", false);
        r.boastSendCount = I(*t, "boastSendCount", 0);
        r.boastSendType = S(*t, "boastSendRewardType");
        r.boastSendAmount = I(*t, "boastSendReward", 0);
    } else {
        m_timeLineReward.reset();
    }
    // The ranking reward comes from the reply itself, not from "timeLine". It must be filled after
    // the branch above, or reset() would wipe it whenever "timeLine" is missing.
    m_timeLineReward.rankingOn = B(reply, "timeLineRanking", false);
    m_timeLineReward.rankingType = S(reply, "timeLineRankingType");
    m_timeLineReward.rankingAmount = I(reply, "timeLineRankingAmount", 0);
}

void cAccount::SetBoastReceiveJson(const Json::Value& reply) {
    if (const Json::Value* b = find(reply, "boastReceive")) {
        m_boastReceive.rewardType = S(*b, "rewardType");
        m_boastReceive.rewardAmount = U(*b, "rewardAmount", 0);
    } else {
        m_boastReceive.reset();
    }
}

// --- wake-ups -------------------------------------------------------------------------

void cAccount::setNewWakeup(const Json::Value& reply) {
    const Json::Value* w = find(reply, "new-wakeup");
    if (!w) {
        // Switching the flag off is enough to end the event, since isNewWakeup() tests it before
        // the end date. The old amounts stay in the record.
        m_newWakeup.on = false;
        return;
    }
    m_newWakeup.on = true;
    m_newWakeup.cash100Event = B(*w, "100-cash-event", false);
    m_newWakeup.addCoin = I(*w, "addcoin", 0);
    m_newWakeup.addCash = I(*w, "addcash", 0);
    // The count goes to the mission record, not to the event's own, and stays there when a later
    // reply has no "new-wakeup".
    m_mission.wakeupCount = I(*w, "count", 0);
    uint32_t end;
    // The offset is taken from the "new-wakeup" object, so the server's "now" has to stand inside
    // it for the end date to be moved to the device clock.
    if (getU(*w, "enddate", end)) m_newWakeup.endDate = shift(end, offset(*w));
}

bool cAccount::isNewWakeup() const { return m_newWakeup.on && deviceNow() < m_newWakeup.endDate; }

void cAccount::setWakeup2(const Json::Value& reply) {
    const Json::Value* w = find(reply, "wakeup2");
    if (!w) {
        m_wakeup2.on = false;
        return;
    }
    m_wakeup2.on = true;
    m_wakeup2.cash100Event = B(*w, "100-cash-event", false);
    m_wakeup2.addCoin = U(*w, "addcoin", 0);
    m_wakeup2.addCash = U(*w, "addcash", 0);
}

// --- tournament -----------------------------------------------------------------------

void cAccount::sChampion::clear() {
    // -1 means that no game is chosen. 0 would not do, as it could be taken for a game type.
    gameType = -1;
    percentage = score = bonusCoin = 0;
    endOfDay = 0;
    preRank = prePercentage = preScore = preAddCoin = preApplyAddCoin = 0;
    preGameType = 1;
    for (int& m : medals) m = 0;
    addMedal = 0;
    entered = false;
}

void cAccount::sChampion::clearPre() {
    // The game type stays: the medal popup queued just before names it when it shows.
    preRank = prePercentage = preScore = preAddCoin = preApplyAddCoin = 0;
    addMedal = 0;
}

// Maps a percentile to a medal index, each upper bound included: 5 gives 1, 7 gives 2 and 51 gives
// 5. Indexes 0 to 4 match the five counts filled by setChampionMedal(); 5 lies past them, so check
// it before indexing.
int cAccount::sChampion::getMedal(int percent) {
    if (percent <= 1) return 0;
    if (percent <= 5) return 1;
    if (percent <= 10) return 2;
    if (percent <= 30) return 3;
    if (percent <= 50) return 4;
    return 5;
}

void cAccount::setChampionMedal(const Json::Value& reply) {
    const Json::Value* medals = find(reply, "tour-medals");
    if (!medals) return;
    static const char* const kKeys[5] = {"m1", "m2", "m3", "m4", "m5"};
    for (int i = 0; i < 5; ++i) m_champion.medals[i] = I(*medals, kKeys[i], 0);
}

void cAccount::setChampion(const Json::Value& reply) {
    setChampionMedal(reply);
    const Json::Value* tour = find(reply, "tour");
    if (!tour) {
        // A reply without "tour" resets the whole record, the medal counts included.
        m_champion.clear();
        return;
    }
    sChampion& c = m_champion;
    c.percentage = I(*tour, "percentage", 0);
    // Game, score and bonus fall back to the values already held, so a reply that leaves them out
    // does not lose the current entry. The percentage falls back to 0.
    c.gameType = I(*tour, "game", c.gameType);
    c.score = I(*tour, "score", c.score);
    c.bonusCoin = I(*tour, "bonus", c.bonusCoin);
    if (c.gameType > 40) c.gameType = -1;
    c.number = I(*tour, "number", 0);
    getI(*tour, "start-month", c.startMonth);
    getI(*tour, "start-day", c.startDay);
    getI(*tour, "end-month", c.endMonth);
    getI(*tour, "end-day", c.endDay);
    // Whether the player has entered is read from the presence of "percentage", because a value of
    // 0 cannot be told from the default used above.
    c.entered = has(*tour, "percentage");
    // The server's clock is taken from "tour", or from the reply itself when "tour" has none.
    const Json::Value* clock = has(*tour, "now") ? tour : (has(reply, "now") ? &reply : nullptr);
    if (clock) {
        const uint32_t tonight = U(*tour, "tonight12pm");
        c.endOfDay = tonight != 0 ? shift(tonight, offset(*clock)) : 0;
    }
    // Results of the earlier tournament are replaced when the reply brings them and otherwise stay
    // until clear() or clearPre(). The award layer receives the same object, so its data and these
    // fields describe the same tournament.
    if (const Json::Value* earlier = find(reply, "earlier-tour")) {
        c.prePercentage = I(*earlier, "percentage", 0);
        c.preRank = I(*earlier, "rank", -1);
        c.preScore = I(*earlier, "score", 0);
        c.preAddCoin = I(*earlier, "addcoin", 0);
        c.preApplyAddCoin = I(*earlier, "apply-addcoin", 0);
        c.preGameType = I(*earlier, "game", 1);
        c.addMedal = I(*earlier, "add-medal", 0);
        cChampionAwardLayer::setData(*earlier);
    }
}

void cAccount::onRegisterChampion(const Json::Value& reply) {
    takeMilk(reply);
    // Stored before the game list is sorted again, so that the sort runs with the new tournament
    // record in place.
    setChampion(reply);
    accountlinks::resortGameList();
}

bool cAccount::IsChampionRegistFree() const { return m_champion.isfree() || getItemEffect(38) > 0; }

// The score must be strictly higher than the registered one; an equal score does not qualify. With
// gameType -1 in the record, no real game matches.
bool cAccount::isChampionRegist(int gameType, int score) const {
    return gameType == m_champion.gameType && score > m_champion.score;
}

// --- game of the day ------------------------------------------------------------------

void cAccount::SetBirthdayTodayGameJson(const Json::Value& reply) {
    const Json::Value* t = find(reply, "timeMachineEvent");
    if (!t) {
        // Assigning a fresh record drops the game types and the end time together, so nothing of
        // an ended event is left over.
        m_todayGame = sTodayGame();
        return;
    }
    m_todayGame.gameType = I(*t, "game");
    m_todayGame.nextGameType = I(*t, "nextGame");
    // Without an end date, or without the server's "now", the time is not shifted into a
    // running event: 0 stays "none" and a missing clock means no offset.
    const uint32_t end = U(*t, "endDate");
    m_todayGame.endTime = end != 0 ? shift(end, offset(*t)) : 0;
}

// The explicit test for 0 states that no end time means no event. The end itself is excluded: at
// endTime the event is over.
bool cAccount::IsBirthdayTodayGameTime() const {
    return m_todayGame.endTime != 0 && deviceNow() < m_todayGame.endTime;
}
