// The whack-a-mole game as the app lives it: the real host in its own JVM (checked JNI on) runs
// the walk to a clear lobby and the game's own demo script against the local server:
// the grid, the item screen, "startgame", a minute of a scripted player tapping live moles
// (passing over red ones but one) and filling the big hole, "gameover" with the score reached,
// the result popups and the main menu again.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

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

TEST(MoleRoundE2E, ADemoRoundScoresSendsGameoverShowsTheResultAndReturnsToTheMainMenu) {
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    HostRun r = eng::test::HostSession()
                    .scenario(eng::test::sessionFile("demo.scenario.json"))
                    .script(eng::test::roundScript(34))
                    .seed(34)
                    .seconds(200)
                    .server(server)
                    .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "cMOPScene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    Json::Value start, over;
    int starts = 0, overs = 0;
    for (const Json::Value& e : server.requestLog()) {
        if (e["cmd"] == "startgame") start = e, ++starts;
        if (e["cmd"] == "gameover") over = e, ++overs;
    }
    ASSERT_EQ(starts, 1);
    ASSERT_EQ(overs, 1);
    EXPECT_EQ(start["params"]["game"].asString(), "34");
    EXPECT_EQ(over["result"], 0);
    EXPECT_EQ(over["params"]["game"].asString(), "34");
    const std::string score = over["params"]["score"].asString();
    ASSERT_FALSE(score.empty());
    EXPECT_GT(std::stoul(score), 0ul) << "the scripted player hit nothing";

    // The player aimed at live moles and the big hole, and at exactly one red mole, whose tap
    // broke the combo once; the cues played once each, the music looped.
    EXPECT_FALSE(r.events("aim", "key", "mole_nor").empty());
    EXPECT_FALSE(r.events("aim", "key", "mouse_big").empty());
    EXPECT_EQ(r.events("aim", "key", "mole_red").size(), 1u);
    EXPECT_EQ(sounds(r, "E_MISS"), 1);
    EXPECT_EQ(sounds(r, "/E_READY.ogg"), 1);
    EXPECT_EQ(sounds(r, "/E_GO.ogg"), 1);
    EXPECT_GT(sounds(r, "E_MOUSE1"), 0);
    EXPECT_GT(sounds(r, "E_BLOCK_CHANGE_04"), 0) << "the big hole never came up";
    EXPECT_GE(sounds(r, "BGM_Match"), 1);

    int results = 0;
    for (const Json::Value& e : r.events("popup")) results += e["class"] == "cGameResultLayer";
    EXPECT_EQ(results, 1);
}
