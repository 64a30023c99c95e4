// Where the account hands replies to the pet rules: the login's pets on offer, the round end's pet
// result and pick-up period, and the charge a background alarm asks for.
#include "PetFixture.h"

using namespace pettest;

TEST_F(PetTest, TheRoundEndMovesThePetsExpAndChargeAndSetsThePickUpPeriod) {
    g_petdata.load(repoScript());
    own(12, 3, 0, 0, 0, false);
    own(11, 2, 40, 100, kNow - 50);
    const struct {
        const char* reply;
        uint32_t leveled;
        int exp;
        uint32_t charged, last, eventEnd;
    } kCases[] = {
        // Server 1000 s behind the device: the last charge and the period move by 1000 s.
        {R"({"now": 1699999000, "premiumPetPickUpTime": {"enddate": 1700086400},
             "pet": {"serial": 11, "exp": 55, "newlevel": 4, "addexp": 15, "coin_charged": 200,
                     "last_coin_charge": 1699998990}})", 11, 55, 200, kNow - 10, kNow + 87400},
        // No new level, no period: the period ends.
        {R"({"now": 1699999000, "pet": {"serial": 11, "exp": 60, "newlevel": 0, "coin_charged": 210,
             "last_coin_charge": 1699999000}})", 0, 60, 210, kNow, 0},
        // Another serial than the pet in use keeps no last charge time.
        {R"({"now": 1699999000, "pet": {"serial": 12, "exp": 5, "newlevel": 1, "coin_charged": 7,
             "last_coin_charge": 1699999000}})", 12, 60, 210, kNow, 0},
        // A serial the account lacks, or no pet at all, changes no pet.
        {R"({"now": 1699999000, "pet": {"serial": 99, "exp": 500, "newlevel": 10}})", 0, 60, 210, kNow, 0},
        {R"({"now": 1699999000, "pet": "broken", "premiumPetPickUpTime": {"enddate": 1700000000}})", 0, 60, 210,
         kNow, kNow + 1000},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(g_Account.onPetGameOver(json(c.reply)), c.leveled) << c.reply;
        const cAccount::sPet* pet = g_Account.getPet(11);
        EXPECT_EQ(pet->exp, c.exp) << c.reply;
        EXPECT_EQ(pet->coinCharged, c.charged) << c.reply;
        EXPECT_EQ(pet->lastCoinCharge, c.last) << c.reply;
        EXPECT_EQ(g_petdata.getRareEventEndTime(), c.eventEnd) << c.reply;
    }
    EXPECT_EQ(g_Account.getPet(12)->exp, 5);
    EXPECT_EQ(g_Account.getPet(12)->lastCoinCharge, 0u);
}

TEST_F(PetTest, TheLoginsPetListAndTheBackgroundAlarmUseThePetRules) {
    g_petdata.load(repoScript());
    g_Account.onPet(json(R"({"now": 1699999000, "pet_serial": 11, "pet-list": [1, 2, 8],
        "pets": [{"serial": 11, "itemcode": 2, "exp": 0, "coin_charged": 3000, "last_coin_charge": 1699998000}]})"));
    EXPECT_FALSE(g_petdata.isHidePet(8));
    EXPECT_TRUE(g_petdata.isHidePet(11));
    EXPECT_TRUE(g_petdata.isEnableRare());
    // Pet 2 fills in 3600 s: 3000 charged and 1000 s since the last charge on the device clock.
    EXPECT_EQ(g_petdata.getRemainChargeTime(g_Account.getCurrentPetSerial()), 0u);
    EXPECT_EQ(g_Account.getPet(11)->coinCharged, 3600u);
}
