// The host program end to end: the JVM (checked JNI on) loads the built library, the host
// calls its entry points, the library calls Java back, frames step and the session log says so.
#include "tests/support/HostRun.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using eng::test::HostRun;
using eng::test::HostSession;

TEST(HostRun, LoadsTheLibraryLaunchesAndStepsFrames) {
    HostSession session;
    HostRun run = session.seconds(1).args("--dump").run();
    ASSERT_EQ(run.status, 0) << run.output;
    for (const Json::Value& e : run.log) {
        ASSERT_TRUE(e.isObject()) << e;
        EXPECT_TRUE(e["t"].isNumeric()) << e;
        EXPECT_TRUE(e["ev"].isString()) << e;
    }
    EXPECT_EQ(run.events("native", "method", "onInit").size(), 1u);
    EXPECT_EQ(run.events("native", "method", "nativeInit").size(), 1u);
    ASSERT_EQ(run.events("scene").size(), 1u);
    EXPECT_EQ(run.events("scene")[0]["class"].asString(), "cCiScene");
    auto frames = run.events("frames");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]["count"].asInt(), 60);
    EXPECT_NEAR(frames[0]["t"].asDouble(), 1.0, 1e-6);
    // Every frame's library time was taken: the session's worst frames, longest first, and the one
    // scene's span, its entry and play frames among the frames stepped.
    auto times = run.frameEvents("frametimes");
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0]["count"].asInt(), 60);
    const Json::Value& worst = times[0]["worst"];
    ASSERT_EQ(worst.size(), 5u);
    EXPECT_GT(worst[0]["ms"].asDouble(), 0.0) << worst;
    for (Json::ArrayIndex i = 0; i < worst.size(); ++i) {
        EXPECT_GE(worst[i]["ms"].asDouble(), 0.0) << worst[i];
        EXPECT_TRUE(worst[i]["what"].isString()) << worst[i];
        // With the frame thread's own page faults and times put on a core over the frame.
        EXPECT_GE(worst[i]["faults"].asInt64(), 0) << worst[i];
        EXPECT_GE(worst[i]["on_core"].asInt64(), 0) << worst[i];
        if (i > 0) {
            EXPECT_LE(worst[i]["ms"].asDouble(), worst[i - 1]["ms"].asDouble()) << worst;
        }
    }
    // Judged on the frame thread's CPU time, with wall time beside it; the worst by wall time are
    // listed too, longest first.
    EXPECT_EQ(times[0]["clock"].asString(), "thread cpu");
    for (const char* key : {"median_us", "p99_us", "wall_median_us", "wall_p99_us"})
        EXPECT_TRUE(times[0][key].isNumeric()) << key;
    const Json::Value& byWall = times[0]["worst_wall"];
    ASSERT_EQ(byWall.size(), 5u);
    for (Json::ArrayIndex i = 0; i < byWall.size(); ++i) {
        EXPECT_GE(byWall[i]["wall_ms"].asDouble(), 0.0) << byWall[i];
        if (i > 0) {
            EXPECT_LE(byWall[i]["wall_ms"].asDouble(), byWall[i - 1]["wall_ms"].asDouble()) << byWall;
        }
    }
    EXPECT_GE(byWall[0]["wall_ms"].asDouble(), worst[4]["wall_ms"].asDouble());
    auto spans = run.frameEvents("sceneframes");
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0]["scene"].asString(), "cCiScene");
    EXPECT_EQ(spans[0]["entry"]["scene"].asString(), "cCiScene");
    EXPECT_GT(spans[0]["play"]["t"].asDouble(), spans[0]["entry"]["t"].asDouble());
    EXPECT_GE(times[0]["worst"][0]["ms"].asDouble(), spans[0]["play"]["ms"].asDouble());
    // Its first frames one by one, in order: those of its entry within the entry's worst, the
    // ones after within the play's worst.
    const Json::Value& first = spans[0]["first_ms"];
    ASSERT_TRUE(first.isArray());
    ASSERT_EQ(first.size(), 9u);
    for (Json::ArrayIndex i = 0; i < first.size(); ++i)
        EXPECT_LE(first[i].asDouble(), spans[0][i < 6 ? "entry" : "play"]["ms"].asDouble()) << "frame " << i;
    // The scene dump shows the scene tree.
    ASSERT_EQ(run.events("dump").size(), 1u);
    EXPECT_NE(run.events("dump")[0]["text"].asString().find("cCiLayer \"ci\""), std::string::npos);
    // onInit handed over the storage root.
    EXPECT_EQ(access((session.dir() + "/storage").c_str(), F_OK), 0);
}

