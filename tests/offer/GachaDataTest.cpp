// The capsule gacha's data: the machine table reader, a "gachaInfo" reply applied to it, the
// open test of both machine kinds, the server-to-device time, the prize lookups, and the lobby
// marks the account sets from "login" and "gameover".
#include "Classes/data/cAccount.h"
#include "Classes/rouletteGacha/cGachaData.h"
#include "tests/support/EngineTestSupport.h"

#include "engine/base/Json.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

namespace {

// EXPECT is used because a fatal gtest assertion cannot stand in a function that returns a value.
// Text that does not parse is reported, and the test goes on with the value as it is.
Json::Value parse(const char* text) {
    Json::Value v;
    EXPECT_TRUE(eng::parseJson(text, v)) << text;
    return v;
}

// The irregular entries are deliberate test input: "spring" is listed twice, "nothing" has no
// object, key 1 appears twice, and one key is a string. A pet prize's amount names its list, so 3
// leads to "pet3" and 4 to the empty "pet4", while 5 has no list.
const char* const kTable = R"({
  "gacha-names": ["spring", "anniversary", "nothing", "spring"],
  "spring": {
    "machineInfo": {"keyIndex": 3, "title": "Spring", "desc": "Flowers", "imageSmall": "s.png", "imageBig": "b.png",
                    "titleIndex": [1, 2]},
    "items": [{"itemIdx": 1, "name": "Hat", "image": "hat.png", "group": 1},
              {"itemIdx": 1, "name": "Second hat", "group": 2},
              {"itemIdx": 2, "name": "Pet", "type": "pet", "amount": 3, "group": 2},
              {"itemIdx": 3, "name": "Big pet", "type": "pet", "amount": 4},
              {"itemIdx": 4, "name": "Odd pet", "type": "pet", "amount": 5},
              {"itemIdx": "5", "name": "Bad key"}],
    "pet3": [{"index": 1, "name": "Kitten", "image": "k.png"}, {"index": 2, "name": "Puppy"}],
    "pet4": []
  },
  "anniversary": {"machineInfo": {}, "items": []}
})";

// Each test gets its own table object, loaded afresh, with the device clock held at 1000. The
// expected opening times below are worked out from that value.
class GachaData : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Clock::setFixed(1000);
        data.loadTable(std::string(kTable));
    }
    // The fixed clock is static state and would otherwise carry over into later tests.
    void TearDown() override { eng::Clock::reset(); }
    cGachaData data;
};

} // namespace

TEST_F(GachaData, TheTableReaderKeepsTheFirstOfEqualKeys) {
    // The list of names is kept as written, with the repeat and the name that has no machine. Only
    // the lookup by name turns "nothing" into null.
    EXPECT_EQ(data.getGachaNames(), (std::vector<std::string>{"spring", "anniversary", "nothing", "spring"}));
    const cGachaData::sGachaInfo* spring = data.getGachaInfo("spring");
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(data.getGachaInfo("nothing"), nullptr);
    EXPECT_EQ(spring->keyIndex, 3u);
    EXPECT_EQ(spring->title, "Spring");
    EXPECT_EQ(spring->imageBig, "b.png");
    EXPECT_EQ(spring->titleIndex[1], 2u);
    EXPECT_EQ(spring->titleIndex[2], 0u);
    // The first argument is the item key, the second the pet's refer key. A plain prize is read
    // with 0; for a pet prize, 0 asks for a random pick from its list.
    EXPECT_EQ(spring->getItemName(1, 0), "Hat");
    EXPECT_EQ(spring->getItemGroup(1), 1u);
    EXPECT_EQ(spring->getItemGroup(9), 0u);
    EXPECT_TRUE(spring->isItemPet(2));
    EXPECT_TRUE(spring->isItemPet(3));
    EXPECT_FALSE(spring->isItemPet(4));   // "pet" with amount 5 is a plain prize
    EXPECT_EQ(spring->getItemName(4, 0), "Odd pet");
    EXPECT_EQ(spring->getItemName(0, 0), "Bad key");   // a key of the wrong type reads 0
    // Pet prizes by refer key, and a random pick within the list's keys.
    EXPECT_EQ(spring->getItemName(2, 2), "Puppy");
    // "pet3" holds only the keys 1 and 2, so 7 finds no pet and gives an empty name.
    EXPECT_EQ(spring->getItemName(2, 7), "");
    eng::Random::srand48(5);
    for (int i = 0; i < 10; ++i) {
        const std::string pick = spring->getItemName(2, 0);
        EXPECT_TRUE(pick == "Kitten" || pick == "Puppy") << pick;
    }
    EXPECT_EQ(spring->getItemName(3, 0), "");   // an empty pet list
    EXPECT_EQ(spring->getItemImage(9, 0), nullptr);

    // Broken files leave the table empty.
    for (const char* broken : {"[1]", "not json", R"({"gacha-names": 3})"}) {
        // The fixture has already loaded a good table, so an empty result shows that a failed load
        // also drops the old data. The spring pointer is therefore not used from here on.
        data.loadTable(std::string(broken));
        EXPECT_TRUE(data.getGachaNames().empty()) << broken;
        EXPECT_EQ(data.getGachaInfo("spring"), nullptr);
    }
}

