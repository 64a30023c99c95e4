// The start-up as the app lives it: the real host in its own JVM (checked JNI on) loads the
// built library, passes the packaged folders, calls onInit and the renderer's init, and steps
// frames. Any JVM warning fails the case.
#include <json/json.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct HostRun {
    int status = -1;
    std::string output;
    std::vector<Json::Value> log;
    std::string logText;

    std::vector<Json::Value> events(const std::string& ev, const std::string& field = "",
                                    const std::string& value = "") const {
        std::vector<Json::Value> out;
        for (const Json::Value& e : log)
            if (e.isObject() && e["ev"] == ev &&
                (field.empty() || (e[field].isString() && e[field].asString() == value)))
                out.push_back(e);
        return out;
    }
    // The "ev" of every event (with the method for java and native events), in order.
    std::vector<std::string> sequence() const {
        std::vector<std::string> out;
        for (const Json::Value& e : log) {
            if (!e.isObject()) continue;
            std::string s = e["ev"].asString();
            if (e["method"].isString()) s += " " + e["method"].asString();
            out.push_back(s);
        }
        return out;
    }
};

// A scratch folder, removed with what the run left in it when the case ends.
class ScratchDir {
public:
    ScratchDir() {
        char pattern[] = "/tmp/e2e_startup_host_XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (dir) m_path = dir;
    }
    ~ScratchDir() {
        if (m_path.empty()) return;
        std::string cmd = "rm -rf '" + m_path + "'";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << m_path;
    }
    operator std::string() const { return m_path; }

private:
    std::string m_path;
};

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Runs the host from the folder cwd with the log in dir.
HostRun runHost(const std::string& dir, const std::string& args, const std::string& cwd = "") {
    HostRun run;
    std::string cmd = (cwd.empty() ? "" : "cd '" + cwd + "' && ") + std::string(ZUNK_JAVA) + " -Xcheck:jni -cp " +
                      ZUNK_HOST_CLASSES + " com.quill.host.Main --lib " + ZUNK_LIBGAME_DIR +
                      "/libgame.so --resources " + ZUNK_SOURCE_DIR + "/Resources:" + ZUNK_BINARY_DIR +
                      "/resources --log " + dir + "/host.log " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
    int rc = pclose(p);
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream in(dir + "/host.log");
    std::string line;
    Json::CharReaderBuilder builder;
    while (std::getline(in, line)) {
        run.logText += line + "\n";
        Json::Value v;
        std::string errors;
        std::istringstream s(line);
        if (Json::parseFromStream(builder, s, &v, &errors)) run.log.push_back(v);
    }
    return run;
}

void expectNoJvmWarnings(const HostRun& run) {
    std::istringstream in(run.output);
    std::string line;
    while (std::getline(in, line))
        if (line.find("WARNING") != std::string::npos) ADD_FAILURE() << "JVM: " << line;
}

std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") out.push_back(n);
        }
        closedir(d);
    }
    return out;
}

TEST(HostStartup, EachScreenSizeLaunchesWithItsResourceFolder) {
    const struct {
        const char* size;
        const char* folder;   // nullptr: none
    } screens[] = {{"720x1280", "gallays3"}, {"1080x1920", "gallays3"}, {"540x960", "htc"},
                   {"480x800", "none"},      {"320x480", "iphone"},     {"240x320", nullptr}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.size);
        const ScratchDir scratch;
        const std::string dir = scratch;
        HostRun run = runHost(dir, std::string("--storage ") + dir + "/storage --seconds 0.2 --size " + s.size);
        ASSERT_EQ(run.status, 0) << run.output << run.logText;
        expectNoJvmWarnings(run);
        auto launch = run.events("launch");
        ASSERT_EQ(launch.size(), 1u) << run.logText;
        EXPECT_EQ(launch[0]["frame"].asString(), s.size);
        EXPECT_EQ(launch[0]["design"].asString(), "480x800");
        if (s.folder) {
            EXPECT_EQ(launch[0]["resourceFolder"].asString(), s.folder);
        } else {
            EXPECT_TRUE(launch[0]["resourceFolder"].isNull()) << launch[0];
        }
        EXPECT_NEAR(launch[0]["interval"].asDouble(), 1.0 / 60, 1e-9);
        auto scenes = run.events("scene");
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["class"].asString(), "cCiScene");
        // onInit created ".nomedia" in the storage root before the launch.
        EXPECT_EQ(listDir(dir + "/storage"), std::vector<std::string>({".nomedia"}));
    }
}

