// The item catalogue: the server's catalogue loaded and checked against the table it came
// from, first-entry-wins per key, prices and store-price texts by currency, the fixed item
// tables, character art with costumes, and scripts that are not what they should be.
#include "tests/catalogue/CatalogueTestSupport.h"

#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "engine/platform/Log.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <set>

using namespace cattest;

namespace {

class ItemDataTest : public CatalogueTest {};

std::vector<uint32_t> codesOf(const Json::Value& list) {
    std::vector<uint32_t> codes;
    for (const Json::Value& e : list) codes.push_back(e["title"].asUInt());
    return codes;
}

void expectPrices(const cItemData::sItem& item, const Json::Value& e, const std::string& where) {
    EXPECT_EQ(item.price[0], e.get("won-price", 0).asUInt()) << where;
    EXPECT_EQ(item.price[1], e.get("milk-price", 0).asUInt()) << where;
    EXPECT_EQ(item.price[2], e.get("coin-price", 0).asUInt()) << where;
}

void expectPackages(const Json::Value& list, size_t first, const cItemData& cat,
                    const cItemData::sItem* (cItemData::*at)(size_t) const, bool withSku) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const cItemData::sItem* p = (cat.*at)(first + i);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(p->value, list[i]["title"].asUInt());
        EXPECT_EQ(p->order, i);   // positions restart with every array
        EXPECT_EQ(p->name, list[i]["name"].asString());
        EXPECT_EQ(p->kind, 1);
        EXPECT_EQ(p->sku, withSku ? list[i].get("sku", "").asString() : std::string());
        expectPrices(*p, list[i], p->name);
    }
}

} // namespace

