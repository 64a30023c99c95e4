// The first match-3 version (game type 11) in the real host in its own JVM against the local
// server. The lobby's game switch has no scene for type 11: choosing it and pressing start is
// refused at the item screen with the not-available toast, before "startgame" (no heart, no
// coin), and the lobby stays usable (the back key returns to the game list). The host then starts
// the scene the library registered for tests, and a scripted player drags along the board's
// named line-making swaps until the round ends: "gameover" with type 11 and the score the board
// gave, which the server refuses (it started no round), and the main menu again.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using eng::test::HostRun;

TEST(FirstMatch3E2E, TheLobbyRefusesType11BeforeStartgameAndTheTestSceneRoundEndsInGameoverWithItsScore) {
    const eng::test::GameRound g = eng::test::playRound(11, 11, 250);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(g.cameTo({110300, 81, 74, {{"/Match_", 99}, {"E_Match_Bomb", 16}, {"E_MISS", 2}, {"/E_Move_01.ogg", 69}}}));

    EXPECT_NE(r.output.find("game type 11 has no scene; not started"), std::string::npos);
    EXPECT_EQ(r.output.find("cMainmenuLayer - game type 11 has no scene"), std::string::npos)
        << "the lobby never got as far as the game switch";
    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "cM3Scene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    EXPECT_EQ(g.starts, 0) << "no request took a heart";
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["result"], 7) << "no round was started on the server";
    EXPECT_EQ(g.over["params"]["game"].asString(), "11");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex("cM3Layer: the round ends with score ([0-9]+)"))) << r.output;
    EXPECT_EQ(g.over["params"]["score"].asString(), m[1].str());

    EXPECT_EQ(g.sounds("/E_READY.ogg"), 1);
    EXPECT_EQ(g.sounds("/E_GO.ogg"), 1);
    EXPECT_GT(g.sounds("/E_Move_01.ogg"), 0);
    EXPECT_GE(g.sounds("BGM_Match"), 1);
}
