// The character choice popup: which characters it lists and in what order, the table's
// visibility around the opening and closing sequences, and the costume change animation.
#include "tests/characters/CharacterFixture.h"

#include "Classes/data/cSetting.h"

#include "engine/director/Director.h"

#include <algorithm>

using namespace chartest;

namespace {

// Needs no state of its own: the catalogue, the account with characters 1 and 7 and the main layer
// come from CharacterTest. Tests that load another catalogue or clear the account change globals,
// which the fixture fills again before each test.
class CharacterChoiceTest : public CharacterTest {};

// Each case puts its own catalogue and ownership into the globals, builds a popup with create()
// alone and compares the codes of its items. The popup is not added to a layer, since the list is
// already complete when create() returns.
TEST_F(CharacterChoiceTest, ListOrderOverCataloguesAndAccounts) {
    struct Case {
        const char* what;
        const char* characters;   // the catalogue's "character" list
        std::vector<uint32_t> owned;
        std::vector<uint32_t> expected;
    };
    // In the first case 4 is hidden and not owned yet heads the list because it is recommended; 2
    // is neither and drops out. In the second, 4 precedes 5 despite its higher order, because
    // ownership is compared before order. In the third, 4294967295 reads as -1 and so precedes 0
    // and 1, while 3 falls back on its place in the list, which lies past 1.
    const Case cases[] = {
        {"hidden ones only when owned",
         R"([{"title": 1, "order": 1}, {"title": 2, "order": 2, "show": false},
             {"title": 3, "order": 3, "show": false}, {"title": 4, "order": 4, "show": false, "recommend": true}])",
         {3},
         {4, 3, 1}},
        {"recommended, then owned, then new, then order",
         R"([{"title": 1, "order": 5}, {"title": 2, "order": 4, "new": true}, {"title": 3, "order": 3},
             {"title": 4, "order": 2, "recommend": true}, {"title": 5, "order": 1, "recommend": true}])",
         {3, 4},
         {4, 5, 3, 2, 1}},
        {"order as signed numbers; a missing order is the list position",
         R"([{"title": 1, "order": 1}, {"title": 2, "order": 4294967295}, {"title": 3}, {"title": 4, "order": 0}])",
         {},
         {2, 4, 1, 3}},
        {"no characters", "[]", {}, {}},
    };
    for (const Case& c : cases) {
        Json::Value script(Json::objectValue);
        script["character"] = parse(c.characters);
        g_itemdata.load(script);
        // Without this, characters 1 and 7 of the fixture and those of the previous case would
        // still count as owned and move up.
        g_Account.clear();
        for (uint32_t code : c.owned) g_Account.addCharacter(code);
        cCharacterChoiceLayer* popup = cCharacterChoiceLayer::create();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(codes(popup->getItems()), c.expected) << c.what;
        for (const auto& item : popup->getItems())
            EXPECT_EQ(item.isOwned, g_Account.isHaveCharacter(item.code)) << c.what;
    }
}

// Runs on the catalogue file that the fixture loads, so a new entry or a changed order in that
// file has to be carried over to this list.
TEST_F(CharacterChoiceTest, RepositoryCatalogueListsWhatAPlayerMayHoldOrBuy) {
    cCharacterChoiceLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    // 7 and 11 recommended (7 owned first), 1 owned, 8 new, then by order; 12, 21 and 44 are not
    // shown and not owned.
    EXPECT_EQ(codes(popup->getItems()), (std::vector<uint32_t>{7, 11, 1, 8, 2, 3, 4, 5, 6, 9, 10, 13}));
}

