// The tournament in the real host against the local server: the panel's tournament button opens
// the popup on the account's record, its hall of fame goes out as "halloffame" and opens above
// it, and today's game, locked on a device that has not yet played the first new game, says so
// and leaves the lobby where it is. An unlocked game of the day runs from the popup's button
// through the item selection; a round above the registered score signs up after its result and
// shows the done popup, and one signed up from the result screen's own button is not offered
// again; an ended tournament shows its award list, medal and result at the first lobby entry only.
#include "engine/base/Json.h"
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class ChampionE2E : public eng::test::LocalServerSuite {
protected:
    // The app with its two friends, the walk to a clear lobby, then the steps (a JSON array).
    eng::test::HostRun runAfterLobby(const std::string& steps, double seconds, bool seeded) const {
        eng::test::HostSession session;
        session.scenario(eng::test::appFriendsScenario(s_server->baseUrl(), {{"u-mimi", "Mimi"}, {"u-bo", "Bo"}}))
            .script(eng::test::lobbyWalkThen(steps))
            .seconds(seconds)
            .server(*s_server);
        if (seeded) session.seed(7);
        return session.run();
    }
    static std::string logTail(const eng::test::HostRun& r) {
        return r.logText.substr(r.logText.size() > 6000 ? r.logText.size() - 6000 : 0);
    }
    static std::vector<std::string> popupClasses(const eng::test::HostRun& r) {
        std::vector<std::string> popups;
        for (const Json::Value& e : r.events("popup"))
            if (e["class"].isString()) popups.push_back(e["class"].asString());
        return popups;
    }
    std::vector<Json::Value> requests(const std::string& name) const {
        std::vector<Json::Value> out;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == name) out.push_back(e);
        return out;
    }
};

TEST_F(ChampionE2E, ThePanelsButtonOpensTheTournamentAndItsHallOfFameAndALockedGameSaysSo) {
    const eng::test::HostRun r = runAfterLobby(R"([
      {"seconds": 0.5},
      {"wait": "node", "path": "main/mRoot/weekrank/mChampion/championBtn", "timeout": 3},
      {"tap": "main/mRoot/weekrank/mChampion/championBtn"},
      {"wait": "node", "path": "main/champion_lb_popup1", "timeout": 3}, {"seconds": 0.6},
      {"tap": "main/champion_lb_popup1/fameBtn"},
      {"wait": "node", "path": "main/champion_lb_popup1/champion_fame", "timeout": 5}, {"seconds": 0.8},
      {"tap": "main/champion_lb_popup1/champion_fame/mOk"}, {"seconds": 0.6},
      {"tap": "main/champion_lb_popup1/detailBtn"},
      {"wait": "node", "path": "main/noticepopup", "timeout": 3}, {"seconds": 0.6},
      {"tap": "main/noticepopup/panel/mOk"}, {"seconds": 0.8},
      {"tap": "main/champion_lb_popup1/playBtn"}, {"seconds": 1.0},
      {"wait": "node", "path": "main/champion_lb_popup1", "timeout": 1}])", 90, false);
    ASSERT_EQ(r.status, 0) << r.scriptError() << logTail(r);
    const std::vector<Json::Value> fame = requests("halloffame");
    ASSERT_EQ(fame.size(), 1u);
    EXPECT_EQ(fame[0]["result"], 0);
    EXPECT_TRUE(requests("startgame").empty());
    const std::vector<std::string> popups = popupClasses(r);
    EXPECT_NE(std::find(popups.begin(), popups.end(), "cChampionLayer"), popups.end());
    EXPECT_NE(std::find(popups.begin(), popups.end(), "cChampionHallofFameLayer"), popups.end());
    bool locked = false;
    for (const Json::Value& e : r.events("popup"))
        if (e["class"] == "cPopupOk" && !e["texts"].empty() && e["texts"][0] == "This game is locked. Play the new game first.")
            locked = true;
    EXPECT_TRUE(locked);
    // The details are the content server's page: the web view is asked for the address the run
    // points the content at.
    const std::string detailUrl = s_server->baseUrl() + "/web/champion.html";
    std::vector<std::string> shown;
    for (const Json::Value& e : r.events("java"))
        if (e["method"] == "showNoticeView" && e["args"].isArray() && e["args"][0].isString())
            shown.push_back(e["args"][0].asString());
    EXPECT_EQ(shown, std::vector<std::string>{detailUrl});
    EXPECT_EQ(r.logText.find("[missing] frame"), std::string::npos);
    EXPECT_EQ(r.logText.find("[missing] timeline"), std::string::npos);
    EXPECT_EQ(r.logText.find("[text]"), std::string::npos);
}

