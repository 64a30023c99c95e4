#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace eng {
namespace test {

namespace {

const int kStartSeconds = 20;

// libcurl calls this once per received piece, so the text grows over several calls. Returning any
// other count than the one offered would make libcurl abort the transfer.
size_t appendText(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Gives "" for a file that cannot be opened as well as for an empty one; start() relies on this
// while the port file does not exist yet.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Does not block: waitpid gives 0 while the child runs. Once it has ended, this call also reaps
// it, so true comes a single time per child and the caller must then forget the pid.
bool exited(pid_t pid, int* status) { return waitpid(pid, status, WNOHANG) == pid; }

} // namespace

LocalServer::LocalServer() {
    char pattern[] = "/tmp/zunk_server_XXXXXX";
    const char* made = mkdtemp(pattern);
    // Without a folder of its own the object works in /tmp itself, and the destructor tests for
    // that value so that it never deletes /tmp.
    m_dir = made ? made : "/tmp";
    m_logPath = m_dir + "/requests.log";
    m_stderrPath = m_dir + "/server.err";
}

LocalServer::~LocalServer() {
    // The server has to be gone before its folder is removed, as its log and error output are
    // files in there.
    stop();
    if (m_dir != "/tmp") std::system(("rm -rf '" + m_dir + "'").c_str());
}

std::string LocalServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

std::string LocalServer::gameUrl() const { return baseUrl() + "/game/"; }

bool LocalServer::start(const std::vector<std::string>& extraArgs, const std::string& contentDir) {
    // A second call while the server is owned changes nothing, so other arguments passed then have
    // no effect until stop() has been called.
    if (m_pid > 0) return true;
    m_error.clear();
    std::string portFile = m_dir + "/port";
    // A port file left by an earlier start would otherwise be read below as the new server's port.
    std::remove(portFile.c_str());
    std::vector<std::string> args = {"python3",
                                     std::string(ZUNK_SOURCE_DIR) + "/tools/server/server.py",
                                     "--content",
                                     contentDir.empty() ? std::string(ZUNK_CONTENT_DIR) : contentDir,
                                     "--port",
                                     "0",
                                     "--port-file",
                                     portFile,
                                     "--log",
                                     m_logPath,
                                     "--quiet"};
    // Must come before the pointers are taken: growing the vector afterwards could move the
    // strings and leave argv dangling.
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0) {
        m_error = "fork failed";
        return false;
    }
    if (pid == 0) {
        int err = open(m_stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err >= 0) {
            // Both output streams go to the one file, whose text becomes part of lastError() when
            // the start fails.
            dup2(err, 2);
            dup2(err, 1);
            close(err);
        }
        execvp(argv[0], argv.data());
        // Reached only if python3 could not be executed. _exit skips the exit handlers and stream
        // flushing inherited from the test process; the parent then sees an exited child in its
        // loop.
        _exit(127);
    }
    m_pid = pid;

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // Checked on each round so that a server that dies at once, for example on a bad argument,
        // is reported right away and not after the full 20 seconds.
        if (exited(m_pid, &status)) {
            m_pid = -1;
            m_error = "server exited at start: " + readFile(m_stderrPath);
            return false;
        }
        std::string text = readFile(portFile);
        // The closing newline shows that the number was written completely; without it, a
        // half-written "54" of "54321" could be taken for the port.
        if (!text.empty() && text.back() == '\n') {
            m_port = std::atoi(text.c_str());
            // A known port is not enough: the start counts as done when the server also answers a
            // request.
            if (m_port > 0 && control("GET", "ping") == 200) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The error text is put together before stop(), which waits for the child to go.
    m_error = "server did not come up: " + readFile(m_stderrPath);
    stop();
    return false;
}

void LocalServer::stop() {
    if (m_pid <= 0) return;
    // The result is ignored, because the loops below find out whether the process really ended.
    control("POST", "shutdown", "{}");
    int status = 0;
    bool done = false;
    // Waits up to about 5 seconds (250 rounds of 20 ms) for the orderly end, then about 2 more
    // after SIGTERM. The assignment inside the condition keeps the answer of the last check, which
    // matters since a reaped child cannot be asked about again.
    for (int i = 0; i < 250 && !(done = exited(m_pid, &status)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!done) {
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 100 && !(done = exited(m_pid, &status)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!done) {
        kill(m_pid, SIGKILL);
        // Blocks until the killed child is reaped, so that no zombie process remains.
        waitpid(m_pid, &status, 0);
    }
    m_pid = -1;
}

int LocalServer::control(const std::string& method, const std::string& name, const std::string& jsonBody,
                         std::string* body) {
    // The early returns leave *body as it was; past them it is overwritten with whatever was
    // received, also when the status reports a failure.
    if (m_port <= 0) return 0;
    CURL* curl = curl_easy_init();
    if (!curl) return 0;
    std::string url = baseUrl() + "/_control/" + name;
    std::string answer;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for its timeouts, which do not mix well with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendText);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The size has to be set before COPYPOSTFIELDS, which copies that many bytes at the moment
        // it is set.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(jsonBody.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, jsonBody.c_str());
    }
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (body) *body = answer;
    return static_cast<int>(status);
}

bool LocalServer::addFault(const std::string& faultJson) { return control("POST", "fault", faultJson) == 200; }

bool LocalServer::clearFaults() { return control("POST", "fault", "{\"clear\": true}") == 200; }

bool LocalServer::reset() { return control("POST", "reset", "{}") == 200; }

bool LocalServer::settings(const std::string& json) { return control("POST", "settings", json) == 200; }

namespace {
// Percent-encodes a value for a query, so that "a b&c" becomes "a%20b%26c" and stays one
// parameter. libcurl allocates the result, which is why it is copied and released with curl_free.
std::string escaped(const std::string& text) {
    std::string out;
    if (char* e = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()))) {
        out = e;
        curl_free(e);
    }
    return out;
}
} // namespace