// Follows one popup through opening, rest and closing. show() takes m_main as the root node but
// leaves adding the popup to the caller, here as in the fixture's open().
TEST_F(CharacterChoiceTest, TableShowsOnlyBetweenOpeningAndClose) {
    cCharacterChoiceLayer* popup = cCharacterChoiceLayer::show(m_main, false);
    ASSERT_NE(popup, nullptr);
    m_main->addChild(popup);
    ASSERT_NE(popup->getTableView(), nullptr);
    EXPECT_FALSE(popup->getTableView()->isVisible());
    EXPECT_EQ(popup->getRootNode(), m_main);
    // The layout's child tagged 20000 (the close button's frame) draws above the table.
    ASSERT_NE(popup->getChildByTag(cCharacterChoiceLayer::kTagAboveTable), nullptr);
    EXPECT_EQ(popup->getChildByTag(cCharacterChoiceLayer::kTagAboveTable)->getZOrder(), 1);
    EXPECT_EQ(popup->getTableView()->getZOrder(), 0);
    EXPECT_EQ(played("E_POPUP"), 1);

    eng::test::stepSeconds(0.3f);
    EXPECT_TRUE(popup->getTableView()->isVisible());
    EXPECT_FALSE(popup->getTableView()->getVisibleCells().empty());

    // Closing takes the popup off its parent and could drop the last reference; this extra one
    // keeps it alive for the getParent() check and is given back at the end.
    popup->retain();
    ASSERT_TRUE(tap(popup, "frame/mOk"));
    EXPECT_FALSE(popup->getTableView()->isVisible());
    // Touches stay off while the closing sequence plays, so a second tap cannot reach the button,
    // and they must be on again once the popup is gone.
    EXPECT_FALSE(popuptest::dispatcher()->isDispatchEvents());
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
    popup->release();
}

// The cards are scene files of their own: the tap's frame builds none while the opening hides the
// table; the frames after it build the rows in view, from the top of the list, before it shows.
TEST_F(CharacterChoiceTest, CardsAreBuiltAfterTheOpeningFrameFromTheTop) {
    cCharacterChoiceLayer* popup = cCharacterChoiceLayer::show(m_main, false);
    ASSERT_NE(popup, nullptr);
    m_main->addChild(popup);
    cTableViewEx* table = popup->getTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(popup->areRowsPending());
    EXPECT_TRUE(table->getVisibleCells().empty());
    eng::test::stepFrames(1);   // the opening's own frame: a tap is handled before its update
    EXPECT_TRUE(table->getVisibleCells().empty());
    // The second frame builds the rows: the pending flag falls while the table is still hidden.
    eng::test::stepFrames(1);
    EXPECT_FALSE(popup->areRowsPending());
    EXPECT_FALSE(table->isVisible());
    ASSERT_FALSE(table->getVisibleCells().empty());
    // Starts at the largest unsigned value so that min() takes over the first cell's index.
    unsigned first = ~0u;
    for (eng::TableViewCell* cell : table->getVisibleCells()) first = std::min(first, cell->getIdx());
    EXPECT_EQ(first, 0u);
    const size_t built = table->getVisibleCells().size();
    const float rows = cCharacterChoiceLayer::getTableHeight() / cCharacterChoiceLayer::getCellHeight();
    // The cast drops the fraction and the 1 allows for a row cut by the edge: a table 3.5 cells
    // high may hold 3 + 1 = 4 cards.
    EXPECT_LE(built, static_cast<size_t>(rows) + 1);
    eng::test::stepSeconds(0.3f);
    EXPECT_TRUE(table->isVisible());
    // An unchanged count shows that no further card is built at the moment the table appears.
    EXPECT_EQ(table->getVisibleCells().size(), built);
}