TEST(HostRun, ScriptedTouchesKeysAndLifecycle) {
    HostRun run = HostSession()
                      .seconds(4)
                      .args(std::string("--size 720x1280 --script ") + ZUNK_SOURCE_DIR + "/host/sessions/start.script.json")
                      .run();
    ASSERT_EQ(run.status, 0) << run.output << run.logText;
    // The tap on the title layer (found by name) was taken: the script went on.
    EXPECT_EQ(run.events("native", "method", "nativeTapNode").size(), 1u);
    EXPECT_EQ(run.events("native", "method", "nativeOnPause").size(), 1u);
    EXPECT_EQ(run.events("native", "method", "nativeOnResume").size(), 1u);
    // The renderer was initialised again (a new GL context) without a second launch.
    EXPECT_EQ(run.events("native", "method", "nativeInit").size(), 2u);
    EXPECT_EQ(run.events("launch").size(), 1u);
    ASSERT_FALSE(run.events("scene").empty());
    EXPECT_EQ(run.events("scene")[0]["class"].asString(), "cCiScene");
    // Coming back, the session node asked the stand-in by name and signature whether the
    // platform holds a login token.
    auto token = run.events("java", "method", "hasTocken");
    ASSERT_EQ(token.size(), 1u);
    EXPECT_EQ(token[0]["sig"].asString(), "()Z");
    EXPECT_TRUE(run.events("script").empty());
}

TEST(HostRun, ScriptFailuresEndTheRunWithAnError) {
    HostSession session;
    HostRun wait = session.seconds(5).script(R"([{"wait": "scene", "class": "NoSuchScene", "timeout": 0.5}])").run();
    EXPECT_EQ(wait.status, 2);
    ASSERT_EQ(wait.events("script").size(), 1u);
    auto frames = wait.events("frames");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]["count"].asInt(), 30);   // stopped at the time-out, not at 5 s

    session.seconds(1);
    EXPECT_EQ(session.script(R"([{"tap": "ci/nothing-here"}])").run().status, 2);
    EXPECT_EQ(session.script(R"([{"seconds": 3}])").run().status, 3);
    EXPECT_EQ(session.script("[{\"wait\": ").run().status, 1);
}

TEST(HostRun, SecretsStayOutOfTheLog) {
    HostRun run = HostSession()
                      .scenario(R"({"token": "tok-SECRET-1",
        "answers": {"login": [{"native": "onLogin", "after": 1, "args": [0, 200, 0, {"access_token": "tok-SECRET-2"}]}]}})")
                      .script(R"([{"call": "onLogin", "args": [0, 200, 0, "{\"access_token\":\"tok-SECRET-3\"}"]},
        {"call": "onBuy", "args": [0, 0, "{\"purchaseToken\":\"tok-SECRET-4\"}", "sig-SECRET"]}])")
                      .seconds(0.5)
                      .run();
    EXPECT_EQ(run.status, 0) << run.output;
    // The script's answer, and the stand-in's answer to the title scene's own login.
    EXPECT_EQ(run.events("native", "method", "onLogin").size(), 2u) << run.logText;
    EXPECT_EQ(run.logText.find("SECRET"), std::string::npos) << run.logText;
}

} // namespace

