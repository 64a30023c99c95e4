/*
 * Runs the host's JVM through a shell and turns what it leaves behind into a HostRun that tests
 * can query. The HostSession setters gather options, from which environment() and javaCommand()
 * build one command line at each run. run() waits for the end through a pipe, while runKilled()
 * polls the growing log and may kill the JVM. Both delete the earlier logs first and finish in
 * readLog(), which parses host.log and frames.log line by line. The free functions at the end join
 * session files into scripts for HostSession::script().
 */
#include "tests/support/HostRun.h"

#include "engine/base/Json.h"
#include "tests/support/LocalServer.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iterator>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace eng {
namespace test {

// --- HostRun ---

std::vector<Json::Value> HostRun::events(const std::string& ev, const std::string& field,
                                         const std::string& value) const {
    // A log line that was not JSON sits in the log as plain text, so isObject() must come before
    // any lookup by key. An empty field name turns the second filter off; otherwise a field that
    // is missing or not text never matches, even against "".
    std::vector<Json::Value> out;
    for (const Json::Value& e : log)
        if (e.isObject() && e["ev"] == ev &&
            (field.empty() || (e[field].isString() && e[field].asString() == value)))
            out.push_back(e);
    return out;
}

std::vector<std::string> HostRun::sceneClasses() const {
    std::vector<std::string> out;
    for (const Json::Value& e : events("scene")) out.push_back(e["class"].asString());
    return out;
}

std::vector<std::string> HostRun::popups() const {
    std::vector<std::string> out;
    for (const Json::Value& e : events("popup")) {
        if (e["class"] == "cRequestingLayer") continue;
        std::string s = e["class"].asString();
        // An event of class "cA" with texts ["Hi", "Ok"] gives "cA: Hi"; with no texts, or a first
        // one that is not text, it gives just "cA".
        if (e["texts"].isArray() && !e["texts"].empty() && e["texts"][0].isString())
            s += ": " + e["texts"][0].asString();
        out.push_back(s);
    }
    return out;
}

int HostRun::javaCount(const std::string& method) const {
    return static_cast<int>(events("java", "method", method).size());
}

std::vector<std::string> HostRun::javaArgs(const std::string& method) const {
    std::vector<std::string> out;
    for (const Json::Value& e : events("java", "method", method)) {
        const Json::Value& args = e["args"];
        // A call without a text argument still adds an entry, so the list stays as long as
        // javaCount() and an index names the same call.
        out.push_back(args.isArray() && !args.empty() && args[0].isString() ? args[0].asString() : "");
    }
    return out;
}

std::vector<std::string> HostRun::sequence() const {
    std::vector<std::string> out;
    for (const Json::Value& e : log) {
        if (!e.isObject()) continue;
        std::string s = e["ev"].asString();
        if (e["method"].isString()) s += " " + e["method"].asString();
        out.push_back(s);
    }
    return out;
}

std::string HostRun::scriptError() const {
    for (const Json::Value& e : events("script"))
        if (e["error"].isString()) return e["error"].asString();
    return std::string();
}

std::vector<Json::Value> HostRun::frameEvents(const std::string& ev) const {
    std::vector<Json::Value> out;
    for (const Json::Value& e : frames)
        if (e.isObject() && e["ev"].asString() == ev) out.push_back(e);
    return out;
}

// --- HostSession ---

namespace {
// The temporary stream closes at the end of its statement, so the file is complete before the
// returned path goes into a command line.
std::string writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}
} // namespace

// m_path is built from m_dir and relies on m_dir being declared first in the class.
HostSession::HostSession() : m_dir("zunk_e2e_host"), m_path(m_dir.path()) {
    while (m_path.size() > 1 && m_path.back() == '/') m_path.pop_back();
}
HostSession::~HostSession() = default;

HostSession& HostSession::scenario(const std::string& json) {
    m_scenario = json;
    return *this;
}
HostSession& HostSession::script(const std::string& json) {
    m_script = json;
    return *this;
}
HostSession& HostSession::seed(long seed) {
    // Kept as text so that empty can mean no seed: seed(0) still passes "--seed 0".
    m_seed = std::to_string(seed);
    return *this;
}
HostSession& HostSession::seconds(double s) {
    m_seconds = s;
    return *this;
}
HostSession& HostSession::server(const LocalServer& server) {
    // Both addresses are copied as text at this call; the session keeps no reference to the
    // server.
    m_gameUrl = server.gameUrl();
    m_contentUrl = server.baseUrl() + "/";
    return *this;
}
HostSession& HostSession::args(const std::string& extra) {
    // Adds to earlier calls where the other setters replace. The text reaches the shell unquoted,
    // so "--size 720x1280" becomes two arguments.
    m_extra += " " + extra;
    return *this;
}
HostSession& HostSession::checkJni(bool on) {
    m_checkJni = on;
    return *this;
}
HostSession& HostSession::noStorage() {
    m_storage = false;
    return *this;
}
HostSession& HostSession::phoneLibrary() {
    m_phone = true;
    return *this;
}
HostSession& HostSession::inFolder(const std::string& cwd) {
    m_cwd = cwd;
    return *this;
}
HostSession& HostSession::storageFault(const std::string& mode) {
    m_storageFault = mode;
    if (!mode.empty()) ::mkdir((m_path + "/storage").c_str(), 0755);
    return *this;
}

