// The care scene as the app lives it in the real host (its own JVM, checked JNI on) against the
// local server, on a pinned seed with the server's clock pinned to the device's start, as
// scripts/demo --seed runs them: from the profile into the care scene, a fish that earns
// experience leaves the character's progress where the server counts it (in the care UI, after
// leaving and coming back, and in the profile), and once the script's clock step has moved both
// clocks past the food's cool-down the same act is taken again without paying.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/support/SceneDump.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using eng::test::HostRun;
using eng::test::HostSession;

// The device's start under a pinned seed (host/README.md: 2026-03-02T09:00:00Z).
constexpr long kPinnedStart = 1772442000;

using eng::test::labelText;

// The profile from the main menu's button, with a dump of it.
const char* const kProfile = R"(
  {"tap": "main/myInfoButton"}, {"wait": "node", "path": "main/werank_myinfo", "timeout": 3}, {"seconds": 0.6},
  {"dump": true})";

// The food group's fish dropped on the cat, and time for the reply and the cat's reaction.
const char* const kFeed = R"(
  {"tap": "careui/mButtonMeal"}, {"seconds": 0.4}, {"tap": "careui/mButton1"}, {"seconds": 0.6},
  {"drag": {"from": {"name": "object"}, "to": {"name": "cat"}}, "seconds": 0.6}, {"seconds": 3.0})";

class CareHostE2E : public eng::test::LocalServerSuite {};

} // namespace

TEST_F(CareHostE2E, AnActsExperienceStaysAsTheServerCountsItAndTheClockStepEndsTheCoolDownOnBothSides) {
    // Character 7 (worn) at 1539 of level 3 (1500 to 3500): 1 %; a fish pays 5, so 2 % after.
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {"charcterlist": [
        {"character": 1, "level": 1, "exp": 0}, {"character": 7, "level": 3, "exp": 1539}]}})"),
              200);
    ASSERT_TRUE(s_server->settings(R"({"now": )" + std::to_string(kPinnedStart) + "}"));
    const std::string steps = std::string(kProfile) + R"(,
  {"tap": "main/werank_myinfo/care"}, {"wait": "scene", "class": "CAREScene", "timeout": 5}, {"seconds": 1.5},
  {"dump": true},)" + kFeed + R"(, {"dump": true},
  {"clockForward": 1900}, {"seconds": 1.1},)" + kFeed + R"(,
  {"back": true}, {"wait": "scene", "class": "cMainmenuScene", "timeout": 5}, {"seconds": 1.5},
  {"back": true}, {"wait": "node", "path": "main/mRoot/weekrank", "timeout": 3}, {"seconds": 0.8},)" +
                              kProfile + R"(,
  {"tap": "main/werank_myinfo/care"}, {"wait": "scene", "class": "CAREScene", "timeout": 5}, {"seconds": 1.5},
  {"dump": true}])";
    const HostRun r = HostSession()
                          .scenario(eng::test::sessionFile("demo.scenario.json"))
                          .script(eng::test::lobbyWalkThen("[" + steps))
                          .seed(7)
                          .seconds(150)
                          .server(*s_server)
                          .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.logText.substr(r.logText.size() > 6000 ? r.logText.size() - 6000 : 0);

    // Both fish were taken, the second after the clock step without paying: the server's
    // clock had moved with the device's.
    std::vector<Json::Value> acts;
    for (const Json::Value& e : s_server->requestLog())
        if (e["cmd"] == "catcare/act") acts.push_back(e);
    ASSERT_EQ(acts.size(), 2u);
    for (const Json::Value& act : acts) {
        EXPECT_EQ(act["result"], 0) << act;
        EXPECT_FALSE(act["params"].isMember("usecash")) << act;
    }
    const std::vector<Json::Value> moved = r.events("serverClock");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0]["moved"], true);

    // Where the experience stands: profile, care UI, after the act, the profile and the care
    // UI of a later visit.
    std::vector<std::string> dumps;
    for (const Json::Value& e : r.events("dump")) dumps.push_back(e["text"].asString());
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(labelText(dumps[0], "mMaxLevel"), "1%");
    EXPECT_EQ(labelText(dumps[1], "mPercent"), "1%");
    EXPECT_EQ(labelText(dumps[2], "mPercent"), "2%");
    EXPECT_EQ(labelText(dumps[3], "mMaxLevel"), "2%");
    EXPECT_EQ(labelText(dumps[4], "mPercent"), "2%");
    // The server counts both fish.
    for (const Json::Value& c : s_server->account("u-local")["charcterlist"]) {
        if (c["character"] == 7) {
            EXPECT_EQ(c["exp"].asUInt(), 1549u);
        }
    }
}
