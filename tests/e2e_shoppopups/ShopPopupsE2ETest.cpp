// The shop's further popups as the app lives them: the real host in its own JVM (checked JNI
// on) walks into the lobby against the local server. The item screen's magic help opens the
// magic item's information and its confirmation buys the magic item once the popup has gone;
// a host script opens the popups no screen opens: a ruby gift bought for a friend through the
// store stand-in, then told by platform message; an item package bought with coins; a ruby pack
// of the cash invitation bought through its bubble.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ShopPopupsE2E : public eng::test::LocalServerSuite {
protected:
    void SetUp() override {
        LocalServerSuite::SetUp();
        ASSERT_EQ(s_server->control("POST", "account",
                                    R"({"usn": "u-local", "set": {"coin": 50000, "cash": 10, "magicstep": 1,
                                        "magic1": 0, "magic2": 0, "free-magic": false}})"),
                  200);
    }
    eng::test::HostRun play(const std::string& steps, double seconds) {
        const std::string script = eng::test::lobbyWalkThen(steps);
        EXPECT_FALSE(script.empty());
        return m_session.scenario(eng::test::sessionFile("demo.scenario.json")).script(script).seconds(seconds).server(*s_server).run();
    }
    // The logged requests of a command, in order.
    static std::vector<Json::Value> requests(const std::string& cmd) {
        std::vector<Json::Value> out;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == cmd) out.push_back(e);
        return out;
    }
    static std::string param(const Json::Value& request, const char* key) {
        const Json::Value& v = request["params"][key];
        return v.isString() ? v.asString() : v.isNull() ? "<none>" : v.toStyledString();
    }

    eng::test::HostSession m_session;
};

TEST_F(ShopPopupsE2E, TheMagicHelpConfirmsAndTheItemScreenBuysAfterTheClose) {
    const eng::test::HostRun r = play(R"([
      {"wait": "node", "path": "main/mRoot/weekrank", "timeout": 3},
      {"tap": "main/mRoot/weekrank/mGameSelect"},
      {"wait": "node", "path": "main/mRoot/gameSelect", "timeout": 3}, {"seconds": 0.3},
      {"wait": "node", "path": "main/mRoot/gameSelect/#34/mSelectButton", "timeout": 3}, {"tap": "main/mRoot/gameSelect/#34/mSelectButton"},
      {"wait": "node", "path": "main/mRoot/itemselect", "timeout": 3}, {"seconds": 0.3},
      {"tap": "main/mRoot/itemselect/magicHelp"},
      {"wait": "node", "path": "main/magiciteminfo", "timeout": 2}, {"seconds": 0.4},
      {"tap": "main/magiciteminfo/panel/mBuy"},
      {"wait": "request", "command": "buy", "timeout": 3}, {"seconds": 0.5},
      {"dump": true}])",
                                      40);
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    const std::vector<Json::Value> buys = requests("buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(param(buys[0], "what"), "item");
    EXPECT_EQ(param(buys[0], "howmuch"), "301");
    EXPECT_EQ(buys[0]["result"], 0);
    // The magic sound of the confirmation, and the popup gone before the purchase's reply.
    int magicSounds = 0;
    for (const Json::Value& e : r.events("sound"))
        if (e["path"].isString() && e["path"].asString().find("E_MAGIC_ITEM.") != std::string::npos) ++magicSounds;
    EXPECT_EQ(magicSounds, 1);
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_FALSE(dumps.empty());
    EXPECT_EQ(dumps.back()["text"].asString().find("magiciteminfo"), std::string::npos);
    EXPECT_EQ(s_server->account("u-local")["coin"].asUInt(), 48000u);   // 2000 at the first step
}

TEST_F(ShopPopupsE2E, AHostScriptBuysAGiftAPackageAndACashPack) {
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-mimi", "set": {"cash": 3}})"), 200);
    const eng::test::HostRun r = play(R"([
      {"wait": "node", "path": "main/mRoot/weekrank", "timeout": 3},

      {"open": "cGiftTableLayer"},
      {"wait": "node", "path": "main/event_gift", "timeout": 2}, {"seconds": 0.6},
      {"tap": {"name": "gift", "pick": "first"}},
      {"wait": "node", "path": "main/okcancel2", "timeout": 2}, {"seconds": 0.4},
      {"tap": "main/okcancel2/mOk"},
      {"wait": "request", "command": "purchase", "timeout": 3},
      {"wait": "node", "path": "main/okcancel", "timeout": 3}, {"seconds": 0.4},
      {"tap": "main/okcancel/mOk"},
      {"wait": "java", "method": "messageCurPopup", "timeout": 2}, {"seconds": 0.3},
      {"tap": "main/event_gift/panel/mOk"}, {"seconds": 0.5},

      {"open": "cShopMagicLayer"},
      {"wait": "node", "path": "main/shop_magic_item", "timeout": 2}, {"seconds": 0.4},
      {"tap": "main/shop_magic_item/panel/mExItem/buyExItem01"},
      {"wait": "node", "path": "main/okcancel", "timeout": 2}, {"seconds": 0.4},
      {"tap": "main/okcancel/mOk"},
      {"wait": "request", "command": "buyitem", "timeout": 3}, {"seconds": 0.5},
      {"tap": "main/shop_magic_item/panel/close"}, {"seconds": 0.5},

      {"open": "cPurchaseInductionLayer"},
      {"wait": "node", "path": "main/cash_chance", "timeout": 2}, {"seconds": 0.6},
      {"tap": "main/cash_chance/panel/buy55"},
      {"wait": "node", "path": "main/cash_bubble55", "timeout": 2}, {"seconds": 0.4},
      {"tap": "main/cash_bubble55/panel/mOk"},
      {"wait": "request", "command": "purchase", "timeout": 3},
      {"wait": "node", "path": "main/okpopup", "timeout": 3}, {"seconds": 0.4},
      {"tap": "main/okpopup/panel/mOk"}, {"seconds": 0.8},
      {"dump": true}])",
                                      60);
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;

    // The gift: the first friend's, at the store, then confirmed naming the friend.
    const std::vector<Json::Value> purchases = requests("purchase");
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(param(purchases[0], "fusn"), "u-mimi");
    EXPECT_EQ(param(purchases[0], "special"), "<none>");
    EXPECT_EQ(purchases[0]["result"], 0);
    EXPECT_EQ(s_server->account("u-mimi")["cash"].asUInt(), 3u + 10u);   // the first ruby pack
    EXPECT_EQ(r.javaCount("messageCurPopup"), 1);

    // The package: 5 game items for 3000 coins.
    const std::vector<Json::Value> items = requests("buyitem");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(param(items[0], "packageid"), "200016");
    EXPECT_EQ(items[0]["result"], 0);
    const Json::Value account = s_server->account("u-local");
    EXPECT_EQ(account["coin"].asUInt(), 47000u);
    EXPECT_EQ(account["inventory"]["400"].asInt(), 5);

    // The cash pack: special, for the buyer, consumed once credited.
    EXPECT_EQ(param(purchases[1], "special"), "1");
    EXPECT_EQ(param(purchases[1], "fusn"), "<none>");
    EXPECT_EQ(purchases[1]["result"], 0);
    EXPECT_EQ(account["cash"].asUInt(), 10u + 55u);
    EXPECT_EQ(r.javaCount("buy"), 2);
    EXPECT_EQ(r.javaCount("consume"), 2);
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_FALSE(dumps.empty());
    EXPECT_EQ(dumps.back()["text"].asString().find("cash_chance"), std::string::npos);   // closed by the result box
}

} // namespace
