// The account's pets and their replies, the care bonus and care missions, the care combos, the
// timed buffs and the item inventory.
#include "tests/catalogue/CatalogueTestSupport.h"

#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountLinks.h"
#include "engine/platform/Clock.h"

#include <climits>
#include <vector>

using namespace cattest;

namespace {

class PetCareTest : public CatalogueTest {
protected:
    cAccount& a() { return g_Account; }
    static Json::Value reply(const char* json) {
        Json::Value v = parse(json);
        v["now"] = kServerNow;
        return v;
    }
};

} // namespace

TEST_F(PetCareTest, PetRecordsAndReplies) {
    // Login: the current pet's charge time is moved by the offset (even from 0), the others' 0.
    a().onPet(reply(R"({"pet_serial": 2, "pets": [
        {"serial": 1, "itemcode": 501, "exp": 10, "coin_charged": 3, "last_coin_charge": 5000},
        {"serial": 2, "itemcode": 502, "exp": 20, "coin_charged": 4, "last_coin_charge": 0}, 7],
        "pet_book": [{"itemcode": 509}, {}]})"));
    EXPECT_EQ(a().getPet(2)->lastCoinCharge, 1000u);
    EXPECT_EQ(a().getPet(1)->lastCoinCharge, 0u);
    EXPECT_EQ(a().getCurrentPetId(), 502);
    EXPECT_TRUE(a().isRegisteredPet(509));
    EXPECT_TRUE(a().isRegisteredPet(0));
    EXPECT_EQ(a().getNewPetList(), (std::list<uint32_t>{1, 2}));

    // "petlist": owned pets stay as they are; every listed serial is new again.
    a().onPets(reply(R"({"pets": [{"serial": 1, "itemcode": 501, "exp": 999}, {"serial": 3, "itemcode": 503}]})"));
    EXPECT_EQ(a().getPet(1)->exp, 10);
    EXPECT_EQ(a().getPet(3)->itemCode, 503);
    EXPECT_EQ(a().getNewPetList(), (std::list<uint32_t>{1, 2, 1, 3}));

    // addPet with a serial already owned keeps the record, still books and lists it.
    a().addPet(3, cAccount::sPet(777, 0, 0, 0));
    EXPECT_EQ(a().getPet(3)->itemCode, 503);
    EXPECT_TRUE(a().isRegisteredPet(777));
    EXPECT_EQ(a().getNewPetList().back(), 3u);
    a().eraseNewPet();
    EXPECT_TRUE(a().getNewPetList().empty());

    // pet/info: only an owned serial changes.
    Json::Value info = parse(R"({"serial": 1, "exp": 40, "coin_charged": 6, "itemcode": 511})");
    info["now"] = kServerNow;
    info["last_coin_charge"] = kServerNow - 5;
    a().onPetBasicInfo(info);
    EXPECT_EQ(a().getPet(1)->exp, 40);
    EXPECT_EQ(a().getPet(1)->itemCode, 511);
    EXPECT_EQ(a().getPet(1)->lastCoinCharge, 0u);   // not the current pet
    info["serial"] = 9;
    a().onPetBasicInfo(info);
    EXPECT_EQ(a().getPet(9), nullptr);

    // pet/select: the new current pet takes the moved charge time.
    info["serial"] = 1;
    a().onPet_Select(info);
    EXPECT_EQ(a().getCurrentPetSerial(), 1u);
    EXPECT_EQ(a().getPet(1)->lastCoinCharge, kDeviceNow - 5);

    // Draw, merge, sell.
    a().setCoin(100);
    EXPECT_EQ(a().onPetgotchaBuy(parse(R"({"serial": 8, "itemcode": 520, "coin": 50,
        "pet-mission-buy": {"current": 2, "next": 5}})")), 8u);
    EXPECT_EQ(a().getCoin(), 50u);
    EXPECT_EQ(a().getPetMissionState(0).current, 2);
    a().onPet_BuyFromPet(parse(R"({"serial": 10, "itemcode": 530, "sacrifice1": 8, "sacrifice2": 3})"));
    EXPECT_NE(a().getPet(10), nullptr);
    EXPECT_EQ(a().getPet(8), nullptr);
    EXPECT_EQ(a().getPet(3), nullptr);
    EXPECT_TRUE(a().isRegisteredPet(520));   // the book keeps a pet once owned
    // A drawn pet that comes under a given-up pet's serial is kept, not erased with it.
    a().onPet_BuyFromPet(parse(R"({"serial": 10, "itemcode": 540, "sacrifice1": 10, "sacrifice2": 77})"));
    ASSERT_NE(a().getPet(10), nullptr);
    EXPECT_EQ(a().getPet(10)->itemCode, 540);
    a().onPet_Sell(parse(R"({"serial": 99, "coin": 70})"));
    EXPECT_EQ(a().getCoin(), 70u);
    EXPECT_EQ(a().getPetInventory().size(), 3u);
    a().onPet_GetCoin(parse(R"({"serial": 1, "coin": 80, "pet-mission-getcoin": {"current": 1, "next": 2}})"));
    EXPECT_EQ(a().getCoin(), 80u);
    EXPECT_EQ(a().getPetMissionState(2).next, 2);
    a().setPetExp(10, 55);
    a().setPetExp(11, 55);
    EXPECT_EQ(a().getPet(10)->exp, 55);

    // The login's current serial names no listed pet: no current pet.
    a().onPet(reply(R"({"pet_serial": 4, "pets": [{"serial": 5, "itemcode": 505}]})"));
    EXPECT_EQ(a().getCurrentPetId(), 0);
    EXPECT_EQ(a().getPetInventory().size(), 1u);
    EXPECT_FALSE(a().isRegisteredPet(520));   // the login replaces the book
}

