// The ruby sales, today's free and sale items with the character trial, and the boasted
// friends: the replies that fill them, the slots and lists they keep, and the device-clock
// windows they compare with.
#include "tests/catalogue/CatalogueTestSupport.h"

#include "Classes/data/cAccount.h"
#include "Classes/data/cBoastUser.h"
#include "Classes/data/cFreeServiceData.h"
#include "Classes/data/cRubySale.h"

using namespace cattest;

namespace {

class SaleTest : public CatalogueTest {};

// A sale object with products named prefix0, prefix1, ... and counts 10, 20, ...
Json::Value sale(const std::string& prefix, int products) {
    Json::Value v(Json::objectValue);
    for (int i = 0; i < products; ++i) {
        Json::Value p;
        p["itemId"] = prefix + std::to_string(i);
        p["num"] = 10 * (i + 1);
        p["persent"] = i + 1;
        v["google"].append(p);
    }
    return v;
}

} // namespace

TEST_F(SaleTest, RubySaleSlots) {
    cRubySale s;
    Json::Value reply(Json::objectValue);
    reply["nbu"] = sale("n", 6);
    reply["rubySale"] = sale("e", 7);   // the seventh product has no slot
    reply["rubySale"]["now"] = kServerNow;
    reply["rubySale"]["start"] = kServerNow - 60;
    reply["rubySale"]["end"] = kServerNow + 3600;
    s.set(reply);
    EXPECT_TRUE(s.isNbu());
    EXPECT_TRUE(s.isEvent());
    EXPECT_EQ(s.getEventStart(), kDeviceNow - 60);
    EXPECT_EQ(s.getEventEnd(), kDeviceNow + 3600);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(s.isNbu(i));
        EXPECT_EQ(s.getCount(i), 10 * (i + 1));   // the never-bought sale comes first
        EXPECT_EQ(s.getItemId(i), "n" + std::to_string(i));
        EXPECT_EQ(s.getEventItemId(i), "e" + std::to_string(i));
        EXPECT_EQ(s.getEventPercent(i), i + 1);
    }
    EXPECT_EQ(s.getCount("e6"), 0);
    EXPECT_FALSE(s.isEvent(6));
    EXPECT_FALSE(s.isNbu(-1));
    EXPECT_EQ(s.getCount(9), 0);
    EXPECT_EQ(s.getItemId(6), "");

    // A later reply with three never-bought products: slots 3 to 5 keep their old products.
    Json::Value later(Json::objectValue);
    later["nbu"] = sale("m", 3);
    later["nbu"]["google"][0]["num"] = 99;
    s.set(later);
    EXPECT_FALSE(s.isEvent());   // the event sale went away
    EXPECT_FALSE(s.isEvent(0));
    EXPECT_EQ(s.getItemId(0), "m0");
    EXPECT_EQ(s.getItemId(4), "n4");
    EXPECT_TRUE(s.isNbu(4));
    EXPECT_EQ(s.getCount("m0"), 99);
    EXPECT_EQ(s.getCount("x"), 0);
    EXPECT_EQ(s.getCount("e2"), 30);   // event slots are still searched by id

    // An id present in the event and the never-bought slot of one index: the event count.
    Json::Value both(Json::objectValue);
    both["nbu"] = sale("same", 1);
    both["nbu"]["google"][0]["num"] = 5;
    both["rubySale"] = sale("same", 1);
    both["rubySale"]["google"][0]["num"] = 7;
    s.set(both);
    EXPECT_EQ(s.getCount("same0"), 7);

    // The purchase from the never-bought sale confirmed; a reply without it clears it too.
    s.setNbu(false);
    EXPECT_FALSE(s.isNbu(0));
    EXPECT_EQ(s.getCount(0), 7);   // falls back to the event slot
    s.set(Json::Value(Json::objectValue));
    EXPECT_FALSE(s.isNbu());
    EXPECT_EQ(s.getItemId(1), "e1");   // slots unchanged; without the flag the event slot answers

    // clear(): numbers and the window to 0, ids kept.
    s.clear();
    EXPECT_EQ(s.getEventCount(0), 0);
    EXPECT_EQ(s.getEventEnd(), 0u);
    EXPECT_EQ(s.getEventItemId(0), "same0");
}

