// The lane flyer end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-39.script.json) starts type 39 from the grid and plays it in the JVM
// against the local server. The scripted player drags the character under the stars it sees
// and steers for the superpower item when one shows.
#include "tests/support/GameRound.h"

namespace {

TEST(FlyRoundE2E, TheScriptedPlayerFliesTheCourseFromTheLobbyAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(39, 39, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({49800, 104, 84, {{"E_GETSTAR1_01", 52}, {"E_GETSTAR2_01", 41}, {"E_SUPERPOWER_01", 1}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "FLYGameScene")) << "the lobby's game switch creates the flyer's scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "39");
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_GT(g.sounds("BGM_Rush"), 0);
    EXPECT_GT(g.sounds("E_READY"), 0);
    EXPECT_GT(g.sounds("E_GETSTAR1_01"), 10) << "many stars counted into the combo";
    EXPECT_GT(g.sounds("E_SUPERPOWER_01"), 0) << "the final superpower of the last seconds";
    EXPECT_GT(g.sounds("E_GETSTAR2_01"), 0) << "superpower bonuses collected";
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    EXPECT_FALSE(g.run.events("aim", "key", "fly_star").empty()) << "the player steers to the stars";
}

} // namespace
