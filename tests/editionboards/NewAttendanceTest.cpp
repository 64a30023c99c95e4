// The data-driven attendance board: reading its table (day groups, "child" forms, a broken
// file), the days marked claimed and the route marks over a table of phases, the answers to a
// tap, and the board opened over a main layer: the intro, the bubbles by the claimable cells,
// a claim with its summary and the routes it stores, a failed claim, and the close.
#include "Classes/popup/cAttendenceEventScrollLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cNewAttendenceEventLayer.h"
#include "Classes/popup/cNewAttendenceEventScrollLayer.h"
#include "tests/editionboards/EditionBoardsFixture.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ui/ScrollView.h"

#include <set>

namespace {

using Host = cNewAttendenceEventLayer;
using Board = cNewAttendenceEventScrollLayer;
using Seven = cAttendenceEventScrollLayer;

// The length travels with the pointer, so the empty text of the broken cases arrives as size 0.
Host::sScript parse(const std::string& text) { return Host::parseScript(text.data(), text.size()); }

// Cell counts by day, index 0 for day 1; a day without cells stays in the list as 0.
std::vector<size_t> groupSizes(const Host::sScript& s) {
    std::vector<size_t> out;
    for (const Host::sTree& t : s.days) out.push_back(t.cells.size());
    return out;
}

// A set, so the cases compare which keys are marked and not the order the days hold them in.
std::set<int> claimedKeys(const std::vector<Host::sTree>& days) {
    std::set<int> out;
    for (const Host::sTree& t : days)
        for (const Host::sTreeNode& c : t.cells)
            if (c.claimed) out.insert(c.key);
    return out;
}

TEST(NewAttendanceTable, TheRepositoryTableGroupsSevenDays) {
    const Host::sScript s = parse(editiontest::repoFile("data/gamedata/common/s_attendance.json"));
    // A key is its day times ten plus its cell, so 22 is day 2, cell 2. Days 1 and 4 have one
    // cell, the others two: the road forks after day 1, joins on day 4 and forks again.
    EXPECT_EQ(groupSizes(s), (std::vector<size_t>{1, 2, 2, 1, 2, 2, 2}));
    EXPECT_EQ(s.info.maxDay, 7);
    EXPECT_EQ(s.content, eng::Size(430, 1615));
    EXPECT_EQ(s.info.time.size(), 7u);
    EXPECT_EQ(s.info.movingPosition.size(), 7u);
    // Children are the keys a cell leads to on the next day. 11 opens both cells of day 2, but 22
    // leads on to 32 alone, so the choice made on day 2 also settles day 3.
    EXPECT_EQ(s.days[0].cells[0].children, (std::vector<int>{21, 22}));
    EXPECT_EQ(s.days[1].cells[1].children, (std::vector<int>{32}));
    EXPECT_TRUE(s.days[6].cells[0].children.empty());
}

TEST(NewAttendanceTable, GroupsSplitWhereTheDayChanges) {
    // A table that does not start with day 1 gets an empty first day.
    Host::sScript s = parse(R"({"tree": [{"key": 21}, {"key": 22}, {"key": 31}]})");
    // Key 21 gives day 21 / 10 = 2, so an empty group must fill index 0 or each later day would
    // sit one index too low.
    EXPECT_EQ(groupSizes(s), (std::vector<size_t>{0, 2, 1}));
    s = parse(R"({"tree": [{"key": 11}, {"key": 12}, {"key": 21}, {"key": 11}]})");
    // Only neighbours are compared: the second 11 comes after 21 and opens a third group instead
    // of joining the first.
    EXPECT_EQ(groupSizes(s), (std::vector<size_t>{2, 1, 1}));
    // Entries that are not objects are skipped; a key that is not a number counts as 0.
    s = parse(R"({"tree": [{"key": 11}, 7, {"key": "x"}]})");
    // The bare 7 leaves no cell behind, while "x" becomes key 0, whose day 0 differs from day 1
    // and so starts a group of its own.
    EXPECT_EQ(groupSizes(s), (std::vector<size_t>{1, 1}));
}

TEST(NewAttendanceTable, ChildAsNumberOrListAndBrokenFilesStayEmpty) {
    struct Case {
        const char* child;
        std::vector<int> want;
    };
    // A number and a list of one must read the same. Inside a list a wrong entry is skipped and
    // the rest kept; a child of any other type gives no children.
    const Case cases[] = {
        {"21", {21}}, {"[21]", {21}}, {"[21, 22]", {21, 22}}, {"[21, \"x\", 22]", {21, 22}},
        {"\"21\"", {}}, {"{}", {}}, {"null", {}},
    };
    for (const Case& c : cases) {
        // The child text is spliced in raw, so each case has to be valid JSON by itself.
        const Host::sScript s = parse(std::string(R"({"tree": [{"key": 11, "child": )") + c.child + "}]}");
        ASSERT_EQ(s.days.size(), 1u) << c.child;
        EXPECT_EQ(s.days[0].cells[0].children, c.want) << c.child;
    }
    EXPECT_TRUE(parse(R"({"tree": [{"key": 11}]})").days[0].cells[0].children.empty());
    // Empty text, a cut-off object, and two valid documents whose root is no object: all must
    // leave the script at its zero defaults.
    for (const char* broken : {"", "{\"tree\": [", "[1, 2]", "\"text\""}) {
        const Host::sScript s = parse(broken);
        EXPECT_TRUE(s.days.empty()) << broken;
        EXPECT_EQ(s.info.maxDay, 0) << broken;
        EXPECT_EQ(s.content, eng::Size(0, 0)) << broken;
    }
    // Day indexes past the lists take their last entry.
    EXPECT_FLOAT_EQ(Host::entryFor({0.1f, 0.6f}, 5, 9), 0.6f);
    EXPECT_FLOAT_EQ(Host::entryFor({0.1f, 0.6f}, -1, 9), 0.1f);
    // The last argument is a fallback for an empty list only; with entries present, as above, the
    // index is clamped and the 9 is not used.
    EXPECT_FLOAT_EQ(Host::entryFor({}, 2, 9), 9.0f);
}

TEST(NewAttendanceTable, DaysClaimedAndRouteMarksOverPhases) {
    const Host::sScript table = parse(editiontest::repoFile("data/gamedata/common/s_attendance.json"));
    struct Case {
        int phase, route1, route2;
        std::set<int> claimed;
    };
    // The phase is the key claimed last and says how many days are done. Route 1 picks the cell
    // for the days before the join day, route 2 for those after it. With 61, 31, 61, the 31 marks
    // 21 and 31, the 61 marks 51 and 61, and the single cells 11 and 41 are marked on any route.
    const Case cases[] = {
        {0, 0, 0, {}},
        {11, 11, 0, {11}},
        {22, 22, 0, {11, 22}},
        {41, 32, 0, {11, 22, 32, 41}},
        {61, 31, 61, {11, 21, 31, 41, 51, 61}},
        {72, 32, 72, {11, 22, 32, 41, 52, 62, 72}},
        {95, 31, 71, {11, 21, 31, 41, 51, 61, 71}},   // past the last day: every day, no further
    };
    for (const Case& c : cases) {
        // Marking writes into the cells, so each case starts from a fresh copy; otherwise claims
        // from an earlier phase would show up in the next one.
        std::vector<Host::sTree> days = table.days;
        Host::markClaimedDays(days, c.phase, c.route1, c.route2);
        EXPECT_EQ(claimedKeys(days), c.claimed) << c.phase;
    }
    struct Mark {
        int phase, route1, route2, day, cell;
    };
    // The result is the cell whose route mark is lit on that day, 0 for none. Day 3 gives 0 at
    // phase 22 because it is not reached yet. Day 4 gives 2 at phase 62 although it has a single
    // cell: there the mark tells which side the road came in from.
    const Mark marks[] = {
        {0, 0, 0, 1, 0}, {22, 22, 0, 2, 2}, {22, 22, 0, 3, 0}, {61, 31, 61, 3, 1},
        {61, 31, 61, 6, 1}, {62, 32, 52, 5, 2}, {62, 32, 52, 4, 2},
    };
    for (const Mark& m : marks)
        EXPECT_EQ(Board::routeCellOf(m.phase, m.route1, m.route2, m.day), m.cell) << m.phase << " day " << m.day;
}

TEST(NewAttendanceTable, TapAnswers) {
    struct Case {
        int key, boardDay;
        bool rewarded, claimed, claimable;
        int want;
    };
    // An answer of 0 lets the claim go ahead; anything else is the id of the text to show. The
    // key's day is weighed against the board's: on day 1, key 41 is more than one day ahead and
    // gets "later", while 32 on day 2 is the very next day, so not being claimable means it lies
    // off the route.
    const Case cases[] = {
        {22, 1, false, false, true, 0},                     // the next cell
        {22, 1, true, false, true, Seven::kTextLater},       // claimable, but today is taken
        {71, 7, false, false, false, Seven::kTextWeekDone},  // the week is done
        {11, 1, false, true, false, Seven::kTextClaimed},
        {41, 1, false, false, false, Seven::kTextLater},     // beyond the next day
        {21, 1, true, false, false, Seven::kTextLater},
        {32, 2, false, false, false, Seven::kTextOffRoute},  // the next day off the route
        {12, 1, false, false, false, Seven::kTextOffRoute},
    };
    for (const Case& c : cases) {
        Board::sTapState s;
        s.boardDay = c.boardDay;
        s.maxDay = 7;
        s.rewardedToday = c.rewarded;
        s.cellClaimed = c.claimed;
        s.claimable = c.claimable;
        EXPECT_EQ(Board::tapAnswer(c.key, s), c.want) << c.key << " on day " << c.boardDay;
    }
}

class NewAttendance : public editiontest::EditionBoards {
protected:
    // The three members are all the board needs to rebuild its state; a route of 0 means no cell
    // has been claimed on that stretch yet.
    static void loginAt(int phase, int route1, int route2) {
        Json::Value d(Json::objectValue);
        d["attend7-phase"] = phase;
        d["attend7-phase-route1"] = route1;
        d["attend7-phase-route2"] = route2;
        login(d);
    }
    // The popup comes back without a parent and is added here. The first 0.3 s cover the opening
    // timeline and the rest lets the intro run out, after which taps count. Pass false to look at
    // the popup before or during the intro.
    Host* open(bool playIntro = true) {
        Host* popup = Host::show(m_main);
        if (!popup) return nullptr;
        m_main->addChild(popup);
        if (playIntro) eng::test::stepSeconds(0.3f + 2.1f + 1.5f);
        return popup;
    }
    // Calls the board's handler directly, so a tap arrives even while touch dispatch is off. A
    // missing button ends this helper only; the calling test runs on.
    static void tap(Host* popup, int key) {
        eng::Node* button = popup->getBoard()->findTagged(key);
        ASSERT_NE(button, nullptr) << key;
        popup->getBoard()->onClick(button, 0);
    }
    // A tag that does not exist reads the same as a hidden node, so an expected false does not
    // prove that the node is there.
    static bool shown(Host* popup, int tag) {
        eng::Node* n = popup->getBoard()->findTagged(tag);
        return n && n->isVisible();
    }
};

TEST_F(NewAttendance, TheIntroHoldsTapsAndTheCloseThenTravelsToToday) {
    loginAt(22, 22, 0);
    Host* popup = open(false);
    ASSERT_NE(popup, nullptr);
    // Keeps the pointer valid for the checks below even if the early close were to go through.
    popup->retain();
    eng::test::stepFrames(3);   // the boards, built behind the opening
    ASSERT_NE(popup->getIntroView(), nullptr);
    EXPECT_FLOAT_EQ(popup->getIntroView()->getContentOffset().y, -965.0f);
    eng::test::stepSeconds(1.0f);
    // At phase 22 the cell 32 is claimable, so only the running intro keeps this tap from sending
    // a request. The close button is held back in the same way.
    tap(popup, 32);
    popup->onOk(nullptr, 0);
    EXPECT_EQ(openCount("attend7"), 0);
    EXPECT_EQ(popup->getParent(), m_main);
    EXPECT_TRUE(popup->getIntroView()->isVisible());
    eng::test::stepSeconds(2.0f);   // the first move: the view goes to day 3
    // 1615 is the content height from the table, which puts the view at -595 for day 3, the day
    // after phase 22.
    EXPECT_FLOAT_EQ(popup->getView()->getContentOffset().y, -(1615.0f - 1020.0f));
    eng::test::stepSeconds(1.0f);
    EXPECT_TRUE(popup->isTouchedState());
    EXPECT_TRUE(popup->getView()->isVisible());
    EXPECT_FALSE(popup->getIntroView()->isVisible());
    EXPECT_TRUE(popup->getBoard()->getBubble(0).node->isVisible());
    popup->release();
}

// The boards are built behind the opening timeline, a part a frame (the script, the intro
// board, the board), all hidden until the timeline's end starts the intro; a timeline that ends
// sooner builds what is missing at once.
TEST_F(NewAttendance, TheBoardsAreBuiltBehindTheOpeningAPartAFrame) {
    loginAt(22, 22, 0);
    Host* popup = open(false);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->hasBoards());
    EXPECT_EQ(popup->getIntroView(), nullptr);
    eng::test::stepFrames(1);
    // The first frame only reads the script; the intro board follows in the second and the main
    // board in the third.
    EXPECT_EQ(popup->getIntroView(), nullptr);
    eng::test::stepFrames(1);
    ASSERT_NE(popup->getIntroView(), nullptr);
    EXPECT_FALSE(popup->getIntroView()->isVisible());
    EXPECT_EQ(popup->getView(), nullptr);
    eng::test::stepFrames(1);
    ASSERT_NE(popup->getView(), nullptr);
    EXPECT_TRUE(popup->hasBoards());
    EXPECT_FALSE(popup->getView()->isVisible());
    EXPECT_FALSE(popup->getIntroView()->isVisible());
    // Remembered to show that the end of the timeline does not build the boards a second time.
    eng::Node* board = popup->getBoard();
    eng::test::stepSeconds(0.3f);
    EXPECT_TRUE(popup->getIntroView()->isVisible());
    EXPECT_EQ(popup->getBoard(), board);   // built once

