#pragma once
// The facades end to end: the real library code in this process, a real JVM running the Java
// stand-in of the app (com.quill.kakao.Natives answering from a scenario), and the local game
// server in a child process on a free port of 127.0.0.1.
//
// The VM is created here, so the stand-in's native methods are bound to this process's entry
// points with RegisterNatives. A frame is the host's frame: the stand-in delivers the answers
// that fell due (Scenario.tick), then the engine runs one frame.
#include <jni.h>

#include <json/json.h>

#include <functional>

#include <string>
#include <vector>

namespace e2efacades {

JNIEnv* env();
// Scenario text into the stand-in (call counts and pending answers reset).
void loadScenario(const std::string& json);
// The host log lines since the last drain (one JSON object each).
std::vector<std::string> drainHostLog();
// How often the stand-in's method was called since the scenario was loaded.
int callCount(const std::string& method);
// The last call's arguments as JSON text ("" when never called).
std::string lastArgs(const std::string& method);
// n host frames: answers due, then Director::mainLoop(1/60).
void frames(int n);
// Frames until pred holds or the limit is reached (HTTP replies arrive on their own time).
bool framesUntil(const std::function<bool()>& pred, int limit = 600);

// The local game server.
class LocalServer {
public:
    LocalServer();
    ~LocalServer();
    bool ok() const { return m_port > 0; }
    int port() const { return m_port; }
    std::string gameUrl() const;
    // POST /_control/<name> with a JSON body; the answer's body ("" on failure).
    std::string control(const std::string& name, const std::string& body);
    // GET /_control/<path>.
    std::string get(const std::string& path);
    Json::Value account(const std::string& usn);

private:
    int m_pid = -1;
    int m_port = 0;
    std::string m_dir;
};

} // namespace e2efacades
