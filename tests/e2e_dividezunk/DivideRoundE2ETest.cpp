// The garbage-sorting round end to end: the walk to a clear lobby, then the game's own host
// script (host/sessions/game-22.script.json) starts type 22 from the grid and plays it in the
// JVM against the local server. The scripted player looks at the front garbage and touches the
// bin of its colour (each half of a double), and any bin for a bonus item.
#include "tests/support/GameRound.h"

#include <cstdlib>

namespace {

TEST(DivideRoundE2E, TheScriptedPlayerSortsThePileFromTheLobbyAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(22, 22, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({1294800, 217, 217, {{"Pang-0", 41}, {"Pang-fever", 166}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "DVScene")) << "the lobby's game switch creates the garbage-sorting scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "22");
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_GT(g.sounds("BGM_Match"), 0);
    EXPECT_EQ(g.sounds("E_READY"), 1);
    EXPECT_GT(g.sounds("Pang-0"), 20) << "many garbage sorted";
    EXPECT_GT(g.sounds("Pang-fever"), 0) << "the gauge filled";
    EXPECT_EQ(g.sounds("E_MISS"), 0) << "the player touches only the right bins";
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    EXPECT_FALSE(g.run.events("aim", "name", "dv_bin_red").empty());
    EXPECT_FALSE(g.run.events("aim", "name", "dv_bin_blue").empty());
}

} // namespace
