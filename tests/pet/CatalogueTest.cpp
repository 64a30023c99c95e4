// Reading the pet script: key order and defaults, first-wins rules, both "range" forms, charge
// positions as levels, the compose table, effect categories, refused grades and scene names, the
// sprite sheet bounds, and the empty catalogue of a missing or broken script. Last, the shipped
// script itself is checked against what the pet screens rely on.
#include "PetFixture.h"

#include "engine/platform/Log.h"

#include <set>

using namespace pettest;

namespace {

// Most tables here set entries that are kept beside entries that are dropped, replaced or ignored,
// so one load exercises several reading rules. Of the six "Gotcha" entries only the first two
// survive. Changing an order or a number here shifts expected values in the test below, which
// reads by position, as with [10, 20, "x", 40], where level 4 must give 40.
const char* const kSmall = R"({
  "sacrifice-price": 2500,
  "Gotcha": [
    {"range": [3], "type": 7, "price-type": "coin", "price": 3000, "price_discount": 2700, "type_p": "coin"},
    {"range": [2, 4], "type": 1, "price-type": "milk", "price": 30, "type_p": "milk", "title": 2},
    {"range": [1, 2, 3], "type": 2},
    {"range": [0, 5], "type": 3},
    {"range": [4, 2], "type": 3},
    {"range": [1]}
  ],
  "SellPrice": [{"grade": 1, "price": 300}, {"grade": 1, "price": 999}, {"grade": 2, "price": 1000}],
  "LevelupPrice": [{"current_level": 1, "price": 500, "milk-price": 5}, {"current_level": 6, "price": 3000}],
  "Pet": [
    {"PetIndex": 3, "Name": "First", "Grade": 2, "Grade2": 0},
    {"PetIndex": 3, "Name": "Second", "Grade": 4},
    {"PetIndex": 4, "Name": "Plain"}
  ],
  "EffectString": [{"ScoreBonus": "old %s %d"}, {"CareBonus": "care %d", "CoinBonus": "never"},
                   {"ScoreBonus": "%s +%d"}],
  "ChargeCoin": [
    {"Grade": 2, "Grade2": 0, "Time": 7200, "Coin": [10, 20, "x", 40]},
    {"Time": 3600, "Coin": [5]},
    {"Grade": 1, "Grade2": 1, "Time": 1800, "Coin": [7, 8]}
  ],
  "ComposeGradeMax": [{"result": [1, 2, 3, 4, 5]}, {"result": [6, 7]}, {"result": [8, 9, 10, 11, 12, 13]}],
  "CheerString": ["a", 3, "b"],
  "EffectCategory": ["none", "time", "score", "stamp", "care", "coin", "extra"],
  "MaxPetCnt": 25,
  "request_info_on_view": true
})";

} // namespace

