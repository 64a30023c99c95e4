// What follows a round as the app lives it, in the real host against the local server. An
// ordinary round of the whack-a-mole game ends with its result, then the daily pick: the board,
// a touch on the gift on offer, the roll, "pick" (its first reply lost, so the player presses
// again), the result with the gift drawn, OK and the lobby. A round that answers a friend's
// challenge ends with the VS result, whose rematch opens item selection for that game.
#include "engine/base/Json.h"
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AfterRoundE2E : public eng::test::LocalServerSuite {
protected:
    std::string scenario() const {
        return eng::test::appFriendsScenario(s_server->baseUrl(), {{"u-kai", "Kai"}, {"u-mimi", "Mimi"}});
    }
    static void setAccount(const std::string& fields) {
        ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": )" + fields + "}"), 200);
    }
    // Game 34's own script from the item screen's start (its trial decline included) to the end
    // of play, without the steps that close the results; `start` replaces its start tap.
    static std::string round(const std::string& start) {
        Json::Value steps;
        if (!eng::parseJson(eng::test::sessionFile("game-34.script.json"), steps) || !steps.isArray()) return "";
        Json::StreamWriterBuilder w;
        w["indentation"] = "";
        std::string out;
        bool started = false;
        for (const Json::Value& step : steps) {
            if (step["tap"] == "main/mRoot/itemselect/mStart") {
                started = true;
                out += start;
                continue;
            }
            if (!started || step.isMember("dump")) continue;
            // The closing loop is the one that waits for the main menu.
            if (step["until"]["class"] == "cMainmenuScene") break;
            out += ", " + Json::writeString(w, step);
        }
        return out;
    }
    // Taps the results' OK buttons until the node is up, never one of that node's own.
    static std::string okUntil(const std::string& name) {
        return R"(, {"repeat": [{"seconds": 1}, {"tap": {"name": "mOk", "pick": "first"}, "optional": true,
                     "whenNone": {"name": ")" + name + R"("}}], "every": 1.5,
                     "until": {"wait": "node", "path": ")" + name + R"("}, "timeout": 60})";
    }
    static const Json::Value& last(const std::vector<Json::Value>& entries) {
        static const Json::Value none;
        return entries.empty() ? none : entries.back();
    }
};

const char* const kToItemScreen = R"([
  {"seconds": 0.5},
  {"wait": "node", "path": "main/mRoot/weekrank", "timeout": 3},
  {"tap": "main/mRoot/weekrank/mGameSelect"},
  {"wait": "node", "path": "main/mRoot/gameSelect", "timeout": 3}, {"seconds": 0.3},
  {"wait": "node", "path": "main/mRoot/gameSelect/#34/mSelectButton", "timeout": 3}, {"tap": "main/mRoot/gameSelect/#34/mSelectButton"},
  {"wait": "node", "path": "main/mRoot/itemselect", "timeout": 3}, {"seconds": 0.3})";

