// The escape round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-35.script.json) starts type 35 from the grid and plays it in the JVM against
// the local server. The scripted player drags the block the board names as the next move of a
// shortest way out, and the red block out once its way is clear, so puzzles are solved and the
// next ones slide in.
#include "tests/support/GameRound.h"

namespace {

TEST(EscapeRoundE2E, TheScriptedPlayerSolvesPuzzlesWithDragsFromTheLobbyAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(35, 35, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({104900, 102, 99, {{"E_WHITEHOLE", 22}, {"E_Drop", 77}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "ESScene")) << "the lobby's game switch creates the escape scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "35");
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_GT(g.sounds("BGM_Rush"), 0);
    EXPECT_EQ(g.sounds("E_READY"), 1);
    EXPECT_GT(g.sounds("E_WHITEHOLE"), 1) << "more than one puzzle solved: the next slid in and was solved too";
    EXPECT_GT(g.sounds("E_Drop"), 2) << "blocks dragged and dropped";
    EXPECT_FALSE(g.run.events("aim", "name", "es_exit").empty());
}

} // namespace
