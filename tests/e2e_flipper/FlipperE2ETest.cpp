// The trampoline round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-10.script.json) starts type 10 from the grid and plays it in the JVM
// against the local server. The scripted player taps the column under the character as its
// feet come down to the pad, so most bounces are counted and some are good jumps.
#include "tests/support/GameRound.h"

namespace {

TEST(FlipperE2E, TheScriptedPlayerKeepsTheCharacterBouncingAndComesBackToTheLobby) {
    eng::test::GameRound g = eng::test::playRound(10, 10, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({45600, 42, 41, {{"Pang-", 41}, {"E_GOOD_JUMP_0", 28}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "FPGameScene")) << "the lobby's game switch creates the trampoline scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "10");
    EXPECT_EQ(g.score() % 100, 0ul) << "points come in steps of 100 and the good bonus of 200";
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_GT(g.sounds("B_GAME_NORMAL"), 0);
    EXPECT_GT(g.sounds("E_READY"), 0);
    EXPECT_GT(g.sounds("E_GO"), 0);
    EXPECT_GT(g.sounds("Pang-"), 20) << "many counted taps";
    EXPECT_GT(g.sounds("E_GOOD_JUMP_0"), 0) << "taps as the feet reach the pad are good";
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    EXPECT_FALSE(g.run.events("aim", "key", "FPPlayer").empty()) << "the player aims at the character it sees";
}

} // namespace
