// What the buy buttons ask before anything is bought (per row kind, bonus event, sale and
// balance), which product goes to the store, and what a failed store purchase shows.
#include "tests/shop/ShopFixture.h"

#include <functional>

using namespace shoptest;

namespace {

// Drives the shop's buy buttons and reads back two things: the text of each confirmation box and
// the product code that g_Purchase received. Nothing here talks to a server, so coin and heart
// rows are followed only as far as their answered box. Balances, bonus, sale and g_Purchase are
// globals shared by the cases, so they are set before a shop is opened on them. Store failures
// skip the buttons and are fed straight to the purchase observers.
class ShopPurchaseTest : public ShopTest {};

} // namespace

TEST_F(ShopPurchaseTest, ConfirmationsPerRowKindAndEvent) {
    struct Case {
        const char* name;
        int tab;
        const char* button;
        std::function<void()> setup;
        std::vector<std::string> boxes;   // the texts of the boxes in turn, each answered OK
        // Differs from tab only where rubies run short: OK on that box moves the player to tab 1.
        int tabAfter;
        // Rows paid in rubies leave this empty, since they never reach the store.
        const char* storeSku;             // product handed to the store, "" when none
    };
    // A 30 percent bonus turns 1000 coins into 1300, and 40 percent on one day gives 1.4, shown as
    // 2. With a 100 percent ruby bonus the ruby_10 row offers 20 and the ruby_150 row 300, yet the
    // product code stays that of the plain pack. The balance of 799 is one short of the 800 price.
    const Case cases[] = {
        {"coins with a 30% coin bonus show the bonus amount", 0, "coinBuy1", [] { setBonus(30, 0, 0); },
         {"Spend 10 rubies on 1300 coins?"}, 0, ""},
        {"too few rubies for coins lead to the ruby tab", 0, "coinBuy5", [] { g_Account.setMilk(499); },
         {"Not enough rubies."}, 1, ""},
        {"a lives pack", 2, "ballBuy2", [] {}, {"Spend 10 rubies on 12 hearts?"}, 2, ""},
        {"unlimited lives take the English order of 86", 2, "m7DayBtn", [] {},
         {"7 days of hearts for 800 rubies?"}, 2, ""},
        {"unlimited lives with a lives bonus", 2, "m1DayBtn", [] { setBonus(0, 0, 40); },
         {"2 days of hearts for 150 rubies?"}, 2, ""},
        {"too few rubies for lives", 2, "m7DayBtn", [] { g_Account.setMilk(799); }, {"Not enough rubies."}, 1, ""},
        {"a ruby pack", 1, "mCash2", [] {}, {"Buy 33 rubies for 3,300 won?"}, 1, "ruby_33"},
        {"a non-buyer's ruby bonus notice comes first", 1, "mCash1", [] { setBonus(0, 100, 0); },
         {"Bonus x2: 750 rubies become 1500.", "Buy 20 rubies for 1,100 won?"}, 1, "ruby_10"},
        {"never on row index 4", 1, "mCash5", [] { setBonus(0, 100, 0); }, {"Buy 300 rubies for 16,500 won?"}, 1,
         "ruby_150"},
        {"a buyer gets no notice", 1, "mCash6",
         [] {
             // The bonus is running, but the purchase flag set next keeps the offer at the plain
             // 300 rubies.
             setBonus(0, 25, 0);
             g_Account.setShopEventPurchase(true);
         },
         {"Buy 300 rubies for 33,000 won?"}, 1, "ruby_300"},
        {"a sale row confirms the sale count and buys the sale product", 1, "mCash1",
         [] { setSale(R"([{"num": 12, "persent": 20, "itemId": "ruby_10_sale"}])"); },
         {"Buy 12 rubies for 1,100 won?"}, 1, "ruby_10_sale"},
    };
    // SetUp runs once for the whole table, so each pass first undoes what the previous setup
    // changed, including the last product code.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Account.setMilk(1000);
        g_Account.setShopEventPurchase(false);
        setBonus(0, 0, 0);
        setSale("");
        g_Purchase.resetForTest();
        c.setup();
        cShopLayer* shop = open(c.tab);
        ASSERT_NE(shop, nullptr);
        eng::test::stepSeconds(0.4f);
        ASSERT_TRUE(tap(shop, c.button));
        // Each OK must uncover the next expected text; once the list is used up, no two-button box
        // may remain.
        for (const std::string& expected : c.boxes) {
            EXPECT_EQ(boxText(), expected);
            ASSERT_TRUE(answer(true));
        }
        EXPECT_EQ(box(), nullptr);
        EXPECT_EQ(shop->getTab(), c.tabAfter);
        EXPECT_EQ(g_Purchase.getSku(), c.storeSku);
        cPopupLayer::close(shop);
    }
}

