// Round start and end, the values the mini-games read at round start, and the player's
// characters with their experience. An index taken from a reply or the settings file (a
// costume index) is checked against the list it indexes before use.
//
// --- index ---
// round start, round end, experience and effects, characters, experience table
#include "Classes/data/cAccount.h"

#include "Classes/core/VUMPString.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"

#include <climits>

using namespace acctjson;

namespace {
// Rising experience thresholds, used in neighbouring pairs by getPercent, which divides by the gap
// between two entries, so two equal neighbours would divide by zero. The bounds 15 in GetExp and
// 14 in getPercent are written out there and must change together with the size of this table.
const uint32_t kExpTable[15] = {0,     500,   1500,  3500,  7500,   12700,  19200, 29350,
                                33858, 41740, 50018, 70711, 112716, 175725, 280949};

// Adds to out without clearing it, so that several lists can be gathered in one vector. A missing
// list adds nothing, an entry that toI rejects is skipped, and repeated numbers are kept.
void appendInts(const Json::Value& reply, const char* key, std::vector<int>& out) {
    const Json::Value* list = array(reply, key);
    if (!list) return;
    for (const Json::Value& v : *list) {
        int n;
        if (toI(v, n)) out.push_back(n);
    }
}
} // namespace

// --- round start ----------------------------------------------------------------------

void cAccount::onGameStart(const Json::Value& reply) {
    increaseGameStartCnt();
    onLife(reply);
    m_timeExtendCnt = 0;
    setInventoryFromJson(reply);
    takeCoin(reply);
    m_petTimeBonus = static_cast<float>(D(reply, "time-bonus", 0.0));
    m_magicItemCode = static_cast<int>(U(reply, "magic-itemcode", 0));
    // Both lists below land in this one vector, so it is emptied once, before the first of them.
    // Without this the effects of the previous round would carry over.
    m_itemEffects.clear();
    appendInts(reply, "effects", m_itemEffects);
    appendInts(reply, "petEffects", m_itemEffects);
    m_magic.magic1 = U(reply, "magic1");
    m_magic.magic2 = U(reply, "magic2");
    m_magic.magicstep = U(reply, "magicstep", 1);
    m_gameKey = S(reply, "gamekey");
    setFreePlay(reply);
    m_logSerial = static_cast<int>(U(reply, "log_serial"));
}

// A weighted sum in which each effect code has its own factor. If getItemEffect gives 1 for code 2
// and 2 for code 5, and 0 for the rest, the result is 5 + 20 = 25.
int cAccount::getExtendTime() const {
    return 5 * getItemEffect(2) + 10 * getItemEffect(5) + 3 * getItemEffect(31) + 7 * getItemEffect(52) +
           4 * getItemEffect(61) + 2 * getItemEffect(55);
}

int cAccount::getStartZunk() const { return 3 * getItemEffect(4) + 6 * getItemEffect(7) + 10 * getItemEffect(49); }

int cAccount::getShieldCount() const { return getItemEffect(3) + 2 * getItemEffect(6); }

// The pairs follow no formula (200028 gives 103, but 200029 gives 400), so a new type needs its
// own case. 0 means that the type has no item code.
int cAccount::GetItemCode(int rewardType) {
    switch (rewardType) {
    case 200026: return 101;
    case 200027: return 102;
    case 200028: return 103;
    case 200029: return 400;
    case 200030: return 300;
    default: return 0;
    }
}

// --- round end ------------------------------------------------------------------------

void cAccount::onGameOverPre(const Json::Value& reply, int gameType) {
    const bool maxScore = B(reply, "game_ismaxscore");
    if (maxScore) clearRankList(gameType);
    // The ranks are rebuilt from this reply alone; without a "gameranking" list they end up empty.
    m_ranks.clear();
    if (const Json::Value* list = array(reply, "gameranking")) {
        for (const Json::Value& e : *list) {
            if (!e.isObject()) continue;
            const uint32_t game = U(e, "game");
            sRank* found = nullptr;
            // One record is kept per game: a second entry for the same game overwrites the score
            // and ranking of the first. The pointer is taken after push_back, since growing the
            // list may move its elements, and it is not used beyond this pass.
            for (sRank& r : m_ranks)
                if (r.gameType == game) {
                    found = &r;
                    break;
                }
            if (!found) {
                m_ranks.push_back(sRank());
                found = &m_ranks.back();
                found->gameType = game;
            }
            found->score = U(e, "score");
            found->ranking = U(e, "ranking");
        }
    }
    // Runs after the list is read, so that "game_score" replaces the score the list gave. The
    // ranking stays as read, and a game without a record gets none here.
    if (maxScore) {
        for (sRank& r : m_ranks)
            if (static_cast<int>(r.gameType) == gameType && gameType >= 0) {
                // The gameType >= 0 test matters because a huge unsigned game number can turn
                // negative in the cast and would then match a negative gameType.
                r.score = U(reply, "game_score");
                break;
            }
    }
    setIncludeTotalScoreType(reply);
}

