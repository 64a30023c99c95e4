/*
 * Keeps the gauges and the cool-down ends, and derives from them which acts are open and what the
 * cat wishes for. canAct compares against the device clock, so set first moves the loaded times
 * onto it.
 */
#include "Classes/careSystem/cCARE.h"

#include "Classes/data/cAccountJson.h"

#include "engine/platform/Clock.h"

#include <cstdio>

using namespace acctjson;

void cCARE::set(const Json::Value& value) {
    m_love = U(value, "love");
    m_food = U(value, "food");
    m_clean = U(value, "clean");
    int64_t off = offset(value);
    for (int i = 0; i < kActs; ++i) {
        char key[16];
        std::snprintf(key, sizeof(key), "nextact%u", static_cast<unsigned>(i + 1));
        uint32_t t = U(value, key);
        // 0 stands for no cool-down and has to stay 0 instead of being shifted.
        m_nextAct[i] = t != 0 ? shift(t, off) : 0;
    }
}

uint32_t cCARE::getNextActTime(int act) const {
    return (act >= 1 && act <= kActs) ? m_nextAct[act - 1] : 0;
}

bool cCARE::canAct(int group) const {
    if (group < 0 || group >= kActs) return false;
    const uint32_t now = static_cast<uint32_t>(eng::Clock::now());
    if (now <= m_nextAct[group]) return false;
    if (group == 3) return m_food >= 30 && m_clean >= 30;
    if (group == 1) return m_food != 100;
    if (group == 4) return m_clean != 100;
    return true;
}

int cCARE::getWish(bool night) const {
    if (m_love == 100) return 5;
    // The order decides between wishes: with love 50, food 80, clean 40 and the cool-downs over,
    // play (3) wins although clean is the lowest gauge.
    if (m_food >= 80 && canAct(3)) return 3;
    if (m_clean <= m_love && m_clean <= m_food && canAct(4)) return 4;
    if (m_food <= m_love && m_food <= m_clean && canAct(1)) return 1;
    if (night && canAct(2)) return 2;
    if (canAct(0)) return 0;
    return 6;
}

bool cCARE::isNight() {
    const int hour = eng::Clock::localNow().tm_hour;
    return hour > 17 || hour <= 5;
}
