// What the account shows when a reply cannot say what a balance became: the coins and rubies a
// reply carries readable are taken; one it must carry but lacks, or carries unreadable, leaves the
// balance shown and asks for the balances again ("refresh"); one it need not carry changes nothing.
#include "AccountTestSupport.h"

#include <functional>

using namespace accounttest;

namespace {

class BalancesTest : public AccountTest {};

} // namespace

TEST_F(BalancesTest, ReadableBalancesAreTakenAndAMissingOrUnreadableOneAsksForARefresh) {
    const std::function<void(const Json::Value&)> gameover = [](const Json::Value& r) { g_Account.onGameOver(r, 3); };
    const std::function<void(const Json::Value&)> recom = [](const Json::Value& r) { g_Account.onRecomm(r); };
    const std::function<void(const Json::Value&)> store = [](const Json::Value& r) { g_Account.onMilkBuy(r); };
    const std::function<void(const Json::Value&)> care = [](const Json::Value& r) { g_Account.onCarePay(r); };
    const std::function<void(const Json::Value&)> login = [](const Json::Value& r) { g_Account.onLogin(r); };
    struct Case {
        const char* what;
        const std::function<void(const Json::Value&)>& apply;
        const char* reply;
        uint32_t coin, milk;
        bool refresh;
    } cases[] = {
        {"round end", gameover, R"({"coin": 6030, "cash": 21})", 6030, 21, false},
        {"round end without coins", gameover, R"({"cash": 21})", 1000, 21, true},
        {"round end with coins as text", gameover, R"({"coin": "6030", "cash": 21})", 1000, 21, true},
        {"round end with null rubies", gameover, R"({"coin": 6030, "cash": null})", 6030, 20, true},
        {"recommender", recom, R"({"addcoin": 500, "coin": 1500})", 1500, 20, false},
        {"recommender without coins", recom, R"({"addcoin": 500})", 1000, 20, true},
        {"ruby pack", store, R"({"addcash": 50, "cash": 70})", 1000, 70, false},
        {"package with coins unsaid", store, R"({"addcash": 50, "cash": 70, "addcoin": 300})", 1000, 70, true},
        {"package with coins", store, R"({"cash": 70, "addcoin": 300, "coin": 1300})", 1300, 70, false},
        {"plain care act", care, R"({"succeeded?": true, "love": 12})", 1000, 20, false},
        {"care combo paying coins", care, R"({"comboSave": true, "coin": 1300})", 1300, 20, false},
        {"care combo paying rubies", care, R"({"comboSave": true, "addcash": 1, "cash": 21, "coin": 1000})", 1000, 21,
         false},
        {"care act paid in rubies", care, R"({"addcash": -1, "cash": 19})", 1000, 19, false},
        {"care combo with negative coins", care, R"({"comboSave": true, "coin": -5})", 1000, 20, true},
        {"login", login, R"({"coin": 16060, "cash": 44})", 16060, 44, false},
        {"login without rubies", login, R"({"coin": 16060})", 16060, 20, true},
        {"login with coins out of range", login, R"({"coin": 4294967296, "cash": 44})", 1000, 44, true},
    };
    int refreshes = 0;
    accountlinks::hooks().requestRefresh = [&refreshes] { ++refreshes; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        acc().setCoin(1000);
        acc().setMilk(20);
        refreshes = 0;
        c.apply(parse(c.reply));
        EXPECT_EQ(acc().getCoin(), c.coin);
        EXPECT_EQ(acc().getMilk(), c.milk);
        EXPECT_EQ(refreshes > 0, c.refresh);
    }
}
