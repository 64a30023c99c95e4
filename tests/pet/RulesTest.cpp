// The pet rules: levels at each boundary of the experience table, the coin charge driven by the
// device clock (set back, twice in a second, clamped levels), the effect text with exact texts and
// with formats that do not match, the pets on offer, the pick-up period and the guide counter.
#include "PetFixture.h"

#include <algorithm>
#include <set>
#include <tuple>

using namespace pettest;

namespace {

// Grade pair (1, 1) charges in 3600 s, (2, 1) in 7200 s; coins rise by level.
const char* const kScript = R"({
  "Pet": [
    {"PetIndex": 1, "Name": "Kitty", "Grade": 1, "Grade2": 1, "ScoreBonus": 20, "TargetGamename": "Touch Zunk",
     "Effect": [2]},
    {"PetIndex": 2, "Name": "Fox", "Grade": 2, "Grade2": 1, "ScoreBonus": 3, "TargetGamename": "All games",
     "CareBonus": 4, "Footstamp": 2, "CoinBonus": 5, "Effect": [2, 9], "EffectDesc": "Time +5 s, 100%% fun"},
    {"PetIndex": 3, "Name": "Owl", "Grade": 3, "Grade2": 2},
    {"PetIndex": 4, "Name": "Bat", "Grade": 2, "Grade2": 1, "Effect": [9, 2]}
  ],
  "EffectString": [{"ScoreBonus": "%s score +%d%%"}, {"CareBonus": "Care +%d"}, {"FootStamp": "Footstamps +%d"},
                   {"CoinBonus": "Coins +%d"}],
  "GotchaString": [{"grade": 1, "text": "%s joined you!"}, {"grade": 2, "text": "%d %s"}],
  "CheerString": ["one", "two", "three", "four", "five"],
  "ChargeCoin": [
    {"Grade": 1, "Grade2": 1, "Time": 3600, "Coin": [100, 110, 120, 130, 140, 150, 160, 170, 180, 200]},
    {"Grade": 2, "Grade2": 1, "Time": 7200, "Coin": [200, 220, 240, 260, 280, 300, 320, 340, 360, 400]}
  ]
})";

void loadItemEffects() {
    g_itemdata.load(json(R"({"effect": [{"title": 2, "name": "time", "text": "Round time +5 s"},
                                         {"title": 9, "name": "lucky", "text": "Lucky 50%% of the time"}]})"));
}

} // namespace

// --- levels ---

TEST(PetLevels, EachBoundaryOfTheExperienceTable) {
    const struct {
        unsigned exp;
        int level, percent;
    } kCases[] = {{0, 1, 0},   {9, 1, 90},   {10, 2, 0},   {29, 2, 95},  {30, 3, 0},   {35, 3, 25},
                  {49, 3, 95}, {50, 4, 0},   {69, 4, 95},  {70, 5, 0},   {99, 5, 96},  {100, 6, 0},
                  {149, 6, 98}, {150, 7, 0}, {199, 7, 98}, {200, 8, 0},  {249, 8, 98}, {250, 9, 0},
                  {299, 9, 98}, {300, 10, 100}, {100000, 10, 100}, {0xFFFFFFFFu, 10, 100}};
    for (const auto& c : kCases) {
        EXPECT_EQ(cPetData::getLevel(c.exp), c.level) << c.exp;
        EXPECT_EQ(cPetData::getPercent(c.exp), c.percent) << c.exp;
        int level = -7;
        EXPECT_EQ(cPetData::getLevelAndPercent(c.exp, level), c.percent) << c.exp;
        // At the maximum level the caller's level is left as it was.
        EXPECT_EQ(level, c.level < cPetData::kMaxLevel ? c.level : -7) << c.exp;
    }
    EXPECT_EQ(cPetData::getExp(0), 0u);
    EXPECT_EQ(cPetData::getExp(9), 300u);
    EXPECT_EQ(cPetData::getExp(10), 0u);
    EXPECT_EQ(cPetData::getExp(-1), 0u);
    EXPECT_EQ(cPetData::getMaxLevel(), 10);
}

