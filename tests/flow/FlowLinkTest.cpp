// Drawing on a board of three row pairs (colours 1, 2, 3 across rows 0-2, row 3 free): links,
// cuts, the regrowth of a cut line, misses, the bonus pair, and the cells' hit rectangles.
#include "tests/flow/FlowFixture.h"
#include "tests/support/HostAimProbe.h"


using namespace flowtest;

namespace {
using Path = std::vector<int>;
} // namespace

TEST_F(FlowTest, DragsLinkCutAndRestartPaths) {
    struct Case {
        const char* name;
        std::vector<Path> drags;
        Path p1, p2, p3;
        int combo;
        unsigned score;
    };
    const Case cases[] = {
        {"a pair drawn along its row links and scores", {{0, 1, 2, 3}}, {0, 1, 2, 3}, {}, {}, 1, 100},
        {"going back over the own path shortens it", {{0, 1, 2, 1}}, {0, 1}, {}, {}, 0, 0},
        {"no step from an end onto an end", {{0, 6}}, {0}, {}, {}, 0, 0},
        {"a finished link does not go on past its far end", {{0, 1, 2, 3, 9}}, {0, 1, 2, 3}, {}, {}, 1, 100},
        {"touching an end of a finished link starts it afresh", {{0, 1, 2, 3}, {3}}, {3}, {}, {}, 1, 100},
        {"touching the middle of a link cuts it there and draws on", {{0, 1, 2, 3}, {1, 7}}, {0, 1, 7}, {}, {}, 1, 100},
        {"touching a cell of no link starts nothing", {{7, 8}}, {}, {}, {}, 0, 0},
        {"a drag onto an end of another colour is a miss", {{0, 1, 2, 3}, {12, 13, 7, 6}}, {0, 1, 2, 3}, {}, {12, 13, 7}, 0, 100},
        {"a pair linked again on the same board scores nothing", {{0, 1, 2, 3}, {3, 2, 1, 0}}, {3, 2, 1, 0}, {}, {}, 1, 100},
        {"two pairs in a row build the combo", {{0, 1, 2, 3}, {9, 8, 7, 6}}, {0, 1, 2, 3}, {9, 8, 7, 6}, {}, 2, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cFlowLayer* game = enterAndPlay(rowsBoard() + rowsBoard());
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(inPlay(game)) << game->getGameState() << " " << game->getPhraseState() << " " << (game->getNoteSet() != nullptr);
        for (const Path& d : c.drags) drag(game, d);
        EXPECT_EQ(game->getLinks(1), c.p1);
        EXPECT_EQ(game->getLinks(2), c.p2);
        EXPECT_EQ(game->getLinks(3), c.p3);
        EXPECT_EQ(game->getCombo(), c.combo);
        EXPECT_EQ(game->getScore(), c.score);
        EXPECT_EQ(game->getTouch().getNoteType(), -1) << "the lift ends the drag";
        restart();
    }
}

TEST_F(FlowTest, ACrossedLineIsCutAndGrowsBackAlongItsRouteWhenTheFingerReturns) {
    cFlowLayer* game = enterAndPlay(rowsBoard());
    ASSERT_NE(game, nullptr);
    drag(game, {0, 1, 2, 3});
    ASSERT_EQ(game->getScore(), 100u);
    press(game, 6);
    move(game, 7);
    move(game, 1);   // across line 1: it keeps only its end
    EXPECT_EQ(game->getLinks(1), (Path{0}));
    EXPECT_EQ(game->getLinks(2), (Path{6, 7, 1}));
    move(game, 2);
    EXPECT_EQ(game->getLinks(2), (Path{6, 7, 1, 2}));
    move(game, 1);   // back: 2 is free again, but line 1 cannot reach it from its end yet
    EXPECT_EQ(game->getLinks(1), (Path{0}));
    EXPECT_EQ(game->getLinks(2), (Path{6, 7, 1}));
    move(game, 7);   // back off the row: line 1 grows back along its route
    EXPECT_EQ(game->getLinks(1), (Path{0, 1, 2, 3}));
    EXPECT_EQ(game->getLinks(2), (Path{6, 7}));
    EXPECT_EQ(game->getLineSet()->shownCount(), 4) << "segments at 1, 2, 3 and 7";
    release(game, 7);
    EXPECT_EQ(game->getScore(), 100u) << "the regrown link is not scored again";
    // Boxes follow the paths once the drag is judged.
    ASSERT_NE(game->GetSlot(2)->getBoxSprite(), nullptr);
    EXPECT_TRUE(game->GetSlot(2)->getBoxSprite()->isVisible());
    EXPECT_EQ(game->GetSlot(2)->getBoxSprite()->getDisplayFrameName(), "flow_box_blue.png");
    EXPECT_EQ(game->GetSlot(7)->getBoxSprite()->getDisplayFrameName(), "flow_box_green.png");
    EXPECT_TRUE(game->GetSlot(8)->getBoxSprite() == nullptr || !game->GetSlot(8)->getBoxSprite()->isVisible());

    // One fast move across a row enters each cell on the way.
    press(game, 12);
    touches()->touchMoved(0, at(game, 15));
    EXPECT_EQ(game->getLinks(3), (Path{12, 13, 14, 15}));
    release(game, 15);
    EXPECT_EQ(game->getCombo(), 2);
}

TEST_F(FlowTest, AMissShowsOnBothEndsBreaksTheComboAndPlaysItsSound) {
    cFlowLayer* game = enterAndPlay(rowsBoard());
    ASSERT_NE(game, nullptr);
    drag(game, {0, 1, 2, 3});
    drag(game, {12, 13, 7, 6});
    EXPECT_STREQ(game->GetSlot(12)->lastAni(), "cat_miss");
    EXPECT_STREQ(game->GetSlot(6)->lastAni(), "cat_miss");
    EXPECT_STREQ(game->GetSlot(0)->lastAni(), "cat_right");
    EXPECT_EQ(game->getCombo(), 0);
    EXPECT_EQ(game->getLinkValue(), 0);
    EXPECT_EQ(played("E_MISS"), 1);
    EXPECT_EQ(played("Pang-01"), 1);
    EXPECT_EQ(game->getLinks(2), Path{}) << "the wrong end left no path behind";
    // The next link starts the combo again at score_start.
    drag(game, {6, 7, 8, 9});
    EXPECT_EQ(game->getScore(), 200u);
    EXPECT_EQ(played("Pang-02"), 1) << "the link notes go on in turn";
}

TEST_F(FlowTest, TheBonusPairFillsEveryPathScoresEachPairAndClearsTheBoard) {
    g_Account.addItemEffectList(41);
    cFlowLayer* game = enterAndPlay(rowsBoard() + boardText("bb", 4, {0, 1, 2, -1}));
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->getNoteSet()->IsExistType(0));
    drag(game, {6, 7, 8, 9});   // colour 1 first: an ordinary link
    drag(game, {0, 1, 2, 3});   // then the bonus pair
    EXPECT_EQ(played("E_BOMB"), 1);
    EXPECT_EQ(game->getLinks(0), (Path{0, 1, 2, 3}));
    EXPECT_EQ(game->getLinks(2), (Path{12, 13, 14, 15}));
    EXPECT_EQ(game->getScore(), 100u + 150u + 200u) << "every pair not yet scored, the bonus pair included";
    EXPECT_EQ(game->getCombo(), 3);
    EXPECT_EQ(game->getPhraseState(), 2);
    nextBoard(game);
    EXPECT_EQ(game->getClearCount(), 1);
    EXPECT_EQ(game->getLinks(1), Path{}) << "a new board starts with no paths";
}

