// The touch game as the app lives it: the real host in its own JVM (checked JNI on) runs the
// walk into a clear lobby and the game's own demo script against the local server: the
// grid, the item screen, "startgame", a minute of a scripted player tapping the nearest live
// cat, "gameover" with the score reached, the result popups and the main menu again.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::test::HostRun;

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
                    .scenario(eng::test::sessionFile("demo.scenario.json"))
                    .script(eng::test::roundScript(1))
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