TEST_F(GachaData, AReplyRegistersMachinesAndTheOpenTestFollowsTheirKind) {
    data.setEventShow(true);
    data.setGachaInfo(parse(R"({"other": 1})"));
    EXPECT_TRUE(data.isEventShow());   // no "gachaAllLimitCount": nothing changes
    EXPECT_FALSE(data.isAnyGachaOpen());

    struct Case {
        const char* name;
        const char* offer;   // the "spring" member, or null for none
        bool open;
        uint32_t nextTime;
    };
    // An opening time is moved to the device clock as nextTime - now + 1000: 5060 - 5000 + 1000 =
    // 1060 is still ahead, while 3500 - 4000 + 1000 = 500 has passed. A zero stays 0. A normal
    // machine goes by totalLimit alone, so a limit of 9 does not open it.
    const Case cases[] = {
        {"a normal machine with a total left", R"({"totalLimit": 4, "limit": 0, "price": 30, "price-again": 20})", true, 0},
        {"a normal machine without", R"({"totalLimit": 0, "limit": 9})", false, 0},
        {"anniversary, draws left, opening reached", R"({"type": "anniversary", "leftNumber": 3, "nextTime": 0})", true, 0},
        {"anniversary a minute ahead", R"({"type": "limited", "leftNumber": 3, "nextTime": 5060, "now": 5000})", false, 1060},
        {"anniversary, server clock ahead", R"({"type": "limited", "leftNumber": 3, "nextTime": 5000, "now": 4000})", false, 2000},
        {"anniversary, opening passed", R"({"type": "limited", "leftNumber": 3, "nextTime": 3500, "now": 4000})", true, 500},
        {"anniversary without draws", R"({"type": "limited", "leftNumber": 0, "nextTime": 0})", false, 0},
        {"not listed", nullptr, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.setEventShow(true);
        Json::Value detail;
        // The member is created as an empty object even when no machine is offered. Without it the
        // reply would be ignored as a whole, and "not listed" would still see the machine from the
        // case before.
        detail["gachaAllLimitCount"] = Json::Value(Json::objectValue);
        if (c.offer) detail["gachaAllLimitCount"]["spring"] = parse(c.offer);
        data.setGachaInfo(detail);
        const cGachaData::sGachaInfo* spring = data.getGachaInfo("spring");
        ASSERT_NE(spring, nullptr);
        // The unlisted case runs last, after replies that registered the machine, so it shows that
        // a reply also unregisters what it leaves out. The table entry itself stays.
        EXPECT_EQ(spring->isRegistered(), c.offer != nullptr);
        EXPECT_EQ(spring->isOpen(), c.open);
        EXPECT_EQ(data.getOpenGachaName(), c.open ? "spring" : "");
        if (c.offer) {
            EXPECT_EQ(spring->nextTime, c.nextTime);
        }
        // Set to true at the top of the loop and cleared by the reply, since none of these offers
        // carries an "event".
        EXPECT_FALSE(data.isEventShow());
    }
    Json::Value detail;
    detail["gachaAllLimitCount"]["spring"] = parse(R"({"event": 2})");
    data.setGachaInfo(detail);
    EXPECT_TRUE(data.isAnyGachaEvent());
}

// This test works on the global g_gacha, not on the fixture's own table. With the service off,
// init loads no names.
TEST_F(GachaData, OutOfServiceNothingLoadsAndTheLoginSetsTheMarks) {
    EXPECT_FALSE(cGachaData::IsService());
    g_gacha.clear();
    g_gacha.init();
    EXPECT_TRUE(g_gacha.getGachaNames().empty());
    Json::Value detail;
    // The same total opens a normal machine when the table is loaded. Here there is no entry to
    // register it on, so nothing opens, yet the reply still clears the event mark.
    detail["gachaAllLimitCount"]["spring"] = parse(R"({"totalLimit": 4})");
    g_gacha.setEventShow(true);
    g_gacha.setGachaInfo(detail);
    EXPECT_FALSE(g_gacha.isAnyGachaOpen());
    EXPECT_FALSE(g_gacha.isEventShow());

    struct Case {
        const char* reply;
        bool event, fresh;
    };
    // Only a real boolean sets a mark: the string "yes" reads as false and does not disturb the
    // field beside it. An empty reply turns both marks off.
    const Case cases[] = {
        {R"({"gachaInfo": {"gachaEvent": true, "gachaNewIcon": true, "gachaOpen": true}})", true, true},
        {R"({"gachaInfo": {"gachaEvent": "yes", "gachaNewIcon": true}})", false, true},
        {R"({})", false, false},
    };
    for (const Case& c : cases) {
        // Both marks start at the opposite of the expected value, so a reply that left them
        // untouched would fail the check.
        g_gacha.setEventShow(!c.event);
        g_gacha.setNewShow(!c.fresh);
        g_Account.SetGachaInfoJson(parse(c.reply));
        EXPECT_EQ(g_gacha.isEventShow(), c.event) << c.reply;
        EXPECT_EQ(g_gacha.isGachaNew(), c.fresh) << c.reply;
        // Stays false even for the first reply, which has "gachaOpen" set to true.
        EXPECT_FALSE(g_gacha.getShopOpen());
    }
    g_gacha.clear();
}