TEST_F(PetTest, TheScriptIsReadWithItsDefaultsAndFirstWinsRules) {
    cPetData d;
    // The load succeeds although the script holds bad entries: these are dropped one at a time and
    // don't fail the whole.
    ASSERT_TRUE(d.load(kSmall));
    EXPECT_EQ(d.GetSacrificePrice(), 2500);
    EXPECT_EQ(d.getMaxPetCnt(), 25);
    EXPECT_TRUE(d.IsRequestInfoOnView());

    // One-number and two-number ranges; an entry of three numbers, of grades outside 1 to 4 or
    // without "type" is dropped.
    ASSERT_EQ(d.getGotchaSize(), 2);
    // Index 0 is the entry [3], whose single number serves as both ends. The count of two also
    // shows that the reversed range [4, 2] was dropped.
    const cPetData::gotchaRange coin = d.getGotchaRange(0);
    EXPECT_EQ(std::make_pair(coin.min, coin.max), std::make_pair(3, 3));
    EXPECT_EQ(coin.type, 7);
    EXPECT_EQ(coin.priceType, "coin");
    EXPECT_EQ(coin.price, 3000);
    EXPECT_EQ(coin.priceDiscount, 2700);
    EXPECT_EQ(coin.title, 1);
    const cPetData::gotchaRange milk = d.getGotchaRange(1);
    EXPECT_EQ(std::make_pair(milk.min, milk.max), std::make_pair(2, 4));
    EXPECT_EQ(milk.priceDiscount, 0);
    EXPECT_EQ(milk.title, 2);
    // Index 2 is past the two kept entries and gives a blank range instead of failing; its title
    // is 1, the same default as an entry without "title".
    const cPetData::gotchaRange none = d.getGotchaRange(2);
    EXPECT_EQ(std::make_tuple(none.min, none.max, none.type, none.title), std::make_tuple(0, 0, 0, 1));

    // Prices: the first entry of a key wins.
    EXPECT_EQ(d.getSellPriceByGrade(1), 300u);
    // This price is looked up by pet, through its grade: pet 3 has grade 2 from its first record,
    // so 1000. Had the second record won, grade 4 would have no price row.
    EXPECT_EQ(d.getSellPrice(3), 1000u);
    EXPECT_EQ(d.getSellPrice(99), 0u);
    EXPECT_EQ(d.getLevelupPriceByLevel(1), 500u);
    EXPECT_EQ(d.getLevelupPrice(120), 3000u);   // 120 exp is level 6

    // Pets: the first record of an index wins; absent keys take their defaults.
    ASSERT_NE(d.getData(3), nullptr);
    EXPECT_STREQ(d.getPetName(3), "First");
    // An explicit 0 is a real second grade and must not be mistaken for an absent key, which would
    // give 1 as for pet 4 below.
    EXPECT_EQ(d.getData(3)->grade2, 0);
    EXPECT_EQ(d.getData(4)->grade, 1);
    EXPECT_EQ(d.getData(4)->grade2, 1);
    EXPECT_TRUE(d.getData(4)->targetGameName.empty());
    EXPECT_TRUE(d.getData(4)->effectDesc.empty());
    EXPECT_EQ(d.getPetName(5), nullptr);
    // Pet 4 has grade 1 and pet 3 grade 2. The coin entry in "Gotcha" covers only grade 3, so this
    // answer doesn't come from that table. Pet 5 has no record and falls on the milk side.
    EXPECT_TRUE(d.IsCoinGacha(4));
    EXPECT_FALSE(d.IsCoinGacha(3));
    EXPECT_FALSE(d.IsCoinGacha(5));
    EXPECT_TRUE(d.IsMilkGacha(5));

    EXPECT_EQ(d.getScoreString(3), "");   // no score bonus

    // Charge rows: position k is level k + 1; a value of the wrong type keeps its place as 0.
    const cPetData::sChargeCoin* e = d.getChargeCoinByGrade(2, 0, 3);
    // The pointer is read on the next lines, so a missing row has to end the test here.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->coin, 0);
    EXPECT_EQ(e->time, 7200u);
    EXPECT_EQ(d.getChargeCoinByGrade(2, 0, 4)->coin, 40);
    EXPECT_EQ(d.getChargeCoinByGrade(2, 0, 0)->coin, 10);    // below 1 counts as 1
    EXPECT_EQ(d.getChargeCoinByGrade(2, 0, 5), nullptr);     // past a short list
    EXPECT_EQ(d.getChargeCoinByGrade(2, 0, 15), nullptr);    // clamped to 10, still past it
    // The row without grades is (1, 1); the later row of the same pair replaces it.
    EXPECT_EQ(d.getChargeCoinByGrade(1, 1, 2)->coin, 8);
    // The time shows that the whole row was replaced, 1800 instead of 3600. This is the reverse of
    // the price and pet tables, where the first entry wins.
    EXPECT_EQ(d.getChargeCoinByGrade(1, 1, 1)->time, 1800u);
    // Looking up by pet goes through both of its grades: pet 3 is (2, 0), whose first position
    // holds 10.
    EXPECT_EQ(d.getChargeCoin(3, 1)->coin, 10);
    EXPECT_EQ(d.getChargeCoin(99, 1), nullptr);

    // Compose table: five values a row, missing rows and values 0; a grade outside 1-4 is row 0.
    EXPECT_EQ(d.getComposeGradeMax(1, 5), 1u);
    // The second argument folds back in the same way as the first: 5 above and 7 here both read
    // the first value of the row, 1, while 4 below reads the fourth. The fifth value of a row is
    // therefore not what a 5 returns.
    EXPECT_EQ(d.getComposeGradeMax(0, 7), 1u);
    EXPECT_EQ(d.getComposeGradeMax(1, 4), 4u);
    EXPECT_EQ(d.getComposeGradeMax(2, 2), 7u);
    // Row 2 holds only [6, 7], so its third position reads as 0 and not as a value of the next
    // row.
    EXPECT_EQ(d.getComposeGradeMax(2, 3), 0u);
    EXPECT_EQ(d.getComposeGradeMax(3, 4), 11u);
    EXPECT_EQ(d.getComposeGradeMax(4, 4), 0u);

    // The number between the two strings is skipped and the list closes up, unlike the charge
    // rows, where a wrong value keeps its place.
    EXPECT_EQ(d.getCheerStrings(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d.getEffectCategoryText(5), "coin");
    // The script does have a seventh text, "extra", but only positions 0 to 5 are answered.
    EXPECT_EQ(d.getEffectCategoryText(6), "");
    EXPECT_EQ(d.getEffectCategoryText(-1), "");
}

TEST_F(PetTest, EffectFormatsTakeTheFirstKnownKeyOfEachEntry) {
    cPetData d;
    d.load(R"({"Pet": [{"PetIndex": 1, "Name": "P", "ScoreBonus": 4, "TargetGamename": "Dash"}],
               "EffectString": [{"ScoreBonus": "old %s %d"}, {"CareBonus": "care %d", "ScoreBonus": "never"},
                                {"ScoreBonus": "%s +%d"}]})");
    // The format comes from the last entry, so a later "ScoreBonus" format replaces an earlier
    // one. The game name fills %s and the pet's bonus fills %d.
    EXPECT_EQ(d.getScoreString(1), "Dash +4");
}

