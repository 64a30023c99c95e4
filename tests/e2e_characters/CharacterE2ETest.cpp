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

class CharacterE2E : public eng::test::LocalServerSuite {
protected:
    // The dump lines of the first node of that name and of everything below it.
    static std::vector<std::string> subtree(const std::string& dump, const std::string& name) {
        std::vector<std::string> out;
        size_t depth = std::string::npos;
        size_t at = 0;
        while (at < dump.size()) {
            size_t end = dump.find('\n', at);
            if (end == std::string::npos) end = dump.size();
            const std::string line = dump.substr(at, end - at);
            at = end + 1;
            const size_t indent = line.find_first_not_of(' ');
            if (indent == std::string::npos) continue;
            if (depth == std::string::npos) {
                if (line.find(" \"" + name + "\" ") != std::string::npos) {
                    depth = indent;
                    out.push_back(line);
                }
            } else if (indent > depth) {
                out.push_back(line);
            } else {
                break;
            }
        }
        return out;
    }
    // The line of the node of that name among the lines, "" without one.
    // The account set on the server, the walk to a clear lobby, then the steps.
    eng::test::HostRun runFrom(const char* account, const char* steps) const {
        EXPECT_EQ(s_server->control("POST", "account", account), 200);
        const std::string walk = eng::test::lobbyWalkThen(steps);
        EXPECT_FALSE(walk.empty());
        eng::test::HostSession session;
        return session.scenario(eng::test::sessionFile("demo.scenario.json")).script(walk).seconds(90).server(*s_server).run();
    }
    static std::string lineOf(const std::vector<std::string>& lines, const std::string& name) {
        for (const std::string& line : lines)
            if (line.find(" \"" + name + "\" ") != std::string::npos) return line;
        return "";
    }
};

TEST_F(CharacterE2E, BuyWearLevelUpCostumeAndCare) {
    const eng::test::HostRun r = runFrom(kAccount, kSteps);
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

// Worn character 7 at the level cap (15), coins enough for any price.
const char* const kTopLevelAccount = R"({"usn": "u-local", "set": {"coin": 500000, "cash": 30, "character": 7,
  "charcterlist": [{"character": 1, "level": 1, "exp": 0}, {"character": 7, "level": 15, "exp": 280949}]}})";

// The profile's level-up button, then the item screen's, each offer looked at and closed.
const char* const kTopLevelSteps = R"([
  {"tap": "main/myInfoButton"}, {"wait": "node", "path": "main/werank_myinfo", "timeout": 3}, {"seconds": 0.6},
  {"tap": "main/werank_myinfo/charLevelUp"},
  {"wait": "node", "path": "main/werank_myinfo/levelup", "timeout": 2}, {"seconds": 0.5}, {"dump": true},
  {"tap": "main/werank_myinfo/levelup/mOk"}, {"seconds": 0.5},
  {"tap": "main/werank_myinfo/ok"}, {"seconds": 0.6},
  {"tap": "main/mRoot/weekrank/mGameSelect"}, {"wait": "node", "path": "main/mRoot/gameSelect", "timeout": 2},
  {"seconds": 0.3}, {"tap": "main/mRoot/gameSelect/cell/mSelectButton"},
  {"wait": "node", "path": "main/mRoot/itemselect", "timeout": 2}, {"seconds": 0.5},
  {"repeat": [{"back": true, "whenLive": {"path": "main/#99990"}}], "every": 0.4, "for": 1.6},
  {"tap": "main/mRoot/itemselect/mLevelupBtn"},
  {"wait": "node", "path": "main/levelup", "timeout": 2}, {"seconds": 0.5}, {"dump": true},
  {"tap": "main/levelup/mOk"}, {"seconds": 0.5}
])";

TEST_F(CharacterE2E, AtTheTopLevelTheProfileAndTheItemScreenOpenTheSameOfferThatSellsNothing) {
    const eng::test::HostRun r = runFrom(kTopLevelAccount, kTopLevelSteps);
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;

    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_EQ(dumps.size(), 2u);
    for (const Json::Value& dump : dumps) {
        const std::vector<std::string> offer = subtree(dump["text"].asString(), "levelup");
        ASSERT_FALSE(offer.empty()) << dump["text"].asString();
        // The level and its bonus show; no next level, no price and no Buy button.
        EXPECT_NE(lineOf(offer, "mPreLevel").find("visible=true text=\"15\""), std::string::npos) << lineOf(offer, "mPreLevel");
        EXPECT_NE(lineOf(offer, "mPrevPercent").find("visible=true"), std::string::npos);
        for (const char* hidden : {"mNextLevel", "mNextPercent", "mPrice", "mPriceType", "mBuy"})
            EXPECT_NE(lineOf(offer, hidden).find("visible=false"), std::string::npos) << lineOf(offer, hidden);
        EXPECT_NE(lineOf(offer, "mOk").find("visible=true"), std::string::npos);
    }
    EXPECT_TRUE(commandResults({"levelup"}).empty());
    const Json::Value account = s_server->account("u-local");
    EXPECT_EQ(account["coin"].asInt(), 500000);
    for (const Json::Value& c : account["charcterlist"]) {
        if (c["character"] == 7) {
            EXPECT_EQ(c["level"].asInt(), 15);
        }
    }
}

} // namespace
