// The lobby as the app lives it: the real host in its own JVM (checked JNI on) loads the built
// library and walks from the title into the main menu against the local server; scripted
// touches and the back key then switch the panels, and rounds are started from item selection
// with "startgame" and come back to the lobby. Any JVM warning fails the case.
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using eng::test::HostRun;

// Both clocks pinned (the device's by the scenario's date, the local server's by --now) to the same
// morning: what the lobby shows after a round depends on the day, and a run that crosses
// midnight on the wall clock would otherwise meet a new day between its rounds.
const char* const kMorning = "2026-03-02T09:00:00Z";
const char* const kMorningSeconds = "1772442000";
const std::string kScenario =
    std::string(eng::test::kLocalPlayerScenario).insert(1, std::string(R"("date": ")") + kMorning + R"(", )");

// The new player's first lobby entry queues eighteen popups (the friends event, the notice, the
// first-purchase offer, two welcome boxes, the announcement, a tip, the pet guide, the shop bonus event, the
// recommendation and login bonuses, the tournament's medal and result, the mission list, the wake-the-cat
// mission, the invite notice, the ruby sale, the timeline boasts); the back key takes each away
// in turn.
std::string closeEntryPopups() {
    std::string steps;
    for (int i = 0; i < 18; ++i) steps += R"(, {"back": true}, {"seconds": 0.35})";
    return steps + ", " + eng::test::closeEntryBingo();
}

// From the title through the four notices and the touch screen into the lobby, its entry
// popups closed.
std::string toLobby() {
    return eng::test::titleToLobby() + closeEntryPopups();
}

// From the ranking through the game list (a touch on the cell at that path) to item selection,
// where the newcomer's guide takes the first touch, and a round started there: its scene has
// the round HUD; the round ends ("gameover"), the result popup counts up and is closed, and the
// lobby comes back. A real game's round opens with its tutorial pages (touched while they show),
// runs its full minute and offers time to buy (declined) before its result shows.
std::string playRound(const char* cell) {
    return std::string(R"(
  {"tap": "main/mRoot/weekrank/mGameSelect"}, {"wait": "node", "path": "main/mRoot/gameSelect"}, {"seconds": 0.3},
  {"tap": "main/mRoot/gameSelect/)") + cell + R"("}, {"wait": "node", "path": "main/mRoot/itemselect"},
  {"wait": "node", "path": "readyforgame_tuto"}, {"tap": "main/mRoot/itemselect/mStart"}, {"seconds": 0.2},
  {"tap": "main/mRoot/itemselect/mStart"},
  {"repeat": [{"tap": {"name": "trialDecline", "pick": "first"}, "optional": true}], "every": 0.3,
   "until": {"wait": "node", "path": "gameui"}, "timeout": 8},
  {"repeat": [{"touch": [240, 400], "whenLive": {"class": "cGameTutorialLayer"}},
              {"tap": {"name": "mDecline", "pick": "first"}, "optional": true}], "every": 0.5,
   "until": {"wait": "node", "path": "score"}, "timeout": 80}, {"seconds": 3.5}, {"tap": "score/mOk"},
  {"wait": "scene", "class": "cMainmenuScene", "timeout": 3}, {"wait": "node", "path": "main/mRoot/weekrank"},
  {"seconds": 0.5}, )" + eng::test::closeEntryBingo();
}

class MainmenuE2E : public eng::test::LocalServerSuite {
protected:
    static void SetUpTestSuite() {
        s_server = new eng::test::LocalServer();
        ASSERT_TRUE(s_server->start({"--now", kMorningSeconds})) << s_server->lastError();
    }

    // Runs the host with the steps (a JSON list's members) after the walk into the lobby.
    HostRun run(const std::string& steps, double seconds = 30) {
        return eng::test::HostSession()
            .scenario(kScenario)
            .script(std::string("[") + toLobby() + "," + steps + "]")
            .seconds(seconds)
            .server(*s_server)
            .run();
    }
    // Game commands the server answered since the reset, as "startgame 0".
    std::vector<std::string> commands(const std::string& name) const {
        std::vector<std::string> out;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == name) out.push_back(name + " " + std::to_string(e["result"].isInt() ? e["result"].asInt() : -1));
        return out;
    }

};