TEST_F(PetTest, EffectCategoriesFollowTheOverridingRules) {
    // The numbers match the positions in the "EffectCategory" list of kSmall: 0 none, 1 time, 2
    // score, 3 stamp, 4 care, 5 coin. Where several apply in these cases, the lowest of 1 to 5
    // wins: coin with care gives 4, care with stamp gives 3. The exception is a score bonus whose
    // target games include 0, which gives 0 even with a coin bonus beside it.
    const struct {
        const char* pet;
        int category;
    } kCases[] = {
        {R"("Name": "none")", 0},
        {R"("CoinBonus": 5)", 5},
        {R"("CoinBonus": 5, "CareBonus": 1)", 4},
        {R"("CareBonus": 1, "Footstamp": 2)", 3},
        {R"("FootStamp": 2)", 0},   // keys are case-exact: the per-pet key is "Footstamp"
        {R"("ScoreBonus": 200, "CoinBonus": 5)", 2},
        {R"("ScoreBonus": 200, "CoinBonus": 5, "TargetGameID": [3, 0])", 0},
        {R"("ScoreBonus": 200, "TargetGameID": [3])", 2},
        {R"("TargetGameID": [0], "Footstamp": 1)", 3},   // the all-games rule needs a score bonus
        {R"("ScoreBonus": 200, "Effect": [52])", 1},
        {R"("Effect": [3, 4])", 0},
        {R"("CoinBonus": 1, "Effect": [9, 55])", 1},
        {R"("Effect": [61])", 1},
    };
    for (const auto& c : kCases) {
        cPetData d;
        // Each case supplies only the members that follow the index, and they are pasted into a
        // script with a single pet.
        d.load(std::string(R"({"Pet": [{"PetIndex": 1, )") + c.pet + "}]}");
        ASSERT_NE(d.getData(1), nullptr) << c.pet;
        EXPECT_EQ(d.getData(1)->effectCategory, c.category) << c.pet;
    }
}

