// The match-3 round as the app lives it: the real host in its own JVM (checked JNI on) walks
// from the title into the lobby against the local server, starts game type 33 from the game
// grid's new-game cell (the server's game list names it there), plays the round to its end and
// comes back to the main menu. The board scores by itself while the player only looks (a hint
// per spell of stillness), so the round ends with a score above 0.
#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <json/json.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kScenario = R"({"language": "en",
  "localUser": {"user_id": "u-local", "nickname": "Player", "mid": "m-0001",
                "profile_image_url": "http://127.0.0.1/profile/u-local.png"},
  "friends": {"friends_info": [], "app_friends_info": []}})";

const char* const kScript = R"([
  {"wait": "scene", "class": "cConnectScene", "timeout": 5},
  {"wait": "node", "path": "title_banner", "timeout": 5}, {"seconds": 0.5}, {"tap": "title_banner/mOk"},
  {"seconds": 0.5}, {"wait": "node", "path": "title_banner"}, {"tap": "title_banner/mOk"},
  {"seconds": 0.5}, {"wait": "node", "path": "title_notice"}, {"tap": "title_notice/mOk"},
  {"seconds": 0.5}, {"wait": "node", "path": "title_notice"}, {"tap": "title_notice/mOk"},
  {"wait": "node", "path": "touchme", "timeout": 2}, {"seconds": 0.5}, {"tap": "touchme"},
  {"wait": "scene", "class": "cMainmenuScene", "timeout": 3}, {"wait": "node", "path": "main/mRoot/weekrank"},
  {"seconds": 0.5},
  {"tap": "main/mRoot/weekrank/mGameSelect"}, {"wait": "node", "path": "main/mRoot/gameSelect"}, {"seconds": 0.3},
  {"tap": "main/mRoot/gameSelect/mCell2/mBtn_Cell2"}, {"wait": "node", "path": "main/mRoot/itemselect"},
  {"tap": "main/mRoot/itemselect/mStart"}, {"wait": "scene", "class": "cM32Scene", "timeout": 5},
  {"seconds": 2}, {"touch": [240, 400]},
  {"wait": "scene", "class": "cMainmenuScene", "timeout": 90}, {"wait": "node", "path": "main/mRoot/weekrank"}
])";

class Match3E2E : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/e2e_match3_XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        m_dir = made;
        // The packed content, with the game list's new-game cell naming game type 33.
        namespace fs = std::filesystem;
        fs::copy(ZUNK_CONTENT_DIR, m_dir + "/content", fs::copy_options::recursive);
        const std::string tablePath = m_dir + "/content/_server/tables/notification.json";
        std::stringstream text;
        text << std::ifstream(tablePath).rdbuf();
        Json::Value table;
        ASSERT_TRUE(eng::parseJson(text.str(), table));
        Json::Value& list = table["client-game-script"];
        ASSERT_TRUE(list["index"].isArray() && list["index"].size() >= 33);
        list["new"] = list["index"][32];
        std::ofstream(tablePath) << Json::FastWriter().write(table);
        ASSERT_TRUE(m_server.start({}, m_dir + "/content")) << m_server.lastError();
    }
    void TearDown() override {
        m_server.stop();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    eng::test::LocalServer m_server;
    std::string m_dir;
};

TEST_F(Match3E2E, ARoundOfGameType33FromTheLobbyScoresAndComesBack) {
    std::ofstream(m_dir + "/scenario.json") << kScenario;
    std::ofstream(m_dir + "/script.json") << kScript;
    const std::string cmd = "ZUNK_CONTENT_URL='" + m_server.baseUrl() + "/' " + ZUNK_JAVA + " -Xcheck:jni -cp " +
                            ZUNK_HOST_CLASSES + " com.quill.host.Main --lib " + ZUNK_LIBGAME_DIR +
                            "/libgame.so --resources " + ZUNK_SOURCE_DIR + "/Resources:" + ZUNK_BINARY_DIR +
                            "/resources --storage " + m_dir + "/storage --log " + m_dir + "/host.log --server " +
                            m_server.gameUrl() + " --scenario " + m_dir + "/scenario.json --script " + m_dir +
                            "/script.json --seconds 120 2>&1";
    std::string output;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
    const int rc = pclose(p);
    ASSERT_TRUE(WIFEXITED(rc));
    ASSERT_EQ(WEXITSTATUS(rc), 0) << output;
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;

    std::vector<std::string> scenes;
    std::ifstream in(m_dir + "/host.log");
    for (std::string line; std::getline(in, line);) {
        Json::Value v;
        if (eng::parseJson(line, v) && v.isObject() && v["ev"] == "scene" && v["class"].isString())
            scenes.push_back(v["class"].asString());
    }
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "cM32Scene");
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    std::smatch m;
    ASSERT_TRUE(std::regex_search(output, m, std::regex("cM32Layer: the round ends with score ([0-9]+)"))) << output;
    EXPECT_GT(std::stoul(m[1].str()), 0u);

    int starts = 0;
    for (const Json::Value& e : m_server.requestLog()) starts += e["cmd"] == "startgame";
    EXPECT_EQ(starts, 1);
}

} // namespace
