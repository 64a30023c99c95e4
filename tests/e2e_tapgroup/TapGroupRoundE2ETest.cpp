// The tap-group match round end to end: the walk to a clear lobby, then the game's own host
// script (host/sessions/game-14.script.json) starts type 14 from the grid and plays it in the JVM
// against the local server. The scripted player taps the cats it sees in groups of three or
// more, taps one lone cat for a miss, and leaves the specials to the end bonus.
#include "tests/support/GameRound.h"

namespace {

TEST(TapGroupRoundE2E, TheScriptedPlayerTakesGroupsFromTheLobbyAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(14, 14, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({1487200, 168, 161, {{"Pang-", 169}, {"E_MISS", 1}, {"V_BONUS", 1}, {"E_Match_Bomb_03", 8}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "BPGameScene")) << "the lobby's game switch creates the match scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "14");
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_GT(g.sounds("BGM_Match"), 0);
    EXPECT_GT(g.sounds("E_READY"), 0);
    EXPECT_GT(g.sounds("E_GO"), 0);
    EXPECT_GT(g.sounds("Pang-0"), 20) << "many groups taken";
    EXPECT_GT(g.sounds("Pang-fever"), 0) << "the combo reached a fever";
    EXPECT_GE(g.sounds("E_MISS"), 1) << "the lone cat was a miss";
    EXPECT_GT(g.sounds("E_BUY"), 0) << "a special dropped in";
    EXPECT_GT(g.sounds("V_BONUS"), 0) << "the end bonus ran";
    EXPECT_GT(g.sounds("E_Match_Bomb_03"), 0) << "a special went off in it";
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    EXPECT_FALSE(g.run.events("aim", "key", "bp_take").empty()) << "the player aims at the groups it sees";
}

} // namespace