// A patch's ranking panel that binds all the packaged one binds but hides the button to the game
// grid would leave the lobby without a way to a round. Stored before the launch, it gives way to
// the packaged panel, said once: the button shows and opens the grid.
TEST_F(MainmenuE2E, AStoredRankingPanelWithItsGridButtonHiddenGivesWayToThePackagedOne) {
    Json::Value panel;
    {
        std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/Resources/lb_ccb/weekrank_town.ccbi");
        std::string errors;
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &panel, &errors)) << errors;
    }
    bool hidden = false;
    for (Json::Value& child : panel["root"]["children"])
        if (child["name"] == "mGameSelect") {
            child["visible"] = false;
            hidden = true;
        }
    ASSERT_TRUE(hidden);
    eng::test::HostSession session;
    const std::string folder = session.dir() + "/storage/_localizing_eng/lb_ccb/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "weekrank_town.ccbi") << Json::writeString(Json::StreamWriterBuilder(), panel);
    HostRun r = session.scenario(kScenario)
                    .script(std::string("[") + toLobby() + R"(,
  {"tap": "main/mRoot/weekrank/mGameSelect"}, {"wait": "node", "path": "main/mRoot/gameSelect", "timeout": 2}])")
                    .seconds(30)
                    .server(*s_server)
                    .run();
    ASSERT_EQ(r.status, 0) << r.output << r.logText;
    const std::string told = "lb_ccb/weekrank_town.ccbi: the stored file keeps from the player what the packaged one offers: "
                             "root selector onGameSelect (ControlButton): hidden";
    EXPECT_NE(r.output.find(told), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(told), r.output.rfind(told)) << "said once";
}

// A patch's main menu whose labels and buttons are blank where the packaged one writes them (its
// settings button, the "+" keys, the balances) would leave a lobby the player cannot read. Stored
// before the launch, it gives way to the packaged menu, said once: the captions show.
TEST_F(MainmenuE2E, AStoredMainMenuWithItsCaptionsBlankGivesWayToThePackagedOne) {
    Json::Value menu;
    {
        std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/Resources/lb_ccb/main.ccbi");
        std::string errors;
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &menu, &errors)) << errors;
    }
    int blanked = 0;
    std::function<void(Json::Value&)> blank = [&](Json::Value& node) {
        if (node.isMember("text") && node["text"].isString()) {
            node["text"] = "";
            ++blanked;
        }
        if (node.isMember("title") && node["title"].isString()) {
            node["title"] = "";
            ++blanked;
        }
        for (Json::Value& child : node["children"]) blank(child);
    };
    blank(menu["root"]);
    ASSERT_GE(blanked, 6);
    eng::test::HostSession session;
    const std::string folder = session.dir() + "/storage/_localizing_eng/lb_ccb/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "main.ccbi") << Json::writeString(Json::StreamWriterBuilder(), menu);
    HostRun r = session.scenario(kScenario)
                    .script(std::string("[") + toLobby() + R"(, {"dump": true}])")
                    .seconds(30)
                    .server(*s_server)
                    .run();
    ASSERT_EQ(r.status, 0) << r.output << r.logText;
    const std::string told = "lb_ccb/main.ccbi: the stored file leaves blank what the packaged one writes: ";
    EXPECT_NE(r.output.find(told), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(told), r.output.rfind(told)) << "said once";
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NE(dumps[0]["text"].asString().find("title=\"Settings\""), std::string::npos) << dumps[0]["text"].asString();
}

TEST_F(MainmenuE2E, TouchesSwitchThePanelsAndTheBackKeyWalksBackToTheQuitBox) {
    HostRun r = run(R"(
  {"tap": "main/mRoot/weekrank/mGameSelect"}, {"wait": "node", "path": "main/mRoot/gameSelect"}, {"seconds": 0.3},
  {"tap": "main/mRoot/gameSelect/cell/mSelectButton"}, {"wait": "node", "path": "main/mRoot/itemselect"},
  {"wait": "node", "path": "readyforgame_tuto"}, {"back": true}, {"seconds": 0.2},
  {"back": true}, {"wait": "node", "path": "main/mRoot/gameSelect"},
  {"back": true}, {"wait": "node", "path": "main/mRoot/weekrank"},
  {"back": true}, {"wait": "node", "path": "okcancel", "timeout": 2}, {"seconds": 0.4},
  {"back": true}, {"seconds": 0.2}, {"back": true}, {"wait": "node", "path": "okcancel", "timeout": 2},
  {"seconds": 0.4}, {"tap": "okcancel/mOk"}, {"seconds": 0.5})");
    // The quit box's OK ends the app before the time runs out.
    ASSERT_EQ(r.status, 0) << r.output << r.logText;
    EXPECT_EQ(r.sceneClasses().back(), "cMainmenuScene");
    EXPECT_TRUE(commands("startgame").empty());
    EXPECT_NE(r.logText.find("\"ev\":\"end\""), std::string::npos) << r.logText;
}

