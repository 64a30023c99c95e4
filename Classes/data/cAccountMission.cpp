// Missions and events of the account: the daily and weekly missions, the invitation and
// recommendation events, the pet missions, attendance, bingo, the regular event controller,
// the all-player ranking mission, daily points, the recommended game and the best games.
//
// --- index ---
// missions, mission texts, recommendation, pet missions, attendance, bingo, regular event,
// ranking mission, daily points, best games
#include "Classes/data/cAccount.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/popup/cRegularSpecialEventLayer.h"
#include "Classes/popup/cRegularSpecialMissionPopupLayer.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

#include <climits>

using namespace acctjson;

namespace {
// Cut to 32 bits so it compares directly with the stored 32-bit device times, such as endTime of
// the ranking mission.
uint32_t deviceNow() { return static_cast<uint32_t>(eng::Clock::now()); }
// Stands in for an absent member. It lives as long as the program because member() hands out a
// reference to it.
const Json::Value kNull;

// The result points into v or at kNull, so it must not outlive v. Callers can read fields from it
// without a presence check: on kNull each read falls back to its default.
const Json::Value& member(const Json::Value& v, const char* key) {
    const Json::Value* m = find(v, key);
    return m ? *m : kNull;
}

// Entries with score 0 are listed but not played, so they don't count: scores 120, 0 and 5 give 2.
// A missing list gives 0.
int countScored(const Json::Value& reply, const char* key) {
    int n = 0;
    if (const Json::Value* list = array(reply, key))
        for (const Json::Value& e : *list)
            if (U(e, "score") > 0) ++n;
    return n;
}

// Rounds played today, read wide: a day holds at most 1,440 one-minute rounds, so a count outside
// 0..kMaxPlayCount (a negative one, one near the int limits, one past them) is refused as 0 before
// anything subtracts it from the goal.
constexpr Json::Int64 kMaxPlayCount = 100000;
int playCountOf(const Json::Value& dailyplay) {
    const Json::Value* count = find(dailyplay, "count");
    if (!count) return 0;
    if (!count->isIntegral()) {
        eng::log("[W] cAccount - the daily play count is not an integer; read as 0");
        return 0;
    }
    const bool wide = count->isInt64();
    // A value too large for a signed 64-bit read is replaced by 100001, one past the limit, so the
    // range test below refuses it like any other oversized count.
    const Json::Int64 n = wide ? eng::jsonread::int64Of(*count) : kMaxPlayCount + 1;
    if (n < 0 || n > kMaxPlayCount) {
        eng::log("[W] cAccount - the daily play count is out of range; read as 0");
        return 0;
    }
    return static_cast<int>(n);
}

// The state code shared by the missions: 0 still open, 1 cleared with the reward waiting, 2 reward
// received. Received wins, so a mission reported as both rewarded and cleared is 2.
int stateOf(bool rewarded, bool cleared) { return rewarded ? 2 : (cleared ? 1 : 0); }

// Hands back the caller's buffer so a text getter can be used directly as an argument. A null
// buffer comes back null, and with size 0 nothing is written.
char* writeOut(const std::string& text, char* buf, size_t size) {
    if (buf && size > 0) cStringUtil::copyToBuffer(text, buf, size);
    return buf;
}
} // namespace

// --- missions -------------------------------------------------------------------------

bool cAccount::sMission::isStateCleard() const {
    // True while at least one of these seven missions has a reward waiting. The quelbo and zadive
    // fields are not part of the test.
    const int s[7] = {todayState, playState, attendState, sixGameState, allGameState, careDayState, careWeekState};
    for (int v : s)
        if (v == 1) return true;
    return false;
}

namespace {
// A cleared mission state taken as received.
bool takeCleared(int& state) {
    // Only the step from 1 to 2 succeeds, so of several calls after one clear just the first
    // returns true.
    if (state != 1) return false;
    state = 2;
    return true;
}

const char* bonusTimeText(int type) {
    // Types 0 to 2 map to the mission strings 8 to 10. Any other type gives null, which the
    // callers of both bonus-time getters have to expect.
    if (type < 0 || type > 2) return nullptr;
    return VUMPString::GetMissionString(8 + type);
}
} // namespace

