// The lobby-entry sale popups: the shop bonus event notice (its texts over bonus sets and times
// left, the shop it opens), the ruby sale (its once-a-day mark, the confirmation's price and
// count, the slot each button buys) and the monthly package.
#include "tests/offer/OfferFixture.h"
#include "tests/support/ShopBonus.h"

#include "Classes/core/VUMPString.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cEventMonthlyPopup.h"
#include "Classes/popup/cRubySaleLayer.h"
#include "Classes/popup/cShopEventPopupLayer.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/platform/Clock.h"

#include <cstdio>

using namespace offertest;

namespace {

// Drives the lobby's sale popups through their public entry points: a test puts bonus, sale or
// setting state in place, calls the popup's static show(), adds the result to g_MainmenuLayer
// itself and then steps engine time. Taps go through the touch dispatcher, store results arrive
// through g_Purchase.Notify and server replies through answerGame. A purchase therefore has a
// fixed order: tap, store result, request to the server, answer, then time for the popup to leave.
// g_Account, g_Setting, g_Purchase and the pending-purchase file are shared by the cases of a
// loop, so each case first resets what it is going to check.
class SalePopups : public OfferTest {
protected:
    // The tests use g_MainmenuLayer as parent without entering the lobby themselves, so the entry
    // has to happen here, once the base fixture is up.
    void SetUp() override {
        OfferTest::SetUp();
        enterAsPlayer();
    }
    // The shop bonus event in percent per currency, ending after `left` seconds.
    static void setBonus(unsigned coin, unsigned cash, unsigned life, int64_t left = 3600) {
        // The argument order coin, cash, life is the same as for currencyWord, so a case's three
        // numbers go to both unchanged.
        eng::test::setShopBonus(coin, cash, life, left);
    }
    static std::string label(eng::Node* popup, const char* name) {
        auto* l = dynamic_cast<eng::LabelTTF*>(popup->findByPath(name));
        return l ? l->getString() : std::string("<none>");
    }
    static std::string t(int n) { return VUMPString::Get(n); }

    // The sale for players who have not bought: slot 0 gives 15 rubies, slot 1 gives 40.
    static void setNbuSale() {
        // ASSERT_TRUE returns from the function it stands in, which must therefore be void. That
        // is why the sale data is not built inside openSale, which returns a pointer.
        Json::Value r;
        Json::Value list;
        // The list order is the slot order. The num of each entry differs from the number inside
        // its itemId (15 against ruby_10_nbu), so a label or hint that reads 15 shows that num was
        // used.
        ASSERT_TRUE(eng::parseJson(R"([{"num": 15, "persent": 50, "itemId": "ruby_10_nbu"},
                                        {"num": 40, "persent": 20, "itemId": "ruby_33_nbu"}])",
                                   list));
        r["nbu"]["google"] = list;
        g_Account.setRubySale(r);
    }
    // Sets the sale up again on every call, because a finished purchase ends it. A null from
    // show() is passed on, so callers must assert on the result before they use it.
    cRubySaleLayer* openSale() {
        setNbuSale();
        cRubySaleLayer* p = cRubySaleLayer::show(g_MainmenuLayer);
        if (p) {
            g_MainmenuLayer->addChild(p);
            // Gives the opening time to play before a test taps a button.
            eng::test::stepSeconds(0.4f);
        }
        return p;
    }
    // False means either that the path was not found or that the dispatcher did not deliver the
    // tap. The && keeps a null node away from tapNode.
    static bool tapIn(eng::Node* root, const char* path) {
        eng::Node* node = root->findByPath(path);
        return node && eng::Director::getInstance()->getTouchDispatcher()->tapNode(node);
    }
};