TEST_F(PetTest, GradesOutsideTheTablesAndUnsafeSceneNamesAreRefusedWithALogLine) {
    // The capture has to exist before the load, since the refusals are logged while the script is
    // read.
    eng::ScopedLogCapture log;
    cPetData d;
    d.load(R"({
      "Pet": [{"PetIndex": 1, "Grade": 7}, {"PetIndex": 2, "Grade": 0}, {"PetIndex": 3, "Grade2": 4},
              {"PetIndex": 4, "Grade": 4, "Grade2": 3}],
      "GotchaString": [{"grade": 5, "text": "x"}, {"grade": -1, "text": "y"}, {"grade": 4, "text": "%s!"}],
      "ChargeCoin": [{"Grade": 5, "Coin": [1]}, {"Grade": 1, "Grade2": 4, "Coin": [1]}, {"Grade": 4, "Grade2": 3, "Coin": [9]}],
      "DefaultCCB": "../../etc/passwd",
      "CCB": [{"File": "/abs/pet.ccbi", "PetIndexes": [4]}, {"File": "pet_ccb/ok.ccbi", "PetIndexes": [5]}],
      "Plist": [{"range": "12"}, {"range": 20}]
    })");
    // Only pet 4 is left. Its grades 4 and 3 are the highest accepted pair: the first grade runs
    // from 1 to 4, the second from 0 to 3.
    EXPECT_EQ(d.getPetContainer().size(), 1u);
    EXPECT_NE(d.getData(4), nullptr);
    // The second number is the default of the absent "Grade2", not a value from the script.
    EXPECT_TRUE(log.contains("Pet 1: grade 7 / 1 is outside the tables"));
    EXPECT_TRUE(log.contains("GotchaString: grade 5 is outside 0 to 4"));
    EXPECT_TRUE(log.contains("GotchaString: grade -1 is outside 0 to 4"));
    EXPECT_TRUE(log.contains("ChargeCoin: grade 5 / 1 is outside the table"));
    EXPECT_TRUE(log.contains("ChargeCoin: grade 1 / 4 is outside the table"));
    EXPECT_TRUE(log.contains("DefaultCCB: refused a scene file outside the resources"));
    EXPECT_TRUE(log.contains("CCB: refused a scene file outside the resources"));
    EXPECT_TRUE(log.contains("Plist: an entry without an integer \"range\""));
    EXPECT_EQ(d.getChargeCoinByGrade(4, 3, 1)->coin, 9);
    // Grades outside the table must also be refused on lookup, so the caller gets null and not a
    // neighbouring row.
    EXPECT_EQ(d.getChargeCoinByGrade(5, 1, 1), nullptr);
    EXPECT_EQ(d.getChargeCoinByGrade(1, 4, 1), nullptr);
    EXPECT_EQ(d.getChargeCoinByGrade(-1, 0, 1), nullptr);
    // The refused names are not used: no default file, the refused entry drops out.
    EXPECT_STREQ(d.getPetccbi(4), "");
    // Pet 5 has no "Pet" record in this script, so the scene file is found by index alone.
    EXPECT_STREQ(d.getPetccbi(5), "pet_ccb/ok.ccbi");
    char text[64] = "unchanged";
    EXPECT_STREQ(d.getGotchString(4, text), "!");   // a pet without a name fills in an empty one
}

