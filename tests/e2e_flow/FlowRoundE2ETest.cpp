// The flow puzzle as the app lives it: the real host in its own JVM runs the demo's walk into a
// clear lobby and the game's own demo script against the local server: the grid, the item
// screen, "startgame", a scripted player that draws each pair along the route the board stores
// (and once ends a drag on a wrong end) until time is up, "gameover" with type 24 and the score
// the links made, the result popups and the main menu again.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <string>

using eng::test::HostRun;

TEST(FlowRoundE2E, ADemoRoundLinksPairsMissesOnceSendsGameoverAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(24, 24, 220);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(g.cameTo({1229150, 152, 150, {{"Pang-", 142}, {"E_MISS", 1}, {"E_WORD_WORDIN", 48}}}));

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "cFlowScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    ASSERT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.start["params"]["game"].asString(), "24");
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_EQ(g.over["params"]["game"].asString(), "24");
    const unsigned long points = g.score();
    // Balance row 24 starts links at 100 and steps by 50, times 1, 2, 3 or 5: multiples of 50.
    EXPECT_EQ(points % 50, 0ul);

    // Links sounded their notes in turn, the one wrong end its miss; the cues once each.
    EXPECT_GT(g.sounds("Pang-01"), 0);
    EXPECT_GT(g.sounds("Pang-08"), 0) << "the eight notes went round";
    EXPECT_GE(g.sounds("E_MISS"), 1);
    EXPECT_GT(g.sounds("E_DRAGLINE"), 0);
    EXPECT_GT(g.sounds("E_WORD_WORDIN"), 1) << "more than one board came in";
    EXPECT_EQ(g.sounds("E_READY."), 1);
    EXPECT_EQ(g.sounds("E_GO."), 1);
    EXPECT_GE(g.sounds("BGM_Rush"), 1);
    EXPECT_FALSE(r.events("aim").empty());

    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
}