namespace {

// The connect scene without a server: its settings download fails and a two-button box
// ("mOk" on the left, "mCancel" on the right) waits. Steps that reach it, as JSON list items.
const char* const kToTheBox =
    R"({"wait": "scene", "class": "cConnectScene", "timeout": 5}, {"wait": "node", "path": "okcancel", "timeout": 5},
       {"seconds": 0.5})";

std::string script(const std::string& steps) { return std::string("[") + kToTheBox + ", " + steps + "]"; }

// The touches the library was handed, as "phase id x y" in design points.
std::vector<std::string> touches(const HostRun& run) {
    std::vector<std::string> out;
    for (const Json::Value& e : run.events("touch"))
        for (const Json::Value& t : e["touches"])
            out.push_back(e["phase"].asString() + " " + std::to_string(t[0].asInt()) + " " +
                          std::to_string(static_cast<int>(std::lround(t[1].asDouble()))) + " " +
                          std::to_string(static_cast<int>(std::lround(t[2].asDouble()))));
    return out;
}

TEST(HostPlay, ADragFromANodeDeliversBeganMovedAndEndedInOrderWithItsId) {
    HostRun run = HostSession()
                      .seconds(10)
                      .script(script(R"({"drag": {"from": {"name": "mText"}, "to": [440, 100]}, "seconds": 0.1, "id": 2},
                                        {"press": [{"id": 0, "at": [100, 100]}, {"id": 1, "at": [300, 100]}]},
                                        {"move": [{"id": 0, "at": [110, 120]}, {"id": 1, "at": [290, 120]}]},
                                        {"release": [{"id": 1, "at": [290, 120]}, {"id": 0, "at": [110, 120]}]})"))
                      .run();
    ASSERT_EQ(run.status, 0) << run.output << run.logText;
    std::vector<Json::Value> aims = run.events("aim");
    ASSERT_EQ(aims.size(), 1u);
    EXPECT_EQ(aims[0]["name"].asString(), "mText");
    const int fromX = static_cast<int>(std::lround(aims[0]["x"].asDouble()));
    const int fromY = 800 - static_cast<int>(std::lround(aims[0]["y"].asDouble()));   // frame to design
    // Six frames of 1/60 s: pressed on the node, one move a frame to the end, released there.
    std::vector<std::string> want = {"began 2 " + std::to_string(fromX) + " " + std::to_string(fromY)};
    for (int k = 1; k <= 6; ++k)
        want.push_back("moved 2 " + std::to_string(static_cast<int>(std::lround(fromX + (440 - fromX) * k / 6.0))) + " " +
                       std::to_string(static_cast<int>(std::lround(fromY + (700 - fromY) * k / 6.0))));
    want.push_back("ended 2 440 700");
    // Two fingers: both down, one move of both, both up in the order given.
    for (const char* t : {"began 0 100 700", "began 1 300 700", "moved 0 110 680", "moved 1 290 680",
                          "ended 1 290 680", "ended 0 110 680"})
        want.push_back(t);
    EXPECT_EQ(touches(run), want);
    // The moves of both fingers came in one call, as the platform delivers them.
    std::vector<Json::Value> moves = run.events("touch", "phase", "moved");
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back()["touches"].size(), 2u);
}

