// The card-pair round end to end: the demo's walk into the lobby, then the game's own host
// script (host/sessions/game-15.script.json) starts type 15 from the grid and plays it in the
// JVM against the local server until the lobby is back. The scripted player aims at cards by
// the picture they were dealt with (the host's frame aim), the way a player remembers the look.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

Json::Value readJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    Json::Value out;
    eng::parseJson(text.str(), out);
    return out;
}

// The demo walk through its first wait for the lobby's scene, then the game's script.
std::string roundScript() {
    const std::string sessions = std::string(ZUNK_SOURCE_DIR) + "/host/sessions/";
    const Json::Value walk = readJson(sessions + "demo.script.json");
    const Json::Value game = readJson(sessions + "game-15.script.json");
    Json::Value steps(Json::arrayValue);
    for (const Json::Value& step : walk) {
        steps.append(step);
        if (step["wait"] == "scene" && step["class"] == "cMainmenuScene") break;
    }
    for (const Json::Value& step : game) steps.append(step);
    return Json::FastWriter().write(steps);
}

TEST(CardRoundE2E, TheScriptedPlayerPlaysARoundFromTheLobbyAndComesBack) {
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    const std::string scenario = readJson(std::string(ZUNK_SOURCE_DIR) + "/host/sessions/demo.scenario.json").toStyledString();
    eng::test::HostRun r = eng::test::HostSession().scenario(scenario).script(roundScript()).seed(15).seconds(150).server(server).run();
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
            EXPECT_GT(std::atol(score.asCString()), 0) << "the rules score the pairs";
        }
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(ended) << "the round's end, the declined time offer and the result popup";
    // The round played: its music, pair sounds and at least one miss.
    auto effects = [&](const std::string& name) {
        int n = 0;
        for (const Json::Value& e : r.events("sound"))
            if (e.toStyledString().find(name) != std::string::npos) ++n;
        return n;
    };
    EXPECT_GT(effects("BGM_Match"), 0);
    EXPECT_GT(effects("E_MISS"), 0);
    // The player aims at the pictures it saw, so pairs far outnumber misses and the fevers come.
    const int pairs = effects("Pang-");
    EXPECT_GT(pairs, 5 * effects("E_MISS"));
    EXPECT_GT(effects("Pang-fever_03"), 0) << "hyper fever reached";
    EXPECT_FALSE(r.events("aim", "by", "frame").empty());
}

} // namespace
