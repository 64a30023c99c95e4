// The seven-day attendance board: the tap rule over phases, routes and cells before and after a
// claim; the marks a board paints; the claim's request, its summary and its failure; the period
// line in two locales; the opening sequence and its cancellation.
#include "Classes/popup/cAttendenceEventLayer.h"
#include "Classes/popup/cAttendenceEventScrollLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "tests/lobby/LobbyFixture.h"

#include "engine/node/Layer.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

#include <climits>

namespace {

using Board = cAttendenceEventScrollLayer;

// Puts a running scene with a main layer under the popup. A test logs in with a phase and its
// routes, opens the popup, taps cells, answers the pending request, and reads the resulting box
// texts and marks.
class Attendance : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        m_scene = eng::Scene::create();
        m_main = eng::Layer::create();
        m_scene->addChild(m_main);
        eng::Director::getInstance()->runWithScene(m_scene);
        // One frame lets the scene start before the layer is made known as the current main layer.
        eng::test::stepFrames(1);
        setCurrentMainLayer(m_main);
    }
    void TearDown() override {
        // Cleared before the base tears down, so the global pointer does not outlive this test's
        // layer.
        setCurrentMainLayer(nullptr);
        LobbyTest::TearDown();
    }
    // The full login detail with three attendance values replaced. The login also queues lobby
    // messages, and these are drained so that they cannot get in the way of the popup.
    static void login(int phase, int route1, int route2) {
        Json::Value d = loginDetail();
        d["attend7-phase"] = phase;
        d["attend7-phase-route1"] = route1;
        d["attend7-phase-route2"] = route2;
        g_Account.onLogin(d);
        while (g_Account.front_LobbyMessage()) g_Account.pop_LobbyMessage();
    }
    // The popup attached over the main layer with its intro played (unless told otherwise).
    cAttendenceEventLayer* open(bool playIntro = true) {
        // show() hands back a popup that is not attached yet and may return null, so the attaching
        // is done here and the tests check the pointer.
        cAttendenceEventLayer* popup = cAttendenceEventLayer::show(m_main);
        if (!popup) return nullptr;
        m_main->addChild(popup);
        // 3.6 seconds in all. For phase 12 the popup is touchable by 2.9 seconds, and later days
        // have a longer intro delay.
        if (playIntro) eng::test::stepSeconds(2.1f + 1.5f);
        return popup;
    }
    // Calls the click handler directly instead of sending a touch, so a refused tap is the popup's
    // own decision. The ASSERT leaves only this helper; the calling test runs on.
    static void tap(cAttendenceEventLayer* popup, int day, int cell) {
        eng::Node* button = popup->getBoard()->findTagged(Board::tagOf(day, cell));
        ASSERT_NE(button, nullptr);
        popup->getBoard()->onClick(button, 0);
    }
    // Steps one frame first so that a box just asked for can appear. No box gives an empty text,
    // which fails against any real message.
    static std::string boxText(cAttendenceEventLayer* popup) {
        eng::test::stepFrames(1);
        const eng::test::BoxView box = eng::test::topBox(popup);
        return box.shown ? box.text : std::string();
    }
    // Presses until no box is left; a leftover one would be read as the answer to the next tap.
    static void clearBoxes(cAttendenceEventLayer* popup) {
        while (eng::test::pressBox(popup, true)) {}
    }
    // A missing node counts as hidden, so an expected false does not tell the two apart.
    static bool shown(cAttendenceEventLayer* popup, int tag) {
        eng::Node* n = popup->getBoard()->findTagged(tag);
        return n && n->isVisible();
    }
    eng::Scene* m_scene = nullptr;
    eng::Layer* m_main = nullptr;
};

