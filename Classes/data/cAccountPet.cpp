// Pets, the care bonus and care missions, care combos, the timed buffs and the item
// inventory. Every index that comes from a reply (a combo group, a buff) is checked before
// it picks a slot.
//
// --- index ---
// pets, pet replies, care, combos, buffs, inventory
#include "Classes/data/cAccount.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/pet/cPetData.h"
#include "engine/base/Number.h"
#include "engine/platform/Clock.h"

#include <cstdio>

using namespace acctjson;

namespace {
// Narrowed to 32 bits so it compares directly with the stored end times.
uint32_t deviceNow() { return static_cast<uint32_t>(eng::Clock::now()); }

// Hands buf back even when nothing was written, so a text getter can be used directly as a call
// argument. A null buffer or zero size is left untouched.
char* writeOut(const std::string& text, char* buf, size_t size) {
    if (buf && size > 0) cStringUtil::copyToBuffer(text, buf, size);
    return buf;
}

} // namespace

// --- pets -----------------------------------------------------------------------------

cAccount::sPet* cAccount::getPet(uint32_t serial) {
    // The pointer goes straight into m_pets, so it must not be kept past an erasePet of that
    // serial or the clear in onPet.
    auto it = m_pets.find(serial);
    return it == m_pets.end() ? nullptr : &it->second;
}

// Erasing a pet leaves m_currentPetSerial as it was, so 0 also comes back once the current pet has
// been sold or given away.
int cAccount::getCurrentPetId() const {
    auto it = m_pets.find(m_currentPetSerial);
    return it == m_pets.end() ? 0 : it->second.itemCode;
}

void cAccount::addPet(uint32_t serial, const sPet& pet) {
    // insert does not overwrite: for a serial already held, the old entry keeps its exp and charge
    // values, while the two calls below still run. To replace a pet, erase it first.
    m_pets.insert(std::make_pair(serial, pet));
    addRegisteredPet(pet.itemCode);
    addNewPet(serial);
}

// An unknown serial is a no-op. The pet book is not touched, so a pet that has gone stays
// registered there.
void cAccount::erasePet(uint32_t serial) { m_pets.erase(serial); }

void cAccount::setPetExp(uint32_t serial, int exp) {
    if (sPet* p = getPet(serial)) p->exp = exp;
}

// --- pet replies ----------------------------------------------------------------------

void cAccount::onPet(const Json::Value& reply) {
    m_petListLoaded = false;
    m_pets.clear();
    m_newPets.clear();
    m_petBook.clear();
    // Must be set before onPets, which compares each pet's serial with it to decide whose charge
    // time to keep.
    m_currentPetSerial = U(reply, "pet_serial", 0);
    onPets(reply);
    g_petdata.setHidePetList(reply);
}

void cAccount::onPets(const Json::Value& reply) {
    const int64_t off = offset(reply);
    if (const Json::Value* pets = array(reply, "pets")) {
        for (const Json::Value& e : *pets) {
            if (!e.isObject()) continue;
            sPet pet;
            pet.coinCharged = U(e, "coin_charged", 0);
            pet.itemCode = I(e, "itemcode", 0);
            pet.exp = I(e, "exp", 0);
            const uint32_t serial = U(e, "serial", 0);
            // Only the current pet carries a charge time, moved from the server's clock to the
            // device's; all others hold 0.
            pet.lastCoinCharge = serial == m_currentPetSerial ? shift(U(e, "last_coin_charge", 0), off) : 0;
            addPet(serial, pet);
        }
    }
    // The book adds to the codes addPet has just registered for the owned pets, so it may also
    // name pets no longer held.
    if (const Json::Value* book = array(reply, "pet_book")) {
        for (const Json::Value& e : *book) addRegisteredPet(I(e, "itemcode", 0));
    }
}

// Refreshes a pet already held and never creates one: an unknown serial changes nothing. Exp,
// coins or item code missing from the reply become 0 rather than keeping their old value, unlike
// in onPetGameOver.
void cAccount::onPetBasicInfo(const Json::Value& reply) {
    const int exp = I(reply, "exp", 0);
    const int charged = I(reply, "coin_charged", 0);
    const uint32_t last = U(reply, "last_coin_charge", 0);
    const uint32_t serial = U(reply, "serial", 0);
    const int code = I(reply, "itemcode", 0);
    const uint32_t now = U(reply, "now", 0);
    sPet* pet = getPet(serial);
    if (!pet) return;
    pet->exp = exp;
    pet->coinCharged = static_cast<uint32_t>(charged);
    pet->itemCode = code;
    // The offset is device time minus server time: a device at 1050 and a reply at 1000 give 50.
    // Without the zero test, a reply lacking "now" would give the whole clock as its offset.
    const int64_t off = now != 0 ? static_cast<int64_t>(eng::Clock::now()) - static_cast<int64_t>(now) : 0;
    pet->lastCoinCharge = serial == m_currentPetSerial ? shift(last, off) : 0;
}

