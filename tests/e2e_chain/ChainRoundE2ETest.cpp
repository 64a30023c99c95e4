// The path-chain shooter as the app lives it: the real host in its own JVM (checked JNI on)
// runs the walk to a clear lobby and the game's demo script against the local server: the
// grid, the item screen, "startgame", a round of a scripted player who drags from the
// character toward shown bubbles of the bullet's colour, "gameover" with the score reached,
// the result popups and the main menu again.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <string>

using eng::test::HostRun;

TEST(ChainRoundE2E, ADemoRoundScoresSendsGameoverShowsTheResultAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(12, 12, 200);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;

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
    EXPECT_GT(points, 0ul) << "the scripted player made no match";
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
