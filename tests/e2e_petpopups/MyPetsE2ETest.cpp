// My pets and the own profile as the app lives them: the real host in its own JVM walks into the
// lobby against the local server. From the ranking panel's pet button my pets lists the pets, a
// row opens the pet info, the coin draw runs through "pet/buy" to its result, the draw from two
// gives up two pets, and the book opens. From the main menu's profile button the profile opens,
// switches tabs, changes the pet through my pets, levels it up and enters the care scene. The
// server keeps the account: its pets after the walk are the test's proof.
#include "PetE2EFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char* const kThreePets = R"({"usn": "u-local", "set": {"coin": 20000, "pet_serial": 11,
  "pets": [{"serial": 11, "itemcode": 1, "exp": 120, "coin_charged": 0, "last_coin_charge": 1},
           {"serial": 12, "itemcode": 8, "exp": 0, "coin_charged": 0, "last_coin_charge": 1},
           {"serial": 13, "itemcode": 5, "exp": 0, "coin_charged": 0, "last_coin_charge": 1}]}})";

// My pets from the ranking panel: a row's pet info, the coin draw, the draw from two, the book.
const char* const kMyPetsSteps = R"(
  {"tap": "main/mRoot/weekrank/petList"}, {"wait": "node", "path": "main/pet_mypet", "timeout": 3}, {"seconds": 0.6},
  {"tap": {"class": "cPetInventoryCell", "pick": "first", "centre": "box"}},
  {"wait": "node", "path": "main/pet_info", "timeout": 3}, {"seconds": 0.5},
  {"tap": "main/pet_info/closeButton"}, {"seconds": 0.6},
  {"tap": "main/pet_mypet/coin"}, {"wait": "node", "path": "main/pet_gotcha_rank", "timeout": 3}, {"seconds": 0.6},
  {"tap": "main/pet_gotcha_rank/mGotcha"}, {"wait": "node", "path": "main/pet_congratulation", "timeout": 3},
  {"seconds": 0.8}, {"tap": "main/pet_congratulation/mOk"}, {"seconds": 0.6},
  {"tap": "main/pet_gotcha_rank/mOk"}, {"seconds": 0.6},
  {"tap": "main/pet_mypet/compose"}, {"wait": "node", "path": "main/pet_gotcha", "timeout": 3}, {"seconds": 0.6},
  {"tap": {"name": "select", "pick": "nearest", "near": [100, 280]}}, {"seconds": 0.3},
  {"tap": {"name": "select", "pick": "nearest", "near": [240, 280]}}, {"seconds": 0.3},
  {"tap": "main/pet_gotcha/mGacha"}, {"wait": "node", "path": "main/pet_congratulation", "timeout": 3},
  {"seconds": 0.8}, {"tap": "main/pet_congratulation/mOk"}, {"seconds": 0.6},
  {"tap": "main/pet_gotcha/mClose"}, {"seconds": 0.6},
  {"tap": "main/pet_mypet/book"}, {"wait": "node", "path": "main/pet_book", "timeout": 3}, {"seconds": 0.6},
  {"tap": "main/pet_book/ok"}, {"seconds": 0.6},
  {"tap": "main/pet_mypet/close"}, {"seconds": 0.6})";

// The profile: tabs, the pet changed through my pets, its level-up, then the care scene.
const char* const kProfileSteps = R"(
  {"tap": "main/myInfoButton"}, {"wait": "node", "path": "main/werank_myinfo", "timeout": 3}, {"seconds": 0.5},
  {"tap": "main/werank_myinfo/mEvery"}, {"seconds": 0.3}, {"tap": "main/werank_myinfo/mOlympic"}, {"seconds": 0.3},
  {"tap": "main/werank_myinfo/changePet"}, {"wait": "node", "path": "main/werank_myinfo/pet_mypet", "timeout": 3},
  {"seconds": 0.6},
  {"tap": {"class": "cPetInventoryCell", "pick": "nearest", "near": [240, 426], "centre": "box"}},
  {"wait": "node", "path": "main/pet_info", "timeout": 3}, {"seconds": 0.5},
  {"tap": "main/pet_info/mUseButton"}, {"seconds": 0.8},
  {"tap": "main/werank_myinfo/pet_mypet/close"}, {"seconds": 0.6},
  {"tap": "main/werank_myinfo/petLevelUp"}, {"wait": "node", "path": "main/okcancel", "timeout": 3}, {"seconds": 0.5},
  {"tap": "main/okcancel/mOk"}, {"wait": "node", "path": "main/pet_levelup", "timeout": 3}, {"seconds": 0.6},
  {"tap": "main/pet_levelup/mOk"}, {"seconds": 0.5},
  {"tap": "main/werank_myinfo/care"}, {"wait": "scene", "class": "CAREScene", "timeout": 5})";

using MyPetsE2E = petE2E::PetWalkE2E;

TEST_F(MyPetsE2E, MyPetsOpensThePetInfoDrawsAndTheBook) {
    ASSERT_EQ(s_server->control("POST", "account", kThreePets), 200);
    const eng::test::HostRun r = run(kMyPetsSteps, 90);
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;
    EXPECT_EQ(commandResults({"pet/buy"}), (std::vector<std::string>{"pet/buy 0", "pet/buy 0"}));
    // Three, one drawn with coins, then two given up for one.
    const std::vector<uint32_t> left = serials();
    EXPECT_EQ(left.size(), 3u);
    EXPECT_EQ(std::count(left.begin(), left.end(), 11u), 1);   // the pet in use is never given up
    EXPECT_EQ(popups(r, "cPetInventoryLayer"), 1) << r.logText;
    EXPECT_EQ(popups(r, "cPetInfoLayer"), 1);
    EXPECT_EQ(popups(r, "cPetGochaResultLayer"), 2);
    EXPECT_EQ(popups(r, "cPetBookPopupLayer"), 1);
}

TEST_F(MyPetsE2E, TheProfileChangesAndLevelsThePetThenEntersCare) {
    ASSERT_EQ(s_server->control("POST", "account", kThreePets), 200);
    const eng::test::HostRun r = run(kProfileSteps, 90);
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;
    EXPECT_EQ(commandResults({"friendinfo", "pet/select", "pet/levelup", "catcare/info"}),
              (std::vector<std::string>{"friendinfo 0", "pet/select 0", "pet/levelup 0", "catcare/info 0"}));
    const Json::Value account = s_server->account("u-local");
    const uint32_t worn = account["pet_serial"].asUInt();
    EXPECT_NE(worn, 11u);
    for (const Json::Value& p : account["pets"])
        if (p["serial"].asUInt() == worn) {
            EXPECT_GT(p["exp"].asInt(), 0);
        }
    EXPECT_EQ(popups(r, "cUserInfoLayer"), 1) << r.logText;
}

} // namespace