// Not a plain query: a true answer also moves the state to received, so asking again gives false.
// The same holds for the five-round variant below.
bool cAccount::sMission::isRewardedQuelbo_Play1() { return takeCleared(quelboPlay1State); }
bool cAccount::sMission::isRewardedQuelbo_Play5() { return takeCleared(quelboPlay5State); }

std::string cAccount::sMission::getCurrentBonusInfo() const {
    return VUMPString::FormatMission(quelboBonusCash ? 12 : 11, quelboBonus);
}

const char* cAccount::sMission::getCurrentRewardBonustimeString() const { return bonusTimeText(rewardBonusTimeType); }
const char* cAccount::sMission::getCurrentRewardedBonustimeString() const {
    return bonusTimeText(rewardedBonusTimeType);
}

void cAccount::setZadiveMission(const Json::Value& reply) {
    // A reply without the "zadive" object switches the feature off and zeroes all three stages,
    // rather than keeping those of an earlier reply.
    const Json::Value* zadive = object(reply, "zadive");
    m_aniZadive = zadive != nullptr;
    m_mission.zadiveStage1 = zadive ? I(*zadive, "stage1", 0) : 0;
    m_mission.zadiveStage5 = zadive ? I(*zadive, "stage5", 0) : 0;
    m_mission.zadiveStage10 = zadive ? I(*zadive, "stage10", 0) : 0;
}

bool cAccount::sMission::isStateRecved() const {
    const int s[7] = {todayState, playState, attendState, sixGameState, allGameState, careDayState, careWeekState};
    for (int v : s)
        if (v == 0) return true;
    return false;
}

// Derives the daily and weekly states from the raw counts of a login reply. The rank table has to
// be filled first, because the player's own score for today's game is looked up there.
void cAccount::onMissionToday(const Json::Value& reply) {
    sMission& m = m_mission;
    // Without a "daily-mission" entry the state stays 2, so no open or claimable mission is
    // reported for the day.
    m.todayState = 2;
    if (const Json::Value* daily = find(reply, "daily-mission")) {
        m.todayState = stateOf(B(*daily, "rewarded", false), B(*daily, "cleared", false));
        m.todayTarget = I(*daily, "score", 0);
        m.todayGame = I(*daily, "game", 0);
        // A game the player has no rank row for counts as an own score of 0.
        const sRank* r = getRankFromType(m.todayGame);
        m.todayOwnScore = r ? static_cast<int>(r->score) : 0;
    }
    m.gamesPlayed = countScored(reply, "ranking");
    const Json::Value& play = member(reply, "dailyplay");
    m.playGame = I(play, "game");
    m.playCount = playCountOf(play);
    // Three rounds clear the mission: a count of 2 gives 0, a count of 3 gives 1, and "rewarded"
    // gives 2 whatever the count says.
    m.playState = B(play, "rewarded") ? 2 : (m.playCount >= 3 ? 1 : 0);
    const Json::Value& attend = member(reply, "attendance");
    m.attendDays = I(attend, "count");
    if (B(attend, "rewarded")) {
        m.attendState = 2;
    } else if (m.attendDays >= 7) {
        m.attendState = 1;
        // The state is 1 on every login until the reward is taken, but the message is queued only
        // when the reply marks the day's first attendance, so it isn't repeated.
        if (B(attend, "today-first")) {
            char buf[256];
            addMessage(11, getMissionAttendedMessage(buf, sizeof(buf)));
        }
    } else {
        m.attendState = 0;
    }
    m.sixGameState = B(reply, "play6rewarded") ? 2 : (m.gamesPlayed >= 6 ? 1 : 0);
    // The goal follows the current length of the game list: with 12 games listed, 11 scored games
    // give 0 and the twelfth gives 1.
    m.allGameState = B(reply, "playallrewarded") ? 2 : (m.gamesPlayed >= accountlinks::gameListSize() ? 1 : 0);
}

