// The character screens as the app lives them: the real host in its own JVM walks into the
// lobby against the local server, opens the character choice from the ranking panel's button,
// steps the worn character's costume, buys it a level-up (with the result popup after), buys a
// ruby-priced character (worn at once) and goes to the cat care scene from the worn card. The
// server keeps the account: its balances and characters after the walk are the test's proof.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The player: worn character 7 at level 10 (with costumes 7, 31, 32), character 1, and enough of
// both currencies for one level-up (20000 coins) and Pepe (character 8, 20 rubies).
const char* const kAccount = R"({"usn": "u-local", "set": {"coin": 25000, "cash": 30, "character": 7,
  "charcterlist": [{"character": 1, "level": 1, "exp": 0}, {"character": 7, "level": 10, "exp": 50018}]}})";

const char* const kSteps = R"([
  {"tap": "main/mRoot/weekrank/mCharacterBtn"},
  {"wait": "node", "path": "main/characterchoice/character_7", "timeout": 3}, {"seconds": 0.5},
  {"tap": "main/characterchoice/character_7/CostumeChangeBtn"},
  {"seconds": 1.2},
  {"tap": "main/characterchoice/character_7/charactorlevelupBtn"},
  {"wait": "node", "path": "main/levelup", "timeout": 2}, {"seconds": 0.5},
  {"tap": "main/levelup/mBuy"},
  {"seconds": 1.0}, {"wait": "node", "path": "levelup/mOk", "timeout": 5},
  {"tap": "levelup/mOk"}, {"seconds": 0.5},
  {"tap": "main/characterchoice/character_8/mBtnBuy"},
  {"wait": "node", "path": "main/okcancel", "timeout": 2}, {"seconds": 0.5},
  {"tap": "main/okcancel/mOk"},
  {"seconds": 1.5},
  {"tap": "main/characterchoice/character_8/mBtnCare"},
  {"wait": "scene", "class": "CAREScene", "timeout": 5}, {"seconds": 0.5}
])";

class CharacterE2E : public eng::test::LocalServerSuite {};

TEST_F(CharacterE2E, BuyWearLevelUpCostumeAndCare) {
    ASSERT_EQ(s_server->control("POST", "account", kAccount), 200);
    const std::string walk = eng::test::lobbyWalkThen(kSteps);
    ASSERT_FALSE(walk.empty());
    eng::test::HostSession session;
    const eng::test::HostRun r = session.scenario(eng::test::sessionFile("demo.scenario.json"))
                                     .script(walk)
                                     .seconds(90)
                                     .server(*s_server)
                                     .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;

    EXPECT_EQ(commandResults({"levelup", "buy", "selectchar", "catcare/info"}),
              (std::vector<std::string>{"levelup 0", "buy 0", "selectchar 0", "catcare/info 0"}));
    for (const Json::Value& e : s_server->requestLog()) {
        if (e["cmd"] == "buy") {
            EXPECT_EQ(e["params"]["what"], "character");
            EXPECT_EQ(e["params"]["howmuch"], "8");
        }
        if (e["cmd"] == "levelup") {
            EXPECT_EQ(e["params"]["character"], "7");
        }
    }
    const Json::Value account = s_server->account("u-local");
    EXPECT_EQ(account["coin"].asInt(), 5000);
    EXPECT_EQ(account["cash"].asInt(), 10);
    EXPECT_EQ(account["character"].asInt(), 8);
    int levelOf7 = 0;
    bool owns8 = false;
    for (const Json::Value& c : account["charcterlist"]) {
        if (c["character"] == 7) levelOf7 = c["level"].asInt();
        if (c["character"] == 8) owns8 = true;
    }
    EXPECT_EQ(levelOf7, 11);
    EXPECT_TRUE(owns8);
    // The costume stepped from the last (none chosen) to the first, with its effect.
    EXPECT_NE(r.logText.find("E_TREEITEM_07"), std::string::npos);
}

} // namespace
