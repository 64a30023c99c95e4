// The daily points popup: the boxes and the bar's texts over points, spent points and the day's
// maximum; the popup's members as built; a box opened and the reply's success and failure paths.
#include "Classes/layer/cWeekRankLayer.h"
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cMileageLayer.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"
#include "tests/dailyevents/DailyEventsFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ProgressTimer.h"

namespace {

// Keeps the daily points in g_Account, where points() writes them directly without a server reply.
// A test sets them first and then calls open().
class Mileage : public dailytest::DailyEvents {
protected:
    static void points(uint32_t points, uint32_t used, uint32_t max) {
        g_Account.setDailyPoint(points);
        g_Account.setDailyPointUsed(used);
        g_Account.setDailyPointMax(max);
    }
    // Enters a new main menu scene each time, attaches the popup to it and steps 0.4 seconds for
    // the opening. The result is null when the menu or the popup could not be made.
    cMileageLayer* open() {
        cMainmenuLayer* menu = enter();
        if (!menu) return nullptr;
        cMileageLayer* popup = cMileageLayer::show(menu);
        if (popup) menu->addChild(popup);
        eng::test::stepSeconds(0.4f);
        return popup;
    }
    static std::string text(cMileageLayer* popup, const char* name) {
        auto* label = member<eng::LabelTTF>(popup, name);
        return label ? label->getString() : std::string("<none>");
    }
};

TEST_F(Mileage, BoxesAndBarTextFollowPointsSpentPointsAndTheMaximum) {
    struct Case {
        uint32_t points, used, max;
        int boxes;
        float percent;
        int fullText;   // 0: the roulette mission's title
    };
    // Each full 100 unspent points make a box: 250 gives 2, 99 none, and 350 with 300 spent leaves
    // 50 and so none. The bar takes the earned points against the maximum: 250 of 300 is 83.3 %,
    // written as 250 / 3. The counts are unsigned, so 100 - 200 would wrap to a huge number unless
    // the case is caught, and a maximum of 0 must not be divided by.
    const Case cases[] = {
        {250, 0, 300, 2, 250.0f / 3.0f, 0},
        {99, 0, 300, 0, 33.0f, 0},
        {300, 0, 300, 3, 100.0f, cMileageLayer::kTextFullWithBox},
        {350, 300, 300, 0, 100.0f, cMileageLayer::kTextFullNoBox},   // the bar never passes 100 %
        {100, 200, 300, 0, 100.0f / 3.0f, 0},                       // more spent than earned: no box
        {40, 0, 0, 0, 0.0f, 0},                                     // no maximum yet: an empty bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, " << c.used << " used, max " << c.max);
        EXPECT_EQ(cMileageLayer::boxCount(c.points, c.used), c.boxes);
        EXPECT_NEAR(cMileageLayer::percentOf(c.points, c.max), c.percent, 0.01f);
        points(c.points, c.used, c.max);
        // The mission name is asked for at the moment of the comparison, so it is the one
        // barText() sees.
        const std::string want = c.fullText ? VUMPString::Get(c.fullText) : g_rouletteGacha.GetMissionName();
        // Two empty strings would compare equal, so the expected text must have content first.
        EXPECT_FALSE(want.empty());
        EXPECT_EQ(cMileageLayer::barText(c.points, c.max, c.boxes), want);
    }
}

TEST_F(Mileage, ThePopupShowsTheBoxesTheBarAndTheRouletteMessage) {
    struct Case {
        uint32_t points, used;
        bool ready;
    };
    // The last case has 250 points but 200 spent: 50 are left, so no box is ready although the bar
    // still stands at 83.3 %.
    for (const Case& c : {Case{250, 0, true}, Case{99, 0, false}, Case{250, 200, false}}) {
        SCOPED_TRACE(testing::Message() << c.points << " points, " << c.used << " used");
        points(c.points, c.used, 300);
        cMileageLayer* popup = open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getGiftCount(), cMileageLayer::boxCount(c.points, c.used));
        ASSERT_NE(member<eng::LabelBMFont>(popup, "mGiftNum"), nullptr);
        EXPECT_EQ(member<eng::LabelBMFont>(popup, "mGiftNum")->getString(), std::to_string(popup->getGiftCount()));
        // The button and its two covers are opposites: without a box the button is off and both
        // covers show.
        EXPECT_EQ(member<eng::ControlButton>(popup, "mGiftButton")->isEnabled(), c.ready);
        EXPECT_EQ(member<eng::Scale9Sprite>(popup, "mGiftDisable")->isVisible(), !c.ready);
        EXPECT_EQ(member<eng::Sprite>(popup, "mSprDisable")->isVisible(), !c.ready);
        ASSERT_NE(popup->getBar(), nullptr);
        EXPECT_EQ(popup->getBar()->getParent(), member<eng::Node>(popup, "mMileageNode"));
        // Spent points do not shorten the bar, which is why only c.points goes into the expected
        // value.
        EXPECT_NEAR(popup->getBar()->getPercentage(), cMileageLayer::percentOf(c.points, 300), 0.01f);
        EXPECT_EQ(text(popup, "mMileageText"), g_rouletteGacha.GetMissionName());
        EXPECT_EQ(text(popup, "mMileageTextUnder"), g_rouletteGacha.GetMissionName());
        EXPECT_EQ(text(popup, "mMission"), g_rouletteGacha.GetMissionMessage());
        EXPECT_FALSE(g_rouletteGacha.GetMissionMessage().empty());
        // Tapping without a box asks nothing.
        const int before = sentCount("event");
        // The handler is called directly, so a disabled button does not hold it back; onGift() has
        // to check the box count on its own.
        popup->onGift(nullptr, 0);
        // Compared as a difference, because earlier cases of the loop have sent the same request.
        EXPECT_EQ(sentCount("event") - before, c.ready ? 1 : 0);
        // The ready case leaves its request unanswered. It is dropped before the popup closes, so
        // no open request is carried into the next case.
        dropOpenRequests();
        cPopupLayer::close(popup);
        eng::test::stepFrames(1);
    }
}

