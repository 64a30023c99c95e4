// The path-chain shooter's damaged data in the real host in its JVM against the local server;
// its round is a row of tests/e2e_rounds.
#include "tests/support/GameRound.h"
#include "tests/support/RefusedStart.h"
#include "tests/support/TempDir.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using eng::test::HostRun;

// A game-data archive whose path-chain script reads as "{}" (a damaged download): the item
// screen's start refuses the round with the lobby's toast before "startgame", so no heart goes.
TEST(ChainRoundE2E, ADamagedScriptIsRefusedAtTheStartButtonBeforeAnyHeartIsTaken) {
    eng::test::TempDir scratch("zunk_chain_damaged");
    const std::string dir = scratch.path();
    ASSERT_TRUE(eng::test::packEditedData(dir, [](const std::string& data) {
        std::ofstream(data + "/gamedata/common/zumazunk.json", std::ios::binary | std::ios::trunc) << "{}";
    }));
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start({}, dir + "/content")) << server.lastError();
    // The demo's way to the chain game's item screen, up to its start button.
    std::string steps;
    ASSERT_TRUE(eng::test::scriptUntilStart(12, steps));
    steps += R"(, {"seconds": 0.5}, {"dump": true}, {"seconds": 1}])";   // the dump shows the toast
    const HostRun r = eng::test::walkThen(server, steps);
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    ASSERT_FALSE(r.events("step").empty()) << "the walk ran";
    eng::test::expectRefusedBeforeStart(r, server, 12);
    EXPECT_NE(r.logText.find("This game's data could not be"), std::string::npos) << "the toast of damaged data";
    EXPECT_EQ(r.logText.find("This game is not available yet."), std::string::npos);
}
