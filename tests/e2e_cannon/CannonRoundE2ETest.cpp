// The cannon shooter as the app lives it: the real host in its own JVM (checked JNI on) runs the
// walk to a clear lobby and the game's demo script against the local server: the grid, the
// item screen, "startgame", a minute of a scripted player firing whenever a live group rises
// into the ball's arc, "gameover" with the score reached, the result popups and the main menu.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <string>

using eng::test::HostRun;

TEST(CannonRoundE2E, ADemoRoundBurstsGroupsSendsItsScoreAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(5, 5, 200);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(g.cameTo({14000, 34, 27, {{"E_CANNON", 34}, {"Pang-", 26}}}));

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "CNGameScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    ASSERT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.start["params"]["game"].asString(), "5");
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_EQ(g.over["params"]["game"].asString(), "5");
    const unsigned long points = g.score();
    // Every combo hit scores whole hundreds and every balloon 500 or 1000.
    EXPECT_EQ(points % 100, 0ul);

    // One cannon shot per press, hit sounds by combo, the cues once each, the round's music.
    EXPECT_GT(g.sounds("E_CANNON"), 5);
    EXPECT_GT(g.sounds("Pang-"), 0);
    EXPECT_EQ(g.sounds("/E_READY.ogg"), 1);
    EXPECT_EQ(g.sounds("/E_GO.ogg"), 1);
    EXPECT_GE(g.sounds("BGM_Rush"), 1);

    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
}