TEST_F(PetCareTest, CareBonusAndMissions) {
    Json::Value bonus = reply(R"({"cc-bonus": 3, "cc-love": 4, "cc-tutorial": 2})");
    bonus["cc-bonustime"] = kServerNow + 90;
    a().setCareBonus(bonus);
    uint32_t end = 0, value = 0;
    a().getCareBonus(end, value);
    EXPECT_EQ(end, kDeviceNow + 90);
    EXPECT_EQ(value, 3u);
    a().setCareBonus(reply(R"({"cc-bonustime": 0})"));
    EXPECT_EQ(a().getCareBonus().endTime, 0u);
    EXPECT_EQ(a().getCareBonus().tutorial, 2u);   // only when present
    EXPECT_EQ(a().getCareBonus().love, 0u);
    a().setCareBonusLove(6);
    EXPECT_EQ(a().getCareBonus().love, 6u);

    struct Case {
        const char* json;
        int state;
        size_t messages;
    } cases[] = {
        // Without the key the clear counts as known before: only "before-cleared" false is news.
        {R"({"cc-actmission": {"act": 1, "target": 3, "count": 3, "cleared": true}})", 1, 0},
        {R"({"cc-actmission": {"act": 1, "target": 3, "cleared": true, "before-cleared": false}})", 1, 1},
        {R"({"cc-actmission": {"act": 1, "target": 3, "cleared": true, "before-cleared": true}})", 1, 0},
        {R"({"cc-actmission": {"act": 1, "cleared": true, "rewarded": true, "before-cleared": false}})", 2, 0},
        {R"({"cc-actmission": {"act": 0}})", 0, 0},
    };
    for (const Case& c : cases) {
        a().clear();
        a().setCareTodayMission(parse(c.json));
        EXPECT_EQ(a().GetMission().careDayState, c.state) << c.json;
        EXPECT_EQ(a().getLobbyMessageCount(), c.messages) << c.json;
    }
    a().clear();
    a().setCareTodayMission(parse(cases[1].json));
    EXPECT_EQ(a().getLobbyMessages()[0].kind, 13);
    EXPECT_EQ(a().getLobbyMessages()[0].text, "[care: wash]");
    a().setCareWeekMission(parse(R"({"cc-bonusmission": {"target": 10, "count": 10, "cleared": true}})"));
    EXPECT_EQ(a().GetMission().careWeekState, 1);
    ASSERT_EQ(a().getLobbyMessageCount(), 1u);
    a().setCareWeekMission(parse(R"({"cc-bonusmission": {"target": 10, "count": 10, "cleared": true, "before-cleared": false}})"));
    ASSERT_EQ(a().getLobbyMessageCount(), 2u);
    EXPECT_EQ(a().getLobbyMessages()[1].kind, 14);
    EXPECT_EQ(a().getLobbyMessages()[1].text, "[care 10]");
    a().setCareWeekMission(parse(R"({"cc-bonusmission": {"target": 10, "count": 10, "cleared": true, "before-cleared": true}})"));
    EXPECT_EQ(a().getLobbyMessageCount(), 2u);
    a().setCareWeekMission(parse(R"({})"));
    EXPECT_EQ(a().GetMission().careWeekTarget, 10);
    // An act outside 0 to 4 (from a reply) has no name.
    EXPECT_EQ(a().getCareTodayActString(7), "");
    EXPECT_EQ(a().getCareTodayActString(0), "feed");

    // The care act reply: rubies only with "addcash"; a new level drops the pending charge.
    a().setMilk(9);
    a().onCarePay(parse(R"({"cash": 2})"));
    EXPECT_EQ(a().getMilk(), 9u);
    a().onCarePay(parse(R"({"addcash": 1, "cash": 2})"));
    EXPECT_EQ(a().getMilk(), 2u);
    a().addCharacter(7);
    a().setSelectedCharacter(7);
    a().setNextLifeCharge(kDeviceNow + 100);
    a().onCareActExpReward(parse(R"({"addexp": 5, "exp": 600, "newlevel": 2})"));
    EXPECT_EQ(a().getCharacter(7)->level, 2u);
    EXPECT_EQ(a().getNextLifeCharge(), 0u);
}

