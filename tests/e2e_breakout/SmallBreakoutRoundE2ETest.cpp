// The first breakout game as the app lives it: the real host in its own JVM walks to a clear
// lobby and plays the game's demo script against the local server: the lobby's game switch makes
// the first game's scene, a minute of a scripted player dragging the catcher to where the ball
// coming down is sent back at the bubbles (no long stretch goes by without one touched),
// "gameover" with type 3 and the score reached, the result popup and the main menu again.
#include "tests/support/BallStretches.h"
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <string>

using eng::test::HostRun;

TEST(SmallBreakoutRoundE2E, ADemoRoundFromTheLobbySendsGameoverWithTypeThreeAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(3, 3, 220);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(g.cameTo({64410, 38, 37, {{"E_BOUND_NEST", 40}, {"/Pang-", 51}}}));

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "HelloWorldScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    ASSERT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.start["params"]["game"].asString(), "3");
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_EQ(g.over["params"]["game"].asString(), "3");

    // One start sequence, the catcher and the walls bouncing the ball, groups popping, and this
    // game's own cue at time-up.
    EXPECT_EQ(g.sounds("/E_READY.ogg"), 1);
    EXPECT_EQ(g.sounds("/E_GO.ogg"), 1);
    EXPECT_GT(g.sounds("E_BOUND_NEST"), 3);
    EXPECT_GT(g.sounds("E_BOUND_WALL"), 3);
    EXPECT_GT(g.sounds("/Pang-"), 3);
    EXPECT_GE(g.sounds("/E_GAMEOVER.ogg"), 2) << "the game's cue beside the round end's";
    // The player steers the catcher to where the ball coming down is sent back at the bubbles,
    // so no stretch of play goes by without a block touched.
    EXPECT_FALSE(r.events("aim", "key", "kp_move").empty());
    const double stretch = eng::test::longestStretchWithoutABlock(g);
    EXPECT_GE(stretch, 0);
    EXPECT_LE(stretch, 5.0) << "the ball flew that long without touching a block";

    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
}
