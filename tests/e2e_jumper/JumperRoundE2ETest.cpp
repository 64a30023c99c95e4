// The jumper's round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-4.script.json) starts type 4 from the grid and plays it in the JVM
// against the local server. The scripted player holds the side of the screen toward the cats
// it sees ahead and stays in a lane that has one.
#include "tests/support/GameRound.h"

namespace {

TEST(JumperRoundE2E, TheScriptedPlayerClimbsToTheCatsFromTheLobbyAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(4, 4, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({236710, 70, 69, {{"E_BOUND_NEST", 70}, {"Pang-0", 15}, {"JUMP_Fever_01", 2}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "JPGameScene")) << "the lobby's game switch creates the jumper's scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "4");
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_GT(g.sounds("BGM_Memory"), 0);
    EXPECT_GT(g.sounds("E_READY"), 0);
    EXPECT_GT(g.sounds("E_BOUND_NEST"), 10) << "many bounces";
    EXPECT_GT(g.sounds("Pang-0"), 3) << "cats rescued";
    EXPECT_GT(g.sounds("JUMP_Fever_01"), 0) << "a super jump";
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    EXPECT_FALSE(g.run.events("aim", "key", "jp_cat").empty()) << "the player holds toward the cats it sees";
}

} // namespace
