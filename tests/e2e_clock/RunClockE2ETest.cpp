// One clock for a run, as the app lives it in the real host (its own JVM, checked JNI on) against
// the local server: the device clock starts at the scenario's date and follows virtual time, so
// the lobby's shop bonus counts down with the frames and a script step takes it to its end; the
// cannon's first group comes a gap after "go" on the frames' time alone; and a pinned seed keeps
// drawing new numbers, so two deals of the card-pair game differ while the run replays.
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/support/SceneDump.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using eng::test::HostRun;
using eng::test::HostSession;

using eng::test::labelText;

// Whether the first node of that name in a scene dump is visible (false when there is none).
bool shown(const std::string& dump, const std::string& name) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"" + name + "\"") != std::string::npos) return line.find("visible=true") != std::string::npos;
    return false;
}

std::vector<std::string> dumps(const HostRun& r) {
    std::vector<std::string> out;
    for (const Json::Value& e : r.events("dump")) out.push_back(e["text"].asString());
    return out;
}

// "HH:MM:SS left" as seconds; -1 when the text is not that.
int secondsLeft(const std::string& text) {
    int h = 0, m = 0, s = 0;
    return std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s) == 3 ? h * 3600 + m * 60 + s : -1;
}

// The virtual time of the first event of that kind with the text in the field (-1: none).
double firstTime(const HostRun& r, const std::string& ev, const std::string& field, const std::string& part) {
    for (const Json::Value& e : r.events(ev))
        if (e[field].isString() && e[field].asString().find(part) != std::string::npos) return e["t"].asDouble();
    return -1;
}

class RunClockE2E : public eng::test::LocalServerSuite {};

} // namespace

TEST_F(RunClockE2E, TheShopBonusCountsDownWithVirtualTimeAndAScriptStepEndsIt) {
    // The bonus ends a minute after the login, on the server's own (real) clock.
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {"bonus-event":
        {"now": 0, "enddate": 60, "bu?": false, "nbu-coin": 10, "nbu-cash": 20, "nbu-life": 0,
         "bu-coin": 5, "bu-cash": 10, "bu-life": 0}}})"),
              200);
    std::string scenario = eng::test::kLocalPlayerScenario;
    scenario.insert(1, R"("date": "2026-05-04T21:30:00+09:00", )");
    const std::string script = "[" + eng::test::titleToLobby() + ", " + eng::test::backUntil("bonus_popup") + R"(,
  {"seconds": 0.5}, {"dump": true}, {"seconds": 10}, {"dump": true},
  {"clockForward": 3600}, {"seconds": 1.1}, {"dump": true},
  {"tap": "bonus_popup/panel/cancel"}, {"seconds": 2}, {"dump": true}])";
    HostRun r = HostSession().scenario(scenario).script(script).seconds(60).server(*s_server).run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;

    // The clock started at the scenario's date and the step moved it an hour on.
    const std::vector<Json::Value> clocks = r.events("clock");
    ASSERT_EQ(clocks.size(), 2u);
    EXPECT_EQ(clocks[0]["from"], "scenario");
    EXPECT_EQ(clocks[0]["date"], "2026-05-04T12:30:00Z");
    EXPECT_EQ(clocks[1]["forward"], 3600);

    const std::vector<std::string> d = dumps(r);
    ASSERT_EQ(d.size(), 4u);
    const int first = secondsLeft(labelText(d[0], "mTextTime")), later = secondsLeft(labelText(d[1], "mTextTime"));
    ASSERT_GT(first, 30) << labelText(d[0], "mTextTime");
    EXPECT_LE(first, 60);
    // Ten virtual seconds are ten seconds off the countdown, however fast the host ran.
    EXPECT_NEAR(first - later, 10, 1) << labelText(d[0], "mTextTime") << " then " << labelText(d[1], "mTextTime");
    EXPECT_EQ(labelText(d[2], "mTextTime"), "00:00:00 left");
    // The lobby's bonus badge was up while the bonus ran and is gone once it has ended.
    EXPECT_TRUE(shown(d[0], "mShopEvent"));
    EXPECT_FALSE(shown(d[3], "mShopEvent"));
}

namespace {

// The walk to a clear lobby and the game's demo script up to its play: through the wait for the
// round's scene and the steps after it, until the first repeat (the scripted player); then the
// steps given (a JSON list's text).
std::string roundUntilPlay(int gameType, const std::string& then) {
    Json::Value game, more, out(Json::arrayValue);
    if (!eng::parseJson(eng::test::sessionFile("game-" + std::to_string(gameType) + ".script.json"), game) ||
        !game.isArray() || !eng::parseJson(then, more) || !more.isArray())
        return "";
    bool inRound = false;
    for (const Json::Value& step : game) {
        if (inRound && step.isMember("repeat")) break;
        inRound = inRound || step["wait"] == "scene";
        out.append(step);
    }
    for (const Json::Value& step : more) out.append(step);
    return eng::test::lobbyWalkThen(Json::FastWriter().write(out));
}

} // namespace

