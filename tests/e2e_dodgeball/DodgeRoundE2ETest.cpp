// The dodgeball round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-38.script.json) starts type 38 from the grid and plays it in the JVM
// against the local server. The scripted player drags from its cat to a standing dog and
// releases, throw after throw, until the round ends.
#include "tests/support/GameRound.h"

namespace {

TEST(DodgeRoundE2E, TheScriptedPlayerThrowsAtTheDogsAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(38, 38, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({13150, 43, 36, {{"DODGEBALL_SHOT_01", 42}, {"DODGEBALL_FSHOT_01", 0}, {"DODGEBALL_02", 47}, {"E_BLOCK_CHANGE_02", 14}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "FGScene")) << "the lobby's game switch creates the dodgeball scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "38");
    EXPECT_GE(g.sounds("E_READY"), 1);
    EXPECT_GT(g.sounds("DODGEBALL_SHOT_01") + g.sounds("DODGEBALL_FSHOT_01"), 10) << "throw after throw";
    EXPECT_GT(g.sounds("DODGEBALL_02"), 5) << "dogs were hit";
    EXPECT_GT(g.sounds("E_BLOCK_CHANGE_02"), 0) << "turns were cleared";
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
}

} // namespace
