#pragma once
// The local stand-in server (tools/server/server.py) as a test fixture: started on a free port
// of 127.0.0.1 over the packed content of the build, steered through its control paths, stopped
// (and its folder removed) when the object goes. Waiting here is for the process to come up or
// a control call to return: wall-clock waiting that never stands in for game time.
//
//     eng::test::LocalServer server;
//     ASSERT_TRUE(server.start()) << server.lastError();
//     g_Config.setBuiltinUrls(server.gameUrl(), ...);
//     server.addFault(R"({"kind": "result", "value": 99})");
#include <json/json.h>

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace eng {
namespace test {

class LocalServer {
public:
    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Starts the server (content: the build's packed content folder unless given) and waits
    // until it listens. extraArgs go to server.py as they are ("--compress", "always", ...).
    // False, with the reason in lastError(), when it does not come up in time.
    bool start(const std::vector<std::string>& extraArgs = {}, const std::string& contentDir = "");
    // Shuts the server down (control call, then signals if it lingers). Safe to call twice.
    void stop();
    bool isRunning() const { return m_pid > 0; }
    const std::string& lastError() const { return m_error; }

    int port() const { return m_port; }
    std::string baseUrl() const;   // "http://127.0.0.1:<port>"
    std::string gameUrl() const;   // baseUrl() + "/game/"
    const std::string& logPath() const { return m_logPath; }
    const std::string& stderrPath() const { return m_stderrPath; }

    // One control call ("fault", "reset", "log?since=3", ...). Returns the HTTP status (0 when
    // the server could not be reached); the answer's body goes to *body when given.
    int control(const std::string& method, const std::string& name, const std::string& jsonBody = "",
                std::string* body = nullptr);
    // A fault object (or an array of them) as the server's control API takes it.
    bool addFault(const std::string& faultJson);
    bool clearFaults();
    // Accounts, sessions, faults, the in-memory log and the settings back to their start.
    bool reset();
    // {"compress": "never"|"command"|"always"} and the like.
    bool settings(const std::string& json);
    // The logged requests (one JSON object each), from line `since` on.
    std::vector<Json::Value> requestLog(size_t since = 0);
    // GET /_control/<path>: the answer's body ("" when it failed).
    std::string get(const std::string& path);
    // The account record of the player ("account" of GET /_control/account; null when none).
    Json::Value account(const std::string& usn);
    // The access token the stand-in platform gives the player, which "login" requires
    // ("access-token"); "" when the server cannot be asked.
    std::string loginToken(const std::string& usn);

private:
    std::string m_dir;
    std::string m_logPath;
    std::string m_stderrPath;
    std::string m_error;
    pid_t m_pid = -1;
    int m_port = 0;
};

// Content of a test's own: copies the source data/ to dir + "/data", lets `edit` change that copy
// (its path given), and packs it into dir + "/content" as the build packs data/, for a
// LocalServer started on that folder. False when the copy or the pack fails.
bool packEditedData(const std::string& dir, const std::function<void(const std::string& data)>& edit);

} // namespace test
} // namespace eng