std::string HostSession::environment() const {
    std::string vars;
    if (!m_contentUrl.empty()) vars += " ZUNK_CONTENT_URL='" + m_contentUrl + "'";
    if (!m_storageFault.empty())
        vars += std::string(" LD_PRELOAD='") + ZUNK_STORAGE_FAULT_LIB + "' ZUNK_STORAGE_FAULT='" + m_storageFault +
                "' ZUNK_STORAGE_FAULT_ROOT='" + m_path + "/storage'";
    // The export is a step of its own ahead of the JVM's command, so the variables reach the JVM
    // but the shell itself has already started without the preload.
    return vars.empty() ? std::string() : "export" + vars + " && ";
}

// Building the command also writes scenario.json and script.json, so each run plays the texts set
// at that moment.
std::string HostSession::javaCommand(const std::string& logPath) {
    const std::string& dir = m_path;
    std::string cmd;
    char secondsText[32];
    // %g drops needless zeros: 10.0 becomes "10" and 2.5 stays "2.5".
    std::snprintf(secondsText, sizeof secondsText, "%g", m_seconds);
    cmd += std::string(ZUNK_JAVA) + " -Xcheck:jni -cp " + ZUNK_HOST_CLASSES + " com.quill.host.Main --lib " +
           ZUNK_LIBGAME_DIR + (m_phone ? "/libgame.so --phone" : "/libgame_host.so") + " --resources " +
           ZUNK_SOURCE_DIR + "/Resources:" + ZUNK_BINARY_DIR +
           "/resources " + (m_storage ? "--storage " + dir + "/storage" : std::string("--no-storage")) +
           " --log " + logPath + " --seconds " + secondsText +
           " --scenario " + writeFile(dir + "/scenario.json", m_scenario);
    if (!m_script.empty()) cmd += " --script " + writeFile(dir + "/script.json", m_script);
    if (!m_gameUrl.empty()) cmd += " --server " + m_gameUrl;
    if (!m_seed.empty()) cmd += " --seed " + m_seed;
    return cmd + m_extra;
}

HostRun HostSession::run() {
    HostRun r;
    const std::string logPath = m_path + "/host.log";
    // The folder outlives a run, so without these removals a host that died before logging would
    // seem to have produced the previous run's events.
    std::remove(logPath.c_str());
    std::remove((m_path + "/frames.log").c_str());
    std::string cmd;
    if (!m_cwd.empty()) cmd += "cd '" + m_cwd + "' && ";
    cmd += environment() + javaCommand(logPath) + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // The pipe is drained to its end before pclose(); a JVM with more output than the pipe holds
    // would otherwise block and never exit.
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int rc = pclose(p);
    // This is the shell's status. A JVM ended by a signal may therefore show as 128 plus the
    // signal, such as 134 for an abort (6), and not as -1.
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    readLog(r, logPath);
    return r;
}

