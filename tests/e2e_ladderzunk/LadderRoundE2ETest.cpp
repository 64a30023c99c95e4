// The ladder round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-28.script.json) starts type 28 from the grid and plays it in the JVM
// against the local server. The scripted player jumps one ladder or two to keep off traps and
// catches the high ladder while its mark shows, but once jumps at it out of reach and falls.
#include "tests/support/GameRound.h"

namespace {

TEST(LadderRoundE2E, TheScriptedPlayerClimbsFallsOnceAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(28, 28, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({192460, 251, 239, {{"Pang-0", 40}, {"E_BONUS_STAR", 63}, {"E_FALLDOWN", 1}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "LDScene")) << "the lobby's game switch creates the ladder scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "28");
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_EQ(g.sounds("E_READY"), 1);
    EXPECT_GT(g.sounds("Pang-0"), 10) << "many coloured bubbles landed on";
    EXPECT_GT(g.sounds("E_BONUS_STAR"), 0) << "bonus bubbles landed on";
    EXPECT_GE(g.sounds("E_FALLDOWN"), 1) << "at least one fall";
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    EXPECT_FALSE(g.run.events("aim", "name", "ld_go_1step").empty());
    EXPECT_FALSE(g.run.events("aim", "name", "ld_go_2step").empty());
}

} // namespace
