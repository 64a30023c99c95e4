// The bingo board: the marks it paints for a record (played cells, lines, rewards, guide); the
// opening with the back key off and the board touchable only after its scroll-in; the new
// reward told once; a cell chosen, cancelled or confirmed into item selection; the period line.
#include "Classes/popup/cBingoEventLayer.h"
#include "Classes/popup/cBingoEventScrollLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "tests/dailyevents/DailyEventsFixture.h"

#include "engine/label/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace {

using Board = cBingoEventScrollLayer;

// Holds the set-up shared by the popup tests. They all work on the one bingo record in g_Account:
// play() writes it, open() then attaches a popup that paints it, so a test has to prepare the
// record before it opens the board.
class Bingo : public dailytest::DailyEvents {
protected:
    static cAccount::sBingoEvent& record() { return g_Account.getBingoEvent(); }
    // A record with the cells played, its lines worked out and the completed rewards.
    static void play(std::initializer_list<int> cells, int completions, bool reward = false) {
        // The order of the steps counts. checkBingo() works from the played flags, so it runs
        // after the loop, and completions and reward are written last so that the values asked for
        // stand whatever the earlier calls leave there.
        cAccount::sBingoEvent& b = record();
        b.init();
        b.itemLayerPopup = true;
        for (int c : cells) b.cells[c].played = true;
        b.checkBingo();
        b.completions = completions;
        b.reward = reward;
    }
    // The popup attached to the main menu, its opening played (and the board's scroll-in).
    cBingoEventLayer* open(bool playOpening = true) {
        // A menu that is already running is used again, so a test can close one board and open the
        // next in the same lobby, or call enter() itself beforehand to get the entry popups out of
        // the way.
        cMainmenuLayer* menu = g_MainmenuLayer ? g_MainmenuLayer : enter();
        if (!menu) return nullptr;
        cBingoEventLayer* popup = cBingoEventLayer::show(menu);
        if (!popup) return nullptr;
        // show() is handed the menu but the popup is attached here, by the caller.
        menu->addChild(popup);
        // One frame is stepped in either case. With playOpening false the test then stands inside
        // the opening, before the scroll-in has ended; otherwise a further second carries it past
        // that point.
        eng::test::stepFrames(1);
        if (playOpening) eng::test::stepSeconds(1.0f);
        return popup;
    }
    // Looks the tag up below the board node, at any depth. A tag without a node reads as not
    // shown.
    static bool shown(cBingoEventLayer* popup, int tag) {
        eng::Node* n = popup->getScrollLayer()->getBoardNode()->findDescendantByTag(tag);
        return n && n->isVisible();
    }
    // Calls the button's handler directly instead of sending a touch, so the scroll view's touch
    // flag plays no part and the handler itself has to turn down a tap that comes too early.
    static void tap(cBingoEventLayer* popup, int cell) {
        popup->getScrollLayer()->onClick(popup->getScrollLayer()->getCellButton(cell), 0);
    }
};

// Needs no lobby: marksOf() and cellOfTag() are static and get everything from their arguments, so
// a plain record is enough.
TEST(BingoRule, MarksFollowPlayedCellsLinesAndRewards) {
    struct Case {
        std::vector<int> played;
        int completions;
        std::vector<int> lines;
        int rewards;
        bool guide;
    };
    const Case cases[] = {
        {{}, 0, {}, 0, true},
        {{4}, 1, {}, 1, false},
        {{0, 1, 2}, 2, {0}, 2, false},
        {{0, 4, 8, 2, 6}, 3, {6, 7}, 3, false},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 3, {0, 1, 2, 3, 4, 5, 6, 7}, 3, false},
    };
    for (const Case& c : cases) {
        cAccount::sBingoEvent b;
        b.init();
        b.itemLayerPopup = true;
        for (int i : c.played) b.cells[i].played = true;
        b.checkBingo();
        b.completions = c.completions;
        const Board::sMarks m = Board::marksOf(b);
        SCOPED_TRACE(testing::Message() << c.played.size() << " cells played");
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(m.played[i], std::find(c.played.begin(), c.played.end(), i) != c.played.end()) << i;
        for (int l = 0; l < 8; ++l) EXPECT_EQ(m.lines[l], std::find(c.lines.begin(), c.lines.end(), l) != c.lines.end()) << l;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m.rewards[k], k < c.rewards) << k;
        EXPECT_EQ(m.guide, c.guide);
    }
    // A cell's tag is 100 plus its index, so 104 gives cell 4. The neighbours 99 and 109 check
    // both ends of the range, where -1 means no cell.
    const std::pair<int, int> tags[] = {{100, 0}, {104, 4}, {108, 8}, {99, -1}, {109, -1}, {200, -1}, {0, -1}};
    for (const auto& t : tags) EXPECT_EQ(Board::cellOfTag(t.first), t.second) << t.first;
}