TEST_F(PetCareTest, CombosBuffsAndInventory) {
    // Each list as the login sends it, and the entries it gives.
    struct ComboCase {
        const char* text;
        std::vector<int> entries;
    } combos[] = {
        {"3,7", {3, 7}},
        {"1,", {1, 0}},       // a comma at the end adds a 0, which the care data and the book skip
        {"3,7,", {3, 7, 0}},
        {"3,,7", {3, 0, 7}},  // an empty piece between commas is a 0 the care data skips
        {",", {0, 0}},
        {"", {}},
        {"x,99999999999,-2", {0, INT_MAX, -2}},   // too large for an int: pinned
    };
    for (const ComboCase& c : combos) {
        Json::Value login(Json::objectValue);
        login["combo4"] = c.text;
        a().setComboInfo(login);
        std::vector<int> got;
        for (int j = 0; j < a().getSuccComboSize(2); ++j) got.push_back(a().getSuccComboIndex(2, j));
        EXPECT_EQ(got, c.entries) << '"' << c.text << '"';
    }
    a().setComboInfo(parse(R"({"combo2": "3,7", "combo3": "3,7,", "combo4": "", "combo5": "2"})"));
    EXPECT_EQ(a().getSuccComboSize(0), 2);
    EXPECT_EQ(a().getSuccComboSize(1), 3);
    EXPECT_EQ(a().getSuccComboSize(2), 0);
    EXPECT_EQ(a().getSuccComboIndex(3, 0), 2);
    a().setComboInfo(parse(R"({"combo2": "1"})"));
    EXPECT_EQ(a().getSuccComboSize(1), 0);   // absent: emptied
    a().setSuccCombo(0, 9);
    a().setSuccCombo(4, 9);
    a().setSuccCombo(-1, 9);
    EXPECT_EQ(a().getSuccComboIndex(0, 1), 9);
    EXPECT_EQ(a().getSuccComboSize(4), 0);
    EXPECT_EQ(a().getSuccComboIndex(0, 2), 0);

    Json::Value buffs = reply(R"({"coinvalue": 10, "expvalue": 20, "scorevalue": 30})");
    buffs["cointime"] = kServerNow + 60;
    buffs["scoretime"] = kServerNow - 60;
    a().setBuffBonus(buffs);
    EXPECT_EQ(a().getBuffBonusEndTime(0), kDeviceNow + 60);
    EXPECT_EQ(a().getBuffBonusCount(), 1);
    a().setBuffBonus(reply(R"({"expvalue": 5})"));
    EXPECT_EQ(a().getBuffBonusEndTime(0), kDeviceNow + 60);   // no "cointime": kept
    EXPECT_EQ(a().getBuffBonusValue(0), 0u);                  // the values are always read
    EXPECT_EQ(a().getBuffBonusValue(1), 5u);
    EXPECT_EQ(a().getBuffBonusEndTime(3), 0u);
    EXPECT_EQ(a().getBuffBonusValue(-1), 0u);

    // At most the first five members, in name order.
    a().setInventoryFromJson(parse(R"({"inventory": {"107": 7, "101": 1, "106": 6, "102": 2, "105": 5, "103": 3, "104": 4}})"));
    EXPECT_EQ(a().getInventory().size(), 5u);
    EXPECT_EQ(a().getInventItemCount(105), 5);
    EXPECT_EQ(a().getInventItemCount(106), 0);
    a().setInventoryFromJson(parse(R"({"inventory": {"301": 2, "400": "x"}})"));
    EXPECT_EQ(a().getInventory().size(), 2u);
    EXPECT_EQ(a().getInventItemCount(400), 0);
    a().setPlusInventItemCount(301);
    EXPECT_EQ(a().getInventItemCount(301), 3);
    a().setInventoryFromJson(parse(R"({})"));
    EXPECT_TRUE(a().getInventory().empty());
}