TEST_F(ItemDataTest, TheServerCatalogueLandsInItsContainers) {
    const Json::Value& t = itemScript();
    cItemData cat;
    cat.load(t);

    // Characters: every field, with the defaults of an entry that leaves them out.
    Json::ArrayIndex pos = 0;
    for (const Json::Value& e : t["character"]) {
        const cItemData::sItem* c = cat.get(e["title"].asUInt());
        ASSERT_NE(c, nullptr) << e["title"];
        EXPECT_EQ(c->kind, 0);
        EXPECT_EQ(c->order, e.get("order", pos).asUInt());
        EXPECT_EQ(c->name, e["name"].asString());
        EXPECT_EQ(c->text, e["text"].asString());
        EXPECT_EQ(c->show, e.get("show", true).asBool());
        EXPECT_EQ(c->isNew, e.get("new", false).asBool());
        EXPECT_EQ(c->recommend, e.get("recommend", false).asBool());
        EXPECT_EQ(c->event, e.get("event", 0).asUInt());
        EXPECT_EQ(c->partner, e.get("partner", 0).asUInt());
        EXPECT_EQ(c->sku, e.get("sku", "").asString());
        ASSERT_EQ(c->costumes.size(), e["costume"].size());
        for (Json::ArrayIndex k = 0; k < e["costume"].size(); ++k) EXPECT_EQ(c->costumes[k], e["costume"][k].asInt());
        expectPrices(*c, e, c->name);
        ++pos;
    }
    EXPECT_EQ(cat.get(1)->order, 0u);   // the first character has no "order": its position
    EXPECT_TRUE(cat.isRecomand(7));
    EXPECT_TRUE(cat.isEvent(12));
    EXPECT_FALSE(cat.isEvent(7));

    // Items: the codes every fixed table names are all there, in their array positions.
    std::set<uint32_t> expected;
    for (uint32_t c = 101; c <= 107; ++c) expected.insert(c);
    for (uint32_t c = 201; c <= 205; ++c) expected.insert(c);
    for (uint32_t c = 401; c <= 437; ++c) expected.insert(c);
    expected.insert(300);   // the magic item and the game item, which item packages hold
    expected.insert(400);
    expected.insert(301);   // the magic item as the item screen's slot names and prices it
    const std::vector<uint32_t> itemCodes = codesOf(t["item"]);
    EXPECT_EQ(std::set<uint32_t>(itemCodes.begin(), itemCodes.end()), expected);
    for (Json::ArrayIndex i = 0; i < t["item"].size(); ++i) {
        const Json::Value& e = t["item"][i];
        const cItemData::sItem* item = cat.get(e["title"].asUInt());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->kind, 1);
        EXPECT_EQ(item->order, i);
        EXPECT_EQ(cat.getName(e["title"].asUInt()), e["name"].asString());
        EXPECT_EQ(cat.getText(e["title"].asUInt()), e["text"].asString());
        expectPrices(*item, e, item->name);
    }
    // The round shell's item prices are the server's startgame prices.
    EXPECT_EQ(cat.getPrice(101), 500u);
    EXPECT_EQ(cat.get(201)->getPriceMilk(), static_cast<uint32_t>(cAccount::getSuperItemPrice()));

    // Packages: coin, milk, level-up rows, then life with the unlimited-lives packages after it.
    ASSERT_EQ(cat.getCoinSize(), t["coin"].size());
    ASSERT_EQ(cat.getMilkSize(), t["milk"].size());
    ASSERT_EQ(cat.getLevelUpSize(), t["levelup"].size());
    ASSERT_EQ(cat.getLifeSize(), t["life"].size() + t["lifetime"].size());
    expectPackages(t["coin"], 0, cat, &cItemData::getItem_Coin, true);
    expectPackages(t["milk"], 0, cat, &cItemData::getItem_Milk, true);
    expectPackages(t["life"], 0, cat, &cItemData::getItem_Life, true);
    expectPackages(t["lifetime"], t["life"].size(), cat, &cItemData::getItem_Life, true);
    // Item packages: five for each item code of the package shop and one more each for the
    // item screen's buttons, each with its item's record.
    ASSERT_EQ(cat.getPackageCount(), t["package"].size());
    for (int code : {101, 102, 103, 300, 400}) {
        std::vector<const cItemData::sPackage*> list;
        EXPECT_EQ(cat.getPackageidList(code, list), 6u) << code;
        for (const cItemData::sPackage* p : list) {
            const cItemData::sItem* item = nullptr;
            EXPECT_EQ(cat.getPackageAndItem(p->packageid, &item), p);
            EXPECT_NE(item, nullptr) << p->packageid;
            EXPECT_GT(p->count, 0);
        }
    }
    EXPECT_EQ(cat.getPackageAndItem(1, nullptr), nullptr);
    EXPECT_EQ(cat.getItem_Coin(t["coin"].size()), nullptr);
    EXPECT_EQ(cat.getItem_Life(cat.getLifeSize()), nullptr);
    for (Json::ArrayIndex i = 0; i < t["levelup"].size(); ++i)
        EXPECT_EQ(cat.getLevelUpPrice(static_cast<int>(i)), t["levelup"][i]["coin-price"].asUInt());
    EXPECT_EQ(cat.getItemMilk("ruby_50")->value, 50u);
    EXPECT_EQ(cat.getItemMilk("coin_1000"), nullptr);
    EXPECT_EQ(cat.getPackage(1), nullptr);
    // The item screen's shop buttons find their packages by id.
    for (int id : {200026, 200027, 200028, 200029, 200030}) {
        const cItemData::sPackage* p = cat.getPackage(id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_EQ(p, cat.getPackageAndItem(static_cast<uint32_t>(id), nullptr));
        EXPECT_GT(p->price, 0) << id;
    }

    // Effects, events (a "character" array of three keeps its first two), store prices.
    EXPECT_EQ(cat.getEffectText(2), "More coins from rounds");
    EXPECT_EQ(cat.getEffectText(99), "");
    ASSERT_NE(cat.getEvent(1), nullptr);
    EXPECT_EQ(cat.getEvent(1)->characters[0], 15);
    EXPECT_EQ(cat.getEvent(1)->characters[1], 0);
    EXPECT_EQ(cat.getEvent(1)->file, "event_ccb/event_whiteday.ccbi");
    EXPECT_EQ(cat.getEvent(2)->characters[1], 1);
    EXPECT_EQ(cat.getEvent(3)->characters[0], 0);
    EXPECT_EQ(cat.getEvent(3)->gachatype, "premium");
    EXPECT_EQ(cat.getEvent(1001)->gachatype, "winter");
    EXPECT_EQ(cat.getEvent(11), nullptr);
    for (const Json::Value& e : t["purchaseInfo"]["google"]) {
        const cItemData::sPurchseInfo* p = cat.getPurchaseInfo(e["sku"].asString());
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->price, e["price"].asFloat());
        EXPECT_EQ(p->currency, e["currency"].asString());
    }

    // A reload starts from empty.
    cat.load(Json::Value(Json::objectValue));
    EXPECT_EQ(cat.get(101), nullptr);
    EXPECT_EQ(cat.getLifeSize(), 0u);
    EXPECT_EQ(cat.getEvent(1), nullptr);
}

