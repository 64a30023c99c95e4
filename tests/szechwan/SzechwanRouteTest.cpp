// Routes of at most two turns on fixed boards, the joinable-pair count and the reshuffle of a
// board without a joinable pair.
#include "tests/szechwan/SzechwanFixture.h"

using namespace szechwantest;

namespace {
struct RouteCase {
    const char* name;
    int n;
    std::vector<int> board;
    int from, to;
    bool joinable;
    size_t cells;   // cells of the shortest route, both ends included (0: none)
};
} // namespace

TEST_F(SzechwanTest, RoutesJoinWithAtMostTwoTurnsThroughPassableCellsOnly) {
    cSzechwanLayer* game = enterAndPlay();
    ASSERT_NE(game, nullptr);
    // 5 x 5 boards, row 0 at the top; tiles of kind 1 are the pair, 2 and 3 stand in the way.
    const std::vector<RouteCase> cases = {
        {"neighbours", 5, {1, 1, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2}, 0, 1, true, 2},
        {"straight across empties", 5, {1, E, E, E, 1, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3}, 0, 4, true, 5},
        {"straight down", 5, {1, E, E, 2, 3, E, 2, 3, 2, 3, E, 3, 2, 3, 2, 1, 2, 3, 2, 3, 2, 3, 2, 3, 2}, 0, 15, true, 4},
        {"one turn", 5, {1, E, E, 2, 3, 3, 2, E, 2, 3, 2, 3, 1, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2}, 0, 12, true, 5},
        {"two turns", 5, {1, E, 2, 3, 2, 3, E, 2, 3, 2, 2, E, E, 1, 3, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2}, 0, 13, true, 6},
        {"a third turn is refused", 5, {1, E, 2, 3, 2, 3, E, E, 3, 2, 2, 3, E, E, 3, 3, 2, 3, 1, 2, 2, 3, 2, 3, 2}, 0, 18, false, 0},
        {"blocked by a jam", 5, {1, J, 1, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2}, 0, 2, false, 0},
        {"blocked by a live tile", 5, {1, 2, 1, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2}, 0, 2, false, 0},
        {"round a row through the empty top border", 5, {E, E, E, E, E, 1, 2, 3, 2, 1, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2}, 5, 9, true, 7},
        {"down the left border", 5, {1, 2, 3, 2, 3, E, 3, 2, 3, 2, E, 2, 3, 2, 3, E, 3, 2, 3, 2, 1, 2, 3, 2, 3}, 0, 20, true, 5},
        {"a U round the right border", 5, {2, 3, 2, 1, E, 3, 2, 3, 2, E, 2, 3, 2, 1, E, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2}, 3, 13, true, 5},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        game->layBoard(c.n, c.board);
        EXPECT_EQ(game->findRoute(c.from, c.to), c.joinable);
        EXPECT_EQ(game->getBestPath().size(), c.cells);
        if (c.joinable && !game->getBestPath().empty()) {
            EXPECT_EQ(game->getBestPath().front(), c.from);
            EXPECT_EQ(game->getBestPath().back(), c.to);
        }
    }
}

TEST_F(SzechwanTest, ClearedTilesOpenARouteAndTheShortestRouteIsKept) {
    cSzechwanLayer* game = enterAndPlay();
    ASSERT_NE(game, nullptr);
    // 1 . 2 2 1 : the 2s block the straight line until they are cleared.
    game->layBoard(5, {1, E, 2, 2, 1, E, E, E, E, E, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3});
    ASSERT_TRUE(game->findRoute(0, 4));
    EXPECT_EQ(game->getBestPath(), (std::vector<int>{0, 5, 6, 7, 8, 9, 4}));   // round the row below
    // Walled below: only clearing the 2s opens the row, passable while their clear still plays.
    game->layBoard(5, {1, E, 2, 2, 1, J, J, J, J, J, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3});
    EXPECT_FALSE(game->findRoute(0, 4));
    game->SuccessBlockBreak(2, 3, false);
    EXPECT_TRUE(game->getCell(2)->isVisible());
    ASSERT_TRUE(game->findRoute(0, 4));
    EXPECT_EQ(game->getBestPath(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(SzechwanTest, JoinableCountFindsEachPairFromBothTilesAndBombsJoinFreely) {
    cSzechwanLayer* game = enterAndPlay();
    ASSERT_NE(game, nullptr);
    struct Case {
        const char* name;
        std::vector<int> board;
        int count;
        bool joinable;
    } cases[] = {
        {"one neighbouring pair", {1, 1, J, 2, J, J, J, J, J, J, 2, J, J, J, J, J, J, J, J, J, J, J, J, J, J}, 2, true},
        {"two joinable pairs", {1, 1, J, 2, 2, J, J, J, J, J, J, J, J, J, J, J, J, J, J, J, J, J, J, J, J}, 4, true},
        {"walled apart", {1, J, 1, J, J, J, J, J, J, J, J, J, J, J, J, J, J, J, J, J, J, J, J, J, J}, 0, false},
        {"only the bombs", {B, J, B, J, 1, J, J, J, J, J, 1, J, J, J, J, J, J, J, J, J, J, J, J, J, J}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->layBoard(5, c.board);
        EXPECT_EQ(game->CheckBreakMap(), c.joinable);
        EXPECT_EQ(game->getJoinableCount(), c.count);
    }
}

TEST_F(SzechwanTest, AStuckBoardReshufflesWithClockAndTouchStoppedUntilAPairJoins) {
    cSzechwanLayer* game = enterAndPlay();
    ASSERT_NE(game, nullptr);
    // Every pair is walled apart by jams; the reshuffle moves jams and empties too.
    game->layBoard(5, {1, J, 1, J, 2, J, 3, J, 2, J, 3, J, 4, J, 5, J, 4, J, 5, J, 6, J, 6, E, E});
    ASSERT_FALSE(game->CheckBreakMap());
    const float clock = game->getGameTime();
    game->ReShuffle();
    EXPECT_TRUE(game->isShuffling());
    EXPECT_FALSE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(played("E_SHUFFLE"), 1);
    frames(6);
    EXPECT_EQ(game->getGameTime(), clock) << "the clock runs on during a reshuffle";
    for (int i = 0; i < 60 && game->isShuffling(); ++i) frames(1);
    EXPECT_FALSE(game->isShuffling());
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_TRUE(game->CheckBreakMap());
    EXPECT_EQ(game->getRemainBlock(), 12);
    // Every tile is still on the board, each at the cell it names.
    for (int c = 0; c < 25; ++c) EXPECT_EQ(game->getCell(c)->GetIndex(), c);
    frames(10);
    EXPECT_LT(game->getGameTime(), clock) << "the clock stays stopped after the reshuffle";
}
