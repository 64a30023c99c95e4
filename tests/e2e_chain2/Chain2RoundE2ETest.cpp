// The second path-chain shooter as the app lives it: the real host in its own JVM (checked JNI
// on) runs the walk to a clear lobby and the game's demo script against the local server: the
// grid, the item screen, "startgame", a round with a pinned seed of a scripted player who drags
// from the shooter toward shown bubbles of the loaded bubble's colour, "gameover" with the score
// the rules gave, the result popups and the main menu again.
#include "tests/support/GameRound.h"
#include "tests/support/TempDir.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using eng::test::HostRun;

TEST(Chain2RoundE2E, ADemoRoundBurstsChainsSendsGameoverShowsTheResultAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(31, 31, 200);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "ZM2GameScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    ASSERT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.start["params"]["game"].asString(), "31");
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_EQ(g.over["params"]["game"].asString(), "31");
    EXPECT_GT(g.score(), 0ul) << "the scripted player made no burst";

    // Aimed drags fired bubbles; the chain rushed in; runs burst and gaps closed into a chain
    // reaction; the cues played once each, the music looped.
    EXPECT_FALSE(r.events("aim", "key", "zm2_target").empty());
    EXPECT_GT(g.sounds("E_CANNON"), 0);
    EXPECT_GT(g.sounds("SPEEDLINE"), 0);
    EXPECT_GT(g.sounds("Match_08"), 0);
    EXPECT_GT(g.sounds("BUBBLEDASH"), 0) << "no two parts of one colour joined";
    EXPECT_EQ(g.sounds("/E_READY.ogg"), 1);
    EXPECT_EQ(g.sounds("/E_GO.ogg"), 1);
    EXPECT_GE(g.sounds("BGM_Match"), 1);
    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
    EXPECT_EQ(r.logText.find("[missing] file game_ccb"), std::string::npos);
    EXPECT_EQ(r.logText.find("[missing] frame"), std::string::npos);
    EXPECT_EQ(r.logText.find("[missing] timeline"), std::string::npos);
}

// A game-data archive whose second chain shooter file reads as "{}" (a damaged download): the
// item screen's start refuses the round before "startgame", so no heart goes.
TEST(Chain2RoundE2E, ADamagedDataFileIsRefusedAtTheStartButtonBeforeAnyHeartIsTaken) {
    eng::test::TempDir scratch("zunk_chain2_damaged");
    const std::string dir = scratch.path();
    ASSERT_TRUE(eng::test::packEditedData(dir, [](const std::string& data) {
        std::ofstream(data + "/gamedata/common/zumazunk2.json", std::ios::binary | std::ios::trunc) << "{}";
    }));
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start({}, dir + "/content")) << server.lastError();
    Json::Value game;
    ASSERT_TRUE(eng::parseJson(eng::test::sessionFile("game-31.script.json"), game));
    std::string steps = "[";
    for (Json::ArrayIndex i = 0; i < game.size(); ++i) {
        steps += (i ? "," : "") + Json::FastWriter().write(game[i]);
        if (game[i]["tap"] == "main/mRoot/itemselect/mStart") break;
    }
    steps += R"(, {"seconds": 0.5}, {"dump": true}, {"seconds": 1}])";
    const HostRun r = eng::test::HostSession()
                          .scenario(eng::test::sessionFile("demo.scenario.json"))
                          .script(eng::test::lobbyWalkThen(steps))
                          .seconds(60)
                          .server(server)
                          .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    int starts = 0;
    for (const Json::Value& e : server.requestLog())
        if (e["cmd"] == "startgame") ++starts;
    EXPECT_EQ(starts, 0);
    EXPECT_NE((r.logText + r.output).find("cGameDataCheck - game type 31 cannot start"), std::string::npos);
    EXPECT_GE(server.account("u-local")["life"].asInt(), 4) << "no heart taken (the account starts with 4)";
    EXPECT_EQ(r.sceneClasses().back(), "cMainmenuScene");
}