void cAccount::onGameOver(const Json::Value& reply, int gameType) {
    // 1-5
    setNewGamePlayed(reply);
    playNewGame(gameType);
    g_Challenge.savelastChallenge(gameType);
    // The round end always says what the balances became (the round's coins, a level's rubies).
    takeCoin(reply);
    takeMilk(reply);
    onLife(reply);
    getU(reply, "unread-messages", m_unreadMessages);
    // 6
    m_bonuses.clear();
    // Has to be filled before the getBonus calls below, which choose the messages for this round.
    if (const Json::Value* list = array(reply, "bonus")) {
        for (const Json::Value& e : *list) {
            if (!e.isObject()) continue;
            sBonus b;
            b.addcash = U(e, "addcash");
            b.addcoin = U(e, "addcoin");
            b.playcount = I(e, "playcount", 0);
            m_bonuses.insert(std::make_pair(S(e, "name"), b));
        }
    }
    // 7
    const std::string name = accountlinks::gameName(gameType);
    // A rush bonus already earned takes precedence: the notifier for a coming one is looked at
    // only when there is none, so at most one of messages 4 and 5 is added.
    if (const sBonus* rush = getBonus("rush-bonus")) {
        const int text = has(reply, "timeMachineEvent") ? 634 : 234;
        addMessage(4, VUMPString::Format(text, name, rush->playcount, rush->addcoin));
    } else if (const Json::Value* notifier = find(reply, "rush-notifier")) {
        const bool notify = B(*notifier, "notify", false);
        // The games still to play are a difference of two reply counts: both read in range, so
        // it neither overflows nor shows a negative count or bonus.
        const int playcount = IIn(*notifier, "playcount", 0, INT_MAX, 0);
        const int current = IIn(*notifier, "current-playcount", 0, INT_MAX, 0);
        const int bonuscoin = IIn(*notifier, "bonuscoin", 0, INT_MAX, 0);
        // With playcount 10 and current 7 the message says 3 games are left; with both at 10
        // nothing is added.
        if (notify && playcount > current)
            addMessage(5, VUMPString::Format(235, name, name, playcount - current, bonuscoin));
    }
    // These three checks are independent, so one round can add several of the messages.
    if (const sBonus* b = getBonus("play6")) addMessage(6, VUMPString::Format(249, b->addcoin));
    if (const sBonus* b = getBonus("playall")) addMessage(7, VUMPString::Format(250, b->addcoin));
    if (const sBonus* b = getBonus("4minute")) addMessage(8, VUMPString::Format(255, b->addcoin));
    // 8-10
    if (const Json::Value* level10 = find(reply, "pet-mission-level10")) setPetMissionState(1, *level10);
    if (B(reply, "playall-pet-coupon", false)) addMessage(20, VUMPString::Format(486, accountlinks::gameListSize()));
    increateExp(reply);
    // 11
    setMagicFree(reply);
    setSpecialPurchase(reply);
    setSpecialPackage(reply);
    setSpecialConnan(reply);
    setSpecialPurchaseNew(reply);
    setDailyPoint(reply);
    updateWeeklyMissionState(reply);
    setChampion(reply);
    setFreeGameTime(reply);
    setShopEvent(reply);
    setNewWakeup(reply);
    setWakeup2(reply);
    setBingoEvent(reply);
    SetGachaInfoJson(reply);
    // 12-14
    accountlinks::resortGameList();
    g_Setting.updateSuperItem(gameType, B(reply, "80-percent", false), B(reply, "weekfirstplay", false));
    setRubySale(reply);
    // 15
    if (const Json::Value* reward = find(reply, "rank_mission_reward")) {
        // The object's presence alone marks the mission as done; the message also needs a coin or
        // cash amount other than 0.
        const uint32_t coin = U(*reward, "addCoin", 0);
        const uint32_t cash = U(*reward, "addCash", 0);
        if (coin != 0 || cash != 0) addMessage(24, VUMPString::Format(576));
        m_everyRankMission.done = true;
    }
    // 16-18
    if (const Json::Value* buff = find(reply, "buffTime")) setBuffBonus(*buff);
    const cRouletteGacha::sProgress roulette = g_rouletteGacha.ReadProgress(reply);
    if (!roulette.hint.empty()) addMessage(25, roulette.hint);
    if (roulette.offer) g_rouletteGacha.SetGachaPopUpEnable(true);
    SetBirthdayTodayGameJson(reply);
    SetTimeLineJson(reply);
}

void cAccount::setNewGamePlayed(const Json::Value& reply) {
    if (B(reply, "firstplaystamp", false)) addMessage(19, VUMPString::Format(483));
}

void cAccount::playNewGame(int gameType) {
    if (gameType == accountlinks::newGame(0)) m_new1Played = true;
    if (gameType == accountlinks::newGame(1)) m_new2Played = true;
}