TEST_F(Bingo, TheBoardOpensWithTheBackKeyOffAndPaintsTheRecord) {
    play({0, 1, 2}, 2);
    record().lockinEnd.set(2024, 13, 5, 9, 30);
    record().lockinEndWeekday = 0;
    cBingoEventLayer* popup = open(false);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(g_MainmenuLayer->isBackKeyEnabled());
    eng::ScrollView* view = popup->getScrollView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible()) << "hidden until the opening has played";
    EXPECT_FALSE(view->isTouchEnabled());
    EXPECT_EQ(view->getPosition(), eng::Point(24, 71));
    EXPECT_EQ(view->getViewSize(), eng::Size(430, 660));
    // The content is 149 taller than the view, so the lowest offset is 660 - 809 = -149, one short
    // of the -150 named below.
    EXPECT_EQ(view->getContentSize(), eng::Size(430, 809));
    // (0, -150) asked, held at the lowest offset the content allows.
    EXPECT_EQ(view->getContentOffset(), eng::Point(0, 660 - 809));
    EXPECT_EQ(popup->getScrollLayer()->getBoardNode()->getPosition(), eng::Point(215, 404));
    eng::Node* frame = popup->getChildByTag(cBingoEventLayer::kTagFrame);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getZOrder(), 1);
    EXPECT_EQ(popup->getChildByTag(cBingoEventLayer::kTagAbove)->getZOrder(), 2);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(shown(popup, Board::kTagPlayed + i), i <= 2) << i;
    for (int l = 0; l < 8; ++l) EXPECT_EQ(shown(popup, Board::kTagLine + l), l == 0) << l;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(shown(popup, Board::kTagReward + k), k < 2) << k;
    EXPECT_FALSE(shown(popup, Board::kTagGuide));
    // The period line: a month past 12 shows as December, weekday 0 as the first name.
    const std::string period = Board::periodText(record());
    // Only the month and the weekday turn into names; the day 5 and the time 9:30 go into the text
    // as numbers.
    EXPECT_EQ(period, VUMPString::Format(519, std::string("Dec"), 5, std::string("Sun"), 9, 30));
    for (int tag : {Board::kTagPeriod1, Board::kTagPeriod2}) {
        auto* label = dynamic_cast<eng::LabelTTF*>(popup->getScrollLayer()->getBoardNode()->findDescendantByTag(tag));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), period);
    }
    // Taps before the scroll-in has ended do nothing.
    tap(popup, 4);
    // The frame gives a box the chance to appear, so its absence below means that the tap asked
    // nothing.
    eng::test::stepFrames(1);
    EXPECT_FALSE(eng::test::topBox(g_MainmenuLayer).shown);
    eng::test::stepSeconds(1.0f);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_TRUE(popup->getScrollLayer()->isTouchReady());
    // Closing gives the back key back.
    popup->onCloseButton(nullptr, 0);
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(lastChild<cBingoEventLayer>(g_MainmenuLayer), nullptr);
    EXPECT_TRUE(g_MainmenuLayer->isBackKeyEnabled());
    // Mode 0 is the counterpart of the confirmed cell further down, which leaves the menu in mode
    // 2.
    EXPECT_EQ(g_MainmenuLayer->getMode(), 0) << "no game was chosen";
}