// A cell that scrolls out of view may serve another row, and its card could then keep the code or
// name of the former one. The check takes the row from the cell's index and compares the card with
// the item at that index.
TEST_F(CharacterChoiceTest, ReusedCardsAreLaidOutForTheirNewRow) {
    cCharacterChoiceLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    eng::TableView* table = popup->getTableView();
    const size_t rows = popup->getItems().size();
    // Scroll to the end: every row shown is a card laid out for its own entry.
    table->scrollToRow(static_cast<int>(rows) - 1, cCharacterChoiceLayer::getCellHeight(), static_cast<int>(rows), false);
    eng::test::stepFrames(2);
    ASSERT_FALSE(table->getVisibleCells().empty());
    for (eng::TableViewCell* cell : table->getVisibleCells()) {
        auto* c = dynamic_cast<cCharacterChoiceCell*>(cell->getChildByTag(0));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(cell->getTag(), static_cast<int>(cell->getIdx()));
        EXPECT_EQ(c->getCode(), popup->getItems()[cell->getIdx()].code);
        EXPECT_EQ(label(c, "mName"), g_itemdata.getName(c->getCode()));
    }
}

// Each change moves the stored index on by one, wrapping over the three costumes: from none
// stored, which counts as index 2, to 0 (costume 7) and then to 1 (costume 31).
TEST_F(CharacterChoiceTest, CostumeChangePlaysOnAFreshNodeWithTouchesOff) {
    cCharacterChoiceLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    cCharacterChoiceCell* worn = card(popup, 7);
    ASSERT_NE(worn, nullptr);
    // Costumes 7, 31, 32; none stored means the last.
    EXPECT_EQ(cCharacterChoiceLayer::costumeSequenceName(), "change32");

    const char* expected[] = {"change07", "change31"};
    eng::Node* earlier = nullptr;
    for (const char* sequence : expected) {
        worn->onCostumeChange(nullptr, 0);
        const sCCBINode& costume = popup->getCostumeNode();
        ASSERT_NE(costume.node, nullptr);
        EXPECT_NE(costume.node, earlier);
        EXPECT_EQ(costume.node->getZOrder(), cCharacterChoiceLayer::kCostumeZOrder);
        EXPECT_TRUE(costume.node->isVisible());
        ASSERT_NE(costume.animationManager, nullptr);
        EXPECT_STREQ(costume.animationManager->getRunningSequenceName(), sequence);
        EXPECT_FALSE(popuptest::dispatcher()->isDispatchEvents());
        // The animation ends between 0.5 and 1 s: touches are still off at the first check and on
        // again at the second.
        eng::test::stepSeconds(0.5f);
        EXPECT_FALSE(popuptest::dispatcher()->isDispatchEvents()) << sequence;
        eng::test::stepSeconds(0.5f);
        EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents()) << sequence;
        EXPECT_FALSE(costume.node->isVisible());
        earlier = costume.node;
    }
    EXPECT_EQ(played("E_TREEITEM_07"), 2);
    EXPECT_EQ(g_Setting.GetCurrentCostume(7), 1);
}

TEST_F(CharacterChoiceTest, CostumeIndexOutsideTheListCountsAsTheLast) {
    g_Setting.ChangeCostume(7, 9);   // a record whose count the catalogue no longer has
    // With nothing stored the first call goes to index 0, and these five bring it to 5, outside
    // the three costumes of character 7. The three lookups below then fall back on 32.
    for (int i = 0; i < 5; ++i) g_Setting.ChangeCostume(7, 9);
    ASSERT_EQ(g_Setting.GetCurrentCostume(7), 5);
    EXPECT_EQ(cCharacterChoiceLayer::costumeSequenceName(), "change32");
    EXPECT_EQ(g_Account.getCurrentCharacter(true), 32u);
    EXPECT_EQ(g_itemdata.getCharacterCCBI(7), "pc_ccb/pc_condition_32.ccbi");
}

// A change normally holds touches off until its animation ends. With no animation to end, they
// have to be on at once, or the screen would stay deaf to taps.
TEST_F(CharacterChoiceTest, CostumeAnimationWithoutItsSequenceGivesTouchesBack) {
    cCharacterChoiceLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    g_Account.addCharacter(5);
    g_Account.setSelectedCharacter(5);   // no costume file, no costumes
    popup->ChangeCostumeAni();
    EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
    EXPECT_EQ(popup->getCostumeNode().node, nullptr);
}

} // namespace
