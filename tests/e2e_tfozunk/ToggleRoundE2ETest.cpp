// The colour-toggle round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-26.script.json) starts type 26 from the grid and plays it in the JVM
// against the local server. The scripted player touches the cats of the colour to get rid of
// (the board names them "tfo_flip"), and the paint item when one shows.
#include "tests/support/GameRound.h"

namespace {

TEST(ToggleRoundE2E, TheScriptedPlayerClearsBoardsAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(26, 26, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({1628800, 274, 274, {{"E_CHANGE_CLICK_07", 137}, {"E_CHANGE_CLICK_08", 137}, {"E_FRIEND_02_03", 20}, {"E_GOLD_05", 20}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "TFOScene")) << "the lobby's game switch creates the colour-toggle scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "26");
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_EQ(g.sounds("E_READY"), 1);
    EXPECT_GT(g.sounds("E_CHANGE_CLICK_07") + g.sounds("E_CHANGE_CLICK_08"), 40) << "many cats toggled";
    EXPECT_GT(g.sounds("E_FRIEND_02_03") + g.sounds("E_GOLD_05"), 0) << "the gauge rose";
    EXPECT_EQ(g.sounds("E_MISS"), 0) << "the player never touches ice";
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    EXPECT_FALSE(g.run.events("aim", "name", "tfo_flip").empty());

    // A new board settles for a moment before it takes a touch; the player waits for it, so
    // nearly every tap turns a cat.
    const std::vector<Json::Value> tally = g.run.events("tally");
    ASSERT_EQ(tally.size(), 1u);
    EXPECT_GE(100 * tally[0]["hits"].asInt(), 95 * tally[0]["shots"].asInt())
        << tally[0]["hits"] << " of " << tally[0]["shots"] << " taps turned a cat";
}

} // namespace