TEST_F(ItemDataTest, TheFirstEntryUnderAKeyWins) {
    const Json::Value s = parse(R"({
        "purchaseInfo": {"google": [{"sku": "a", "price": 1.5, "currency": "USD"},
                                    {"sku": "a", "price": 9, "currency": "KRW"}]},
        "character": [{"title": 300, "name": "char", "show": false, "partner": 5, "costume": [1, 2]},
                      {"title": 300, "name": "char again"}],
        "item": [{"title": 300, "name": "item", "coin-price": 10},
                 {"title": 301, "name": "first", "coin-price": 1},
                 {"title": 301, "name": "second", "coin-price": 2}],
        "effect": [{"title": 4, "text": "one"}, {"title": 4, "text": "two"}],
        "event": [{"eventtype": 7, "character": [12, 0], "file": "f1"}, {"eventtype": 7, "file": "f2"}]
    })");
    cItemData cat;
    cat.load(s);
    const cItemData::sItem* c = cat.get(300);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, 0);
    EXPECT_EQ(c->name, "char");
    EXPECT_FALSE(c->show);
    EXPECT_EQ(c->partner, 5u);
    EXPECT_EQ(c->costumes, std::vector<int>({1, 2}));
    EXPECT_EQ(cat.getName(301), "first");
    EXPECT_EQ(cat.getPrice(301), 1u);
    EXPECT_EQ(cat.getPurchaseInfo("a")->currency, "USD");
    EXPECT_EQ(cat.getEffectText(4), "one");
    EXPECT_EQ(cat.getEvent(7)->file, "f1");
    EXPECT_EQ(cat.getEvent(7)->characters[0], 12);
}

TEST_F(ItemDataTest, PricesTakeTheFirstNonZeroCurrency) {
    const Json::Value s = parse(R"({"item": [
        {"title": 1, "won-price": 0, "milk-price": 30, "coin-price": 500},
        {"title": 2, "coin-price": 700},
        {"title": 3},
        {"title": 4, "won-price": 1100, "milk-price": 30}]})");
    cItemData cat;
    cat.load(s);
    struct Case {
        uint32_t code;
        uint32_t price;
        int currency;   // -1: left as it was
    } cases[] = {{1, 30, 1}, {2, 700, 2}, {3, 0, -1}, {4, 1100, 0}, {999, 0, -1}};
    for (const Case& c : cases) {
        int currency = -1;
        eng::ScopedLogCapture log;
        EXPECT_EQ(cat.getPrice(c.code, currency), c.price) << c.code;
        EXPECT_EQ(currency, c.currency) << c.code;
        EXPECT_EQ(cat.get(c.code) ? c.price : 0u, cat.get(c.code) ? cat.get(c.code)->getPrice() : 0u);
        // Only a code the catalogue does not know is reported.
        EXPECT_EQ(log.contains("[error] getPrice 999"), c.code == 999) << c.code;
    }
}

