// The rules cPetData applies to pets: levels from experience, the coin a pet charges over time,
// the effect text, the pets on offer and the premium pick-up period.
#include "Classes/pet/cPetData.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cItemData.h"
#include "engine/platform/Clock.h"

#include <algorithm>
#include <climits>
#include <cstdint>

using namespace acctjson;

namespace {

// Entry i is the experience at which level i + 1 begins.
const unsigned kExpTable[cPetData::kMaxLevel] = {0, 10, 30, 50, 70, 100, 150, 200, 250, 300};

} // namespace

// --- texts ----------------------------------------------------------------------------

std::string petText::cut(const std::string& text) {
    char buf[kBufferSize];
    cStringUtil::copyToBuffer(text, buf, sizeof(buf));
    return buf;
}

// Walks the text byte by byte and drops the second sign of each "%%" pair, so "50%%" gives "50%"
// and "%%%" gives "%%". A null text reads as empty. The shortening comes last, so the limit counts
// the bytes that are shown and not the doubled signs.
std::string petText::asItStands(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        out += *p;
        if (p[0] == '%' && p[1] == '%') ++p;
    }
    return cut(out);
}

// --- levels ---------------------------------------------------------------------------

unsigned cPetData::getExp(int i) { return (i >= 0 && i < kMaxLevel) ? kExpTable[i] : 0; }

// Looks for the first threshold above exp. Entry i starts level i + 1, so a threshold that is not
// reached yet means level i: 9 gives level 1, 10 gives level 2, and 300 or more falls through to
// the maximum. This relies on the table rising strictly.
int cPetData::getLevel(unsigned exp) {
    for (int i = 1; i < kMaxLevel; ++i)
        if (kExpTable[i] > exp) return i;
    return kMaxLevel;
}

int cPetData::getLevelAndPercent(unsigned exp, int& level) {
    const int i = getLevel(exp);
    // Leaves before level is written, so a caller has to set its variable beforehand if it wants a
    // value at the maximum level.
    if (i >= kMaxLevel) return 100;
    level = i;
    const int from = static_cast<int>(kExpTable[i - 1]);
    const int to = static_cast<int>(kExpTable[i]);
    // Multiplies before dividing, since the integer quotient alone would be 0 for the whole level.
    // With exp 40 the level is 3, running from 30 to 50, so (40 - 30) * 100 / 20 gives 50. The
    // rising table keeps the divisor above zero.
    return (static_cast<int>(exp) - from) * 100 / (to - from);
}

int cPetData::getPercent(unsigned exp) {
    int level = 0;
    return getLevelAndPercent(exp, level);
}

// --- coin charge ----------------------------------------------------------------------

const cPetData::sChargeCoin* cPetData::getChargeCoinByGrade(int grade, int grade2, int level) const {
    const std::vector<sChargeCoin>& list = getChargeCoinList(grade, grade2);
    // Level 0 reads the first entry and level 15 the tenth. The list may still be shorter than
    // that, so the position is checked against its size as well.
    const size_t pos = static_cast<size_t>(std::min(std::max(level, 1), kMaxLevel) - 1);
    return pos < list.size() ? &list[pos] : nullptr;
}

const cPetData::sChargeCoin* cPetData::getChargeCoin(int petIndex, int level) const {
    const sData* d = getData(petIndex);
    return d ? getChargeCoinByGrade(d->grade, d->grade2, level) : nullptr;
}

namespace {

// The level is worked out from the experience on each call, so a pet that gains a level is
// measured against the new level's charge time at once.
const cPetData::sChargeCoin* entryOf(const cPetData& data, const cAccount::sPet& pet) {
    return data.getChargeCoin(pet.itemCode, cPetData::getLevel(static_cast<unsigned>(pet.exp)));
}

} // namespace

bool cPetData::IsCoinMax(uint32_t serial) const {
    const cAccount::sPet* pet = g_Account.getPet(serial);
    const sChargeCoin* e = pet ? entryOf(*this, *pet) : nullptr;
    // coinCharged counts seconds of charging, not coins, which is why it is compared with the
    // entry's time. A missing pet or entry also answers false, so false alone does not mean that a
    // charge is running.
    return e && static_cast<int>(pet->coinCharged) >= static_cast<int>(e->time);
}

void cPetData::calcChargedCoin(uint32_t serial) {
    cAccount::sPet* pet = g_Account.getPet(serial);
    const sChargeCoin* e = pet ? entryOf(*this, *pet) : nullptr;
    // A full pet returns here with lastCoinCharge unchanged. Code that empties the charge has to
    // move that time too, or the next call credits the whole interval since then.
    if (!e || IsCoinMax(serial)) return;
    const int64_t now = static_cast<int64_t>(static_cast<uint32_t>(eng::Clock::now()));
    // Both times are widened to signed 64 bits so that a clock set back gives a negative
    // difference instead of a huge unsigned one.
    const int64_t d = now - static_cast<int64_t>(pet->lastCoinCharge);
    if (d == 0) return;
    if (d > 0) {
        // The sum is formed in 64 bits so it cannot wrap before it is capped. With a full time of
        // 3600, 3000 already charged and 900 seconds passed, 3900 is stored as 3600.
        const uint64_t charged = static_cast<uint64_t>(pet->coinCharged) + static_cast<uint64_t>(d);
        pet->coinCharged = static_cast<uint32_t>(std::min<uint64_t>(charged, e->time));
    }
    // A clock set back restarts the count from now: the lost interval is never paid out.
    pet->lastCoinCharge = static_cast<uint32_t>(now);
}