TEST_F(FlowTest, HitRectanglesReachOffTheBoardAtTheOuterRowsOnly) {
    cFlowLayer* game = enterAndPlay(rowsBoard());
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->GetSlotWidth(), 120);
    EXPECT_EQ(game->GetX(0), 60);
    EXPECT_EQ(game->GetY(0), 548);
    EXPECT_EQ(game->GetY(18), 188);
    struct Case {
        int cell;
        float dx, dy;
        bool in;
    };
    const Case cases[] = {
        {1, 0, 100, true},     // 40 above the board's top edge
        {1, 0, 109, true},     // the edge of the reach
        {1, 0, 111, false},
        {19, 0, -100, true},   // 40 below the bottom edge
        {13, 0, -100, false},  // a middle row reaches no further than its cell
        {7, 59, 0, true},
        {7, 60, 0, false},
        {7, 0, -60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell << " at " << c.dx << "," << c.dy);
        const eng::Point centre = at(game, c.cell);
        EXPECT_EQ(game->GetSlot(c.cell)->IsIn(eng::Point(centre.x + c.dx, centre.y + c.dy)), c.in);
    }
    // A stroke across a cell enters it; one through its outer 4 points does not.
    cFlowSlot* cell = game->GetSlot(7);
    const eng::Point c = cell->getPosition();
    EXPECT_TRUE(cell->IsInSegment(eng::Point(c.x - 200, c.y + 50), eng::Point(c.x + 200, c.y + 50)));
    EXPECT_FALSE(cell->IsInSegment(eng::Point(c.x - 200, c.y + 58), eng::Point(c.x + 200, c.y + 58)));
    EXPECT_TRUE(cell->IsInSegment(eng::Point(c.x + 200, c.y), eng::Point(c.x, c.y)));
    EXPECT_FALSE(cell->IsInSegment(eng::Point(c.x - 300, c.y - 200), eng::Point(c.x + 300, c.y - 200)));
}