    popup->removeFromParentAndCleanup(true);
    popup = open(false);
    ASSERT_NE(popup, nullptr);
    // Reports the timeline's end by hand before a single frame has run, so all three parts have to
    // be built within this call.
    popup->completedAnimationSequenceNamed("Default Timeline");
    EXPECT_TRUE(popup->hasBoards());
    ASSERT_NE(popup->getIntroView(), nullptr);
    EXPECT_TRUE(popup->getIntroView()->isVisible());
    EXPECT_FLOAT_EQ(popup->getIntroView()->getContentOffset().y, -965.0f);
    eng::test::stepSeconds(0.3f + 2.1f + 1.5f);
    EXPECT_TRUE(popup->getView()->isVisible());
    EXPECT_TRUE(popup->isTouchedState());
}

TEST_F(NewAttendance, TheLastDayRestsAtTheTop) {
    // Six days are claimed, so today is day 7. The join day is 4, the one day after the first that
    // has a single cell.
    loginAt(61, 31, 61);
    Host* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->getView()->getContentOffset().y, 0.0f);
    EXPECT_EQ(popup->getBoard()->getJoinDay(), 4);
}

TEST_F(NewAttendance, BubblesStandByTheClaimableCells) {
    struct Case {
        int phase, route1, route2;
        std::vector<int> keys;
        float offset;
        const char* timeline;
    };
    // After 11 both cells of day 2 are open; after 21 only 31 is, and its bubble stands on the
    // other side (-70 instead of 30) with its own timeline. After the join day both cells are open
    // again whatever route 1 was. A finished week has no claimable cell.
    const Case cases[] = {
        {0, 0, 0, {11}, 30, "Default Timeline"},   // a new week: the first cell alone
        {11, 11, 0, {21, 22}, 30, "Default Timeline"},
        {21, 21, 0, {31}, -70, "Default Timeline_2"},
        {41, 32, 0, {51, 52}, 30, "Default Timeline"},
        {72, 32, 72, {}, 0, ""},
    };
    const float half = eng::Director::getInstance()->getWinSize().width / 2;
    for (const Case& c : cases) {
        loginAt(c.phase, c.route1, c.route2);
        Host* popup = open();
        ASSERT_NE(popup, nullptr);
        Board* board = popup->getBoard();
        EXPECT_EQ(board->getClaimable(), c.keys) << c.phase;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            const sCCBINode& bubble = board->getBubble(static_cast<int>(i));
            ASSERT_NE(bubble.node, nullptr) << c.phase;
            const eng::Point cell = board->findTagged(c.keys[i])->getPosition();
            // Cell positions count from the middle of the window, hence the half width. A cell at
            // x = -50 with offset 30 has its bubble 20 left of the centre.
            EXPECT_FLOAT_EQ(bubble.node->getPosition().x, half + cell.x + c.offset) << c.phase;
            EXPECT_FLOAT_EQ(bubble.node->getPosition().y, cell.y + 1685.0f) << c.phase;
            EXPECT_STREQ(bubble.animationManager->getRunningSequenceName(), c.timeline) << c.phase;
        }
        // Closed before the next login, since a board shows the account as it was when opened.
        cPopupLayer::close(popup);
    }
}

