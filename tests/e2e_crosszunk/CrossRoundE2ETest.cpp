// The river-crossing round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-25.script.json) starts type 25 from the grid and plays it in the JVM against
// the local server. The scripted player taps a log of the jumping cat's colour on the next line
// (the game names those logs), so cats cross to the far bank.
#include "tests/support/GameRound.h"

namespace {

TEST(CrossRoundE2E, TheScriptedPlayerTakesCatsAcrossFromTheLobbyAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(25, 25, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({2630, 38, 38, {{"Pang-0", 33}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "CRScene")) << "the lobby's game switch creates the river-crossing scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "25");
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_GT(g.sounds("BGM_Match"), 0);
    EXPECT_EQ(g.sounds("E_READY"), 1);
    EXPECT_GT(g.sounds("Pang-0"), 20) << "many steps taken";
    // The player touches only logs inside the window and waits for the others to slide in, so
    // the minute need not bring eight cats across.
    EXPECT_FALSE(g.run.events("aim", "name", "cr_target").empty());
    for (const Json::Value& a : g.run.events("aim", "name", "cr_target"))
        EXPECT_TRUE(a["x"].asDouble() >= 0 && a["x"].asDouble() <= 480) << "a log past the edge at " << a["x"];
}

} // namespace
