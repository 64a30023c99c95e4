// The tournament in the real host against the local server: the panel's tournament button opens
// the popup on the account's record, its hall of fame goes out as "halloffame" and opens above
// it, and today's game, locked on a device that has not yet played the first new game, says so
// and leaves the lobby where it is.
#include "engine/base/Json.h"
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ChampionE2E : public eng::test::LocalServerSuite {
protected:
    std::vector<Json::Value> requests(const std::string& name) const {
        std::vector<Json::Value> out;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == name) out.push_back(e);
        return out;
    }
};

TEST_F(ChampionE2E, ThePanelsButtonOpensTheTournamentAndItsHallOfFameAndALockedGameSaysSo) {
    eng::test::HostSession session;
    const eng::test::HostRun r =
        session.scenario(eng::test::appFriendsScenario(s_server->baseUrl(), {{"u-mimi", "Mimi"}, {"u-bo", "Bo"}}))
            .script(eng::test::lobbyWalkThen(R"([
      {"seconds": 0.5},
      {"wait": "node", "path": "main/mRoot/weekrank/mChampion/championBtn", "timeout": 3},
      {"tap": "main/mRoot/weekrank/mChampion/championBtn"},
      {"wait": "node", "path": "main/champion_lb_popup1", "timeout": 3}, {"seconds": 0.6},
      {"tap": "main/champion_lb_popup1/fameBtn"},
      {"wait": "node", "path": "main/champion_lb_popup1/champion_fame", "timeout": 5}, {"seconds": 0.8},
      {"tap": "main/champion_lb_popup1/champion_fame/mOk"}, {"seconds": 0.6},
      {"tap": "main/champion_lb_popup1/playBtn"}, {"seconds": 1.0},
      {"wait": "node", "path": "main/champion_lb_popup1", "timeout": 1}])"))
            .seconds(90)
            .server(*s_server)
            .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.logText.substr(r.logText.size() > 6000 ? r.logText.size() - 6000 : 0);
    const std::vector<Json::Value> fame = requests("halloffame");
    ASSERT_EQ(fame.size(), 1u);
    EXPECT_EQ(fame[0]["result"], 0);
    EXPECT_TRUE(requests("startgame").empty());
    std::vector<std::string> popups;
    for (const Json::Value& e : r.events("popup"))
        if (e["class"].isString()) popups.push_back(e["class"].asString());
    EXPECT_NE(std::find(popups.begin(), popups.end(), "cChampionLayer"), popups.end());
    EXPECT_NE(std::find(popups.begin(), popups.end(), "cChampionHallofFameLayer"), popups.end());
    bool locked = false;
    for (const Json::Value& e : r.events("popup"))
        if (e["class"] == "cPopupOk" && !e["texts"].empty() && e["texts"][0] == "This game is locked. Play the new game first.")
            locked = true;
    EXPECT_TRUE(locked);
    EXPECT_EQ(r.logText.find("[missing] frame"), std::string::npos);
    EXPECT_EQ(r.logText.find("[missing] timeline"), std::string::npos);
    EXPECT_EQ(r.logText.find("[text]"), std::string::npos);
}

} // namespace
