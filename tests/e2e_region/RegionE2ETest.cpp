// The regional competition in the real host against the local server, with the service
// switched on for the run: the panel's region button opens the choice, a region is confirmed
// ("area/change", the toast), the ranking opens after "area/ranking", a row's scores follow
// "friendinfo", and after a round the ranking is fetched again. With the switch off the panel
// offers none of it.
#include "engine/base/Json.h"
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/support/ScriptSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the real host twice against the server shared through s_server, once with ZUNK_AREA_SERVICE
// set and once without it. A test joins JSON steps into one script, lets the host play it to the
// end, and only then reads the evidence: the run's status and log text, and the server's requests
// filtered by command. The exact request counts need a log free of another test's entries, and the
// second test needs the variable unset.
class RegionE2E : public eng::test::LocalServerSuite {
protected:
    // The environment belongs to the whole test process, so a value left set would reach the next
    // test; gtest calls this even after a failed ASSERT.
    void TearDown() override { unsetenv("ZUNK_AREA_SERVICE"); }
    std::string scenario() const {
        return eng::test::appFriendsScenario(s_server->baseUrl(), {{"u-kai", "Kai"}, {"u-mimi", "Mimi"}});
    }
    // Game 34's own script from the ranking panel back to the lobby.
    static std::string round() {
        // Each step is written with a leading ", ", so steps A and B give ", A, B", which can only
        // follow an existing array element.
        std::string out;
        for (const Json::Value& step : eng::test::scriptSteps("game-34.script.json")) {
            if (step.isMember("dump")) continue;
            out += ", " + eng::test::stepText(step);
            // Tested after the append, so the step that waits for the lobby is itself part of the
            // result.
            if (step["until"]["class"] == "cMainmenuScene") break;
        }
        return out;
    }
};

// A single step without commas around it: back is tried every 0.4 s for 2 s, about five times, and
// only while the node is live, so stacked popups close in turn.
const char* const kCloseAll = R"({"repeat": [{"back": true, "whenLive": {"path": "main/#99990"}}], "every": 0.4, "for": 2.0})";

TEST_F(RegionE2E, ChoosingARegionThenItsRankingAScoreAndARoundAsksAgain) {
    // Must come before run(), because the host can only inherit what is set when it starts.
    setenv("ZUNK_AREA_SERVICE", "1", 1);
    const std::string play = round();
    // An empty round would still splice into valid JSON, and the host would run for nothing.
    ASSERT_FALSE(play.empty());
    eng::test::HostSession session;
    // The same rcInfo button is tapped twice: before a region is confirmed it leads to
    // town_select, afterwards to town_rank. In the closing repeat the taps are optional, since
    // which popups remain after the round varies.
    const eng::test::HostRun r =
        session.scenario(scenario())
            .script(eng::test::lobbyWalkThen(std::string(R"([
      {"seconds": 0.5},
      {"wait": "node", "path": "main/mRoot/weekrank/mTownNode/rcInfo", "timeout": 3},
      {"tap": "main/mRoot/weekrank/mTownNode/rcInfo"},
      {"wait": "node", "path": "main/town_select", "timeout": 3}, {"seconds": 0.6},
      {"tap": {"name": "regionButton", "pick": "first"}}, {"seconds": 0.2},
      {"tap": "main/town_select/ok"},
      {"wait": "node", "path": "main/okcancel/mOk", "timeout": 3}, {"seconds": 0.4},
      {"tap": "main/okcancel/mOk"},
      {"wait": "node", "path": "main/hint", "timeout": 3}, {"seconds": 1.0},
      {"tap": "main/mRoot/weekrank/mTownNode/rcInfo"},
      {"wait": "node", "path": "main/town_rank", "timeout": 3}, {"seconds": 0.8},
      {"tap": {"name": "detail", "pick": "nearest", "near": [410, 420]}},
      {"wait": "node", "path": "main/town_score", "timeout": 3}, {"seconds": 0.6},
      )") + kCloseAll + play + R"(,
      {"wait": "scene", "class": "cMainmenuScene", "timeout": 60}, {"seconds": 1.5},
      {"repeat": [{"tap": {"name": "mClose", "pick": "first"}, "optional": true},
                  {"tap": {"name": "mOk", "pick": "first"}, "optional": true},
                  {"back": true, "whenLive": {"path": "main/#99990"}},
                  {"tap": {"path": "main/mRoot/weekrank/mTownNode/rcInfo"}, "optional": true}],
       "every": 1.0, "until": {"wait": "request", "command": "area/ranking"}, "timeout": 30},
      {"wait": "node", "path": "main/town_rank", "timeout": 3}, {"seconds": 0.5}])"))
            .seed(34)
            .seconds(240)
            .server(*s_server)
            .run();
    // Prints at most the last 6000 characters: a log of 10000 starts at 4000, while a shorter one
    // starts at 0, which avoids unsigned wraparound.
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.logText.substr(r.logText.size() > 6000 ? r.logText.size() - 6000 : 0);
    const std::vector<Json::Value> change = requests("area/change");
    // Fatal, because the next lines index change[0].
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(change[0]["params"]["region"], "1");
    EXPECT_EQ(change[0]["result"], 0);
    // One request from opening the ranking after the choice, one from opening it again after the
    // round.
    EXPECT_EQ(requests("area/ranking").size(), 2u);
    ASSERT_FALSE(requests("friendinfo").empty());
    ASSERT_FALSE(requests("gameover").empty());
    EXPECT_EQ(r.logText.find("[missing] frame"), std::string::npos);
    EXPECT_EQ(r.logText.find("[missing] timeline"), std::string::npos);
    EXPECT_EQ(r.logText.find("[text]"), std::string::npos);
}

TEST_F(RegionE2E, OutOfServiceThePanelOffersNoRegion) {
    eng::test::HostSession session;
    // The tap is optional so that a missing button does not fail the script; the checks below
    // decide the outcome.
    const eng::test::HostRun r = session.scenario(scenario())
                                     .script(eng::test::lobbyWalkThen(R"([{"seconds": 0.5},
      {"tap": {"path": "main/mRoot/weekrank/mTownNode/rcInfo"}, "optional": true}, {"seconds": 1.0}])"))
                                     .seconds(60)
                                     .server(*s_server)
                                     .run();
    ASSERT_EQ(r.status, 0) << r.scriptError();
    const std::vector<std::string> popups = eng::test::popupClasses(r);
    EXPECT_EQ(std::find(popups.begin(), popups.end(), "cRCRegionSelectLayer"), popups.end());
    EXPECT_TRUE(requests("area/ranking").empty());
    EXPECT_TRUE(requests("area/change").empty());
    EXPECT_EQ(r.logText.find("s_area.json"), std::string::npos);
}

} // namespace