void cAccount::onMissionInvite(const Json::Value& reply) {
    const Json::Value* ev = find(reply, "friendsevent");
    if (!ev) return;
    // Counts go into the player's texts: a negative one is no count to tell of.
    const int joined = IIn(*ev, "new-friendscount", 0, INT_MAX, 0);
    m_mission.friendsJoined = joined;
    const int coin = IIn(*ev, "addcoin", 0, INT_MAX, 0);
    const int cash = IIn(*ev, "addcash", 0, INT_MAX, 0);
    // Coin, cash and item are independent, so one reply can queue up to three gift messages. An
    // item code of 0 means no item.
    const int item = I(*ev, "newitemcode", 0);
    // The amounts by the gift texts' counted forms ("Coin x1"), which read right for any amount.
    if (coin > 0) addMessage(2, VUMPString::Format(193, joined, VUMPString::Format(497, coin)));
    if (cash > 0) addMessage(2, VUMPString::Format(190, joined, VUMPString::Format(496, cash)));
    if (item != 0) addMessage(2, VUMPString::Format(190, joined, accountlinks::itemName(static_cast<uint32_t>(item))));
}

// Takes the reply's own verdict on the two weekly game missions instead of counting games as
// onMissionToday does. A mission the reply doesn't mention keeps its state.
void cAccount::updateWeeklyMissionState(const Json::Value& reply) {
    char buf[256];
    if (const Json::Value* p = find(reply, "play6")) {
        if (B(*p, "rewarded")) {
            m_mission.sixGameState = 2;
        } else if (B(*p, "cleared")) {
            m_mission.sixGameState = 1;
            // "before-cleared" marks a mission that was already cleared earlier. Testing it keeps
            // the congratulation to the round that actually cleared the mission.
            if (!B(*p, "before-cleared")) addMessage(12, getMissionSixGamePlayMessage(buf, sizeof(buf)));
        } else {
            m_mission.sixGameState = 0;
        }
    }
    if (const Json::Value* p = find(reply, "playall")) {
        if (B(*p, "rewarded")) {
            m_mission.allGameState = 2;
        } else if (B(*p, "cleared")) {
            m_mission.allGameState = 1;
            if (!B(*p, "before-cleared")) addMessage(10, getMissionAllGamePlayMessage(buf, sizeof(buf)));
        } else {
            m_mission.allGameState = 0;
        }
    }
}

void cAccount::assignGameCntMissionData(const Json::Value& dailyplay) {
    // A cleared mission whose reward is still waiting is left alone. Otherwise the line that
    // writes 0 below would take the claim away after the next round.
    if (m_mission.playState == 1) return;
    m_mission.playGame = I(dailyplay, "game");
    m_mission.playCount = playCountOf(dailyplay);
    m_mission.playState = B(dailyplay, "rewarded") ? 2 : 0;
}

void cAccount::assignAllGameMissionData(const Json::Value& reply) {
    // Refreshes only the count, from "gameranking" and not the "ranking" list of the login. The
    // six-game and all-game states are not touched here.
    m_mission.gamesPlayed = countScored(reply, "gameranking");
}

// Applies the outcome of a reward claim to the mission named by key. With rewarded false the
// mission goes back to 0, not to 1, and an unknown key changes nothing.
void cAccount::rewardedMissionState(const std::string& key, bool rewarded) {
    const int v = rewarded ? 2 : 0;
    sMission& m = m_mission;
    if (key == "today_score") {
        m.todayState = v;
    } else if (key == "today_gm_cnt") {
        m.playState = v;
        m.playCount = 0;
    } else if (key == "week_all_game") {
        m.allGameState = v;
        // This count serves the six-game mission too. The "week_sixgame" branch leaves it alone,
        // because the all-game mission may still be counting with it.
        m.gamesPlayed = 0;
    } else if (key == "week_attend") {
        m.attendState = v;
        m.attendDays = 0;
    } else if (key == "week_sixgame") {
        m.sixGameState = v;
    } else if (key == "today_care") {
        m.careDayState = v;
    } else if (key == "week_care") {
        m.careWeekState = v;
    } else if (key == "quelbo_clear_1") {
        m.quelboPlay1State = v;
    } else if (key == "quelbo_clear_5") {
        m.quelboPlay5State = v;
    }
}

