// The water tank round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-36.script.json) starts type 36 from the grid and plays it in the JVM
// against the local server. The scripted player works the pump of the side where balls lie in
// its reach, so nearly every tap pushes a ball.
#include "tests/support/GameRound.h"

namespace {

TEST(WaterTankE2E, TheScriptedPlayerPumpsBallsIntoTheCupAndComesBackToTheLobby) {
    eng::test::GameRound g = eng::test::playRound(36, 36, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({1759300, 248, 225, {{"E_BLACKHOLE_", 183}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "WAPScene")) << "the lobby's game switch creates the water tank scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "36");
    EXPECT_EQ(g.score() % 100, 0ul) << "goal values and star bonuses come in hundreds";
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_GT(g.sounds("BGM_Rush"), 0);
    EXPECT_GT(g.sounds("E_READY"), 0);
    EXPECT_GT(g.sounds("E_GO"), 0);
    EXPECT_GT(g.sounds("E_BUBBLE_L"), 5) << "the left pump worked";
    EXPECT_GT(g.sounds("E_BUBBLE_R"), 5) << "the right pump worked";
    EXPECT_GT(g.sounds("E_BLACKHOLE_"), 5) << "many goals";
    EXPECT_GT(g.popups("cGameResultLayer"), 0);

    const std::vector<Json::Value> tally = g.run.events("tally");
    ASSERT_EQ(tally.size(), 1u);
    EXPECT_GE(100 * tally[0]["hits"].asInt(), 85 * tally[0]["shots"].asInt())
        << tally[0]["hits"] << " of " << tally[0]["shots"] << " taps pushed a ball";
}

} // namespace
