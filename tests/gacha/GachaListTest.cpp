// The machine list: which machines it lists and in what order, the opening countdown of a
// closed anniversary machine, what a tap on a machine does, and the rebuild after a ruby or coin
// change once the popup above it has closed.
#include "tests/gacha/GachaFixture.h"

#include "engine/label/LabelTTF.h"

namespace {

using gachatest::GachaTest;

// The names stand in neither sequence order nor the expected row order, so a list that merely
// copied the table would fail. Key 9 in titleIndex matches no item on purpose.
const char* const kFourMachines = R"({
  "gacha-names": ["five", "two", "one", "hidden"],
  "five": {"machineInfo": {"title": "Five", "desc": "Open", "imageSmall": "five.png", "titleIndex": [1, 2, 9]},
           "items": [{"itemIdx": 1, "image": "p1.png"}, {"itemIdx": 2, "image": "p2.png"}]},
  "two": {"machineInfo": {"title": "Two"}, "items": []},
  "one": {"machineInfo": {"title": "One"}, "items": []},
  "hidden": {"machineInfo": {"title": "Hidden"}, "items": []}
})";

class GachaList : public GachaTest {
protected:
    void SetUp() override {
        GachaTest::SetUp();
        table(kFourMachines);
        // "one" has the lowest sequence but a future opening time, so it tells sorting by open
        // state apart from sorting by sequence alone.
        offers(R"({"five": {"sequence": 5, "totalLimit": 10}, "two": {"sequence": 2, "totalLimit": 3},
                   "one": {"type": "anniversary", "sequence": 1, "leftNumber": 2, "nextTime": 1700003600}})");
    }
    static std::vector<std::string> rows(const cGachaListLayer* list) {
        std::vector<std::string> out;
        for (const cGachaListLayer::sData& row : list->getList()) out.push_back(row.name);
        return out;
    }
    // The cell the table builds for row i.
    static cGachaListCell* cell(cGachaListLayer* list, unsigned int i) {
        // The list is asked for the cell directly, so the row need not be scrolled into view. The
        // result is null when there is no such cell or it holds no child with the tag.
        eng::TableViewCell* c = list->tableCellAtIndex(list->getTable(), i);
        return c ? dynamic_cast<cGachaListCell*>(c->getChildByTag(cGachaListLayer::kCellTag)) : nullptr;
    }
};

} // namespace

TEST_F(GachaList, OpenMachinesComeFirstThenBySequenceAndTheTableShowsAfterTheOpening) {
    cGachaListLayer* list = cGachaListLayer::show(g_MainmenuLayer);
    ASSERT_NE(list, nullptr);
    // "two" (2) comes before "five" (5) among the open machines, and the closed "one" follows
    // despite its sequence of 1. The rows are ready before the list is added to the layer.
    EXPECT_EQ(rows(list), (std::vector<std::string>{"two", "five", "one"}));   // "hidden" is not registered
    g_MainmenuLayer->addChild(list);
    ASSERT_NE(list->getTable(), nullptr);
    EXPECT_FALSE(list->getTable()->isVisible());
    EXPECT_EQ(list->getTable()->getPosition(), eng::Point(36, 190));
    EXPECT_EQ(list->getTable()->getViewSize(), eng::Size(410, 430));
    // The table stays hidden while the popup opens; 0.4 seconds is enough for it to appear.
    eng::test::stepSeconds(0.4f);
    EXPECT_TRUE(list->getTable()->isVisible());

    // The open machine's cell: its texts and pictures; a prize key without a frame keeps the
    // scene file's picture.
    cGachaListCell* five = cell(list, 1);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->getGachaName(), "five");
    EXPECT_EQ(shown(gachashop::part<eng::Sprite>(five, cGachaListCell::kTagMachine)), "five.png");
    // Prize tags are consecutive, so offset 1 is the second titleIndex entry: key 2, hence
    // "p2.png". Offset 2 is key 9, which has no item.
    EXPECT_EQ(shown(gachashop::part<eng::Sprite>(five, cGachaListCell::kTagPrize1 + 1)), "p2.png");
    EXPECT_EQ(shown(gachashop::part<eng::Sprite>(five, cGachaListCell::kTagPrize1 + 2)), "gotcha_item_coin.png");
    EXPECT_FALSE(five->getTimeNode()->isVisible());
}

TEST_F(GachaList, WithoutARegisteredMachineThereIsNoTable) {
    offers("{}");
    cGachaListLayer* list = attach(cGachaListLayer::show(g_MainmenuLayer));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->getList().empty());
    // No table is made at all for an empty list, so code using getTable must allow for null.
    EXPECT_EQ(list->getTable(), nullptr);
}