// --- coin charge ---

TEST_F(PetTest, TheChargeFillsWithTheDeviceClockAndStopsWhenFull) {
    g_petdata.load(kScript);
    cAccount::sPet* pet = own(11, 1, 0, 3000, kNow - 1000);
    EXPECT_FALSE(g_petdata.IsCoinMax(11));
    g_petdata.calcChargedCoin(11);
    EXPECT_EQ(pet->coinCharged, 3600u);
    EXPECT_EQ(pet->lastCoinCharge, kNow);
    EXPECT_TRUE(g_petdata.IsCoinMax(11));
    EXPECT_EQ(g_petdata.getRemainChargeTime(11), 0u);

    // Full: time passing changes nothing.
    eng::Clock::advance(500);
    g_petdata.calcChargedCoin(11);
    EXPECT_EQ(pet->lastCoinCharge, kNow);

    // A partial charge counts down; the remaining time brings it up to date first.
    cAccount::sPet* other = own(12, 2, 0, 100, static_cast<uint32_t>(eng::Clock::now()));
    eng::Clock::advance(250);
    EXPECT_EQ(g_petdata.getRemainChargeTime(12), 7200u - 350u);
    EXPECT_EQ(other->coinCharged, 350u);
}

TEST_F(PetTest, TwiceInOneSecondAndAClockSetBackChargeNothing) {
    g_petdata.load(kScript);
    cAccount::sPet* pet = own(11, 1, 0, 100, kNow - 10);
    g_petdata.calcChargedCoin(11);
    EXPECT_EQ(pet->coinCharged, 110u);
    g_petdata.calcChargedCoin(11);
    EXPECT_EQ(pet->coinCharged, 110u);
    EXPECT_EQ(pet->lastCoinCharge, kNow);

    // The clock goes back an hour: the charge stays and the count restarts from the new now,
    // so setting the clock forward again pays only the time that really passed since.
    eng::Clock::setFixed(kNow - 3600);
    g_petdata.calcChargedCoin(11);
    EXPECT_EQ(pet->coinCharged, 110u);
    EXPECT_EQ(pet->lastCoinCharge, kNow - 3600);
    EXPECT_EQ(g_petdata.getRemainChargeTime(11), 3600u - 110u);
    eng::Clock::setFixed(kNow - 3600 + 60);
    g_petdata.calcChargedCoin(11);
    EXPECT_EQ(pet->coinCharged, 170u);
}

TEST_F(PetTest, ChargeLookupsClampTheLevelAndMissingPetsOrRowsAreNoCharge) {
    g_petdata.load(kScript);
    EXPECT_EQ(g_petdata.getChargeCoinByGrade(1, 1, 0)->coin, 100);
    EXPECT_EQ(g_petdata.getChargeCoinByGrade(1, 1, -5)->coin, 100);
    EXPECT_EQ(g_petdata.getChargeCoinByGrade(1, 1, 10)->coin, 200);
    EXPECT_EQ(g_petdata.getChargeCoinByGrade(1, 1, 15)->coin, 200);
    EXPECT_EQ(g_petdata.getChargeCoin(2, 6)->coin, 300);

    // A serial the account lacks, a pet the catalogue lacks, a grade pair without a row.
    EXPECT_EQ(g_petdata.getRemainChargeTime(99), 0u);
    EXPECT_FALSE(g_petdata.IsCoinMax(99));
    cAccount::sPet* unknown = own(12, 77, 0, 5, kNow - 100);
    cAccount::sPet* rowless = own(13, 3, 0, 5, kNow - 100);
    g_petdata.calcChargedCoin(12);
    g_petdata.calcChargedCoin(13);
    EXPECT_EQ(std::make_pair(unknown->coinCharged, unknown->lastCoinCharge), std::make_pair(5u, kNow - 100));
    EXPECT_EQ(std::make_pair(rowless->coinCharged, rowless->lastCoinCharge), std::make_pair(5u, kNow - 100));
    EXPECT_EQ(g_petdata.getRemainChargeTime(13), 0u);
}

