// Purchases and offers: the purchase reply handlers, the timed special offers, the shop bonus
// event, the login jackpot, free play and free game time, magic items, the round's item
// effects and checked items, and the ruby-sale and gacha flags.
//
// --- index ---
// purchase replies, special offers, shop event, free play, magic, item lists, gacha
#include "Classes/data/cAccount.h"

#include "Classes/data/cAccountJson.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/rouletteGacha/cGachaData.h"
#include "engine/base/Number.h"
#include "engine/platform/Clock.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

using namespace acctjson;

namespace {
uint32_t deviceNow() { return static_cast<uint32_t>(eng::Clock::now()); }

// A date-time object {"year", "month" (from 0), "day", "hour", "minute", "weekday" (1 Sunday to
// 7)} as a packed time. Each field is read inside its calendar range (else 0), before the month is
// moved to count from 1 and before the texts index weekday names with it.
void readDate(const Json::Value& v, VUMPTime& t, int& weekday) {
    t.set(IIn(v, "year", 0, 4095), IIn(v, "month", 0, 11) + 1, IIn(v, "day", 1, 31), IIn(v, "hour", 0, 23),
          IIn(v, "minute", 0, 59));
    weekday = IIn(v, "weekday", 1, 7);
}
} // namespace

// --- purchase replies -----------------------------------------------------------------

// A purchase always says what both balances became.
void cAccount::onCoinBuy(const Json::Value& reply) {
    takeCoin(reply);
    takeMilk(reply);
}

// A store confirmation says what the rubies became, and the coins when a package paid some; a
// balance it cannot say is asked for again.
void cAccount::onMilkBuy(const Json::Value& reply) {
    takeMilk(reply);
    takeCoin(reply, has(reply, "addcoin"));
}

void cAccount::onBallBuy(const Json::Value& reply) {
    onLife(reply);
    takeMilk(reply);
    m_nextLifeCharge = 0;
}

void cAccount::onBallTimeBuy(const Json::Value& reply) {
    takeMilk(reply);
    const uint32_t lifetime = U(reply, "lifetime");
    m_lifeTime = lifetime != 0 ? shift(lifetime, offset(reply)) : 0;
}

void cAccount::onCharacterBuy(const Json::Value& reply) {
    takeCoin(reply);
    takeMilk(reply);
    const uint32_t code = U(reply, "itemcode");
    if (code != 0) addCharacter(code);
}

void cAccount::onLevelupBuy(const Json::Value& reply) {
    takeCoin(reply);
    takeMilk(reply);
    onLife(reply);
    sCharacter* c = getCharacter();
    if (!c) return;
    c->exp = U(reply, "exp");
    // No level below 1 is a level bought; one past the cap is the cap.
    const int level = sCharacter::readLevel(reply, "newlevel", 0);
    if (level != 0) c->level = static_cast<uint32_t>(level);
}

void cAccount::onMagicBuy(const Json::Value& reply) {
    m_magic.magic1 = U(reply, "magic1", 0);
    m_magic.magic2 = U(reply, "magic2", 0);
    m_magic.magicstep = U(reply, "magicstep", 1);
    takeCoin(reply, false);
    m_magicFree = false;
}

void cAccount::onAddItem(const Json::Value& reply) {
    if (const Json::Value* list = array(reply, "effects")) {
        for (const Json::Value& v : *list) {
            int n;
            if (toI(v, n)) m_itemEffects.push_back(n);
        }
    }
    takeMilk(reply);
}

void cAccount::SetRouletteGachaResult(uint32_t coin, uint32_t cash) {
    if (coin != 0) m_coin = coin;
    if (cash != 0) m_milk = cash;
}

// --- special offers -------------------------------------------------------------------

void cAccount::sSpecialPurchase::clear() {
    seq = -1;
    eventtype = -1;
    everPurchased = false;
    beginWeekday = 0;
    endWeekday = 0;
}

bool cAccount::sSpecialPurchase::hasCharacters() const {
    for (int code : characters)
        if (!g_Account.isHaveCharacter(static_cast<uint32_t>(code))) return false;
    return true;
}

bool cAccount::sSpecialPurchase::hasCharacters(int code) const {
    return characters.empty() || std::find(characters.begin(), characters.end(), code) != characters.end();
}

namespace {
template <class Offer>
void readOffer(const Json::Value& v, Offer& o) {
    o.seq = I(v, "seq", -1);
    o.playcount = I(v, "playcount", 0);
    o.title = S(v, "title");
}
} // namespace

