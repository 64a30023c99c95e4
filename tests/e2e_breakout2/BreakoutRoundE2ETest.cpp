// The second breakout game as the app lives it: the real host in its own JVM runs the walk to a
// clear lobby and the game's demo script against the local server: the grid, the item screen,
// "startgame", a minute of a scripted player dragging the catcher to where the ball coming down
// is sent back at the bubbles, blocks breaking, "gameover" with the score reached, the result
// popups and the main menu again.
#include "tests/support/BallStretches.h"
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <string>

using eng::test::HostRun;

TEST(BreakoutRoundE2E, ADemoRoundBreaksBlocksSendsGameoverShowsTheResultAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(29, 29, 220);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(g.cameTo({59000, 44, 41, {{"E_BOUND_NEST", 46}, {"/Pang-", 44}}}));

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "KP2HelloWorldScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    ASSERT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.start["params"]["game"].asString(), "29");
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_EQ(g.over["params"]["game"].asString(), "29");

    // The start banners' cues, the game's music, bounces off the catcher and the walls, and
    // groups popping: the player kept the ball in play.
    EXPECT_EQ(g.sounds("/E_READY.ogg"), 1);
    EXPECT_EQ(g.sounds("/E_GO.ogg"), 1);
    EXPECT_GE(g.sounds("B_GAME_NORMAL"), 1);
    EXPECT_GT(g.sounds("E_BOUND_NEST"), 3);
    EXPECT_GT(g.sounds("E_BOUND_WALL"), 3);
    EXPECT_GT(g.sounds("/Pang-"), 3);
    // The player steers the catcher to where the ball coming down is sent back at the bubbles,
    // so no stretch of play goes by without a block touched.
    EXPECT_FALSE(r.events("aim", "key", "kp_move").empty());
    const double stretch = eng::test::longestStretchWithoutABlock(g);
    EXPECT_GE(stretch, 0);
    EXPECT_LE(stretch, 5.0) << "the ball flew that long without touching a block";

    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
}
