// The basket-toss round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-32.script.json) starts type 32 from the grid and plays it in the JVM against
// the local server. The scripted player throws at the lane whose basket a straight throw would
// meet (the game names those baskets while a ball is ready), so balls drop through baskets.
#include "tests/support/GameRound.h"

namespace {

TEST(BasketRoundE2E, TheScriptedPlayerScoresBasketsFromTheLobbyAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(32, 32, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({73460, 38, 37, {{"E_BASKET_SHOT", 38}, {"E_BASKET_CLEAN", 9}, {"E_BASKET_GOOD", 38}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "BKScene")) << "the lobby's game switch creates the basket scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "32");
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_EQ(g.sounds("E_READY"), 1);
    EXPECT_GT(g.sounds("E_BASKET_SHOT"), 20) << "many throws";
    EXPECT_GT(g.sounds("E_BASKET_CLEAN") + g.sounds("E_BASKET_GOOD"), 10) << "many goals";
}

} // namespace
