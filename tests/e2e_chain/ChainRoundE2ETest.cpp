// The path-chain shooter as the app lives it: the real host in its own JVM (checked JNI on)
// runs the walk to a clear lobby and the game's demo script against the local server: the
// grid, the item screen, "startgame", a round of a scripted player who drags from the
// character toward shown bubbles of the bullet's colour, "gameover" with the score reached,
// the result popups and the main menu again.
#include "tests/support/GameRound.h"
#include "tests/support/RefusedStart.h"
#include "tests/support/TempDir.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using eng::test::HostRun;

TEST(ChainRoundE2E, ADemoRoundScoresSendsGameoverShowsTheResultAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(12, 12, 200);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(g.cameTo({458400, 124, 106, {{"E_CANNON", 113}, {"Match_08", 31}}}));

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "ZMGameScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    ASSERT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.start["params"]["game"].asString(), "12");
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_EQ(g.over["params"]["game"].asString(), "12");
    const unsigned long points = g.score();
    EXPECT_EQ(points % 100, 0ul) << "every explosion scores 100 x the count x the fever multiplier";

    // The player aimed at bubbles of the bullet's colour and shot; the line came in fast at
    // the start; matches exploded; the cues played once each, the music looped.
    EXPECT_FALSE(r.events("aim", "key", "zm_target").empty());
    EXPECT_GT(g.sounds("E_CANNON"), 0);
    EXPECT_GT(g.sounds("SPEEDLINE"), 0);
    EXPECT_GT(g.sounds("Match_08"), 0);
    EXPECT_EQ(g.sounds("/E_READY.ogg"), 1);
    EXPECT_EQ(g.sounds("/E_GO.ogg"), 1);
    EXPECT_GE(g.sounds("BGM_Match"), 1);

    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
}

// A game-data archive whose path-chain script reads as "{}" (a damaged download): the item
// screen's start refuses the round with the lobby's toast before "startgame", so no heart goes.
TEST(ChainRoundE2E, ADamagedScriptIsRefusedAtTheStartButtonBeforeAnyHeartIsTaken) {
    eng::test::TempDir scratch("zunk_chain_damaged");
    const std::string dir = scratch.path();
    ASSERT_TRUE(eng::test::packEditedData(dir, [](const std::string& data) {
        std::ofstream(data + "/gamedata/common/zumazunk.json", std::ios::binary | std::ios::trunc) << "{}";
    }));
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start({}, dir + "/content")) << server.lastError();
    // The demo's way to the chain game's item screen, up to its start button.
    std::string steps;
    ASSERT_TRUE(eng::test::scriptUntilStart(12, steps));
    steps += R"(, {"seconds": 0.5}, {"dump": true}, {"seconds": 1}])";   // the dump shows the toast
    const HostRun r = eng::test::walkThen(server, steps);
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    ASSERT_FALSE(r.events("step").empty()) << "the walk ran";
    eng::test::expectRefusedBeforeStart(r, server, 12);
    EXPECT_NE(r.logText.find("This game's data could not be read."), std::string::npos) << "the toast of damaged data";
    EXPECT_EQ(r.logText.find("This game is not available yet."), std::string::npos);
}
