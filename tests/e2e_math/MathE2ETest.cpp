// The math game from the lobby, as the demo plays it: the real host in its JVM walks to a clear
// lobby against the local server, starts a round of game 16 from the game grid with the game's
// own item, and the game's script plays it by aiming at the keys (the hint's mark, and now and
// then a key at random), declines the offer of more time and closes the result popup; the
// lobby is back.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using eng::test::HostRun;

int effects(const HostRun& r, const std::string& name) {
    int n = 0;
    for (const Json::Value& e : r.events("sound", "kind", "effect"))
        if (e["path"].isString() && e["path"].asString().find(name) != std::string::npos) ++n;
    return n;
}

TEST(MathE2E, TheScriptedPlayerPlaysARoundOfGameSixteenFromTheLobbyAndBack) {
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    const std::string scenario = eng::test::sessionFile("demo.scenario.json");
    HostRun r = eng::test::HostSession()
                    .scenario(scenario)
                    .script(eng::test::roundScript(16))
                    .seed(16)
                    .seconds(150)
                    .server(server)
                    .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ("MTGameScene", scenes[scenes.size() - 2]);
    EXPECT_EQ("cMainmenuScene", scenes.back());
    // Right answers ring a "Pang" (fever: "Pang-fever"); the ones at random miss now and then.
    EXPECT_GE(effects(r, "Pang-"), 10);
    EXPECT_GE(effects(r, "E_WORD_WORDIN"), 10) << "each answer brings a new key set";
    EXPECT_GE(effects(r, "E_GO"), 1);
    // One round started, with the game's own item picked on the item screen.
    int starts = 0;
    for (const Json::Value& e : server.requestLog()) {
        if (e["cmd"] != "startgame" || e["result"] != 0) continue;
        ++starts;
        EXPECT_EQ("400", e["params"]["item"].asString());
    }
    EXPECT_EQ(1, starts);
    // The round's end sends its score; the result popup's OK brings the lobby back.
    int ends = 0;
    for (const Json::Value& e : server.requestLog()) {
        if (e["cmd"] != "gameover" || e["result"] != 0) continue;
        ++ends;
        EXPECT_EQ("16", e["params"]["game"].asString());
        EXPECT_GT(std::atoi(e["params"]["score"].asString().c_str()), 0) << e;
    }
    EXPECT_EQ(1, ends);
}

} // namespace
