// Construction, reset, currencies, lives and their charge, the local push alarms and the
// session flags of the account. Lives and unlimited-lives times are device-clock seconds
// (eng::Clock); a server time is moved onto that clock when a reply is read.
//
// --- index ---
// construction, currencies and lives, alarms, session flags
#include "Classes/data/cAccount.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/data/cSetting.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cRegularSpecialEventLayer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <cstdio>

using namespace acctjson;

namespace {
// Narrowed to 32 bits so that it compares directly with m_lifeTime and m_nextLifeCharge, which are
// unsigned 32-bit seconds.
uint32_t deviceNow() { return static_cast<uint32_t>(eng::Clock::now()); }

// How a reply's balance is read: the command always sends it (a missing member counts as
// unreadable), sends it only sometimes (only a member present but unreadable counts), or the reply
// is the answer of "refresh" (an unreadable member is kept and not asked for again).
enum class Ask { kRequired, kWhenPresent, kNever };

// Every balance a reply carries is read here.
void takeBalance(const Json::Value& reply, const char* key, Ask ask, uint32_t& balance) {
    if (getU(reply, key, balance)) return;
    // For a member the command sends only sometimes, absence is normal news, so nothing is logged
    // or asked for.
    if (ask == Ask::kWhenPresent && !has(reply, key)) return;
    // Stops here because another request after an unreadable "refresh" answer could repeat without
    // end.
    if (ask == Ask::kNever) {
        eng::log("[W] cAccount - the \"refresh\" answer has no readable \"%s\": the balance shown stays", key);
        return;
    }
    eng::log("[W] cAccount - a reply without a readable \"%s\": the balance shown stays until \"refresh\" answers", key);
    accountlinks::requestRefresh();
}

Ask askFor(bool required) { return required ? Ask::kRequired : Ask::kWhenPresent; }

// The commands whose replies carry the coins or rubies after what they charged or paid.
const char* const kBalanceCommands[] = {
    "startgame", "startgame2", "moretime", "buy", "buyitem", "linebalance", "purchase", "levelup",
    "pet/buy", "pet/sell", "pet/levelup", "pet/getcoin", "tournament/signup", "event", "attend7",
    "checkmessage", "gacha", "roulette", "catcare/act", "catcare/getbonus", "timeline", "recom",
    "invite", "lastweek", "message", "pick", "boast", "regularEvent-confirm", "every/mission",
};
} // namespace

// --- construction ---------------------------------------------------------------------

cAccount::cAccount() {
    m_lifeMax = 5;
    m_mapped = true;
    m_recomGameSuccess = true;
    m_bingo.init();
    m_careBonus.clear();
    m_boastReceive.reset();
    m_timeLineReward.reset();
}

cAccount::~cAccount() { destroy(); }

// Fields not listed here, such as m_lifeMax, the pets and the inventory, keep their values across
// a new login.
void cAccount::clear() {
    m_lifeTime = 0;
    m_ball = 0;
    m_anno.clear();
    m_anno2.clear();
    m_weekFirst = false;
    m_dayFirst = false;
    m_milk = 0;
    m_nextLifeCharge = 0;
    m_coin = 0;
    m_character = 0;
    m_invites = 0;
    m_unreadMessages = 0;
    // Keeps isReviewPopup() false until the flag is set back to false.
    m_reviewSent = true;
    m_magic.reset();
    // The next login says again whether its attendance is due.
    m_atEvent = sAtEvent();
    m_characters.clear();
    m_bonuses.clear();
    m_ranks.clear();
    m_itemEffects.clear();
    m_newUser = false;
    m_gameStartCnt = 0;
    m_login = false;
    m_withdraw = false;
    m_checkedItems.clear();
    m_grantedCharacter = 0;
    m_lobbyMsgs.clear();
    // State 2 (rewarded) leaves these four missions with nothing to claim until a later state is
    // stored; the record's own default for three of them would be 0, open.
    m_mission.todayState = 2;
    m_mission.playState = 2;
    m_mission.allGameState = 2;
    m_mission.attendState = 2;
    m_recom.clear();
    m_magicFree = false;
    m_inviteTimes.clear();
    m_inviteListLoaded = false;
    m_rankLists.clear();
    m_specialPurchase.clear();
    clearSpecialPackage();
    m_loginEventCoin = 0;
    m_bestGames.clear();
    m_champion.clear();
}

// May run more than once, as the destructor also calls it: the pointer is nulled after the
// release, so the controller is released a single time.
void cAccount::destroy() {
    m_rankLists.clear();
    m_inviteListLoaded = false;
    if (m_regularEvent) {
        m_regularEvent->release();
        m_regularEvent = nullptr;
    }
}