// The lookup that onLogin hands to cSetting for its mission marks. An unknown key gives -1, which
// no real state uses; the two quelbo keys accepted by rewardedMissionState are unknown here.
int cAccount::getMissionState(const std::string& key) const {
    const sMission& m = m_mission;
    if (key == "today_score") return m.todayState;
    if (key == "today_gm_cnt") return m.playState;
    if (key == "week_attend") return m.attendState;
    if (key == "week_sixgame") return m.sixGameState;
    if (key == "week_all_game") return m.allGameState;
    if (key == "today_care") return m.careDayState;
    if (key == "week_care") return m.careWeekState;
    return -1;
}

bool cAccount::isShowMissionPopup(bool force) const {
    if (force) return true;
    for (const sLobbyMsg& msg : m_lobbyMsgs) {
        switch (msg.kind) {
        // Kinds 10, 11 and 12 are the all-game, attendance and six-game messages queued above. The
        // gift messages of onMissionInvite have kind 2 and don't open the popup by themselves.
        case 1: case 9: case 10: case 11: case 12: case 13: case 14: return true;
        default: break;
        }
    }
    return false;
}

// --- mission texts --------------------------------------------------------------------

std::string cAccount::missionText(const std::string& inner) const { return VUMPString::Format(290, inner); }

char* cAccount::getTodayMissionClearMessage(char* buf, size_t size) const {
    // Without a game for today there is no text: the result is null and buf is left unwritten, so
    // callers must check the return value and not read the buffer.
    if (m_mission.todayGame <= 0) return nullptr;
    const int target = m_mission.todayTarget;
    // Scores from 10,000 up are shown in units of ten thousand: 9999 is printed as it is, while
    // 30000 passes 3 to text 181.
    const std::string score = target < 10000 ? std::to_string(target) : VUMPString::Format(181, target / 10000);
    return writeOut(VUMPString::Format(184, accountlinks::gameName(m_mission.todayGame), score), buf, size);
}

char* cAccount::getMissionGameCntMessage(char* buf, size_t size) const {
    // The literal 3 is the goal shown to the player. It has to stay equal to the threshold that
    // onMissionToday compares playCount with.
    return writeOut(missionText(VUMPString::Format(269, accountlinks::gameName(m_mission.playGame), 3)), buf, size);
}

char* cAccount::getMissionAllGamePlayMessage(char* buf, size_t size) const {
    return writeOut(missionText(VUMPString::Format(275, "")), buf, size);
}

char* cAccount::getMissionAttendedMessage(char* buf, size_t size) const {
    return writeOut(missionText(VUMPString::Format(277, "")), buf, size);
}

char* cAccount::getMissionSixGamePlayMessage(char* buf, size_t size) const {
    return writeOut(missionText(VUMPString::Format(279, "")), buf, size);
}

// --- recommendation -------------------------------------------------------------------

void cAccount::setRecom(const Json::Value& value) {
    m_recom.newCount = I(value, "new-recomcount", 0);
    m_recom.oldCount = I(value, "old-recomcount", 0);
    m_recom.addCash = positiveIn(value, "addCash");
    m_recom.addCoin = positiveIn(value, "addCoin");
    m_recom.newCharacter = I(value, "newcharacter", 0);
    // A reply that doesn't say counts as already recommended.
    m_recom.recommended = B(value, "recommended", true);
}

// Drops only the gifts. The two recommendation counts and the recommended flag stay as setRecom
// left them.
void cAccount::clearRecom() {
    m_recom.addCash = 0;
    m_recom.addCoin = 0;
    m_recom.newCharacter = 0;
}

void cAccount::onRecomm(const Json::Value& reply) { takeCoin(reply); }

// --- pet missions ---------------------------------------------------------------------

