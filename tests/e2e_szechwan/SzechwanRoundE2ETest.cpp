// The connect puzzle as the app lives it: the real host in its own JVM runs the demo's walk into
// a clear lobby and the game's own demo script against the local server: the grid, the item
// screen, "startgame", a minute of a scripted player tapping tiles of one picture after the
// other, "gameover" with type 40 and the score the pairs made, the result popups and the main
// menu again.
#include "tests/support/GameRound.h"
#include "tests/support/RefusedStart.h"
#include "tests/support/TempDir.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <fstream>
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
    const unsigned long points = g.score();
    // Balance row 40 steps by 100 from 100, times 1, 2, 3 or 5: every round score is a multiple of 100.
    EXPECT_EQ(points % 100, 0ul);
    // Seed 40 joins 105 pairs, three of them bombs, and never breaks the combo: each pair scores
    // its step (100 more each, up to 3000) times the fever level's multiplier (4, 6 and 8 pairs
    // raise the level, hyper lasts 5 s of play), 868,000 in all; each bomb takes further pairs at
    // the bomb pair's step and multiplier (6 x 2800, then 3 x 3000 x 2 twice), 52,800.
    EXPECT_TRUE(g.cameTo({920800, 217, 210, {{"Pang-0", 105}, {"BOMBLINE_02", 3}}}));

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

// Pattern files that parse but from which the round would have to fall back to built-in boards
// (no pattern at all, or none for the 6 x 6 and 7 x 7 boards): the item screen's start refuses
// the round before "startgame", so no heart goes and no round is left on its how-to page.
TEST(SzechwanRoundE2E, APatternFileWithoutBoardsForEveryLevelIsRefusedBeforeAnyHeartIsTaken) {
    const char* const damaged[] = {
        R"({"SZECHWAN": []})",
        R"({"SZECHWAN": [{"Pattern_Name": 0, "Overlap": 0, "JamMinValue": 0, "JamMaxValue": 0,
            "Pattern": [99,99,99,99,99, 90,90,90,90,90, 90,90,90,90,90, 90,90,90,90,90, 90,90,90,90,90]}]})",
        R"({"SZECHWAN": [{"Pattern_Name": "0", "Pattern": "90"}]})",
    };
    std::string steps;
    ASSERT_TRUE(eng::test::scriptUntilStart(40, steps));
    // As a player would: any trial offer declined, for long enough that a start let through
    // would have sent "startgame" and entered the round.
    steps += R"(, {"repeat": [{"tap": {"name": "trialDecline", "pick": "first"}, "optional": true}], "every": 0.3, "for": 4},
                 {"dump": true}, {"seconds": 1}])";
    for (const char* file : damaged) {
        SCOPED_TRACE(file);
        eng::test::TempDir scratch("zunk_szechwan_damaged");
        const std::string dir = scratch.path();
        ASSERT_TRUE(eng::test::packEditedData(dir, [file](const std::string& data) {
            std::ofstream(data + "/gamedata/common/szechwan_pattern.json", std::ios::binary | std::ios::trunc) << file;
        }));
        eng::test::LocalServer server;
        ASSERT_TRUE(server.start({}, dir + "/content")) << server.lastError();
        const HostRun r = eng::test::walkThen(server, steps);
        ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
        eng::test::expectRefusedBeforeStart(r, server, 40);
        for (const std::string& scene : r.sceneClasses()) EXPECT_NE(scene, "cSzechwanScene");
    }
}
