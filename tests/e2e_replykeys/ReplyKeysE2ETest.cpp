// Replies that lack a key the client needs, or never arrive, from the real host against the local
// server. The server credits a ruby purchase but its "linebalance" confirmation goes out without
// "cash": the lobby's ruby count must not drop to 0: it keeps what it showed, the client asks for
// the balances again with "refresh", and the refreshed balance then shows. A round whose start and
// end both ran on the server but whose replies were cut on the way plays and ends as the server
// holds it: one life taken, the result shown, and the lobby's coins and rubies the server's.
#include "LostRound.h"
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using replytest::lostRoundScript;

constexpr const char* kUsn = "u-local";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The demo's walk to the main menu with its entry popups closed as they come, then one
// purchase of the shop's third ruby pack; every frame from the confirmation on is dumped.
std::string buyOnceScript() {
    std::string text = eng::test::walkUntilMainMenu();
    if (text.empty()) return "";
    return text + R"(, {"seconds": 0.5},
        {"repeat": [{"tap": {"path": "main/bingo/mClose"}, "optional": true},
                    {"back": true, "whenLive": {"path": "main/#99990"}}], "every": 0.35, "for": 10},
        {"dump": true},
        {"tap": "main/milkBuy"}, {"wait": "node", "path": "main/shop", "timeout": 3}, {"seconds": 0.6},
        {"repeat": [{"back": true, "whenLive": {"path": "main/firstbuy"}}], "every": 0.35, "for": 1},
        {"tap": "main/shop/mCash3"},
        {"repeat": [{"tap": {"path": "main/okcancel/mOk"}, "optional": true},
                    {"tap": {"path": "main/okcancel2/mOk"}, "optional": true}],
         "every": 0.3, "until": {"wait": "request", "command": "linebalance"}, "timeout": 5},
        {"repeat": [{"dump": true}], "every": 0.01, "for": 0.3},
        {"seconds": 0.5}, {"dump": true}])";
}

// The text of the lobby's label of that name in a scene dump ("" when it is not there).
std::string labelText(const std::string& dump, const std::string& name) {
    const size_t at = dump.find("\"" + name + "\"");
    if (at == std::string::npos) return "";
    const size_t line = dump.find('\n', at);
    const std::string row = dump.substr(at, line == std::string::npos ? std::string::npos : line - at);
    const size_t text = row.find("text=\"");
    if (text == std::string::npos) return "";
    return row.substr(text + 6, row.find('"', text + 6) - text - 6);
}


} // namespace

TEST(ReplyKeysE2E, ARoundWhoseStartAndEndRepliesAreLostEndsAsTheServerHoldsIt) {
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    ASSERT_EQ(server.control("POST", "account", std::string(R"({"usn": ")") + kUsn + R"(", "set": {"cash": 44}})"), 200);
    // The login says nothing of the rubies; the start's and the end's replies are cut after the
    // server ran them; the end's repeat, answered again, leaves out the coins.
    ASSERT_TRUE(server.addFault(R"([{"kind": "key", "value": "cash", "cmd": "login"},
                                    {"kind": "cut", "cmd": "startgame"},
                                    {"kind": "cut", "cmd": "gameover"},
                                    {"kind": "key", "value": "coin", "cmd": "gameover", "count": 2}])"));
    const int lives = server.account(kUsn)["life"].asInt();
    eng::test::HostSession session;
    const eng::test::HostRun r = session.scenario(readFile(std::string(ZUNK_SOURCE_DIR) + "/host/sessions/demo.scenario.json"))
                                     .script(eng::test::lobbyWalkThen(lostRoundScript()))
                                     .seed(34)
                                     .seconds(240)
                                     .server(server)
                                     .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.logText.substr(r.logText.size() > 6000 ? r.logText.size() - 6000 : 0);
    const std::vector<Json::Value> log = server.requestLog();
    const Json::Value account = server.account(kUsn);

    // The start was pressed again after its lost reply: as a retry, which took no second life;
    // the round end's lost reply was sent again for the same round and answered: the result shows.
    replytest::expectRoundRepeatedOnce(log, account, lives, r.popups(), "cut", "cut");

    // The login without rubies and the round end without coins each asked for the balances.
    size_t login = log.size(), answered = log.size();
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i]["cmd"] == "login" && login == log.size()) login = i;
        if (log[i]["cmd"] == "gameover" && log[i]["result"] == 0) answered = i;
    }
    auto refreshedAfter = [&log](size_t from, size_t to) {
        for (size_t i = from + 1; i < std::min(to, log.size()); ++i)
            if (log[i]["cmd"] == "refresh" && log[i]["result"] == 0) return true;
        return false;
    };
    EXPECT_TRUE(refreshedAfter(login, log.size())) << "after the login";
    EXPECT_TRUE(refreshedAfter(answered, log.size())) << "after the round end";

    // The lobby shows the server's balances, before the round and after it.
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_GE(dumps.size(), 2u);
    EXPECT_EQ(labelText(dumps.front()["text"].asString(), "mMilk"), "44");
    EXPECT_EQ(labelText(dumps.back()["text"].asString(), "mMilk"), std::to_string(account["cash"].asInt()));
    EXPECT_EQ(labelText(dumps.back()["text"].asString(), "mCoin"), std::to_string(account["coin"].asInt()));
    EXPECT_GT(account["coin"].asInt(), 1000) << "the round paid coins";
}

TEST(ReplyKeysE2E, ARubyConfirmationWithoutCashKeepsTheCountShownAndAsksForARefresh) {
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    server.control("POST", "account",
                   std::string(R"({"usn": ")") + kUsn + R"(", "set": {"cash": 10, "bonus-event": null, "firstBuyEvent": false}})");
    ASSERT_TRUE(server.addFault(R"({"kind": "key", "value": "cash", "cmd": "linebalance"})"));
    eng::test::HostSession session;
    const eng::test::HostRun r = session.scenario(readFile(std::string(ZUNK_SOURCE_DIR) + "/host/sessions/demo.scenario.json"))
                                     .script(buyOnceScript())
                                     .seconds(60)
                                     .server(server)
                                     .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << "\n" << r.output;
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_GE(dumps.size(), 3u);
    std::vector<std::string> shown;
    for (const Json::Value& d : dumps) shown.push_back(labelText(d["text"].asString(), "mMilk"));

    // The server credited the pack (10 + 50) but said nothing of it in the confirmation.
    EXPECT_EQ(server.account(kUsn)["cash"].asUInt(), 60u);
    const std::vector<Json::Value> log = server.requestLog();
    size_t confirmed = log.size();
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i]["cmd"] == "linebalance") confirmed = i;
    ASSERT_LT(confirmed, log.size()) << "no confirmation was sent";
    EXPECT_EQ(log[confirmed]["fault"], "key");
    int refreshes = 0;
    for (size_t i = confirmed + 1; i < log.size(); ++i)
        refreshes += log[i]["cmd"] == "refresh" && log[i]["result"] == 0;
    EXPECT_EQ(refreshes, 1) << "the balances are asked for again once";

    // Frame by frame: the old count until the refresh answers, then the new one; never 0.
    EXPECT_EQ(shown.front(), "10");
    EXPECT_EQ(shown.back(), "60");
    size_t firstNew = 0;
    while (firstNew < shown.size() && shown[firstNew] == "10") ++firstNew;
    EXPECT_GE(firstNew, 3u) << "the confirmation's frame and the next still show the old count";
    for (size_t i = firstNew; i < shown.size(); ++i) EXPECT_EQ(shown[i], "60") << "dump " << i;
}