TEST(HostPlay, AClassAimedTapHitsTheNearestVisibleNodeAndFailsWhenNoneIsThere) {
    // Cancel ends the app; OK asks for the settings again and closes the box at once.
    HostRun cancel = HostSession()
                         .script(script(R"({"tap": {"class": "ControlButton", "near": [470, 300]}}, {"seconds": 1})"))
                         .run();
    ASSERT_FALSE(cancel.events("aim").empty()) << cancel.logText;
    EXPECT_EQ(cancel.events("aim")[0]["name"].asString(), "mCancel");
    EXPECT_EQ(cancel.events("aim")[0]["live"].asInt(), 2);
    EXPECT_EQ(cancel.events("end").size(), 1u) << "the cancel button was hit";

    HostRun ok = HostSession()
                     .script(script(R"({"tap": {"class": "ControlButton", "near": [0, 800]}},
                                        {"wait": "popup", "class": "cPopupOkCancel", "timeout": 5})"))
                     .run();
    EXPECT_EQ(ok.status, 0) << ok.logText;
    ASSERT_EQ(ok.events("aim").size(), 1u) << ok.logText;
    EXPECT_EQ(ok.events("aim")[0]["name"].asString(), "mOk");
    EXPECT_GE(ok.events("java", "method", "isAlpha").size(), 2u) << "OK asked for the settings again";

    // Before the box there is no button: the step fails and says why.
    HostRun none = HostSession().script(R"([{"tap": {"class": "ControlButton", "pick": "first"}}])").run();
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.scriptError(), "tap: no live visible node of class \"ControlButton\"");
    EXPECT_NE(none.output.find("no live visible node"), std::string::npos) << "said on standard error too";

    // A hidden node is not live; an optional tap at nothing goes on.
    HostRun hidden = HostSession()
                         .script(script(R"({"tap": {"name": "mTouchMe"}, "optional": true}, {"tap": {"name": "mTouchMe"}})"))
                         .run();
    EXPECT_EQ(hidden.status, 2);
    EXPECT_EQ(hidden.scriptError(), "tap: no live visible node of name \"mTouchMe\"");
    EXPECT_TRUE(hidden.events("touch").empty());
}

TEST(HostPlay, RepeatsRunTheirStepsEverySoOftenUntilTheirConditionOrTime) {
    HostRun run = HostSession()
                      .seconds(12)
                      .script(R"([{"repeat": [{"touch": [5, 5]}], "every": 0.25, "for": 1},
                                  {"repeat": [{"seconds": 0.1}], "every": 0.5,
                                   "until": {"wait": "scene", "class": "cConnectScene"}, "timeout": 6},
                                  {"repeat": [{"touch": [5, 5]}], "every": 0.5,
                                   "until": {"wait": "scene", "class": "NoSuchScene"}, "timeout": 1}])")
                      .run();
    EXPECT_EQ(run.status, 2) << run.logText;
    EXPECT_EQ(run.events("touch", "phase", "began").size(), 4u + 2u);   // 0, .25, .5, .75; then 2 in 1 s
    EXPECT_EQ(run.scriptError().rfind("repeat timed out waiting for", 0), 0u) << run.scriptError();
    std::vector<Json::Value> steps = run.events("step");
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back()["i"].asInt(), 0);
    EXPECT_EQ(steps.back()["depth"].asInt(), 1);
}

TEST(HostPlay, OneSeedReplaysTheSameLog) {
    const std::string steps = script(R"({"tap": {"class": "LabelTTF", "pick": "random"}}, {"seconds": 0.5},
                                       {"press": {"class": "LabelTTF", "pick": "random"}}, {"seconds": 0.5})");
    HostRun first = HostSession().seed(424242).seconds(6).script(steps).run();
    HostRun second = HostSession().seed(424242).seconds(6).script(steps).run();
    ASSERT_EQ(first.status, 0) << first.logText;
    ASSERT_EQ(first.events("seed").size(), 1u);
    EXPECT_EQ(first.events("seed")[0]["seed"].asInt64(), 424242);
    EXPECT_TRUE(first.events("seed")[0]["pinned"].asBool());
    EXPECT_EQ(first.events("aim").size(), 2u);
    // The log replays byte for byte: the wall time the library took for its frames is in frames.log.
    EXPECT_EQ(first.logText.find("frametimes"), std::string::npos);
    EXPECT_EQ(first.frameEvents("frametimes").size(), 1u);
    EXPECT_EQ(first.logText, second.logText);

    HostRun unpinned = HostSession().seconds(0.1).run();
    ASSERT_EQ(unpinned.events("seed").size(), 1u);
    EXPECT_FALSE(unpinned.events("seed")[0]["pinned"].asBool());
    EXPECT_TRUE(unpinned.events("seed")[0]["seed"].isNull());
}

} // namespace