// The word depends on which bonuses are above zero: one currency alone has its own string (coin
// 191, cash 192, life 420), more than one share 421. The value follows the largest percentage, so
// 10/20/30 reads "30% more".
TEST_F(SalePopups, BonusTextsOverBonusSets) {
    struct Case {
        unsigned coin, cash, life;
        int word;
        // Below 100 percent the text is "N% more"; from 100 on it is a factor, (100 + percent) /
        // 100, without trailing zeros: 100 gives 2, 125 gives 2.25, 150 gives 2.5.
        std::string value;
    };
    const Case cases[] = {
        {0, 50, 0, 192, "50% more"},
        {30, 0, 100, 421, "2 times as much"},
        {150, 0, 0, 191, "2.5 times as much"},
        {0, 0, 125, 420, "2.25 times as much"},
        {10, 20, 30, 421, "30% more"},
        {0, 200, 0, 192, "3 times as much"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coin) + "/" + std::to_string(c.cash) + "/" + std::to_string(c.life));
        EXPECT_EQ(cShopEventPopupLayer::currencyWord(c.coin, c.cash, c.life), t(c.word));
        // The texts are made from the event in force, so the bonus has to be set before show().
        setBonus(c.coin, c.cash, c.life);
        cShopEventPopupLayer* p = cShopEventPopupLayer::show(g_MainmenuLayer);
        ASSERT_NE(p, nullptr);
        g_MainmenuLayer->addChild(p);
        EXPECT_EQ(label(p, "panel/mTextBig"), VUMPString::Format(418, t(c.word)));
        EXPECT_EQ(label(p, "panel/mTextSmall1"), VUMPString::Format(419, t(c.word)));
        EXPECT_EQ(label(p, "panel/mTextSmall2"), c.value);
        // Closed before the next case, so that the popups of six cases do not pile up on the one
        // lobby layer.
        cPopupLayer::close(p);
    }
}