// Despite the name, the reply's experience replaces the stored value and is not added to it.
// Nothing changes while experienceUsing() holds or when the current character has no record.
void cAccount::increateExp(const Json::Value& reply) {
    if (accountlinks::experienceUsing()) return;
    sCharacter* c = getCharacter();
    if (!c) return;
    c->exp = U(reply, "exp");
    // No level below 1 is a level-up to show; one past the cap is the cap.
    const int level = sCharacter::readLevel(reply, "newlevel", 0);
    // 0 stands for "no new level" and leaves the stored level alone.
    if (level != 0) c->level = static_cast<uint32_t>(level);
}

// --- characters -----------------------------------------------------------------------

cAccount::sCharacter* cAccount::getCharacter(uint32_t code) {
    // The pointer leads into m_characters itself, so don't hold it across addCharacter or
    // UpgradeCharacter, which change that list.
    for (sCharacter& c : m_characters)
        if (c.code == code) return &c;
    return nullptr;
}

// Passes false because the records are looked up by character code, not by the code of a costume.
// The result is null when that character has no record.
cAccount::sCharacter* cAccount::getCharacter() { return getCharacter(getCurrentCharacter(false)); }

bool cAccount::isHaveCharacter(uint32_t code) const {
    for (const sCharacter& c : m_characters)
        if (c.code == code) return true;
    return false;
}

// Does not look for an existing record; with a duplicate code, getCharacter finds the earlier one.
void cAccount::addCharacter(uint32_t code) {
    sCharacter c;
    c.code = code;
    m_characters.push_back(c);
}

// The new record is a copy of the first old one with only the code changed, so experience and
// level carry over. An unknown oldCode changes nothing.
void cAccount::UpgradeCharacter(uint32_t oldCode, uint32_t newCode) {
    const sCharacter* old = getCharacter(oldCode);
    if (!old) return;
    // Copied by value, because push_back may move the elements that old points to.
    sCharacter up = *old;
    up.code = newCode;
    const size_t before = m_characters.size();
    m_characters.push_back(up);
    // Drop the old records that were there before the call; the appended one stays.
    size_t i = 0;
    // i counts records examined, not positions, so it advances even when erase has already moved
    // the iterator on. Upgrading 7 to 9 in 7, 8, 7 first gives 7, 8, 7, 9; three passes then leave
    // 8, 9. Stopping at before keeps the new record even if both codes are equal.
    for (auto it = m_characters.begin(); i < before; ++i) {
        if (it->code == oldCode)
            it = m_characters.erase(it);
        else
            ++it;
    }
}

void cAccount::onSelectCharacter(const Json::Value& reply) {
    m_character = U(reply, "character");
    uint32_t love;
    if (getU(reply, "cc-love", love)) setCareBonusLove(love);
    if (const Json::Value* care = object(reply, "care")) m_care.set(*care);
}

// A nonzero m_freeExpCharacter wins over everything, costumes included. Otherwise the costume code
// is returned if asked for and the character has any, and the plain character code if not.
uint32_t cAccount::getCurrentCharacter(bool withCostume) const {
    if (m_freeExpCharacter != 0) return m_freeExpCharacter;
    if (withCostume) {
        const std::vector<int> costumes = accountlinks::costumes(m_character);
        // With an empty list last would be -1 and the lookup would read outside the vector.
        if (!costumes.empty()) {
            int i = g_Setting.GetCurrentCostume(static_cast<int>(m_character));
            const int last = static_cast<int>(costumes.size()) - 1;
            // A stored index the list does not reach (the file is outside input, or the
            // catalogue shrank) falls back to the last costume, as "none stored" does.
            if (i < 0 || i > last) i = last;
            return static_cast<uint32_t>(costumes[i]);
        }
    }
    return m_character;
}

// --- experience table -----------------------------------------------------------------

int cAccount::sCharacter::readLevel(const Json::Value& v, const char* key, int absent) {
    // 0 can mark a failed read because real levels start at 1. The value is then read again as a
    // double, so that a number too large for an int can still be compared with the cap; 0,
    // negative or missing values give absent.
    const int level = IIn(v, key, 1, getMaxLevel(), 0);
    if (level != 0) return level;
    // Any number past the cap, however large, is the cap.
    return D(v, key, 0) > getMaxLevel() ? getMaxLevel() : absent;
}

// An index outside the table gives 0, the same as index 0.
uint32_t cAccount::sCharacter::GetExp(int i) { return (i >= 0 && i < 15) ? kExpTable[i] : 0; }

// Finds the first threshold above exp and returns the share of that step already covered, rounded
// down. For 1000 that is 1500, so 500 of 1000 gives 50; 499 gives 99, and exactly 500 starts the
// next step at 0. From 280949 on, no threshold is higher and the result is 100.
int cAccount::sCharacter::getPercent(uint32_t exp) {
    for (int i = 1; i <= 14; ++i) {
        if (kExpTable[i] > exp) {
            const int64_t done = static_cast<int64_t>(exp) - kExpTable[i - 1];
            const int64_t span = static_cast<int64_t>(kExpTable[i]) - kExpTable[i - 1];
            return static_cast<int>(done * 100 / span);
        }
    }
    return 100;
}
