// The first match-3 version (game type 11) in the real host in its own JVM against the local
// server. The lobby's game switch has no scene for type 11: choosing it and pressing start sends
// "startgame", shows the no-scene toast and leaves the lobby usable (the back key returns to the
// game list). The host then starts the scene the library registered for tests, and a scripted
// player drags along the board's named line-making swaps until the round ends: "gameover" with
// type 11 and the score the board gave, the result, and the main menu again.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using eng::test::HostRun;

TEST(FirstMatch3E2E, TheLobbyCannotStartType11AndTheTestSceneRoundEndsInGameoverWithItsScore) {
    const eng::test::GameRound g = eng::test::playRound(11, 11, 250);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;

    EXPECT_NE(r.output.find("game type 11 has no scene"), std::string::npos);
    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "cM3Scene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    ASSERT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.start["params"]["game"].asString(), "11");
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_EQ(g.over["params"]["game"].asString(), "11");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex("cM3Layer: the round ends with score ([0-9]+)"))) << r.output;
    EXPECT_GT(std::stoul(m[1].str()), 0ul);
    EXPECT_EQ(g.over["params"]["score"].asString(), m[1].str());

    EXPECT_EQ(g.sounds("/E_READY.ogg"), 1);
    EXPECT_EQ(g.sounds("/E_GO.ogg"), 1);
    EXPECT_GT(g.sounds("/E_Move_01.ogg"), 0);
    EXPECT_GE(g.sounds("BGM_Match"), 1);
    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
}