HostRun HostSession::runKilled(const std::string& trigger, int delayMs) {
    HostRun r;
    const std::string logPath = m_path + "/host.log";
    const std::string outPath = m_path + "/host.out";
    std::remove(logPath.c_str());
    std::remove((m_path + "/frames.log").c_str());
    // exec: the shell becomes the JVM, so the pid is the JVM's own.
    std::string cmd;
    if (!m_cwd.empty()) cmd += "cd '" + m_cwd + "' && ";
    // Output goes to a file because the polling loop below reads no pipe.
    cmd += environment() + "exec " + javaCommand(logPath) + " > '" + outPath + "' 2>&1";
    const pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        // execl() returns only on failure. _exit() then ends the child without running the test
        // process's exit handlers or flushing its copied buffers.
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    using clock = std::chrono::steady_clock;
    bool seen = false;
    clock::time_point due;
    // Holds the end of what was read before plus the new bytes: with an 8-character trigger, 8 old
    // characters stay, so it does not grow with the log.
    std::string text;
    std::streamoff readTo = 0;
    int rc = 0;
    clock::time_point seenAt;
    for (;;) {
        // Returns 0 while the JVM runs; once it has ended, this call reaps it and fills rc.
        if (waitpid(pid, &rc, WNOHANG) == pid) break;
        if (!seen) {
            // Opened anew on each pass. Until the host creates the log nothing is read and readTo
            // stays 0.
            std::ifstream in(logPath, std::ios::binary);
            in.seekg(readTo);
            std::string more((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            readTo += static_cast<std::streamoff>(more.size());
            // Keep a tail so a trigger split across two reads is still found.
            text = text.substr(text.size() > trigger.size() ? text.size() - trigger.size() : 0) + more;
            if (text.find(trigger) != std::string::npos) {
                seen = true;
                seenAt = clock::now();
                due = seenAt + std::chrono::milliseconds(delayMs);
            }
        }
        // Stands outside the search, so a delay of 0 kills in the same pass that found the
        // trigger.
        if (seen && clock::now() >= due) {
            kill(pid, SIGKILL);
            // Blocks until the killed process is gone, so no zombie remains and its log no longer
            // grows when it is read.
            waitpid(pid, &rc, 0);
            r.killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    r.status = !r.killed && WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    if (seen)
        r.msAfterTrigger =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - seenAt).count());
    std::ifstream out(outPath, std::ios::binary);
    r.output.assign((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    readLog(r, logPath);
    return r;
}

// r.output must be filled before this call, since the JVM warning check reads it.
void HostSession::readLog(HostRun& r, const std::string& logPath) const {
    const auto read = [](const std::string& path, std::vector<Json::Value>& to, std::string* text) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            if (text) *text += line + "\n";
            Json::Value v;
            // A line that does not parse, such as one cut short by a kill, is kept as text, so
            // entries still match lines one to one.
            if (eng::parseJson(line, v)) to.push_back(v);
            else to.push_back(Json::Value("unparsable: " + line));
        }
    };
    read(logPath, r.log, &r.logText);
    read(m_path + "/frames.log", r.frames, nullptr);
    if (m_checkJni) {
        std::string line;
        std::istringstream out(r.output);
        // Only lines that begin with "WARNING" count. ADD_FAILURE() does not stop the test, so
        // each such line is reported and the run is still returned.
        while (std::getline(out, line))
            if (line.rfind("WARNING", 0) == 0) ADD_FAILURE() << "JVM: " << line;
    }
}

std::string sessionFile(const std::string& name) {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/host/sessions/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string lobbyWalkThen(const std::string& steps) {
    Json::Value walk, more;
    if (!eng::parseJson(sessionFile("lobby.script.json"), walk) || !walk.isArray()) return "";
    if (!eng::parseJson(steps, more) || !more.isArray()) return "";
    // A walk of [a, b] and steps of [c] give [a, b, c].
    for (const Json::Value& step : more) walk.append(step);
    return Json::FastWriter().write(walk);
}

std::string roundUntilFirstPopup(int gameType) {
    Json::Value walk, game;
    if (!eng::parseJson(sessionFile("lobby.script.json"), walk) || !walk.isArray()) return "";
    if (!eng::parseJson(sessionFile("game-" + std::to_string(gameType) + ".script.json"), game) || !game.isArray())
        return "";
    for (const Json::Value& step : game) {
        walk.append(step);
        // The step is appended before the break, so the popup wait itself is the last step; a
        // script without one is copied whole.
        if (step["wait"] == "popup") break;
    }
    // The writer ends the list with "]" and a newline; trimming turns [{"wait":"popup"}] into
    // [{"wait":"popup"}, and the step's own brace stops the loop. The caller goes on with a comma,
    // its steps and "]".
    std::string text = Json::FastWriter().write(walk);
    while (!text.empty() && (text.back() == '\n' || text.back() == ']')) text.pop_back();
    return text;
}

std::string walkUntilMainMenu() {
    Json::Value walk;
    if (!eng::parseJson(sessionFile("lobby.script.json"), walk) || !walk.isArray()) return "";
    Json::Value steps(Json::arrayValue);
    for (const Json::Value& step : walk) {
        steps.append(step);
        // Both keys must match, so waits for other scenes are copied and passed over.
        if (step["wait"] == "scene" && step["class"] == "cMainmenuScene") break;
    }
    std::string text = Json::FastWriter().write(steps);
    while (!text.empty() && (text.back() == '\n' || text.back() == ']')) text.pop_back();
    return text;
}

std::string roundScript(int gameType) {
    // A missing game file reads as "", which lobbyWalkThen() turns down as no list, so the result
    // is "" too.
    return lobbyWalkThen(sessionFile("game-" + std::to_string(gameType) + ".script.json"));
}

} // namespace test
} // namespace eng