cAccount::sPetMission& cAccount::GetPetMission(int kind) {
    if (kind >= 0 && kind < 3) return m_petMissions[kind];
    // No such mission: a blank record, so a caller's write lands nowhere that counts.
    static sPetMission scratch;
    // Blanked on every call, so what one caller wrote through a bad kind isn't seen by the next.
    // All bad kinds share this one object, so a reference to it shouldn't be kept.
    scratch = sPetMission();
    return scratch;
}

// Returns a copy, unlike GetPetMission: changing the result doesn't change the account.
cAccount::sPetMission cAccount::getPetMissionState(int kind) const {
    return (kind >= 0 && kind < 3) ? m_petMissions[kind] : sPetMission();
}

// Loads the step tables that petMissionInit searches for the next reward, so it has to run before
// it, as onLogin does.
void cAccount::petMissionRewardInit(const Json::Value& reply) {
    struct Row { const char* key; int kind; const char* reward; };
    // Each mission pays in one currency: kind 0 in coins, kinds 1 and 2 in cash. The kind numbers
    // must match the table in petMissionInit, since both index m_petMissions.
    static const Row kRows[3] = {{"pet-mission-level10-script", 1, "reward-cash"},
                                 {"pet-mission-buy-script", 0, "reward-coin"},
                                 {"pet-mission-getcoin-script", 2, "reward-cash"}};
    for (const Row& row : kRows) {
        const Json::Value* list = array(reply, row.key);
        if (!list) continue;
        sPetMission& m = m_petMissions[row.kind];
        int i = 0;
        for (const Json::Value& e : *list) {
            // The step arrays hold four entries; further ones are ignored, and with a shorter list
            // the remaining slots keep their values.
            if (i >= 4) break;
            m.stepCount[i] = I(e, "count");
            m.stepReward[i] = I(e, row.reward);
            ++i;
        }
    }
}

void cAccount::petMissionInit(const Json::Value& reply) {
    static const struct { const char* key; int kind; } kRows[3] = {
        {"pet-mission-level10", 1}, {"pet-mission-buy", 0}, {"pet-mission-getcoin", 2}};
    for (const auto& row : kRows) {
        const Json::Value* v = find(reply, row.key);
        if (!v) continue;
        sPetMission& m = m_petMissions[row.kind];
        m.current = I(*v, "current", 0);
        m.next = I(*v, "next", 0);
        m.rewarded = I(*v, "rewarded", 0);
        for (int i = 0; i < 4; ++i) {
            // The reward is found by the step whose count equals the next goal. With step counts
            // 1, 3, 5, 10 and a next goal of 5, index 2 matches and stepReward[2] is taken.
            // Without a match the reward field keeps its value.
            if (m.stepCount[i] == m.next) {
                if (row.kind == 0)
                    m.nextCoinReward = m.stepReward[i];
                else
                    m.nextCashReward = m.stepReward[i];
                break;
            }
        }
    }
}

void cAccount::setPetMissionState(int kind, const Json::Value& value) {
    // The check protects the array access and also the hint text number below, which runs from 478
    // to 480 for the kinds 0 to 2.
    if (kind < 0 || kind > 2) return;
    sPetMission& m = m_petMissions[kind];
    m.current = I(value, "current", 0);
    m.next = I(value, "next", 0);
    m.rewarded = I(value, "rewarded", 0);
    if (m.isStateCleard()) accountlinks::showHint(VUMPString::Format(478 + kind));
}

// --- attendance -----------------------------------------------------------------------

namespace {
// The reply counts months from 0, while the time object takes them from 1: month 0 becomes 1 and
// month 11 becomes 12.
void readAttendDate(const Json::Value& v, VUMPTime& t, int& weekday) {
    // In range before the month is moved to count from 1 (a hostile month would overflow).
    t.set(IIn(v, "year", 0, 4095), IIn(v, "month", 0, 11) + 1, IIn(v, "day", 1, 31), IIn(v, "hour", 0, 23),
          IIn(v, "minute", 0, 59));
    weekday = IIn(v, "weekday", 1, 7);
}
} // namespace

