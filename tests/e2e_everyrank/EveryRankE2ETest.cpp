// The all-player ranking as the app lives it, in the real host against the local server: the
// panel's all-player tab asks once for the join agreement and then shows my page; item
// selection opens one game's ranking; a round that lifts my standing brings, at the next lobby
// entry, the rank-up effect, the reward of the new percentage and a ranking mission.
#include "engine/base/Json.h"
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/support/ScriptSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Fixture for two walks against the suite's server: scenario() gives the player two app friends,
// setAccount() prepares account fields, and round() cuts the playing steps out of game 34's
// session script, so the second test can join them to kToItemScreen.
class EveryRankE2E : public eng::test::LocalServerSuite {
protected:
    std::string scenario() const {
        return eng::test::appFriendsScenario(s_server->baseUrl(), {{"u-kai", "Kai"}, {"u-mimi", "Mimi"}});
    }
    // The fields text is pasted in as it stands, so it must be a complete JSON object. A failed
    // ASSERT_EQ ends this helper, not the test that called it.
    static void setAccount(const std::string& fields) {
        ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": )" + fields + "}"), 200);
    }
    // Game 34's own script from its start tap to the end of play.
    static std::string round() {
        std::string out;
        bool started = false;
        // The flag is set before it is tested, so the start tap itself is copied. Dump steps are
        // dropped, and copying stops before the step that waits for cMainmenuScene. Every copied
        // step begins with ", ", so the result can directly follow another step; without a start
        // tap it stays empty.
        for (const Json::Value& step : eng::test::scriptSteps("game-34.script.json")) {
            if (step["tap"] == "main/mRoot/itemselect/mStart") started = true;
            if (!started || step.isMember("dump")) continue;
            if (step["until"]["class"] == "cMainmenuScene") break;
            out += ", " + eng::test::stepText(step);
        }
        return out;
    }
};

// A run of steps without brackets or outer commas: the caller supplies what stands before and
// after it. It ends with item selection open for game 34.
const char* const kToItemScreen = R"(
  {"seconds": 0.5},
  {"wait": "node", "path": "main/mRoot/weekrank", "timeout": 3},
  {"tap": "main/mRoot/weekrank/mGameSelect"},
  {"wait": "node", "path": "main/mRoot/gameSelect", "timeout": 3}, {"seconds": 0.3},
  {"wait": "node", "path": "main/mRoot/gameSelect/#34/mSelectButton", "timeout": 3}, {"tap": "main/mRoot/gameSelect/#34/mSelectButton"},
  {"wait": "node", "path": "main/mRoot/itemselect", "timeout": 3}, {"seconds": 0.3})";

TEST_F(EveryRankE2E, TheAllPlayerTabAsksOnceThenShowsMyPageAndItemSelectionOpensOneGame) {
    eng::test::HostSession session;
    const eng::test::HostRun r =
        session.scenario(scenario())
            .script(eng::test::lobbyWalkThen(std::string(R"([
      {"seconds": 0.5}, {"tap": "main/mRoot/weekrank/tabs/mEveryRankTab"},
      {"wait": "node", "path": "main/mRoot/weekrank/werank_agree", "timeout": 3}, {"seconds": 0.5},
      {"tap": {"name": "agree"}}, {"seconds": 1.0},
      {"tap": "main/mRoot/weekrank/mEveryRankNode/mMyRankBtn"}, {"seconds": 1.5},
      {"tap": "main/mRoot/weekrank/tabs/mFriendRankTab"}, {"seconds": 0.5},)") +
                                           kToItemScreen + R"(,
      {"tap": "main/mRoot/itemselect/showRank"},
      {"wait": "node", "path": "main/rank", "timeout": 3}, {"seconds": 1.0}])"))
            .seconds(90)
            .server(*s_server)
            .run();
    // On failure only the last 6000 characters of the log are printed: with 10000 the text starts
    // at 4000, and a shorter log is printed whole.
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.logText.substr(r.logText.size() > 6000 ? r.logText.size() - 6000 : 0);
    const std::vector<std::string> popups = eng::test::popupClasses(r);
    EXPECT_EQ(std::count(popups.begin(), popups.end(), "cERAgreeLayer"), 1);
    ASSERT_EQ(requests("every/showInfo").size(), 1u);
    EXPECT_EQ(requests("every/showInfo")[0]["params"]["on"], "1");
    // The number of paging requests is left open; only the last one, after the tap on mMyRankBtn,
    // must ask for my own rank.
    ASSERT_FALSE(requests("every/paging").empty());
    EXPECT_EQ(requests("every/paging").back()["params"]["my_rank"], "1");
    const std::vector<Json::Value> game = requests("every/game/paging");
    ASSERT_EQ(game.size(), 1u);
    EXPECT_EQ(game[0]["params"]["game"], "34");
    EXPECT_EQ(game[0]["result"], 0);
    EXPECT_NE(std::find(popups.begin(), popups.end(), "cERRankLayer"), popups.end());
}

TEST_F(EveryRankE2E, ARoundThatLiftsMyStandingBringsTheEffectTheRewardAndAMission) {
    // The account starts with no ranking missions.
    setAccount(R"({"every-rank-mission": {}})");
    const std::string play = round();
    ASSERT_FALSE(play.empty());
    eng::test::HostSession session;
    // The way back from the round may bring boxes, so the first mOk, if there is one, is tapped
    // every 1.5 seconds until the rank-up effect shows.
    const eng::test::HostRun r =
        session.scenario(scenario())
            .script(eng::test::lobbyWalkThen(std::string("[") + kToItemScreen + play + R"(,
      {"repeat": [{"seconds": 1}, {"tap": {"name": "mOk", "pick": "first"}, "optional": true}], "every": 1.5,
       "until": {"wait": "popup", "class": "cERRankupEffect"}, "timeout": 60},
      {"wait": "popup", "class": "cERRankupLayer", "timeout": 10},
      {"wait": "popup", "class": "cERGetMissionLayer", "timeout": 10}, {"seconds": 1}])"))
            .seed(34)
            .seconds(260)
            .server(*s_server)
            .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.logText.substr(r.logText.size() > 6000 ? r.logText.size() - 6000 : 0);
    const std::vector<Json::Value> over = requests("gameover");
    ASSERT_FALSE(over.empty());
    const std::vector<std::string> popups = eng::test::popupClasses(r);
    // Gives the index of the first popup of that class, or popups.size() if it never showed. A
    // missing effect or reward layer therefore fails a comparison below, and the script's own wait
    // covers the mission layer.
    const auto at = [&](const char* cls) { return std::find(popups.begin(), popups.end(), cls) - popups.begin(); };
    EXPECT_LT(at("cERRankupEffect"), at("cERRankupLayer"));
    EXPECT_LT(at("cERRankupLayer"), at("cERGetMissionLayer"));
    const std::vector<Json::Value> mission = requests("every/mission");
    ASSERT_EQ(mission.size(), 1u);
    EXPECT_EQ(mission[0]["result"], 0);
}

} // namespace
