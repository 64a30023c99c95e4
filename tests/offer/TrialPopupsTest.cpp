// The character trial popups: the trial offer's countdown (hours and minutes, first written at
// 1 s, stopped at zero), taking and declining the trial, the buy offer's price tags per
// currency, its balance gates and purchase with the trial serial, and when the lobby offers it.
#include "tests/offer/OfferFixture.h"

#include "Classes/core/VUMPString.h"
#include "Classes/data/cFreeServiceData.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cCharacterExperienceBuyPopupLayer.h"
#include "Classes/popup/cCharacterExperiencePopupLayer.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/platform/Clock.h"

using namespace offertest;

namespace {

// Exercises the trial popups against a trial planted in g_freeData, whose end is counted from the
// engine clock. Most tests call the popups' handlers directly and look at the state both right
// after the call and after stepping time, since closing and marking happen later than the press.
// The buy offer runs through a balance check, a "buy" request, its answer, a "selectchar" request
// and a final box, in that order. g_freeData, g_Account and g_Setting are global, so each case
// sets the values it depends on.
class TrialPopups : public OfferTest {
protected:
    // The reset comes last, so every test starts without a trial whatever the lobby entry left in
    // g_freeData.
    void SetUp() override {
        OfferTest::SetUp();
        enterAsPlayer();
        g_freeData.reset();
    }
    // A trial left in the global would reach tests outside this class as well.
    void TearDown() override {
        g_freeData.reset();
        OfferTest::TearDown();
    }
    // A trial of the character ending after `left` seconds, priced in coins or rubies.
    static void setTrial(int code, unsigned left, bool rubies, int original = 40, int sale = 20) {
        // Builds the "free-experience" object and hands it to the regular setter, so the data
        // takes the same way in as any other. The level is fixed at 5, which the countdown test
        // looks for on the popup.
        Json::Value r;
        Json::Value& ex = r["free-experience"];
        ex["level"] = 5;
        ex["character"] = code;
        // Both times are absolute seconds: a trial with 3725 s left gets an end date 3725 above
        // now. The casts pick one Json::Value integer constructor, as other 64-bit types can be
        // ambiguous.
        ex["now"] = static_cast<Json::Int64>(eng::Clock::now());
        ex["enddate"] = static_cast<Json::Int64>(eng::Clock::now() + left);
        ex["original-price"] = original;
        ex["sale-price"] = sale;
        ex["type"] = rubies ? "cash" : "coin";
        g_freeData.setExperience(r);
    }
    template <class T>
    static T* attach(T* p) {
        // Null goes through untouched, so the caller's ASSERT_NE reports a popup that did not come
        // up.
        if (p) g_MainmenuLayer->addChild(p);
        return p;
    }
    // Casts to the label interface and not to one label class, so the same helper reads labels of
    // different kinds.
    static std::string tagText(cCharacterTrialPopup* p, int tag) {
        auto* l = dynamic_cast<eng::LabelProtocol*>(p->findTag(tag));
        return l ? l->getString() : std::string("<none>");
    }
    // A tag that is not found counts as hidden.
    static bool tagShown(cCharacterTrialPopup* p, int tag) {
        eng::Node* n = p->findTag(tag);
        return n && n->isVisible();
    }
    static bool dispatching() { return eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents(); }
};

TEST_F(TrialPopups, CountdownPartsAndTheirTimeline) {
    struct Case {
        unsigned left, hours, minutes;
    };
    // Seconds are dropped, not rounded: 3725 s gives 1 hour 2 minutes and 7199 s gives 1 and 59.
    // Hours are not folded into days, so 90000 s is 25 hours.
    const Case cases[] = {{3725, 1, 2}, {59, 0, 0}, {0, 0, 0}, {90000, 25, 0}, {3600 * 2 - 1, 1, 59}};
    for (const Case& c : cases) {
        // Starting at 9 makes an output that was never written stand out, most of all in the rows
        // that expect zeros.
        unsigned h = 9, m = 9;
        cCharacterExperiencePopupLayer::timeParts(c.left, h, m);
        EXPECT_EQ(h, c.hours) << c.left;
        EXPECT_EQ(m, c.minutes) << c.left;
    }

    setTrial(18, 3725, true);
    cCharacterExperiencePopupLayer* p = attach(cCharacterExperiencePopupLayer::show(g_MainmenuLayer));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(tagText(p, cCharacterTrialPopup::kTagName), "Diver");
    EXPECT_EQ(tagText(p, cCharacterExperiencePopupLayer::kTagLevel), "5");
    EXPECT_EQ(tagText(p, cCharacterExperiencePopupLayer::kTagHours), "--");   // the scene's text until 1 s
    // Just over a second, so that the first tick has run and replaced the scene's placeholder
    // text.
    eng::test::stepSeconds(1.05f);
    EXPECT_EQ(tagText(p, cCharacterExperiencePopupLayer::kTagHours), "1");
    EXPECT_EQ(tagText(p, cCharacterExperiencePopupLayer::kTagMinutes), "2");
    EXPECT_TRUE(tagShown(p, cCharacterTrialPopup::kTagCostumes));   // Diver has a costume
    // At zero the countdown stops and the labels keep their last text.
    eng::Clock::setFixed(eng::Clock::now() + 3725);
    eng::test::stepSeconds(1.05f);
    EXPECT_EQ(tagText(p, cCharacterExperiencePopupLayer::kTagHours), "1");
    // Turns the clock back so that about 3000 s are left again. A countdown still running would
    // now write 0 hours and 50 minutes; the minutes staying at 2 prove that it was stopped and not
    // merely idle at zero.
    eng::Clock::setFixed(eng::Clock::now() - 3000);
    eng::test::stepSeconds(2.1f);
    EXPECT_EQ(tagText(p, cCharacterExperiencePopupLayer::kTagMinutes), "2");
    cPopupLayer::close(p);
}

TEST_F(TrialPopups, TakingTheTrialWaitsASecondWithInputOffDecliningLeavesAtOnce) {
    // Taking has a wait to check, declining none, but both must end with the popup gone and input
    // on.
    for (bool take : {true, false}) {
        SCOPED_TRACE(take);
        setTrial(11, 7200, true);
        // The flag starts at the opposite of the expected result: false when the trial is taken,
        // true when it is declined. Neither case can pass with an untouched flag.
        g_freeData.setExperienceUsed(!take);
        cCharacterExperiencePopupLayer* p = attach(cCharacterExperiencePopupLayer::show(g_MainmenuLayer));
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(tagShown(p, cCharacterTrialPopup::kTagCostumes));   // Tori has none
        eng::test::stepSeconds(0.4f);
        if (take) {
            p->onExtend(nullptr, 0);
            // Input is off for the whole wait, so the player cannot press a second button before
            // the popup leaves.
            EXPECT_FALSE(dispatching());
            // At 0.8 s nothing may have happened yet; the next 0.3 s bring the total to 1.1 s,
            // past the one-second wait, and the trial is marked used.
            eng::test::stepSeconds(0.8f);
            EXPECT_EQ(top<cCharacterExperiencePopupLayer>(), p);
            EXPECT_FALSE(g_freeData.getIsExperienceUsed());
            eng::test::stepSeconds(0.3f);
            EXPECT_TRUE(g_freeData.getIsExperienceUsed());
        } else {
            p->onClose(nullptr, 0);
            // Checked without any stepping: declining writes the flag inside the handler.
            EXPECT_FALSE(g_freeData.getIsExperienceUsed());
        }
        eng::test::stepSeconds(0.3f);
        EXPECT_EQ(top<cCharacterExperiencePopupLayer>(), nullptr);
        EXPECT_TRUE(dispatching());
    }
}

TEST_F(TrialPopups, BuyOfferShowsThePricesOfItsCurrencyAndMarksItselfShown) {
    for (bool rubies : {false, true}) {
        SCOPED_TRACE(rubies);
        // The same two prices serve both currencies, so only the choice of tags and price group
        // can tell the cases apart.
        setTrial(18, 7200, rubies, 40, 20);
        // Cleared first, so that the state seen below can only have been set by show().
        g_freeData.setExperiencePopupState(false);
        cCharacterExperienceBuyPopupLayer* p = attach(cCharacterExperienceBuyPopupLayer::show(g_MainmenuLayer));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(g_freeData.getExperiencePopupState());
        // Exactly one of the two price groups may be visible, hence one check with the currency
        // and one with its negation.
        EXPECT_EQ(tagShown(p, cCharacterExperienceBuyPopupLayer::kTagCoinPrices), !rubies);
        EXPECT_EQ(tagShown(p, cCharacterExperienceBuyPopupLayer::kTagRubyPrices), rubies);
        const int currency = rubies ? 1 : 0;
        // The first argument is 0 for coins and 1 for rubies; the second picks the sale price
        // instead of the original. The original price sits on tag 101 for coins and 201 for
        // rubies.
        EXPECT_EQ(cCharacterExperienceBuyPopupLayer::priceTag(currency, false), rubies ? 201 : 101);
        EXPECT_EQ(tagText(p, cCharacterExperienceBuyPopupLayer::priceTag(currency, false)), "40");
        EXPECT_EQ(tagText(p, cCharacterExperienceBuyPopupLayer::priceTag(currency, true)), "20");
        cPopupLayer::close(p);
    }
}

// The gate is checked on both sides of the price, then the purchase is first refused and then
// accepted on the same popup.
TEST_F(TrialPopups, BuyOfferGatesOnTheBalanceThenBuysWithTheTrialSerial) {
    struct Case {
        const char* what;
        bool rubies;
        unsigned coin, milk;
        int shortText;   // 0: enough
        int shopTab;
    };
    // The sale price is 20, so 19 is one short and 20 is just enough. The other currency is set to
    // the contrary, 100000 where the price cannot be paid and 0 where it can, so a check of the
    // wrong balance would show.
    const Case cases[] = {
        {"rubies short", true, 100000, 19, 34, cShopLayer::kTabMilk},
        {"coins short", false, 19, 100000, 66, cShopLayer::kTabCoin},
        {"rubies enough", true, 0, 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Open requests of an earlier case would be counted by openCount, which must see only this
        // case's.
        dropOpenRequests();
        setTrial(18, 7200, c.rubies, 40, 20);
        g_freeData.setExperienceSerial("trial-key-9");
        g_Account.setCoin(c.coin);
        g_Account.setMilk(c.milk);
        cCharacterExperienceBuyPopupLayer* p = attach(cCharacterExperienceBuyPopupLayer::show(g_MainmenuLayer));
        ASSERT_NE(p, nullptr);
        eng::test::stepSeconds(0.4f);
        p->onExtend(nullptr, 0);
        if (c.shortText != 0) {
            // A failed gate sends nothing, so there is no answer to wait for and input must not
            // have been switched off.
            EXPECT_TRUE(dispatching());
            EXPECT_EQ(openCount("buy"), 0);
            EXPECT_EQ(boxText(), "ask: " + std::string(VUMPString::Get(c.shortText)));
            // Yes to the question opens the shop at the tab of the currency that is short. The
            // offer itself stays underneath, which is why both are closed below.
            ASSERT_TRUE(answerBox(true));
            cShopLayer* shop = top<cShopLayer>();
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(shop->getTab(), c.shopTab);
            cPopupLayer::close(shop);
            cPopupLayer::close(p);
            continue;
        }
        // Input is off from the press until the server answers, so a second press cannot send a
        // second purchase.
        EXPECT_FALSE(dispatching());
        ASSERT_EQ(openCount("buy"), 1);
        const Json::Value params = paramsOf(lastSent("buy"));
        EXPECT_EQ(params["what"].asString(), "character");
        EXPECT_EQ(params["howmuch"].asString(), "18");
        // The serial planted above travels as "experience" and ties the purchase to the trial.
        EXPECT_EQ(params["experience"].asString(), "trial-key-9");
        // A refusal leaves the popup open with input back.
        ASSERT_TRUE(answerGame("buy", 21));
        EXPECT_TRUE(dispatching());
        EXPECT_EQ(top<cCharacterExperienceBuyPopupLayer>(), p);
        // The second press must work on the same popup, which shows that the refusal left nothing
        // blocked.
        p->onExtend(nullptr, 0);
        Json::Value detail;
        detail["itemcode"] = 18;
        // The balance after the purchase: 20 rubies less the price of 20.
        detail["cash"] = 0;
        ASSERT_TRUE(answerGame("buy", 0, detail));
        EXPECT_TRUE(g_Account.isHaveCharacter(18));
        // Buying does not select by itself; the success sends a second request that makes the new
        // character the chosen one.
        ASSERT_EQ(openCount("selectchar"), 1);
        EXPECT_EQ(paramsOf(lastSent("selectchar"))["itemcode"].asString(), "18");
        const eng::test::BoxView joined = eng::test::topBox(p);
        EXPECT_EQ(joined.text, VUMPString::Format(375, std::string("Diver")));
        eng::test::stepSeconds(0.4f);
        EXPECT_EQ(top<cCharacterExperienceBuyPopupLayer>(), p);   // until the box is dismissed
        ASSERT_TRUE(eng::test::pressBox(p, true));
        eng::test::stepSeconds(0.4f);
        EXPECT_EQ(top<cCharacterExperienceBuyPopupLayer>(), nullptr);
    }
}

TEST_F(TrialPopups, TheLobbyOffersTheTrialPurchaseUnlessTheServerOfferTakesItsPlace) {
    struct Case {
        const char* what;
        bool played, shown;
        std::vector<int> offerCharacters;   // {-1}: no offer
        bool hiddenToday, hiddenForGood;
        bool due;
    };
    // The purchase is due when the trial was played, its popup was not shown yet and no visible
    // server offer takes its place. An offer does so if it holds the trial's character, 18, or if
    // its list is empty; one with only 15 does not. An offer hidden for today or for good no
    // longer counts.
    const Case cases[] = {
        {"no offer", true, false, {-1}, false, false, true},
        {"not played", false, false, {-1}, false, false, false},
        {"already shown", true, true, {-1}, false, false, false},
        {"the offer holds the character", true, false, {11, 18}, false, false, false},
        {"the offer lists none", true, false, {}, false, false, false},
        {"the offer holds another", true, false, {15}, false, false, true},
        {"the offer is hidden today", true, false, {18}, true, false, true},
        {"the offer is hidden for good", true, false, {18}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setTrial(18, 7200, true);
        g_freeData.setExperienceGameEndPlay(c.played);
        g_freeData.setExperiencePopupState(c.shown);
        // The single -1 marks "no offer", which keeps the empty list free to mean a real offer
        // that names no character.
        const bool none = c.offerCharacters.size() == 1 && c.offerCharacters[0] == -1;
        const cAccount::sSpecialPurchase offer = serverOffer(1001, 40, none ? std::vector<int>{} : c.offerCharacters);
        // The hide marks are kept per sequence number, here the 40 given to serverOffer. They
        // outlive a case, so both marks are set or cleared each time.
        g_Setting.saveTodayHideTime(40, c.hiddenToday);
        if (c.hiddenForGood)
            g_Setting.addHidePurchaseSeq(40);
        else
            g_Setting.eraseHidePurchaseSeq(40);
        // Null tells the function that there is no offer at all; the offer built above is then
        // unused.
        EXPECT_EQ(cCharacterExperienceBuyPopupLayer::isDueAtEntry(none ? nullptr : &offer), c.due);
    }
}

} // namespace