// Begin and end are read independently, so a reply with just one of them leaves the other date as
// it was.
void cAccount::setAttendancePurchaseNew(const Json::Value& reply) {
    if (const Json::Value* b = find(reply, "attend7-begin")) readAttendDate(*b, m_atEvent.begin, m_atEvent.beginWeekday);
    if (const Json::Value* e = find(reply, "attend7-end")) readAttendDate(*e, m_atEvent.end, m_atEvent.endWeekday);
}

void cAccount::setAttendanceEvent(const Json::Value& reply) {
    m_atEvent.newCharacter = I(reply, "new-character", 0);
    // 0 means the attendance reward holds no character, so nothing is added to the account's list.
    if (m_atEvent.newCharacter != 0) addCharacter(static_cast<uint32_t>(m_atEvent.newCharacter));
    m_atEvent.rewardedToday = true;
    getU(reply, "life", m_ball);
    getU(reply, "maxlife", m_lifeMax);
    takeCoin(reply);
    takeMilk(reply);
    m_atEvent.petCoupon = B(reply, "premium-pet-coupon", false);
    m_atEvent.addCash = I(reply, "addcash", 0);
    m_atEvent.addCoin = I(reply, "addcoin", 0);
    m_atEvent.addLife = I(reply, "addlife", 0);
    uint32_t now, next;
    // Both times are needed, because the charge time is a server time and only "now" tells how to
    // move it. With server now 1000, device 1060 and next 1300, the offset is 60 and the stored
    // time is 1360.
    if (getU(reply, "now", now) && getU(reply, "nextlifecharge", next)) {
        const int64_t off = static_cast<int64_t>(eng::Clock::now()) - static_cast<int64_t>(now);
        // 0 means that no charge is due. It is kept as 0, since shifting it would turn it into an
        // ordinary-looking time.
        m_nextLifeCharge = next != 0 ? shift(next, off) : 0;
    }
}

// --- bingo ----------------------------------------------------------------------------

const int cAccount::sBingoEvent::kDefaultBoard[9] = {9, 17, 20, 10, 28, 5, 24, 23, 8};

void cAccount::sBingoEvent::init() { init(kDefaultBoard); }