TEST_F(GachaList, AClosedAnniversaryMachineCountsDownToItsOpening) {
    struct Case {
        int64_t before;   // seconds until the opening
        std::string text;
    };
    // Up to and including 3600 seconds the text counts whole minutes, above that whole hours, both
    // rounded down: 3600 gives 60 minutes, 3601 and 7199 give 1 hour, 59 gives 0 minutes. From the
    // opening time on, the fixed text 638 takes over.
    const Case cases[] = {
        {3600, VUMPString::Format(640, 60)},  {3601, VUMPString::Format(639, 1)}, {7199, VUMPString::Format(639, 1)},
        {7200, VUMPString::Format(639, 2)},   {59, VUMPString::Format(640, 0)},   {0, VUMPString::Get(638)},
        {-30, VUMPString::Get(638)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // The sum is signed, so the case of -30 gives a time before now.
        const int64_t next = static_cast<int64_t>(kNow) + c.before;
        // Due or past, the machine is closed only because no draws are left.
        offers(R"({"one": {"type": "anniversary", "leftNumber": )" + std::string(c.before > 0 ? "2" : "0") +
               R"(, "nextTime": )" + std::to_string(next) + "}}");
        cGachaListLayer* list = attach(cGachaListLayer::show(g_MainmenuLayer));
        ASSERT_NE(list, nullptr);
        // The offer registers "one" alone, so it is row 0 whatever the sorting does.
        cGachaListCell* one = cell(list, 0);
        ASSERT_NE(one, nullptr);
        EXPECT_TRUE(one->getTimeNode()->isVisible());
        EXPECT_EQ(one->getTimeLabel()->getString(), c.text);
        cPopupLayer::close(list);
    }
}

TEST_F(GachaList, AClosedMachineAnswersATapWithTheClosedTextOfItsKind) {
    struct Case {
        const char* offer;
        int text;
    };
    // A normal machine is closed by a total of 0. An anniversary machine has two closed texts: 651
    // while its opening lies ahead, even with draws left, and 652 once no draws are left.
    const Case cases[] = {
        {R"({"two": {"totalLimit": 0}})", 586},
        {R"({"two": {"type": "anniversary", "leftNumber": 4, "nextTime": 1700000600}})", 651},
        {R"({"two": {"type": "anniversary", "leftNumber": 0}})", 652},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        // The machine must be open and of the normal kind when the list is built. The later offer
        // may change even its kind, so the tap has to look at the current data and not at what the
        // cell was built from.
        offers(R"({"two": {"totalLimit": 3}})");
        cGachaListLayer* list = attach(cGachaListLayer::show(g_MainmenuLayer));
        ASSERT_NE(list, nullptr);
        cGachaListCell* two = cell(list, 0);
        ASSERT_NE(two, nullptr);
        offers(c.offer);   // the machine closed after the list was built
        two->getButton()->sendActionsForControlEvents(eng::kControlEventTouchUpInside);
        EXPECT_EQ(boxText(), "box: " + std::string(VUMPString::Get(c.text)));
        EXPECT_EQ(top<cGachaShopLayer>(), nullptr);
        // The box is answered before the list closes, so the next case starts without it and
        // boxText reads a fresh message.
        ASSERT_TRUE(answerBox(true));
        cPopupLayer::close(list);
    }
    // An open machine opens its intro.
    offers(R"({"two": {"totalLimit": 3}})");
    cGachaListLayer* list = attach(cGachaListLayer::show(g_MainmenuLayer));
    cell(list, 0)->getButton()->sendActionsForControlEvents(eng::kControlEventTouchUpInside);
    ASSERT_NE(top<cGachaShopLayer>(), nullptr);
    EXPECT_EQ(top<cGachaShopLayer>()->getGachaName(), "two");
}

TEST_F(GachaList, ARubyChangeRebuildsTheRowsOnceThePopupAboveCloses) {
    cGachaListLayer* list = attach(cGachaListLayer::show(g_MainmenuLayer));
    ASSERT_NE(list, nullptr);
    cPopupOk* box = cPopupOk::show(g_MainmenuLayer, "above");
    // With a popup above, the post only marks the rebuild as pending, which IsCallbackActive
    // reports.
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    EXPECT_TRUE(list->IsCallbackActive());
    // The offers change after the post, so the rebuild must read the data as it is when the popup
    // closes, not as it was when the notification came.
    offers(R"({"five": {"sequence": 5, "totalLimit": 10}, "two": {"sequence": 2, "totalLimit": 0}})");
    EXPECT_EQ(rows(list), (std::vector<std::string>{"two", "five", "one"}));   // not yet
    cPopupLayer::close(box);
    // "two" has run out, so it drops behind "five" despite its lower sequence, and "one" is gone
    // because the last reply leaves it out.
    EXPECT_EQ(rows(list), (std::vector<std::string>{"five", "two"}));
    // The pending mark is used up by the one rebuild.
    EXPECT_FALSE(list->IsCallbackActive());
    // The table's row count has to follow the rebuilt list, or it would ask for a third row that
    // no longer exists.
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 2u);
}