// First the pure formatting, then the same texts on a live popup whose clock is moved by hand.
TEST_F(SalePopups, BonusCountdownOverTimesLeft) {
    struct Case {
        unsigned left;
        std::string text;
    };
    // From a day up string 424 takes days, hours, minutes and seconds; below that 425 drops the
    // days. 90061 s is 1 day, 1 hour, 1 minute and 1 second, and 3599 s is 0, 59, 59.
    const Case cases[] = {
        {86400 + 3600 + 60 + 1, VUMPString::Format(424, 1, 1, 1, 1)},
        {3599, VUMPString::Format(425, 0, 59, 59)},
        {0, VUMPString::Format(425, 0, 0, 0)},
        {3 * 86400 + 23 * 3600, VUMPString::Format(424, 3, 23, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(cShopEventPopupLayer::timeText(c.left), c.text) << c.left;

    // The popup counts down once a second and stops at zero.
    setBonus(0, 50, 0, 2);
    cShopEventPopupLayer* p = cShopEventPopupLayer::show(g_MainmenuLayer);
    ASSERT_NE(p, nullptr);
    g_MainmenuLayer->addChild(p);
    // No time has been stepped yet, so the first text must be written while the popup is being
    // shown and not by the first tick.
    EXPECT_EQ(label(p, "panel/mTextTime"), VUMPString::Format(425, 0, 0, 2));
    // Two clocks are involved: Clock supplies the time left, stepping makes the popup's
    // once-a-second update run. Moving only one of them would leave the label unchanged. The step
    // is slightly over a second so that the update surely falls inside it.
    eng::Clock::setFixed(eng::Clock::now() + 1);
    eng::test::stepSeconds(1.05f);
    EXPECT_EQ(label(p, "panel/mTextTime"), VUMPString::Format(425, 0, 0, 1));
    // One second was left, so this lands four seconds past the end. The label must stay at zero
    // and not show a negative or wrapped time.
    eng::Clock::setFixed(eng::Clock::now() + 5);
    eng::test::stepSeconds(1.05f);
    EXPECT_EQ(label(p, "panel/mTextTime"), VUMPString::Format(425, 0, 0, 0));
}

TEST_F(SalePopups, BonusShopButtonOpensTheRubyTabAfterTheNoticeHasGone) {
    // Both buttons close the notice, but only the second leads on to the shop, so the loop checks
    // the shared exit and the difference together.
    for (const char* button : {"panel/cancel", "panel/shop"}) {
        SCOPED_TRACE(button);
        setBonus(0, 50, 0);
        cShopEventPopupLayer* p = cShopEventPopupLayer::show(g_MainmenuLayer);
        ASSERT_NE(p, nullptr);
        g_MainmenuLayer->addChild(p);
        eng::test::stepSeconds(0.4f);
        ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(p->findByPath(button)));
        // Straight after the tap the shop must not exist yet; it may open only once the notice has
        // finished leaving.
        EXPECT_EQ(top<cShopLayer>(), nullptr);
        eng::test::stepSeconds(0.4f);
        EXPECT_EQ(top<cShopEventPopupLayer>(), nullptr);
        cShopLayer* shop = top<cShopLayer>();
        // The conversion to std::string makes this compare characters; two const char pointers
        // would be compared by address.
        if (std::string(button) == "panel/shop") {
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(shop->getTab(), cShopLayer::kTabMilk);
            cPopupLayer::close(shop);
        } else {
            EXPECT_EQ(shop, nullptr);
        }
        // Whichever button was used, touch input must be on again at the end, or the lobby would
        // no longer react.
        EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    }
}

TEST_F(SalePopups, RubySaleMarksItselfSeenForTodayAsItOpens) {
    // Clears a mark that may already be set, so that the check after opening can only see the one
    // the popup makes.
    g_Setting.saveTodayHideTime_Client(cRubySaleLayer::kTodayHideId, false);
    ASSERT_FALSE(g_Setting.isTodayHide_Client(cRubySaleLayer::kTodayHideId));
    cRubySaleLayer* p = openSale();
    ASSERT_NE(p, nullptr);
    // Checked before any button is touched: showing the sale is enough to use up the day, however
    // the player leaves it.
    EXPECT_TRUE(g_Setting.isTodayHide_Client(cRubySaleLayer::kTodayHideId));
    EXPECT_EQ(dynamic_cast<eng::LabelBMFont*>(p->findByPath("panel/mSale1"))->getString(), "15");
    EXPECT_EQ(dynamic_cast<eng::LabelBMFont*>(p->findByPath("panel/mSale2"))->getString(), "40");
    ASSERT_TRUE(tapIn(p, "panel/close"));
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(top<cRubySaleLayer>(), nullptr);
    // Still seen after the settings are read back.
    g_Setting = cSetting();
    // g_Setting was just replaced by a fresh object, so the mark found after this call must have
    // come from storage and not from memory.
    g_Setting.Load();
    EXPECT_TRUE(g_Setting.isTodayHide_Client(cRubySaleLayer::kTodayHideId));
}

// Follows a purchase from the tapped button to the credited balance: question, store, pending
// record, server answer, hint, and the popup's departure.
TEST_F(SalePopups, RubySaleBuysTheChosenSlotAtTheRegularPriceAndEndsTheSale) {
    struct Case {
        bool choiceBox;   // through the first button's choice box, else the second button
        // Read only when choiceBox is true: true picks slot 0, false picks slot 1.
        bool firstChoice;
        std::string ask;
        std::string product;
        unsigned rubies;
    };
    // The first button leads to a choice between both slots, so it needs two rows. The second
    // button goes straight to the question for slot 1, which is why the last two rows expect the
    // same product by different routes.
    const Case cases[] = {
        {true, true, "Buy Ruby x15 for 1,100 won?", "ruby_10_nbu", 15},
        {true, false, "Buy Ruby x40 for 3,300 won?", "ruby_33_nbu", 40},
        {false, false, "Buy Ruby x40 for 3,300 won?", "ruby_33_nbu", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product + (c.choiceBox ? " by choice" : " by button"));
        // The pending file and the purchase object outlive a case. A record left over from the
        // previous one would spoil the count of exactly one below.
        std::remove((m_root + cShopPending::kFileName).c_str());
        g_Purchase.resetForTest();
        cRubySaleLayer* p = openSale();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(tapIn(p, c.choiceBox ? "panel/buy1" : "panel/buy2"));
        eng::test::stepSeconds(0.4f);
        if (c.choiceBox) {
            ASSERT_TRUE(eng::test::pressBox(p, c.firstChoice));
        }
        // Read after the choice box has been answered, so this is the question with count and
        // price, whichever route led here.
        const eng::test::BoxView ask = eng::test::topBox(p);
        ASSERT_TRUE(ask.shown);
        EXPECT_EQ(ask.text, c.ask);
        ASSERT_TRUE(eng::test::pressBox(p, true));
        // Accepting the question is what names the product to the store; no store result has come
        // in yet.
        EXPECT_EQ(g_Purchase.getSku(), c.product);

        // Plays the store's success callback. It reaches the popup because the popup is registered
        // as a purchase observer.
        g_Purchase.Notify(&cPurchaseObserver::onBuy, bought(c.product));
        ASSERT_EQ(openCount("linebalance"), 1);
        EXPECT_EQ(paramsOf(lastSent("linebalance"))["sku"].asString(), c.product);
        ASSERT_EQ(cShopPending::load().size(), 1u);   // written before the request went out
        Json::Value detail;
        // The server sends the new total, not an amount to add. With 15 rubies the balance must
        // read exactly 115, and the next case, with 40, must read 140 whatever the balance was
        // before.
        detail["cash"] = 100 + c.rubies;
        ASSERT_TRUE(answerGame("linebalance", 0, detail));
        // The record exists to survive a lost answer, so it goes only when the server has
        // confirmed the purchase.
        EXPECT_EQ(cShopPending::load().size(), 0u);
        EXPECT_EQ(g_Account.getMilk(), 100 + c.rubies);
        EXPECT_FALSE(g_Account.isRubySaleNbu());
        EXPECT_EQ(hints(g_MainmenuLayer), std::vector<std::string>{VUMPString::Format(45, c.rubies)});
        eng::test::stepSeconds(0.4f);
        EXPECT_EQ(top<cRubySaleLayer>(), nullptr);
        // The popup must have signed off from g_Purchase as it left, or a later store result would
        // be sent to a popup that is gone.
        EXPECT_FALSE(g_Purchase.IsObserver(p));
        // Hints sit on the lobby layer and not on the popup, so closing the sale does not remove
        // them. The next case expects exactly one.
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (dynamic_cast<cHintLayer*>(child)) child->removeFromParent();
    }
}

// Each failure must show its hint without any stepping, leave the popup open and leave the sale
// running.
TEST_F(SalePopups, RubySaleFailuresHintAtOnceAndKeepTheSale) {
    struct Case {
        sPurchaseArg store;   // the store's result
        int server;           // the server's answer to "linebalance" when the store succeeded
        size_t kept;          // pending records left
    };
    // The first two rows fail in the store, so nothing was paid and no record may remain. In the
    // other two the store succeeded and the server's answer decides: 3 drops the record, 503 keeps
    // it.
    const Case cases[] = {
        {sPurchaseArg(cPurchase::kCancelCode, 0, "", ""), 0, 0},
        {sPurchaseArg(7, 2, "", ""), 0, 0},
        {bought("ruby_10_nbu", "order-3"), 3, 0},
        {bought("ruby_10_nbu", "order-503"), 503, 1},
    };
    for (const Case& c : cases) {
        // Packs both codes into one number for the trace: store code 7 gives 7000, a store success
        // with server answer 503 gives 503.
        SCOPED_TRACE(c.store.resultCode * 1000 + c.server);
        std::remove((m_root + cShopPending::kFileName).c_str());
        cRubySaleLayer* p = openSale();
        ASSERT_NE(p, nullptr);
        // No button is tapped first: an open sale popup already listens for store results.
        g_Purchase.Notify(&cPurchaseObserver::onBuy, c.store);
        if (c.store.resultCode != 0) {
            // A cancel has its own string; another store error is put into string 46 with its
            // code, here the 7 of the second row.
            const std::string text = c.store.resultCode == cPurchase::kCancelCode ? VUMPString::Get(49)
                                                                                  : VUMPString::Format(46, 7);
            EXPECT_EQ(hints(g_MainmenuLayer), std::vector<std::string>{text});
            EXPECT_EQ(openCount("linebalance"), 0);
        } else {
            ASSERT_TRUE(answerGame("linebalance", c.server));
            EXPECT_EQ(hints(g_MainmenuLayer).size(), 1u);
        }
        EXPECT_EQ(cShopPending::load().size(), c.kept);
        EXPECT_TRUE(g_Account.isRubySaleNbu());
        eng::test::stepSeconds(0.4f);
        // 0.4 s is the time in which a successful purchase closes the popup, so still being on top
        // means that no exit was started.
        EXPECT_EQ(top<cRubySaleLayer>(), p);
        cPopupLayer::close(p);
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (dynamic_cast<cHintLayer*>(child)) child->removeFromParent();
    }
}

// Unlike the ruby sale, this purchase asks no question before the store and goes to the server as
// "purchase" with special set to "1".
TEST_F(SalePopups, MonthlyPackageIsConfirmedSpeciallyAndClearsTheDeviceFlags) {
    EXPECT_EQ(cEventMonthlyPopup::show(g_MainmenuLayer, 1), nullptr);   // no other sequence
    // Run with the first-buy flag down and up, because the purchase must leave it down in both
    // cases.
    for (bool firstBuy : {false, true}) {
        SCOPED_TRACE(firstBuy);
        std::remove((m_root + cShopPending::kFileName).c_str());
        // The call record is shared, so it is emptied to make the count of "consume" below belong
        // to this case alone.
        lobbytest::javaCalls().clear();
        g_Setting.SetEventXmasPackage(true);
        g_Setting.SetEventFirstBuy(firstBuy);
        cEventMonthlyPopup* p = cEventMonthlyPopup::show(g_MainmenuLayer, 0);
        ASSERT_NE(p, nullptr);
        g_MainmenuLayer->addChild(p);
        eng::test::stepSeconds(0.4f);
        ASSERT_TRUE(tapIn(p, "panel/buy"));
        // Read right after the tap, with no box answered in between.
        EXPECT_EQ(g_Purchase.getSku(), cEventMonthlyPopup::kProduct);
        g_Purchase.Notify(&cPurchaseObserver::onBuy, bought(cEventMonthlyPopup::kProduct));
        ASSERT_EQ(openCount("purchase"), 1);
        EXPECT_EQ(paramsOf(lastSent("purchase"))["special"].asString(), "1");
        ASSERT_EQ(cShopPending::load().size(), 1u);
        Json::Value detail;
        detail["cash"] = 321;
        ASSERT_TRUE(answerGame("purchase", 0, detail));
        EXPECT_EQ(cShopPending::load().size(), 0u);
        EXPECT_EQ(g_Account.getMilk(), 321u);
        // Both device flags fall with the server's answer, before the closing box has been
        // dismissed.
        EXPECT_FALSE(g_Setting.isEventXmasPackage());
        EXPECT_FALSE(g_Setting.isEventFirstBuy());
        EXPECT_EQ(lobbytest::javaCount("consume"), 0);
        // The server's success opens a box on the popup, which stays up until that box is
        // answered.
        const eng::test::BoxView sent = eng::test::topBox(p);
        EXPECT_EQ(sent.text, VUMPString::Get(553));
        ASSERT_TRUE(eng::test::pressBox(p, true));
        eng::test::stepSeconds(0.4f);
        EXPECT_EQ(top<cEventMonthlyPopup>(), nullptr);
        EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    }
}

TEST_F(SalePopups, MonthlyPackageStoreFailureHintsLaterAndSendsNothing) {
    g_Setting.SetEventXmasPackage(true);
    cEventMonthlyPopup* p = cEventMonthlyPopup::show(g_MainmenuLayer, 0);
    ASSERT_NE(p, nullptr);
    g_MainmenuLayer->addChild(p);
    eng::test::stepSeconds(0.4f);
    ASSERT_TRUE(tapIn(p, "panel/buy"));
    g_Purchase.Notify(&cPurchaseObserver::onBuy, sPurchaseArg(cPurchase::kCancelCode, 0, "", ""));
    // Here the hint is delayed, while the ruby sale shows it at once. The lobby must be free of
    // hints now and have one after the step.
    EXPECT_TRUE(hints(g_MainmenuLayer).empty());
    eng::test::stepSeconds(0.6f);
    EXPECT_EQ(hints(g_MainmenuLayer), std::vector<std::string>{VUMPString::Get(49)});
    EXPECT_EQ(openCount("purchase"), 0);
    // The flag stays up because nothing was bought, so the offer is not lost through a cancelled
    // payment.
    EXPECT_TRUE(g_Setting.isEventXmasPackage());
    EXPECT_EQ(top<cEventMonthlyPopup>(), p);
    // Closing asks first.
    ASSERT_TRUE(tapIn(p, "panel/ok"));
    // The button does not close the popup itself; it puts up question 552, and only a yes to that
    // starts the exit.
    EXPECT_EQ(eng::test::topBox(p).text, VUMPString::Get(552));
    ASSERT_TRUE(eng::test::pressBox(p, true));
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(top<cEventMonthlyPopup>(), nullptr);
}

} // namespace