TEST_F(NewAttendance, PaintsTheClaimedDaysAndTheRouteMarks) {
    loginAt(41, 32, 0);
    Host* popup = open();
    ASSERT_NE(popup, nullptr);
    struct Look {
        int tag;
        bool visible;
    };
    // Tags are built from day and cell. For key 22, 22001 (key * 1000 + 1) shows once it is
    // claimed and 220 (key * 10) as long as it is not; 2002 (day * 1000 + cell) is the route mark.
    // So with route 32 the unclaimed 21 keeps its 210, and 4002 is lit on the join day while 4001
    // stays dark.
    const Look looks[] = {
        {11001 + 0, true}, {10001, true}, {10100, true}, {110, false},     // day 1, its one cell
        {22001, true}, {20002, true}, {120 + 100, false}, {210, true},      // day 2 on cell 2
        {32001, true}, {31001, false}, {310, true}, {320, false},           // day 3 on cell 2
        {41001, true}, {410, false},                                        // the join day
        {51001, false}, {510, true}, {520, true},                           // today's choice
        {2002, true}, {2001, false}, {3002, true}, {4002, true}, {4001, false}, {5001, false}, {5002, false},
    };
    for (const Look& l : looks) EXPECT_EQ(shown(popup, l.tag), l.visible) << l.tag;
}

