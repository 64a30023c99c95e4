// The bubble shooter as the app lives it: the real host in its own JVM (checked JNI on) runs the
// walk to a clear lobby and the game's demo script against the local server: the grid, the
// item screen, "startgame", a minute of a scripted player aiming press, move and release at
// bubbles of the shot's colour, "gameover" with the score reached, the result popups and the
// main menu again.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <string>

using eng::test::HostRun;

TEST(BubbleRoundE2E, ADemoRoundBurstsBubblesSendsItsScoreAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(6, 6, 200);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(g.cameTo({674000, 93, 85, {{"E_PUZZLE_SHOT", 88}, {"BubbleZunk", 10}, {"BubbleFever", 51}, {"E_BOMB", 7}}}));

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "STGameScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    ASSERT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.start["params"]["game"].asString(), "6");
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_EQ(g.over["params"]["game"].asString(), "6");

    // The player aimed at bubbles of the shot's colour and threw; bursts and the cues played.
    EXPECT_FALSE(r.events("aim", "name", "st_target").empty());
    EXPECT_GT(g.sounds("E_PUZZLE_SHOT"), 10);
    EXPECT_GT(g.sounds("BubbleZunk") + g.sounds("BubbleFever") + g.sounds("E_BOMB"), 0);
    EXPECT_EQ(g.sounds("/E_READY.ogg"), 1);
    EXPECT_EQ(g.sounds("/E_GO.ogg"), 1);
    EXPECT_GE(g.sounds("BGM_Rush"), 1);

    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
}