TEST_F(ItemDataTest, StorePriceTextsByCurrency) {
    Json::Value s = itemScript();
    Json::Value& google = s["purchaseInfo"]["google"];
    google.clear();
    struct Case {
        const char* sku;
        double price;
        const char* currency;
        const char* plain;
        const char* withCurrency;
    } cases[] = {
        {"krw", 11000.0, "KRW", "11,000", "11,000 won"},
        {"jpy", 1200.0, "JPY", "1,200", "1,200 won"},   // UI text 263 follows every whole price
        {"cny", 6.0, "CNY", "6", "6 won"},
        {"krw_cut", 1234567.9, "KRW", "1,234,567", "1,234,567 won"},
        {"usd", 0.99, "USD", "0.99", "$0.99"},
        {"usd_big", 1234.5, "USD", "1234.50", "$1234.50"},
        {"odd", -5.0, "KRW", "0", "0 won"},   // a negative price from outside is shown as 0
    };
    for (const Case& c : cases) {
        Json::Value e;
        e["sku"] = c.sku;
        e["price"] = c.price;
        e["currency"] = c.currency;
        google.append(e);
    }
    cItemData cat;
    cat.load(s);
    for (const Case& c : cases) {
        char buf[64];
        EXPECT_STREQ(cat.getPurchasePrice(c.sku, buf), c.plain) << c.sku;
        EXPECT_STREQ(cat.getPurchasePriceIncudeCurrency(c.sku, buf), c.withCurrency) << c.sku;
    }
    char buf[64];
    EXPECT_STREQ(cat.getPurchasePrice("ruby_10", buf), "empty");
    EXPECT_STREQ(cat.getPurchasePriceIncudeCurrency("nothing", buf), "empty");
    // A buffer too small for the text gets what fits, terminated.
    char small[4];
    EXPECT_STREQ(cat.getPurchasePrice("krw", small), "11,");

    // The server's own table: KRW throughout.
    cItemData server;
    server.load(itemScript());
    EXPECT_STREQ(server.getPurchasePrice("ruby_10", buf), "1,100");
    EXPECT_STREQ(server.getPurchasePriceIncudeCurrency("ruby_300", buf), "33,000 won");
}

