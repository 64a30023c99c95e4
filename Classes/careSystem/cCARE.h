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
    // The care play layer writes each reply's values back (group 0..4; other groups ignored).
    void setGauges(uint32_t love, uint32_t food, uint32_t clean) {
        m_love = love;
        m_food = food;
        m_clean = clean;
    }
    void setLove(uint32_t love) { m_love = love; }
    void setFood(uint32_t food) { m_food = food; }
    void setClean(uint32_t clean) { m_clean = clean; }
    void setNextActTime(int group, uint32_t time) {
        if (group >= 0 && group < kActs) m_nextAct[group] = time;
    }

    // Whether the act group (0 stroke, 1 food, 2 sleep, 3 play, 4 wash) may be done now: its
    // cool-down is over (a next act time equal to now still refuses), play needs food and
    // clean of 30 or more, food and wash are refused at a full gauge. false for other groups.
    bool canAct(int group) const;
    // The cat's wish: 0 lonely, 1 hungry, 2 sleepy, 3 play, 4 dirty, 5 love full, 6 none.
    int getWish(bool night) const;
    int getWish() const { return getWish(isNight()); }
    // The device's local hour is 18 to 23 or 0 to 5.
    static bool isNight();

private:
    uint32_t m_love = 0;
    uint32_t m_food = 0;
    uint32_t m_clean = 0;
    uint32_t m_nextAct[kActs] = {0, 0, 0, 0, 0};
};
