// The number-order game as the app lives it: the real host in its own JVM runs the walk to a
// clear lobby and the game's own demo script against the local server: the grid's type-19
// cell, the item screen, "startgame", a minute of a scripted player that taps the card of the
// number the widget shows, takes the line-up card, slides across the snake's runs and misses
// once during a combo, "gameover" with the score reached, the result popups and the main menu.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <string>

TEST(NumberRoundE2E, ADemoRoundTakesNumbersInOrderSendsGameoverAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(19, 19, 200);
    const eng::test::HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(g.cameTo({1761400, 234, 220, {{"Pang-", 225}, {"V_BONUS", 4}, {"E_MISS", 1}}}));

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "NBScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    ASSERT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.start["params"]["game"].asString(), "19");
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_EQ(g.over["params"]["game"].asString(), "19");

    // The line-up card was taken, the slides ran, one wrong card during the combo missed, and
    // the count went past 48 with its bonus.
    EXPECT_FALSE(r.events("aim", "key", "align").empty());
    EXPECT_GT(g.sounds("E_BLOCK_02"), 0);
    EXPECT_FALSE(r.events("touch", "phase", "moved").empty());
    EXPECT_EQ(g.sounds("E_MISS"), 1);
    EXPECT_GT(g.sounds("V_BONUS"), 0);
    EXPECT_GT(g.sounds("Pang-fever"), 0);
    EXPECT_GE(g.sounds("BGM_Match"), 1);
    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
}
