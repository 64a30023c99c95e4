// The character purchase page opened from a card: its scene file per character, the price
// gates that lead to the shop, the confirmation naming the character, and what a purchase does
// to the account and the card.
#include "tests/characters/CharacterFixture.h"

#include "Classes/popup/cCharacterChoicePurchaseLayer.h"
#include "Classes/popup/cShopLayer.h"

using namespace chartest;

namespace {

// Adds lookups for the page and the shop, both of which open as children of the main layer.
class CharacterPageTest : public CharacterTest {
protected:
    // Goes through all children, so the last page in the list is returned; nullptr means that none
    // is open.
    cCharacterChoicePurchaseLayer* page() const {
        cCharacterChoicePurchaseLayer* found = nullptr;
        for (eng::Node* child : m_main->getChildren())
            if (auto* p = dynamic_cast<cCharacterChoicePurchaseLayer*>(child)) found = p;
        return found;
    }
    cShopLayer* shop() const {
        for (eng::Node* child : m_main->getChildren())
            if (auto* s = dynamic_cast<cShopLayer*>(child)) return s;
        return nullptr;
    }
    // Opens the page from the card's button.
    cCharacterChoicePurchaseLayer* openFrom(cCharacterChoiceCell* c) {
        c->onChangeHelp(nullptr, 0);
        eng::test::stepSeconds(0.4f);
        return page();
    }
};

// Three digits is a minimum width: 7 gains two zeros, 21 one, and 144 stays as it is.
TEST_F(CharacterPageTest, SceneFileNumberIsPaddedToThreeDigits) {
    EXPECT_EQ(cCharacterChoicePurchaseLayer::layoutFor(7), "lb_ccb/shop_character_007.ccbi");
    EXPECT_EQ(cCharacterChoicePurchaseLayer::layoutFor(21), "lb_ccb/shop_character_021.ccbi");
    EXPECT_EQ(cCharacterChoicePurchaseLayer::layoutFor(144), "lb_ccb/shop_character_144.ccbi");
    // A character without a page opens nothing.
    EXPECT_EQ(cCharacterChoicePurchaseLayer::show(m_main, nullptr, 999), nullptr);
}

TEST_F(CharacterPageTest, PriceGatesLeadToTheShopOrAskNamingTheCharacter) {
    struct Case {
        const char* what;
        uint32_t code;
        uint32_t coin, milk;
        std::string ask;   // the box's text
        int shopTab;       // the tab its OK opens, -1 when it asks to buy
    };
    // The pairs sit on either side of a price: 4999 and 5000 coins for character 3, 14 and 15
    // rubies for character 5, so a balance equal to the price is enough. The other currency is set
    // so that it cannot explain the result. Character 12 has no gate in the game's own currencies
    // and asks even with both at 0.
    const Case cases[] = {
        {"coins short", 3, 4999, 100, "Not enough coins.", cShopLayer::kTabCoin},
        {"coins enough", 3, 5000, 0, "Buy Bori? The character joins you.", -1},
        {"rubies short", 5, 100000, 14, "Not enough rubies.", cShopLayer::kTabMilk},
        {"rubies enough", 5, 0, 15, "Buy Dodo? The character joins you.", -1},
        {"a won price asks too", 12, 0, 0, "Buy Santa Zunk? The character joins you.", -1},
    };
    cCharacterChoiceLayer* popup = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_Account.setCoin(c.coin);
        g_Account.setMilk(c.milk);
        cCharacterChoicePurchaseLayer* p = openFrom(card(popup, c.code));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getCharacterCode(), c.code);
        ASSERT_TRUE(tap(p, "panel/buy"));
        ASSERT_NE(box(), nullptr);
        EXPECT_EQ(box()->getText(), c.ask);
        // Counted before the box is answered, so that the shop branch can show that its OK sent no
        // request.
        const size_t sent = requests.tags().size();
        ASSERT_TRUE(answerBox(true));
        if (c.shopTab >= 0) {
            EXPECT_EQ(requests.tags().size(), sent);
            ASSERT_NE(shop(), nullptr);
            EXPECT_EQ(shop()->getTab(), c.shopTab);
            // shop() returns the first shop it finds, so one left open would answer for the next
            // case.
            cPopupLayer::close(shop());
        } else {
            ASSERT_EQ(requests.openCount("buy"), 1);
            const Json::Value params = requests.lastParams("buy");
            EXPECT_EQ(params["what"].asString(), "character");
            EXPECT_EQ(params["howmuch"].asString(), std::to_string(c.code));
            // The refusal, code 21, settles the held request without granting the character, so
            // the next case again finds exactly one open "buy".
            ASSERT_TRUE(requests.answerGame("buy", 21, Json::Value(), "no"));
        }
        cPopupLayer::close(page());
    }
}

// Calls onBuyOk() directly, past the price gate and the box, and answers it twice: first with a
// refusal, then with success on the same page.
TEST_F(CharacterPageTest, APurchaseRefreshesTheCardWearsTheCharacterAndCloses) {
    cCharacterChoiceLayer* popup = open();
    cCharacterChoiceCell* c = card(popup, 3);
    cCharacterChoicePurchaseLayer* p = openFrom(c);
    ASSERT_NE(p, nullptr);
    p->onBuyOk();
    // A failure leaves the page open with the server's code.
    ASSERT_TRUE(requests.answerGame("buy", 21, Json::Value(), "no"));
    EXPECT_EQ(toastCodes().back(), 21);
    EXPECT_EQ(page(), p);
    EXPECT_FALSE(g_Account.isHaveCharacter(3));

    p->onBuyOk();
    Json::Value detail;
    // The answer carries the item and the new balance. The account takes both over: character 3
    // becomes owned and the coins go from 5000 to 0.
    detail["itemcode"] = 3;
    detail["coin"] = 0;
    ASSERT_TRUE(requests.answerGame("buy", 0, detail));
    EXPECT_TRUE(g_Account.isHaveCharacter(3));
    EXPECT_EQ(g_Account.getCoin(), 0u);
    // The card wears it through "selectchar".
    ASSERT_EQ(requests.openCount("selectchar"), 1);
    EXPECT_EQ(requests.lastParams("selectchar")["itemcode"].asString(), "3");
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(page(), nullptr);
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
}

} // namespace