TEST_F(RunClockE2E, TheCannonsFirstGroupComesAGapAfterGoOnTheFramesTime) {
    // The round's ready sequence outlasts the group interval (2 s), so the first group waits only
    // the gap (0.6 s) after the go cue's 0.7 s: not the interval and the gap.
    const std::string script =
        roundUntilPlay(5, R"([{"wait": "node", "path": "cn_group", "timeout": 10}, {"dump": true}])");
    ASSERT_FALSE(script.empty());
    HostRun r = HostSession()
                    .scenario(eng::test::sessionFile("demo.scenario.json"))
                    .script(script)
                    .seed(5)
                    .seconds(60)
                    .server(*s_server)
                    .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    const double enter = firstTime(r, "scene", "class", "CNGameScene"), go = firstTime(r, "sound", "path", "E_GO"),
                 group = firstTime(r, "dump", "ev", "dump");
    ASSERT_GE(enter, 0);
    ASSERT_GT(go, enter);
    ASSERT_GT(group, go);
    // Play starts when the go cue has faded (0.7 s); the spawner has counted since it entered with
    // the scene, less the time the how-to pages held the round (they pause it until the ready
    // cue), and the first group waits the interval (2 s) less that, plus the gap (0.6 s), but at
    // least the gap and at most the interval and the gap.
    const double start = go + 0.7;
    const double pages = firstTime(r, "popup", "class", "cGameTutorialLayer"),
                 ready = firstTime(r, "sound", "path", "E_READY");
    const double held = pages >= enter && ready > pages ? ready - pages : 0;
    const double wait = std::min(std::max(2.0 - (start - enter - held) + 0.6, 0.6), 2.6);
    EXPECT_NEAR(group, start + wait, 0.06) << "scene " << enter << ", pages held " << held << ", go " << go << ", group " << group;
    EXPECT_LT(wait, 2.0) << "the ready sequence took that long";
}

TEST_F(RunClockE2E, APinnedSeedDealsTheCardPairStagesAnewAndReplaysTheWholeRun) {
    // The first deal shown, then one wrong pair (a card of one picture, then of another) ends
    // the stage and the game deals the same level again.
    const std::string script = roundUntilPlay(15, R"([{"dump": true},
        {"tap": {"frame": "card_01.png", "pick": "first"}, "optional": true},
        {"tap": {"frame": "card_02.png", "pick": "first"}, "optional": true},
        {"tap": {"frame": "card_03.png", "pick": "first"}, "optional": true},
        {"tap": {"frame": "card_04.png", "pick": "first"}, "optional": true},
        {"seconds": 2.5}, {"dump": true}])");
    ASSERT_FALSE(script.empty());
    auto play = [&] {
        EXPECT_TRUE(s_server->reset());
        return HostSession()
            .scenario(eng::test::sessionFile("demo.scenario.json"))
            .script(script)
            .seed(15)
            .seconds(60)
            .server(*s_server)
            .run();
    };
    const HostRun a = play();
    ASSERT_EQ(a.status, 0) << a.scriptError() << a.output;
    const std::vector<std::string> d = dumps(a);
    ASSERT_EQ(d.size(), 2u);
    auto deal = [](const std::string& dump) {
        std::string cards;
        std::istringstream lines(dump);
        const std::regex face("frame=(card_0[0-9]\\.png)");
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (line.find("visible=true") != std::string::npos && std::regex_search(line, m, face)) cards += m[1].str() + " ";
        }
        return cards;
    };
    ASSERT_FALSE(deal(d[0]).empty());
    ASSERT_FALSE(deal(d[1]).empty());
    EXPECT_NE(deal(d[0]), deal(d[1])) << "the second stage was dealt as the first";

    // The same seed and script replay the run: the same log, byte for byte, but for the name of
    // each run's own scratch folder, where the HUD's friend picture is stored.
    const HostRun b = play();
    ASSERT_EQ(b.status, 0) << b.scriptError() << b.output;
    const std::regex scratch("zunk_e2e_host_[A-Za-z0-9]+");
    auto sameAcrossRuns = [&](const std::string& text) { return std::regex_replace(text, scratch, "zunk_e2e_host_X"); };
    std::vector<std::string> replayed = dumps(b), first = d;
    for (std::string& t : replayed) t = sameAcrossRuns(t);
    for (std::string& t : first) t = sameAcrossRuns(t);
    EXPECT_EQ(replayed, first);
    EXPECT_EQ(b.sequence(), a.sequence());
    EXPECT_EQ(sameAcrossRuns(b.logText), sameAcrossRuns(a.logText));
}
