// The batting game as the app lives it: the real host in its own JVM (checked JNI on) runs the
// walk to a clear lobby and the game's own demo script against the local server: the grid, the
// item screen, "startgame", a minute of a scripted player who swings as the oldest ball nears
// the ring (early at first for base hits, too early once for a foul that breaks the combo, then
// on the ring for chains of home runs), "gameover" with the score reached, the result popups
// and the main menu again.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <string>

using eng::test::HostRun;

TEST(BattingRoundE2E, ADemoRoundSwingsScoresSendsGameoverAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(27, 27, 200);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(g.cameTo({72000, 45, 41, {{"/E_BASEBALL.ogg", 42}, {"/E_HIT.ogg", 12}, {"/E_HOMERUN.ogg", 3}, {"/E_F_HOMERUN.ogg", 20}, {"/E_FOUL.ogg", 1}}}));

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "BAH2Scene") << "the lobby's game switch made the batting scene";
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    ASSERT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.start["params"]["game"].asString(), "27");
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_EQ(g.over["params"]["game"].asString(), "27");

    // Every throw is swung at; the early swings hit, the one too early fouls and breaks the
    // combo once, and the home runs chain into fever and the streak cheers.
    EXPECT_GE(g.sounds("/E_BASEBALL.ogg"), 30);
    EXPECT_GE(g.sounds("/E_HIT.ogg"), 1);
    EXPECT_EQ(g.sounds("/E_FOUL.ogg"), 1);
    EXPECT_EQ(g.sounds("/E_MISS.ogg"), 1);
    EXPECT_GE(g.sounds("/E_HOMERUN.ogg") + g.sounds("/E_F_HOMERUN.ogg"), 20);
    EXPECT_GT(g.sounds("/E_F_HOMERUN.ogg"), 0) << "fever never came";
    EXPECT_GT(g.sounds("/good.ogg") + g.sounds("/V_BEST_RECORD_03.ogg"), 0) << "no three home runs in a row";
    EXPECT_EQ(g.sounds("/E_READY.ogg"), 1);
    EXPECT_EQ(g.sounds("/E_GO.ogg"), 1);
    EXPECT_GE(g.sounds("BGM_HP2"), 1);

    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
}
