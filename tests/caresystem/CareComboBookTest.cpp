// The combo book, card, reward and the inbox's care message over their packaged scene files: the
// book's layout and its ring of seven cell rows over scroll offsets (fewer than seven lines
// included), taps only on succeeded cells, the all-complete sequence; the card's timelines,
// pictures, story and reward texts; the message popup's touch switch.
#include "tests/caresystem/CareSceneFixture.h"

#include "Classes/careSystem/cCAREComboBookCell.h"
#include "Classes/careSystem/cCAREComboBookLayer.h"
#include "Classes/careSystem/cCAREComboBookScrollLayer.h"
#include "Classes/careSystem/cCAREComboCompleteLayer.h"
#include "Classes/careSystem/cCAREComboRewardLayer.h"
#include "Classes/careSystem/cCareComboMessagePopupLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

#include <memory>

namespace {

// Looks through the direct children only, in their order, and gives the first one that casts to T,
// or null when there is none. The tests read that null as "this popup is not open". The parent
// must not be null.
template <class T>
T* childOf(eng::Node* parent) {
    for (eng::Node* child : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
}

// A combo table of the given number of combos per category (2, 3, 4 and 5 acts), the first
// `completed` of them succeeded.
std::string comboTable(std::initializer_list<int> counts) {
    std::string list;
    // The index runs on across the categories while size is the number of acts in the current one.
    // Counts of {5, 4, 0, 1} give combos 1 to 5 two acts each, 6 to 9 three acts, and 10 five
    // acts.
    int index = 1, size = 2;
    for (int count : counts) {
        for (int i = 0; i < count; ++i, ++index) {
            std::string acts;
            for (int a = 0; a < size; ++a) acts += std::string(a ? "," : "") + R"({"group": 0, "action": 0})";
            // The comma depends on the running index, not on i, because the first combo of a later
            // category still follows an earlier entry in the same list.
            list += std::string(index > 1 ? "," : "") + R"({"index": )" + std::to_string(index) +
                    R"(, "reward-type": "coin", "reward-amount": 10, "act-list": [)" + acts + "]}";
        }
        // Grows even when the count was 0, so an empty category still takes its place and the next
        // one gets the right number of acts.
        ++size;
    }
    // One text entry is enough for the whole table, since every act written above is group 0,
    // action 0.
    return R"({"Combo-Text": [{"group": 0, "action": 0, "image": "care_icon_stroke.png", "text": ["one", "two"]}], "Combo-List": [)" +
           list + "]}";
}

class CareComboBookTest : public CareSceneTest {
protected:
    // The scene's table goes back before the base teardown runs, so that teardown does not work on
    // the built one. A null m_saved means the test never swapped the table.
    void TearDown() override {
        if (m_saved) g_CareData = m_saved;
        CareSceneTest::TearDown();
    }
    // The scene's tables replaced by a built one for the test's length.
    void useTable(std::initializer_list<int> counts, int completed) {
        // Use this once per test. A second call would free the table g_CareData points at and then
        // save that dead pointer as the one to restore.
        m_table.reset(new cCareData());
        const std::string file = comboTable(counts);
        m_table->readCombo(file.data(), file.size());
        // Combos are numbered from 1, so this marks 1 to completed, and 0 marks none.
        for (int i = 1; i <= completed; ++i) m_table->setComboComplete(i);
        m_saved = g_CareData;
        g_CareData = m_table.get();
    }
    // The book is looked up right after the call that shows it, then 0.4 seconds are played before
    // the test goes on. The result is null when no book appeared, so callers check it first. A
    // table swap has to come before this, as the book is laid out from the table in place when it
    // opens.
    cCAREComboBookLayer* openBook(CAREUILayer* ui) {
        ui->onShowComboBook();
        cCAREComboBookLayer* book = childOf<cCAREComboBookLayer>(ui);
        eng::test::stepSeconds(0.4f);
        return book;
    }
    // Owns the built table. g_CareData only borrows it, so the global has to be put back before
    // this member is destroyed.
    std::unique_ptr<cCareData> m_table;
    cCareData* m_saved = nullptr;
};

} // namespace

// Five combos at four to a line need two lines, four need one, none needs none and one needs one:
// four lines for the counts 5, 4, 0, 1.
TEST_F(CareComboBookTest, LayoutGivesEveryCategoryItsLinesAndTitles) {
    CARELayer* layer = enter(record(50, 50, 50));
    useTable({5, 4, 0, 1}, 0);
    CAREUILayer* ui = layer->getUILayer();
    cCAREComboBookLayer* book = openBook(ui);
    ASSERT_NE(book, nullptr);
    cCAREComboBookScrollLayer* list = book->getScrollLayer();
    // 2 + 1 + 0 + 1 rows, 100 each, and 500 more.
    EXPECT_EQ(book->getContentHeight(), 900.0f);
    ASSERT_EQ(list->getLines().size(), 4u);
    EXPECT_TRUE(book->getScrollView()->isVisible());
    // Positions count upwards from the bottom of the content, so a distance from the top is taken
    // off the height. The first line is 53 + 80 = 133 down, at y 767, and the second is at 667.
    const float h = 900;
    const auto& lines = list->getLines();
    // Category 0: five combos on two rows 100 apart, from 80 under the title at 53.
    EXPECT_EQ(lines[0].slot[0].position, eng::Point(51, h - 133));
    // Slots are 103 apart starting at 51, which puts the fourth one at x 360.
    EXPECT_EQ(lines[0].slot[3].position, eng::Point(3 * 103 + 51, h - 133));
    EXPECT_EQ(lines[1].slot[0].combo, 5);
    EXPECT_EQ(lines[1].slot[0].position, eng::Point(51, h - 233));
    // Combo 0 marks a slot with nothing in it; real combos start at 1.
    EXPECT_EQ(lines[1].slot[1].combo, 0);
    // Category 1 starts its own line; the cursor moved by 200 + 125.
    EXPECT_EQ(lines[2].slot[0].combo, 6);
    // 53 + 325 + 80 is 458 down from the top, so y is 442.
    EXPECT_EQ(lines[2].slot[0].position.y, h - (53 + 325 + 80));
    // Category 2 has no combos and takes no line, so combo 10 of category 3 comes straight after
    // the line with 6 to 9.
    EXPECT_EQ(lines[3].slot[0].combo, 10);
    // The titles with their size and progress.
    g_Account.setSuccCombo(0, 1);
    // Titles are fetched by category, not by line. Tag 10001 holds the number of acts, which is
    // the category plus 2, and tag 10002 holds the progress as succeeded/total.
    auto title = [&](int c, int tag) { return dynamic_cast<eng::LabelTTF*>(list->getTitle(c)->findDescendantByTag(tag))->getString(); };
    EXPECT_EQ(title(0, 10001), "2 COMBO");
    EXPECT_EQ(title(0, 10002), "(0/5)");
    EXPECT_EQ(title(3, 10001), "5 COMBO");
    EXPECT_EQ(title(3, 10002), "(0/1)");
    // Fewer than seven lines: only the four lines get cells, and empty slots show none.
    ASSERT_EQ(list->getCellRows().size(), 4u);
    EXPECT_FALSE(list->getCellRows()[1].cell[1]->isVisible());
    EXPECT_TRUE(list->getCellRows()[1].cell[0]->isVisible());
    // Closing gives back every cell and title.
    book->onBack(nullptr, 0);
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(childOf<cCAREComboBookLayer>(ui), nullptr);
}

TEST_F(CareComboBookTest, ProgressCountsTheLoginsCombosNotItsEmptyEntries) {
    // The login's lists as the server sends them: one ending with a comma, one with an empty piece.
    Json::Value login(Json::objectValue);
    // The key's number is the number of acts, so combo2 feeds category 0 and combo5 category 3.
    // Each of the first two strings names two real combos, and the lone comma names none, so the
    // titles below must count 2, 2 and 0.
    login["combo2"] = "1,2,";
    login["combo3"] = "6,,7";
    login["combo4"] = "";
    login["combo5"] = ",";
    // Has to happen before the book opens, since the titles checked below belong to that book.
    g_Account.setComboInfo(login);
    ASSERT_EQ(g_Account.getSuccComboSize(0), 3);   // the trailing 0 is kept in the list
    CARELayer* layer = enter(record(50, 50, 50));
    useTable({5, 4, 0, 1}, 0);
    cCAREComboBookLayer* book = openBook(layer->getUILayer());
    ASSERT_NE(book, nullptr);
    cCAREComboBookScrollLayer* list = book->getScrollLayer();
    auto progress = [&](int c) {
        return dynamic_cast<eng::LabelTTF*>(list->getTitle(c)->findDescendantByTag(10002))->getString();
    };
    EXPECT_EQ(progress(0), "(2/5)");
    EXPECT_EQ(progress(1), "(2/4)");
    EXPECT_EQ(progress(3), "(0/1)");
    book->onBack(nullptr, 0);
    eng::test::stepSeconds(0.4f);
    g_Account.setComboInfo(Json::Value(Json::objectValue));   // the lists emptied for the next test
}

TEST_F(CareComboBookTest, SevenCellRowsFollowTheScrollOneRowAtATime) {
    CARELayer* layer = enter(record(50, 50, 50));
    // Forty combos at four to a line make ten lines, three more than the seven cell rows, so rows
    // have to be reused while scrolling.
    useTable({40, 0, 0, 0}, 3);
    cCAREComboBookLayer* book = openBook(layer->getUILayer());
    ASSERT_NE(book, nullptr);
    cCAREComboBookScrollLayer* list = book->getScrollLayer();
    ASSERT_EQ(list->getLines().size(), 10u);
    ASSERT_EQ(list->getCellRows().size(), 7u);
    const float top = book->getScrollView()->getContentOffset().y;
    EXPECT_EQ(top, 500 - book->getContentHeight());
    EXPECT_EQ(book->getTracker().ringRow, 0);
    EXPECT_EQ(book->getTracker().lastLine, 6);
    // An unchanged offset does nothing.
    book->onScrolled(top);
    EXPECT_EQ(book->getTracker().lastLine, 6);
    // Scrolling towards the end brings line 7 close: the next ring row moves there.
    const float p7 = list->getLines()[7].slot[0].position.y;
    book->onScrolled(-p7 - 40);
    EXPECT_EQ(book->getTracker().lastLine, 7);
    EXPECT_EQ(book->getTracker().ringRow, 1);
    EXPECT_EQ(list->getCellRows()[1].cell[0]->getPosition(), list->getLines()[7].slot[0].position);
    EXPECT_EQ(list->getCellRows()[1].cell[0]->getComboIndex(), 29);
    // Reversing puts the same row back on the line it came from.
    const float p7again = list->getLines()[7].slot[0].position.y;
    // Only 20 lower than the offset before, yet enough to turn the move round.
    book->onScrolled(-p7again - 60);
    EXPECT_EQ(book->getTracker().lastLine, 6);
    // A reversal takes the row that moved last, so ringRow stays 1 instead of stepping on. The
    // line it returns to is the old lastLine minus 6, here 7 - 6 = 1, which begins with combo 5.
    EXPECT_EQ(book->getTracker().ringRow, 1);
    EXPECT_EQ(list->getCellRows()[1].cell[0]->getPosition(), list->getLines()[1].slot[0].position);
    EXPECT_EQ(list->getCellRows()[1].cell[0]->getComboIndex(), 5);
    // No cell was made or destroyed on the way.
    EXPECT_EQ(list->getCellRows().size(), 7u);
}

TEST_F(CareComboBookTest, OpeningStateMoveTowardsTheStartWrapsTheRing) {
    CARELayer* layer = enter(record(50, 50, 50));
    useTable({40, 0, 0, 0}, 0);
    cCAREComboBookLayer* book = openBook(layer->getUILayer());
    ASSERT_NE(book, nullptr);
    // 2 moves a row towards the start and 1 towards the end. From ring row 0 the step back wraps
    // to row 6, and the target line is the old lastLine minus 6, so 6 - 6 = 0. The next call would
    // give 5 - 6 = -1 and must leave the tracker as it is.
    book->isMoveCellPosition(2);
    EXPECT_EQ(book->getTracker().ringRow, 6);
    EXPECT_EQ(book->getTracker().lastLine, 5);
    EXPECT_EQ(book->getScrollLayer()->getCellRows()[6].cell[0]->getPosition(), book->getScrollLayer()->getLines()[0].slot[0].position);
    book->isMoveCellPosition(2);   // t would be below 0
    EXPECT_EQ(book->getTracker().lastLine, 5);
    book->isMoveCellPosition(1);   // a reversal: row 6 goes back to line 6
    EXPECT_EQ(book->getTracker().ringRow, 6);
    EXPECT_EQ(book->getTracker().lastLine, 6);
    EXPECT_EQ(book->getScrollLayer()->getCellRows()[6].cell[0]->getPosition(), book->getScrollLayer()->getLines()[6].slot[0].position);
}

TEST_F(CareComboBookTest, OnlySucceededCellsOpenTheirCard) {
    CARELayer* layer = enter(record(50, 50, 50));
    useTable({4, 0, 0, 0}, 1);
    CAREUILayer* ui = layer->getUILayer();
    cCAREComboBookLayer* book = openBook(ui);
    ASSERT_NE(book, nullptr);
    const auto& row = book->getScrollLayer()->getCellRows()[0];
    EXPECT_TRUE(row.cell[0]->getSuccessCell());
    // Tag 10001 is the part shown on a succeeded cell and 10002 the part shown on one still open.
    EXPECT_TRUE(row.cell[0]->findDescendantByTag(10001)->isVisible());
    EXPECT_FALSE(row.cell[1]->getSuccessCell());
    EXPECT_TRUE(row.cell[1]->findDescendantByTag(10002)->isVisible());
    row.cell[1]->onPressed(nullptr, 0);
    EXPECT_EQ(childOf<cCAREComboCompleteLayer>(ui), nullptr);
    // While the all-complete sequence runs, even a succeeded cell must not open its card.
    book->setIsClearAct(true);
    row.cell[0]->onPressed(nullptr, 0);
    EXPECT_EQ(childOf<cCAREComboCompleteLayer>(ui), nullptr);
    book->setIsClearAct(false);
    row.cell[0]->onPressed(nullptr, 0);
    cCAREComboCompleteLayer* card = childOf<cCAREComboCompleteLayer>(ui);
    ASSERT_NE(card, nullptr);
    // Opened from the book, the card is in its card mode; the popup for a combo just achieved
    // reports isComplete instead.
    EXPECT_FALSE(card->isComplete());
    EXPECT_TRUE(card->findDescendantByTag(cCAREComboCompleteLayer::kTagCardMode)->isVisible());
    EXPECT_FALSE(card->findDescendantByTag(cCAREComboCompleteLayer::kTagCompleteMode)->isVisible());
}

TEST_F(CareComboBookTest, AllCompleteOverlayLeadsToTheRewardThenTouchComesBack) {
    CARELayer* layer = enter(record(50, 50, 50));
    // Set before the book opens, because the book starts the sequence as it appears.
    g_Account.setIsCareComboAllClear(true);
    CAREUILayer* ui = layer->getUILayer();
    // openBook is not used here: its 0.4 seconds would shift the times checked below.
    ui->onShowComboBook();
    cCAREComboBookLayer* book = childOf<cCAREComboBookLayer>(ui);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->getIsClearAct());
    ASSERT_NE(book->getAllCompleteOverlay(), nullptr);
    EXPECT_FALSE(book->getScrollView()->isTouchEnabled());
    // The reward must be absent after 2.0 seconds and present by 2.6.
    eng::test::stepSeconds(2.0f);
    EXPECT_EQ(childOf<cCAREComboRewardLayer>(ui), nullptr);
    eng::test::stepSeconds(0.6f);
    cCAREComboRewardLayer* reward = childOf<cCAREComboRewardLayer>(ui);
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(book->getAllCompleteOverlay()->isVisible());
    // The account's flag outlasts the reward's arrival; it and the book's own flag are expected to
    // be cleared within the next half second.
    EXPECT_TRUE(g_Account.isCareComboAllClear());
    eng::test::stepSeconds(0.5f);
    EXPECT_FALSE(book->getIsClearAct());
    EXPECT_FALSE(g_Account.isCareComboAllClear());
    reward->onBack(nullptr, 0);
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(childOf<cCAREComboRewardLayer>(ui), nullptr);
    // List touch was off from the opening and is checked again once the reward has been closed.
    EXPECT_TRUE(book->getScrollView()->isTouchEnabled());
}