// The steps of the game's demo script (host/sessions/game-N.script.json) through the one that
// waits for "gameover", as list items without the brackets; "" when the file is not a list.
std::string roundStepsUntilGameover(int gameType) {
    Json::Value game;
    if (!eng::parseJson(eng::test::sessionFile("game-" + std::to_string(gameType) + ".script.json"), game) ||
        !game.isArray())
        return "";
    std::string out;
    for (const Json::Value& step : game) {
        std::string text = Json::FastWriter().write(step);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        out += (out.empty() ? "" : ", ") + text;
        if (step["until"]["command"] == "gameover") break;
    }
    return out;
}

// Returns from a round's results to the main menu: every OK, until the lobby is back.
const char* const kResultsToLobby = R"(
      {"repeat": [{"seconds": 1}, {"tap": {"name": "mOk", "pick": "first"}, "optional": true}],
       "every": 1.5, "until": {"wait": "scene", "class": "cMainmenuScene"}, "timeout": 60})";

// The running tournament of the test account (the server's table with the given game and score).
std::string tourWith(int game, int score) {
    return R"({"percentage": 30, "game": )" + std::to_string(game) + R"(, "score": )" + std::to_string(score) +
           R"(, "bonus": 100, "number": 12, "start-month": 1, "start-day": 8, "end-month": 1, "end-day": 14,
              "now": 0, "tonight12pm": 43200})";
}

TEST_F(ChampionE2E, TodaysGameRunsFromTheItemSelection) {
    // The new game is never locked, so as today's game it plays at once.
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {"tour": )" + tourWith(40, 1500) + "}}"),
              200);
    const eng::test::HostRun r = runAfterLobby(R"([
      {"seconds": 0.5},
      {"wait": "node", "path": "main/mRoot/weekrank/mChampion/championBtn", "timeout": 3},
      {"tap": "main/mRoot/weekrank/mChampion/championBtn"},
      {"wait": "node", "path": "main/champion_lb_popup1", "timeout": 3}, {"seconds": 0.6},
      {"tap": "main/champion_lb_popup1/playBtn"},
      {"wait": "node", "path": "main/mRoot/itemselect", "timeout": 3}, {"seconds": 0.5},
      {"tap": "main/mRoot/itemselect/mStart"},
      {"repeat": [{"tap": {"name": "trialDecline", "pick": "first"}, "optional": true}], "every": 0.3,
       "until": {"wait": "request", "command": "startgame"}, "timeout": 10},
      {"wait": "scene", "class": "cSzechwanScene", "timeout": 10}, {"seconds": 0.5}])", 90, false);
    ASSERT_EQ(r.status, 0) << r.scriptError() << logTail(r);
    const std::vector<Json::Value> started = requests("startgame");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["params"].get("game", "").asString(), "40");
    EXPECT_EQ(started[0]["result"], 0);
    for (const Json::Value& e : r.events("popup"))
        EXPECT_FALSE(e["class"] == "cPopupOk" && !e["texts"].empty() &&
                     e["texts"][0] == "This game is locked. Play the new game first.");
    EXPECT_EQ(r.logText.find("[missing] frame"), std::string::npos);
    EXPECT_EQ(r.logText.find("[text]"), std::string::npos);
}

TEST_F(ChampionE2E, ARoundAboveTheRegisteredScoreSignsUpAndShowsTheDonePopup) {
    // Today's game is the bubble catch, its registered score one any round beats; the entry is paid.
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {"tour": )" + tourWith(3, 1) + "}}"),
              200);
    const std::string round = roundStepsUntilGameover(3);
    ASSERT_FALSE(round.empty());
    const eng::test::HostRun r = runAfterLobby("[" + round + R"(,
      {"repeat": [{"seconds": 1},
                  {"tap": {"name": "registerBtn", "pick": "first"}, "optional": true,
                   "whenLive": {"class": "cChampionRegisterLayer"}},
                  {"tap": {"name": "mOk", "pick": "first"}, "optional": true,
                   "whenNone": {"class": "cChampionRegisterLayer"}}],
       "every": 1.5, "until": {"wait": "request", "command": "tournament/signup"}, "timeout": 60},
      {"repeat": [{"seconds": 0.3}], "every": 0.3, "until": {"wait": "node", "path": "champion_register_popup1"},
       "timeout": 10}, {"seconds": 1.0},)" + kResultsToLobby + R"(, {"seconds": 1}])", 240, true);
    ASSERT_EQ(r.status, 0) << r.scriptError() << logTail(r);
    const std::vector<Json::Value> over = requests("gameover");
    ASSERT_EQ(over.size(), 1u);
    const std::vector<Json::Value> signup = requests("tournament/signup");
    ASSERT_EQ(signup.size(), 1u);
    EXPECT_EQ(signup[0]["result"], 0);
    EXPECT_EQ(signup[0]["params"].get("game", "").asString(), "3");
    const int score = std::atoi(signup[0]["params"].get("score", "0").asString().c_str());
    EXPECT_GT(score, 1);
    const Json::Value account = s_server->account("u-local");
    EXPECT_EQ(account["tour"]["score"], score);
    EXPECT_EQ(account["cash"], 9);   // the paid entry's ruby
    const std::vector<std::string> popups = popupClasses(r);
    const auto offer = std::find(popups.begin(), popups.end(), "cChampionRegisterLayer");
    ASSERT_NE(offer, popups.end());
    EXPECT_NE(std::find(offer, popups.end(), "cChampionRegistedLayer"), popups.end());
    EXPECT_EQ(r.logText.find("[missing] frame"), std::string::npos);
    EXPECT_EQ(r.logText.find("[text]"), std::string::npos);
}

