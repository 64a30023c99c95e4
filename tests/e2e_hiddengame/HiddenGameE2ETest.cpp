// The hidden bonus game end to end: the real host in its own JVM walks into the lobby against
// the local server. A life sent while the roulette's offer is due comes back with the offer,
// which the server records as the bonus round it owes; the lobby opens the bonus game's entry
// popup, its start button makes the bonus scene, and a scripted player works the pump on the
// side where coins lie in its reach. The end reports the coins caught with "hiddengameover",
// the server accepts the report of the round it offered, and the lobby comes back.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using eng::test::HostRun;

const char* const kOffer = R"({"cash": 100, "rouletteGacha": {"gachaPoint": 1, "bonusGameCoin": 10,
  "isGachaPopUpEnable": true,
  "rewardScript": {"1": {"a": {"scales": [{"scale": 2}, {"scale": 2}, {"scale": 2}, {"scale": 2}]}}},
  "todayMissionScript": {"m1": {"type": "score", "mission_score": 50000, "amount": 3}}}})";

// A tap on a pump's button while a gold coin (either look) lies in that pump's reach.
std::string pumpWhenCoin() {
    std::string steps;
    for (const char* side : {R"("water_bt01.png"}, "optional": true, "whenLive": {"frame": "water_coin_gold.png", "inside": [0, 320, 135, 800]}})",
                             R"("water_bt03.png"}, "optional": true, "whenLive": {"frame": "water_coin_gold.png", "inside": [345, 320, 480, 800]}})"})
        steps += (steps.empty() ? "" : ", ") + std::string(R"({"tap": {"frame": )") + side;
    return steps;
}

// The seed pins the library's and the host's random picks and the server's clock stands where the
// seeded device clock starts, so the round catches the same coins every time.
TEST(HiddenGameE2E, TheOfferedBonusGameCatchesCoinsReportsThemAndGoesBackToTheLobby) {
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start({"--now", std::to_string(eng::test::kSeededStart)})) << server.lastError();
    ASSERT_EQ(server.control("POST", "account", std::string(R"({"usn": "u-local", "set": )") + kOffer + "}"), 200);
    const std::string script = eng::test::lobbyWalkThen(std::string(R"([
  {"tap": "main/mRoot/weekrank/mLife"}, {"wait": "node", "path": "main/okcancel"}, {"seconds": 0.5},
  {"tap": "main/okcancel/mOk"},
  {"wait": "node", "path": "main/coinbonus", "timeout": 10}, {"seconds": 0.5},
  {"tap": "main/coinbonus/mStartBtn"},
  {"wait": "scene", "class": "HIScene", "timeout": 5}, {"seconds": 1.0},
  {"repeat": [)") + pumpWhenCoin() + R"(],
   "every": 0.2, "until": {"wait": "request", "command": "hiddengameover"}, "timeout": 50},
  {"repeat": [{"tap": {"name": "mOk"}, "optional": true}], "every": 0.5,
   "until": {"wait": "scene", "class": "cMainmenuScene"}, "timeout": 15},
  {"seconds": 0.5}])");
    ASSERT_FALSE(script.empty());
    const HostRun r = eng::test::HostSession()
                          .scenario(eng::test::sessionFile("demo.scenario.json"))
                          .script(script)
                          .seed(41)
                          .seconds(150)
                          .server(server)
                          .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.logText;

    const std::vector<std::string> scenes = r.sceneClasses();
    int bonus = -1;
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == "HIScene") bonus = static_cast<int>(i);
    ASSERT_GE(bonus, 0) << "the entry popup's start makes the bonus game's scene";
    ASSERT_LT(static_cast<size_t>(bonus) + 1, scenes.size());
    EXPECT_EQ(scenes[bonus + 1], "cMainmenuScene");

    std::vector<Json::Value> reports;
    for (const Json::Value& e : server.requestLog())
        if (e["cmd"] == "hiddengameover") reports.push_back(e);
    ASSERT_EQ(reports.size(), 1u);
    const Json::Value& p = reports[0]["params"];
    EXPECT_EQ(p["cointype"], "gold") << "the entry popup plays for gold";
    EXPECT_EQ(p["ruby"], "0");
    ASSERT_TRUE(p["count"].isString());
    const long count = std::atol(p["count"].asCString());
    EXPECT_EQ(count, 65) << "seed 41 with the clock pinned catches 65 coins";
    EXPECT_EQ(reports[0]["result"], 0) << "the server owed this round";

    int catches = 0, pumps = 0;
    for (const Json::Value& e : r.events("sound")) {
        const std::string path = e["path"].isString() ? e["path"].asString() : "";
        if (path.find("E_BONUS_COIN_02") != std::string::npos) ++catches;
        if (path.find("E_BUBBLE_L") != std::string::npos || path.find("E_BUBBLE_R") != std::string::npos) ++pumps;
    }
    EXPECT_GE(catches, count) << "every coin counted was a catch the player heard";
    EXPECT_GT(pumps, 5) << "the pumps worked";
    for (const char* missing : {"[missing] file", "[missing] frame", "[missing] timeline", "[missing] loader"})
        EXPECT_EQ(r.logText.find(missing), std::string::npos) << missing;
}

} // namespace
