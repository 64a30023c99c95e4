#pragma once
// End-to-end runs of the real host: the JVM (checked JNI on) loads the built library (the host
// build, libgame_host.so; the phone's libgame.so with phoneLibrary()), the Java stand-in answers
// from a scenario, a script plays, optionally against the local server.
// A game's end-to-end test is its script, its seed and its checks:
//
//     eng::test::LocalServer server;                      // tests/support/LocalServer.h
//     ASSERT_TRUE(server.start()) << server.lastError();
//     eng::test::HostRun r = eng::test::HostSession()
//         .scenario(R"({"language": "en"})")              // JSON text (default "{}")
//         .script(R"([{"wait": "scene", "class": "cConnectScene"}])")   // JSON list text
//         .seed(7).seconds(20).server(server)             // server: game and content address
//         .run();                                         // (also .args("--size 720x1280"))
//     ASSERT_EQ(r.status, 0) << r.output << r.logText;    // 0 done, 2 step failed, 3 time ran out
//     r.events("popup"); r.sceneClasses(); r.popups(); r.javaCount("login"); r.scriptError();
//     r.sequence();                                     // "scene", "java login", ... in order
//
// Each session has its own scratch folder (storage, log, scenario, script; a TempDir), removed
// when the session goes; dir() names it (its storage root is dir() + "/storage", unless
// noStorage()). Any JVM warning fails the test (checkJni(false)
// turns that off for tests that provoke one).
#include "tests/support/TempDir.h"

#include <json/json.h>

#include <string>
#include <vector>

namespace eng {
namespace test {

class LocalServer;

// Where the device clock starts in a run with a pinned seed and no scenario date, in epoch
// seconds: 2026-03-02T09:00:00Z (host/README.md, "The device clock"). A local server pinned
// to it (its "--now") answers a seeded run with the same times every run, as scripts/demo
// --seed does.
constexpr long kSeededStart = 1772442000;

struct HostRun {
    int status = -1;                // the host's exit status; -1 when it did not run or was killed
    bool killed = false;            // runKilled: the JVM was killed before it ended
    int msAfterTrigger = -1;        // runKilled: wall ms from the trigger to the kill or the end
    std::string output;             // the JVM's standard output and error
    std::vector<Json::Value> log;   // host.log, one object a line
    std::string logText;
    // frames.log beside it: the library's wall time of its frames (no seed replays them).
    std::vector<Json::Value> frames;

    // Events with the given "ev" (and, when given, the text field equal to the value).
    std::vector<Json::Value> events(const std::string& ev, const std::string& field = "",
                                    const std::string& value = "") const;
    std::vector<std::string> sceneClasses() const;
    // The popups shown (the waiting overlays left out), as "class: first text".
    std::vector<std::string> popups() const;
    int javaCount(const std::string& method) const;
    // The first argument of each call of the Java method, in order ("" when it is no text).
    std::vector<std::string> javaArgs(const std::string& method) const;
    // The "ev" of every event (with the method for java and native events), in order.
    std::vector<std::string> sequence() const;
    // The failed step's message ("" when the script did not fail).
    std::string scriptError() const;
    // The frame-time events with the given "ev" ("frametimes", "sceneframes").
    std::vector<Json::Value> frameEvents(const std::string& ev) const;
};

// What scripts/demo --game N runs: the demo walk through its first wait for the main menu's
// scene, then host/sessions/game-N.script.json; and the demo's scenario.
std::string demoRoundScript(int gameType);
std::string demoScenario();

class HostSession {
public:
    HostSession();
    ~HostSession();
    HostSession& scenario(const std::string& json);
    HostSession& script(const std::string& json);
    HostSession& seed(long seed);
    HostSession& seconds(double s);
    HostSession& server(const LocalServer& server);
    HostSession& args(const std::string& extra);
    HostSession& checkJni(bool on);
    // --no-storage: onInit gets no storage root.
    HostSession& noStorage();
    // The phone's library (libgame.so, --phone) in place of the host build: the host calls the
    // app's entry points alone, and a script steps by touches at positions, waits and time.
    HostSession& phoneLibrary();
    // The storage root of the next runs takes no writes: "full" (nothing can be created, grown
    // or truncated there; removals, renames and writing over a file's own bytes work) or
    // "readonly" (nothing there changes); "" lifts it. The
    // root is made first when missing. See tests/support/StorageFault.c.
    HostSession& storageFault(const std::string& mode);
    // Runs the host from that working folder (default: the test's own).
    HostSession& inFolder(const std::string& cwd);
    // The scratch folder, without a trailing "/".
    const std::string& dir() const { return m_path; }
    // Runs the host to its end (more than once if wanted; the storage folder is kept between).
    HostRun run();
    // The same, but the JVM is killed hard (SIGKILL) delayMs of wall time after a line holding
    // `trigger` first shows in its log, wherever it is then; a host that ends first just ends.
    HostRun runKilled(const std::string& trigger, int delayMs);

private:
    // The java command line (without the working folder and the content address).
    std::string javaCommand(const std::string& logPath);
    // "export ... && " for the content address and the storage fault, or "".
    std::string environment() const;
    void readLog(HostRun& r, const std::string& logPath) const;

    TempDir m_dir;
    std::string m_path;
    std::string m_scenario = "{}";
    std::string m_script;
    std::string m_extra;
    std::string m_seed;
    std::string m_gameUrl, m_contentUrl;
    std::string m_cwd;
    std::string m_storageFault;
    double m_seconds = 10;
    bool m_checkJni = true;
    bool m_storage = true;
    bool m_phone = false;
};

// The session file host/sessions/<name> as text ("" when missing).
std::string sessionFile(const std::string& name);
// What `scripts/demo --game N` plays: the walk to a clear lobby (host/sessions/lobby.script.json,
// entry popups closed and the item screen's guide passed) and then the game's own script
// host/sessions/game-<type>.script.json, which starts on the ranking panel. "" when either is
// missing or not a JSON list.
std::string roundScript(int gameType);
// The walk to a clear lobby followed by the steps of a JSON list (its text); "" when either is
// not a JSON list.
std::string lobbyWalkThen(const std::string& steps);
// The walk to a clear lobby and the game's demo script up to its first wait for a popup after
// "gameover", as an open JSON list (no closing "]") for the caller's further steps; "" when a
// file is missing or not a JSON list.
std::string roundUntilFirstPopup(int gameType);
// The demo's walk to a clear lobby up to the main menu's scene taking over (before its entry
// popups, which the caller closes as they come), as an open JSON list (no closing "]"); "" when
// the file is missing or not a JSON list.
std::string walkUntilMainMenu();

} // namespace test
} // namespace eng
