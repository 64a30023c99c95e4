// The library the phone ships (libgame.so, without the host build's additions) in the JVM: the
// host calls the app's entry points alone (onInit, the renderer's init, frames, touches at screen
// positions) and the Java stand-in answers the library's calls, from the title through the
// connect scene's banners, notices and touch screen to the main menu. Nothing of the host build's
// is there to ask, so the run is judged by what the library itself did: the Java calls it made
// (the main menu's entry takes the loading picture away), the requests the server answered, and
// that it wrote nothing to the host's session log.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using eng::test::HostRun;
using eng::test::HostSession;
using eng::test::LocalServer;

std::string demoScenario() {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/host/sessions/demo.scenario.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Touches at the places a player touches in a 480 x 800 frame: each banner's OK (360, 700), each
// notice's OK (240, 655), the touch screen (240, 600). The frames race the network (the phone's
// library cannot hold one for it), so the waits for what the network brings are long in frames.
const char* const kWalkToMainMenu = R"([
    {"wait": "java", "method": "login", "timeout": 5},
    {"wait": "java", "method": "localuser", "timeout": 5},
    {"wait": "java", "method": "showWebView", "timeout": 3000},
    {"seconds": 0.5},
    {"touch": [360, 700]},
    {"wait": "java", "method": "showWebView", "timeout": 5},
    {"seconds": 0.5},
    {"touch": [360, 700]},
    {"seconds": 0.5},
    {"touch": [240, 655]},
    {"seconds": 0.5},
    {"touch": [240, 655]},
    {"wait": "java", "method": "friends", "timeout": 5},
    {"repeat": [{"touch": [240, 600]}], "every": 1, "until": {"wait": "java", "method": "addLoading"},
     "timeout": 3000},
    {"wait": "java", "method": "removeLoading", "timeout": 3000},
    {"seconds": 0.5}
])";

TEST(PhoneLibraryE2E, TheAppsEntryPointsAloneReachTheMainMenu) {
    LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    HostSession session;
    const HostRun run = session.phoneLibrary().scenario(demoScenario()).script(kWalkToMainMenu).seconds(12000)
                            .server(server).run();
    ASSERT_EQ(run.status, 0) << run.scriptError() << "\n" << run.output << run.logText;
    EXPECT_EQ(run.output.find("UnsatisfiedLinkError"), std::string::npos) << run.output;
    EXPECT_TRUE(run.events("unbound").empty()) << run.logText;

    // The host called the app's entry points and nothing else.
    const std::vector<std::string> app = {"nativeSetResourcePaths", "onInit", "nativeInit", "onLogin", "onLocalUser",
                                          "onFriends", "nativeTouchesBegin", "nativeTouchesEnd"};
    for (const Json::Value& e : run.events("native"))
        EXPECT_NE(std::find(app.begin(), app.end(), e["method"].asString()), app.end()) << e;

    // The library asked the platform to log in, for the local user and the friends, showed the
    // banners, put up the loading picture once the touch screen was touched, and the main menu's
    // entry took it away.
    std::vector<std::string> calls;
    for (const std::string& s : run.sequence())
        if (s.rfind("java ", 0) == 0) calls.push_back(s.substr(5));
    const std::vector<std::string> wanted = {"login", "localuser", "showWebView", "showWebView", "friends",
                                             "addLoading", "removeLoading"};
    size_t at = 0;
    for (const std::string& c : calls)
        if (at < wanted.size() && c == wanted[at]) ++at;
    EXPECT_EQ(at, wanted.size()) << run.logText;

    // The server answered the connect scene's requests, the login among them.
    bool notification = false, login = false;
    for (const Json::Value& r : server.requestLog()) {
        if (r["cmd"] == "notification") notification = r["result"] == 0;
        if (r["cmd"] == "login") login = r["result"] == 0;
    }
    EXPECT_TRUE(notification);
    EXPECT_TRUE(login);
    EXPECT_NE(run.output.find("connect : login with 2 friends"), std::string::npos) << run.output;

    // The library wrote nothing to the host's session log: no scene, request, sound, touch,
    // popup or launch of its own, only what the Java side saw.
    for (const char* ev : {"scene", "http", "sound", "touch", "popup", "launch", "picture", "tally"})
        EXPECT_TRUE(run.events(ev).empty()) << ev;
}

// A step that needs the host build fails the run, naming the entry point it would have called,
// and the host never reaches for it: the phone's library has none of them.
TEST(PhoneLibraryE2E, AStepThatNeedsTheHostBuildFailsTheRunWithoutCallingIt) {
    struct Case {
        const char* step;
        const char* entry;
    };
    const Case cases[] = {
        {R"({"tap": "touchme"})", "nativeTapNode"},
        {R"({"tap": {"name": "mOk"}})", "nativeNodeTargets"},
        {R"({"wait": "scene", "class": "cCiScene"})", "nativeRunningSceneClass"},
        {R"({"open": "cGiftTableLayer"})", "nativeHostAction"},
        {R"({"testScene": "cM3Scene"})", "nativeRunTestScene"},
        {R"({"seed": 7})", "nativePinSeed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        HostSession session;
        const HostRun run = session.phoneLibrary().script(std::string("[{\"seconds\": 0.2}, ") + c.step + "]")
                                .seconds(2).run();
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.scriptError().find(c.entry), std::string::npos) << run.scriptError();
        EXPECT_EQ(run.output.find("UnsatisfiedLinkError"), std::string::npos) << run.output;
    }
    // Nor can the run be seeded.
    HostSession session;
    EXPECT_EQ(session.phoneLibrary().seed(7).seconds(1).run().status, 1);
}

} // namespace