TEST_F(ChampionE2E, AScoreRegisteredFromTheResultScreenIsNotOfferedForSignUpAgain) {
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {"tour": )" + tourWith(3, 1) + "}}"),
              200);
    const std::string round = roundStepsUntilGameover(3);
    ASSERT_FALSE(round.empty());
    const eng::test::HostRun r = runAfterLobby("[" + round + R"(,
      {"wait": "node", "path": "score/panel/mChampion/championButton", "timeout": 10}, {"seconds": 1.5},
      {"tap": "score/panel/mChampion/championButton"},
      {"wait": "node", "path": "score/registerBtn", "timeout": 5}, {"seconds": 1.0},
      {"repeat": [{"tap": {"path": "score/registerBtn"}, "optional": true}], "every": 0.5,
       "until": {"wait": "request", "command": "tournament/signup"}, "timeout": 5},
      {"seconds": 1.5},)" + kResultsToLobby + R"(, {"seconds": 1}])", 240, true);
    ASSERT_EQ(r.status, 0) << r.scriptError() << logTail(r);
    const std::vector<Json::Value> signup = requests("tournament/signup");
    ASSERT_EQ(signup.size(), 1u);
    EXPECT_EQ(signup[0]["result"], 0);
    const std::vector<std::string> popups = popupClasses(r);
    EXPECT_EQ(std::count(popups.begin(), popups.end(), "cChampionRegisterLayer"), 1)
        << "the sign-up opened from the result screen only";
    EXPECT_NE(std::find(popups.begin(), popups.end(), "cChampionRegistedLayer"), popups.end());
}

TEST_F(ChampionE2E, AnEndedTournamentShowsItsAwardListMedalAndResultOnceInThatOrder) {
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {"earlier-tour":
      {"percentage": 10, "rank": 2, "score": 2000, "addcoin": 200, "apply-addcoin": 200, "game": 2, "add-medal": 3,
       "ranking": [{"userid": "u-mimi", "score": 3100, "percentage": 5, "character": 1},
                   {"userid": "u-local", "score": 2000, "percentage": 10, "character": 1},
                   {"userid": "u-bo", "score": 900, "percentage": 40, "character": 2}]}}})"),
              200);
    const std::string round = roundStepsUntilGameover(3);
    ASSERT_FALSE(round.empty());
    // The walk's first entry closes the entry popups; the round's end is the second entry.
    const eng::test::HostRun r = runAfterLobby("[" + round + "," + kResultsToLobby + R"(,
      {"repeat": [{"back": true, "whenNone": {"class": "cPopupOkCancel"}}], "every": 0.5, "for": 5},
      {"seconds": 1}])", 240, true);
    ASSERT_EQ(r.status, 0) << r.scriptError() << logTail(r);
    std::vector<std::string> first, second;
    int lobbies = 0;
    for (const Json::Value& e : r.log) {
        if (e["ev"] == "scene" && e["class"] == "cMainmenuScene") ++lobbies;
        if (e["ev"] != "popup" || !e["class"].isString()) continue;
        const std::string c = e["class"].asString();
        if (c != "cChampionAwardLayer" && c != "cChampionMedalGet" && c != "cChampionResultLayer") continue;
        (lobbies <= 1 ? first : second).push_back(c);
    }
    EXPECT_EQ(lobbies, 2);
    EXPECT_EQ(first, (std::vector<std::string>{"cChampionAwardLayer", "cChampionMedalGet", "cChampionResultLayer"}));
    EXPECT_TRUE(second.empty()) << second.size();
    EXPECT_EQ(r.logText.find("[missing] frame"), std::string::npos);
    EXPECT_EQ(r.logText.find("[text]"), std::string::npos);
}

} // namespace