uint32_t cAccount::onPetgotchaBuy(const Json::Value& reply) {
    takeCoin(reply);
    takeMilk(reply);
    const uint32_t serial = U(reply, "serial");
    addPet(serial, sPet(I(reply, "itemcode"), 0, 0, 0));
    // Mission slot 0 is buying a pet; onPet_Levelup reports to slot 1 and onPet_GetCoin to slot 2.
    if (const Json::Value* m = find(reply, "pet-mission-buy")) setPetMissionState(0, *m);
    return serial;
}

void cAccount::onPet_BuyFromPet(const Json::Value& reply) {
    // The given pets go first: a drawn pet under one of their serials must not go with them.
    erasePet(U(reply, "sacrifice1"));
    erasePet(U(reply, "sacrifice2"));
    addPet(U(reply, "serial"), sPet(I(reply, "itemcode"), 0, 0, 0));
    takeCoin(reply);
    if (const Json::Value* m = find(reply, "pet-mission-buy")) setPetMissionState(0, *m);
}

// The serial is switched before onPetBasicInfo runs; in the other order the newly chosen pet would
// not count as current there and its charge time would be stored as 0.
void cAccount::onPet_Select(const Json::Value& reply) {
    m_currentPetSerial = U(reply, "serial", 0);
    onPetBasicInfo(reply);
    onLife(reply);
}

void cAccount::onPet_GetCoin(const Json::Value& reply) {
    onPetBasicInfo(reply);
    takeCoin(reply);
    if (const Json::Value* m = find(reply, "pet-mission-getcoin")) setPetMissionState(2, *m);
}

void cAccount::onPet_Levelup(const Json::Value& reply) {
    onPetBasicInfo(reply);
    takeCoin(reply);
    if (const Json::Value* m = find(reply, "pet-mission-level10")) setPetMissionState(1, *m);
}

void cAccount::onPet_Sell(const Json::Value& reply) {
    takeCoin(reply);
    erasePet(U(reply, "serial", 0));
}

// Returns the serial of the pet that gained a level this round, or 0 if none did or the pet is not
// held.
uint32_t cAccount::onPetGameOver(const Json::Value& reply) {
    uint32_t leveled = 0;
    if (const Json::Value* result = object(reply, "pet")) {
        const uint32_t serial = U(*result, "serial", 0);
        if (sPet* pet = getPet(serial)) {
            // The present exp is the default, so a result without the field leaves it alone.
            pet->exp = I(*result, "exp", pet->exp);
            getU(*result, "coin_charged", pet->coinCharged);
            uint32_t last;
            // The time sits in the nested "pet" object, but the clock offset is taken from the
            // outer reply.
            if (getU(*result, "last_coin_charge", last))
                pet->lastCoinCharge = serial == m_currentPetSerial ? shift(last, offset(reply)) : 0;
            if (I(*result, "newlevel", 0) > 0) leveled = serial;
        }
    }
    // Runs for every reply, including one without a "pet" object.
    g_petdata.setRareEvent(reply);
    return leveled;
}

// --- care -----------------------------------------------------------------------------

void cAccount::getCareBonus(uint32_t& endTime, uint32_t& bonus) const {
    endTime = m_careBonus.endTime;
    bonus = m_careBonus.bonus;
}

void cAccount::setCareBonus(const Json::Value& reply) {
    m_careBonus.bonus = U(reply, "cc-bonus");
    const uint32_t end = U(reply, "cc-bonustime");
    // "now" is a plain lookup here; a reply without it adds no offset rather than the clock.
    m_careBonus.endTime = end != 0 ? shift(end, offset(reply)) : 0;
    m_careBonus.love = U(reply, "cc-love");
    m_careBonus.set = true;
    getU(reply, "cc-tutorial", m_careBonus.tutorial);
}

// The balances a care act's reply gives: the coins whenever it carries them (a combo that pays
// coins says only the new balance), the rubies when it names rubies paid or spent.
void cAccount::onCarePay(const Json::Value& reply) {
    // With false, a reply that names no coins does not cause the balance to be asked for again.
    takeCoin(reply, false);
    if (has(reply, "addcash")) takeMilk(reply);
}