TEST_F(CareComboBookTest, ComboCardTimelinesPicturesAndTexts) {
    CARELayer* layer = enter(record(50, 50, 50));
    CAREUILayer* ui = layer->getUILayer();
    // Combo 3 of the packaged table: three acts, a love reward.
    ui->showComboSuccessPopup(3);
    cCAREComboCompleteLayer* card = childOf<cCAREComboCompleteLayer>(ui);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isComplete());
    EXPECT_EQ(card->getOpeningTimeline(), "Default Timeline3");
    EXPECT_EQ(card->getClosingTimeline(), "3exit");
    auto frame = [&](int tag) { return dynamic_cast<eng::Sprite*>(card->findDescendantByTag(tag))->getDisplayFrameName(); };
    EXPECT_EQ(frame(10001), "care_icon_food.png");
    EXPECT_EQ(frame(10002), "care_icon_play.png");
    EXPECT_EQ(frame(10003), "care_icon_sleep.png");
    EXPECT_EQ(frame(10004), "care_icon_stroke.png");   // untouched
    // Either story may be picked, so the expected text and the visible node are worked out from
    // the pick: 0 means label 20001 and node 1001, 1 means label 20002 and node 1002.
    const int story = card->getStoryShown();
    ASSERT_TRUE(story == 0 || story == 1);
    auto text = [&](int tag) { return dynamic_cast<eng::LabelTTF*>(card->findDescendantByTag(tag))->getString(); };
    EXPECT_EQ(text(story == 0 ? 20001 : 20002), story == 0 ? "A bowl of milk" : "A white moustache");
    EXPECT_EQ(card->findDescendantByTag(1001)->isVisible(), story == 0);
    EXPECT_EQ(card->findDescendantByTag(1002)->isVisible(), story == 1);
    EXPECT_EQ(text(30001), "Coin x10");
    EXPECT_TRUE(card->findDescendantByTag(30003)->isVisible());
    EXPECT_FALSE(card->findDescendantByTag(30002)->isVisible());
    // Other timelines' ends change nothing; the closing one closes.
    card->completedAnimationSequenceNamed("exit");
    EXPECT_EQ(childOf<cCAREComboCompleteLayer>(ui), card);
    card->onBack(nullptr, 0);
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(childOf<cCAREComboCompleteLayer>(ui), nullptr);
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());

    // Reward lines: rubies by amount and locale, coins everywhere.
    struct Case {
        int kind, amount, locale;
        std::string text;
    };
    // The first three cases change one thing at a time: text 575 is expected for kind 1 with
    // amount 1 in locale 3, while amount 2 or locale 0 falls back to 496. Kind 0 gets 497 even in
    // locale 3.
    for (const Case& c : {Case{1, 1, 3, VUMPString::Format(575, 1)}, Case{1, 2, 3, VUMPString::Format(496, 2)},
                          Case{1, 1, 0, VUMPString::Format(496, 1)}, Case{0, 1, 3, VUMPString::Format(497, 1)}})
        EXPECT_EQ(cCAREComboCompleteLayer::rewardText(c.kind, c.amount, c.locale), c.text) << c.kind << " " << c.amount;
}