TEST_F(FlowTest, SegmentFramesFollowTheColourAndBoardSizeAndThePoolKeepsCellsByKind) {
    struct Case {
        int type;
        bool hint;
        int columns;
        const char* frame;
    };
    const Case cases[] = {
        {4, false, 5, "flow_line_red02.png"},    {2, true, 4, "flow_dot_green.png"},
        {1, true, 6, "flow_dot_line_blue03.png"}, {1, false, 4, "flow_line_blue.png"},
        {0, false, 6, "flow_line_yellow03.png"}, {6, true, 5, "flow_dot_yellow02.png"},
        {7, false, 4, ""},                        {-1, true, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(cFlowLine::frameName(c.type, c.hint, c.columns), c.frame);
    }

    cFlowLayer* game = enterAndPlay(rowsBoard());
    ASSERT_NE(game, nullptr);
    cFlowBlockPool& pool = game->getBlockPool();
    EXPECT_EQ(pool.madeCount(), 60u) << "4 of each of the 7 colours and 32 plain cells";
    EXPECT_EQ(pool.freeCount(1), 2u) << "the board's two colour 1 ends are lent out";
    EXPECT_EQ(pool.freeCount(0), 4u);
    EXPECT_EQ(pool.freeCount(-1), 32u - 10u) << "and its path and free cells";
    // A segment lies under the cells from its cell's centre toward one neighbour.
    EXPECT_EQ(game->getLineSet()->getLine(5), nullptr) << "no column 5 on a 4 x 4 board";
    cFlowLine* line = game->getLineSet()->getLine(3);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->getSprite(), nullptr);
    EXPECT_FLOAT_EQ(line->getSprite()->getAnchorPoint().x, 0.06f);
    EXPECT_EQ(line->getPosition().x, game->GetSlot(3)->getPosition().x);
}

// What a scripted player reads off the round is named only when the host asks, never by the
// round's frames.
TEST_F(FlowTest, FramesOfPlayNameNothingForTheHostUntilItAsks) {
    ASSERT_NE(enterAndPlay(rowsBoard()), nullptr);
    EXPECT_TRUE(eng::test::onlyTheAskNames({"flow_route_end", "flow_miss_0", "flow_cat", "flow_cell"}));
}