TEST_F(Bingo, TheGuideShowsUntilACellIsPlayedAndTheNoticeButtonHidesIt) {
    play({}, 0);
    cBingoEventLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(shown(popup, Board::kTagGuide));
    popup->getScrollLayer()->onNotice(popup->getScrollLayer()->getNoticeButton(), 0);
    EXPECT_FALSE(shown(popup, Board::kTagGuide));
    // The first popup is closed and a frame stepped before the record changes, so that the second
    // one is built from the new record.
    cPopupLayer::close(popup);
    eng::test::stepFrames(1);
    // Completions stay 0 here, which shows that the played cell alone is enough to hide the guide.
    play({7}, 0);
    popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(shown(popup, Board::kTagGuide));
}

TEST_F(Bingo, ANewRewardIsToldOnceTheBoardHasScrolledInAndOnlyOnce) {
    ASSERT_NE(enter(), nullptr);   // the entry queue's own board has taken the flag of the login
    play({0, 4, 8}, 2, true);
    cBingoEventLayer* popup = open(false);
    ASSERT_NE(popup, nullptr);
    // From here the news lives in the popup: the record's flag is already down while
    // isRewardNotice() holds it until the scroll-in has ended.
    EXPECT_FALSE(record().isReward()) << "the popup takes the flag when it opens";
    EXPECT_TRUE(popup->isRewardNotice());
    EXPECT_FALSE(eng::test::topBox(g_MainmenuLayer).shown);
    eng::test::stepSeconds(1.0f);
    const eng::test::BoxView box = eng::test::topBox(g_MainmenuLayer);
    ASSERT_TRUE(box.shown);
    EXPECT_FALSE(box.withCancel);
    // The number in the text is the record's completions, 2.
    EXPECT_EQ(box.text, VUMPString::Format(cBingoEventLayer::kTextReward, 2));
    // Presses OK until no box is left, so that a leftover box cannot be mistaken for a second
    // notice after the board is opened again.
    while (eng::test::pressBox(g_MainmenuLayer, true)) {}
    cPopupLayer::close(popup);
    eng::test::stepFrames(1);
    popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(eng::test::topBox(g_MainmenuLayer).shown) << "no notice without a new reward";
}

TEST_F(Bingo, ACellAsksFirstCancelKeepsTheBoardAndOkOpensItemSelectionWithItsGame) {
    play({4}, 1);
    cBingoEventLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    // Read from the record, so the expected text follows whatever game the cell holds.
    const int game = record().cells[2].gameType;
    tap(popup, 2);
    eng::test::stepFrames(1);
    eng::test::BoxView box = eng::test::topBox(g_MainmenuLayer);
    ASSERT_TRUE(box.shown);
    EXPECT_TRUE(box.withCancel);
    EXPECT_EQ(box.text, VUMPString::Format(Board::kTextConfirm, cMainmenuLayer::getGameName(game)));
    // The second argument picks the button: false presses cancel, true OK.
    ASSERT_TRUE(eng::test::pressBox(g_MainmenuLayer, false));
    EXPECT_EQ(lastChild<cBingoEventLayer>(g_MainmenuLayer), popup) << "cancel leaves the board open";
    EXPECT_FALSE(popup->isGameSelected());
    // A played cell can be chosen too.
    tap(popup, 4);
    eng::test::stepFrames(1);
    ASSERT_TRUE(eng::test::pressBox(g_MainmenuLayer, true));
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(lastChild<cBingoEventLayer>(g_MainmenuLayer), nullptr);
    // The game must be that of cell 4, the one confirmed, and not that of cell 2, which was
    // cancelled before.
    EXPECT_EQ(cMainmenuLayer::getGameType(), record().cells[4].gameType);
    EXPECT_EQ(g_MainmenuLayer->getMode(), 2);
    EXPECT_TRUE(g_MainmenuLayer->isBackKeyEnabled());
}

TEST_F(Bingo, ACellWithoutAGameOfTheListAsksNothing) {
    play({}, 0);
    // Set after play(), which runs init() on the record, and before open(). Game type 0 stands for
    // a cell whose game is not in the list.
    record().cells[3].gameType = 0;
    cBingoEventLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    tap(popup, 3);
    eng::test::stepFrames(1);
    EXPECT_FALSE(eng::test::topBox(g_MainmenuLayer).shown);
}

} // namespace