TEST(HostStartup, ANewGlContextRestoresStateWithoutASecondTitleScene) {
    const ScratchDir scratch;
    const std::string dir = scratch;
    writeFile(dir + "/scenario.json", R"({"hasToken": true})");
    writeFile(dir + "/script.json", R"([
        {"wait": "scene", "class": "cCiScene"},
        {"seconds": 0.5},
        {"background": true},
        {"seconds": 0.5},
        {"foreground": true, "newContext": true},
        {"wait": "java", "method": "resume", "timeout": 1},
        {"seconds": 0.2}
    ])");
    HostRun run = runHost(dir, "--storage " + dir + "/storage --seconds 3 --scenario " + dir + "/scenario.json --script " +
                               dir + "/script.json");
    ASSERT_EQ(run.status, 0) << run.output << run.logText;
    expectNoJvmWarnings(run);
    EXPECT_EQ(run.events("native", "method", "nativeInit").size(), 2u);
    EXPECT_EQ(run.events("launch").size(), 1u);
    EXPECT_EQ(run.events("glrestore").size(), 1u);
    // One title scene: the restore starts none (the title's own login may move on to the
    // connect scene meanwhile).
    EXPECT_EQ(run.events("scene", "class", "cCiScene").size(), 1u);
    // Order: the renderer restores first, then the activity resumes and the session node asks
    // the platform whether it holds a token and, as it does, to resume the session; the answer
    // comes while the title is up.
    std::vector<std::string> seq = run.sequence(), wanted = {"native nativeOnPause", "native nativeInit", "glrestore",
                                                              "native nativeOnResume", "java hasTocken",
                                                              "java resume", "native onResume"};
    size_t at = 0;
    for (const std::string& s : seq)
        if (at < wanted.size() && s == wanted[at]) ++at;
    EXPECT_EQ(at, wanted.size()) << run.logText;
    // Nothing called the Java side while the app was in the background.
    bool background = false;
    for (const std::string& s : seq) {
        if (s == "native nativeOnPause") background = true;
        if (s == "native nativeOnResume") background = false;
        if (background) {
            EXPECT_NE(s.rfind("java ", 0), 0u) << s;
        }
    }
}

TEST(HostStartup, EveryEntryPointTakesNullStrings) {
    const ScratchDir scratch;
    const std::string dir = scratch;
    writeFile(dir + "/script.json", R"([
        {"wait": "scene", "class": "cCiScene"},
        {"call": "onLogin", "args": [1, 0, 0, null]},
        {"call": "onLocalUser", "args": [0, 200, 0, null]},
        {"call": "onFriends", "args": [0, 200, 0, null]},
        {"call": "onLogout", "args": [1, 0, 0, null]},
        {"call": "onUnregister", "args": [1, 0, 0, null]},
        {"call": "onMessage", "args": [1, 0, 0, null]},
        {"call": "onMessageCurPopup", "args": [1, 0, 0, null]},
        {"call": "onTimeline", "args": [1, 0, 0, null]},
        {"call": "onResume", "args": [1, 0, 12289, null]},
        {"call": "onSingeOuted", "args": [0, 12289]},
        {"call": "onBuy", "args": [1, 0, null, null]},
        {"call": "onConsume", "args": [1, 0, null, null]},
        {"call": "onRecvPacket", "args": [0, null, null]},
        {"call": "onInit", "args": [null, null, 0, 0, null]},
        {"call": "onWebviewPopup"},
        {"call": "getVersion"},
        {"seconds": 0.2},
        {"call": "exitGame"}
    ])");
    HostRun run = runHost(dir, "--storage " + dir + "/storage --seconds 2 --script " + dir + "/script.json");
    ASSERT_EQ(run.status, 0) << run.output << run.logText;
    expectNoJvmWarnings(run);
    EXPECT_TRUE(run.events("unbound").empty()) << run.logText;
    EXPECT_TRUE(run.events("box").empty()) << run.logText;
    auto version = run.events("version");
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0]["text"].asString(), "1.0.8");
    // exitGame ended the director; the host stopped at once.
    EXPECT_EQ(run.events("end").size(), 1u);
    // The null onInit left the storage root where it was.
    EXPECT_EQ(listDir(dir + "/storage"), std::vector<std::string>({".nomedia"}));
}

TEST(HostStartup, ABadSceneFilePlantedInStorageDoesNotStopTheLaunchReachingTheTitle) {
    // What a hostile patch could leave under the storage root, which is searched before the
    // packaged resources: the title's own layout nested past the parser's depth, and the next
    // scene's layout cut off.
    const ScratchDir scratch;
    const std::string dir = scratch;
    const std::string storage = dir + "/storage";
    ASSERT_EQ(std::system(("mkdir -p '" + storage + "/title_jpn/title_ccb' '" + storage + "/title_ccb'").c_str()), 0);
    writeFile(storage + "/title_jpn/title_ccb/ci.ccbi", std::string(1200, '[') + std::string(1200, ']'));
    writeFile(storage + "/title_ccb/connect.ccbi", "{\"root\": {\"type\": \"Layer\", \"children\": [");
    HostRun run = runHost(dir, "--storage " + storage + " --seconds 1");
    ASSERT_EQ(run.status, 0) << run.output << run.logText;
    expectNoJvmWarnings(run);
    EXPECT_EQ(run.events("launch").size(), 1u);
    EXPECT_EQ(run.events("scene", "class", "cCiScene").size(), 1u) << run.logText;
    EXPECT_NE(run.output.find("cannot be read; a bare title layer stands in"), std::string::npos) << run.output;
}

TEST(HostStartup, WithoutAStorageRootTheAppWritesNothing) {
    const ScratchDir scratch;
    const std::string dir = scratch;
    const std::string cwd = dir + "/cwd";
    ASSERT_EQ(mkdir(cwd.c_str(), 0755), 0);
    writeFile(dir + "/script.json", R"([
        {"wait": "scene", "class": "cCiScene"},
        {"background": true},
        {"seconds": 0.2},
        {"foreground": true},
        {"seconds": 0.2}
    ])");
    HostRun run = runHost(dir, "--no-storage --seconds 1 --script " + dir + "/script.json", cwd);
    ASSERT_EQ(run.status, 0) << run.output << run.logText;
    expectNoJvmWarnings(run);
    EXPECT_EQ(run.events("launch").size(), 1u);
    EXPECT_TRUE(listDir(cwd).empty());
}

} // namespace
