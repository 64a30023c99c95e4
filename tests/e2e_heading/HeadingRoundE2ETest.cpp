// The heading round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-37.script.json) starts type 37 from the grid and plays it in the JVM against
// the local server. The scripted player drags the character under the mark the game keeps where
// the ball will come down, so headings score and the thirteenth carries the ball out into a wave.
#include "tests/support/GameRound.h"

namespace {

TEST(HeadingRoundE2E, TheScriptedPlayerHeadsTheBallIntoASpecialWaveAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(37, 37, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({53750, 57, 54, {{"E_HEADING_10", 56}, {"E_GOLD_05", 2}, {"E_FRIEND_02_03", 1}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "HDScene")) << "the lobby's game switch creates the heading scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "37");
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_GT(g.sounds("E_HEADING_10"), 20) << "many headings";
    EXPECT_GE(g.sounds("E_GOLD_05") + g.sounds("E_FRIEND_02_03"), 1) << "a special heading, so a wave came";
    EXPECT_GE(g.sounds("E_FLYDISC"), 2) << "a new throw-in after the wave";

    // One drag a ball: the mark stands where the ball comes down, in a wave too.
    const std::vector<Json::Value> tally = g.run.events("tally");
    ASSERT_EQ(tally.size(), 1u);
    EXPECT_GE(100 * tally[0]["hits"].asInt(), 90 * tally[0]["shots"].asInt())
        << tally[0]["hits"] << " of " << tally[0]["shots"] << " drags were followed by a score";
}

} // namespace
