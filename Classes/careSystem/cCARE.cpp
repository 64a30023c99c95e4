#include "Classes/careSystem/cCARE.h"

#include "Classes/data/cAccountJson.h"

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
        m_nextAct[i] = t != 0 ? shift(t, off) : 0;
    }
}

uint32_t cCARE::getNextActTime(int act) const {
    return (act >= 1 && act <= kActs) ? m_nextAct[act - 1] : 0;
}
