#pragma once
// The two discounted sales of the premium currency that the account carries: the event sale
// (reply member "rubySale") and the sale for players who never bought ("nbu"), six store
// product slots each. Refreshed by the login and round-end replies; read by the shop.
#include <cstdint>
#include <string>

namespace Json {
class Value;
}

class cRubySale {
public:
    static const int kSlots = 6;

    cRubySale() { clear(); }
    // nbu flag false, window 0, the number arrays 0 (ids and the event flag stay).
    void clear();
    void set(const Json::Value& reply) { setNbu(reply); setEvent(reply); }
    void setNbu(const Json::Value& reply);
    void setEvent(const Json::Value& reply);
    void setNbu(bool flag) { m_nbu = flag; }
    bool isNbu() const { return m_nbu; }
    bool isEvent() const { return m_event; }
    // The flag is set and slot i holds a product (i 0 to 5; others false).
    bool isNbu(int i) const;
    bool isEvent(int i) const;
    int getCount(int i) const;
    std::string getItemId(int i) const;
    int getEventCount(int i) const { return valid(i) ? m_eventCount[i] : 0; }
    int getEventPercent(int i) const { return valid(i) ? m_eventPercent[i] : 0; }
    std::string getEventItemId(int i) const { return valid(i) ? m_eventItemId[i] : std::string(); }
    int getNbuPercent(int i) const { return valid(i) ? m_nbuPercent[i] : 0; }
    int getCount(const std::string& productId) const;
    uint32_t getEventStart() const { return m_eventStart; }
    uint32_t getEventEnd() const { return m_eventEnd; }

private:
    static bool valid(int i) { return i >= 0 && i < kSlots; }
    static void fillSlots(const Json::Value& sale, int* percent, int* count, std::string* ids);

    uint32_t m_eventStart = 0;
    uint32_t m_eventEnd = 0;
    int m_eventPercent[kSlots];
    int m_eventCount[kSlots];
    std::string m_eventItemId[kSlots];
    int m_nbuPercent[kSlots];
    int m_nbuCount[kSlots];
    std::string m_nbuItemId[kSlots];
    bool m_event = false;
    bool m_nbu = false;
};
