// The clay-shooting round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-21.script.json) starts type 21 from the grid and plays it in the JVM
// against the local server. The scripted player taps a half while a target is inside its
// reticle, and puts two fingers down when one is inside both.
#include "tests/support/GameRound.h"

namespace {

TEST(ClayRoundE2E, TheScriptedPlayerShootsClaysAndUfosAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(21, 21, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    EXPECT_TRUE(g.cameTo({140250, 106, 96, {{"E_FLYDISC", 78}, {"E_DISCHIT", 76}, {"E_UFOHIT", 27}}}));
    ASSERT_TRUE(eng::test::enteredThenLobby(g.run, "TGPScene")) << "the lobby's game switch creates the clay-shooting scene";

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "21");
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_GE(g.sounds("E_READY"), 1);
    EXPECT_GT(g.sounds("E_FLYDISC"), 20) << "volley after volley flew";
    EXPECT_GT(g.sounds("E_DISCHIT"), 10) << "many clays were hit";
    EXPECT_GT(g.sounds("E_UFOHIT"), 0) << "a UFO was shot at";
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    int twoFingers = 0;
    for (const Json::Value& e : g.run.events("touch"))
        if (e["phase"] == "began" && e["touches"][0][0] == 1) ++twoFingers;
    EXPECT_GT(twoFingers, 0) << "two fingers fired both reticles at least once";
}

} // namespace
