#pragma once
// A round the item screen refuses before "startgame" because the game's data cannot be read:
// the demo walk up to the start tap against a local server serving damaged data, and the checks
// every such refusal shares.
//
//     std::string steps;
//     ASSERT_TRUE(eng::test::scriptUntilStart(12, steps));
//     steps += R"(, {"seconds": 1}])";
//     const HostRun r = eng::test::walkThen(server, steps);
//     eng::test::expectRefusedBeforeStart(r, server, 12);
#include "engine/base/Json.h"
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

namespace eng {
namespace test {

// The game's demo script up to and including the item screen's start tap, as an open JSON list
// (no closing "]") in `steps`. False, `steps` untouched, when the script cannot be read.
inline bool scriptUntilStart(int gameType, std::string& steps) {
    Json::Value game;
    if (!eng::parseJson(sessionFile("game-" + std::to_string(gameType) + ".script.json"), game)) return false;
    steps = "[";
    for (Json::ArrayIndex i = 0; i < game.size(); ++i) {
        steps += (i ? "," : "") + Json::FastWriter().write(game[i]);
        if (game[i]["tap"] == "main/mRoot/itemselect/mStart") break;
    }
    return true;
}

// The demo's scenario and walk to a clear lobby, then the steps (a JSON list), against the server.
inline HostRun walkThen(const LocalServer& server, const std::string& steps) {
    return HostSession()
        .scenario(sessionFile("demo.scenario.json"))
        .script(lobbyWalkThen(steps))
        .seconds(60)
        .server(server)
        .run();
}

// No "startgame" sent, the refusal logged for the game, no heart taken, the lobby back.
inline void expectRefusedBeforeStart(const HostRun& r, LocalServer& server, int gameType) {
    int starts = 0;
    for (const Json::Value& e : server.requestLog())
        if (e["cmd"] == "startgame") ++starts;
    EXPECT_EQ(starts, 0);
    const std::string refusal = "cGameDataCheck - game type " + std::to_string(gameType) + " cannot start";
    EXPECT_NE((r.logText + r.output).find(refusal), std::string::npos);
    EXPECT_GE(server.account("u-local")["life"].asInt(), 4) << "no heart taken (the account starts with 4)";
    EXPECT_EQ(r.sceneClasses().back(), "cMainmenuScene");
}

} // namespace test
} // namespace eng