uint32_t cPetData::getRemainChargeTime(uint32_t serial) {
    calcChargedCoin(serial);
    const cAccount::sPet* pet = g_Account.getPet(serial);
    const sChargeCoin* e = pet ? entryOf(*this, *pet) : nullptr;
    if (!e || IsCoinMax(serial)) return 0;
    return e->time >= pet->coinCharged ? e->time - pet->coinCharged : 0;
}

// --- effect text ----------------------------------------------------------------------

void cPetData::appendLine(const std::string& line) {
    if (!m_effectText.empty()) m_effectText += '\n';
    m_effectText += line;
}

std::string cPetData::chargeText(int coin, unsigned seconds) {
    // The division drops the rest: 5400 seconds count as one hour, and anything under 3600 counts
    // as 0 and takes the form with an hours argument.
    const unsigned hours = seconds / 3600;
    // The one-hour texts are given the coin alone, the others the coin and then the hours. A text
    // moved between these two groups would no longer match its arguments and would show unfilled.
    if (hours == 1)
        return petText::fill(VUMPString::GetPetString(coin == 1 ? kTextChargeOneOfBoth : kTextChargeOneHour), coin);
    return petText::fill(VUMPString::GetPetString(coin == 1 ? kTextChargeOneCoin : kTextCharge), coin, hours);
}

const char* cPetData::getEffectString(int petIndex, uint32_t serial) {
    m_effectText.clear();
    const sData* d = getData(petIndex);
    if (!d) return m_effectText.c_str();
    const cAccount::sPet* owned = g_Account.getPet(serial);
    // The owned pet supplies only the level, while grades and bonuses come from petIndex, so the
    // serial and petIndex should belong to the same pet.
    const int level = owned ? getLevel(static_cast<unsigned>(owned->exp)) : kMaxLevel;

    if (const sChargeCoin* e = getChargeCoinByGrade(d->grade, d->grade2, level))
        m_effectText = chargeText(e->coin, e->time);
    if (d->scoreBonus != 0) appendLine(petText::fill(m_fmtScore.c_str(), d->targetGameName, d->scoreBonus));
    if (d->careBonus != 0) appendLine(petText::fill(m_fmtCare.c_str(), d->careBonus));
    if (d->footstamp != 0) appendLine(petText::fill(m_fmtFootstamp.c_str(), d->footstamp));
    if (d->coinBonus != 0) appendLine(petText::fill(m_fmtCoin.c_str(), d->coinBonus));
    if (!d->effects.empty()) {
        // A description in the catalogue entry replaces the item texts of all its effect codes;
        // the two are never shown together.
        if (d->effectDesc.empty()) {
            for (unsigned code : d->effects) appendLine(petText::asItStands(g_itemdata.getEffectText(code).c_str()));
        } else {
            m_effectText += '\n';
            m_effectText += petText::asItStands(d->effectDesc.c_str());
        }
    }
    return m_effectText.c_str();
}

// --- pets on offer --------------------------------------------------------------------

void cPetData::setHidePetList(const Json::Value& reply) {
    const Json::Value* list = array(reply, "pet-list");
    // A reply without the list keeps the previous offer, whereas an empty list clears it, which
    // hides every pet and turns the rare flag off.
    if (!list) return;
    m_shown.clear();
    m_rare = false;
    for (const Json::Value& v : *list) {
        int index;
        if (!toI(v, index)) continue;
        m_shown.push_back(index);
        // An index the catalogue does not know is still on offer but cannot set the rare flag. The
        // catalogue therefore has to be loaded before this runs, or m_rare stays false whatever
        // the list holds.
        const sData* d = getData(index);
        if (d && d->grade > 2) m_rare = true;
    }
}

bool cPetData::isHidePet(int petIndex) const {
    return std::find(m_shown.begin(), m_shown.end(), petIndex) == m_shown.end();
}

// --- pick-up event --------------------------------------------------------------------

void cPetData::setRareEvent(const Json::Value& reply) {
    const Json::Value* period = object(reply, "premiumPetPickUpTime");
    if (!period) {
        m_eventEnd = 0;
        m_eventEndDate.Clear();
        return;
    }
    const uint32_t serverNow = U(reply, "now", 0);
    m_eventEnd = U(*period, "enddate", 0);
    // Moves the end from server time to the device clock, which isRareEvent compares with. With
    // server time 1000, end 1600 and device clock 5000 the stored end is 5600, still 600 seconds
    // away. Without a server time the end is kept as sent.
    if (m_eventEnd != 0 && serverNow != 0) {
        // An end that lies before the device clock's start is over; wrapping it round the 32-bit
        // field would make it run for a century.
        const int64_t end = static_cast<int64_t>(m_eventEnd) + static_cast<int64_t>(eng::Clock::now()) -
                            static_cast<int64_t>(serverNow);
        m_eventEnd = end <= 0 ? 0 : static_cast<uint32_t>(std::min<int64_t>(end, UINT32_MAX));
    }
    // Stands in for a missing "endtime" so the reads below need no null check. It is static
    // because t refers to it.
    static const Json::Value kNone(Json::objectValue);
    const Json::Value* end = object(*period, "endtime");
    const Json::Value& t = end ? *end : kNone;
    // In range before the month is moved to count from 1 (a hostile month would overflow).
    m_eventEndDate.set(IIn(t, "year", 0, 4095), IIn(t, "month", 0, 11) + 1, IIn(t, "day", 1, 31),
                       IIn(t, "hour", 0, 23), IIn(t, "minute", 0, 59));
    m_eventEndWeekday = IIn(t, "weekday", 1, 7);
}

bool cPetData::isRareEvent() const {
    // The end is exclusive: the event is over in the second the clock reaches it. The date and
    // weekday play no part in this test.
    return m_eventEnd != 0 && static_cast<uint32_t>(eng::Clock::now()) < m_eventEnd;
}
