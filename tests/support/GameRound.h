#pragma once
// One round of a game as `scripts/demo --game N` plays it: a fresh local server, the demo's
// scenario, the walk to a clear lobby and the game's own script (roundScript), in the real host.
// A game's end-to-end test then checks what it cares about:
//
//     eng::test::GameRound g = eng::test::playRound(34, /*seed*/ 34, /*seconds*/ 200);
//     ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << g.run.output;
//     EXPECT_EQ(g.overs, 1); g.over["params"]["score"]; g.sounds("E_GO"); g.popups("cGameResultLayer");
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace eng {
namespace test {

struct GameRound {
    HostRun run;                 // status -1 when the server could not start (a failure is added)
    Json::Value start, over;     // the server's log entries of the last "startgame" and "gameover"
    int starts = 0, overs = 0;   // how many of each the server answered

    // The score "gameover" sent, 0 when it sent none or not a number.
    unsigned long score() const {
        const Json::Value& v = over["params"]["score"];
        if (!v.isString() || v.asString().empty()) return 0;
        char* end = nullptr;
        const unsigned long n = std::strtoul(v.asString().c_str(), &end, 10);
        return end && *end == '\0' ? n : 0;
    }
    // Sound events whose path contains the text.
    int sounds(const std::string& name) const {
        int n = 0;
        for (const Json::Value& e : run.events("sound"))
            if (e["path"].isString() && e["path"].asString().find(name) != std::string::npos) ++n;
        return n;
    }
    // Popups of the class that were shown.
    int popups(const std::string& cls) const {
        int n = 0;
        for (const Json::Value& e : run.events("popup")) n += e["class"] == cls;
        return n;
    }
};

// contentDir: the packed content the server serves (the build's own when empty).
inline GameRound playRound(int gameType, long seed, double seconds, const std::string& contentDir = "") {
    GameRound round;
    LocalServer server;
    if (!server.start({}, contentDir)) {
        ADD_FAILURE() << server.lastError();
        return round;
    }
    round.run = HostSession()
                    .scenario(sessionFile("demo.scenario.json"))
                    .script(roundScript(gameType))
                    .seed(seed)
                    .seconds(seconds)
                    .server(server)
                    .run();
    for (const Json::Value& e : server.requestLog()) {
        if (e["cmd"] == "startgame") round.start = e, ++round.starts;
        if (e["cmd"] == "gameover") round.over = e, ++round.overs;
    }
    return round;
}

} // namespace test
} // namespace eng
