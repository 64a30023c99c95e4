#pragma once
// The shop's bonus event as the login reply gives it, set on the account: percents per currency
// for a player who never bought, ending `left` seconds from now (0: no end date, none running).
#include "Classes/data/cAccount.h"

#include "engine/base/Json.h"
#include "engine/platform/Clock.h"

#include <cstdint>

namespace eng {
namespace test {

inline void setShopBonus(unsigned coin, unsigned cash, unsigned life, int64_t left) {
    Json::Value r;
    Json::Value& ev = r["bonus-event"];
    ev["now"] = static_cast<Json::Int64>(eng::Clock::now());
    ev["enddate"] = left > 0 ? static_cast<Json::Int64>(eng::Clock::now() + left) : 0;
    ev["bu?"] = false;
    ev["nbu-coin"] = coin;
    ev["nbu-cash"] = cash;
    ev["nbu-life"] = life;
    ev["bu-coin"] = 0;
    ev["bu-cash"] = 0;
    ev["bu-life"] = 0;
    g_Account.setShopEvent(r);
}

} // namespace test
} // namespace eng