// --- currencies and lives -------------------------------------------------------------

std::string cAccount::getMilkString() const { return cStringUtil::getStringFromUInt(m_milk); }

void cAccount::takeCoin(const Json::Value& reply, bool required) { takeBalance(reply, "coin", askFor(required), m_coin); }

void cAccount::takeMilk(const Json::Value& reply, bool required) { takeBalance(reply, "cash", askFor(required), m_milk); }

void cAccount::takeCoin(const Json::Value& reply, const char* key, bool required) {
    takeBalance(reply, key, askFor(required), m_coin);
}

void cAccount::takeMilk(const Json::Value& reply, const char* key, bool required) {
    takeBalance(reply, key, askFor(required), m_milk);
}

void cAccount::onRefresh(const Json::Value& reply) {
    takeBalance(reply, "coin", Ask::kNever, m_coin);
    takeBalance(reply, "cash", Ask::kNever, m_milk);
}

// Matches the whole name, case included. A new command whose reply carries coins or rubies needs
// an entry in the table, or losing its reply would leave an outdated balance on screen with no
// refresh.
bool cAccount::replyCarriesBalance(const std::string& command) {
    for (const char* c : kBalanceCommands)
        if (command == c) return true;
    return false;
}

void cAccount::onBalanceReplyLost(const std::string& command) {
    if (!replyCarriesBalance(command)) return;
    eng::log("[W] cAccount - the \"%s\" reply was lost: the balance shown stays until \"refresh\" answers", command.c_str());
    accountlinks::requestRefresh();
}

std::string cAccount::getBallString() const {
    char buf[16];
    std::snprintf(buf, sizeof(buf), "%d", static_cast<int>(m_ball));
    return buf;
}

void cAccount::onLife(const Json::Value& reply) {
    getU(reply, "life", m_ball);
    getU(reply, "maxlife", m_lifeMax);
    uint32_t now, next;
    // Both timers move only with a reply that carries the server's clock and the charge time.
    if (getU(reply, "now", now) && getU(reply, "nextlifecharge", next)) {
        // The offset is signed because the device clock may run behind the server's. With the
        // device at 1000 and the server at 1300 it is -300, so a charge due at server time 1500
        // falls at 1200 here, still 200 seconds away.
        const int64_t off = static_cast<int64_t>(eng::Clock::now()) - static_cast<int64_t>(now);
        // Zero means that no charge is pending, so it is kept as zero and not shifted into a time.
        m_nextLifeCharge = next != 0 ? shift(next, off) : 0;
        uint32_t lifetime;
        // A reply without "lifetime" leaves the unlimited-lives end as it was, while an explicit 0
        // ends it.
        if (getU(reply, "lifetime", lifetime)) m_lifeTime = lifetime != 0 ? shift(lifetime, off) : 0;
    }
}

// True does not tell whether out was written: a caught-up life with another charge still pending
// gives both true and a new text.
bool cAccount::getChargeTimeString(std::string& out) {
    bool changed = false;
    const uint32_t now = deviceNow();
    // Grants one life for each charge time that has passed. With 2 of 5 lives, a charge at 1000
    // and the clock at 1400, the lives go to 4 and the next charge to 1600, and the text becomes
    // "3:20".
    while (m_nextLifeCharge != 0 && m_nextLifeCharge < now) {
        ++m_ball;
        changed = true;
        if (m_ball < m_lifeMax)
            m_nextLifeCharge += kLifeChargeSeconds;
        else
            m_nextLifeCharge = 0;
    }
    if (m_nextLifeCharge != 0) {
        // Cannot wrap, since the loop leaves a pending charge at or after now; one due this very
        // second shows "0:00".
        const uint32_t wait = m_nextLifeCharge - now;
        char buf[32];
        std::snprintf(buf, sizeof(buf), "%d:%02d", static_cast<int>(wait / 60), static_cast<int>(wait % 60));
        out = buf;
    } else {
        changed = true;
    }
    return changed;
}

bool cAccount::getLifeTimeString(std::string& out) {
    const uint32_t now = deviceNow();
    // An end time of 0 also lands here, so an account without unlimited lives gets true and an
    // untouched out.
    if (m_lifeTime < now) {
        m_lifeTime = 0;
        return true;
    }
    const uint32_t left = m_lifeTime - now;
    const int days = static_cast<int>(left / 86400);
    const int hours = static_cast<int>((left % 86400) / 3600);
    const int minutes = static_cast<int>((left % 3600) / 60);
    const int seconds = static_cast<int>(left % 60);
    // Shows the largest non-zero unit alone: 90061 seconds is 1 day, 1 hour, 1 minute and 1
    // second, but reads as 1 day.
    if (days != 0)
        out = VUMPString::Format(505, days);
    else if (hours != 0)
        out = VUMPString::Format(506, hours);
    else if (minutes != 0)
        out = VUMPString::Format(507, minutes);
    else
        out = VUMPString::Format(508, seconds);
    return false;
}

