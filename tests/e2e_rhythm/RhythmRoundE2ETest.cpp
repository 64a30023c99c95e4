// The rhythm game as the app lives it: the real host in its own JVM runs the walk to a clear
// lobby and the game's own demo script against the local server: the grid's type-2 cell, the
// item screen, "startgame", a minute of a scripted player that listens to the dog's beats and
// answers them on the left and right halves (one turn on purpose the wrong way round), through
// the fever's wrap, "gameover" with the score reached, the result popups and the main menu.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <string>

TEST(RhythmRoundE2E, ADemoRoundAnswersTheDogSendsGameoverAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(2, 2, 200);
    const eng::test::HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(g.cameTo({381500, 112, 101, {{"/a_2.ogg", 62}, {"/b_2.ogg", 51}, {"Pang-", 101}, {"E_MISS", 2}}}));

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "PTRGameScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    ASSERT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.start["params"]["game"].asString(), "2");
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_EQ(g.over["params"]["game"].asString(), "2");

    // The dog played, the player answered, the fever wrapped, one turn failed.
    EXPECT_GT(g.sounds("/a_2.ogg") + g.sounds("/b_2.ogg"), 20);
    EXPECT_GT(g.sounds("/a_1.ogg") + g.sounds("/b_1.ogg"), 20);
    EXPECT_GT(g.sounds("/good.ogg"), 0) << "no fever wrap";
    EXPECT_GE(g.sounds("E_MISS"), 1);
    EXPECT_GT(g.sounds("Pang-fever"), 0);
    EXPECT_EQ(g.sounds("/E_READY.ogg"), 1);
    EXPECT_GE(g.sounds("BGM_Memory"), 1);
    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
}
