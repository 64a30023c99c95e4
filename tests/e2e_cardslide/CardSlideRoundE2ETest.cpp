// The card-sliding round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-30.script.json) starts type 30 from the grid and plays it in the JVM
// against the local server. The scripted player drags the two cards the board names for the
// next swap ("cop_from" onto "cop_to": finger down, moves, up), and touches the paint item when
// one shows.
#include "tests/support/GameRound.h"

namespace {

TEST(CardSlideRoundE2E, TheScriptedPlayerSolvesBoardsAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(30, 30, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({30700, 201, 193, {{"E_BLOCK_CHANGE_05", 95}, {"E_BLOCK_CHANGE_06", 94}, {"E_FRIEND_02_03", 7}, {"E_GOLD_05", 7}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "COPScene")) << "the lobby's game switch creates the card-sliding scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "30");
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_EQ(g.sounds("E_READY"), 1);
    EXPECT_GT(g.sounds("E_BLOCK_CHANGE_05") + g.sounds("E_BLOCK_CHANGE_06"), 20) << "many cards swapped";
    EXPECT_GT(g.sounds("E_FRIEND_02_03") + g.sounds("E_GOLD_05"), 0) << "the gauge rose";
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    EXPECT_FALSE(g.run.events("aim", "name", "cop_from").empty());
    EXPECT_FALSE(g.run.events("touch", "phase", "moved").empty()) << "the swaps are drags";
}

} // namespace