bool cAccount::getLifeTimeDetailString(std::string& out) const {
    const int32_t left = static_cast<int32_t>(m_lifeTime - deviceNow());
    // The unsigned cast turns a negative remainder into a huge number, so one test refuses both a
    // passed end and one a full day or more away. 7384 seconds left passes and gives 2 hours and 3
    // minutes.
    if (static_cast<uint32_t>(left) > 86399) return false;
    out = VUMPString::Format(20, left / 3600, (left % 3600) / 60);
    return true;
}

bool cAccount::isRemainLife() const {
    // The end time is compared with zero, not with the clock; getLifeTimeString() is what zeroes a
    // passed one.
    if (m_ball > 0 || m_lifeTime != 0) return true;
    const int type = accountlinks::currentGameType();
    return isFreePlay(type) || isFreeGameTime(type);
}

uint32_t cAccount::getChargeTimeSec() const {
    const uint32_t now = deviceNow();
    return (m_nextLifeCharge != 0 && m_nextLifeCharge > now) ? m_nextLifeCharge - now : 0;
}

uint32_t cAccount::getBallMaxChargeTime() const {
    if (m_lifeTime != 0 && m_lifeTime < deviceNow()) return 0;
    // Also protects the unsigned subtraction below, which would wrap if the lives exceeded the
    // maximum.
    if (m_ball >= m_lifeMax) return 0;
    // The pending charge supplies one missing life and each further one takes a full period: 2 of
    // 5 lives with 120 seconds to wait gives 2 * 300 + 120 = 720.
    const int64_t t = static_cast<int64_t>(m_lifeMax - m_ball - 1) * kLifeChargeSeconds + getChargeTimeSec();
    return t > 0 ? static_cast<uint32_t>(t) : 0;
}

// --- alarms ---------------------------------------------------------------------------

void cAccount::checkAlram() {
    // Returning here leaves the lock as it was, unlike the normal way out.
    if (!cPetData::IsService()) return;
    bool lifeAllowed = false;
    bool coinAllowed = false;
    if (m_login && !m_alarmLock) {
        lifeAllowed = m_localpush.isEnabledChargeLife();
        coinAllowed = m_localpush.isEnabledChargeCoin();
    }
    // No reply sets the lives-full permission; when something does, the alarm is ready.
    if (lifeAllowed) {
        const uint32_t t = getBallMaxChargeTime();
        if (t != 0 && t <= 0xEFFFFFFFu) {
            // Picks one of four consecutive texts, 527 to 530.
            const int r = static_cast<int>(eng::Random::lrand48() % 4);
            accountlinks::startAlarm(t, VUMPString::Get(526), VUMPString::Get(527 + r), "0");
        }
    }
    if (coinAllowed) {
        const uint32_t t = g_petdata.getRemainChargeTime(m_currentPetSerial);
        if (t != 0 && t <= 0xEFFFFFFFu) {
            const int r = static_cast<int>(eng::Random::lrand48() % 4);
            const char* name = g_petdata.getPetName(getCurrentPetId());
            // A pet without a name gives an empty string, because a null pointer must not reach
            // the formatter.
            const std::string text = VUMPString::Format(532 + r, name ? name : "");
            accountlinks::startAlarm(t, VUMPString::Get(531), text, "1");
        }
    }
    // Set even when no alarm was started, so later calls start none until checkAlramUnLock().
    m_alarmLock = true;
}

// --- session flags --------------------------------------------------------------------

bool cAccount::isReviewPopup() {
    // At least three game starts are needed. A refusal changes nothing, so the question can be
    // asked again later.
    if (m_reviewSent || m_gameStartCnt <= 2 || g_Setting.isWriteTodayReveiw()) return false;
    // Asking uses up the popup: a caller that gets true has to show it, as the next call gives
    // false.
    m_reviewSent = true;
    return true;
}

void cAccount::onEvent(const Json::Value& reply) {
    takeCoin(reply);
    takeMilk(reply);
    m_reviewSent = true;
    // Posted after both balances are stored, so that listeners reading the account find the new
    // values.
    accountlinks::post("changecash");
}