// checkTap is static and takes its whole state as arguments, so this runs without a scene or a
// login.
TEST(AttendanceRule, TapAnswersOverPhasesRoutesAndCells) {
    struct Case {
        int phase, route1, route2, day, cell;
        bool justClaimed;
        Board::eTap want;
    };
    // Take phase 22 with route 22: day 2, cell 2 was the last claim, so day 3 is next and follows
    // to cell 2. Cell 2 answers TAP_CLAIM and cell 1 TAP_OFF_ROUTE. With justClaimed set, the same
    // cell 2 answers TAP_LATER, because the phase already includes today's claim.
    const Case cases[] = {
        // A new week: both cells of day 1; later days wait.
        {0, 0, 0, 1, 1, false, Board::TAP_CLAIM},
        {0, 0, 0, 1, 2, false, Board::TAP_CLAIM},
        {0, 0, 0, 3, 1, false, Board::TAP_LATER},
        // Day 3 follows the branch taken on day 2.
        {22, 22, 0, 3, 2, false, Board::TAP_CLAIM},
        {22, 22, 0, 3, 1, false, Board::TAP_OFF_ROUTE},
        {22, 22, 0, 2, 2, false, Board::TAP_CLAIMED},
        {22, 22, 0, 2, 1, false, Board::TAP_OFF_ROUTE},
        // Day 1 counts as claimed on both cells once passed.
        {22, 22, 0, 1, 1, false, Board::TAP_CLAIMED},
        {22, 22, 0, 1, 2, false, Board::TAP_CLAIMED},
        // Day 4 opens both cells; once passed both count as claimed.
        {32, 32, 0, 4, 1, false, Board::TAP_CLAIM},
        {32, 32, 0, 4, 2, false, Board::TAP_CLAIM},
        {51, 32, 51, 4, 2, false, Board::TAP_CLAIMED},
        {51, 32, 51, 6, 1, false, Board::TAP_CLAIM},
        {51, 32, 51, 6, 2, false, Board::TAP_OFF_ROUTE},
        {51, 32, 51, 5, 2, false, Board::TAP_OFF_ROUTE},
        {61, 32, 61, 7, 2, false, Board::TAP_CLAIM},
        {12, 12, 0, 5, 1, false, Board::TAP_LATER},
        // A finished week, and a phase beyond it, answer the same for every cell.
        {71, 32, 71, 7, 1, false, Board::TAP_WEEK_DONE},
        {71, 32, 71, 1, 1, true, Board::TAP_WEEK_DONE},
        {95, 0, 0, 3, 2, false, Board::TAP_WEEK_DONE},
        // After a claim in the same popup: nothing further is claimable.
        {22, 22, 0, 3, 2, true, Board::TAP_LATER},
        {22, 22, 0, 2, 2, true, Board::TAP_CLAIMED},
        {22, 22, 0, 2, 1, true, Board::TAP_OFF_ROUTE},
        {22, 22, 0, 1, 2, true, Board::TAP_CLAIMED},
        {41, 32, 41, 4, 2, true, Board::TAP_CLAIMED},
        {11, 11, 0, 1, 2, true, Board::TAP_CLAIMED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Board::checkTap(c.phase, c.route1, c.route2, Board::tagOf(c.day, c.cell), c.justClaimed), c.want)
            << "phase " << c.phase << " day " << c.day << " cell " << c.cell << " after claim " << c.justClaimed;
}

TEST(AttendanceRule, EncodingRoutesBubblesAndOffsets) {
    // A tag is the day times 10000 plus the cell, and a phase the day times 10 plus the cell, so
    // 30002 and 32 name the same cell.
    EXPECT_EQ(Board::tagOf(3, 2), 30002);
    EXPECT_EQ(Board::phaseOfTag(30002), 32);
    // The border between the routes is 40: a claim on days 1 to 3 belongs to the first route, and
    // one from day 4 on to the second.
    EXPECT_EQ(Board::routeOf(39), 1);
    EXPECT_EQ(Board::routeOf(40), 2);
    EXPECT_EQ(Board::dayIndex(75), 7);
    // Bubbles point at the day after the phase, and their order is compared too. Phase 12 gives
    // both cells of day 2, phase 22 the single cell of its branch, and phase 32 one bubble
    // although both cells of day 4 can be claimed. A finished week has none. The extra parentheses
    // keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(Board::bubbleTags(0), (std::vector<int>{10001}));
    EXPECT_EQ(Board::bubbleTags(12), (std::vector<int>{20002, 20001}));
    EXPECT_EQ(Board::bubbleTags(22), (std::vector<int>{30002}));
    EXPECT_EQ(Board::bubbleTags(32), (std::vector<int>{40001}));
    EXPECT_EQ(Board::bubbleTags(41), (std::vector<int>{50001, 50002}));
    EXPECT_EQ(Board::bubbleTags(62), (std::vector<int>{70001}));
    EXPECT_TRUE(Board::bubbleTags(72).empty());
    const float offsets[] = {-965, -775, -595, -425, -235, -55, 0};
    for (int n = 0; n < 7; ++n) {
        // Starts at 1, a value not in the table, so an offset left unwritten is noticed even for
        // the last entry, which is 0.
        float y = 1;
        ASSERT_TRUE(cAttendenceEventLayer::dayOffset(n, y));
        EXPECT_FLOAT_EQ(y, offsets[n]) << n;
    }
    float y = 0;
    EXPECT_FALSE(cAttendenceEventLayer::dayOffset(7, y));
    EXPECT_FLOAT_EQ(cAttendenceEventLayer::introDelay(0), 0.1f);
    EXPECT_FLOAT_EQ(cAttendenceEventLayer::introDelay(6), 1.4f);
    // Past the last day the delay stays at the value of index 6 instead of growing.
    EXPECT_FLOAT_EQ(cAttendenceEventLayer::introDelay(9), 1.4f);
}

TEST_F(Attendance, PaintsClaimedAndPassedMarks) {
    login(51, 32, 51);
    cAttendenceEventLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    struct Mark {
        int tag;
        bool visible;
    };
    // Claimed marks are numbered day * 100 + cell and passed marks day * 1000 + cell: 302 and 3002
    // both belong to day 3, cell 2. The login has route 32 for the first half and 51 for the
    // second, so cell 2 is marked on days 2 and 3 and cell 1 on day 5.
    const Mark marks[] = {
        {101, true}, {102, true},      // day 1: both cells once reached
        {1001, false}, {1002, true},   // day 1 passed on the day-3 branch
        {201, false}, {202, true},     // day 2 by route 1 (day 3's branch)
        {302, true}, {301, false}, {3002, true}, {3001, false},
        {401, true}, {402, true},      // day 4: both cells
        {4001, true}, {501, true}, {502, false}, {5001, false},
        {601, false}, {1601, true}, {1501, false}, {15001, true}, {25002, true}, {16001, false},
    };
    for (const Mark& m : marks) EXPECT_EQ(shown(popup, m.tag), m.visible) << m.tag;
    // After phase 51 just one cell of day 6 is on the route, so there is one bubble.
    EXPECT_EQ(popup->getBoard()->getBubbles().size(), 1u);
    EXPECT_TRUE(popup->getBoard()->getBubbles()[0]->isVisible());
}

// Steps through the intro by time, with phase 12. At 1.0 s taps are ignored and the intro view
// stands at the first offset, at 2.2 s the hidden main view has moved, and by 2.9 s the views are
// swapped and taps count. Changing the intro's timing means changing these steps.
TEST_F(Attendance, TapsWaitForTheIntroAndClosingStopsIt) {
    login(12, 12, 0);
    cAttendenceEventLayer* popup = open(false);
    ASSERT_NE(popup, nullptr);
    eng::test::stepSeconds(1.0f);
    tap(popup, 2, 1);
    EXPECT_EQ(openCount("attend7"), 0);
    EXPECT_FALSE(popup->isTouchedState());
    EXPECT_FALSE(popup->getView()->isVisible());
    EXPECT_TRUE(popup->getIntroView()->isVisible());
    EXPECT_FLOAT_EQ(popup->getIntroView()->getContentOffset().y, -965.0f);
    eng::test::stepSeconds(1.2f);   // firstMovedEnd: the view goes to day 2
    // Phase 12 has day 1 behind it, so this is dayOffset(1).
    EXPECT_FLOAT_EQ(popup->getView()->getContentOffset().y, -775.0f);
    eng::test::stepSeconds(0.7f);
    EXPECT_TRUE(popup->isTouchedState());
    EXPECT_TRUE(popup->getView()->isVisible());
    EXPECT_FALSE(popup->getIntroView()->isVisible());

    // A second popup closed during its intro never becomes touchable.
    cPopupLayer::close(popup);
    cAttendenceEventLayer* second = open(false);
    ASSERT_NE(second, nullptr);
    // Keeps the popup alive past its closing so that its state can still be asked.
    second->retain();
    eng::test::stepSeconds(0.5f);
    second->onOk(nullptr, 0);
    // Runs well past the 2.9 seconds at which the first popup had become touchable, so a step of
    // the sequence left scheduled would show itself.
    eng::test::stepSeconds(3.0f);
    EXPECT_FALSE(second->isTouchedState());
    EXPECT_EQ(second->getParent(), nullptr);
    second->release();
    // Touch dispatch is shared by the whole application. A popup closed halfway through its intro
    // must not leave it switched off.
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
}

// Walks one claim from request to reply, and then taps again to see the rule with today's claim
// made.
TEST_F(Attendance, ClaimSendsThePhaseShowsTheSummaryAndBlocksTheNextDay) {
    login(12, 12, 0);
    cAttendenceEventLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    // Phase 12 makes day 2 today's cell, so day 3 is answered with its own number and sends no
    // request.
    tap(popup, 3, 1);
    EXPECT_EQ(boxText(popup), VUMPString::Format(Board::kTextLater, 3));
    clearBoxes(popup);
    tap(popup, 2, 2);
    ASSERT_EQ(openCount("attend7"), 1);
    EXPECT_EQ(paramsOf(lastSent("attend7"))["phase"].asString(), "22");
    int cashNotices = 0;
    struct Counter : eng::Ref {
        int* n;
        void on(eng::Ref*) { ++*n; }
    } counter;
    counter.n = &cashNotices;
    // Registered before the reply arrives, since the notice is sent while the reply is handled. It
    // is removed again below, before the local counter goes out of scope.
    eng::NotificationCenter::getInstance()->addObserver(&counter, callfuncO_selector(Counter::on), "changecash", nullptr);
    Json::Value reply;
    reply["addcash"] = 2;
    reply["addcoin"] = 300;
    reply["cash"] = 12;
    ASSERT_TRUE(answerGame("attend7", 0, reply));
    eng::test::stepFrames(2);
    eng::NotificationCenter::getInstance()->removeAllObservers(&counter);
    EXPECT_EQ(cashNotices, 1);
    EXPECT_TRUE(g_Account.getIsTodayAttendReward());
    const std::string cash = VUMPString::Format(Board::kTextCash, 2);
    const std::string coin = VUMPString::Format(Board::kTextCoin, 300);
    // Two rewards fill the two-part text with cash first and coin second, whatever their order in
    // the reply.
    EXPECT_EQ(boxText(popup), VUMPString::Format(Board::kTextTwoParts, cash, coin));
    clearBoxes(popup);
    EXPECT_TRUE(shown(popup, 202));
    EXPECT_FALSE(shown(popup, 1202));
    EXPECT_TRUE(shown(popup, 12002));
    EXPECT_TRUE(shown(popup, 1002));   // day 1 passed on the branch taken
    // Route and phase both move to 22 once the claim has succeeded. The second route stays out of
    // it, as day 2 lies below 40.
    EXPECT_EQ(popup->getBoard()->getRoute1(), 22);
    EXPECT_EQ(popup->getBoard()->getPhase(), 22);
    for (eng::Node* b : popup->getBoard()->getBubbles()) EXPECT_FALSE(b->isVisible());

    struct After {
        int day, cell;
        std::string text;
    };
    // Day 3, cell 2 is the next cell by phase 22 and would be claimable on a fresh popup. After a
    // claim in this one it has to wait.
    const After after[] = {{3, 2, VUMPString::Format(Board::kTextLater, 3)},
                           {2, 2, VUMPString::Get(Board::kTextClaimed)},
                           {2, 1, VUMPString::Get(Board::kTextOffRoute)}};
    for (const After& a : after) {
        tap(popup, a.day, a.cell);
        EXPECT_EQ(boxText(popup), a.text) << a.day << "/" << a.cell;
        clearBoxes(popup);
    }
    EXPECT_EQ(openCount("attend7"), 0);
}

// The failing answer must leave the state as it was before the tap. Day 4 would have started the
// second route, so that route still being 0 is the telling check.
TEST_F(Attendance, FailedClaimKeepsTheRoutesAndTheCellOpen) {
    login(32, 32, 0);
    cAttendenceEventLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    tap(popup, 4, 2);
    ASSERT_TRUE(answerGame("attend7", 31, Json::Value()));
    eng::test::stepFrames(2);
    EXPECT_EQ(popup->getBoard()->getRoute2(), 0);
    EXPECT_EQ(popup->getBoard()->getRoute1(), 32);
    EXPECT_EQ(popup->getBoard()->getPhase(), 32);
    EXPECT_FALSE(g_Account.getIsTodayAttendReward());
    // The claimed mark and the open mark of the same cell must not show together.
    EXPECT_FALSE(shown(popup, 402) && shown(popup, 1402));
    bool hint = false;
    // The failure is told by a hint on the main layer, not inside the popup, so it is looked for
    // among that layer's children by type.
    for (eng::Node* child : m_main->getChildren()) hint = hint || dynamic_cast<cHintLayer*>(child);
    EXPECT_TRUE(hint);
    tap(popup, 4, 2);
    // The first request has been answered, so one open request here means that the second tap was
    // sent.
    EXPECT_EQ(openCount("attend7"), 1);
}

TEST_F(Attendance, ReplyAfterThePopupClosedPaysTheAccountOnly) {
    login(12, 12, 0);
    cAttendenceEventLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    tap(popup, 2, 1);
    // Closed while the request is still pending; the frames after it let the removal finish. The
    // reply then has to reach the account without touching the popup.
    cPopupLayer::close(popup);
    eng::test::stepFrames(2);
    Json::Value reply;
    reply["addcoin"] = 100;
    ASSERT_TRUE(answerGame("attend7", 0, reply));
    eng::test::stepFrames(2);
    EXPECT_TRUE(g_Account.getIsTodayAttendReward());
    EXPECT_EQ(g_Account.getIsAttendanceEvent().addCoin, 100);
}

// The text has two slots at most. Three or more rewards keep the first in its slot and join the
// others with commas in the second.
TEST_F(Attendance, SummaryOfOneTwoAndMoreParts) {
    cAccount::sAtEvent none;
    EXPECT_EQ(Board::summaryText(Board::rewardParts(none)), "");
    cAccount::sAtEvent coupon;
    coupon.petCoupon = true;
    EXPECT_EQ(Board::summaryText(Board::rewardParts(coupon)),
              VUMPString::Format(Board::kTextOnePart, VUMPString::Format(Board::kTextCoupon, 1)));
    cAccount::sAtEvent all;
    all.petCoupon = true;
    all.addCash = 1;
    all.addCoin = 200;
    all.addLife = 3;
    const std::vector<std::string> parts = Board::rewardParts(all);
    // Checked before parts[1] to parts[3] are read below.
    ASSERT_EQ(parts.size(), 4u);
    // Negative counts from the reply are no reward to tell of, never a "-2147483648" in the text.
    cAccount::sAtEvent hostile;
    // The smallest int has no positive counterpart, so code that negated it instead of comparing
    // it with 0 would overflow.
    hostile.addCash = INT_MIN;
    hostile.addCoin = -1;
    hostile.addLife = INT_MIN;
    hostile.newCharacter = -5;
    EXPECT_TRUE(Board::rewardParts(hostile).empty());
    EXPECT_EQ(parts[3], VUMPString::Format(Board::kTextHeart, 3));
    EXPECT_EQ(Board::summaryText(parts),
              VUMPString::Format(Board::kTextTwoParts, parts[0], parts[1] + ", " + parts[2] + ", " + parts[3]));
    EXPECT_EQ(Board::summaryText({"a", "b"}), VUMPString::Format(Board::kTextTwoParts, "a", "b"));
    EXPECT_NE(Board::summaryText({"a", "b"}).find("a"), std::string::npos);
}

// Weekdays run from 1 for Sunday to 7 for Saturday, and values outside are pulled to the nearer
// end. Clamping has to come before the step to a zero-based index, since INT_MIN - 1 overflows.
TEST_F(Attendance, PeriodLineWithClampedFields) {
    struct Case {
        int year, month, day, hour, minute, weekday;
        std::string month_text, weekday_name;
    };
    const Case cases[] = {
        {2024, 1, 14, 23, 59, 1, "Jan", "Sun"},
        {2024, 12, 3, 9, 5, 7, "Dec", "Sat"},
        {2024, 12, 3, 9, 5, 0, "Dec", "Sun"},    // weekday 0 clamps to the first name
        {2024, 12, 3, 9, 5, 12, "Dec", "Sat"},   // and past 7 to the last
        {2024, 12, 3, 9, 5, INT_MIN, "Dec", "Sun"},   // clamped without an overflowing offset
        {2024, 12, 3, 9, 5, INT_MAX, "Dec", "Sat"},
        {2024, 12, 3, 9, 5, -1, "Dec", "Sun"},
    };
    for (const Case& c : cases) {
        VUMPTime t;
        t.set(c.year, c.month, c.day, c.hour, c.minute);
        EXPECT_EQ(Board::periodText(t, c.weekday),
                  VUMPString::Format(Board::kTextPeriod, c.month_text, c.day, c.weekday_name, c.hour, c.minute))
            << c.month << "/" << c.weekday;
    }
    VUMPTime noMonth;   // an unset month clamps to 1
    noMonth.set(2024, 0, 14, 23, 59);
    // rfind with start position 0 can match only at the beginning, so this asks whether the text
    // starts with the given words.
    EXPECT_EQ(Board::periodText(noMonth, 1).rfind("Event ends Jan 14", 0), 0u) << Board::periodText(noMonth, 1);
    // A board whose reply gave no end shows no date at all (not "Jan 0").
    EXPECT_EQ(Board::periodText(VUMPTime(), 1), "");
}

} // namespace
