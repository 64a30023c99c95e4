// What the account shows when a reply cannot say what a balance became: the coins and rubies a
// reply carries readable are taken; one it must carry but lacks, or carries unreadable, leaves the
// balance shown and asks for the balances again ("refresh"); one it need not carry changes nothing.
#include "AccountTestSupport.h"

#include <functional>

using namespace accounttest;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class BalancesTest : public AccountTest {};

} // namespace

// Every row starts from 1000 coins and 20 rubies, so an expected 1000 or 20 means that balance was
// left alone, unless the reply itself states that number. The amounts in "addcoin" and "addcash"
// are never added up locally: "recommender without coins" brings 500 coins but stays at 1000 and
// asks for a refresh instead of showing 1500.
TEST_F(BalancesTest, ReadableBalancesAreTakenAndAMissingOrUnreadableOneAsksForARefresh) {
    // The handlers are named variables because each row keeps only a reference to one; they have
    // to live as long as the table. A round end is always reported for game 3.
    const std::function<void(const Json::Value&)> gameover = [](const Json::Value& r) { g_Account.onGameOver(r, 3); };
    const std::function<void(const Json::Value&)> recom = [](const Json::Value& r) { g_Account.onRecomm(r); };
    const std::function<void(const Json::Value&)> store = [](const Json::Value& r) { g_Account.onMilkBuy(r); };
    const std::function<void(const Json::Value&)> care = [](const Json::Value& r) { g_Account.onCarePay(r); };
    const std::function<void(const Json::Value&)> login = [](const Json::Value& r) { g_Account.onLogin(r); };
    using Apply = std::function<void(const Json::Value&)>;
    const Apply coins = [](const Json::Value& r) { g_Account.onCoinBuy(r); };
    const Apply character = [](const Json::Value& r) { g_Account.onCharacterBuy(r); };
    const Apply levelup = [](const Json::Value& r) { g_Account.onLevelupBuy(r); };
    const Apply attendance = [](const Json::Value& r) { g_Account.setAttendanceEvent(r); };
    const Apply review = [](const Json::Value& r) { g_Account.onEvent(r); };
    const Apply petDraw = [](const Json::Value& r) { g_Account.onPetgotchaBuy(r); };
    const Apply petSale = [](const Json::Value& r) { g_Account.onPet_Sell(r); };
    const Apply signup = [](const Json::Value& r) { g_Account.onRegisterChampion(r); };
    const Apply start = [](const Json::Value& r) { g_Account.onGameStart(r); };
    const Apply refreshed = [](const Json::Value& r) { g_Account.onRefresh(r); };
    // Here the balance is in "userCoin". The row's "coin" of 300 is a different amount and must
    // not be taken as the balance, even when "userCoin" is missing.
    const Apply rouletteTake = [](const Json::Value& r) { g_Account.takeCoin(r, "userCoin", true); };
    // Which balances a reply must carry depends on the handler and sometimes on the reply itself.
    // The ruby pack says nothing of coins, so their absence is fine; the package with "addcoin"
    // 300 but no "coin" admits that the coins changed, so it needs a refresh. A value that is
    // present but unusable counts as missing: text, null, -5, or 4294967296, which is one more
    // than a uint32_t can hold.
    struct Case {
        const char* what;
        const std::function<void(const Json::Value&)>& apply;
        const char* reply;
        // Balances expected after the reply; milk is the ruby count, which replies call "cash".
        // One readable balance is taken even when the other is not, as in the round end that gives
        // 21 rubies but no coins.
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
        {"coin or time purchase", coins, R"({"coin": 1500, "cash": 15})", 1500, 15, false},
        {"coin purchase without rubies", coins, R"({"coin": 1500, "addcoin": 500})", 1500, 20, true},
        {"time purchase with rubies as text", coins, R"({"coin": 1000, "cash": "15"})", 1000, 20, true},
        {"character without coins", character, R"({"cash": 15, "itemcode": 0})", 1000, 15, true},
        {"level-up without rubies", levelup, R"({"coin": 700})", 700, 20, true},
        {"attendance reward without coins", attendance, R"({"cash": 25, "addcash": 5})", 1000, 25, true},
        {"review reward", review, R"({"coin": 1100, "cash": 20})", 1100, 20, false},
        {"review reward without rubies", review, R"({"coin": 1100})", 1100, 20, true},
        {"pet draw with negative rubies", petDraw, R"({"serial": 4, "itemcode": 520, "coin": 900, "cash": -3})", 900,
         20, true},
        {"pet sale without coins", petSale, R"({"serial": 4, "addcoin": 70})", 1000, 20, true},
        {"tournament sign-up without rubies", signup, R"({"tour": {}})", 1000, 20, true},
        {"round start without coins", start, R"({"gamekey": "k"})", 1000, 20, true},
        {"roulette take", rouletteTake, R"({"userCoin": 1300, "coin": 300})", 1300, 20, false},
        {"roulette take without its balance", rouletteTake, R"({"coin": 300})", 1000, 20, true},
        // The refresh's own answer never asks the same question again.
        {"refresh", refreshed, R"({"coin": 1200, "cash": 30})", 1200, 30, false},
        {"refresh without rubies", refreshed, R"({"coin": 1200})", 1200, 20, false},
        {"refresh with coins unreadable", refreshed, R"({"coin": null, "cash": 30})", 1000, 30, false},
    };
    // Counts the requests in place of sending them, so no answer comes back to change the balances
    // under test.
    int refreshes = 0;
    accountlinks::hooks().requestRefresh = [&refreshes] { ++refreshes; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        acc().setCoin(1000);
        acc().setMilk(20);
        // Zeroed after the balances are set, so that only requests caused by the reply are
        // counted.
        refreshes = 0;
        c.apply(parse(c.reply));
        EXPECT_EQ(acc().getCoin(), c.coin);
        EXPECT_EQ(acc().getMilk(), c.milk);
        // Only whether a refresh was asked for matters here, not how often; the lost-reply test
        // below checks the exact number.
        EXPECT_EQ(refreshes > 0, c.refresh);
    }
}

// With no reply to read, the command's name alone decides. Commands listed with false cause no
// request, among them an empty name and "every/paging".
TEST_F(BalancesTest, ALostReplyAsksForTheBalancesWhenItsCommandCarriesThem) {
    // "gameover" offers its own resend and "refresh" would only ask itself again.
    const struct {
        const char* command;
        bool refresh;
    } cases[] = {
        {"buyitem", true},   {"buy", true},      {"startgame", true}, {"moretime", true},
        {"pet/buy", true},   {"attend7", true},  {"tournament/signup", true},
        {"gameover", false}, {"refresh", false}, {"every/paging", false}, {"", false},
    };
    int refreshes = 0;
    accountlinks::hooks().requestRefresh = [&refreshes] { ++refreshes; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        refreshes = 0;
        acc().setCoin(1000);
        // A lost reply must leave the shown coins as they are and ask once, no more, for the real
        // ones.
        g_Account.onBalanceReplyLost(c.command);
        EXPECT_EQ(refreshes, c.refresh ? 1 : 0);
        EXPECT_EQ(acc().getCoin(), 1000u);
    }
}
