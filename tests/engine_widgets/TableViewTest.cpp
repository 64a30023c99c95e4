// The table view: only visible rows get cells, cells are recycled through dequeueCell, taps
// reach tableCellTouched, both fill orders, scroll-to-row, and tables that are their own
// delegate or override the scroll handling.
#include "tests/engine_widgets/WidgetsFixture.h"

#include "engine/label/LabelTTF.h"
#include "engine/ui/TableView.h"
#include "tests/support/EngineTestSupport.h"

#include <algorithm>

using namespace eng;
using widgets_test::WidgetsTest;

namespace {
// Rows 80 high in a 420-wide list; each cell carries a label tagged 0.
struct Rows : TableViewDataSource, TableViewDelegate {
    unsigned int count = 10;
    int created = 0;
    std::vector<unsigned int> touched, recycled;
    int highlighted = 0, unhighlighted = 0;

    Size cellSizeForTable(TableView*) override { return Size(420, 80); }
    unsigned int numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            cell->addChild(LabelTTF::create("", "Helvetica", 20), 0, 0);
            ++created;
        }
        cell->setTag(int(idx));
        dynamic_cast<LabelTTF*>(cell->getChildByTag(0))->setString("row " + std::to_string(idx));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellHighlight(TableView*, TableViewCell*) override { ++highlighted; }
    void tableCellUnhighlight(TableView*, TableViewCell*) override { ++unhighlighted; }
    void tableCellWillRecycle(TableView*, TableViewCell* cell) override { recycled.push_back(cell->getIdx()); }
};

std::vector<unsigned int> visibleRows(const TableView* table) {
    std::vector<unsigned int> rows;
    for (TableViewCell* c : table->getVisibleCells()) rows.push_back(c->getIdx());
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<unsigned int> range(unsigned int a, unsigned int b) {
    std::vector<unsigned int> v;
    for (unsigned int i = a; i <= b; ++i) v.push_back(i);
    return v;
}

// The ranking table's geometry: 420 x 300 at (30, 255), rows from the top down.
class TableViewTest : public WidgetsTest {
protected:
    TableView* makeTable(TableViewVerticalFillOrder order) {
        TableView* t = TableView::create(&rows, Size(420, 300));
        t->setVerticalFillOrder(order);
        t->setDelegate(&rows);
        t->setPosition(Point(30, 255));
        scene()->addChild(t);
        t->reloadData();
        return t;
    }
    Rows rows;
};

// A table that is its own data source and delegate, passing its scroll on to the table's own
// handling, as the ranking tables do.
class SelfTable : public TableView, public TableViewDataSource, public TableViewDelegate {
public:
    static SelfTable* create() {
        auto* t = new SelfTable();
        t->initWithViewSize(Size(420, 300));
        t->autorelease();
        t->setVerticalFillOrder(kTableViewFillTopDown);
        t->setDataSource(t);
        t->updateContentSize();
        t->TableView::setDelegate(t);
        return t;
    }
    void scrollViewDidScroll(ScrollView* view) override {
        ++scrolled;
        TableView::scrollViewDidScroll(view);
    }
    void scrollMinInset(ScrollView*) override { ++minInsets; }
    Size cellSizeForTable(TableView*) override { return Size(420, 80); }
    unsigned int numberOfCellsInTableView(TableView*) override { return 8; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override {
        TableViewCell* c = table->dequeueCell();
        return c ? c : TableViewCell::create();
    }
    int scrolled = 0, minInsets = 0;
};

class SelfTableTest : public WidgetsTest {};
} // namespace

TEST_F(TableViewTest, ReloadMakesCellsOnlyForVisibleRowsTopDown) {
    TableView* t = makeTable(kTableViewFillTopDown);
    EXPECT_EQ(t->getContentSize(), Size(420, 800));
    // A new list shows its start: row 0 at the top of the view.
    EXPECT_EQ(t->getContentOffset(), Point(0, 300 - 800));
    EXPECT_EQ(visibleRows(t), range(0, 3));
    EXPECT_EQ(rows.created, 4);
    ASSERT_NE(t->cellAtIndex(0), nullptr);
    EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Point(0, 720));
    EXPECT_EQ(t->cellAtIndex(3)->getPosition(), Point(0, 480));
    EXPECT_EQ(t->cellAtIndex(4), nullptr);
    EXPECT_EQ(t->cellAtIndex(0)->getTag(), 0);

    // Reloading recycles and reuses: no new cells.
    rows.recycled.clear();
    t->reloadData();
    EXPECT_EQ(visibleRows(t), range(0, 3));
    EXPECT_EQ(rows.created, 4);
    EXPECT_EQ(rows.recycled, range(0, 3));
}

