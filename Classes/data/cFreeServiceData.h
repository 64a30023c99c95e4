#pragma once
// Today's free and sale items, the window of that sale, each item's free-use end time, and the
// free trial of a character. The account's inventory handler fills it from the replies that
// carry these members, in an order the free list relies on: the window, the free-use end times,
// then the item list (an item goes on the free list only while its free use has not ended) and
// the trial. A reply without a member leaves that part as it was. Server times are moved onto
// the device clock with the reply's "now". Not stored on the device; main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Json {
class Value;
}

class cFreeServiceData {
public:
    struct sEndTime {
        int code = 0;
        uint32_t endTime = 0;   // device time; 0 = no limit
    };

    struct sPriceType {
        int original = 0;
        int sale = 0;
        int kind = 0;   // 0 coins, 1 any other currency
    };

    struct sSaleInfo {
        int code = 0;
        sPriceType price;
    };

    struct sExperienceInfo {
        bool used = false;
        bool usedAtGameStart = false;
        bool using_ = false;
        bool gameEndPlay = false;
        bool popupShown = false;
        int characterCode = 0;   // 0 = no trial
        int level = 0;
        sPriceType price;
        std::string serial;
        uint32_t endTime = 0;
    };

    // --- the sale window and free-use times ---
    void setSale_FreeItemTime(uint32_t serverNow, uint32_t serverStart, uint32_t serverEnd);
    // The device clock lies strictly inside the window (the code is not used).
    bool getIsSale_FreeItemEndTimeCheck(int code) const;
    void setSale_FreeItemUseTimeClear() { m_useEndTimes.clear(); }
    void setSale_FreeItemUseTime(int code, uint32_t serverEnd, uint32_t serverNow);
    // End time of the first entry with that code; 0 when none.
    uint32_t getSale_FreeItemUseTime(int code) const;
    bool getIsSale_FreeItemUseTimeCheck(int code) const;
    uint32_t getWindowStart() const { return m_windowStart; }
    uint32_t getWindowEnd() const { return m_windowEnd; }

    // --- replies ---
    void setItemJson(const Json::Value& reply);
    void setExperience(const Json::Value& reply);

    // --- free and sale lists (indexes below the size; others give 0) ---
    int getFreeItemSize() const { return static_cast<int>(m_freeItemCodes.size()); }
    int getFreeItemCode(int i) const;
    bool getIsFreeItemCode(int code) const;
    void EraseFreeItemCode(int code);
    int getSaleItemSize() const { return static_cast<int>(m_saleItems.size()); }
    int getSaleItemCode(int i) const;
    bool getIsSaleItemCode(int code) const;
    // The price of the last sale entry with that code; all 0 when none.
    sPriceType getPrice(int code) const;
    void SetSeviceVertorClear();
    void setFreeEventClear() { m_freeItemCodes.clear(); }
    void setSaleEventClear() { m_saleItems.clear(); }

    // --- the character trial ---
    const sExperienceInfo& getExperience() const { return m_experience; }
    int getExperienceCode() const { return m_experience.characterCode; }
    int getExperienceCodeLevel() const { return m_experience.level; }
    uint32_t getExperienceEndTime() const { return m_experience.endTime; }
    sPriceType getPrice() const { return m_experience.price; }
    void setExperienceCharacterBuy() { m_experience.characterCode = 0; }
    void setExperienceUsed(bool b) { m_experience.used = b; }
    bool getIsExperienceUsed() const { return m_experience.used; }
    void setExperienceUsedGameStart(bool b) { m_experience.usedAtGameStart = b; }
    bool getIsExperienceGameStartUsed() const { return m_experience.usedAtGameStart; }
    void setExperienceUsing(bool b) { m_experience.using_ = b; }
    bool getIsExperienceUsing() const { return m_experience.using_; }
    void setExperienceGameEndPlay(bool b) {
        m_experience.gameEndPlay = b;
        m_experience.using_ = false;
    }
    bool getIsExperienceGameEndPlay() const { return m_experience.gameEndPlay; }
    void setExperiencePopupState(bool b) { m_experience.popupShown = b; }
    bool getExperiencePopupState() const { return m_experience.popupShown; }
    void setExperienceSerial(const std::string& serial) { m_experience.serial = serial; }
    const std::string& getExperienceSerial() const { return m_experience.serial; }

    // Everything back to its state at construction (tests).
    void reset() { *this = cFreeServiceData(); }

private:
    uint32_t m_windowStart = 0;
    uint32_t m_windowEnd = 0;
    std::vector<sEndTime> m_useEndTimes;
    std::vector<int> m_freeItemCodes;
    std::vector<sSaleInfo> m_saleItems;
    sExperienceInfo m_experience;
};

extern cFreeServiceData g_freeData;
