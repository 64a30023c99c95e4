// Replies that arrive whole in transfer but cannot be read (cut short by some bytes, announced
// shorter than they are, compressed with noise in the stream), from the real host against the
// local server. Each counts as lost: a round whose start and end replies come unreadable plays and
// ends as the server holds it (the next start says it is a repeat, so one life is taken; the round
// end's retry box sends the same end again and the result shows), and a package bought on the
// item screen whose reply comes unreadable asks for the balances again, so the lobby shows the
// server's rubies.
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

using replytest::kToItemScreen;
using replytest::lostRoundScript;
using replytest::sent;

constexpr const char* kUsn = "u-local";
constexpr const char* kRetryText = "Could not reach the game server. Try again?";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string demoScenario() { return readFile(std::string(ZUNK_SOURCE_DIR) + "/host/sessions/demo.scenario.json"); }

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

// Whether "refresh" was answered after the first request of that command.
bool refreshedAfter(const std::vector<Json::Value>& log, const std::string& command) {
    size_t i = 0;
    while (i < log.size() && log[i]["cmd"] != command) ++i;
    for (++i; i < log.size(); ++i)
        if (log[i]["cmd"] == "refresh" && log[i]["result"] == 0) return true;
    return false;
}

// The item screen's first package bought; its reply unreadable; the lobby dumped once it settles.
std::string lostPackageScript() {
    return std::string("[") + kToItemScreen + R"(, {"seconds": 0.5},
  {"tap": "main/mRoot/itemselect/mShop1"},
  {"seconds": 2.5}, {"dump": true}])";
}

} // namespace

TEST(UnreadableRepliesE2E, ARoundWhoseStartAndEndRepliesCannotBeReadEndsAsTheServerHoldsIt) {
    const struct {
        const char* what;
        const char* startKind;
        const char* startFault;
        const char* endKind;
        const char* endFault;
    } cases[] = {
        {"both cut ten bytes short", "short", R"({"kind": "short", "value": 10, "cmd": "startgame"})", "short",
         R"({"kind": "short", "value": 10, "cmd": "gameover"})"},
        {"a start announced short, an end with gzip noise", "length",
         R"({"kind": "length", "value": 10, "cmd": "startgame"})", "noise", R"({"kind": "noise", "cmd": "gameover"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::test::LocalServer server;
        ASSERT_TRUE(server.start()) << server.lastError();
        ASSERT_EQ(server.control("POST", "account", std::string(R"({"usn": ")") + kUsn + R"(", "set": {}})"), 200);
        ASSERT_TRUE(server.addFault(std::string("[") + c.startFault + ", " + c.endFault + "]"));
        const int lives = server.account(kUsn)["life"].asInt();
        eng::test::HostSession session;
        const eng::test::HostRun r = session.scenario(demoScenario())
                                         .script(eng::test::lobbyWalkThen(lostRoundScript()))
                                         .seed(34)
                                         .seconds(240)
                                         .server(server)
                                         .run();
        ASSERT_EQ(r.status, 0) << r.scriptError() << r.logText.substr(r.logText.size() > 6000 ? r.logText.size() - 6000 : 0);
        const std::vector<Json::Value> log = server.requestLog();
        const Json::Value account = server.account(kUsn);

        // The start pressed again after its unreadable reply went as a repeat, one life taken; the
        // round end's unreadable reply offered the retry box, whose OK sent the same end.
        const std::vector<std::string> popups = r.popups();
        replytest::expectRoundRepeatedOnce(log, account, lives, popups, c.startKind, c.endKind);
        EXPECT_TRUE(refreshedAfter(log, "startgame")) << "the coins the start charged were asked for";
        EXPECT_TRUE(std::any_of(popups.begin(), popups.end(),
                                [](const std::string& p) { return p.find(kRetryText) != std::string::npos; }))
            << "no retry box";

        // Back in the lobby with the server's coins and rubies.
        const std::vector<Json::Value> dumps = r.events("dump");
        ASSERT_GE(dumps.size(), 2u);
        EXPECT_EQ(labelText(dumps.back()["text"].asString(), "mCoin"), std::to_string(account["coin"].asInt()));
        EXPECT_EQ(labelText(dumps.back()["text"].asString(), "mMilk"), std::to_string(account["cash"].asInt()));
        EXPECT_GT(account["coin"].asInt(), 1000) << "the round paid coins";
    }
}

TEST(UnreadableRepliesE2E, APackageWhoseReplyCannotBeReadAsksForTheBalances) {
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    ASSERT_EQ(server.control("POST", "account", std::string(R"({"usn": ")") + kUsn + R"(", "set": {"cash": 44}})"), 200);
    ASSERT_TRUE(server.addFault(R"({"kind": "short", "value": 10, "cmd": "buyitem"})"));
    eng::test::HostSession session;
    const eng::test::HostRun r = session.scenario(demoScenario())
                                     .script(eng::test::lobbyWalkThen(lostPackageScript()))
                                     .seconds(90)
                                     .server(server)
                                     .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.logText.substr(r.logText.size() > 6000 ? r.logText.size() - 6000 : 0);
    const std::vector<Json::Value> log = server.requestLog();
    const std::vector<Json::Value> bought = sent(log, "buyitem");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["fault"], "short");
    EXPECT_EQ(bought[0]["result"], 0) << "the server sold the package";
    EXPECT_TRUE(refreshedAfter(log, "buyitem")) << "no \"refresh\" after the unreadable reply";

    // The lobby shows what the server holds after the sale, not the 44 rubies before it.
    const Json::Value account = server.account(kUsn);
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_GE(dumps.size(), 2u);
    EXPECT_EQ(labelText(dumps.front()["text"].asString(), "mMilk"), "44");
    EXPECT_EQ(labelText(dumps.back()["text"].asString(), "mMilk"), std::to_string(account["cash"].asInt()));
    EXPECT_EQ(labelText(dumps.back()["text"].asString(), "mCoin"), std::to_string(account["coin"].asInt()));
    EXPECT_LT(account["cash"].asInt(), 44) << "the package was paid in rubies";
}