TEST_F(ItemDataTest, FixedItemTables) {
    const uint32_t kItems[41] = {0,   403, 402, 401, 405, 404, 406, 407, 408, 409, 410, 411, 412, 413,
                                 414, 415, 416, 417, 418, 419, 420, 421, 422, 423, 424, 425, 426, 427,
                                 428, 401, 429, 412, 430, 411, 431, 432, 433, 434, 435, 436, 437};
    for (int type = 0; type <= 40; ++type) EXPECT_EQ(cItemData::getGameItem(type), kItems[type]) << type;
    EXPECT_EQ(cItemData::getGameItem(41), 0u);
    EXPECT_EQ(cItemData::getGameItem(-1), 0u);

    // A per-game item goes into exactly the games listed for it; any other code anywhere.
    for (uint32_t code = 401; code <= 437; ++code) {
        std::vector<int> games;
        for (int type = 1; type <= 40; ++type)
            if (cItemData::isEquip(type, code)) games.push_back(type);
        std::vector<int> listed;
        for (int type = 1; type <= 40; ++type)
            if (kItems[type] == code) listed.push_back(type);
        EXPECT_EQ(games, listed) << code;
    }
    EXPECT_TRUE(cItemData::isEquip(14, 414));
    EXPECT_FALSE(cItemData::isEquip(3, 414));
    EXPECT_TRUE(cItemData::isEquip(1, 101));
    EXPECT_TRUE(cItemData::isEquip(99, 201));

    EXPECT_EQ(cItemData::getSuperItemcode(0), 201u);
    EXPECT_EQ(cItemData::getSuperItemcode(1), 204u);
    EXPECT_EQ(cItemData::getSuperItemcode(2), 202u);
    EXPECT_EQ(cItemData::getSuperItemcode(-3), 202u);
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_EQ(cItemData::getSuperItemIdx(cItemData::getSuperItemcode(kind)), kind);
    EXPECT_EQ(cItemData::getSuperItemIdx(203), -1);

    for (uint32_t code : {101u, 102u, 103u, 105u, 106u}) EXPECT_TRUE(cItemData::isDefaultItem(code)) << code;
    for (uint32_t code : {104u, 107u, 201u, 400u}) EXPECT_FALSE(cItemData::isDefaultItem(code)) << code;

    struct Pic {
        uint32_t code;
        bool lobby, small, big;
        const char* name;
    } pics[] = {
        {102, true, true, false, "lb_item_d_s.png"},    {103, false, false, true, "gm_item_f_jpn_b.png"},
        {103, true, false, false, "lb_item_f.png"},     {203, false, true, true, "gm_item_g_jpn_s.png"},
        {999, true, false, false, "lb_item00.png"},     {204, true, false, false, "lb_ultraitem_1.png"},
        {411, false, false, false, "gm_item11.png"},    {426, true, false, false, "lb_item26.png"},
        {427, true, false, false, "lb_item06.png"},     {432, true, false, false, "lb_item35.png"},
        {437, false, false, true, "gm_item40_b.png"},   {431, true, false, false, "lb_item34.png"},
        {408, true, false, true, "lb_item10_b.png"},    {408, true, true, false, "lb_item10_en_s.png"},
        {408, false, false, false, "gm_item10_en.png"},
    };
    for (const Pic& p : pics) EXPECT_EQ(cItemData::getFileName(p.code, p.lobby, p.small, p.big), p.name) << p.name;

    // Item 408 in a round or small: the Japanese picture under the Japanese target locale.
    g_Config.setLaugauge("ja");
    g_Config.initLanguageType();
    EXPECT_EQ(cItemData::getFileName(408, false, false, false), "gm_item10_ja.png");
    EXPECT_EQ(cItemData::getFileName(408, true, false, false), "lb_item10.png");
    g_Config.setLaugauge("ko");
    g_Config.initLanguageType();
}