TEST_F(MainmenuE2E, RoundsStartedFromTheGridReachTheirGamesSceneAndComeBack) {
    HostRun r = run(playRound("cell/mSelectButton") + "," + playRound("mCell2/mBtn_Cell2"), 300);
    ASSERT_EQ(r.status, 0) << r.output << r.logText;
    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_EQ(scenes.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 3),
              (std::vector<std::string>{"cCiScene", "cConnectScene", "cMainmenuScene"}));
    for (size_t i : {3u, 5u}) EXPECT_NE(scenes[i], "cMainmenuScene") << i;
    EXPECT_EQ(scenes[4], "cMainmenuScene");
    EXPECT_EQ(scenes[6], "cMainmenuScene");
    EXPECT_EQ(commands("startgame"), (std::vector<std::string>{"startgame 0", "startgame 0"}));
    EXPECT_EQ(commands("gameover"), (std::vector<std::string>{"gameover 0", "gameover 0"}));
    for (const Json::Value& e : s_server->requestLog()) {
        if (e["cmd"] != "gameover") continue;
        const Json::Value& p = e["params"];
        for (const char* key : {"game", "score", "gamekey", "new1", "new2", "recom_game", "katalk_picture",
                                "katalk_name", "katalk_id", "log_serial", "game_play_time", "continue_play"})
            EXPECT_TRUE(p.isMember(key)) << key;
        EXPECT_FALSE(p.isMember("usn"));
        EXPECT_EQ(p["score"], "0");
    }
    // The result popup was shown after each round.
    int results = 0;
    for (const Json::Value& e : r.log) results += e["ev"] == "popup" && e["class"] == "cGameResultLayer";
    EXPECT_EQ(results, 2) << r.logText;
    // Each start shows the loading image and the round's HUD takes it down after the round's
    // first frame; each round end shows it again and the lobby entry takes it down.
    EXPECT_EQ(r.javaCount("addLoading"), 5);
    EXPECT_EQ(r.javaCount("removeLoading"), 5);
}

TEST_F(MainmenuE2E, TheFirstEntryShowsItsPopupsOneByOneAndTheButtonsReachTheServer) {
    HostRun r = run(R"(
  {"tap": "main/mTopLayer/settingButton"}, {"wait": "node", "path": "main/setting_town"}, {"seconds": 0.4},
  {"tap": "main/setting_town/panel/mKakao"}, {"tap": "main/setting_town/panel/mBegging"},
  {"tap": "main/setting_town/panel/mBegging"}, {"tap": "main/setting_town/panel/mOk"}, {"seconds": 0.5},
  {"tap": "main/mBottomLayer/menu/myInfoButton"}, {"wait": "node", "path": "main/werank_myinfo"}, {"seconds": 0.5},
  {"tap": "main/werank_myinfo/ok"}, {"seconds": 0.5},
  {"tap": "main/mBottomLayer/menu/messageButton"}, {"seconds": 0.5},
  {"tap": "main/message/mClose"}, {"seconds": 0.5},
  {"tap": "main/mBottomLayer/menu/friendButton"}, {"seconds": 0.5},
  {"tap": "main/mBottomLayer/menu/friendButton"}, {"seconds": 0.5})");
    ASSERT_EQ(r.status, 0) << r.output << r.logText;
    // After the connect's four notices, the lobby's entry popups, each alone in its turn.
    std::vector<std::string> shown = r.popups();
    ASSERT_GE(shown.size(), 24u);
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 4, shown.begin() + 24),
              (std::vector<std::string>{
                  "cPopupOk: Friends joined: 1! You received Coin x100.",
                  "cNoticePopupLayer: Maintenance on Monday, 04:00 to 05:00.",
                  "cEventFirstBuyPopup: First purchase bonus",
                  "cPopupOk: Welcome! Play a game to climb this week's ranking.",
                  "cPopupOk: Tap a game, pick items and press Start.",
                  "cEulaLayer: Don't show again today",
                  "cEnterTipLayer: Tip 1 of 4",
                  "cPetTutorialLayer: Pets",
                  "cShopEventPopupLayer: Shop bonus event: coins, rubies and hearts!",
                  "cPopupOk: More friends joined through you: 1. Coins: 200!",
                  "cPopupOk: Login bonus! Coins: 300",
                  "cChampionMedalGet: Congratulations!",
                  "cChampionResultLayer: Tournament result",
                  "cMissionListPopupLayer: Missions",
                  "cMissionWakeCatPopup: Wake the cats!",
                  "cMissionListInviteNoticePopup: Invite your friends!",
                  "cRubySaleLayer: Ruby sale",
                  "cPopupOk: Your friends bragged on the timeline. Boasts waiting for you: 100. Open the inbox to see them.",
                  "cBingoEventLayer: Close",
                  "cSettingLayer: Settings"}));
    // Only the message switch changed; the life switch went back to where it was.
    EXPECT_EQ(commands("blockmessage"), std::vector<std::string>{"blockmessage 0"});
    EXPECT_TRUE(commands("blocksave").empty());
    EXPECT_EQ(commands("friendinfo"), std::vector<std::string>{"friendinfo 0"});
    EXPECT_EQ(commands("viewmessage"), std::vector<std::string>{"viewmessage 0"});
    // The invitation list is fetched once per run.
    EXPECT_EQ(commands("invitees"), std::vector<std::string>{"invitees 0"});
    EXPECT_TRUE(commands("lastweek").empty());   // a new player has no last week
}

} // namespace