TEST_F(AfterRoundE2E, AnOrdinaryRoundEndsWithTheDailyPickWhoseLostReplyIsRetriedToTheGift) {
    setAccount(R"({"dailyPick": true})");
    ASSERT_TRUE(s_server->addFault(R"({"kind": "drop", "cmd": "pick", "count": 1})"));
    const std::string play = round(R"(, {"tap": "main/mRoot/itemselect/mStart"})");
    ASSERT_FALSE(play.empty());
    eng::test::HostSession session;
    const eng::test::HostRun r =
        session.scenario(scenario())
            .script(eng::test::lobbyWalkThen(kToItemScreen + play + okUntil("dailygift") + R"(,
      {"seconds": 0.6}, {"tap": "dailygift/centre/mGift1"},
      {"wait": "node", "path": "dailygatchar", "timeout": 3}, {"seconds": 2.2}, {"dump": true},
      {"tap": "dailygatchar/panel/mGotcha"}, {"seconds": 2.5},
      {"tap": "dailygatchar/panel/mGotcha"},
      {"wait": "node", "path": "dailygocharesult", "timeout": 5}, {"seconds": 0.6}, {"dump": true},
      {"tap": "dailygocharesult/panel/mOk"},
      {"repeat": [{"seconds": 1}, {"tap": {"name": "mOk", "pick": "first"}, "optional": true}], "every": 1.5,
       "until": {"wait": "scene", "class": "cMainmenuScene"}, "timeout": 30}, {"seconds": 1}])"))
            .seed(34)
            .seconds(260)
            .server(*s_server)
            .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.logText.substr(r.logText.size() > 6000 ? r.logText.size() - 6000 : 0);

    // The popups in their order: the result first, then board, roll and result of the pick.
    std::vector<std::string> order;
    for (const Json::Value& e : r.events("popup")) {
        const std::string cls = e["class"].isString() ? e["class"].asString() : "";
        if (cls == "cGameResultLayer" || cls.compare(0, 6, "cDaily") == 0) order.push_back(cls);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"cGameResultLayer", "cDailyGiftPopupLayer", "cDailygatcharPopupLayer",
                                               "cDailyGochaResultLayer"}));
    const Json::Value over = last(requests("gameover"));
    EXPECT_EQ(over["result"], 0);
    // The lost reply, then the one that drew and paid.
    const std::vector<Json::Value> picks = requests("pick");
    ASSERT_EQ(picks.size(), 2u) << r.logText;
    EXPECT_NE(picks[0]["fault"], Json::Value());
    EXPECT_EQ(picks[1]["result"], 0);
    EXPECT_EQ(picks[1]["params"].size(), 2u) << "only the session and the version";

    // The roll cycled its gifts; the result names a gift of the table with its picture.
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_GE(dumps.size(), 2u);
    const std::string result = dumps.back()["text"].asString();
    EXPECT_NE(result.find("gotcha_"), std::string::npos) << result;
    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "cMainmenuScene");
    int select = 0, star = 0;
    for (const Json::Value& e : r.events("sound")) {
        const std::string path = e["path"].isString() ? e["path"].asString() : "";
        select += path.find("E_PET_SELECT") != std::string::npos;
        star += path.find("E_PET_1_STAR") != std::string::npos;
    }
    EXPECT_EQ(select, 2);   // one per press that sent a pick
    EXPECT_EQ(star, 1);
}

TEST_F(AfterRoundE2E, ARoundAnsweringAFriendsChallengeEndsInTheVsResultWhoseRematchOpensItemSelection) {
    // Kai challenged the player with a score the scripted round will not reach.
    setAccount(R"({"challenges": [{"game": 34, "fusn": "", "cusn": "u-kai", "score": 99999999}]})");
    const std::string play = round(R"(, {"tap": "main/mRoot/itemselect/together"},
      {"wait": "node", "path": "main/okcancel", "timeout": 3}, {"seconds": 0.5}, {"tap": "main/okcancel/mOk"})");
    ASSERT_FALSE(play.empty());
    eng::test::HostSession session;
    const eng::test::HostRun r =
        session.scenario(scenario())
            .script(eng::test::lobbyWalkThen(kToItemScreen + play + okUntil("togetherrank") + R"(,
      {"seconds": 0.8}, {"dump": true}, {"tap": "togetherrank/panel/mRematch"},
      {"wait": "scene", "class": "cMainmenuScene", "timeout": 5},
      {"wait": "node", "path": "main/mRoot/itemselect", "timeout": 5}, {"seconds": 0.5}])"))
            .seed(34)
            .seconds(260)
            .server(*s_server)
            .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.logText.substr(r.logText.size() > 6000 ? r.logText.size() - 6000 : 0);

    const Json::Value start = last(requests("startgame"));
    EXPECT_EQ(start["params"]["cusn"], "u-kai");
    const Json::Value over = last(requests("gameover"));
    EXPECT_EQ(over["params"]["cusn"], "u-kai");
    EXPECT_EQ(over["result"], 0);
    // No daily pick after a challenge round; the VS popup showed Kai's score against the player's.
    bool vs = false, daily = false;
    for (const Json::Value& e : r.events("popup")) {
        const std::string cls = e["class"].isString() ? e["class"].asString() : "";
        vs = vs || cls == "cGameTogetherRank";
        daily = daily || cls.compare(0, 6, "cDaily") == 0;
    }
    EXPECT_TRUE(vs);
    EXPECT_FALSE(daily);
    const std::string shown = last(r.events("dump"))["text"].asString();
    EXPECT_NE(shown.find("99,999,999"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"Kai\""), std::string::npos) << shown;
    // The server settled the challenge; the rematch is the device's own until it is played.
    const Json::Value account = s_server->account("u-local");
    EXPECT_EQ(account["challenges"].size(), 0u);
    EXPECT_TRUE(requests("cancelchallenge").empty());
    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "cMainmenuScene");
}

} // namespace