TEST_F(SaleTest, RubySaleWindowAndOddReplies) {
    cRubySale s;
    // The server clock 1000 s ahead of the device: the window moves 1000 s earlier.
    Json::Value reply = parse(R"({"rubySale": {"start": 5000, "end": 9000, "google": []}})");
    reply["rubySale"]["now"] = kDeviceNow + 1000;
    s.setEvent(reply);
    EXPECT_EQ(s.getEventStart(), 4000u);
    EXPECT_EQ(s.getEventEnd(), 8000u);
    // Without "now" the times are taken as device times.
    s.setEvent(parse(R"({"rubySale": {"start": 5000, "end": 9000}})"));
    EXPECT_EQ(s.getEventStart(), 5000u);
    for (const char* odd : {R"({"nbu": [1], "rubySale": "x"})",
                            R"({"rubySale": {"google": {"0": {"num": 1}}, "now": "x", "start": -5}})",
                            R"({"nbu": {"google": [3, {"num": "7", "itemId": 4}]}})"}) {
        EXPECT_NO_THROW(s.set(parse(odd))) << odd;
    }
    EXPECT_TRUE(s.isNbu());
    EXPECT_FALSE(s.isNbu(1));   // an id of the wrong type reads as empty
    EXPECT_EQ(s.getCount(1), 0);
}

TEST_F(SaleTest, FreeAndSaleItemsOfTheDay) {
    cFreeServiceData f;
    // Window: server times moved onto the device clock, open strictly inside.
    f.setSale_FreeItemTime(kServerNow, kServerNow - 10, kServerNow + 10);
    EXPECT_EQ(f.getWindowStart(), kDeviceNow - 10);
    EXPECT_TRUE(f.getIsSale_FreeItemEndTimeCheck(0));
    f.setSale_FreeItemTime(kServerNow, kServerNow, kServerNow + 10);
    EXPECT_FALSE(f.getIsSale_FreeItemEndTimeCheck(0));

    // Free-use end times: 0 is no limit, the first entry of a code counts.
    f.setSale_FreeItemUseTimeClear();
    f.setSale_FreeItemUseTime(101, 0, kServerNow);
    f.setSale_FreeItemUseTime(102, kServerNow - 1, kServerNow);
    f.setSale_FreeItemUseTime(103, kServerNow, kServerNow);
    f.setSale_FreeItemUseTime(103, kServerNow - 500, kServerNow);
    EXPECT_EQ(f.getSale_FreeItemUseTime(101), 0u);
    EXPECT_EQ(f.getSale_FreeItemUseTime(102), kDeviceNow - 1);
    EXPECT_EQ(f.getSale_FreeItemUseTime(103), kDeviceNow);
    EXPECT_TRUE(f.getIsSale_FreeItemUseTimeCheck(101));
    EXPECT_FALSE(f.getIsSale_FreeItemUseTimeCheck(102));
    EXPECT_TRUE(f.getIsSale_FreeItemUseTimeCheck(103));   // not later than the end: still free
    EXPECT_TRUE(f.getIsSale_FreeItemUseTimeCheck(104));   // no entry: no limit

    f.setItemJson(parse(R"({"todaySaleItems": [
        {"item_code": 101, "is_free": "Y"}, {"item_code": 102, "is_free": "Y", "sale_price": 150},
        {"item_code": 104, "is_free": "N", "sale_price": 0}, {"item_code": 105, "sale_price": 300},
        {"item_code": 105, "sale_price": 250}, {"item_code": 101, "is_free": "Y"}, {"is_free": "y"}]})"));
    ASSERT_EQ(f.getFreeItemSize(), 2);
    EXPECT_EQ(f.getFreeItemCode(0), 101);
    EXPECT_EQ(f.getFreeItemCode(2), 0);
    EXPECT_TRUE(f.getIsFreeItemCode(101));
    EXPECT_FALSE(f.getIsFreeItemCode(102));   // its free use has ended
    EXPECT_FALSE(f.getIsFreeItemCode(104));
    ASSERT_EQ(f.getSaleItemSize(), 3);
    EXPECT_EQ(f.getSaleItemCode(0), 102);
    EXPECT_TRUE(f.getIsSaleItemCode(105));
    EXPECT_FALSE(f.getIsSaleItemCode(104));
    EXPECT_EQ(f.getPrice(105).sale, 250);   // the last entry of a code
    EXPECT_EQ(f.getPrice(105).original, 0);
    EXPECT_EQ(f.getPrice(105).kind, 0);
    EXPECT_EQ(f.getPrice(999).sale, 0);

    f.EraseFreeItemCode(101);
    EXPECT_EQ(f.getFreeItemSize(), 1);
    EXPECT_TRUE(f.getIsFreeItemCode(101));   // the second occurrence stays
    // A reply without the list leaves yesterday's lists; one of the wrong type too.
    f.setItemJson(parse(R"({"coin": 1})"));
    f.setItemJson(parse(R"({"todaySaleItems": {"item_code": 1}})"));
    EXPECT_EQ(f.getSaleItemSize(), 3);
    f.setFreeEventClear();
    EXPECT_EQ(f.getFreeItemSize(), 0);
    EXPECT_EQ(f.getSaleItemSize(), 3);
    f.SetSeviceVertorClear();
    EXPECT_EQ(f.getSaleItemSize(), 0);
}

