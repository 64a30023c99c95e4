// The second path-chain shooter in the real host in its JVM against the local server: damaged
// data and the game's own item; its round is a row of tests/e2e_rounds.
#include "tests/support/GameRound.h"
#include "tests/support/RefusedStart.h"
#include "tests/support/TempDir.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

using eng::test::HostRun;

// A game-data archive whose second chain shooter file reads as "{}" (a damaged download): the
// item screen's start refuses the round before "startgame", so no heart goes.
TEST(Chain2RoundE2E, ADamagedDataFileIsRefusedAtTheStartButtonBeforeAnyHeartIsTaken) {
    eng::test::TempDir scratch("zunk_chain2_damaged");
    const std::string dir = scratch.path();
    ASSERT_TRUE(eng::test::packEditedData(dir, [](const std::string& data) {
        std::ofstream(data + "/gamedata/common/zumazunk2.json", std::ios::binary | std::ios::trunc) << "{}";
    }));
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start({}, dir + "/content")) << server.lastError();
    std::string steps;
    ASSERT_TRUE(eng::test::scriptUntilStart(31, steps));
    steps += R"(, {"seconds": 0.5}, {"dump": true}, {"seconds": 1}])";
    const HostRun r = eng::test::walkThen(server, steps);
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    eng::test::expectRefusedBeforeStart(r, server, 31);
}

namespace {

// Half the distance between two bubbles of the chain.
constexpr float kHalfPitch = 21.0f;

struct sSpot {
    float x, y;
};

// The shown chain bubbles of a scene dump.
std::vector<sSpot> shownBubbles(const std::string& dump) {
    static const std::regex kLine(R"(ZM2Bubble "[^"]*" tag=-?[0-9]+ pos=\(([-0-9.]+),([-0-9.]+)\) visible=true)");
    std::vector<sSpot> spots;
    for (std::sregex_iterator it(dump.begin(), dump.end(), kLine), end; it != end; ++it)
        spots.push_back({std::stof((*it)[1].str()), std::stof((*it)[2].str())});
    return spots;
}

// How far the chain went between two dumps: each bubble of the later one against the nearest of
// the earlier one (the chain moves far less than a bubble's width in the interval), averaged.
float chainStep(const std::string& before, const std::string& after) {
    const std::vector<sSpot> a = shownBubbles(before), b = shownBubbles(after);
    float sum = 0;
    int n = 0;
    for (const sSpot& p : b) {
        float best = 1e9f;
        for (const sSpot& q : a) best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
        if (best < kHalfPitch) sum += best, ++n;
    }
    return n ? sum / static_cast<float>(n) : 0.0f;
}

// The second chain shooter's own item (effect 25) runs the chain on its slower speed table: the
// same untouched chain, a second apart, goes a shorter way with the item than without it.
TEST(Chain2RoundE2E, TheOwnItemBoughtOnTheItemScreenSlowsTheChain) {
    float steps[2] = {0, 0};
    for (int withItem = 1; withItem >= 0; --withItem) {
        SCOPED_TRACE(withItem ? "with the own item" : "without");
        eng::test::LocalServer server;
        ASSERT_TRUE(server.start()) << server.lastError();
        Json::Value game;
        ASSERT_TRUE(eng::parseJson(eng::test::sessionFile("game-31.script.json"), game));
        std::string script = "[";
        for (Json::ArrayIndex i = 0; i < game.size(); ++i) {
            if (i) script += ",";
            if (game[i]["tap"] == "main/mRoot/itemselect/mStart" && withItem)
                script += R"({"tap": "main/mRoot/itemselect/mBtnItem4"}, {"seconds": 0.3}, )";
            script += Json::FastWriter().write(game[i]);
            if (game[i]["wait"] == "scene") break;
        }
        script += R"(, {"seconds": 0.5},
            {"repeat": [{"tap": {"name": "mDecline", "pick": "first"}, "optional": true},
                        {"touch": [240, 400], "whenLive": {"class": "cGameTutorialLayer"}}], "every": 0.3, "for": 1.5},
            {"seconds": 8}, {"dump": true}, {"seconds": 0.4}, {"dump": true}])";
        const HostRun r = eng::test::HostSession()
                              .scenario(eng::test::sessionFile("demo.scenario.json"))
                              .script(eng::test::lobbyWalkThen(script))
                              .seed(31)
                              .seconds(80)
                              .server(server)
                              .run();
        ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
        Json::Value start;
        for (const Json::Value& e : server.requestLog())
            if (e["cmd"] == "startgame") start = e;
        ASSERT_EQ(start["result"], 0);
        const std::string items = Json::FastWriter().write(start["params"]["item"]);
        EXPECT_EQ(items.find("400") != std::string::npos, withItem == 1) << items;
        const std::vector<Json::Value> dumps = r.events("dump");
        ASSERT_EQ(dumps.size(), 2u);
        ASSERT_GT(shownBubbles(dumps[0]["text"].asString()).size(), 5u) << "the chain is on the board";
        steps[withItem] = chainStep(dumps[0]["text"].asString(), dumps[1]["text"].asString());
        EXPECT_GT(steps[withItem], 0.0f) << "the chain moves";
    }
    // The shipped tables: 28 a second without the item, 22 with it, at fever level 0.
    EXPECT_LT(steps[1], steps[0] * 0.9f) << "with " << steps[1] << ", without " << steps[0];
    EXPECT_GT(steps[1], steps[0] * 0.6f) << "with " << steps[1] << ", without " << steps[0];
}

} // namespace