void cAccount::setSpecialPurchase(const Json::Value& reply) {
    const Json::Value* v = find(reply, "special-purchase-event");
    if (!v) return clearSpecialPurchase();
    readOffer(*v, m_specialPurchase);
}

void cAccount::setSpecialPackage(const Json::Value& reply) {
    const Json::Value* v = find(reply, "special-package-event");
    if (!v) return clearSpecialPackage();
    readOffer(*v, m_specialPackage);
    m_specialPackage.purchased = B(*v, "ever-purchased?", false);
}

void cAccount::setSpecialConnan(const Json::Value& reply) {
    const Json::Value* v = find(reply, "special-conan");
    if (!v) return clearSpecialConnan();
    readOffer(*v, m_specialConan);
    m_specialConan.purchased = B(*v, "ever-purchased?", false);
}

void cAccount::setSpecialPurchaseNew(const Json::Value& reply) {
    m_specialPurchaseNew.clear();
    const Json::Value* list = array(reply, "special-purchase-new");
    if (!list) return;
    for (const Json::Value& e : *list) {
        sSpecialPurchase o;
        o.seq = I(e, "seq", -1);
        o.eventtype = I(e, "eventtype", -1);
        o.playcount = I(e, "playcount", -1);
        o.everPurchased = B(e, "ever-purchased?", false);
        if (const Json::Value* begin = find(e, "begin")) readDate(*begin, o.begin, o.beginWeekday);
        if (const Json::Value* end = find(e, "end")) readDate(*end, o.end, o.endWeekday);
        accountlinks::EventEntry ev;
        if (accountlinks::eventEntry(o.eventtype, ev)) {
            int n = 0;
            for (int code : ev.characters) {
                if (n == 2) break;
                ++n;
                if (code != 0) o.characters.push_back(code);
            }
            o.file = ev.file;
        }
        m_specialPurchaseNew.push_back(o);
    }
}

void cAccount::clearSpecialPurchase() {
    m_specialPurchase.seq = -1;
    m_specialPurchase.playcount = 0;
}

void cAccount::clearSpecialPackage() {
    m_specialPackage.seq = -1;
    m_specialPackage.playcount = 0;
}

void cAccount::clearSpecialConnan() {
    m_specialConan.seq = -1;
    m_specialConan.playcount = 0;
}

namespace {
bool due(int seq, int playcount, int started) { return seq != -1 && (playcount == started || started == 0); }
} // namespace

bool cAccount::isSpecialPurchase() const {
    return due(m_specialPurchase.seq, m_specialPurchase.playcount, m_gameStartCnt);
}
bool cAccount::isSpecialPackage() const { return due(m_specialPackage.seq, m_specialPackage.playcount, m_gameStartCnt); }
bool cAccount::isSpecialConnan() const { return due(m_specialConan.seq, m_specialConan.playcount, m_gameStartCnt); }

const cAccount::sSpecialPurchase* cAccount::GetCurrentSpecialPurchaseNew() const {
    for (const sSpecialPurchase& o : m_specialPurchaseNew)
        if (o.seq != -1 && o.playcount == m_gameStartCnt) return &o;
    return nullptr;
}

// --- shop event -----------------------------------------------------------------------

void cAccount::setShopEvent(const Json::Value& reply) {
    const Json::Value* ev = find(reply, "bonus-event");
    if (!ev) return;
    const int64_t off = offset(*ev);
    uint32_t end;
    if (getU(*ev, "enddate", end)) m_shopEvent.enddate = shift(end, off);
    getB(*ev, "bu?", m_shopEvent.buyer);
    getU(*ev, "nbu-coin", m_shopEvent.nbu[0]);
    getU(*ev, "nbu-cash", m_shopEvent.nbu[1]);
    getU(*ev, "nbu-life", m_shopEvent.nbu[2]);
    getU(*ev, "bu-coin", m_shopEvent.bu[0]);
    getU(*ev, "bu-cash", m_shopEvent.bu[1]);
    getU(*ev, "bu-life", m_shopEvent.bu[2]);
}

uint32_t cAccount::getShopEventValue(int kind) const {
    if (kind < 0 || kind > 2 || m_shopEvent.enddate < deviceNow()) return 0;
    return m_shopEvent.buyer ? m_shopEvent.bu[kind] : m_shopEvent.nbu[kind];
}

