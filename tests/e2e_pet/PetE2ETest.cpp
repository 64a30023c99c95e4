// The pet rules in the app as it runs: the real host in its own JVM loads the built library,
// connects to the local server (the pet catalogue comes from the downloaded game-data archive, the
// pets from "login"), reaches the main menu and goes to the background, where the account asks
// the pet rules how long the pet in use needs to fill its charge. A pet still charging gets the
// pet-coin alarm; a full one, or a pet the catalogue does not know, gets none.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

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

class PetE2E : public eng::test::LocalServerSuite {
protected:

    // The starting account with the pet in use replaced; created before the login.
    void setPetInUse(const std::string& petJson) {
        ASSERT_EQ(s_server->control("POST", "account",
                                    R"({"usn": "u-pet", "set": {"pet_serial": 11, "pets": [)" + petJson + "]}}"),
                  200);
    }

    // Runs the host; the number of pet-coin alarms it asked the Java side for.
    int alarmsAfterBackground() {
        eng::test::HostRun r =
            eng::test::HostSession().scenario(kScenario).script(kScript).seconds(20).server(*s_server).run();
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.events("scene", "class", "cMainmenuScene").size(), 1u) << r.output;
        return r.javaCount("startAlram");
    }

};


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
