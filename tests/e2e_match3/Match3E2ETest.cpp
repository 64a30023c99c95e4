// The match-3 round as the app lives it: the real host in its own JVM walks from the title into
// the lobby against the local server, then plays host/sessions/game-33.script.json with a pinned
// seed: game type 33 started from the game grid, a scripted player dragging along the board's
// named line-making swap (or pressing the bomb it names) until the round ends, the time offer
// declined, "gameover" sent, the result and the popups after it closed, and the main menu again.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kScenario = R"({"language": "en",
  "localUser": {"user_id": "u-local", "nickname": "Player", "mid": "m-0001",
                "profile_image_url": "http://127.0.0.1/profile/u-local.png"},
  "friends": {"friends_info": [], "app_friends_info": []}})";

// The demo walk up to the main menu (its steps through the first wait for the main menu's
// scene), as scripts/demo puts it before a game's session.
Json::Value walkToLobby() {
    std::stringstream text;
    text << std::ifstream(std::string(ZUNK_SOURCE_DIR) + "/host/sessions/demo.script.json").rdbuf();
    Json::Value walk, out(Json::arrayValue);
    if (!eng::parseJson(text.str(), walk) || !walk.isArray()) return out;
    for (const Json::Value& step : walk) {
        out.append(step);
        if (step.isObject() && step["wait"] == "scene" && step["class"] == "cMainmenuScene") break;
    }
    return out;
}

TEST(Match3E2E, AScriptedPlayerPlaysARoundOfGameType33FromTheLobbyWithAPinnedSeed) {
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    std::stringstream text;
    text << std::ifstream(std::string(ZUNK_SOURCE_DIR) + "/host/sessions/game-33.script.json").rdbuf();
    Json::Value round;
    ASSERT_TRUE(eng::parseJson(text.str(), round) && round.isArray());
    Json::Value script = walkToLobby();
    ASSERT_GT(script.size(), 0u);
    for (const Json::Value& step : round) script.append(step);

    const eng::test::HostRun r = eng::test::HostSession()
                                     .scenario(kScenario)
                                     .script(Json::FastWriter().write(script))
                                     .seed(33)
                                     .seconds(150)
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
    ASSERT_FALSE(overs.empty());
    EXPECT_EQ(overs.back(), "33 " + m[1].str());
}

} // namespace