TEST_F(PetTest, SpriteSheetBoundsNameTheSheetOfEachPet) {
    cPetData d;
    // Each "range" is the last pet on a sheet, and the sheet starts one after the previous bound:
    // 30 and 60 give 1 to 30 and 31 to 60. The "DefaultPlist" pet is left out even though 5 lies
    // within the first sheet.
    d.load(R"({"DefaultPlist": 5, "Plist": [{"range": 30}, {"range": 60}]})");
    const struct {
        int pet;
        const char* sheet;   // null: the scene file's own images
    } kCases[] = {{5, nullptr}, {1, "pet_tps/pet001_030.plist"}, {30, "pet_tps/pet001_030.plist"},
                  {31, "pet_tps/pet031_060.plist"}, {60, "pet_tps/pet031_060.plist"}, {61, nullptr}};
    for (const auto& c : kCases) {
        char out[64] = "";
        EXPECT_EQ(d.getImagePlistFromChangeParts(c.pet, out), c.sheet != nullptr) << c.pet;
        if (c.sheet) {
            EXPECT_STREQ(out, c.sheet) << c.pet;
        }
    }
}

TEST_F(PetTest, AMissingOrBrokenScriptLeavesAnEmptyCatalogueAndSaysSo) {
    // A good script first, so each case shows it is emptied rather than kept.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> archive;
        const char* line;
    } kCases[] = {
        {"missing", {{"gamedata/other.json", "{}"}}, "s_petscript.json is missing"},
        {"not JSON", {{"gamedata/s_petscript.json", "{\"Pet\": [{\"PetIndex\": 1,"}}, "s_petscript.json"},
        {"not an object", {{"gamedata/s_petscript.json", "[1, 2]"}}, "s_petscript.json is not an object"},
    };
    for (const auto& c : kCases) {
        installArchive({{"gamedata/s_petscript.json", repoScript()}});
        g_petdata.init();
        // Without this check the emptiness tests below could pass merely because the good script
        // had never loaded.
        ASSERT_NE(g_petdata.getData(1), nullptr) << c.what;
        installArchive(c.archive);
        // Started after the good load, so a matching line can come only from the second init.
        eng::ScopedLogCapture log;
        g_petdata.init();
        EXPECT_TRUE(log.contains(c.line)) << c.what;
        EXPECT_TRUE(g_petdata.getPetContainer().empty()) << c.what;
        EXPECT_EQ(g_petdata.getGotchaSize(), 0) << c.what;
        EXPECT_EQ(g_petdata.getChargeCoinByGrade(1, 1, 1), nullptr) << c.what;
        EXPECT_EQ(g_petdata.getSellPriceByGrade(1), 0u) << c.what;
        EXPECT_EQ(g_petdata.getComposeGradeMax(1, 1), 0u) << c.what;
        EXPECT_STREQ(g_petdata.getPetccbi(1), "") << c.what;
        EXPECT_STREQ(g_petdata.getEffectString(1, 0), "") << c.what;
        EXPECT_EQ(g_petdata.getCheerString(), "") << c.what;
    }
    // Members of the wrong type count as absent.
    cPetData d;
    // Wrong member types don't fail the load; each such member only ends up empty or 0. The text
    // "30" isn't turned into a number either.
    EXPECT_TRUE(d.load(R"({"Pet": {"PetIndex": 1}, "Gotcha": 3, "MaxPetCnt": "30", "ChargeCoin": [7],
                           "ComposeGradeMax": [{"result": ["a", -1, 2]}], "CCB": [{"File": 3}]})"));
    EXPECT_TRUE(d.getPetContainer().empty());
    EXPECT_EQ(d.getMaxPetCnt(), 0);
    // The bad values "a" and -1 keep their places as 0, so the 2 stays at position 3.
    EXPECT_EQ(d.getComposeGradeMax(1, 3), 2u);
    EXPECT_EQ(d.getComposeGradeMax(1, 2), 0u);
}

