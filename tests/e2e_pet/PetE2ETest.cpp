// The pet rules in the app as it runs: the real host in its own JVM loads the built library,
// connects to the local server (the pet catalogue comes from the downloaded game-data archive, the
// pets from "login"), reaches the main menu and goes to the background, where the account asks
// the pet rules how long the pet in use needs to fill its charge. A pet still charging gets the
// pet-coin alarm; a full one, or a pet the catalogue does not know, gets none.
#include "tests/support/LocalServer.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kScenario = R"({
  "language": "en",
  "localUser": {"user_id": "u-pet", "nickname": "Player", "mid": "m-0002",
                "profile_image_url": "http://127.0.0.1/profile/u-pet.png"},
  "friends": {"friends_info": [], "app_friends_info": []}
})";

// Through the notices and the touch screen to the main menu, a moment there, then away.
const char* const kScript = R"([
  {"wait": "scene", "class": "cConnectScene", "timeout": 5},
  {"wait": "node", "path": "title_banner", "timeout": 5}, {"seconds": 0.5}, {"tap": "title_banner/mOk"},
  {"seconds": 0.5}, {"wait": "node", "path": "title_banner"}, {"tap": "title_banner/mOk"},
  {"seconds": 0.5}, {"wait": "node", "path": "title_notice"}, {"tap": "title_notice/mOk"},
  {"seconds": 0.5}, {"wait": "node", "path": "title_notice"}, {"tap": "title_notice/mOk"},
  {"wait": "node", "path": "touchme", "timeout": 2}, {"seconds": 0.5}, {"tap": "touchme"},
  {"wait": "scene", "class": "cMainmenuScene", "timeout": 3}, {"seconds": 1},
  {"background": true}, {"seconds": 0.2}
])";

class PetE2E : public ::testing::Test {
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
        char pattern[] = "/tmp/e2e_pet_XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        m_dir = made;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // The starting account with the pet in use replaced; created before the login.
    void setPetInUse(const std::string& petJson) {
        ASSERT_EQ(s_server->control("POST", "account",
                                    R"({"usn": "u-pet", "set": {"pet_serial": 11, "pets": [)" + petJson + "]}}"),
                  200);
    }

    // Runs the host; the number of pet-coin alarms it asked the Java side for.
    int alarmsAfterBackground() {
        std::ofstream(m_dir + "/scenario.json") << kScenario;
        std::ofstream(m_dir + "/script.json") << kScript;
        const std::string cmd = "ZUNK_CONTENT_URL='" + s_server->baseUrl() + "/' " + std::string(ZUNK_JAVA) +
                                " -Xcheck:jni -cp " + ZUNK_HOST_CLASSES + " com.quill.host.Main --lib " +
                                ZUNK_LIBGAME_DIR + "/libgame.so --resources " + ZUNK_SOURCE_DIR + "/Resources:" +
                                ZUNK_BINARY_DIR + "/resources --storage " + m_dir + "/storage --log " + m_dir +
                                "/host.log --server " + s_server->gameUrl() + " --scenario " + m_dir +
                                "/scenario.json --script " + m_dir + "/script.json --seconds 20 2>&1";
        std::string output;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
        const int rc = pclose(p);
        EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << output;
        std::istringstream out(output);
        std::string line;
        while (std::getline(out, line))
            if (line.find("WARNING") != std::string::npos) ADD_FAILURE() << "JVM: " << line;

        int alarms = 0;
        bool mainMenu = false;
        std::ifstream in(m_dir + "/host.log");
        Json::CharReaderBuilder builder;
        while (std::getline(in, line)) {
            Json::Value v;
            std::string errors;
            std::istringstream s(line);
            if (!Json::parseFromStream(builder, s, &v, &errors) || !v.isObject()) continue;
            if (v["ev"] == "scene" && v["class"] == "cMainmenuScene") mainMenu = true;
            if (v["ev"] == "java" && v["method"] == "startAlram") ++alarms;
        }
        EXPECT_TRUE(mainMenu) << output;
        return alarms;
    }

    static eng::test::LocalServer* s_server;
    std::string m_dir;
};

eng::test::LocalServer* PetE2E::s_server = nullptr;

} // namespace

TEST_F(PetE2E, APetStillChargingGetsItsAlarmWhenTheAppGoesAway) {
    // The starting account: pet 1 in use, 30 of its 3600 s charged a minute before the login.
    EXPECT_EQ(alarmsAfterBackground(), 1);
}

TEST_F(PetE2E, AFullPetOrOneTheCatalogueLacksGetsNoAlarm) {
    setPetInUse(R"({"serial": 11, "itemcode": 12, "exp": 0, "coin_charged": 14400, "last_coin_charge": 1})");
    EXPECT_EQ(alarmsAfterBackground(), 0);
    ASSERT_TRUE(s_server->reset());
    setPetInUse(R"({"serial": 11, "itemcode": 501, "exp": 0, "coin_charged": 0, "last_coin_charge": 1})");
    EXPECT_EQ(alarmsAfterBackground(), 0);
}
