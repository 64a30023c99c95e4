// The link-stones round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-20.script.json) starts type 20 from the grid and plays it in the JVM
// against the local server. The scripted player drags links between same-coloured neighbours it
// sees, touches one lone stone (a miss once the unit has grown), touches the rainbows and, after an align stone has
// laid its rings, traces a loop around the ring's centre.
#include "tests/support/GameRound.h"

namespace {

TEST(StonesRoundE2E, TheScriptedPlayerLinksStonesFromTheLobbyAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(20, 20, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    const std::vector<std::string> scenes = g.run.sceneClasses();
    int round = -1;
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == "LPGameScene") round = static_cast<int>(i);
    ASSERT_GE(round, 0) << "the lobby's game switch creates the link scene";
    ASSERT_LT(static_cast<size_t>(round) + 1, scenes.size());
    EXPECT_EQ(scenes[round + 1], "cMainmenuScene");

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "20");
    EXPECT_GT(g.score(), 0u) << "the rules score the links";
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_GT(g.sounds("BGM_Match"), 0);
    EXPECT_GT(g.sounds("E_READY"), 0);
    EXPECT_GT(g.sounds("E_GO"), 0);
    EXPECT_GT(g.sounds("E_LINK_01"), 20) << "many links of two or more";
    EXPECT_GT(g.sounds("Pang-0"), 20);
    EXPECT_GT(g.sounds("Pang-fever"), 0) << "the combo reached a fever";
    EXPECT_GT(g.sounds("E_Match_Bomb_03"), 0) << "a rainbow went off";
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    EXPECT_FALSE(g.run.events("aim", "key", "lp_red_link").empty()) << "the player aims at the links it sees";
}

} // namespace