TEST_F(TableViewTest, ScrollingRecyclesLeavingRowsIntoArrivingOnes) {
    TableView* t = makeTable(kTableViewFillTopDown);
    rows.recycled.clear();
    t->setContentOffset(Point(0, -500 + 160));
    EXPECT_EQ(visibleRows(t), range(2, 5));
    EXPECT_EQ(rows.recycled, (std::vector<unsigned int>{0, 1}));
    t->setContentOffset(Point(0, 0));
    EXPECT_EQ(visibleRows(t), range(6, 9));
    EXPECT_EQ(rows.created, 4);
    EXPECT_EQ(t->cellAtIndex(9)->getPosition(), Point(0, 0));
    auto* label = dynamic_cast<LabelTTF*>(t->cellAtIndex(9)->getChildByTag(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "row 9");
    EXPECT_EQ(t->cellAtIndex(9)->getTag(), 9);

    // Refreshing one row asks the data source for it again.
    rows.created = 0;
    t->updateCellAtIndex(7);
    EXPECT_EQ(visibleRows(t), range(6, 9));
    EXPECT_EQ(rows.created, 0);
}

TEST_F(TableViewTest, TapOnACellTouchesItButADragDoesNot) {
    TableView* t = makeTable(kTableViewFillTopDown);
    ASSERT_TRUE(t->isTouchEnabled());
    // Row 0 spans world y 255 - 500 + 720 .. + 800 = 475 .. 555.
    tap(Point(240, 515));
    EXPECT_EQ(rows.touched, std::vector<unsigned int>{0});
    EXPECT_EQ(rows.highlighted, 1);
    EXPECT_EQ(rows.unhighlighted, 1);
    tap(Point(240, 270));   // row 3, partly shown
    EXPECT_EQ(rows.touched, (std::vector<unsigned int>{0, 3}));

    touchDown(Point(240, 400));
    touchMove(Point(240, 420));
    touchMove(Point(240, 440));
    touchUp(Point(240, 440));
    EXPECT_EQ(rows.touched.size(), 2u);
    EXPECT_EQ(rows.unhighlighted, 3);

    // Outside the view nothing is taken.
    tap(Point(240, 600));
    EXPECT_EQ(rows.touched.size(), 2u);
}

TEST_F(TableViewTest, BottomUpPutsRowZeroAtTheBottom) {
    TableView* t = makeTable(kTableViewFillBottomUp);
    EXPECT_EQ(t->getVerticalFillOrder(), kTableViewFillBottomUp);
    EXPECT_EQ(visibleRows(t), range(6, 9));
    t->setContentOffset(Point(0, 0));
    EXPECT_EQ(visibleRows(t), range(0, 3));
    EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Point(0, 0));
    EXPECT_EQ(t->cellAtIndex(3)->getPosition(), Point(0, 240));
}

TEST_F(TableViewTest, ScrollToRowPutsTheRowAtTheTopWithinTheLimits) {
    TableView* t = makeTable(kTableViewFillTopDown);
    t->scrollToRow(5, 80, 10, false);
    EXPECT_EQ(t->getContentOffset(), Point(0, -100));
    EXPECT_EQ(visibleRows(t), range(5, 8));
    t->scrollToRow(10, 80, 10, false);
    EXPECT_EQ(t->getContentOffset(), Point(0, 0));
    t->scrollToRow(-1, 80, 10, false);
    EXPECT_EQ(t->getContentOffset(), Point(0, -500));
    t->scrollToRow(2, 80, 10, true);
    test::stepSeconds(0.3f);
    EXPECT_EQ(t->getContentOffset(), Point(0, -340));
}

TEST_F(TableViewTest, ShorterReloadComesBackInsideWhenScrollingRestarts) {
    TableView* t = makeTable(kTableViewFillTopDown);
    rows.count = 2;
    t->reloadData();
    EXPECT_EQ(t->getContentSize(), Size(420, 160));
    // The offset of the long list's top shows nothing of the short list.
    EXPECT_EQ(t->getContentOffset(), Point(0, -500));
    EXPECT_TRUE(visibleRows(t).empty());
    t->setScrollDistance(Point());
    t->beginScrolling();
    test::stepFrames(30);
    // A list shorter than the view sits at the top: offset 300 - 160.
    EXPECT_EQ(t->getContentOffset(), Point(0, 140));
    EXPECT_EQ(visibleRows(t), range(0, 1));

    rows.count = 0;
    t->reloadData();
    EXPECT_TRUE(visibleRows(t).empty());
    tap(Point(240, 400));
    EXPECT_TRUE(rows.touched.empty());
}

TEST_F(SelfTableTest, HearsEachScrollOnceAndItsOwnInsetNotice) {
    SelfTable* t = SelfTable::create();
    t->setPosition(Point(30, 255));
    scene()->addChild(t);
    t->scrolled = 0;
    t->reloadData();
    EXPECT_EQ(t->scrolled, 1);
    t->setContentOffset(Point(0, -100));
    EXPECT_EQ(t->scrolled, 2);
    EXPECT_EQ(visibleRows(t), range(3, 6));
    // Pulling past row 0 (the top) reaches its own inset notice once.
    t->setBounceable(true);
    t->setContentOffset(t->minContainerOffset());
    touchDown(Point(240, 500));
    touchMove(Point(240, 480));
    touchMove(Point(240, 440));
    touchUp(Point(240, 440));
    EXPECT_EQ(t->minInsets, 1);
}
