#pragma once
// One round of a game as `scripts/demo --game N` plays it: a fresh local server, the demo's
// scenario, the walk to a clear lobby and the game's own script (roundScript), in the real host.
// The seed pins the library's and the host's random picks and the server's clock is pinned to
// the seeded device start, so the same build plays the same round every time: a test pins what
// the round came to (cameTo), and a change to how the game scores, or to how its scripted player
// plays, changes what the test sees. A game's end-to-end test then checks what it cares about:
//
//     eng::test::GameRound g = eng::test::playRound(34, /*seed*/ 34, /*seconds*/ 200);
//     ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << g.run.output;
//     EXPECT_TRUE(g.cameTo({/*score*/ 1629360, /*shots*/ 376, /*hits*/ 340, {{"E_MISS", 1}}}));
//     EXPECT_EQ(g.overs, 1); g.sounds("E_GO"); g.popups("cGameResultLayer");
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace eng {
namespace test {

// What a round came to: the score "gameover" sent, the round's tally (its "tally" event; 0 and 0
// without one) and how often each named sound played (sounds whose path contains the name).
struct RoundOutcome {
    unsigned long score = 0;
    int shots = 0, hits = 0;
    std::map<std::string, int> sounds;
};

inline std::string describe(const RoundOutcome& o) {
    std::ostringstream s;
    s << "score " << o.score << ", " << o.hits << " of " << o.shots << " shots scored";
    for (const auto& kv : o.sounds) s << ", " << kv.first << " " << kv.second;
    return s.str();
}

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
    // The round's score, tally and the counts of the sounds `expected` names; success when all
    // equal `expected`, else a failure that names the figures that differ and gives the whole round.
    ::testing::AssertionResult cameTo(const RoundOutcome& expected) const {
        RoundOutcome got;
        got.score = score();
        const std::vector<Json::Value> tally = run.events("tally");
        if (!tally.empty()) {
            got.shots = tally.back()["shots"].isInt() ? tally.back()["shots"].asInt() : -1;
            got.hits = tally.back()["hits"].isInt() ? tally.back()["hits"].asInt() : -1;
        }
        for (const auto& kv : expected.sounds) got.sounds[kv.first] = sounds(kv.first);
        std::string differ;
        auto note = [&differ](const std::string& what, long long was, long long wanted) {
            if (was != wanted)
                differ += "\n  " + what + ": " + std::to_string(was) + ", expected " + std::to_string(wanted);
        };
        note("score", static_cast<long long>(got.score), static_cast<long long>(expected.score));
        note("shots", got.shots, expected.shots);
        note("hits", got.hits, expected.hits);
        for (const auto& kv : expected.sounds) note(kv.first, got.sounds[kv.first], kv.second);
        if (differ.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the round came to " << describe(got) << differ;
    }
};

// The run entered a scene of the class and the lobby came right after the last one: the lobby's
// game switch made the round's scene and the round came back.
inline ::testing::AssertionResult enteredThenLobby(const HostRun& run, const std::string& sceneClass) {
    const std::vector<std::string> scenes = run.sceneClasses();
    std::string seen;
    for (const std::string& s : scenes) seen += " " + s;
    for (size_t i = scenes.size(); i-- > 0;) {
        if (scenes[i] != sceneClass) continue;
        if (i + 1 < scenes.size() && scenes[i + 1] == "cMainmenuScene") return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no lobby right after the last " << sceneClass << "; scenes:" << seen;
    }
    return ::testing::AssertionFailure() << "no " << sceneClass << " entered; scenes:" << seen;
}

// contentDir: the packed content the server serves (the build's own when empty). The server's
// clock stands at kSeededStart, where the seeded device clock starts.
inline GameRound playRound(int gameType, long seed, double seconds, const std::string& contentDir = "") {
    GameRound round;
    LocalServer server;
    if (!server.start({"--now", std::to_string(kSeededStart)}, contentDir)) {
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
