// The host program end to end: the JVM (checked JNI on) loads the built library, the host
// calls its entry points, the library calls Java back, frames step and the session log says so.
#include <json/json.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct HostRun {
    int status = -1;
    std::string output;             // the JVM's stdout and stderr
    std::vector<Json::Value> log;   // host.log, one object a line
    std::string logText;

    // Events with the given "ev" (and, when given, the field equal to the value).
    std::vector<Json::Value> events(const std::string& ev, const std::string& field = "",
                                    const std::string& value = "") const {
        std::vector<Json::Value> out;
        for (const Json::Value& e : log)
            if (e.isObject() && e["ev"] == ev && (field.empty() || (e[field].isString() && e[field].asString() == value)))
                out.push_back(e);
        return out;
    }
};

std::string tempDir() {
    char pattern[] = "/tmp/e2e_host_XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "/tmp";
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

HostRun runHost(const std::string& dir, const std::string& extraArgs) {
    HostRun run;
    std::string cmd = std::string(ZUNK_JAVA) + " -Xcheck:jni -cp " + ZUNK_HOST_CLASSES +
                      " com.quill.host.Main --lib " + ZUNK_LIBGAME_DIR + "/libgame.so --storage " + dir +
                      "/storage --log " + dir + "/host.log " + extraArgs + " 2>&1";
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
        else run.log.push_back(Json::Value("unparsable: " + line));
    }
    return run;
}

void expectNoJniWarnings(const HostRun& run) {
    std::istringstream in(run.output);
    std::string line;
    while (std::getline(in, line))
        if (line.find("WARNING") != std::string::npos) ADD_FAILURE() << "JVM: " << line;
}

TEST(HostRun, LoadsTheLibraryLaunchesAndStepsFrames) {
    std::string dir = tempDir();
    HostRun run = runHost(dir, "--seconds 1 --dump");
    ASSERT_EQ(run.status, 0) << run.output;
    expectNoJniWarnings(run);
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
    // The scene dump shows the scene tree.
    ASSERT_EQ(run.events("dump").size(), 1u);
    EXPECT_NE(run.events("dump")[0]["text"].asString().find("cCiLayer \"ci\""), std::string::npos);
    // onInit handed over the storage root.
    EXPECT_EQ(access((dir + "/storage").c_str(), F_OK), 0);
}

TEST(HostRun, ScriptedTouchesKeysAndLifecycle) {
    std::string dir = tempDir();
    HostRun run = runHost(dir, std::string("--seconds 4 --size 720x1280 --script ") + ZUNK_SOURCE_DIR +
                                   "/host/sessions/start.script.json");
    ASSERT_EQ(run.status, 0) << run.output << run.logText;
    expectNoJniWarnings(run);
    // The tap on the title layer (found by name) was taken: the script went on.
    EXPECT_EQ(run.events("native", "method", "nativeTapNode").size(), 1u);
    EXPECT_EQ(run.events("native", "method", "nativeOnPause").size(), 1u);
    EXPECT_EQ(run.events("native", "method", "nativeOnResume").size(), 1u);
    // The renderer was initialised again (a new GL context) without a second launch.
    EXPECT_EQ(run.events("native", "method", "nativeInit").size(), 2u);
    EXPECT_EQ(run.events("scene").size(), 1u);
    // Coming back, the session node asked the stand-in by name and signature whether the
    // platform holds a login token.
    auto token = run.events("java", "method", "hasTocken");
    ASSERT_EQ(token.size(), 1u);
    EXPECT_EQ(token[0]["sig"].asString(), "()Z");
    EXPECT_TRUE(run.events("script").empty());
}

TEST(HostRun, ScriptFailuresEndTheRunWithAnError) {
    std::string dir = tempDir();
    writeFile(dir + "/wait.json", R"([{"wait": "scene", "class": "NoSuchScene", "timeout": 0.5}])");
    HostRun wait = runHost(dir, "--seconds 5 --script " + dir + "/wait.json");
    EXPECT_EQ(wait.status, 2);
    ASSERT_EQ(wait.events("script").size(), 1u);
    auto frames = wait.events("frames");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]["count"].asInt(), 30);   // stopped at the time-out, not at 5 s

    writeFile(dir + "/tap.json", R"([{"tap": "ci/nothing-here"}])");
    EXPECT_EQ(runHost(dir, "--seconds 1 --script " + dir + "/tap.json").status, 2);

    writeFile(dir + "/long.json", R"([{"seconds": 3}])");
    EXPECT_EQ(runHost(dir, "--seconds 1 --script " + dir + "/long.json").status, 3);

    writeFile(dir + "/bad.json", "[{\"wait\": ");
    EXPECT_EQ(runHost(dir, "--seconds 1 --script " + dir + "/bad.json").status, 1);
}

TEST(HostRun, SecretsStayOutOfTheLog) {
    std::string dir = tempDir();
    writeFile(dir + "/scenario.json", R"({"token": "tok-SECRET-1",
        "answers": {"login": [{"native": "onLogin", "after": 1, "args": [0, 200, 0, {"access_token": "tok-SECRET-2"}]}]}})");
    writeFile(dir + "/script.json", R"([{"call": "onLogin", "args": [0, 200, 0, "{\"access_token\":\"tok-SECRET-3\"}"]},
        {"call": "onBuy", "args": [0, 0, "{\"purchaseToken\":\"tok-SECRET-4\"}", "sig-SECRET"]}])");
    HostRun run = runHost(dir, "--seconds 0.5 --scenario " + dir + "/scenario.json --script " + dir + "/script.json");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.events("native", "method", "onLogin").size(), 1u) << run.logText;
    EXPECT_EQ(run.logText.find("SECRET"), std::string::npos) << run.logText;
}

} // namespace
