// The memory game as the app lives it: the real host in its own JVM (checked JNI on) runs the
// walk to a clear lobby and the game's own demo script against the local server: the grid,
// the item screen, "startgame", a minute of a scripted player who touches the notes it saw
// open (one deliberate miss first, the rainbow box whenever it shows), "gameover" with the
// score reached, the result popups and the main menu again.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <string>

using eng::test::HostRun;

TEST(MemoryRoundE2E, ADemoRoundScoresSendsGameoverShowsTheResultAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(9, 9, 200);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(g.cameTo({1082500, 166, 133, {{"E_FRIEND_02_03", 29}, {"Pang-", 133}, {"E_MISS", 1}}}));

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "cSEQScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    ASSERT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.start["params"]["game"].asString(), "9");
    EXPECT_EQ(g.over["result"], 0);
    EXPECT_EQ(g.over["params"]["game"].asString(), "9");

    // The player recalled notes and took the rainbow box; its one miss broke the combo once;
    // phrases were cleared up to hyper fever.
    EXPECT_FALSE(r.events("aim", "key", "notes").empty());
    EXPECT_FALSE(r.events("aim", "key", "rainbow").empty()) << "no rainbow box was taken";
    EXPECT_EQ(g.sounds("E_MISS"), 1);
    EXPECT_EQ(g.sounds("/E_READY.ogg"), 1);
    EXPECT_EQ(g.sounds("/E_GO.ogg"), 1);
    EXPECT_GT(g.sounds("E_FRIEND_02_03"), 3) << "phrases cleared";
    EXPECT_GT(g.sounds("Pang-fever_03"), 0) << "hyper fever never came";
    EXPECT_GE(g.sounds("BGM_Memory"), 1);

    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
}
