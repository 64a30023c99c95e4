/*
 * Gives the pet popup tests a known starting state and the helpers to read the outcome. SetUp
 * fills process-wide objects such as the account, the pet catalogue, the random seed and the
 * request session, and TearDown empties or releases these again so that one test does not colour
 * the next. A test adds pets with own(), opens a popup on the inherited main layer, calls its
 * handlers, answers what it sent through requests, then looks at labels, toasts and boxes. The
 * finders search the main layer's direct children, not deeper.
 */
#pragma once
// Set-up of the pet popup tests: the popup tests' engine, scene and main layer; a small pet
// catalogue (grades 1 to 4, one pet without a charge entry, five gacha kinds) and the pet texts
// in a game-data archive; the UI texts 34 and 66; an account with coins, rubies and owned pets;
// the game requests held for the test to answer.
#include "tests/pet/PetFixture.h"
#include "tests/popup/PopupFixture.h"
#include "tests/support/BoxProbe.h"
#include "tests/support/HeldRequests.h"

#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cRequest.h"
#include "Classes/data/cAccount.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cHintLayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"

#include <string>
#include <vector>

namespace petpopuptest {

// Pets 1, 2 (grade 1), 3 (grade 2), 4 (grade 3, its grade pair has no charge entry), 5 (grade 4).
// Gacha kinds: 0 coin (grade 1), 1 ruby (grades 2-4), 2 ticket (1-2), 3 premium ticket (3-4,
// title 2), 4 coin (grade 4 only).
inline std::string script(const std::string& pets = "") {
    // A caller's pets replace the five defaults as a whole. They are pasted between the brackets
    // of the "Pet" array, so they must be comma-separated objects without a trailing comma.
    const std::string list = pets.empty() ? R"(
    {"PetIndex": 1, "Name": "Kitty", "Grade": 1, "Grade2": 1, "CoinBonus": 1},
    {"PetIndex": 2, "Name": "Pup", "Grade": 1, "Grade2": 1},
    {"PetIndex": 3, "Name": "Fox", "Grade": 2, "Grade2": 1},
    {"PetIndex": 4, "Name": "Owl", "Grade": 3, "Grade2": 2},
    {"PetIndex": 5, "Name": "Dragon", "Grade": 4, "Grade2": 1})"
                                          : pets;
    // "Coin" holds one amount per pet level, level n at index n - 1: pet 1 at level 2 charges up
    // to 110. "LevelupPrice" goes by the current level, so leaving level 2 costs 800; levels 3 to
    // 8 have no price here.
    return R"({"sacrifice-price": 3000, "MaxPetCnt": 5, "Pet": [)" + list + R"(],
  "Gotcha": [
    {"range": [1], "type": 0, "price-type": "coin", "price": 3000, "price_discount": 2700, "type_p": "coin", "title": 1},
    {"range": [2, 4], "type": 1, "price-type": "milk", "price": 30, "price_discount": 27, "type_p": "milk", "title": 1},
    {"range": [1, 2], "type": 2, "price-type": "ticket", "price": 0, "price_discount": 0, "type_p": "ticket", "title": 1},
    {"range": [3, 4], "type": 3, "price-type": "ticket", "price": 0, "price_discount": 0, "type_p": "ticket_premium",
     "title": 2},
    {"range": [4], "type": 4, "price-type": "coin", "price": 100, "price_discount": 90, "type_p": "coin4", "title": 1}],
  "SellPrice": [{"grade": 1, "price": 300}, {"grade": 2, "price": 1000}, {"grade": 3, "price": 3000},
                {"grade": 4, "price": 8000}],
  "LevelupPrice": [{"current_level": 1, "price": 500}, {"current_level": 2, "price": 800},
                   {"current_level": 9, "price": 9000}],
  "ChargeCoin": [
    {"Grade": 1, "Grade2": 1, "Time": 7200, "Coin": [100, 110, 120, 130, 140, 150, 160, 170, 180, 200]},
    {"Grade": 2, "Grade2": 1, "Time": 3600, "Coin": [200, 220, 240, 260, 280, 300, 320, 340, 360, 400]},
    {"Grade": 4, "Grade2": 1, "Time": 3600, "Coin": [500, 520, 540, 560, 580, 600, 620, 640, 660, 700]}],
  "ComposeGradeMax": [{"result": [2, 3, 4, 4, 0]}, {"result": [3, 3, 4, 4, 0]}, {"result": [4, 4, 4, 4, 0]},
                      {"result": [4, 4, 4, 4, 0]}, {"result": [0, 0, 0, 0, 0]}],
  "GotchaString": [{"grade": 1, "text": "%s joined you!"}, {"grade": 4, "text": "A legend: %s!"}]
})";
}