// --- effect text ---

TEST_F(PetTest, TheEffectTextHasTheChargeLineThenEachBonusThenTheEffects) {
    g_petdata.load(kScript);
    loadItemEffects();
    // Not owned: the maximum level's charge line.
    EXPECT_STREQ(g_petdata.getEffectString(1, 0),
                 "Collects 200 coins every hour\nTouch Zunk score +20%\nRound time +5 s");
    // Owned at 120 exp (level 6).
    own(11, 1, 120, 0, kNow);
    EXPECT_STREQ(g_petdata.getEffectString(1, 11),
                 "Collects 150 coins every hour\nTouch Zunk score +20%\nRound time +5 s");
    // Every bonus in order; the description replaces the item effect texts, "%%" shown as "%".
    EXPECT_STREQ(g_petdata.getEffectString(2, 0),
                 "Collects 400 coins every 2 hours\nAll games score +3%\nCare +4\nFootstamps +2\nCoins +5\n"
                 "Time +5 s, 100% fun");
    // Item effect texts in the pet's order, each used without arguments.
    EXPECT_STREQ(g_petdata.getEffectString(4, 0),
                 "Collects 400 coins every 2 hours\nLucky 50% of the time\nRound time +5 s");
    // A pet the catalogue lacks, or without a charge row.
    EXPECT_STREQ(g_petdata.getEffectString(99, 0), "");
    EXPECT_STREQ(g_petdata.getEffectString(3, 0), "");
    EXPECT_EQ(g_petdata.getScoreString(1), "Touch Zunk score +20%");
    EXPECT_EQ(g_petdata.getScoreString(3), "");
}

// The charge line names coins and hours in each language's own order, and reads right for one
// hour (a charge time truncated to whole hours) and for one coin as for several.
TEST_F(PetTest, TheChargeLineReadsRightInEveryLanguageForOneAndForSeveral) {
    const struct {
        const char* lang;
        const char* severalOfBoth;   // 150 coins, 3 h 29 min
        const char* oneHour;         // 150 coins, 1 h
        const char* oneCoin;         // 1 coin, 2 h
        const char* oneOfBoth;       // 1 coin, 1 h 59 min
    } kReadings[] = {
        {"en", "Collects 150 coins every 3 hours", "Collects 150 coins every hour", "Collects 1 coin every 2 hours",
         "Collects 1 coin every hour"},
        {"kr", "150코인을 3시간마다 모아요", "150코인을 매시간 모아요", "1코인을 2시간마다 모아요", "1코인을 매시간 모아요"},
        {"jp", "150コインを3時間ごとに集めます", "150コインを1時間ごとに集めます", "1コインを2時間ごとに集めます",
         "1コインを1時間ごとに集めます"},
        {"tr", "150 jetonu her 3 saatte toplar", "150 jetonu her saat toplar", "1 jetonu her 2 saatte toplar",
         "1 jetonu her saat toplar"},
        {"cn", "收集150金币，每3小时一次", "收集150金币，每小时一次", "收集1金币，每2小时一次", "收集1金币，每小时一次"},
    };
    for (const auto& r : kReadings) {
        SCOPED_TRACE(r.lang);
        const std::string table = readFile(std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/" + r.lang + "/s_petstring.txt");
        ASSERT_FALSE(table.empty());
        installArchive({{"gamedata/s_petstring.txt", table}});
        EXPECT_EQ(cPetData::chargeText(150, 3 * 3600 + 29 * 60), r.severalOfBoth);
        EXPECT_EQ(cPetData::chargeText(150, 3600), r.oneHour);
        EXPECT_EQ(cPetData::chargeText(1, 7200), r.oneCoin);
        EXPECT_EQ(cPetData::chargeText(1, 3600 + 59 * 60), r.oneOfBoth);
    }
}

TEST_F(PetTest, TextsWhoseConversionsDoNotMatchShowAsTheyStand) {
    installArchive({{"gamedata/s_petstring.txt", textTable({"Collects %s coins %n every %d hours"})}});
    g_petdata.load(R"({
      "Pet": [{"PetIndex": 1, "Name": "Kitty", "ScoreBonus": 20, "CareBonus": 4, "Effect": [9]},
              {"PetIndex": 2, "Name": "Fox", "Grade": 2}],
      "EffectString": [{"ScoreBonus": "%d score %s"}, {"CareBonus": "Care +%d %d"}],
      "GotchaString": [{"grade": 1, "text": "%s joined %s!"}, {"grade": 2, "text": "%s is 100%% yours"}],
      "ChargeCoin": [{"Time": 7200, "Coin": [100, 100, 100, 100, 100, 100, 100, 100, 100, 100]}]
    })");
    g_itemdata.load(json(R"({"effect": [{"title": 9, "text": "Lucky %d%%"}]})"));
    EXPECT_STREQ(g_petdata.getEffectString(1, 0),
                 "Collects %s coins %n every %d hours\n%d score %s\nCare +%d %d\nLucky %d%");
    EXPECT_EQ(g_petdata.getScoreString(1), "%d score %s");
    char text[64] = "";
    EXPECT_STREQ(g_petdata.getGotchString(1, text), "%s joined %s!");
    EXPECT_STREQ(g_petdata.getGotchString(2, text), "Fox is 100% yours");
    // A draw text for a grade without texts leaves the buffer as it was.
    g_petdata.load(R"({"Pet": [{"PetIndex": 1, "Name": "Kitty"}]})");
    EXPECT_STREQ(g_petdata.getGotchString(1, text), "Fox is 100% yours");
}

