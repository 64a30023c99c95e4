// The gift of cash as the app lives it: the real host in its own JVM loads the built library,
// walks into the lobby against the local server, and a friend row's gift button opens the gift;
// a pack bought through the store stand-in goes to the server as "purchase" for that friend, the
// toast and the box follow, OK opens the platform message, and the purchase is consumed.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GiftE2E : public eng::test::LocalServerSuite {
protected:
    std::string scenario() const { return eng::test::appFriendsScenario(s_server->baseUrl(), {{"u-kai", "Kai"}}); }
    std::vector<Json::Value> requests(const std::string& name) const {
        std::vector<Json::Value> out;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == name) out.push_back(e);
        return out;
    }
};

TEST_F(GiftE2E, TheRankingsGiftButtonBuysCashForTheFriend) {
    eng::test::HostSession session;
    const int kaiCash = s_server->account("u-kai")["cash"].asInt();
    const eng::test::HostRun r = session.scenario(scenario())
                                     .script("[" + eng::test::titleToLobby(1.0) + ", " + eng::test::backUntil("main/bingo") + ", " +
                                             eng::test::closeEntryBingo() + R"(,
      {"tap": {"name": "mGiftBtn", "pick": "first"}}, {"wait": "node", "path": "main/gift", "timeout": 3},
      {"seconds": 0.5}, {"tap": "main/gift/mCash2"}, {"wait": "node", "path": "main/okcancel2", "timeout": 3},
      {"seconds": 0.5}, {"tap": "main/okcancel2/mOk"},
      {"wait": "node", "path": "main/okcancel", "timeout": 5}, {"dump": true}, {"seconds": 0.5},
      {"tap": "main/okcancel/mOk"}, {"seconds": 1.0}])")
                                     .seconds(40)
                                     .server(*s_server)
                                     .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;
    const std::vector<Json::Value> sent = requests("purchase");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["params"]["fusn"], "u-kai");
    EXPECT_EQ(sent[0]["result"], 0);
    EXPECT_GE(s_server->account("u-kai")["cash"].asInt(), kaiCash + 33);   // the second pack
    EXPECT_EQ(r.javaCount("buy"), 1);
    EXPECT_EQ(r.javaCount("consume"), 1);
    EXPECT_EQ(r.javaCount("messageCurPopup"), 1);
    // The toast over the gift while the box asks about the message.
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NE(dumps[0]["text"].asString().find("Rubies given as a gift: 33"), std::string::npos) << dumps[0]["text"];
}

} // namespace
