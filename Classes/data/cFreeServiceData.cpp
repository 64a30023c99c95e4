/*
 * Keeps the free and sale items of the day and the character trial, with server times converted to
 * device time on arrival so that later checks need only the device clock. The free-use end times
 * feed setItemJson, which drops free items already past theirs, and getIsFreeItemCode tests the
 * same time again at each question. Lookups by code are linear searches, and an unknown code or
 * index gives 0, false or an empty price.
 */
#include "Classes/data/cFreeServiceData.h"

#include "Classes/data/cAccountJson.h"
#include "engine/platform/Clock.h"

#include <algorithm>

using namespace acctjson;

namespace {
uint32_t deviceNow() { return static_cast<uint32_t>(eng::Clock::now()); }

// A server time moved onto the device clock by (device now - server now), in 32-bit time.
uint32_t toDevice(uint32_t serverTime, uint32_t serverNow) {
    // With the device at 1000 and the server at 900, a server time of 950 becomes 1050: still 50
    // seconds ahead on both clocks.
    return shift(serverTime, static_cast<int64_t>(deviceNow()) - static_cast<int64_t>(serverNow));
}
} // namespace

// --- the sale window and free-use times -----------------------------------------------

void cFreeServiceData::setSale_FreeItemTime(uint32_t serverNow, uint32_t serverStart, uint32_t serverEnd) {
    m_windowStart = toDevice(serverStart, serverNow);
    m_windowEnd = toDevice(serverEnd, serverNow);
}

bool cFreeServiceData::getIsSale_FreeItemEndTimeCheck(int) const {
    const uint32_t now = deviceNow();
    return m_windowStart < now && now < m_windowEnd;
}

void cFreeServiceData::setSale_FreeItemUseTime(int code, uint32_t serverEnd, uint32_t serverNow) {
    sEndTime t;
    t.code = code;
    // 0 must stay 0, since it stands for no limit; shifting it would turn it into a real time.
    t.endTime = serverEnd == 0 ? 0 : toDevice(serverEnd, serverNow);
    // Appends without replacing, and the lookup stops at the first match, so a second entry for a
    // code has no effect until the times are cleared.
    m_useEndTimes.push_back(t);
}

uint32_t cFreeServiceData::getSale_FreeItemUseTime(int code) const {
    for (const sEndTime& t : m_useEndTimes)
        if (t.code == code) return t.endTime;
    return 0;
}

bool cFreeServiceData::getIsSale_FreeItemUseTimeCheck(int code) const {
    const uint32_t end = getSale_FreeItemUseTime(code);
    // The end second itself still counts as free. A code without an entry also yields 0 and so
    // passes as unlimited.
    return end == 0 || deviceNow() <= end;
}

// --- replies --------------------------------------------------------------------------

void cFreeServiceData::setItemJson(const Json::Value& reply) {
    const Json::Value* items = array(reply, "todaySaleItems");
    // Leaving before the clears keeps the previous lists; an empty array goes on and empties both.
    if (!items) return;
    m_freeItemCodes.clear();
    m_saleItems.clear();
    for (const Json::Value& e : *items) {
        const int code = I(e, "item_code", 0);
        const int salePrice = I(e, "sale_price", 0);
        const bool free = S(e, "is_free", "N") == "Y";
        if (free && getIsSale_FreeItemUseTimeCheck(code)) m_freeItemCodes.push_back(code);
        // Independent of the free flag, so one item can enter both lists. Only the sale price is
        // filled; original and kind stay 0.
        if (salePrice > 0) {
            sSaleInfo sale;
            sale.code = code;
            sale.price.sale = salePrice;
            m_saleItems.push_back(sale);
        }
    }
}

void cFreeServiceData::setExperience(const Json::Value& reply) {
    const Json::Value* ex = find(reply, "free-experience");
    if (!ex) return;
    sExperienceInfo& e = m_experience;
    e.used = false;
    e.level = I(*ex, "level", 0);
    e.characterCode = I(*ex, "character", 0);
    e.endTime = toDevice(U(*ex, "enddate", 0), U(*ex, "now", 0));
    e.price.original = I(*ex, "original-price", 0);
    e.price.sale = I(*ex, "sale-price", 0);
    e.price.kind = S(*ex, "type", "coin") == "coin" ? 0 : 1;
}

// --- free and sale lists --------------------------------------------------------------

int cFreeServiceData::getFreeItemCode(int i) const {
    return (i >= 0 && i < getFreeItemSize()) ? m_freeItemCodes[static_cast<size_t>(i)] : 0;
}

bool cFreeServiceData::getIsFreeItemCode(int code) const {
    const bool listed = std::find(m_freeItemCodes.begin(), m_freeItemCodes.end(), code) != m_freeItemCodes.end();
    // The list was filtered when the reply came, so an item whose time has run out since is still
    // listed and counted, but answers false here.
    return listed && getIsSale_FreeItemUseTimeCheck(code);
}

void cFreeServiceData::EraseFreeItemCode(int code) {
    auto it = std::find(m_freeItemCodes.begin(), m_freeItemCodes.end(), code);
    if (it != m_freeItemCodes.end()) m_freeItemCodes.erase(it);
}

int cFreeServiceData::getSaleItemCode(int i) const {
    return (i >= 0 && i < getSaleItemSize()) ? m_saleItems[static_cast<size_t>(i)].code : 0;
}

bool cFreeServiceData::getIsSaleItemCode(int code) const {
    for (const sSaleInfo& s : m_saleItems)
        if (s.code == code) return true;
    return false;
}

cFreeServiceData::sPriceType cFreeServiceData::getPrice(int code) const {
    sPriceType price;
    for (const sSaleInfo& s : m_saleItems)
        if (s.code == code) price = s.price;
    return price;
}

void cFreeServiceData::SetSeviceVertorClear() {
    m_freeItemCodes.clear();
    m_saleItems.clear();
}