TEST_F(PetTest, LongTextsAreCutToTheirBuffer) {
    const std::string longName(300, 'n');
    g_petdata.load(std::string(R"({"Pet": [{"PetIndex": 1, "Name": ")") + longName + R"("}],
                   "GotchaString": [{"grade": 1, "text": "%s!"}]})");
    char text[256] = "";
    EXPECT_EQ(std::string(g_petdata.getGotchString(1, text)), std::string(127, 'n'));
    EXPECT_EQ(petText::asItStands(std::string(200, '%').c_str()), std::string(100, '%'));
}

TEST_F(PetTest, CheersAreShuffledOnTheSeededGenerator) {
    eng::Random::srand48(7);
    g_petdata.load(kScript);
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) seen.push_back(g_petdata.getCheerString());
    std::vector<std::string> sorted = g_petdata.getCheerStrings();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"five", "four", "one", "three", "two"}));
    // The same seed replays the same cheers.
    eng::Random::srand48(7);
    g_petdata.load(kScript);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g_petdata.getCheerString(), seen[static_cast<size_t>(i)]) << i;
    EXPECT_GT(std::set<std::string>(seen.begin(), seen.end()).size(), 1u);
}

// --- pets on offer, pick-up event, guide counter ---

TEST_F(PetTest, ThePetListNamesThePetsOnOfferAndTheRareFlag) {
    cPetData d;
    d.load(kScript);
    EXPECT_TRUE(d.isEnableRare());
    d.setHidePetList(json(R"({"pets": []})"));   // no list: nothing changes
    EXPECT_TRUE(d.isEnableRare());
    EXPECT_TRUE(d.isHidePet(1));

    const struct {
        const char* reply;
        std::vector<int> shown;
        bool rare;
    } kCases[] = {
        {R"({"pet-list": [1, 2]})", {1, 2}, false},          // grades 1 and 2
        {R"({"pet-list": [1, "3", 3]})", {1, 3}, true},      // pet 3 is grade 3
        {R"({"pet-list": [99]})", {99}, false},              // unknown pets are offered but not rare
        {R"({"pet-list": []})", {}, false},
    };
    for (const auto& c : kCases) {
        d.setHidePetList(json(c.reply));
        EXPECT_EQ(d.getShownPetList(), c.shown) << c.reply;
        EXPECT_EQ(d.isEnableRare(), c.rare) << c.reply;
        for (int pet : {1, 2, 3, 99}) {
            const bool listed = std::find(c.shown.begin(), c.shown.end(), pet) != c.shown.end();
            EXPECT_EQ(d.isHidePet(pet), !listed) << c.reply << " " << pet;
        }
    }
}