TEST_F(PetTest, TheShippedScriptHoldsWhatThePetScreensNeed) {
    cPetData d;
    ASSERT_TRUE(d.load(repoScript()));
    const auto& pets = d.getPetContainer();
    EXPECT_EQ(pets.size(), 12u);
    std::set<int> categories;
    for (const auto& p : pets) {
        const cPetData::sData& pet = p.second;
        SCOPED_TRACE(pet.name);
        EXPECT_GE(pet.grade, 1);
        EXPECT_LE(pet.grade, 4);
        EXPECT_FALSE(pet.name.empty());
        categories.insert(pet.effectCategory);
        EXPECT_GT(d.getSellPriceByGrade(pet.grade), 0u);
        char text[128] = "";
        EXPECT_STRNE(d.getGotchString(p.first, text), "");
        // The draw text is the format of the pet's grade filled with its name, so a format lacking
        // %s would fail here.
        EXPECT_NE(std::string(text).find(pet.name), std::string::npos);
        for (int level = 1; level <= cPetData::kMaxLevel; ++level) {
            const cPetData::sChargeCoin* e = d.getChargeCoin(p.first, level);
            ASSERT_NE(e, nullptr) << level;
            // One to four hours, in seconds.
            EXPECT_GE(e->time, 3600u);
            EXPECT_LE(e->time, 14400u);
            if (level > 1) {
                // Coins must rise strictly with the level. Reading the level below is fine without
                // a null check, because the previous pass asserted that its entry exists.
                EXPECT_GT(e->coin, d.getChargeCoin(p.first, level - 1)->coin);
            }
        }
        char sheet[64] = "";
        // Pet 1 is exempt from the sheet check; the others must all fall on the one sheet for 1 to
        // 12.
        if (p.first != 1) {
            EXPECT_TRUE(d.getImagePlistFromChangeParts(p.first, sheet));
            EXPECT_STREQ(sheet, "pet_tps/pet001_012.plist");
        }
        EXPECT_FALSE(std::string(d.getEffectString(p.first, 0)).empty());
    }
    EXPECT_EQ(categories, (std::set<int>{0, 1, 2, 3, 4, 5}));
    // Stops one short of the highest level, which has no further level to pay for.
    for (int level = 1; level < cPetData::kMaxLevel; ++level) EXPECT_GT(d.getLevelupPriceByLevel(level), 0u) << level;

    // Four draw kinds, each range offering at least three pets.
    const struct {
        int min, max;
        const char* priceType;
        const char* typeP;
        int price, discount, title;
    } kKinds[] = {{1, 1, "coin", "coin", 3000, 2700, 1},
                  {2, 4, "milk", "milk", 30, 27, 1},
                  {1, 2, "ticket", "ticket", 0, 0, 1},
                  {3, 4, "ticket", "ticket_premium", 0, 0, 2}};
    // The entries are compared by position, so their order in the shipped script matters as well
    // as their content.
    ASSERT_EQ(d.getGotchaSize(), 4);
    for (int k = 0; k < 4; ++k) {
        const cPetData::gotchaRange g = d.getGotchaRange(k);
        EXPECT_EQ(std::make_tuple(g.min, g.max, g.priceType, g.typeP, g.price, g.priceDiscount, g.title),
                  std::make_tuple(kKinds[k].min, kKinds[k].max, std::string(kKinds[k].priceType),
                                  std::string(kKinds[k].typeP), kKinds[k].price, kKinds[k].discount, kKinds[k].title))
            << k;
        int offered = 0;
        // The comparison adds 1 for each pet whose grade lies within the range, both ends
        // included.
        for (const auto& p : pets) offered += p.second.grade >= g.min && p.second.grade <= g.max;
        EXPECT_GE(offered, 3) << k;
    }
    // Every scene file named exists.
    for (int pet : {1, 11, 99}) {
        // Index 99 belongs to no shipped pet, so an unknown pet must also lead to a scene file
        // that exists.
        EXPECT_FALSE(eng::FileUtils::getInstance()->fullPathForFilename(d.getPetccbi(pet)).empty()) << pet;
    }
}
