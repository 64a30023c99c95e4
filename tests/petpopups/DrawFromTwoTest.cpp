// The draw from two pets: the list (the pet in use left out, its order), the rows of three,
// picking into the two slots, the summary, the checks before the request, the reply, and the
// table made once pets arrive.
#include "PetPopupFixture.h"

#include "Classes/pet/cPetGachaFromPetCell.h"
#include "Classes/pet/cPetGachaFromPetLayer.h"
#include "Classes/pet/cPetGochaResultLayer.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/ui/TableView.h"

using namespace petpopuptest;

namespace {

// Drives the popup through its public handlers against the account, the request fake and the box
// on the main layer, then compares what it holds with what its table shows. Each test fills the
// account with own() first and calls open() afterwards, since the popup takes its list when it
// opens and later changes reach it through "changepet". The helpers reduce the popup to plain
// serials: serials() reads the data list, slots() the two picks and cells() the nodes on screen,
// so a mismatch between data and display shows up as two different vectors.
class DrawFromTwoTest : public PetPopupTest {
protected:
    // show() only builds the popup; adding it to the main layer is left to the caller, and the 0.3
    // s step lets the opening finish so that the table is visible. EXPECT_NE with an explicit
    // return is used because the ASSERT macros return void and do not compile in a function that
    // returns a value.
    cPetGachaFromPetLayer* open() {
        cPetGachaFromPetLayer* popup = cPetGachaFromPetLayer::show(m_main);
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        m_main->addChild(popup);
        eng::test::stepSeconds(0.3f);
        return popup;
    }
    static std::vector<uint32_t> serials(const cPetGachaFromPetLayer* popup) {
        std::vector<uint32_t> out;
        for (const auto& d : popup->getList()) out.push_back(d.serial);
        return out;
    }
    static std::vector<uint32_t> slots(const cPetGachaFromPetLayer* popup) {
        return {popup->getSlotSerial(0), popup->getSlotSerial(1)};
    }
    // The cells shown in the table, row by row: the serial each shows, 0 for a hidden one.
    static std::vector<uint32_t> cells(cPetGachaFromPetLayer* popup) {
        std::vector<uint32_t> out;
        eng::TableView* table = popup->getTableView();
        if (!table) return out;
        const unsigned rows = popup->numberOfCellsInTableView(table);
        for (unsigned r = 0; r < rows; ++r) {
            eng::TableViewCell* cell = table->cellAtIndex(r);
            for (int i = 0; i < 3; ++i) {
                // The three cells of a row carry the tags 0 to 2. A missing row or a child of
                // another type is recorded as 0 as well, so the result keeps three entries per
                // row.
                auto* node = cell ? dynamic_cast<cPetGachaFromPetCell*>(cell->getChildByTag(i)) : nullptr;
                out.push_back(node && node->isVisible() ? node->getSerial() : 0);
            }
        }
        return out;
    }
};

// The exp values keep the sort keys apart. Pet 1 has the most exp and would come first if it were
// not left out, and Dragon has the highest grade but the lowest level, so its last place proves
// that level outranks grade. Kitty and Pup tie on both, which leaves the name to decide.
TEST_F(DrawFromTwoTest, TheListLeavesOutThePetInUseAndOrdersByLevelGradeAndName) {
    own(1, 1, 300, 0, true);   // in use
    own(2, 2, 10);             // Pup, grade 1, level 2
    own(3, 1, 10);             // Kitty, grade 1, level 2
    own(4, 3, 10);             // Fox, grade 2, level 2
    own(5, 5, 0);              // Dragon, grade 4, level 1
    own(6, 4, 100);            // Owl, grade 3, level 6
    cPetGachaFromPetLayer* popup = open();
    EXPECT_EQ(serials(popup), (std::vector<uint32_t>{6, 4, 3, 2, 5}));
    // Two rows; the last row's third cell has no pet and hides.
    EXPECT_EQ(popup->numberOfCellsInTableView(popup->getTableView()), 2u);
    EXPECT_EQ(cells(popup), (std::vector<uint32_t>{6, 4, 3, 2, 5, 0}));
    EXPECT_TRUE(popup->getTableView()->isVisible());   // shown once the opening has ended
}

TEST_F(DrawFromTwoTest, PickingFillsTheFirstEmptySlotAndATapOnAPickedPetEmptiesItsSlot) {
    for (uint32_t s = 2; s <= 5; ++s) own(s, 1, 0);
    cPetGachaFromPetLayer* popup = open();
    const struct {
        int tap;   // a serial to tap, or -1 / -2 for the unselect buttons
        uint32_t slot1, slot2;
    } kSteps[] = {{2, 2, 0}, {3, 2, 3}, {4, 2, 3},   // both full: a third pet changes nothing
                  {3, 2, 0},                        // the pet in slot 2 leaves slot 2 only
                  {5, 2, 5}, {2, 0, 5},             // slot 1 empties, slot 2 keeps its pet
                  {4, 4, 5}, {-2, 4, 0}, {-1, 0, 0}};
    // The steps run on one popup, so each row starts from the slots the row before left behind;
    // reordering them changes the expected values.
    for (const auto& s : kSteps) {
        SCOPED_TRACE(s.tap);
        if (s.tap == -1)
            popup->onUnselect1(nullptr, 0);
        else if (s.tap == -2)
            popup->onUnselect2(nullptr, 0);
        else
            popup->selectPet(static_cast<uint32_t>(s.tap));
        EXPECT_EQ(slots(popup), (std::vector<uint32_t>{s.slot1, s.slot2}));
        // The flag in the list must agree with the slots after every step. An empty slot is 0,
        // which matches no pet here because the serials run from 2 to 5.
        for (const auto& d : popup->getList())
            EXPECT_EQ(d.selected, d.serial == s.slot1 || d.serial == s.slot2) << d.serial;
    }
    // A cell's tap goes to the popup.
    eng::TableViewCell* row = popup->getTableView()->cellAtIndex(0);
    auto* cell = dynamic_cast<cPetGachaFromPetCell*>(row->getChildByTag(1));
    ASSERT_NE(cell, nullptr);
    cell->onSelect(nullptr, 0);
    EXPECT_EQ(popup->getSlotSerial(0), cell->getSerial());
    // The cell is fetched from the table again, so the check reads what is shown after the tap and
    // not a node held from before it.
    EXPECT_TRUE(shown(dynamic_cast<cPetGachaFromPetCell*>(popup->getTableView()->cellAtIndex(0)->getChildByTag(1))
                          ->tagged(cPetGachaFromPetCell::kTagSelected)));
}

// For grades 3 and 2 the text names 4, one above the higher of the two. One pick alone leaves the
// summary empty.
TEST_F(DrawFromTwoTest, TheSummaryShowsTheBestGradeOnlyForAPair) {
    own(2, 4, 0);   // grade 3
    own(3, 3, 0);   // grade 2
    cPetGachaFromPetLayer* popup = open();
    EXPECT_EQ(text(popup->getSummary()), "");
    popup->selectPet(2);
    EXPECT_EQ(text(popup->getSummary()), "");
    popup->selectPet(3);
    EXPECT_EQ(text(popup->getSummary()), "Best grade 4");
}

TEST_F(DrawFromTwoTest, ChecksBeforeTheRequestEachWithItsText) {
    own(2, 1, 0);
    own(3, 2, 0);
    const struct {
        const char* name;
        bool pickTwo;
        uint32_t coins;
        const char* box;   // nullptr: the request goes
        // True when the box offers a cancel button beside OK, as the coin question does; the plain
        // notice has OK only.
        bool question;
    } kCases[] = {{"no pet picked", false, 5000, "Pick two pets", false},
                  {"coins one short", true, 2999, "Not enough coins.", true},
                  {"exactly the price", true, 3000, nullptr, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        g_Account.setCoin(c.coins);
        cPetGachaFromPetLayer* popup = open();
        if (c.pickTwo) {
            popup->selectPet(2);
            popup->selectPet(3);
        }
        popup->onGacha(nullptr, 0);
        const eng::test::BoxView b = box();
        EXPECT_EQ(b.shown, c.box != nullptr);
        if (c.box) {
            EXPECT_EQ(b.text, c.box);
            EXPECT_EQ(b.withCancel, c.question);
            // Holds for both refused cases because the one case that sends a request comes last.
            EXPECT_EQ(requests.openCount("pet/buy"), 0);
            // Cancel answers the question, so the coin shop does not open in the middle of the
            // loop; the notice is closed with OK.
            eng::test::pressBox(m_main, !c.question);
        } else {
            const Json::Value sent = requests.lastParams("pet/buy");
            EXPECT_EQ(sent["method"], "pet");
            EXPECT_EQ(sent["serial1"], "2");
            EXPECT_EQ(sent["serial2"], "3");
        }
        // The next case needs a fresh popup with empty slots.
        popup->removeFromParent();
    }
    // The question's OK opens the coin shop.
    g_Account.setCoin(0);
    cPetGachaFromPetLayer* popup = open();
    popup->selectPet(2);
    popup->selectPet(3);
    popup->onGacha(nullptr, 0);
    ASSERT_TRUE(eng::test::pressBox(m_main, true));
    ASSERT_NE(onMain<cShopLayer>(), nullptr);
    EXPECT_EQ(onMain<cShopLayer>()->getTab(), cShopLayer::kTabCoin);
}

TEST_F(DrawFromTwoTest, TheReplyTradesThePairAndTheListWaitsForChangepet) {
    own(1, 1, 0, 0, true);
    own(2, 1, 0);
    own(3, 2, 0);
    cPetGachaFromPetLayer* popup = open();
    popup->selectPet(2);
    popup->selectPet(3);
    popup->onGacha(nullptr, 0);
    // A refused draw shows its code as a toast and takes no pet. The slots keep their pair, which
    // is why the second onGacha below needs no new picks.
    requests.answerGame("pet/buy", 12, Json::Value(), "no");
    EXPECT_EQ(toastCodes(), std::vector<int>{12});
    EXPECT_EQ(g_Account.getPetInventory().size(), 3u);
    popup->onGacha(nullptr, 0);
    requests.answerGame("pet/buy", 0,
                        detail(R"({"serial": 9, "itemcode": 5, "sacrifice1": 2, "sacrifice2": 3, "coin": 2000})"));
    EXPECT_EQ(g_Account.getCoin(), 2000u);
    EXPECT_EQ(g_Account.getPet(2), nullptr);
    ASSERT_NE(g_Account.getPet(9), nullptr);
    cPetGochaResultLayer* result = onMain<cPetGochaResultLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getSerial(), 9u);
    // The account has already lost pet 2, yet the popup still lists it: the list is the popup's
    // own copy and is rebuilt only on the notification.
    EXPECT_EQ(serials(popup), (std::vector<uint32_t>{2, 3}));   // until "changepet"
    EXPECT_EQ(slots(popup), (std::vector<uint32_t>{2, 3}));
    eng::test::stepSeconds(0.3f);
    result->onOk(nullptr, 0);
    eng::test::stepSeconds(0.3f);
    // Pet 1 is still in use and stays out, so the drawn pet is alone in the list. Both slots are
    // empty because the pets they held are gone.
    EXPECT_EQ(serials(popup), (std::vector<uint32_t>{9}));
    EXPECT_EQ(slots(popup), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(cells(popup), (std::vector<uint32_t>{9, 0, 0}));
}

TEST_F(DrawFromTwoTest, OnlyThePetInUseGivesNoTableUntilPetsArrive) {
    own(1, 1, 0, 0, true);
    cPetGachaFromPetLayer* popup = open();
    EXPECT_TRUE(popup->getList().empty());
    EXPECT_EQ(popup->getTableView(), nullptr);
    eng::NotificationCenter::getInstance()->postNotification("changepet");   // still none: nothing to touch
    EXPECT_EQ(popup->getTableView(), nullptr);
    own(2, 3, 0);
    eng::NotificationCenter::getInstance()->postNotification("changepet");
    ASSERT_NE(popup->getTableView(), nullptr);
    // No time step is needed here: the opening ended in open(), so a table made later is visible
    // at once.
    EXPECT_TRUE(popup->getTableView()->isVisible());
    EXPECT_EQ(cells(popup), (std::vector<uint32_t>{2, 0, 0}));
}

} // namespace
