// The card-pair round end to end: the walk to a clear lobby, then the game's own host
// script (host/sessions/game-15.script.json) starts type 15 from the grid and plays it in the
// JVM against the local server until the lobby is back. The scripted player aims at cards by
// the picture they were dealt with (the host's frame aim), the way a player remembers the look.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CardRoundE2E, TheScriptedPlayerPlaysARoundFromTheLobbyAndComesBack) {
    const eng::test::GameRound g = eng::test::playRound(15, 15, 150);
    const eng::test::HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << "\n" << r.output;
    EXPECT_TRUE(g.cameTo({4026200, 424, 424, {{"Pang-", 424}, {"E_MISS", 0}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(r, "CPScene")) << "the lobby's game switch creates the card-pair scene";
    EXPECT_EQ(g.starts, 1);
    EXPECT_EQ(g.start["result"], 0);
    ASSERT_EQ(g.overs, 1) << "the round's end, the declined time offer and the result popup";
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_EQ(g.over["params"]["game"], "15");
    // The round played: its music and pair sounds.
    auto effects = [&](const std::string& name) {
        int n = 0;
        for (const Json::Value& e : r.events("sound"))
            if (e.toStyledString().find(name) != std::string::npos) ++n;
        return n;
    };
    EXPECT_GT(effects("BGM_Match"), 0);
    // The player taps two open cards of one picture at a time, so pairs far outnumber misses
    // and the fevers come.
    const int pairs = effects("Pang-");
    EXPECT_GT(pairs, 5 * effects("E_MISS"));
    EXPECT_GT(effects("Pang-fever_03"), 0) << "hyper fever reached";
    EXPECT_FALSE(r.events("aim", "by", "frame").empty());
}

} // namespace
