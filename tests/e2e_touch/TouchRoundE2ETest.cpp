// The touch game as the app lives it: the real host in its own JVM (checked JNI on) runs the
// walk into a clear lobby and the game's own demo script against the local server: the
// grid, the item screen, "startgame", a minute of a scripted player tapping the nearest live
// cat, "gameover" with the score reached, the result popups and the main menu again.
#include "tests/support/GameRound.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <string>

using eng::test::HostRun;

TEST(TouchRoundE2E, ADemoRoundScoresSendsGameoverShowsTheResultAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(1, 26, 180);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_TRUE(g.cameTo({163170, 153, 152, {{"Pang-", 223}, {"E_MISS", 0}}}));

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "cmGameScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    const Json::Value& start = g.start;
    const Json::Value& over = g.over;
    const int starts = g.starts, overs = g.overs;
    ASSERT_EQ(starts, 1);
    ASSERT_EQ(overs, 1);
    EXPECT_EQ(start["params"]["game"].asString(), "1");
    EXPECT_EQ(over["result"], 0);
    EXPECT_EQ(over["params"]["game"].asString(), "1");

    // The player aimed at live cats; the game's cues played once each, the music looped.
    EXPECT_FALSE(r.events("aim", "key", "cmBubbleCat").empty());
    EXPECT_EQ(g.sounds("E_READY"), 1);
    EXPECT_EQ(g.sounds("E_GO"), 1);
    EXPECT_EQ(g.sounds("E_LAST_COUNT"), 1);
    EXPECT_GT(g.sounds("Pang-0"), 0);
    EXPECT_GE(g.sounds("BGM_Rush"), 1);

    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
}
