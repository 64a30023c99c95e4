// The lobby-entry sales end to end: the real library in this process with the Java stand-in of
// the app and the local game server. The day's first entry queues the monthly package, the
// shop's bonus event and the ruby sale in that order; the package is bought at the store and
// confirmed with "purchase", the bonus notice is closed, and the sale's second
// slot is bought and credited with "linebalance".
#include "tests/e2e_offer/OfferE2EFixture.h"

#include "Classes/popup/cCharacterChoiceCell.h"
#include "Classes/popup/cCharacterChoiceLayer.h"
#include "Classes/popup/cCharacterChoicePurchaseLayer.h"
#include "Classes/popup/cEventMonthlyPopup.h"
#include "Classes/popup/cRubySaleLayer.h"
#include "Classes/popup/cShopEventPopupLayer.h"
#include "tests/support/EngineTestSupport.h"

#include <algorithm>

namespace {

using OfferE2E = offere2e::OfferE2E;

// Both tests put an account on the local server before connecting, then act through the client's
// own layers: one answers the entry popups as they come up and notes each class, the other buys a
// character from its page. Each ends by comparing the client's g_Account with the server's copy of
// the account, so a change made on one side only fails.
class SalesE2E : public OfferE2E {};

// Gives the first position of the class, or the list's size when it never appeared. With only the
// package and the sale seen, the shop event gets 2: 0 < 2 passes, but 2 < 1 fails.
size_t indexOf(const std::vector<std::string>& seen, const std::string& cls) {
    return static_cast<size_t>(std::find(seen.begin(), seen.end(), cls) - seen.begin());
}

TEST_F(SalesE2E, TheDaysFirstEntryQueuesTheSalesInOrderAndTheyAreBoughtAtTheStore) {
    setAccount("e2e-sales", R"({"cash": 0, "coin": 0, "christmasPackageEvent": true, "firstBuyEvent": false,
        "charcterlist": [{"character": 1, "level": 1, "exp": 0}], "character": 1})");
    connect("e2e-sales");
    cMainmenuLayer::s_OnceFlag = true;   // as the connection scene leaves it
    g_Setting.SetEventXmasPackage(true);
    enterLobby();

    std::vector<std::string> seen;
    bool packageBought = false, saleBought = false;
    // One popup is handled per pass; 30 only bounds a queue that never empties.
    for (int i = 0; i < 30 && g_MainmenuLayer; ++i) {
        eng::test::stepSeconds(0.4f);
        cPopupLayer* shown = lobbytest::shownEntryPopup();
        if (!shown) break;
        seen.push_back(shown->getClassName());
        if (auto* package = dynamic_cast<cEventMonthlyPopup*>(shown)) {
            ASSERT_TRUE(tap(package, "panel/buy"));
            // The wait is for the box itself, since the purchase takes no fixed time.
            ASSERT_TRUE(tickUntil([&] { return eng::test::topBox(package).shown; }));
            EXPECT_EQ(eng::test::topBox(package).text, VUMPString::Get(553));
            ASSERT_TRUE(eng::test::pressBox(package, true));
            packageBought = true;
            eng::test::stepSeconds(0.5f);
            continue;
        }
        if (auto* sale = dynamic_cast<cRubySaleLayer*>(shown)) {
            ASSERT_TRUE(tap(sale, "panel/buy2"));
            eng::test::stepSeconds(0.4f);
            ASSERT_TRUE(eng::test::topBox(sale).shown);
            ASSERT_TRUE(eng::test::pressBox(sale, true));
            // Here the box comes before the credit, so the test waits for the account's flag to
            // drop after OK.
            ASSERT_TRUE(tickUntil([] { return !g_Account.isRubySaleNbu(); }));
            saleBought = true;
            eng::test::stepSeconds(0.5f);
            continue;
        }
        cPopupLayer::close(shown);
    }
    ASSERT_TRUE(packageBought);
    // Needed for the order checks too: a sale never shown would get the list's size as its index
    // and still pass as last.
    ASSERT_TRUE(saleBought);
    EXPECT_LT(indexOf(seen, "cEventMonthlyPopup"), indexOf(seen, "cShopEventPopupLayer"));
    EXPECT_LT(indexOf(seen, "cShopEventPopupLayer"), indexOf(seen, "cRubySaleLayer"));

    // Exactly one, because the loop would buy again if a popup came back.
    EXPECT_EQ(logged("purchase", 0), 1);
    EXPECT_EQ(logged("linebalance", 0), 1);
    EXPECT_FALSE(g_Setting.isEventXmasPackage());
    EXPECT_TRUE(cShopPending::load().empty());
    const Json::Value account = s_server->account("e2e-sales");
    // The server's "cash" and the client's getMilk() are one balance; it started at 0.
    EXPECT_EQ(account["cash"].asUInt(), g_Account.getMilk());
    EXPECT_GT(g_Account.getMilk(), 100u) << "the package's rubies and the sale's";
}

TEST_F(SalesE2E, ACharacterPageOpenedFromItsCardBuysAndWearsTheCharacter) {
    constexpr uint32_t kCharacter = 3;   // sold for coins
    setAccount("e2e-page", R"({"cash": 0, "coin": 6000, "firstBuyEvent": false,
        "charcterlist": [{"character": 1, "level": 1, "exp": 0}], "character": 1})");
    connect("e2e-page");
    enterLobby();
    lobbytest::closeEntryPopups();
    ASSERT_NE(g_MainmenuLayer, nullptr);
    cCharacterChoiceLayer* choice = cCharacterChoiceLayer::show(g_MainmenuLayer, false);
    ASSERT_NE(choice, nullptr);
    g_MainmenuLayer->addChild(choice);
    eng::test::stepSeconds(0.3f);
    // The card is made by hand, so it needs its parent, the root layer and its character before
    // onChangeHelp, called directly in place of a tap, can open the page.
    cCharacterChoiceCell* card = choice->createCellNode(kCharacter);
    ASSERT_NE(card, nullptr);
    choice->addChild(card);
    card->setRootLayer(choice->getRootNode());
    card->onUpdate(kCharacter);
    card->onChangeHelp(nullptr, 0);
    eng::test::stepSeconds(0.4f);
    cCharacterChoicePurchaseLayer* page = top<cCharacterChoicePurchaseLayer>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getCharacterCode(), kCharacter);
    ASSERT_TRUE(tap(page, "panel/buy"));
    ASSERT_TRUE(pressOk<cPopupOkCancel>());
    // Selection is awaited, not just ownership, as the one OK leads to both "buy" and
    // "selectchar".
    ASSERT_TRUE(tickUntil([] { return g_Account.getSelectedCharacter() == kCharacter; }));
    EXPECT_TRUE(g_Account.isHaveCharacter(kCharacter));
    EXPECT_EQ(logged("buy", 0), 1);
    EXPECT_EQ(logged("selectchar", 0), 1);
    const Json::Value account = s_server->account("e2e-page");
    EXPECT_EQ(account["character"].asUInt(), kCharacter);
    EXPECT_EQ(account["coin"].asUInt(), g_Account.getCoin());
    // Only a drop from the starting 6000 is checked, so the test doesn't depend on the exact
    // price.
    EXPECT_LT(g_Account.getCoin(), 6000u);
}

} // namespace