uint32_t cAccount::getShopEventCalcResult(int kind, uint32_t amount) const {
    if (kind >= 3 || m_shopEvent.enddate < deviceNow()) return amount;
    // Single precision, as the shop has always shown it: a bonus row must match what the
    // server's announcement and the player's earlier purchases showed.
    const float p = static_cast<float>(getShopEventValue(kind));
    // Both numbers come from replies: a product past the 32-bit range is held at its end.
    uint32_t total = UINT32_MAX;
    eng::number::toUInt32(std::ceil((p + 100.0f) * static_cast<float>(amount) / 100.0f), total);
    return total;
}

// --- login jackpot, free play and free game time --------------------------------------

void cAccount::setLoginEventCoin(const Json::Value& reply) {
    m_loginEventCoin = 0;
    const Json::Value* ev = find(reply, "login-event");
    if (ev && S(*ev, "title") == "jackpot") m_loginEventCoin = IIn(*ev, "addcoin", 0, INT_MAX, 0);
}

void cAccount::setFreePlay(const Json::Value& reply) {
    m_freePlay1 = I(reply, "freegame", 0);
    m_freePlay2 = 0;
}

bool cAccount::isFreePlay(int type) const { return type > 0 && (type == m_freePlay1 || type == m_freePlay2); }

void cAccount::setFreeGameTime(const Json::Value& reply) {
    const Json::Value* ft = find(reply, "free-game-time");
    if (!ft) return;
    const uint32_t till = U(*ft, "till", 0);
    if (till == 0) return;
    m_freeGame.tillTime.SetFromGmTimeStamp(static_cast<long>(till));
    const int64_t off = static_cast<int64_t>(eng::Clock::now()) - static_cast<int64_t>(U(*ft, "now", 0));
    m_freeGame.till = shift(till, off);
    if (const Json::Value* games = array(*ft, "games")) {
        for (const Json::Value& g : *games) {
            int type;
            if (toI(g, type)) m_freeGame.games.insert(type);
        }
    }
    m_freeGame.coversAll = true;
    for (int type : accountlinks::gameList()) {
        if (m_freeGame.games.count(type) == 0) {
            m_freeGame.coversAll = false;
            break;
        }
    }
}

bool cAccount::isFreeGameTime() const { return m_freeGame.till != 0 && deviceNow() < m_freeGame.till; }

bool cAccount::isFreeGameTime(int type) const { return m_freeGame.games.count(type) != 0 && isFreeGameTime(); }

bool cAccount::isFreeGameIcon(int type) const {
    return isFreePlay(type) || (!m_freeGame.coversAll && isFreeGameTime(type));
}

char* cAccount::getFreeGameTimeString(char* buffer, size_t size) const {
    if (buffer && size > 0)
        std::snprintf(buffer, size, "%02d:%02d", m_freeGame.tillTime.getHour(), m_freeGame.tillTime.getMinute());
    return buffer;
}

// --- magic ----------------------------------------------------------------------------

uint32_t cAccount::sMagic::getPrice() const {
    switch (magicstep) {
    case 1: return 2000;
    case 2: return 1500;
    case 3: return 1000;
    case 4: return 500;
    default: return 100;
    }
}

uint32_t cAccount::getMagic(int index) const {
    if (index == 0) return m_magic.magic1;
    if (index == 1) return m_magic.magic2;
    return 0;
}

void cAccount::setMagicFree(const Json::Value& reply) {
    m_magicFree = B(reply, "free-magic", false) && U(reply, "magicstep", 0) == 1;
}

// --- item lists -----------------------------------------------------------------------

int cAccount::getItemEffect(int effect) const {
    return static_cast<int>(std::count(m_itemEffects.begin(), m_itemEffects.end(), effect));
}

bool cAccount::getExtendedPopupCnt() {
    if (m_extendedPopupCnt >= 2) {
        m_extendedPopupCnt = 0;
        return true;
    }
    return false;
}

const cAccount::sBonus* cAccount::getBonus(const std::string& name) const {
    auto it = m_bonuses.find(name);
    return it == m_bonuses.end() ? nullptr : &it->second;
}

// --- gacha ----------------------------------------------------------------------------

void cAccount::SetGachaInfoJson(const Json::Value& reply) {
    const Json::Value empty;
    const Json::Value* info = find(reply, "gachaInfo");
    const Json::Value& g = info ? *info : empty;
    g_gacha.setEventShow(B(g, "gachaEvent", false));
    g_gacha.setNewShow(B(g, "gachaNewIcon", false));
    // The shop-open mark only means something while the capsule shop is in service.
    if (cGachaData::IsService()) g_gacha.setShopOpen(B(g, "gachaOpen", false));
}
