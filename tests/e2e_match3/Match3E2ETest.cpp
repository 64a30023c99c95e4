// The match-3 round as the app lives it: the real host in its own JVM walks from the title into
// a clear lobby against the local server, then plays host/sessions/game-33.script.json with a
// pinned seed: game type 33 started from the game grid, a scripted player dragging along the board's
// named line-making swap (or pressing the bomb it names) until the round ends, the time offer
// declined, "gameover" sent, the result and the popups after it closed, and the main menu again.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

TEST(Match3E2E, AScriptedPlayerPlaysARoundOfGameType33FromTheLobbyWithAPinnedSeed) {
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    const std::string script = eng::test::roundScript(33);
    ASSERT_FALSE(script.empty());
    const eng::test::HostRun r = eng::test::HostSession()
                                     .scenario(eng::test::sessionFile("demo.scenario.json"))
                                     .script(script)
                                     .seed(33)
                                     .seconds(250)
                                     .server(server)
                                     .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << "\n" << r.output;

    const std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "cM32Scene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");
    EXPECT_FALSE(r.events("touch").empty());

    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex("cM32Layer: the round ends with score ([0-9]+)"))) << r.output;
    EXPECT_GT(std::stoul(m[1].str()), 0u);
    // The round's end sends "gameover" with game type 33 and the score the board gave.
    std::vector<std::string> overs;
    for (const Json::Value& e : server.requestLog())
        if (e["cmd"] == "gameover") overs.push_back(e["params"]["game"].asString() + " " + e["params"]["score"].asString());
    // Only its own round is played.
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_EQ(overs.back(), "33 " + m[1].str());

    // The round's tally: the player's drags, most of them swaps that scored.
    const std::vector<Json::Value> tally = r.events("tally");
    ASSERT_EQ(tally.size(), 1u);
    EXPECT_EQ(tally[0]["game"].asInt(), 33);
    EXPECT_GT(tally[0]["shots"].asInt(), 10);
    EXPECT_GE(2 * tally[0]["hits"].asInt(), tally[0]["shots"].asInt());
    // The friends' pictures of the scenario come from this server, on its port, and load.
    const std::vector<Json::Value> pictures = r.events("picture");
    ASSERT_FALSE(pictures.empty());
    for (const Json::Value& p : pictures) EXPECT_TRUE(p["loaded"].asBool()) << p.toStyledString();
}

} // namespace
