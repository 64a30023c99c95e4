// The card board: the swaps it refuses (across a row's end, onto black cards, on a cleared
// board), a quick drag back that moves nothing, the groups test on hand-made grids and the
// snake order of the paint item's repaint.
#include "tests/cardslide/CardFixture.h"
#include "tests/support/HostAimProbe.h"

#include <gtest/gtest.h>

namespace coptest {
namespace {

// A board from file values (1-5 a colour, 100 a black card), square.
cop_turn_pattern pattern(const std::vector<int>& values) {
    cop_turn_pattern p;
    p.rows = p.columns = values.size() == 4 ? 2 : values.size() == 9 ? 3 : values.size() == 16 ? 4 : 5;
    for (int v : values) {
        p.cells.push_back(v == 100 ? 100 : v - 1);
        if (v != 100) ++p.colourCounts[static_cast<size_t>(v - 1)];
    }
    return p;
}

int coloursOf(const cop_turn_pattern& p) {
    int n = 0;
    for (int c : p.colourCounts) n += c > 0;
    return n;
}

class CardBoardTest : public CardTest {
protected:
    void lay(const std::vector<int>& values, int special = 0) {
        const cop_turn_pattern p = pattern(values);
        board()->setTbSpan(p, coloursOf(p), special);
    }
};

TEST(CardGroups, TheGroupsTestOnHandMadeGrids) {
    const struct { int grid[3][3]; int counts[5]; int colours; bool cleared; } cases[] = {
        {{{0, 0, 1}, {1, 1, 1}, {2, 2, 2}}, {2, 4, 3}, 3, true},
        {{{0, 1, 0}, {1, 1, 1}, {2, 2, 2}}, {2, 4, 3}, 3, false},
        {{{0, 50, 0}, {0, 1, 0}, {0, 0, 0}}, {7, 1}, 2, true},     // a black card in a ring
        {{{0, 1, 50}, {50, 50, 50}, {50, 50, 1}}, {1, 2}, 2, false},
        {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {9, 0}, 2, true},      // a colour without cards counts as gathered
        {{{1, 0, 1}, {1, 0, 1}, {1, 1, 1}}, {2, 7}, 2, true},      // a group around a corner
    };
    for (const auto& c : cases) {
        int grid[5][5];
        for (auto& row : grid) std::fill(std::begin(row), std::end(row), 100);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) grid[r][k] = c.grid[r][k];
        EXPECT_EQ(COPBubbleParentLayer::gathered(grid, 3, 3, c.colours, c.counts), c.cleared)
            << c.grid[0][0] << c.grid[0][1] << c.grid[0][2];
    }
}

TEST_F(CardBoardTest, SwapsAcrossARowsEndOntoBlackCardsOrOnAClearedBoardAreRefused) {
    ASSERT_NE(enter(), nullptr);
    lay({1, 2, 1, 2, 1, 2, 100, 1, 2});
    const struct { int a, b; bool ok; } cases[] = {
        {2, 3, false}, {3, 2, false}, {2, 5, true}, {0, 1, true}, {0, 3, true}, {5, 6, false},
        {3, 6, false},   // onto the black card
        {0, 0, false}, {0, 4, false}, {8, 9, false}, {0, 100, false}, {0, 101, false}};
    for (const auto& c : cases) {
        const int before = board()->gridValue(c.a);
        EXPECT_EQ(board()->movingNode(c.a, c.b), c.ok) << c.a << "-" << c.b;
        if (c.ok) board()->movingNode(c.b, c.a);   // back as it was
        EXPECT_EQ(board()->gridValue(c.a), before);
    }
    // Cleared: nothing swaps any more.
    lay({1, 1, 2, 1, 1, 2, 3, 3, 2});
    ASSERT_TRUE(board()->getTurnCleared());
    EXPECT_FALSE(board()->movingNode(0, 1));
}

TEST_F(CardBoardTest, ASwapMovesCardsGridAndSlotsAndAQuickDragBackMovesNothing) {
    ASSERT_NE(enter(), nullptr);
    lay({1, 2, 1, 1, 1, 1, 2, 2, 2});
    COPBubbleLayer* one = board()->card(1);
    COPBubbleLayer* four = board()->card(4);
    ASSERT_TRUE(board()->movingNode(1, at(4)));
    EXPECT_EQ(board()->card(4), one);
    EXPECT_EQ(board()->card(1), four);
    EXPECT_EQ(one->getTbIdX(), 4);
    EXPECT_EQ(board()->gridValue(4), 1);
    EXPECT_EQ(board()->gridValue(1), 0);
    // Within 0.2 s the drag back reports a move and moves nothing.
    EXPECT_TRUE(board()->movingNode(4, at(1)));
    EXPECT_EQ(board()->card(4), one);
    eng::test::stepSeconds(0.25f, gameuitest::kDt);
    EXPECT_TRUE(board()->movingNode(4, at(1)));
    EXPECT_EQ(board()->card(1), one) << "the markers are gone: the drag back swaps";
    EXPECT_EQ(board()->checkTouch(at(6)), 6);
    EXPECT_EQ(board()->checkTouch(eng::Point(at(6).x + 60, at(6).y)), 7);
    EXPECT_EQ(board()->checkTouch(eng::Point(1, 1)), COPBubbleParentLayer::kNoCard);
}

TEST_F(CardBoardTest, ThePaintItemRepaintsInSnakeOrder) {
    ASSERT_NE(enter(), nullptr);
    // One black card and counts 4 and 3 once the paint item took one card of colour 1.
    lay({1, 1, 1, 1, 100, 2, 2, 2, 1}, 2);
    int paint = -1;
    for (int i = 0; i < 9; ++i)
        if (board()->card(i)->getIsPaintBlock()) paint = i;
    ASSERT_GE(paint, 0);
    ASSERT_EQ(board()->count(0) + board()->count(1), 7);
    const int firstCount = board()->count(0);
    EXPECT_EQ(board()->checkTouch(at(paint)), COPBubbleParentLayer::kPaintHit);
    EXPECT_EQ(board()->checkTouch(at(4)), COPBubbleParentLayer::kBlackHit);
    board()->PaintMovingBubble();
    eng::test::stepSeconds(0.3f, gameuitest::kDt);
    // Snake: row 0 left to right (0, 1, 2), row 1 right to left (5, 4, 3), row 2 (6, 7, 8).
    const int order[9] = {0, 1, 2, 5, 4, 3, 6, 7, 8};
    EXPECT_EQ(board()->card(order[0])->getShownColor(), COPBubbleLayer::kRainbow);
    EXPECT_EQ(board()->card(order[1])->getShownColor(), COPBubbleLayer::kBlack);
    for (int k = 2; k < 9; ++k)
        EXPECT_EQ(board()->card(order[k])->getShownColor(), board()->palette(k - 2 < firstCount ? 0 : 1)) << order[k];
}

TEST_F(CardBoardTest, TheScriptedPlayersSwapIsOneThatSolvesTheBoard) {
    ASSERT_NE(enter(), nullptr);
    lay({1, 2, 1, 1, 1, 1, 2, 2, 2});
    const auto hint = board()->hintSwap();
    EXPECT_EQ(hint, std::make_pair(1, 4));
    EXPECT_EQ(eng::test::namedNodes(board(), {"cop_card", "cop_from", "cop_to", "cop_paint"}), 0)
        << "the round names no card and searches no swap itself";
    ASSERT_TRUE(eng::test::askHostAim());
    EXPECT_EQ(board()->card(1)->getName(), "cop_from");
    EXPECT_EQ(board()->card(4)->getName(), "cop_to");
    EXPECT_EQ(board()->card(0)->getName(), "cop_card");
}

} // namespace
} // namespace coptest