std::string LocalServer::get(const std::string& path) {
    std::string text;
    return control("GET", path, "", &text) == 200 ? text : std::string();
}

Json::Value LocalServer::account(const std::string& usn) {
    Json::Value v;
    // A failed request arrives as "", which does not parse and so ends in a null value. The object
    // check comes first because jsoncpp does not allow looking up a key in, say, an array or a
    // string.
    if (!eng::parseJson(get("account?usn=" + escaped(usn)), v) || !v.isObject()) return Json::Value();
    return v["account"];
}

std::string LocalServer::loginToken(const std::string& usn) {
    Json::Value v;
    if (!eng::parseJson(get("token?usn=" + escaped(usn)), v) || !v.isObject() || !v["token"].isString())
        return std::string();
    return v["token"].asString();
}

std::vector<Json::Value> LocalServer::requestLog(size_t since) {
    std::string text;
    std::vector<Json::Value> lines;
    if (control("GET", "log?since=" + std::to_string(since), "", &text) != 200) return lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        Json::Value v;
        // Lines that do not parse are left out, so an entry's index need not equal its line number
        // in the server's log.
        if (eng::parseJson(line, v)) lines.push_back(v);
    }
    return lines;
}

bool packEditedData(const std::string& dir, const std::function<void(const std::string& data)>& edit) {
    const std::string data = dir + "/data";
    std::error_code error;
    // Existing files are not overwritten but reported as an error, so dir must not hold an earlier
    // copy of the data.
    std::filesystem::copy(std::string(ZUNK_SOURCE_DIR) + "/data", data, std::filesystem::copy_options::recursive,
                          error);
    if (error) return false;
    if (edit) edit(data);
    // The scene files of the patches come from the packaged resources, which stay where they are.
    const std::string pack = "python3 " + std::string(ZUNK_SOURCE_DIR) + "/tools/pack/pack.py --data " + data +
                             " --resources " + std::string(ZUNK_SOURCE_DIR) + "/Resources --out " + dir +
                             "/content > /dev/null";
    return std::system(pack.c_str()) == 0;
}

} // namespace test
} // namespace eng
