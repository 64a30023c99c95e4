// The bubble pit round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-23.script.json) starts type 23 from the grid and plays it in the JVM
// against the local server. The scripted player taps the group the hint marks and the item
// bubbles it sees, so nearly every tap pops something.
#include "tests/support/GameRound.h"

namespace {

TEST(BubblePitE2E, TheScriptedPlayerPopsGroupsAndComesBackToTheLobby) {
    eng::test::GameRound g = eng::test::playRound(23, 23, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({152700, 33, 31, {{"Pang-", 32}, {"E_Hint", 29}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "PDGameScene")) << "the lobby's game switch creates the bubble pit scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "23");
    EXPECT_EQ(g.score() % 100, 0ul) << "combo points and size bonuses come in hundreds";
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_GT(g.sounds("BGM_Rush"), 0);
    EXPECT_GT(g.sounds("E_READY"), 0);
    EXPECT_GT(g.sounds("E_GO"), 0);
    EXPECT_GT(g.sounds("E_Hint"), 5) << "the hint marks a group after each pop";
    EXPECT_GT(g.sounds("Pang-"), 10) << "many popped groups";
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    EXPECT_FALSE(g.run.events("aim", "key", "hint").empty()) << "the player aims at the group it is shown";
}

} // namespace
