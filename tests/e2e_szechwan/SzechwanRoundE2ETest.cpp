// The connect puzzle as the app lives it: the real host in its own JVM runs the demo's walk into
// a clear lobby and the game's own demo script against the local server: the grid, the item
// screen, "startgame", a minute of a scripted player tapping tiles of one picture after the
// other, "gameover" with type 40 and the score the pairs made, the result popups and the main
// menu again.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"


#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using eng::test::HostRun;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int sounds(const HostRun& r, const std::string& name) {
    int n = 0;
    for (const Json::Value& e : r.events("sound"))
        if (e["path"].isString() && e["path"].asString().find(name) != std::string::npos) ++n;
    return n;
}

} // namespace

TEST(SzechwanRoundE2E, ADemoRoundJoinsPairsSendsGameoverShowsTheResultAndReturnsToTheMainMenu) {
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    HostRun r = eng::test::HostSession()
                    .scenario(readFile(std::string(ZUNK_SOURCE_DIR) + "/host/sessions/demo.scenario.json"))
                    .script(eng::test::roundScript(40))
                    .seed(40)
                    .seconds(200)
                    .server(server)
                    .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "cSzechwanScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    Json::Value start, over;
    int starts = 0, overs = 0;
    for (const Json::Value& e : server.requestLog()) {
        if (e["cmd"] == "startgame") start = e, ++starts;
        if (e["cmd"] == "gameover") over = e, ++overs;
    }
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

    // The player aimed at picture tiles; each pair played its sound, the cues once each.
    EXPECT_FALSE(r.events("aim").empty());
    const int pairs = sounds(r, "Pang-0");
    EXPECT_GT(pairs, 0);
    EXPECT_EQ(sounds(r, "E_READY."), 1);
    EXPECT_EQ(sounds(r, "E_GO."), 1);
    EXPECT_GE(sounds(r, "BGM_Match"), 1);

    int results = 0;
    for (const Json::Value& e : r.events("popup")) results += e["class"] == "cGameResultLayer";
    EXPECT_EQ(results, 1);
}