TEST_F(CareComboBookTest, ComboCardWithoutStoryTextsLeavesTheLabelsEmpty) {
    CARELayer* layer = enter(record(50, 50, 50));
    // Swapped by hand because comboTable always writes a Combo-Text list, and this case needs a
    // table without one. Filling m_saved lets TearDown restore the scene's table.
    m_table.reset(new cCareData());
    const std::string file = R"({"Combo-List": [{"index": 1, "reward-type": "coin", "reward-amount": 5,
        "act-list": [{"group": 2, "action": 0}, {"group": 3, "action": 0}]}]})";
    m_table->readCombo(file.data(), file.size());
    m_saved = g_CareData;
    g_CareData = m_table.get();
    cCAREComboCompleteLayer* card = cCAREComboCompleteLayer::load(layer->getUILayer(), 1, true);
    ASSERT_NE(card, nullptr);
    layer->getUILayer()->addChild(card);
    // Adding the pick to 20001 selects the label of whichever story was chosen.
    EXPECT_EQ(dynamic_cast<eng::LabelTTF*>(card->findDescendantByTag(20001 + card->getStoryShown()))->getString(), "");
}

TEST_F(CareComboBookTest, MessagePopupStopsTouchesWhileItLeaves) {
    CARELayer* layer = enter(record(50, 50, 50));
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    cCareComboMessagePopupLayer* popup = cCareComboMessagePopupLayer::show(layer, "cash", 3);
    ASSERT_NE(popup, nullptr);
    // The text is built in two steps: the reward line, 575 for "cash" or 574 for "coin", is
    // formatted with the amount and then placed into text 573.
    EXPECT_EQ(popup->getText(), VUMPString::Format(573, VUMPString::Format(575, 3)));
    EXPECT_EQ(cCareComboMessagePopupLayer::messageText("coin", 3), VUMPString::Format(573, VUMPString::Format(574, 3)));
    // show only makes the popup; the caller has to add it to a parent.
    layer->addChild(popup);
    popup->onOk(nullptr, 0);
    // The switch belongs to the director's dispatcher, so it stops touches for the whole game, not
    // just the popup. Every way the popup can leave has to turn it on again.
    EXPECT_FALSE(touches->isDispatchEvents());
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(childOf<cCareComboMessagePopupLayer>(layer), nullptr);
    EXPECT_TRUE(touches->isDispatchEvents());
    // Taken away mid-"exit" (its parent leaving): touches still come back.
    popup = cCareComboMessagePopupLayer::show(layer, "coin", 1);
    layer->addChild(popup);
    popup->onOk(nullptr, 0);
    EXPECT_FALSE(touches->isDispatchEvents());
    // No time is played after onOk, so the closing animation cannot have ended; the removal itself
    // has to give the touches back.
    popup->removeFromParentAndCleanup(true);
    EXPECT_TRUE(touches->isDispatchEvents());
}
