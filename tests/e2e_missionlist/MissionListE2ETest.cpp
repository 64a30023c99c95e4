// The mission list as the app lives it: the real host in its own JVM loads the built library,
// walks into the lobby against the local server, opens the list with the mission button and
// claims the one mission the new player's account has ready; the server pays it once, the gift
// notice shows and no claimable row is left.
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::test::HostRun;

const char* const kScenario = eng::test::kLocalPlayerScenario;

// The entry popups of the new player's first lobby entry (the mission list among them).
constexpr int kEntryPopups = 14;

// From the title into the lobby; the new player's entry popups (the mission list among them)
// taken away by the back key.
std::string toLobby() {
    std::string steps = eng::test::titleToLobby();
    for (int i = 0; i < kEntryPopups; ++i) steps += R"(, {"back": true}, {"seconds": 0.35})";
    return steps + ", " + eng::test::closeEntryBingo();
}

class MissionListE2E : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_server = new eng::test::LocalServer();
        ASSERT_TRUE(s_server->start()) << s_server->lastError();
    }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(s_server, nullptr);
        ASSERT_TRUE(s_server->reset());
    }
    std::vector<std::string> commands(const std::string& name) const {
        std::vector<std::string> out;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == name)
                out.push_back(name + " " + e["params"].get("type", "").asString() + " " +
                              std::to_string(e["result"].isInt() ? e["result"].asInt() : -1));
        return out;
    }

    static eng::test::LocalServer* s_server;
};

eng::test::LocalServer* MissionListE2E::s_server = nullptr;

TEST_F(MissionListE2E, TheMissionButtonOpensTheListAndAClaimPaysOnce) {
    HostRun r = eng::test::HostSession()
                    .scenario(kScenario)
                    .script("[" + toLobby() + R"(,
  {"tap": "main/mBottomLayer/menu/missionButton"}, {"wait": "node", "path": "main/missionlist"},
  {"seconds": 0.5}, {"wait": "node", "path": "main/missionlist/frame"},
  {"tap": {"name": "mGiveBtn", "pick": "first"}},
  {"wait": "popup", "class": "cGiftCoinLayer", "timeout": 3}, {"seconds": 0.3},
  {"tap": {"name": "mGiveBtn", "pick": "first"}, "optional": true}, {"seconds": 0.5}])")
                    .seconds(40)
                    .server(*s_server)
                    .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;
    // The new player's account has the weekly attendance ready: it is paid once, and after the
    // claim no claimable row is left to touch.
    EXPECT_EQ(commands("event"), (std::vector<std::string>{"event attendance 0"}));
    const Json::Value account = s_server->account("u-local");
    EXPECT_EQ(account["attendance"]["rewarded"], true) << account.toStyledString();
}

} // namespace