TEST_F(SaleTest, CharacterTrial) {
    cFreeServiceData f;
    f.setExperienceUsed(true);
    f.setExperiencePopupState(true);
    f.setExperienceSerial("s-1");
    Json::Value reply = parse(R"({"free-experience": {"level": 7, "character": 11, "enddate": 0,
        "original-price": 30, "sale-price": 15, "type": "cash"}})");
    reply["free-experience"]["now"] = kServerNow;
    reply["free-experience"]["enddate"] = kServerNow + 600;
    f.setExperience(reply);
    EXPECT_FALSE(f.getIsExperienceUsed());
    EXPECT_TRUE(f.getExperiencePopupState());   // the other flags stay
    EXPECT_EQ(f.getExperienceSerial(), "s-1");
    EXPECT_EQ(f.getExperienceCode(), 11);
    EXPECT_EQ(f.getExperienceCodeLevel(), 7);
    EXPECT_EQ(f.getExperienceEndTime(), kDeviceNow + 600);
    EXPECT_EQ(f.getPrice().original, 30);
    EXPECT_EQ(f.getPrice().sale, 15);
    EXPECT_EQ(f.getPrice().kind, 1);
    f.setExperience(parse(R"({"free-experience": {"character": 4}})"));
    EXPECT_EQ(f.getPrice().kind, 0);   // "coin" when absent
    EXPECT_EQ(f.getExperienceCodeLevel(), 0);
    f.setExperience(parse(R"({"coin": 3})"));   // no trial in the reply: unchanged
    EXPECT_EQ(f.getExperienceCode(), 4);

    f.setExperienceUsing(true);
    EXPECT_TRUE(f.getIsExperienceUsing());
    f.setExperienceGameEndPlay(true);
    EXPECT_TRUE(f.getIsExperienceGameEndPlay());
    EXPECT_FALSE(f.getIsExperienceUsing());
    f.setExperienceUsedGameStart(true);
    EXPECT_TRUE(f.getIsExperienceGameStartUsed());
    f.setExperienceCharacterBuy();
    EXPECT_EQ(f.getExperienceCode(), 0);
}

TEST_F(SaleTest, TheInventoryReplyFillsTheFreeDataInItsOrder) {
    // An item whose free use ended is not free, even when the list says so; one without an end
    // time is. The account's handler sets the end times before it reads the list.
    Json::Value reply = parse(R"({"inventory": {"101": 3, "102": 1, "i101_free": 0},
        "todaySaleItems": [{"item_code": 101, "is_free": "Y"}, {"item_code": 102, "is_free": "Y"},
                           {"item_code": 103, "sale_price": 90}],
        "free-experience": {"character": 8, "level": 2}})");
    reply["now"] = kServerNow;
    reply["todaySaleItems-begin"] = kServerNow - 100;
    reply["todaySaleItems-end"] = kServerNow + 100;
    reply["inventory"]["i102_free"] = kServerNow - 1;
    g_Account.setInventoryFromJson(reply);
    EXPECT_EQ(g_freeData.getWindowEnd(), kDeviceNow + 100);
    EXPECT_TRUE(g_freeData.getIsSale_FreeItemEndTimeCheck(0));
    EXPECT_EQ(g_freeData.getFreeItemSize(), 1);
    EXPECT_TRUE(g_freeData.getIsFreeItemCode(101));
    EXPECT_FALSE(g_freeData.getIsFreeItemCode(102));
    EXPECT_EQ(g_freeData.getPrice(103).sale, 90);
    EXPECT_EQ(g_freeData.getExperienceCode(), 8);
    EXPECT_EQ(g_Account.getInventItemCount(101), 3);

    // The trial in use: the round end adds no experience to the character.
    g_Account.addCharacter(7);
    g_Account.setSelectedCharacter(7);
    g_freeData.setExperienceUsing(true);
    g_Account.increateExp(parse(R"({"exp": 900})"));
    EXPECT_EQ(g_Account.getCharacter(7)->exp, 0u);
    g_freeData.setExperienceUsing(false);
    g_Account.increateExp(parse(R"({"exp": 900})"));
    EXPECT_EQ(g_Account.getCharacter(7)->exp, 900u);
}

TEST_F(SaleTest, BoastedFriends) {
    cBoastUser b;
    b.AddBoastUser("1002");
    b.AddBoastUser("1003");
    EXPECT_TRUE(b.IsBoasted("1002"));
    EXPECT_FALSE(b.IsBoasted("100"));
    EXPECT_FALSE(b.IsBoasted("1002 "));
    b.ClearUser();   // the main menu entered again
    EXPECT_FALSE(b.IsBoasted("1002"));
    EXPECT_FALSE(b.IsBoasted("1003"));
    EXPECT_EQ(g_BoastUser.size(), 0u);
}