void cAccount::sBingoEvent::init(const int board[9]) {
    // Cells are numbered row by row from the top left, 0 to 8. The eight lines are the three rows,
    // the three columns and the two diagonals.
    static const int kLines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                     {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
    for (int i = 0; i < 9; ++i) {
        cells[i].gameType = board[i];
        cells[i].played = false;
    }
    for (int l = 0; l < 8; ++l) {
        for (int k = 0; k < 3; ++k) lines[l].cells[k] = kLines[l][k];
        lines[l].done = false;
    }
    itemLayerPopup = false;
    reward = false;
    completions = 0;
}

// Recomputes each line from the played flags, so a line can also go back to not done. While
// isShowPopup() is false the line flags stay as they were.
void cAccount::sBingoEvent::checkBingo() {
    if (!isShowPopup()) return;
    for (sLine& l : lines) l.done = cells[l.cells[0]].played && cells[l.cells[1]].played && cells[l.cells[2]].played;
}

int cAccount::sBingoEvent::getPlayedGameCount() const {
    int n = 0;
    // A played cell counts only while its game is still in the game list, so a board whose played
    // games have all left the list shows the guide again.
    for (const sCell& c : cells)
        if (c.played && accountlinks::isValidGameType(c.gameType)) ++n;
    return n;
}

bool cAccount::sBingoEvent::isShowGuide() const { return getPlayedGameCount() == 0; }

// Points at the centre cell until a first listed game has been played; after that -1 means no
// hint.
int cAccount::sBingoEvent::getNextGameBingoIndex() const { return isShowGuide() ? 4 : -1; }

void cAccount::setBingoEvent(const Json::Value& reply) {
    sBingoEvent& b = m_bingo;
    const Json::Value* ev = find(reply, "lockin_event");
    // Without the event only the item-layer popup flag is dropped. The cells, lines and completion
    // counts of the last event reply remain.
    if (!ev) {
        b.itemLayerPopup = false;
        return;
    }
    b.itemLayerPopup = S(*ev, "newUserEventPop", "N") == "Y";
    // Saved before the new value overwrites it, so the two can be compared to see whether this
    // reply completed another line.
    b.prevCompletions = b.completions;
    // Tested from the highest flag down, because the first hit decides: with "complete_1" and
    // "complete_2" both set the result is 2.
    if (I(*ev, "complete_3") != 0)
        b.completions = 3;
    else if (I(*ev, "complete_2") != 0)
        b.completions = 2;
    else if (I(*ev, "complete_1") != 0)
        b.completions = 1;
    else
        b.completions = 0;
    b.reward = S(*ev, "bingo", "N") == "Y";
    for (int i = 0; i < 9; ++i) {
        // The keys name row and column from 1: cell 5 gives row 5 / 3 + 1 = 2 and column 5 % 3 + 1
        // = 3, hence "game_23".
        const std::string key = "game_" + std::to_string(i / 3 + 1) + std::to_string(i % 3 + 1);
        b.cells[i].played = I(*ev, key.c_str(), 0) != 0;
    }
    if (const Json::Value* v = find(reply, "lockin-begin")) readAttendDate(*v, b.lockinBegin, b.lockinBeginWeekday);
    if (const Json::Value* v = find(reply, "lockin-end")) readAttendDate(*v, b.lockinEnd, b.lockinEndWeekday);
    // Has to come after the cell loop, since the lines are worked out from the played flags just
    // written.
    b.checkBingo();
}

// --- regular event --------------------------------------------------------------------

cPopupLayer* cAccount::getRegularMissionPopup() {
    m_regularPopupShown = true;
    return m_regularEvent ? m_regularEvent->getMissionListPopup() : nullptr;
}

cPopupLayer* cAccount::getViewStuffe(const std::string& page, bool show) {
    // The flag is tested as well as the pointer: onLogin clears the flag for each login and sets
    // it again only when the reply carries "regularEvent". Callers get null when there is no
    // event.
    return (m_regularEventOn && m_regularEvent) ? m_regularEvent->getStuffsViewPopup(page, show) : nullptr;
}

// kind has no influence. The integer playCount selects the getStuffsViewPopup overload that
// differs from the page-and-show one used by getViewStuffe.
cPopupLayer* cAccount::getRegularGuidePopup(int kind, int playCount) {
    (void)kind;
    return (m_regularEventOn && m_regularEvent) ? m_regularEvent->getStuffsViewPopup(playCount) : nullptr;
}

cPopupLayer* cAccount::getRegularStorePopup() {
    return (m_regularEventOn && m_regularEvent) ? m_regularEvent->getStorePopup() : nullptr;
}

bool cAccount::isRegularEventAllClear() const { return m_regularEvent ? m_regularEvent->getIsDailyAllClear() : false; }
// Without an event controller both popups count as closed, so code that waits for them to close
// isn't held up.
bool cAccount::isRegularListClosed() const { return m_regularEvent ? m_regularEvent->getIsListPopupClosed() : true; }
bool cAccount::isRegularStuffClosed() const { return m_regularEvent ? m_regularEvent->getIsStuffPopupClosed() : true; }

// Updates the coin balance and the unread-message count, then returns the granted amount for the
// caller, or 0 when the reply names none.
int cAccount::setRegularEventStuffReward(const Json::Value& reply) {
    takeCoin(reply, false);
    getU(reply, "unread-messages", m_unreadMessages);
    return I(reply, "addCoin", 0);
}

// --- ranking mission ------------------------------------------------------------------

void cAccount::setEveryRankMission(const Json::Value& value) {
    sEveryRankMission& m = m_everyRankMission;
    m.rewardCash = S(value, "type") == "cash";
    m.missionScore = U(value, "mission_score", 0);
    m.amount = I(value, "amount", 0);
    const uint32_t now = U(value, "now", 0);
    const uint32_t midnight = U(value, "midnight", 0);
    // A reply without "now" gives offset 0, so midnight is taken as a device time unchanged. With
    // now 5000, midnight 8600 and device time 5030, the offset is 30 and the mission ends at 8630.
    const int64_t off = now != 0 ? static_cast<int64_t>(eng::Clock::now()) - static_cast<int64_t>(now) : 0;
    m.endTime = shift(midnight, off);
    // A goal of 0 means no goal was given; without the first test any score would meet it. The
    // flag is only set here and not cleared.
    if (m.missionScore != 0 && accountlinks::localUser().score >= m.missionScore) m.done = true;
}

// An endTime of 0 counts as no mission, whatever the clock says.
bool cAccount::sEveryRankMission::isExist() const { return endTime != 0 && endTime >= deviceNow(); }

bool cAccount::sEveryRankMission::isExpired() const { return deviceNow() >= endTime; }

// Uses the common state codes but gives only 0 or 2, as there is no waiting-reward step. The score
// is read afresh, so the state can turn 2 before done is set.
int cAccount::sEveryRankMission::getState() const {
    if (done) return 2;
    return accountlinks::localUser().score >= missionScore ? 2 : 0;
}

std::string cAccount::sEveryRankMission::getTitleText() const { return VUMPString::Get(577); }

std::string cAccount::sEveryRankMission::getDescText() const {
    return VUMPString::Format(578, std::to_string(missionScore));
}

std::string cAccount::sEveryRankMission::getRewardText() const {
    // Built in two steps: the amount goes into the cash text 575 or the other reward text 574, and
    // the result is then placed into the frame text 579.
    return VUMPString::Format(579, VUMPString::Format(rewardCash ? 575 : 574, amount));
}

// --- daily points ---------------------------------------------------------------------

void cAccount::setDailyPoint(const Json::Value& reply) {
    const Json::Value* r = find(reply, "rouletteGacha");
    // A reply without the roulette part leaves the points, their maximum and the refresh flag
    // alone.
    if (!r) return;
    const int p = I(*r, "gachaPoint");
    // Compared before m_dailyPoint is overwritten below, or a change could not be noticed. The
    // hint is raised only while today's reward hasn't been taken.
    if (static_cast<uint32_t>(p) != m_dailyPoint) {
        m_dailyPointRefresh = true;
        if (!g_rouletteGacha.GetTodayReward()) g_rouletteGacha.SetIsHint(true);
    }
    m_dailyPoint = static_cast<uint32_t>(p);
    m_dailyPointMax = 0;
    const Json::Value* script = object(*r, "todayMissionScript");
    // The maximum comes from the first script entry only. The empty test is needed because begin()
    // of an empty value must not be dereferenced; the maximum is then 0.
    if (script && !script->empty()) m_dailyPointMax = static_cast<uint32_t>(I(*script->begin(), "amount"));
}

// Clears the points and the used points but keeps m_dailyPointMax, which is set from a reply in
// setDailyPoint.
void cAccount::resetDailyPoint(bool refresh) {
    m_dailyPoint = 0;
    m_dailyPointUsed = 0;
    m_dailyPointRefresh = refresh;
}

// --- recommended game, hit and best games ---------------------------------------------

void cAccount::setRecomGameCount(const Json::Value& value) {
    m_recomGameCount = I(value, "count", 0);
    // Five rounds are needed: a count of 4 is not yet a success, 5 is.
    m_recomGameSuccess = m_recomGameCount > 4;
}

void cAccount::setHitGameChange(const Json::Value& value) { accountlinks::setHitCategory(value); }

void cAccount::setIncludeTotalScoreType(const Json::Value& reply) {
    const Json::Value* list = array(reply, "bestgames");
    // A missing list keeps the former set, whereas an empty one clears it. Entries that can't be
    // read as an integer are skipped below.
    if (!list) return;
    m_bestGames.clear();
    for (const Json::Value& v : *list) {
        int type;
        if (toI(v, type)) m_bestGames.insert(type);
    }
}

// The flag alone isn't enough: it says what the free time covers, while isFreeGameTime() says
// whether that time is running.
bool cAccount::isFreeAllGameTime() const { return m_freeGame.coversAll && isFreeGameTime(); }
