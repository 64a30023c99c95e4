// The table that reports where its list stands: the creation steps (vertical, row 0 on top,
// content measured at once, autoreleased) and the clamped fraction, one notice per scroll call.
#include "Classes/layer/cTableViewEx.h"
#include "tests/support/EngineTestSupport.h"

#include "engine/director/Director.h"
#include "engine/node/Layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct Rows : eng::TableViewDataSource, eng::TableViewDelegate, cTableViewExDelegate {
    unsigned int count = 10;
    int asked = 0;
    std::vector<float> fractions;
    eng::Size cellSizeForTable(eng::TableView*) override {
        ++asked;
        return eng::Size(420, 80);
    }
    unsigned int numberOfCellsInTableView(eng::TableView*) override { return count; }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int) override {
        eng::TableViewCell* cell = table->dequeueCell();
        return cell ? cell : eng::TableViewCell::create();
    }
    void onScrollPercent(float fraction) override { fractions.push_back(fraction); }
};

class TableViewExTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        m_scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(1);
    }
    void TearDown() override { eng::test::resetEngine(); }
    // A view of 420 x 300 with the rows, retained and on screen as its users keep it.
    cTableViewEx* make(unsigned int rows, float height = 300) {
        m_rows.count = rows;
        cTableViewEx* view = cTableViewEx::create(&m_rows, eng::Size(420, height), &m_rows);
        m_scene->addChild(view);
        return view;
    }
    void scrollTo(cTableViewEx* view, float y) {
        m_rows.fractions.clear();
        view->setContentOffset(eng::Point(0, y));
    }
    Rows m_rows;
    eng::Scene* m_scene = nullptr;
};

TEST_F(TableViewExTest, CreateGivesATopDownVerticalListMeasuredAtOnce) {
    cTableViewEx* view = make(10);
    EXPECT_GT(m_rows.asked, 0);   // the data source answered inside create
    EXPECT_EQ(view->getDirection(), eng::kScrollViewDirectionVertical);
    EXPECT_EQ(view->getVerticalFillOrder(), eng::kTableViewFillTopDown);
    EXPECT_EQ(view->getDelegate(), &m_rows);
    EXPECT_FLOAT_EQ(view->getContainer()->getContentSize().height, 800);
    // No percent delegate yet: the scrolls of creation told nobody.
    EXPECT_TRUE(m_rows.fractions.empty());
    // Autoreleased: the pool lets go of it at the end of the frame.
    const unsigned before = view->getReferenceCount();
    eng::test::stepFrames(1);
    EXPECT_EQ(view->getReferenceCount(), before - 1);
}

TEST_F(TableViewExTest, FractionRunsFromOneAtTheStartToZeroAtTheEnd) {
    cTableViewEx* view = make(10);   // smallest offset 300 - 800 = -500, largest 0
    view->setPercentDelegate(&m_rows);
    struct Case { float y; float fraction; };
    const Case cases[] = {{-500, 1}, {0, 0}, {-250, 0.5f}, {-100, 0.2f},
                          {-700, 1},   // pulled past the start while bouncing
                          {120, 0}};   // pulled past the end
    for (const Case& c : cases) {
        scrollTo(view, c.y);
        ASSERT_EQ(m_rows.fractions.size(), 1u) << c.y;   // one notice per scroll step
        EXPECT_FLOAT_EQ(m_rows.fractions[0], c.fraction) << c.y;
    }
    // The same offset again still notifies.
    scrollTo(view, 120);
    EXPECT_EQ(m_rows.fractions.size(), 1u);
    // Cleared: nothing more is called.
    view->setPercentDelegate(nullptr);
    scrollTo(view, -250);
    EXPECT_TRUE(m_rows.fractions.empty());
}

TEST_F(TableViewExTest, ShortAndExactListsAndReloads) {
    // Two rows in a 300 high view: smallest offset +140, linear between 140 and 0.
    cTableViewEx* shortList = make(2);
    shortList->setPercentDelegate(&m_rows);
    for (auto c : {std::make_pair(140.f, 1.f), std::make_pair(200.f, 1.f), std::make_pair(70.f, 0.5f),
                   std::make_pair(0.f, 0.f), std::make_pair(-30.f, 0.f)}) {
        scrollTo(shortList, c.first);
        ASSERT_EQ(m_rows.fractions.size(), 1u);
        EXPECT_FLOAT_EQ(m_rows.fractions[0], c.second) << c.first;
    }
    // Content exactly as tall as the view: 0 / 0 at rest gives 1, above 0 gives 0, below 1.
    shortList->removeFromParent();
    cTableViewEx* exact = make(5, 400);
    exact->setPercentDelegate(&m_rows);
    for (auto c : {std::make_pair(0.f, 1.f), std::make_pair(10.f, 0.f), std::make_pair(-10.f, 1.f)}) {
        scrollTo(exact, c.first);
        ASSERT_EQ(m_rows.fractions.size(), 1u);
        EXPECT_FLOAT_EQ(m_rows.fractions[0], c.second) << c.first;
    }
    // A reload with rows notifies once; with none it does not.
    m_rows.fractions.clear();
    exact->reloadData();
    EXPECT_EQ(m_rows.fractions.size(), 1u);
    m_rows.count = 0;
    m_rows.fractions.clear();
    exact->reloadData();
    EXPECT_TRUE(m_rows.fractions.empty());
}

TEST(TableViewExFraction, ClampsInThatOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(cTableViewEx::scrollFraction(0, 0, 0), 1.0f);   // 0 / 0
    EXPECT_EQ(cTableViewEx::scrollFraction(0, -100, nan), 1.0f);
    EXPECT_EQ(cTableViewEx::scrollFraction(0, -100, -100), 1.0f);
    EXPECT_EQ(cTableViewEx::scrollFraction(0, -100, 0), 0.0f);
    EXPECT_FLOAT_EQ(cTableViewEx::scrollFraction(0, -100, -25), 0.25f);
}

} // namespace
