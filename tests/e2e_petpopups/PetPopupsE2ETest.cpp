// The pet info and the pet level-up result as the app lives them: the real host in its own JVM
// walks into the lobby against the local server, opens the item screen of the first game and its
// pet info, collects the pet's full charge and levels the pet up, with the level-up result after;
// and a round whose "gameover" raises the pet's level shows that result once the round is over.
// The server keeps the account: its coins and the pet after the walk are the test's proof.
#include "PetE2EFixture.h"

#include <string>
#include <vector>

namespace {

// From the ranking through the game list to the first game's item screen. A newcomer's guide
// there may take the first touch, so the buttons below are tapped until they answer.
const char* const kToItemScreen = R"(
  {"tap": "main/mRoot/weekrank/mGameSelect"}, {"wait": "node", "path": "main/mRoot/gameSelect"}, {"seconds": 0.3},
  {"tap": "main/mRoot/gameSelect/cell/mSelectButton"}, {"wait": "node", "path": "main/mRoot/itemselect"},
  {"seconds": 0.5})";

// The pet info from the pet panel: collect (its box), level up (question, then the result popup).
const char* const kPetInfoSteps = R"(
  {"repeat": [{"tap": "main/mRoot/itemselect/petInfo"}], "every": 0.6,
   "until": {"wait": "node", "path": "main/pet_info"}, "timeout": 5}, {"seconds": 0.5},
  {"tap": "main/pet_info/mGetCoinButton"},
  {"wait": "node", "path": "main/okpopup", "timeout": 3},
  {"seconds": 0.5}, {"tap": "main/okpopup/mOk"}, {"seconds": 0.5},
  {"tap": "main/pet_info/levelupButton"},
  {"wait": "node", "path": "main/okcancel", "timeout": 2}, {"seconds": 0.5}, {"tap": "main/okcancel/mOk"},
  {"wait": "node", "path": "main/pet_levelup", "timeout": 3}, {"seconds": 0.6},
  {"tap": "main/pet_levelup/mOk"}, {"seconds": 0.5},
  {"tap": "main/pet_info/closeButton"}, {"seconds": 0.5}])";

// A round started there that ends with no score; the result popup is closed, then the pet's.
const char* const kRoundSteps = R"(
  {"repeat": [{"tap": "main/mRoot/itemselect/mStart", "optional": true},
              {"tap": {"name": "trialDecline", "pick": "first"}, "optional": true}], "every": 0.6,
   "until": {"wait": "node", "path": "gameui"}, "timeout": 5},
  {"repeat": [{"touch": [240, 400], "whenLive": {"class": "cGameTutorialLayer"}},
              {"tap": {"name": "mDecline", "pick": "first"}, "optional": true}], "every": 0.5,
   "until": {"wait": "node", "path": "score"}, "timeout": 80}, {"seconds": 3.5}, {"tap": "score/mOk"},
  {"wait": "popup", "class": "cPetLevelUpLayer", "timeout": 5}, {"seconds": 0.6},
  {"tap": "pet_levelup/mOk"}, {"seconds": 0.5}, {"wait": "scene", "class": "cMainmenuScene", "timeout": 5}])";

using PetPopupsE2E = petE2E::PetWalkE2E;

TEST_F(PetPopupsE2E, ThePetInfoCollectsAFullChargeAndLevelsThePetUp) {
    // Pet 11 (kind 1, grade 1: 3600 s to fill, 150 coins at level 6) in use with a full charge.
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {"coin": 5000, "pet_serial": 11,
      "pets": [{"serial": 11, "itemcode": 1, "exp": 120, "coin_charged": 3600, "last_coin_charge": 1}]}})"),
              200);
    const eng::test::HostRun r = run(std::string(kToItemScreen) + "," + kPetInfoSteps, 60);
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_EQ(commandResults({"pet/getcoin", "pet/levelup"}), (std::vector<std::string>{"pet/getcoin 0", "pet/levelup 0"}));
    const Json::Value p = pet(11);
    EXPECT_EQ(p["exp"].asInt(), 150);           // level 7
    EXPECT_EQ(p["coin_charged"].asInt(), 0);
    EXPECT_EQ(s_server->account("u-local")["coin"].asInt(), 5000 + 150 - 3000);
    EXPECT_EQ(popups(r, "cPetLevelUpLayer"), 1) << r.logText;
}

TEST_F(PetPopupsE2E, ARoundThatRaisesThePetsLevelShowsItsResultAfterTheRound) {
    // 9 exp: one round's 5 take the pet to level 2.
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {"pet_serial": 11,
      "pets": [{"serial": 11, "itemcode": 1, "exp": 9, "coin_charged": 0, "last_coin_charge": 1}]}})"),
              200);
    const eng::test::HostRun r = run(std::string(kToItemScreen) + "," + kRoundSteps, 150);
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    EXPECT_EQ(commandResults({"gameover"}), (std::vector<std::string>{"gameover 0"}));
    EXPECT_EQ(pet(11)["exp"].asInt(), 14);
    EXPECT_EQ(popups(r, "cPetLevelUpLayer"), 1) << r.logText;
}

} // namespace
