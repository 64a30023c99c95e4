// Store purchases against kills: the real host buys rubies in the shop, run after run, and the
// JVM is killed hard at a point a seeded generator picks somewhere in the buying (the store's
// charge, its answer, the record's write, "linebalance" out, its reply); the next launch goes on
// from there. At the end every order the stand-in store sold is credited exactly once, and no
// pending record or undelivered purchase is left anywhere.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace {

constexpr const char* kUsn = "u-local";
constexpr unsigned kStartCash = 10;
constexpr unsigned kPackRubies = 50;   // the shop's third ruby pack
constexpr int kPurchases = 50;         // at least this many sold before the last, unkilled launch
constexpr int kPerLaunch = 5;          // purchases one launch tries

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The demo's walk to the main menu, every entry popup closed (which ones come depends on what
// the server holds by then, so they are closed as they come), then purchases of the 50-ruby
// pack, each confirmed in whichever box the shop asks with.
std::string buyingScript(int purchases) {
    std::string text = eng::test::walkUntilMainMenu();
    if (text.empty()) return "";
    text += R"(, {"seconds": 0.5},
        {"repeat": [{"tap": {"path": "main/bingo/mClose"}, "optional": true},
                    {"back": true, "whenLive": {"path": "main/#99990"}}], "every": 0.35, "for": 10})";
    if (purchases == 0) return text + R"(, {"seconds": 2}])";
    text += R"(, {"tap": "main/milkBuy"}, {"wait": "node", "path": "main/shop", "timeout": 3}, {"seconds": 0.6},
        {"repeat": [{"back": true, "whenLive": {"path": "main/firstbuy"}}], "every": 0.35, "for": 1})";
    for (int i = 0; i < purchases; ++i)
        text += R"(, {"tap": "main/shop/mCash3"},
            {"repeat": [{"tap": {"path": "main/okcancel/mOk"}, "optional": true},
                        {"tap": {"path": "main/okcancel2/mOk"}, "optional": true}],
             "every": 0.3, "until": {"wait": "request", "command": "linebalance"}, "timeout": 5},
            {"seconds": 1.2})";
    return text + "]";
}

Json::Value storeBook(const eng::test::HostSession& session) {
    Json::Value book;
    eng::parseJson(readFile(session.dir() + "/storage.store.json"), book);
    return book;
}

} // namespace

TEST(ShopKillE2E, EveryPaidPurchaseIsCreditedOnceWhereverTheHostIsKilled) {
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    server.control("POST", "account",
                   std::string(R"({"usn": ")") + kUsn + R"(", "set": {"cash": )" + std::to_string(kStartCash) +
                       R"(, "bonus-event": null, "firstBuyEvent": false}})");
    eng::test::HostSession session;
    session.scenario(readFile(std::string(ZUNK_SOURCE_DIR) + "/host/sessions/demo.scenario.json"))
        .script(buyingScript(kPerLaunch))
        .seconds(90)
        .server(server);

    // Kill points: a wall-time delay after the launch's first store purchase began, drawn by a
    // seeded generator over the time a launch's purchases take on this machine (the first launch
    // runs whole and measures it), so kills land anywhere among charge, answer, write, request
    // and reply.
    const eng::test::HostRun first = session.runKilled(R"("method":"buy")", 1 << 30);
    ASSERT_EQ(first.status, 0) << first.scriptError() << "\n" << first.output;
    ASSERT_GT(first.msAfterTrigger, 0) << "the first launch bought nothing";
    std::mt19937 pick(77);
    std::uniform_int_distribution<int> delayMs(0, first.msAfterTrigger);
    int launches = 1, kills = 0;
    while (storeBook(session)["sold"].asInt() < kPurchases && launches < 60) {
        const eng::test::HostRun r = session.runKilled(R"("method":"buy")", delayMs(pick));
        ++launches;
        kills += r.killed;
        if (!r.killed) {
            ASSERT_EQ(r.status, 0) << r.scriptError() << "\n" << r.output;
        }
    }
    const int sold = storeBook(session)["sold"].asInt();
    ASSERT_GE(sold, kPurchases) << "after " << launches << " launches";
    EXPECT_GE(kills, (launches - 1) / 2) << "most launches end in a kill";

    // The last launch is left to run: its lobby entry sends whatever is still pending.
    session.script(buyingScript(0));
    const eng::test::HostRun last = session.run();
    ASSERT_EQ(last.status, 0) << last.scriptError() << "\n" << last.output;

    const Json::Value book = storeBook(session);
    EXPECT_EQ(book["undelivered"].size(), 0u) << "the store has handed every purchase over";
    std::set<std::string> orders;
    for (const Json::Value& o : book["orders"]) orders.insert(o.asString());
    EXPECT_EQ(orders.size(), static_cast<size_t>(sold)) << "one order id per sale";
    std::ifstream pending(session.dir() + "/storage/shop_pending.json");
    EXPECT_FALSE(pending.good()) << "no pending record is left: " << readFile(session.dir() + "/storage/shop_pending.json");

    // Credited once each: the server's balance is the start plus one pack per order sold, and
    // it granted each order once (a resend of a credited order adds nothing).
    EXPECT_EQ(server.account(kUsn)["cash"].asUInt(), kStartCash + kPackRubies * static_cast<unsigned>(sold));
    std::set<std::string> credited;
    int resends = 0;
    for (const Json::Value& e : server.requestLog()) {
        if (e["cmd"] != "linebalance") continue;
        Json::Value record;
        if (!e["params"]["info"].isString() || !eng::parseJson(e["params"]["info"].asString(), record)) continue;
        const std::string order = record["orderId"].asString();
        if (credited.count(order)) ++resends;
        credited.insert(order);
    }
    EXPECT_EQ(credited, orders) << "every order sold was confirmed with the server";
    RecordProperty("launches", launches);
    RecordProperty("kills", kills);
    RecordProperty("resends", resends);
}