TEST_F(NewAttendance, AClaimSendsTheKeyShowsTheSummaryAndStoresTheRoutes) {
    loginAt(11, 11, 0);
    Host* popup = open();
    ASSERT_NE(popup, nullptr);
    tap(popup, 31);
    // The text takes the day of the tapped cell: 31 / 10 = 3.
    EXPECT_EQ(boxText(popup), VUMPString::Format(Seven::kTextLater, 3));
    // Presses until no box is left, because a box still open would be the one read after the next
    // tap.
    while (eng::test::pressBox(popup, true)) {}
    tap(popup, 11);
    EXPECT_EQ(boxText(popup), VUMPString::Get(Seven::kTextClaimed));
    while (eng::test::pressBox(popup, true)) {}
    EXPECT_EQ(openCount("attend7"), 0);

    tap(popup, 22);
    ASSERT_EQ(openCount("attend7"), 1);
    EXPECT_EQ(paramsOf(lastSent("attend7"))["phase"].asString(), "22");
    // Touches stay off from the request until its answer, so a second claim cannot be tapped in
    // between.
    EXPECT_FALSE(dispatching());
    Json::Value reply;
    reply["addcoin"] = 300;
    ASSERT_TRUE(answerGame("attend7", 0, reply));
    eng::test::stepFrames(2);
    EXPECT_TRUE(dispatching());
    // Texts are nested: the coin amount is formatted first and then set into the summary for a
    // single reward.
    EXPECT_EQ(boxText(popup), VUMPString::Format(Seven::kTextOnePart, VUMPString::Format(Seven::kTextCoin, 300)));
    while (eng::test::pressBox(popup, true)) {}
    // Day 2 lies before the join day, so the key goes to route 1, both on the board and in the
    // account's record.
    EXPECT_EQ(popup->getBoard()->getRoute1(), 22);
    const cAccount::sAtEvent record = g_Account.getIsAttendanceEvent();
    EXPECT_EQ(record.phase, 22);
    EXPECT_EQ(record.route1, 22);
    EXPECT_TRUE(popup->getTreeNode(2, 2).claimed);
    EXPECT_TRUE(shown(popup, 22001));
    // The painting follows the claim without reopening the popup: 220 gives way to 22001 and the
    // route mark 2002 lights up.
    EXPECT_FALSE(shown(popup, 220));
    EXPECT_TRUE(shown(popup, 2002));
    EXPECT_FALSE(popup->getBoard()->getBubble(0).node->isVisible());

    // The next cell waits for tomorrow; the closed popup tells the mission list.
    tap(popup, 32);
    // 32 follows from 22 and lies on the route, yet today's reward is taken, so the answer is
    // "later" with day 3 and nothing is sent.
    EXPECT_EQ(boxText(popup), VUMPString::Format(Seven::kTextLater, 3));
    while (eng::test::pressBox(popup, true)) {}
    EXPECT_EQ(openCount("attend7"), 0);
    int updates = 0;
    // Closing removes the popup from its parent; the extra reference lets getParent be read
    // afterwards.
    popup->retain();
    {
        lobbytest::NotificationCounter counter("updateMission", &updates);
        popup->onOk(nullptr, 0);
        eng::test::stepSeconds(0.5f);
    }
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(dispatching());
    popup->release();
}