TEST_F(ShopPurchaseTest, CancellingAConfirmationBuysNothing) {
    g_Purchase.resetForTest();
    cShopLayer* shop = open(1);
    eng::test::stepSeconds(0.4f);
    ASSERT_TRUE(tap(shop, "mCash3"));
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(g_Purchase.getSku(), "");
    // The special packages name their product and character.
    shop->onBuySpecial750(nullptr, 0);
    EXPECT_EQ(boxText(), "Buy the bell package?");
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(g_Purchase.getSku(), "Event2_bell_750");
}

TEST_F(ShopPurchaseTest, StoreFailuresShowTheirTextHalfASecondLaterOnTheMainLayer) {
    struct Case {
        int result, status;
        const char* shown;   // "" for nothing
    };
    // 524296 gives the cancel text whatever the status. For other results the status decides: 7
    // with 0 reads as a failed purchase, 7 with 1 as a store error.
    const Case cases[] = {
        {524296, 0, "Purchase cancelled."}, {524296, 1, "Purchase cancelled."}, {524296, 7, "Purchase cancelled."},
        {7, 0, "Purchase failed (7)."},     {7, 1, "Store error (7)."},         {-1005, 0, "Purchase failed (-1005)."},
        // Any other status is the store's word for the player's own cancel: nothing is shown.
        {7, 2, ""},                          {7, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.result) + "/" + std::to_string(c.status));
        cShopLayer* shop = open(1);
        ASSERT_NE(shop, nullptr);
        // Record and signature are empty, so the pending list must still be empty afterwards.
        g_Purchase.Notify(&cPurchaseObserver::onBuy, sPurchaseArg(c.result, c.status, "", ""));
        eng::test::stepSeconds(0.4f);
        // Checked at 0.4 s and again at 0.6 s, on either side of the half-second delay.
        EXPECT_TRUE(hints(m_main).empty());
        eng::test::stepSeconds(0.2f);
        if (*c.shown)
            EXPECT_EQ(hints(m_main), std::vector<std::string>{c.shown});
        else
            EXPECT_TRUE(hints(m_main).empty());
        EXPECT_TRUE(hints(shop).empty());
        EXPECT_TRUE(cShopPending::load().empty());
        cPopupLayer::close(shop);
        // A toast left over would break the next case's check that none shows yet.
        eng::test::stepSeconds(2.5f);   // the toast goes
    }
}

TEST_F(ShopPurchaseTest, OtherLanguagesPutThePriceFirst) {
    // A Korean table whose texts take the price before the amount.
    std::string table;
    // A row's position is its entry number, so fillers are needed to put 86, 263 and 326 in place.
    for (int i = 0; i < 420; ++i) {
        std::string t = "text " + std::to_string(i);
        // Days and rubies are both %d, so arguments passed in the English order would read "7
        // rubies: 800 days" without any error.
        if (i == 86) t = "%d rubies: %d days of hearts?";
        if (i == 326) t = "%s for %d rubies?";
        if (i == 263) t = " won";
        table += "\"" + t + "\"\r\n";
    }
    m_dir.write("string_kr/string.csv", table);
    g_Config.setLaugauge("ko");
    g_Config.initLanguageType();
    VUMPString::ResetForTest();
    cShopLayer* shop = open(2);
    eng::test::stepSeconds(0.4f);
    ASSERT_TRUE(tap(shop, "m7DayBtn"));
    EXPECT_EQ(boxText(), "800 rubies: 7 days of hearts?");
    ASSERT_TRUE(answer(false));
    shop->setTap(1);
    ASSERT_TRUE(tap(shop, "mCash4"));
    EXPECT_EQ(boxText(), "11,000 won for 100 rubies?");
    ASSERT_TRUE(answer(false));
    // g_Config outlives this test, so the language is put back for those that follow.
    g_Config.setLaugauge("en");
    g_Config.initLanguageType();
}
