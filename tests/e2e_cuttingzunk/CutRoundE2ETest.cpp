// The cutting round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-17.script.json) starts type 17 from the grid and plays it in the JVM
// against the local server. The scripted player drags through the coloured bubbles it sees,
// saws back and forth through a big bubble while it holds the wave, and leaves poo alone.
#include "tests/support/GameRound.h"

#include <string>

namespace {

TEST(CutRoundE2E, TheScriptedPlayerCutsBubblesFromTheLobbyAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(17, 17, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({810800, 146, 134, {{"Pang-0", 209}, {"E_SPC_01", 7}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "CUTScene")) << "the lobby's game switch creates the cutting scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "17");
    EXPECT_EQ(g.over["result"], 0);
    // A round prints no line per touch.
    for (const char* debug : {"touch began", "touch end", "\nzero\n"})
        EXPECT_EQ((g.run.output + g.run.logText).find(debug), std::string::npos) << debug;

    EXPECT_GT(g.sounds("BGM_Match"), 0);
    EXPECT_GT(g.sounds("E_READY"), 0);
    EXPECT_GT(g.sounds("Pang-0"), 10) << "many cuts";
    EXPECT_GT(g.sounds("E_DRAG_0"), 10);
    EXPECT_GT(g.sounds("E_SPC_01"), 0) << "a big bubble flew";
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    EXPECT_FALSE(g.run.events("aim", "key", "cut_open").empty()) << "the player swipes the bubbles still to cut";
    // A saw through a big bubble beside the window's edge starts at the edge, not past it.
    ASSERT_FALSE(g.run.events("aim", "key", "cut_big").empty());
    int outside = 0;
    std::string first;
    for (const Json::Value& t : g.run.events("touch", "phase", "began"))
        for (const Json::Value& one : t["touches"]) {
            const double x = one[1].asDouble(), y = one[2].asDouble();
            if (x >= 0 && x <= 480 && y >= 0 && y <= 800) continue;
            if (outside++ == 0) first = std::to_string(x) + ", " + std::to_string(y);
        }
    EXPECT_EQ(outside, 0) << "swipes began outside the window, the first at " << first;
}

} // namespace
