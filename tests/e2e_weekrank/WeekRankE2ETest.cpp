// The weekly ranking as the app lives it: the real host in its own JVM (checked JNI on) loads
// the built library, walks from the title into the lobby against the local server, and the
// home panel lists the friends of the server's table by score with their pictures fetched into
// the store; a life sent from the top row goes through the confirmation to the server.
#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct HostRun {
    int status = -1;
    std::string output;
    std::string logText;   // the log without the scene dumps
    std::vector<Json::Value> log;

    std::vector<std::string> dumps() const {
        std::vector<std::string> out;
        for (const Json::Value& e : log)
            if (e["ev"] == "dump" && e["text"].isString()) out.push_back(e["text"].asString());
        return out;
    }
};

// From the title through the four notices and the touch screen into the lobby.
const char* const kToLobby = R"(
  {"wait": "scene", "class": "cConnectScene", "timeout": 5},
  {"wait": "node", "path": "title_banner", "timeout": 5}, {"seconds": 0.5}, {"tap": "title_banner/mOk"},
  {"seconds": 0.5}, {"wait": "node", "path": "title_banner"}, {"tap": "title_banner/mOk"},
  {"seconds": 0.5}, {"wait": "node", "path": "title_notice"}, {"tap": "title_notice/mOk"},
  {"seconds": 0.5}, {"wait": "node", "path": "title_notice"}, {"tap": "title_notice/mOk"},
  {"wait": "node", "path": "touchme", "timeout": 2}, {"seconds": 0.5}, {"tap": "touchme"},
  {"wait": "scene", "class": "cMainmenuScene", "timeout": 3}, {"wait": "node", "path": "main/mRoot/weekrank"},
  {"seconds": 1.0})";

class WeekRankE2E : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_server = new eng::test::LocalServer();
        ASSERT_TRUE(s_server->start()) << s_server->lastError();
    }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(s_server, nullptr);
        ASSERT_TRUE(s_server->reset());
        char pattern[] = "/tmp/e2e_weekrank_XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        m_dir = made;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    std::string scenario() const {
        const std::string pictures = s_server->baseUrl() + "/profile/";
        auto player = [&](const char* id, const char* name) {
            return std::string(R"({"user_id": ")") + id + R"(", "nickname": ")" + name +
                   R"(", "profile_image_url": ")" + pictures + id + R"(.png"})";
        };
        return R"({"language": "en", "localUser": )" + player("u-local", "Player") +
               R"(, "friends": {"friends_info": [], "app_friends_info": [)" + player("u-bo", "Bo") + "," +
               player("u-kai", "Kai") + "," + player("u-mimi", "Mimi") + "]}}";
    }

    HostRun run(const std::string& steps, double seconds = 30) {
        std::ofstream(m_dir + "/scenario.json") << scenario();
        std::ofstream(m_dir + "/script.json") << "[" << kToLobby << "," << steps << "]";
        char secondsText[32];
        std::snprintf(secondsText, sizeof secondsText, "%g", seconds);
        const std::string cmd = "ZUNK_CONTENT_URL='" + s_server->baseUrl() + "/' " + ZUNK_JAVA +
                                " -Xcheck:jni -cp " + ZUNK_HOST_CLASSES + " com.quill.host.Main --lib " +
                                ZUNK_LIBGAME_DIR + "/libgame.so --resources " + ZUNK_SOURCE_DIR + "/Resources:" +
                                ZUNK_BINARY_DIR + "/resources --storage " + m_dir + "/storage --log " + m_dir +
                                "/host.log --server " + s_server->gameUrl() + " --scenario " + m_dir +
                                "/scenario.json --script " + m_dir + "/script.json --seconds " + secondsText + " 2>&1";
        HostRun r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
        const int rc = pclose(p);
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        std::ifstream in(m_dir + "/host.log");
        for (std::string line; std::getline(in, line);) {
            Json::Value v;
            if (eng::parseJson(line, v) && v.isObject()) r.log.push_back(v);
            if (line.find("\"ev\":\"dump\"") == std::string::npos) r.logText += line + "\n";
        }
        if (r.output.find("WARNING") != std::string::npos) ADD_FAILURE() << "JVM: " << r.output;
        return r;
    }
    // Results of a game command the server answered since the reset.
    std::vector<int> results(const std::string& name) const {
        std::vector<int> out;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == name) out.push_back(e["result"].isInt() ? e["result"].asInt() : -1);
        return out;
    }

    static eng::test::LocalServer* s_server;
    std::string m_dir;
};

eng::test::LocalServer* WeekRankE2E::s_server = nullptr;

TEST_F(WeekRankE2E, TheFriendsAreListedByScoreAndALifeGoesThrough) {
    const HostRun r = run(R"(
      {"dump": true},
      {"tap": "main/mRoot/weekrank/mLife"}, {"wait": "node", "path": "main/okcancel"}, {"seconds": 0.5},
      {"tap": "main/okcancel/mOk"}, {"seconds": 1.5}, {"dump": true})");
    ASSERT_EQ(r.status, 0) << r.logText.substr(r.logText.size() > 1500 ? r.logText.size() - 1500 : 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
    const std::vector<std::string> dumps = r.dumps();
    ASSERT_EQ(dumps.size(), 2u) << r.output;

    // Kai 26010, Mimi 18450, Bo 9200, then the new player with no score yet.
    const std::string& ranking = dumps[0];
    const size_t kai = ranking.find("Kai"), mimi = ranking.find("Mimi"), bo = ranking.find("Bo\""),
                 me = ranking.find("Player");
    ASSERT_NE(kai, std::string::npos) << ranking;
    ASSERT_NE(mimi, std::string::npos);
    ASSERT_NE(bo, std::string::npos);
    ASSERT_NE(me, std::string::npos);
    EXPECT_LT(kai, mimi);
    EXPECT_LT(mimi, bo);
    EXPECT_LT(bo, me);

    EXPECT_EQ(results("message"), std::vector<int>{0});
    for (const Json::Value& e : s_server->requestLog())
        if (e["cmd"] == "message") {
            EXPECT_EQ(e["params"]["to"], "u-kai");
            EXPECT_EQ(e["params"]["key"], "sendlife");
            EXPECT_FALSE(e["params"].isMember("wakeup"));
        }
    // The pictures of the rows landed in the store's folder.
    EXPECT_TRUE(std::filesystem::exists(m_dir + "/storage/pictures/u-kai.png"));
}

} // namespace