TEST_F(NewAttendance, AClaimAfterTheJoinDayGoesToRouteTwo) {
    loginAt(41, 32, 0);
    Host* popup = open();
    ASSERT_NE(popup, nullptr);
    tap(popup, 52);
    // An empty object is still a success: the claim is stored even when the answer names no
    // reward.
    ASSERT_TRUE(answerGame("attend7", 0, Json::Value(Json::objectValue)));
    eng::test::stepFrames(2);
    const cAccount::sAtEvent record = g_Account.getIsAttendanceEvent();
    // Day 5 is past the join day, so 52 goes to route 2 and the 32 of the first stretch must
    // survive, or days 2 and 3 could no longer be marked.
    EXPECT_EQ(record.route1, 32);
    EXPECT_EQ(record.route2, 52);
    EXPECT_EQ(record.phase, 52);
    EXPECT_TRUE(shown(popup, 5002));   // the day after the join day marks its own cell
}

TEST_F(NewAttendance, AFailedClaimLeavesTheCellOpen) {
    loginAt(11, 11, 0);
    Host* popup = open();
    ASSERT_NE(popup, nullptr);
    tap(popup, 21);
    // Any result but 0 is a failure. Touches must come back on and the account must keep phase 11
    // with today's reward still open.
    ASSERT_TRUE(answerGame("attend7", 31, Json::Value()));
    eng::test::stepFrames(2);
    EXPECT_TRUE(dispatching());
    EXPECT_EQ(g_Account.getIsAttendanceEvent().phase, 11);
    EXPECT_FALSE(g_Account.getIsTodayAttendReward());
    EXPECT_NE(lastChild<cHintLayer>(m_main), nullptr);
    tap(popup, 21);
    // The first request has been answered, so the one open now comes from the second tap: the cell
    // can be tried again.
    EXPECT_EQ(openCount("attend7"), 1);
}

TEST_F(NewAttendance, AMissingTableGivesAnEmptyBoardThatStillCloses) {
    // Replaces the archive from SetUp and has to come before the popup opens, since the table is
    // read while the boards are built.
    installArchive("");
    loginAt(11, 11, 0);
    Host* popup = open();
    ASSERT_NE(popup, nullptr);
    popup->retain();
    EXPECT_EQ(popup->getMaxDay(), 0);
    EXPECT_TRUE(popup->getBoard()->getClaimable().empty());
    // Even without days the intro has to reach its end, because the close button is ignored until
    // then.
    EXPECT_TRUE(popup->isTouchedState());
    popup->onOk(nullptr, 0);
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();
}

} // namespace
