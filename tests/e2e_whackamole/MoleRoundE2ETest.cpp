// The whack-a-mole game as the app lives it: the real host in its own JVM (checked JNI on) runs
// the walk to a clear lobby and the game's own demo script against the local server:
// the grid, the item screen, "startgame", a minute of a scripted player tapping live moles
// (passing over red ones but one) and filling the big hole, "gameover" with the score reached,
// the result popups and the main menu again.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <string>

using eng::test::HostRun;

TEST(MoleRoundE2E, ADemoRoundScoresSendsGameoverShowsTheResultAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(34, 34, 200);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(g.cameTo({1629360, 376, 340, {{"E_MOUSE1", 340}, {"E_MOUSE5", 21}, {"E_BLOCK_CHANGE_04", 6}, {"E_MISS", 1}}}));

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "cMOPScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    const Json::Value& start = g.start;
    const Json::Value& over = g.over;
    const int starts = g.starts, overs = g.overs;
    ASSERT_EQ(starts, 1);
    ASSERT_EQ(overs, 1);
    EXPECT_EQ(start["params"]["game"].asString(), "34");
    EXPECT_EQ(over["result"], 0);
    EXPECT_EQ(over["params"]["game"].asString(), "34");

    // The player aimed at live moles and the big hole, and at exactly one red mole, whose tap
    // broke the combo once; the cues played once each, the music looped.
    EXPECT_FALSE(r.events("aim", "key", "mole_nor").empty());
    EXPECT_FALSE(r.events("aim", "key", "mouse_big").empty());
    EXPECT_EQ(r.events("aim", "key", "mole_red").size(), 1u);
    EXPECT_EQ(g.sounds("E_MISS"), 1);
    EXPECT_EQ(g.sounds("/E_READY.ogg"), 1);
    EXPECT_EQ(g.sounds("/E_GO.ogg"), 1);
    EXPECT_GT(g.sounds("E_MOUSE1"), 0);
    EXPECT_GT(g.sounds("E_BLOCK_CHANGE_04"), 0) << "the big hole never came up";
    EXPECT_GE(g.sounds("BGM_Match"), 1);

    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
}
