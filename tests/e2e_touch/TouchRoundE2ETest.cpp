// The touch game as the app lives it: the real host in its own JVM (checked JNI on) runs the
// demo's walk into the main menu and the game's own demo script against the local server: the
// grid, the item screen, "startgame", a minute of a scripted player tapping the nearest live
// cat, "gameover" with the score reached, the result popups and the main menu again.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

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

// The demo's walk up to the main menu, then the game's script (as scripts/demo --game 1 does).
std::string roundScript() {
    const std::string root = std::string(ZUNK_SOURCE_DIR) + "/host/sessions/";
    Json::Value walk, game;
    EXPECT_TRUE(eng::parseJson(readFile(root + "demo.script.json"), walk));
    EXPECT_TRUE(eng::parseJson(readFile(root + "game-1.script.json"), game));
    Json::Value steps(Json::arrayValue);
    for (const Json::Value& step : walk) {
        steps.append(step);
        if (step["wait"] == "scene" && step["class"] == "cMainmenuScene") break;
    }
    for (const Json::Value& step : game) steps.append(step);
    return Json::FastWriter().write(steps);
}

int sounds(const HostRun& r, const std::string& name) {
    int n = 0;
    for (const Json::Value& e : r.events("sound"))
        if (e["path"].isString() && e["path"].asString().find(name) != std::string::npos) ++n;
    return n;
}

} // namespace

TEST(TouchRoundE2E, ADemoRoundScoresSendsGameoverShowsTheResultAndReturnsToTheMainMenu) {
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    HostRun r = eng::test::HostSession()
                    .scenario(readFile(std::string(ZUNK_SOURCE_DIR) + "/host/sessions/demo.scenario.json"))
                    .script(roundScript())
                    .seed(26)
                    .seconds(180)
                    .server(server)
                    .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "cmGameScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    Json::Value start, over;
    int starts = 0, overs = 0;
    for (const Json::Value& e : server.requestLog()) {
        if (e["cmd"] == "startgame") start = e, ++starts;
        if (e["cmd"] == "gameover") over = e, ++overs;
    }
    ASSERT_EQ(starts, 1);
    ASSERT_EQ(overs, 1);
    EXPECT_EQ(start["params"]["game"].asString(), "1");
    EXPECT_EQ(over["result"], 0);
    EXPECT_EQ(over["params"]["game"].asString(), "1");
    const std::string score = over["params"]["score"].asString();
    ASSERT_FALSE(score.empty());
    EXPECT_GT(std::stoul(score), 0ul) << "the scripted player popped nothing";

    // The player aimed at live cats; the game's cues played once each, the music looped.
    EXPECT_FALSE(r.events("aim", "key", "cmBubbleCat").empty());
    EXPECT_EQ(sounds(r, "E_READY"), 1);
    EXPECT_EQ(sounds(r, "E_GO"), 1);
    EXPECT_EQ(sounds(r, "E_LAST_COUNT"), 1);
    EXPECT_GT(sounds(r, "Pang-0"), 0);
    EXPECT_GE(sounds(r, "BGM_Rush"), 1);

    int results = 0;
    for (const Json::Value& e : r.events("popup")) results += e["class"] == "cGameResultLayer";
    EXPECT_EQ(results, 1);
}