TEST_F(PetTest, ThePickUpPeriodMovesOntoTheDeviceClock) {
    const struct {
        const char* reply;
        uint32_t deviceNow;
        uint32_t end;
    } kCases[] = {
        {R"({"now": 400, "premiumPetPickUpTime": {"enddate": 1000}})", 500, 1100},
        {R"({"premiumPetPickUpTime": {"enddate": 1000}})", 500, 1000},              // no "now"
        {R"({"now": 400, "premiumPetPickUpTime": {"enddate": 0}})", 500, 0},        // no end
        {R"({"now": 2000, "premiumPetPickUpTime": {"enddate": 1000}})", 500, 0},   // over before now
        {R"({"now": 400, "premiumPetPickUpTime": {"enddate": "1000"}})", 500, 0},   // wrong type
    };
    for (const auto& c : kCases) {
        cPetData d;
        eng::Clock::setFixed(c.deviceNow);
        d.setRareEvent(json(c.reply));
        EXPECT_EQ(d.getRareEventEndTime(), c.end) << c.reply;
    }

    cPetData d;
    eng::Clock::setFixed(kNow);
    d.setRareEvent(json(R"({"now": 1699999000, "premiumPetPickUpTime": {"enddate": 1700003600,
        "endtime": {"year": 2014, "month": 0, "day": 31, "hour": 23, "weekday": 5}}})"));
    EXPECT_EQ(d.getRareEventEndTime(), kNow + 4600);
    EXPECT_TRUE(d.isRareEvent());
    const VUMPTime end = d.getRareEventEnddate();
    EXPECT_EQ(std::make_tuple(end.getYear(), end.getMonth(), end.getDay(), end.getHour(), end.getMinute()),
              std::make_tuple(2014, 1, 31, 23, 0));
    EXPECT_EQ(d.getRareEventEndweekday(), 5);
    eng::Clock::advance(4599);
    EXPECT_TRUE(d.isRareEvent());
    eng::Clock::advance(1);
    EXPECT_FALSE(d.isRareEvent());

    // A reply without the period ends it at once; the weekday stays.
    eng::Clock::setFixed(kNow);
    d.setRareEvent(json(R"({"now": 1699999000})"));
    EXPECT_FALSE(d.isRareEvent());
    EXPECT_EQ(d.getRareEventEndTime(), 0u);
    EXPECT_EQ(d.getRareEventEnddate().getValue(), 0u);
    EXPECT_EQ(d.getRareEventEndweekday(), 5);
}

TEST_F(PetTest, TheGuideIsOfferedUntilItWasShownTwice) {
    cPetData d;
    EXPECT_EQ(d.GetTutorialPopupShowCount(), 0);
    EXPECT_TRUE(d.IsShowTutorialPopup());
    d.IncreaseTutorialPopupShowCount();
    EXPECT_TRUE(d.IsShowTutorialPopup());
    d.IncreaseTutorialPopupShowCount();
    EXPECT_FALSE(d.IsShowTutorialPopup());
    d.SetTutorialPopupShowCount(1);
    EXPECT_TRUE(d.IsShowTutorialPopup());
    EXPECT_EQ(d.GetTutorialPopupShowCount(), 1);
}