// The position is the text number, so an entry must keep its slot and the order of its %d and %s.
// Slots 14 to 18 stay empty.
inline std::vector<std::string> petTexts() {
    std::vector<std::string> t(25, "");
    t[0] = "%d coins every %d h";
    t[1] = "From the coin draw";
    t[2] = "From the ruby draw";
    t[3] = "Use";
    t[4] = "In use";
    t[5] = "Sell %s for %d?";
    t[6] = "Level up for %d coins? (%d coins)";
    t[7] = "%s brought %d coins";
    t[8] = "Pick two pets";
    t[9] = "%d h %d m";
    t[10] = "You got %d coins";
    t[11] = "Up to %d pets";
    t[12] = "By grade";
    t[13] = "By effect";
    t[19] = "No pick-up now";
    t[20] = "Best grade %d";
    t[21] = "%d coins every hour";
    t[22] = "%d coin every %d h";
    t[23] = "%d coin every hour";
    t[24] = "No such draw";
    return t;
}

class PetPopupTest : public popuptest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        std::string table;
        // One quoted row per text number, ended by CR LF. Rows 34 and 66 get real sentences for
        // tests to compare; the rest read "text 0", "text 1" and so on.
        for (int i = 0; i < 100; ++i)
            table += "\"" + std::string(i == 34 ? "Not enough rubies." : i == 66 ? "Not enough coins." : "text " + std::to_string(i)) +
                     "\"\r\n";
        m_dir.write("string_en/string.csv", table);
        for (const char* sound : {"E_PET_1_STAR", "E_PET_2_STAR", "E_PET_3_STAR", "E_PET_SELECT"})
            m_dir.write(std::string("sound/") + sound + ".ogg", "ogg");
        eng::Random::pinSeed(7);
        loadCatalogue(script());
        // A fixed formula gives the same 512 bytes on each run; the cast keeps the low byte. For i
        // = 8: 787 ^ 1 = 786, stored as 18.
        std::vector<unsigned char> key(512);
        for (int i = 0; i < 512; ++i) key[i] = static_cast<unsigned char>((i * 97 + 11) ^ (i >> 3));
        cCustomEncrypt::setKeyTable(key.data(), key.size());
        cRequest::setSessionId("bsid-1");
        g_Account.clear();
        dropPets();
        // 5000 coins cover the level-up prices 500 and 800 but not 9000; tests of a shortage set
        // their own amount.
        g_Account.setCoin(5000);
        g_Account.setMilk(40);
        requests.install();
    }
    void TearDown() override {
        requests.uninstall();
        g_Account.clear();
        dropPets();
        // An empty catalogue and, below, an archive with one blank text replace the test data,
        // which would otherwise outlive the test in the globals.
        g_petdata.load("{}");
        eng::Random::unpinSeed();
        pettest::installArchive({{"gamedata/none.txt", pettest::textTable({""})}});
        cRequest::setSessionId("");
        PopupTest::TearDown();
    }

    static void loadCatalogue(const std::string& text) {
        pettest::installArchive({{"gamedata/s_petstring.txt", pettest::textTable(petTexts())}});
        // A failed ASSERT_TRUE returns from this function alone; the caller carries on with the
        // failure recorded.
        ASSERT_TRUE(g_petdata.load(text));
    }
    // The account without pets (clear() keeps them).
    static void dropPets() {
        // A copy, because erasePet() changes the inventory while the loop runs.
        const std::map<uint32_t, cAccount::sPet> pets = g_Account.getPetInventory();
        for (const auto& p : pets) g_Account.erasePet(p.first);
        g_Account.setCurrentPetSerial(0);
    }
    // An owned pet; the one in use when current is set.
    static void own(uint32_t serial, int code, int exp, uint32_t charged = 0, bool current = false) {
        // Erasing first lets a test reuse a serial for another pet, as a loop over cases does.
        // Without current, the pet in use stays whichever it was.
        g_Account.erasePet(serial);
        g_Account.addPet(serial, cAccount::sPet(code, exp, charged, current ? static_cast<uint32_t>(eng::Clock::now()) : 0));
        if (current) g_Account.setCurrentPetSerial(serial);
    }
    template <class T>
    T* onMain() const {
        // With several matches the last child wins; without a match the result is null.
        T* found = nullptr;
        for (eng::Node* child : m_main->getChildren())
            if (auto* p = dynamic_cast<T*>(child)) found = p;
        return found;
    }
    template <class T>
    int countOnMain() const {
        int n = 0;
        for (eng::Node* child : m_main->getChildren())
            if (dynamic_cast<T*>(child)) ++n;
        return n;
    }
    static std::string text(eng::Node* node) {
        if (auto* l = dynamic_cast<eng::LabelProtocol*>(node)) return l->getString();
        return "<none>";
    }
    // Null counts as not shown, so an EXPECT_FALSE on this also passes when the node was not
    // found.
    static bool shown(eng::Node* node) { return node && node->isVisible(); }
    std::vector<int> toastCodes() const {
        // One code per toast still on the layer, in child order. Comparing the whole vector
        // therefore also proves that no other toast is there.
        std::vector<int> out;
        for (eng::Node* child : m_main->getChildren())
            if (auto* h = dynamic_cast<cHintLayer*>(child)) out.push_back(h->getResponseResult());
        return out;
    }
    eng::test::BoxView box() const { return eng::test::topBox(m_main); }
    static Json::Value detail(const char* text) { return pettest::json(text); }

    eng::test::HeldRequests requests;
};

} // namespace petpopuptest
