// The card-pair round end to end: the walk to a clear lobby, then the game's own host
// script (host/sessions/game-15.script.json) starts type 15 from the grid and plays it in the
// JVM against the local server until the lobby is back. The scripted player aims at cards by
// the picture they were dealt with (the host's frame aim), the way a player remembers the look.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CardRoundE2E, TheScriptedPlayerPlaysARoundFromTheLobbyAndComesBack) {
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    const std::string scenario = eng::test::sessionFile("demo.scenario.json");
    eng::test::HostRun r = eng::test::HostSession().scenario(scenario).script(eng::test::roundScript(15)).seed(15).seconds(150).server(server).run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << "\n" << r.output;
    const std::vector<std::string> scenes = r.sceneClasses();
    int round = -1;
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == "CPScene") round = static_cast<int>(i);
    ASSERT_GE(round, 0) << "the lobby's game switch creates the card-pair scene";
    ASSERT_LT(static_cast<size_t>(round) + 1, scenes.size());
    EXPECT_EQ(scenes[round + 1], "cMainmenuScene");
    bool started = false, ended = false;
    for (const Json::Value& e : server.requestLog()) {
        started = started || (e["cmd"] == "startgame" && e["result"] == 0);
        if (e["cmd"] == "gameover" && e["result"] == 0) {
            ended = true;
            EXPECT_EQ(e["params"]["game"], "15");
            const Json::Value& score = e["params"]["score"];
            ASSERT_TRUE(score.isString());
            EXPECT_GT(std::atol(score.asCString()), 0) << "every pair found scores";
        }
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(ended) << "the round's end, the declined time offer and the result popup";
    // The round played: its music and pair sounds.
    auto effects = [&](const std::string& name) {
        int n = 0;
        for (const Json::Value& e : r.events("sound"))
            if (e.toStyledString().find(name) != std::string::npos) ++n;
        return n;
    };
    EXPECT_GT(effects("BGM_Match"), 0);
    // The player taps two open cards of one picture at a time, so pairs far outnumber misses
    // and the fevers come.
    const int pairs = effects("Pang-");
    EXPECT_GT(pairs, 5 * effects("E_MISS"));
    EXPECT_GT(effects("Pang-fever_03"), 0) << "hyper fever reached";
    EXPECT_FALSE(r.events("aim", "by", "frame").empty());
}

} // namespace
