// The tower round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-13.script.json) starts type 13 from the grid and plays it in the JVM
// against the local server. The scripted player drops the hanging block when it is over the
// tower and the last one has settled, sometimes a little late, so blocks stack or miss; the
// magnets, missiles and tenth floors come as the round brings them.
#include "tests/support/GameRound.h"

namespace {

TEST(TowerRoundE2E, TheScriptedPlayerStacksCatsFromTheLobbyAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(13, 13, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "cTWScene")) << "the lobby's game switch creates the tower scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "13");
    EXPECT_EQ(g.over["result"], 0);

    const int drops = g.sounds("E_Drop");
    const int landings = g.sounds("Pang-");
    const int misses = g.sounds("E_MISS");
    const int hits = g.sounds("E_BOMB");
    const int tenths = g.sounds("V_BONUS");
    EXPECT_GT(drops, 30);
    EXPECT_GT(landings, drops / 2) << "most drops stack";
    EXPECT_GT(g.sounds("E_MAGNET_02_05"), 0) << "eight landings start a magnet";
    // Every drop lands, misses or hits a missile; the last may still fall when the time is up.
    EXPECT_LE(landings + misses + hits, drops);
    EXPECT_GE(landings + misses + hits, drops - 1);
    EXPECT_EQ(tenths, landings / 10);
    // Seed 13 plays 114 drops: 102 landings, 3 misses that break the combo, 8 missiles hit.
    // Balance row 13 scores a landing at its combo step (100, then 100 more each, up to 3000)
    // times the fever level's multiplier (1, 2, 3, 5; 8, 10 and 12 landings in a row raise the
    // level, hyper lasts 5 s), a missile hit 500 and a tenth floor 1000: replayed from the
    // round's sounds in order, the landings make 659,500, the hits 4,000, the tenth floors 10,000.
    EXPECT_TRUE(g.cameTo({673500, 114, 110, {{"E_Drop", 114}, {"Pang-", 102}, {"E_MISS", 3}, {"E_BOMB", 8}, {"V_BONUS", 10}}}));

    EXPECT_GT(g.sounds("BGM_Rush"), 0);
    EXPECT_GT(g.sounds("E_READY"), 0);
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    EXPECT_FALSE(g.run.events("aim", "key", "tw_hang").empty()) << "the player watches the hanging block";
}

} // namespace