TEST_F(ItemDataTest, CharacterListAndArt) {
    g_itemdata.load(itemScript());
    g_Account.addCharacter(12);   // hidden in the shop, but owned

    std::vector<cCharacterChoiceLayer::sItem> list;
    g_itemdata.getCharacterList(list);
    std::vector<uint32_t> codes;
    for (const auto& e : list) codes.push_back(e.code);
    // 21 and 44 are neither shown, recommended nor owned.
    EXPECT_EQ(codes, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    for (const auto& e : list) {
        const cItemData::sItem* c = g_itemdata.get(e.code);
        EXPECT_EQ(e.order, c->order);
        EXPECT_EQ(e.isNew, c->isNew);
        EXPECT_EQ(e.isRecommend, c->recommend);
        EXPECT_EQ(e.isOwned, e.code == 12);
    }

    // Character 7 wears costumes 7, 31, 32: none chosen gives the last one.
    EXPECT_EQ(g_itemdata.getCharacterFile(7, true), "mini_pc_032.png");
    EXPECT_EQ(g_itemdata.getCharacterFile(7, false), "mini_pc_007.png");
    EXPECT_EQ(g_itemdata.getCharacterCCBI(7), "pc_ccb/pc_condition_32.ccbi");
    g_Setting.ChangeCostume(7, 3);   // first choice: index 0
    EXPECT_EQ(g_itemdata.getCharacterFile(7, true), "mini_pc_007.png");
    g_Setting.ChangeCostume(7, 3);
    EXPECT_EQ(g_itemdata.getCharacterCCBI(7), "pc_ccb/pc_condition_31.ccbi");
    // A stored index the list does not reach (a settings file of an older catalogue) falls back
    // to the last costume.
    cItemData older;
    older.load(parse(R"({"character": [{"title": 50, "costume": [61, 62]}]})"));
    g_Setting.loadCostumeData(parse(R"({"costumedata": [{"CharacterTitle": 50, "CostumeCount": 9, "CurrentCostume": 5}]})"));
    ASSERT_EQ(g_Setting.GetCurrentCostume(50), 5);
    EXPECT_EQ(older.getCharacterFile(50, true), "mini_pc_062.png");
    EXPECT_EQ(g_itemdata.getCharacterCCBI(2), "pc_ccb/pc_condition_02.ccbi");
    EXPECT_EQ(g_itemdata.getCharacterFile(500, true), "mini_pc_500.png");
    EXPECT_STREQ(cItemData::getCharacterDefaultAni(), "condition_basic");

    // The icon: the character's frame, else character 9's, else none.
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    eng::SpriteFrame* nine = eng::SpriteFrame::create("lb_mini_pc.png", eng::Rect(0, 0, 40, 40));
    eng::SpriteFrame* two = eng::SpriteFrame::create("lb_mini_pc.png", eng::Rect(40, 0, 40, 40));
    EXPECT_EQ(g_itemdata.getCharacterIcon(2, false), nullptr);
    cache->addSpriteFrame(nine, "mini_pc_009.png");
    cache->addSpriteFrame(two, "mini_pc_002.png");
    EXPECT_EQ(g_itemdata.getCharacterIcon(2, false), two);
    // Character 9's picture answers a character without one quietly (a probe of the one table);
    // a missing costume picture is reported before the same answer.
    eng::ScopedLogCapture log;
    EXPECT_EQ(g_itemdata.getCharacterIcon(3, false), nine);
    EXPECT_FALSE(log.contains("[missing]"));
    EXPECT_EQ(g_itemdata.getCharacterIcon(3, true), nine);
    EXPECT_TRUE(log.contains("[missing] frame mini_pc_003.png"));
    cache->removeSpriteFrames();
    eng::AutoreleasePool::getInstance()->clear();   // what a frame would do
}

TEST_F(ItemDataTest, ScriptsThatAreNotWhatTheyShouldBe) {
    cItemData cat;
    for (const Json::Value& odd : {Json::Value(), Json::Value(5), Json::Value("catalogue"), Json::Value(Json::arrayValue)}) {
        cat.load(itemScript());
        EXPECT_NO_THROW(cat.load(odd));
        EXPECT_EQ(cat.get(101), nullptr);
        EXPECT_EQ(cat.getCoinSize(), 0u);
    }

    // Every member of the wrong JSON type: read as absent, nothing thrown.
    const Json::Value s = parse(R"({
        "purchaseInfo": [1, 2],
        "character": [{"title": "7", "order": "x", "name": 3, "show": "yes", "costume": {"a": 1}},
                      5, "text", null, {"title": -4}],
        "item": {"title": 101},
        "effect": [[1, 2]],
        "coin": [{"title": 1.5e20, "sku": 7}],
        "milk": "x",
        "event": [{"eventtype": "1", "character": [true, "12"]}]
    })");
    ASSERT_NO_THROW(cat.load(s));
    const cItemData::sItem* c = cat.get(0);
    ASSERT_NE(c, nullptr);   // a title that is not a code reads as 0; the first entry keeps it
    EXPECT_EQ(c->order, 0u);
    EXPECT_EQ(c->name, "");
    EXPECT_TRUE(c->show);
    EXPECT_TRUE(c->costumes.empty());
    EXPECT_EQ(cat.get(101), nullptr);
    ASSERT_EQ(cat.getCoinSize(), 1u);
    EXPECT_EQ(cat.getItem_Coin(0)->value, 0u);
    EXPECT_EQ(cat.getItem_Coin(0)->sku, "");
    EXPECT_EQ(cat.getMilkSize(), 0u);
    ASSERT_NE(cat.getEvent(0), nullptr);
    EXPECT_EQ(cat.getEvent(0)->characters[0], 0);
    EXPECT_EQ(cat.getLevelUpPrice(0), 0u);   // no such row: 0, logged
    EXPECT_EQ(cat.getLevelUpPrice(-1), 0u);
}
