#pragma once
// The cat care state the account holds: love, food and cleanliness, and the device times at
// which each of the five care acts may be done again. The care scene reads it.
#include <cstdint>

namespace Json {
class Value;
}

class cCARE {
public:
    static const int kActs = 5;

    // Loads a "care" object: "love", "food", "clean" and "nextact1" to "nextact5" (server
    // times, moved onto the device clock with the object's "now" when not 0). A member that is
    // absent or of the wrong type reads as 0.
    void set(const Json::Value& value);

    uint32_t getLove() const { return m_love; }
    uint32_t getFood() const { return m_food; }
    uint32_t getClean() const { return m_clean; }
    // act 1 to 5; 0 for any other act.
    uint32_t getNextActTime(int act) const;

private:
    uint32_t m_love = 0;
    uint32_t m_food = 0;
    uint32_t m_clean = 0;
    uint32_t m_nextAct[kActs] = {0, 0, 0, 0, 0};
};
