// My pets: the order of the rows, the new marks across a draw and a reopen, the table's two
// sizes by the pick-up event, touches off until the entry has played, the row touch with and
// without "pet/info", the ruby draw outside the event and the completion call after closing.
#include "PetPopupFixture.h"

#include "Classes/pet/cPetInfoLayer.h"
#include "Classes/pet/cPetInventoryCell.h"
#include "Classes/pet/cPetInventoryLayer.h"
#include "Classes/pet/cPetBookPopupLayer.h"
#include "Classes/pet/cPetgatcharPopupLayer.h"

#include "engine/notification/NotificationCenter.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/TableView.h"

using namespace petpopuptest;

namespace {

class MyPetsTest : public PetPopupTest {
protected:
    cPetInventoryLayer* open(eng::Ref* target = nullptr, eng::SEL_CallFunc callback = nullptr) {
        cPetInventoryLayer* popup = cPetInventoryLayer::show(m_main, target, callback);
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        m_main->addChild(popup);
        eng::test::stepSeconds(0.3f);
        return popup;
    }
    static std::vector<uint32_t> serials(const cPetInventoryLayer* popup) {
        std::vector<uint32_t> out;
        for (const auto& row : popup->getList()) out.push_back(row.serial);
        return out;
    }
    // The rows the table shows: serial and whether the new mark is up.
    static std::vector<std::pair<uint32_t, bool>> rows(cPetInventoryLayer* popup) {
        std::vector<std::pair<uint32_t, bool>> out;
        eng::TableView* table = popup->getTableView();
        for (unsigned i = 0; table && i < popup->numberOfCellsInTableView(table); ++i) {
            eng::TableViewCell* cell = table->cellAtIndex(i);
            auto* row = cell ? dynamic_cast<cPetInventoryCell*>(cell->getChildByTag(0)) : nullptr;
            if (row) out.emplace_back(row->getSerial(), row->getNewMark() && row->getNewMark()->isVisible());
        }
        return out;
    }
    static void setEvent(bool on) {
        const long now = static_cast<long>(eng::Clock::now());
        g_petdata.setRareEvent(on ? detail(("{\"now\": " + std::to_string(now) +
                                            ", \"premiumPetPickUpTime\": {\"enddate\": " + std::to_string(now + 3600) +
                                            "}}").c_str())
                                  : Json::Value(Json::objectValue));
    }
    // The target of the completion call.
    struct Closer : eng::Ref {
        int calls = 0;
        void closed() { ++calls; }
    };
};

TEST_F(MyPetsTest, RowsSortNewThenInUseThenLevelGradeAndName) {
    own(1, 1, 300, 0, true);   // Kitty, level 10, in use
    own(2, 5, 300);            // Dragon, level 10, grade 4
    own(3, 2, 0);              // Pup, level 1, new
    own(4, 3, 20);             // Fox, grade 2, level 2
    own(5, 1, 20);             // Kitty, grade 1, level 2
    own(6, 2, 20);             // Pup, grade 1, level 2: after Kitty by name
    own(7, 99, 20);            // unknown to the catalogue: listed, grade 0, after the known
    cPetInventoryLayer* popup = cPetInventoryLayer::show(m_main);
    ASSERT_NE(popup, nullptr);
    g_Account.eraseNewPet();   // owning a pet marks it new; only 3 stays so here
    g_Account.addNewPet(3);   // read without the entry clearing the list
    popup->refreshPetList();
    EXPECT_EQ(serials(popup), (std::vector<uint32_t>{3, 1, 2, 4, 5, 6, 7}));
    EXPECT_TRUE(popup->getList()[0].isNew);
    EXPECT_TRUE(popup->getList()[1].inUse);
    EXPECT_EQ(popup->getList()[6].grade, 0);
    EXPECT_EQ(popup->getList()[6].name, "");
}

TEST_F(MyPetsTest, OnlyPetsArrivingWhileOpenAreMarkedAndAReopenClearsThem) {
    own(1, 1, 0, 0, true);
    own(2, 3, 0);
    g_Account.addNewPet(2);   // drawn before the popup opened
    cPetInventoryLayer* popup = open();
    EXPECT_EQ(rows(popup), (std::vector<std::pair<uint32_t, bool>>{{1, false}, {2, false}}));
    EXPECT_TRUE(g_Account.getNewPetList().empty());

    own(9, 2, 0);   // a draw while the popup is open (owning marks it new)
    eng::NotificationCenter::getInstance()->postNotification("changepet");
    EXPECT_EQ(serials(popup), (std::vector<uint32_t>{9, 1, 2}));
    EXPECT_EQ(rows(popup), (std::vector<std::pair<uint32_t, bool>>{{9, true}, {1, false}, {2, false}}));

    popup->onClose(nullptr, 0);
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(countOnMain<cPetInventoryLayer>(), 0);
    cPetInventoryLayer* again = open();
    EXPECT_EQ(rows(again), (std::vector<std::pair<uint32_t, bool>>{{1, false}, {2, false}, {9, false}}));
}

TEST_F(MyPetsTest, TheTableAndBannerFollowThePickUpEvent) {
    own(1, 1, 0, 0, true);
    for (bool event : {false, true}) {
        SCOPED_TRACE(event);
        setEvent(event);
        cPetInventoryLayer* popup = open();
        const eng::Rect expected = cPetInventoryLayer::tableRect(event);
        EXPECT_EQ(popup->getTableView()->getViewSize().height, event ? 343 : 423);
        EXPECT_EQ(popup->getTableView()->getPosition().y, event ? 295 : 210);
        EXPECT_EQ(popup->getTableView()->getViewSize().width, expected.size.width);
        EXPECT_EQ(eng::test::findPath("main/pet_mypet/panel/mRareNode")->isVisible(), event);
        popup->removeFromParent();
    }
    setEvent(false);
}

TEST_F(MyPetsTest, TouchesStayOffUntilTheEntryHasPlayedAndTheCallbackFollowsTheClose) {
    own(1, 1, 0, 0, true);
    Closer closer;
    cPetInventoryLayer* popup = cPetInventoryLayer::show(m_main, &closer, callfunc_selector(Closer::closed));
    ASSERT_NE(popup, nullptr);
    m_main->addChild(popup);
    EXPECT_FALSE(popuptest::dispatcher()->isDispatchEvents());
    EXPECT_FALSE(popup->getTableView()->isVisible());
    eng::test::stepSeconds(0.1f);
    EXPECT_FALSE(popuptest::dispatcher()->isDispatchEvents());
    eng::test::stepSeconds(0.2f);
    EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
    EXPECT_TRUE(popup->getTableView()->isVisible());

    popup->onClose(nullptr, 0);
    EXPECT_EQ(closer.calls, 0);
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(closer.calls, 1);
    EXPECT_EQ(countOnMain<cPetInventoryLayer>(), 0);
}

TEST_F(MyPetsTest, ARowOpensThePetInfoDirectlyOrAfterPetInfo) {
    own(1, 1, 0, 0, true);
    own(2, 3, 0);
    cPetInventoryLayer* popup = open();
    eng::TableView* table = popup->getTableView();
    popup->tableCellTouched(table, table->cellAtIndex(1));
    ASSERT_NE(onMain<cPetInfoLayer>(), nullptr);
    EXPECT_EQ(onMain<cPetInfoLayer>()->getSerial(), 2u);
    onMain<cPetInfoLayer>()->removeFromParent();
    popup->tableCellTouched(table, nullptr);   // an empty cell does nothing
    EXPECT_EQ(countOnMain<cPetInfoLayer>(), 0);

    ASSERT_TRUE(g_petdata.load(script().insert(1, "\"request_info_on_view\": true, ")));
    popup->tableCellTouched(table, table->cellAtIndex(1));
    EXPECT_EQ(countOnMain<cPetInfoLayer>(), 0);
    EXPECT_EQ(requests.lastParams("pet/info")["serial"], "2");
    requests.answerGame("pet/info", 7, Json::Value(), "no");
    EXPECT_EQ(toastCodes(), std::vector<int>{7});
    EXPECT_EQ(countOnMain<cPetInfoLayer>(), 0);
    popup->requestPetInfo(2);
    requests.answerGame("pet/info", 0, detail(R"({"serial": 2, "itemcode": 3, "exp": 20, "coin_charged": 0})"));
    ASSERT_NE(onMain<cPetInfoLayer>(), nullptr);
    EXPECT_EQ(g_Account.getPet(2)->exp, 20);
}

TEST_F(MyPetsTest, TheButtonsOpenTheDrawsAndTheBook) {
    own(1, 1, 0, 0, true);
    cPetInventoryLayer* popup = open();
    popup->onMilk(nullptr, 0);   // no pick-up event: only the notice
    EXPECT_EQ(box().text, "No pick-up now");
    EXPECT_EQ(countOnMain<cPetgatcharPopupLayer>(), 0);
    ASSERT_TRUE(eng::test::pressBox(m_main, true));
    popup->onCoin(nullptr, 0);
    EXPECT_EQ(countOnMain<cPetgatcharPopupLayer>(), 1);
    setEvent(true);
    popup->onMilk(nullptr, 0);
    EXPECT_EQ(countOnMain<cPetgatcharPopupLayer>(), 2);
    setEvent(false);
    popup->onPetBook(nullptr, 0);
    EXPECT_EQ(countOnMain<cPetBookPopupLayer>(), 1);
}

} // namespace