TEST_F(Mileage, ABoxOpenedPaysShowsTheGiftAndCountsTheBoxSpent) {
    points(250, 0, 300);
    cMileageLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    int changecash = 0;
    // Created once the popup is open, so the count starts at 0 just before the box is asked for.
    dailytest::NotificationCounter counter("changecash", &changecash);
    popup->onGift(nullptr, 0);
    const Json::Value params = paramsOf(lastSent("event"));
    EXPECT_EQ(params["type"], "dailypoint-openbox");
    Json::Value d(Json::objectValue);
    // addcoin is the gift and coin the new balance. dailypointused is a total too: 250 - 100
    // leaves 150 points, hence the one box expected below.
    d["addcoin"] = 100;
    d["coin"] = 5100;
    d["dailypointused"] = 100;
    d["rouletteGacha"]["gachaPoint"] = 250;
    d["rouletteGacha"]["todayMissionScript"]["m1"]["amount"] = 300;
    // Lowered by hand, so that the true expected after the answer can only come from the reply.
    g_Account.setDailyPointRefresh(false);
    ASSERT_TRUE(answerGame("event", 0, d));
    EXPECT_EQ(g_Account.getCoin(), 5100u);
    EXPECT_EQ(g_Account.getDailyPointUsed(), 100u);
    EXPECT_TRUE(g_Account.getDailyPointRefresh());
    EXPECT_EQ(changecash, 1);
    EXPECT_EQ(popup->getGiftCount(), 1);
    // The gift hangs on the popup and shows addcoin, 100, not the balance of 5100.
    cGiftCoinLayer* gift = lastChild<cGiftCoinLayer>(popup);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getAmount(), 100);
    EXPECT_EQ(gift->getText(), VUMPString::Format(cMileageLayer::kTextReward, 100));
}

TEST_F(Mileage, AFailedBoxTellsTheErrorAndADayChangeResetsThePoints) {
    session();
    struct Case {
        int result;
        int boxesAfter;
        bool toast;
        bool sessionBox;
    };
    // Result 6 is the day change and takes the boxes away; 7 and -2 keep both boxes and show a
    // toast; 99 keeps them too but brings the session box in place of the toast.
    for (const Case& c : {Case{6, 0, true, false}, Case{7, 2, true, false}, Case{-2, 2, true, false},
                          Case{99, 2, false, true}}) {
        SCOPED_TRACE(c.result);
        points(250, 0, 300);
        cMileageLayer* popup = open();
        ASSERT_NE(popup, nullptr);
        const float bar = popup->getBar()->getPercentage();
        popup->onGift(nullptr, 0);
        // A negative result stands for a request that failed as such: it is answered with false
        // and an empty body, and the toast must still carry -2.
        if (c.result < 0) {
            ASSERT_TRUE(answer("event", false, ""));
        } else {
            ASSERT_TRUE(answerGame("event", c.result));
        }
        EXPECT_EQ(popup->getGiftCount(), c.boxesAfter);
        EXPECT_EQ(lastChild<cGiftCoinLayer>(popup), nullptr);
        EXPECT_EQ(popup->getParent(), g_MainmenuLayer) << "the popup stays open";
        if (c.result == 6) {
            EXPECT_EQ(g_Account.getDailyPoint(), 0u);
            EXPECT_EQ(text(popup, "mMileageText"), g_rouletteGacha.GetMissionName());
            // The points are 0 now, which percentOf() would turn into an empty bar, but the bar is
            // expected to stay at its 83.3 %.
            EXPECT_FLOAT_EQ(popup->getBar()->getPercentage(), bar) << "the bar keeps its length";
        }
        cHintLayer* toast = lastChild<cHintLayer>(g_MainmenuLayer);
        EXPECT_EQ(toast != nullptr, c.toast);
        if (toast) {
            EXPECT_EQ(toast->getResponseResult(), c.result);
            // The toast hangs on the menu and the session box on the running scene. Closing the
            // popup would take neither along, so both are removed here before the next case.
            toast->removeFromParent();
        }
        eng::Node* box = running()->getChildByTag(cResumeDelegate::kTagSessionEndPopup);
        EXPECT_EQ(box != nullptr, c.sessionBox);
        if (box) box->removeFromParent();
        cPopupLayer::close(popup);
        eng::test::stepFrames(1);
    }
}

TEST_F(Mileage, TheHomePanelsButtonsOpenThePopupAndOkClosesIt) {
    points(120, 0, 300);
    cMainmenuLayer* menu = enter();
    ASSERT_NE(menu, nullptr);
    cWeekRankLayer* panel = dynamic_cast<cWeekRankLayer*>(menu->findDescendantByName("weekrank"));
    ASSERT_NE(panel, nullptr);
    // The panel's handler attaches the popup to the menu itself, so there is no addChild() as in
    // open().
    panel->onMileage(nullptr, 0);
    cMileageLayer* popup = lastChild<cMileageLayer>(menu);
    ASSERT_NE(popup, nullptr);
    eng::test::stepSeconds(0.4f);
    popup->onOk(nullptr, 0);
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(lastChild<cMileageLayer>(menu), nullptr);
    // Once the popup is gone the dispatcher must be on, or the lobby would no longer react to
    // touches.
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
}

} // namespace
