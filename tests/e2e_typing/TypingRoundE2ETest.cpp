// The typing game as the app lives it: the real host in its own JVM runs the walk to a clear
// lobby and the game's own demo script against the local server: the grid's type-8 cell, the
// item screen, "startgame", a minute of a scripted player that reads the dog's cells and taps
// their keys in reading order (taking the rainbow on bonus words, with a random tap now and
// then), "gameover" with the score reached, the result popups and the main menu again.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <string>

TEST(TypingRoundE2E, ADemoRoundTypesWordsSendsGameoverShowsTheResultAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(8, 8, 200);
    const eng::test::HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(g.cameTo({1578500, 224, 193, {{"/good.ogg", 51}, {"E_BALLOON", 10}, {"E_MISS", 2}, {"Pang-", 185}}}));

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "TPGameScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    ASSERT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.start["params"]["game"].asString(), "8");
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_EQ(g.over["params"]["game"].asString(), "8");

    // Words came and went, bonus keys were taken, and the random taps missed at times.
    EXPECT_GT(g.sounds("E_WORD_WORDIN"), 10);
    EXPECT_GT(g.sounds("/good.ogg"), 10);
    EXPECT_GT(g.sounds("E_BALLOON"), 0) << "no rainbow was taken";
    EXPECT_GT(g.sounds("E_MISS"), 0);
    EXPECT_GT(g.sounds("Pang-fever"), 0) << "no fever in a minute of typing";
    EXPECT_EQ(g.sounds("/E_READY.ogg"), 1);
    EXPECT_GE(g.sounds("BGM_Rush"), 1);
    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
}
