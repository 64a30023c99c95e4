// The connect puzzle as the app lives it: the real host in its own JVM runs the demo's walk into
// a clear lobby and the game's own demo script against the local server: the grid, the item
// screen, "startgame", a minute of a scripted player tapping tiles of one picture after the
// other, "gameover" with type 40 and the score the pairs made, the result popups and the main
// menu again.
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <string>

using eng::test::HostRun;

TEST(SzechwanRoundE2E, ADemoRoundJoinsPairsSendsGameoverShowsTheResultAndReturnsToTheMainMenu) {
    const eng::test::GameRound g = eng::test::playRound(40, 40, 200);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "cSzechwanScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    const Json::Value& start = g.start;
    const Json::Value& over = g.over;
    const int starts = g.starts, overs = g.overs;
    ASSERT_EQ(starts, 1);
    ASSERT_EQ(overs, 1);
    EXPECT_EQ(start["params"]["game"].asString(), "40");
    EXPECT_EQ(over["result"], 0);
    EXPECT_EQ(over["params"]["game"].asString(), "40");
    const std::string score = over["params"]["score"].asString();
    ASSERT_FALSE(score.empty());
    const unsigned long points = std::stoul(score);
    EXPECT_GT(points, 0ul) << "the scripted player joined no pair";
    // Balance row 40 steps by 100 from 100, times 1, 2, 3 or 5: every round score is a multiple of 100.
    EXPECT_EQ(points % 100, 0ul);

    // The player aimed at picture tiles; each pair played its sound, each board its cues (a
    // cleared board brings the next one with its own).
    EXPECT_FALSE(r.events("aim").empty());
    const int pairs = g.sounds("Pang-0");
    EXPECT_GT(pairs, 0);
    EXPECT_GE(g.sounds("E_READY."), 1);
    EXPECT_EQ(g.sounds("E_GO."), g.sounds("E_READY."));
    EXPECT_GE(g.sounds("BGM_Match"), 1);

    EXPECT_EQ(g.popups("cGameResultLayer"), 1);
}