void cAccount::onCareActExpReward(const Json::Value& reply) {
    increateExp(reply);
    takeMilk(reply, false);
    onLife(reply);
    if (U(reply, "newlevel", 0) != 0) m_nextLifeCharge = 0;
}

// States are 0 for in progress, 1 for cleared and 2 for rewarded. "rewarded" is tested first, so
// it wins when both flags are set. A reply without the mission leaves everything as it was, the
// unread count included.
void cAccount::setCareTodayMission(const Json::Value& reply) {
    const Json::Value* m = find(reply, "cc-actmission");
    if (!m) return;
    m_mission.careDayAct = I(*m, "act");
    m_mission.careDayTarget = I(*m, "target");
    m_mission.careDayCount = I(*m, "count");
    if (B(*m, "rewarded")) {
        m_mission.careDayState = 2;
    } else if (B(*m, "cleared")) {
        m_mission.careDayState = 1;
        // Announces only the step into cleared; a missing "before-cleared" counts as already
        // cleared and stays silent. The message text is built from m_mission, so the fields above
        // must be stored first.
        if (!B(*m, "before-cleared", true)) {
            char buf[256];
            addMessage(13, getCareTodayCompleteString(buf, sizeof(buf)));
        }
    } else {
        m_mission.careDayState = 0;
    }
    int unread;
    // The unread count is taken only while the combo feature is open.
    if (m_combo.open && getI(reply, "unread-messages", unread)) m_unreadMessages = static_cast<uint32_t>(unread);
}

// Uses the same three states and the same one-time announcement as the daily mission, with message
// 14. The target must be stored before the message, since the title is formatted from it.
void cAccount::setCareWeekMission(const Json::Value& reply) {
    const Json::Value* m = find(reply, "cc-bonusmission");
    if (!m) return;
    m_mission.careWeekTarget = I(*m, "target");
    m_mission.careWeekCount = I(*m, "count");
    if (B(*m, "rewarded")) {
        m_mission.careWeekState = 2;
    } else if (B(*m, "cleared")) {
        m_mission.careWeekState = 1;
        if (!B(*m, "before-cleared", true)) {
            char buf[256];
            addMessage(14, getCareWeekCompleteString(buf, sizeof(buf)));
        }
    } else {
        m_mission.careWeekState = 0;
    }
}

std::string cAccount::getCareTodayActString(int act) const {
    // Acts are 0 to 4; an act outside them (it comes from a reply) has no name.
    if (act < 0 || act > 4) return std::string();
    // Act 0 reads text 311 and act 4 reads text 315, so these five texts must stay consecutive and
    // in act order.
    return VUMPString::Get(311 + act);
}

char* cAccount::getCareTodayTitleString(char* buf, size_t size) const {
    return writeOut(VUMPString::Format(317, getCareTodayActString(m_mission.careDayAct)), buf, size);
}

// Built in two steps: the title goes into a local buffer, then into text 290, which the weekly
// message shares.
char* cAccount::getCareTodayCompleteString(char* buf, size_t size) const {
    char title[256];
    getCareTodayTitleString(title, sizeof(title));
    return writeOut(VUMPString::Format(290, title), buf, size);
}

char* cAccount::getCareWeekTitleString(char* buf, size_t size) const {
    return writeOut(VUMPString::Format(321, m_mission.careWeekTarget), buf, size);
}

char* cAccount::getCareWeekCompleteString(char* buf, size_t size) const {
    char title[256];
    getCareWeekTitleString(title, sizeof(title));
    return writeOut(VUMPString::Format(290, title), buf, size);
}

// --- combos ---------------------------------------------------------------------------

void cAccount::setComboInfo(const Json::Value& reply) {
    // List index is combo length minus 2: "combo2" fills lists[0] and "combo5" fills lists[3]. A
    // missing or empty string leaves its list empty.
    for (int n = 2; n <= 5; ++n) {
        std::vector<int>& list = m_combo.lists[n - 2];
        list.clear();
        const std::string key = "combo" + std::to_string(n);
        const std::string t = S(reply, key.c_str());
        size_t start = 0;
        // For "12,7,30" the loop stores 12 and 7, leaving start just after the last comma; the
        // push after the loop stores 30.
        for (size_t comma = t.find(','); comma != std::string::npos; comma = t.find(',', start)) {
            list.push_back(eng::number::leadingInt(t.substr(start, comma - start)));
            start = comma + 1;
        }
        // A list ending with a comma gives a last 0 entry; the care data and the combo book
        // count only the non-zero ones.
        if (!t.empty()) list.push_back(eng::number::leadingInt(t.substr(start)));
    }
}

