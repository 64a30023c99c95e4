// The connect puzzle's damaged pattern files in the real host in its JVM against the local
// server; its round is a row of tests/e2e_rounds.
#include "tests/support/GameRound.h"
#include "tests/support/RefusedStart.h"
#include "tests/support/TempDir.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using eng::test::HostRun;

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