int cAccount::getSuccComboSize(int i) const {
    return (i >= 0 && i < 4) ? static_cast<int>(m_combo.lists[i].size()) : 0;
}

// Returns 0 for a position outside the lists, the same value as an empty entry, so callers can
// treat 0 as no combo.
int cAccount::getSuccComboIndex(int i, int j) const {
    if (i < 0 || i >= 4 || j < 0 || j >= static_cast<int>(m_combo.lists[i].size())) return 0;
    return m_combo.lists[i][j];
}

// Appends without looking for duplicates; the next setComboInfo rebuilds the lists from its reply.
void cAccount::setSuccCombo(int i, int combo) {
    if (i >= 0 && i < 4) m_combo.lists[i].push_back(combo);
}

// --- buffs ----------------------------------------------------------------------------

void cAccount::setBuffBonus(const Json::Value& value) {
    const int64_t off = offset(value);
    static const char* const kTimes[3] = {"cointime", "exptime", "scoretime"};
    static const char* const kValues[3] = {"coinvalue", "expvalue", "scorevalue"};
    for (int i = 0; i < 3; ++i) {
        uint32_t t;
        // A missing time keeps the stored end, whereas a missing value resets to 0 on the line
        // below.
        if (getU(value, kTimes[i], t)) m_buffs[i].endTime = shift(t, off);
        m_buffs[i].value = U(value, kValues[i], 0);
    }
}

uint32_t cAccount::getBuffBonusEndTime(int i) const { return (i >= 0 && i < 3) ? m_buffs[i].endTime : 0; }

uint32_t cAccount::getBuffBonusValue(int i) const { return (i >= 0 && i < 3) ? m_buffs[i].value : 0; }

// A buff ending exactly now is no longer counted, and an end time of 0 never is. The value is not
// looked at, so a running buff worth 0 still counts.
int cAccount::getBuffBonusCount() const {
    const uint32_t now = deviceNow();
    int n = 0;
    for (const sBuffBonus& b : m_buffs)
        if (b.endTime > now) ++n;
    return n;
}

// --- inventory ------------------------------------------------------------------------

void cAccount::setInventoryFromJson(const Json::Value& reply) {
    // Cleared before anything is read, so a reply without an "inventory" object leaves the
    // inventory empty.
    m_inventory.clear();
    const uint32_t now = U(reply, "now", 0);
    const uint32_t begin = U(reply, "todaySaleItems-begin", 0);
    const uint32_t end = U(reply, "todaySaleItems-end", 0);
    // These times go out unshifted, together with the server's "now" they are relative to.
    if (has(reply, "todaySaleItems-begin")) accountlinks::saleFreeItemTime(now, begin, end);
    if (const Json::Value* inv = object(reply, "inventory")) {
        int taken = 0;
        // Takes at most the first five members in iteration order. The member name is the item
        // code, so "101" with the value 3 becomes slot 101 holding 3.
        for (Json::Value::const_iterator it = inv->begin(); it != inv->end() && taken < 5; ++it, ++taken) {
            sInvenSlot slot;
            toI(*it, slot.count);
            m_inventory.insert(std::make_pair(static_cast<uint32_t>(eng::number::leadingInt(it.name())), slot));
        }
        // Wiped before the loop, so a code whose key is absent ends up with no use time. A reply
        // without an inventory keeps the earlier ones.
        accountlinks::saleFreeItemUseTimeClear();
        static const int kFreeCodes[5] = {101, 102, 103, 301, 400};
        for (int code : kFreeCodes) {
            char key[24];
            // Code 101 looks up "i101_free" in the same inventory object.
            std::snprintf(key, sizeof(key), "i%d_free", code);
            uint32_t t;
            if (getU(*inv, key, t)) accountlinks::saleFreeItemUseTime(static_cast<uint32_t>(code), t, now);
        }
    }
    accountlinks::freeItemJson(reply);
    accountlinks::freeExperience(reply);
}

// Points into m_inventory, so it is invalid after the next setInventoryFromJson.
cAccount::sInvenSlot* cAccount::getInvenSlot(uint32_t code) {
    auto it = m_inventory.find(code);
    return it == m_inventory.end() ? nullptr : &it->second;
}

// Gives 0 both for a code with no slot and for a slot that has run out; getInvenSlot tells the two
// apart.
int cAccount::getInventItemCount(uint32_t code) const {
    auto it = m_inventory.find(code);
    return it == m_inventory.end() ? 0 : it->second.count;
}

// Raises an existing slot only: a code without one is ignored, not started at 1.
void cAccount::setPlusInventItemCount(uint32_t code) {
    if (sInvenSlot* s = getInvenSlot(code)) ++s->count;
}
