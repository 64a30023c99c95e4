// The board rules: the dealt board, swaps and the shapes they clear, the drag rules, blasts,
// refill and cascades, the last bonus, and the pool.
#include "tests/match3/Match3Fixture.h"

#include <algorithm>
#include <set>

namespace match3test {
namespace {

// Collects the cells whose block is marked to die but still sits on the board, so it must be read
// before a frame removes them. Empty cells are skipped, and the set can be compared whole with an
// expected blast area.
std::set<int> dyingCells(const cM32Layer* layer) {
    std::set<int> cells;
    for (int i = 0; i < cM32Layer::kCells; ++i)
        if (const cM32Block* b = layer->getBlock(i); b && b->IsWillDead()) cells.insert(i);
    return cells;
}

// Returns the bomb only when exactly one live, not dying block is a bomb. None and several both
// give nullptr, so a swap that leaves two bombs cannot pass as one that leaves the right one.
const cM32Block* onlyBomb(const cM32Layer* layer) {
    const cM32Block* found = nullptr;
    int count = 0;
    for (const cM32Block* b : layer->getLiveBlocks())
        if (!b->IsWillDead() && b->IsBombType()) {
            found = b;
            ++count;
        }
    return count == 1 ? found : nullptr;
}

} // namespace

TEST_F(Match3Test, DealtBoardsAreFullAndHoldNoLine) {
    for (long seed : {1L, 7L, 33L, 2024L, 99991L}) {
        // Seeded before the layer starts, because the deal draws its cats then; a failing seed
        // printed by the test deals the same board again.
        eng::Random::srand48(seed);
        startLayer();
        for (int cell = 0; cell < cM32Layer::kCells; ++cell) {
            ASSERT_NE(m_layer->getBlock(cell), nullptr) << "seed " << seed << " cell " << cell;
            // Types 0 to 5 are the cat colours, so this also says that a plain deal holds no bomb
            // type.
            EXPECT_LE(typeAt(cell), 5);
            EXPECT_EQ(m_layer->checkMoveResult(cell, false), 0) << "seed " << seed << " cell " << cell;
        }
        eng::test::resetEngine();
    }
}

TEST_F(Match3Test, StartRainbowItemPutsOneRainbowOnTheDealtBoard) {
    // The item effect has to be on the account before the layer starts, since the board is read
    // straight after the deal.
    g_Account.addItemEffectList(24);
    startLayer();
    int rainbows = 0;
    for (int cell = 0; cell < cM32Layer::kCells; ++cell) rainbows += typeAt(cell) == eM32_BOMB_RAINBOW;
    EXPECT_EQ(rainbows, 1);
}

// Each swap is the drag of the cat at `from` onto `to`; the score and the bomb left are read
// in the frame the swap is resolved, before anything falls.
struct SwapCase {
    const char* name;
    // Seven strings of six, top row first, while cells count from the bottom left: cell = row * 6
    // + column. In the first case the lone B of the sixth string is cell 8, the pair below it is 0
    // and 1, and the gap is 2.
    std::vector<std::string> rows;
    int from, to;
    unsigned score;
    int bombCell;   // -1: no bomb
    int bombType;   // colour of a square bomb, else the bomb type
    bool square;
};

TEST_F(Match3Test, SwapsClearTheirShapesAndLeaveTheBombOfTheShape) {
    const std::string f = "......";
    // The scores follow one rule: 100 times the combo step, plus 1000 for each cat beyond three. A
    // straight four gives 100 + 1000 = 1100, a five or a crossing of five 100 + 2000 = 2100, and
    // two threes 100 + 200 = 300.
    const SwapCase cases[] = {
        {"three", {f, f, f, f, f, "..B...", "BB...."}, 8, 2, 100, -1, 0, false},
        {"straight four: square bomb where the dragged cat went",
         {f, f, f, f, f, "..B...", "BB.B.."}, 8, 2, 1100, 2, 0, true},
        {"straight five: cross bomb", {f, f, f, f, f, "..B...", "BB.BB."}, 8, 2, 2100, 2, eM32_BOMB_CROSS, false},
        {"crossing of five by one cat: cross bomb",
         {f, f, f, "..B...", "..B...", "BB.B..", "......"}, 9, 8, 2100, 8, eM32_BOMB_CROSS, false},
        {"two threes, horizontal swap: line bomb at the dragged cat",
         {f, f, f, f, f, f, "GGBGBB"}, 2, 3, 300, 3, eM32_BOMB_LINE, false},
        {"two threes, vertical swap: line bomb Y at the dragged cat",
         {f, f, f, f, f, "GGB...", "BBG..."}, 8, 2, 300, 2, eM32_BOMB_LINEY, false},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        startPlaying(c.rows);
        dragTo(c.from, c.to);
        eng::test::stepSeconds(0.12f, kDt);
        EXPECT_EQ(m_layer->getScore(), c.score);
        const cM32Block* bomb = onlyBomb(m_layer);
        if (c.bombCell < 0) {
            EXPECT_EQ(bomb, nullptr);
        } else {
            // Asserted first because the lines below dereference it; onlyBomb gives nullptr when
            // the count is not one.
            ASSERT_NE(bomb, nullptr);
            EXPECT_EQ(bomb->GetIndex(), c.bombCell);
            EXPECT_EQ(bomb->GetType(), c.bombType);
            EXPECT_EQ(bomb->IsBombSquare(), c.square);
        }
        eng::test::resetEngine();
    }
}

TEST_F(Match3Test, AThreeAndAFourOfTwoColoursLeaveALineBombAndASquareBomb) {
    const std::string f = "......";
    // Dragging 8 onto 2 completes two lines at once: the blue cat makes four across 0 to 3, and
    // the green one pushed up to 8 makes three across 6 to 8. The square bomb takes cell 2, so the
    // line bomb goes to 8.
    startPlaying({f, f, f, f, f, "GGB...", "BBGB.."});
    dragTo(8, 2);
    eng::test::stepSeconds(0.12f, kDt);
    EXPECT_EQ(m_layer->getScore(), 1300u);   // 100 for the three, then 200 + 1000 for the four
    ASSERT_NE(m_layer->getBlock(2), nullptr);
    EXPECT_TRUE(m_layer->getBlock(2)->IsBombSquare());
    ASSERT_NE(m_layer->getBlock(8), nullptr);
    EXPECT_EQ(typeAt(8), eM32_BOMB_LINE);
}

TEST_F(Match3Test, ASwapWithoutALineMovesBackAndScoresNothing) {
    const std::string f = "......";
    // The drag puts the blue cat on 2, but with blue on 0 and another cat between them there is no
    // three. The greens of the top row leave a move open elsewhere, 39 onto 38.
    startPlaying({"GG.G..", f, f, f, f, "..B...", "B....."});
    // Ids are compared rather than types, since two cats of one colour could trade places without
    // a type check noticing.
    const int movedId = idAt(8), otherId = idAt(2);
    dragTo(8, 2);
    eng::test::stepSeconds(0.5f, kDt);
    EXPECT_EQ(m_layer->getScore(), 0u);
    EXPECT_EQ(idAt(8), movedId);
    EXPECT_EQ(idAt(2), otherId);
    EXPECT_EQ(m_layer->getBlock(8)->getPosition(), m_layer->getBlockPos(8));
    EXPECT_EQ(played("E_Move_02"), 1);
    EXPECT_TRUE(dyingCells(m_layer).empty());
}

TEST_F(Match3Test, DragRules) {
    const std::string f = "......";
    struct Case {
        const char* name;
        int from;
        float dx, dy;
        bool swaps;
        int partner;
    };
    // Positive dx is right and positive dy is up, so (30, -40) from cell 8 goes down to 2. The
    // edge cases guard the index arithmetic: 11 + 1 = 12 is a real cell but starts the next row,
    // and 2 - 6 is below the board.
    const Case cases[] = {
        {"20 points is no drag", 8, 20, 0, false, -1},
        {"a little more is one", 8, 21, 0, true, 9},
        {"diagonal goes along the larger distance", 8, 30, -40, true, 2},
        {"equal distances go sideways", 8, -30, 30, true, 7},
        {"not across a row's end", 11, 40, 0, false, -1},
        {"not off the bottom", 2, 0, -40, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startPlaying({"GG.G..", f, f, f, f, f, f});
        const int id = idAt(c.from);
        drag(c.from, c.dx, c.dy);
        // Read straight after the drag: the two blocks trade cells at once, and a swap that makes
        // no line would move them back later.
        if (c.swaps) EXPECT_EQ(idAt(c.partner), id);
        else EXPECT_EQ(idAt(c.from), id);
        EXPECT_EQ(played("E_Move_01"), c.swaps ? 1 : 0);
        eng::test::resetEngine();
        // The sound log is emptied by hand so that the next case counts just its own E_Move_01.
        eng::SimpleAudioEngine::getInstance()->clearEvents();
    }
}

TEST_F(Match3Test, TappingSetsOffTouchKillBombsButOnlyPicksUpASquareBomb) {
    const std::string f = "......";
    startPlaying({f, f, f, f, "..L...", f, f});
    m_layer->setBombSquare(0);
    tap(0);
    EXPECT_FALSE(m_layer->getBlock(0)->IsWillDead());
    m_layer->SetTouchLock(40, 0.1f);   // a swap lock anywhere holds the bomb
    tap(14);
    EXPECT_FALSE(m_layer->getBlock(14)->IsWillDead());
    // A time of zero lifts the lock. The same tap on 14 now sets the line bomb off, and its row,
    // cells 12 to 17, is marked.
    m_layer->SetTouchLock(40, 0);
    tap(14);
    EXPECT_EQ(dyingCells(m_layer), (std::set<int>{12, 13, 14, 15, 16, 17}));
}

TEST_F(Match3Test, BlastAreasByBomb) {
    const std::string f = "......", g = "GGGGGG";
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int cell;
        bool square;
        std::set<int> dying;
    };
    // The expected sets include the bomb itself. The 3-bomb covers three whole rows, and at an
    // edge the band shifts inward instead of losing a row, so it still takes 18 cells. The cross
    // takes 6 + 7 - 1 = 12, since its own cell is in both lines; the rainbow adds its cell 22 to
    // the 18 greens.
    const Case cases[] = {
        {"line bomb: its row", {f, f, f, f, "..L...", f, f}, 14, false, {12, 13, 14, 15, 16, 17}},
        {"line bomb Y: its column", {f, f, f, f, "..V...", f, f}, 14, false, {2, 8, 14, 20, 26, 32, 38}},
        {"cross bomb: row and column, 12 cells", {f, f, f, f, "..X...", f, f}, 14, false,
         {2, 8, 12, 13, 14, 15, 16, 17, 20, 26, 32, 38}},
        {"3-bomb in the top row: rows 6, 5, 4", {"..T...", f, f, f, f, f, f}, 38, false,
         {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41}},
        {"3-bomb in the bottom row: rows 0, 1, 2", {f, f, f, f, f, f, "..T..."}, 2, false,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        {"square bomb: its eight neighbours", {f, f, f, f, "..B...", f, f}, 14, true, {7, 8, 9, 13, 14, 15, 19, 20, 21}},
        {"square bomb in a corner", {f, f, f, f, f, f, "B....."}, 0, true, {0, 1, 6, 7}},
        {"rainbow: every cat of the most frequent colour", {f, f, f, "....A.", g, g, g}, 22, false,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startPlaying(c.rows);
        // The row strings give a cell its type but not the square flag, so the cat is turned into
        // a square bomb after the board is laid out.
        if (c.square) m_layer->setBombSquare(c.cell);
        EXPECT_TRUE(m_layer->killbyBlock(m_layer->getBlock(c.cell), 0, c.cell, 0));
        EXPECT_EQ(dyingCells(m_layer), c.dying);
        eng::test::resetEngine();
    }
}

TEST_F(Match3Test, ABombCaughtInABlastChainsAndEachBlastScoresWithACombo) {
    const std::string f = "......";
    startPlaying({f, f, f, f, "L..V..", f, f});
    m_layer->killbyBlock(m_layer->getBlock(12), 0, 12, 0);
    // The column of the line bomb Y first (6 kills: 100 + 3000), then the row (5: 200 + 2000).
    EXPECT_EQ(m_layer->getScore(), 5300u);
    // The value of a blast starts at 100 and rises by 100 with each one, so after two it stands at
    // 300 for the next.
    EXPECT_EQ(m_layer->getPerHit(), 300);
    // The row has 6 cells and the column 7, and they share cell 15, where the second bomb sat: 6 +
    // 7 - 1 = 12.
    EXPECT_EQ(dyingCells(m_layer).size(), 12u);
}

TEST_F(Match3Test, ARainbowWithNoCatLeftClearsAndScoresNothingYetDies) {
    // A type of -1 leaves the cell empty, so the rainbow on 20 is alone on the board and has no
    // colour to pick.
    std::vector<int> types(cM32Layer::kCells, -1);
    types[20] = eM32_BOMB_RAINBOW;
    startLayer();
    // The layer deals its own board when it starts, so this one has to be set afterwards, and the
    // state is then moved to play by hand.
    m_layer->setBoardTypes(types);
    m_layer->setGameState(eM3_START);
    EXPECT_TRUE(m_layer->killbyBlock(m_layer->getBlock(20), 0, 20, 0));
    EXPECT_EQ(m_layer->getScore(), 0u);
    EXPECT_TRUE(m_layer->getBlock(20)->IsWillDead());
}

TEST_F(Match3Test, RefillFillsTheBoardAndAFallThatLinesUpClearsByItself) {
    const std::string f = "......";
    // The vertical blue three clears column 0; the green above falls beside two greens.
    startPlaying({f, f, f, "G.....", ".B....", "B.....", "BGG..."});
    // Once blue leaves 0, 6 and 12, the green cat on 18 drops three cells to 0 and lines up with
    // the greens on 1 and 2. Their ids are kept to show that these very cats were cleared.
    const int green1 = idAt(1), green2 = idAt(2);
    dragTo(13, 12);
    eng::test::stepSeconds(0.12f, kDt);
    EXPECT_EQ(m_layer->getScore(), 100u);
    settle();
    // The second clear is the next combo step and adds 200. It is a lower bound because the new
    // cats may happen to line up and score more.
    EXPECT_GE(m_layer->getScore(), 100u + 200u);
    EXPECT_NE(idAt(1), green1);
    EXPECT_NE(idAt(2), green2);
    for (int cell = 0; cell < cM32Layer::kCells; ++cell) {
        ASSERT_NE(m_layer->getBlock(cell), nullptr) << cell;
        EXPECT_EQ(m_layer->getBlock(cell)->getPosition(), m_layer->getBlockPos(cell)) << cell;
    }
}

TEST_F(Match3Test, NewCatsFallAfterTheirDelayAt800PointsASecond) {
    const std::string f = "......";
    startPlaying({"L.....", f, f, f, f, f, f});
    // The blast clears the top row, so no old cat has anything to fall into and the movement seen
    // afterwards is that of new cats.
    m_layer->killbyBlock(m_layer->getBlock(36), 0, 36, 0);
    eng::test::stepFrames(1, kDt);   // the dead row goes; one new cat per column waits above
    const cM32Block* fresh = m_layer->getBlock(36);
    ASSERT_NE(fresh, nullptr);
    // A block is entered under its target cell before it gets there, so getBlock(36) finds the new
    // cat while it is still above the board.
    EXPECT_TRUE(fresh->IsMoving());
    settle(1);
    EXPECT_FALSE(m_layer->isMoveY());
    EXPECT_EQ(m_layer->getBlock(36)->getPosition(), m_layer->getBlockPos(36));
}

TEST_F(Match3Test, ALockedColumnNeitherFallsNorChecks) {
    const std::string f = "......";
    startPlaying({f, f, f, f, f, "L.....", "......"});
    m_layer->SetTouchLock(2, 0.3f);   // column 2 held by a swap lock
    m_layer->killbyBlock(m_layer->getBlock(6), 0, 6, 0);
    // Stops short of the lock's 0.3 seconds. The cat from 14 already belongs to cell 8, emptied by
    // the blast, but must not have moved yet.
    eng::test::stepSeconds(0.25f, kDt);
    const cM32Block* above = m_layer->getBlock(8);
    ASSERT_NE(above, nullptr);
    EXPECT_NE(above->getPosition().y, m_layer->getBlockPos(8).y);   // retargeted, still waiting
    settle(2);
    EXPECT_EQ(m_layer->getBlock(8)->getPosition(), m_layer->getBlockPos(8));
}

TEST_F(Match3Test, LastBonusSetsOffTheLowestBombFirstThenEndsTheRound) {
    const std::string f = "......";
    // The line bomb Y is on cell 3 and the line bomb on 30. Column 3 does not cross cell 30, so
    // the first blast cannot chain into the second bomb and the order can be told apart.
    startPlaying({f, "L.....", f, f, f, f, "...V.."});
    m_layer->onTimeUp(0);
    EXPECT_EQ(m_layer->getLastBonusStep(), 1);
    // Step 1 is a pause of about half a second: nothing may be dying at 0.45, while by 0.55 the
    // first bomb has gone off.
    eng::test::stepSeconds(0.45f, kDt);
    EXPECT_TRUE(dyingCells(m_layer).empty());
    eng::test::stepSeconds(0.1f, kDt);
    EXPECT_EQ(m_layer->getLastBonusStep(), 2);
    // Either form is right here: the bomb may still be marked as dying, or its cell may already
    // hold the cat that replaced it.
    EXPECT_TRUE(m_layer->getBlock(3)->IsWillDead() || m_layer->getBlock(3)->GetType() != eM32_BOMB_LINEY);
    EXPECT_EQ(typeAt(30), eM32_BOMB_LINE);
    EXPECT_FALSE(m_layer->getBlock(30)->IsWillDead());
    const unsigned afterFirst = m_layer->getScore();
    EXPECT_GT(afterFirst, 0u);
    // The frame limit turns a last bonus that never finishes into a failed check below instead of
    // an endless loop.
    for (int i = 0; i < 600 && !m_layer->IsGameOver(); ++i) eng::test::stepFrames(1, kDt);
    EXPECT_TRUE(m_layer->IsGameOver());
    EXPECT_GT(m_layer->getScore(), afterFirst);
    EXPECT_FALSE(m_layer->isBomb());
}

TEST_F(Match3Test, TimeUpWithNoBombEndsAtOnce) {
    const std::string f = "......";
    startPlaying({f, f, f, f, f, "..B...", "BB.B.."});
    // With no bomb to set off, the round ends inside this call; no frame is stepped before the
    // checks, and the bonus step stays 0.
    m_layer->onTimeUp(0);
    EXPECT_TRUE(m_layer->IsGameOver());
    EXPECT_EQ(m_layer->getLastBonusStep(), 0);
}

// The round's entry makes only the board's blocks; the rest of the pool follows a few blocks a
// frame, counting the blocks out on the board, and ends as full as a pool made up front; then the
// cells' kill effects, a few a frame.
TEST_F(Match3Test, ThePoolFillsBehindTheReadyScreen) {
    startLayer();
    cM32BlockPool& pool = m_layer->getPool();
    const size_t full[eM32_TYPE_COUNT] = {10, 10, 10, 10, 10, 10, 4, 4, 4, 2, 2};
    size_t listed = 0;
    for (int t = 0; t < eM32_TYPE_COUNT; ++t) listed += pool.count(t);
    // Two fill steps are allowed because startLayer runs the entry and one more frame.
    EXPECT_LE(listed, static_cast<size_t>(2 * cM32Layer::kPoolFillStep)) << "the entry made the whole pool";
    for (int cell = 0; cell < cM32Layer::kCells; ++cell) EXPECT_FALSE(m_layer->hasCellEffect(cell)) << cell;
    eng::test::stepFrames(20, kDt);
    size_t out[eM32_TYPE_COUNT] = {};
    for (const cM32Block* b : m_layer->getLiveBlocks()) ++out[b->GetType()];
    // Blocks on the board count toward the target. With 7 of a colour out the pool holds 3 to make
    // 10; with 12 out it holds none, and the sum is 12.
    for (int t = 0; t < eM32_TYPE_COUNT; ++t) EXPECT_EQ(pool.count(t) + out[t], std::max(full[t], out[t])) << t;
    for (int cell = 0; cell < cM32Layer::kCells; ++cell) EXPECT_TRUE(m_layer->hasCellEffect(cell)) << cell;
}

// The reshuffle and last-bonus banners are hidden until play needs them: built in the frames after
// the entry, over the signs as before.
TEST_F(Match3Test, TheBannersAreBuiltBehindTheReadyScreen) {
    startLayer();   // the entry and one frame: one banner at most
    // The flag picks the banner: true is the last bonus one, false the reshuffle one.
    EXPECT_EQ(m_layer->getBanner(true), nullptr) << "the entry built both banners";
    eng::test::stepFrames(3, kDt);
    for (bool bonus : {false, true}) {
        eng::Node* banner = m_layer->getBanner(bonus);
        ASSERT_NE(banner, nullptr) << bonus;
        EXPECT_FALSE(banner->isVisible()) << bonus;
        EXPECT_EQ(banner->getParent(), m_layer) << bonus;
        EXPECT_EQ(banner->getZOrder(), 7) << bonus;
    }
}

// The hidden effects (hint marks, rainbow beams, line blasts, match sparkles) take their places
// among the layer's children at the entry and are built behind the ready screen, so the board draws
// as when the entry built them all: the fill moves no child, and at z 5 the rainbow beams stay
// under the score pop-ups. The sounds are looked up after the entry frame.
TEST_F(Match3Test, TheHiddenEffectsAreBuiltBehindTheReadyScreenInTheirPlaces) {
    startLayer();
    EXPECT_FALSE(m_layer->AreSoundsMade()) << "the entry frame looked the sounds up";
    for (int i = 0; i < 7; ++i) EXPECT_EQ(m_layer->getHintNode(i)->getNode().node, nullptr) << "the entry built hint " << i;
    // A copy, not a reference, because the layer's own list changes during the fill and the order
    // at the entry is needed afterwards.
    const std::vector<eng::Node*> atEntry = m_layer->getChildren();
    eng::test::stepFrames(40, kDt);
    EXPECT_EQ(m_layer->getGameState(), eM3_READY) << "the ready screen is still up";
    EXPECT_TRUE(m_layer->AreSoundsMade());
    std::vector<eng::Node*> stayed, keptInOrder;
    const std::vector<eng::Node*>& now = m_layer->getChildren();
    // Two lists of the same children are built: stayed in the order of the entry, keptInOrder in
    // today's order. They are equal only if no child that remained has changed places with
    // another.
    for (eng::Node* child : atEntry)
        if (std::find(now.begin(), now.end(), child) != now.end()) stayed.push_back(child);
    std::vector<std::string> atZ5;
    for (eng::Node* child : now) {
        if (std::find(atEntry.begin(), atEntry.end(), child) != atEntry.end()) keptInOrder.push_back(child);
        if (child->getZOrder() == 5) atZ5.push_back(child->getClassName());
        const auto* effect = dynamic_cast<const cM3Effect*>(child);
        if (!effect) continue;
        ASSERT_NE(effect->getNode().node, nullptr) << "an effect left unbuilt at z " << child->getZOrder();
        // An effect draws only if both it and its inner node are visible, so hiding either one is
        // enough.
        EXPECT_FALSE(effect->getNode().node->isVisible() && effect->isVisible()) << "z " << child->getZOrder();
    }
    EXPECT_EQ(keptInOrder, stayed) << "the fill moved a child among its siblings";
    // Among children of equal z the earlier one is drawn first, so the 20 beams have to come
    // before the 5 score pop-ups to stay under them.
    std::vector<std::string> beamsThenPopups(20, "cM3Effect");
    beamsThenPopups.insert(beamsThenPopups.end(), 5, "cM3EffectScore");
    EXPECT_EQ(atZ5, beamsThenPopups);
}

// A kill before the fill has reached its cell makes the cell's effect then, and the effect plays.
TEST_F(Match3Test, AKillBeforeTheFillMakesItsCellsEffect) {
    const std::string f = "......";
    startPlaying({f, f, f, f, "..L...", f, f});
    ASSERT_FALSE(m_layer->hasCellEffect(14));
    ASSERT_FALSE(m_layer->hasCellEffect(12));
    // The blast covers cells 12 to 17, which the background fill has not reached yet, so the kill
    // itself has to make their effects.
    m_layer->killbyBlock(m_layer->getBlock(14), 0, 14, 0);
    for (int cell = 12; cell < 18; ++cell) EXPECT_TRUE(m_layer->hasCellEffect(cell)) << "the bomb's row, " << cell;
    EXPECT_FALSE(m_layer->hasCellEffect(0)) << "no other cell's";
}

TEST_F(Match3Test, BlocksAndPool) {
    cM32BlockPool pool;
    pool.makePool();
    const size_t counts[eM32_TYPE_COUNT] = {10, 10, 10, 10, 10, 10, 4, 4, 4, 2, 2};
    for (int t = 0; t < eM32_TYPE_COUNT; ++t) EXPECT_EQ(pool.count(t), counts[t]) << t;
    std::vector<cM32Block*> taken;
    // The pool starts with two of this type, so the third pop finds its list empty.
    for (int i = 0; i < 3; ++i) taken.push_back(pool.popBlockPool(eM32_BOMB_3));
    ASSERT_NE(taken[2], nullptr);   // the empty list made a new one
    EXPECT_EQ(taken[2]->GetType(), eM32_BOMB_3);
    EXPECT_EQ(taken[2]->getContentSize().width, 80);
    EXPECT_EQ(pool.count(eM32_BOMB_3), 0u);
    taken[0]->Reset(5, 1);
    // A kill can be refused: with 1 as its first argument it returns false and leaves the block
    // unmarked, while with 0 the same block dies at once.
    EXPECT_FALSE(taken[0]->Kill(1, 3, 0));
    EXPECT_FALSE(taken[0]->IsWillDead());
    EXPECT_TRUE(taken[0]->Kill(0, 3, 0));
    EXPECT_TRUE(taken[0]->IsDead());
    for (cM32Block* b : taken) pool.pushBlockPool(b);
    // The extra block stays as well: the list ends at 3, one more than it started with, so
    // returning blocks does not trim it to its first size.
    EXPECT_EQ(pool.count(eM32_BOMB_3), 3u);
    EXPECT_EQ(pool.popBlockPool(99), nullptr);
}

TEST_F(Match3Test, ASquareBombKeepsItsColourAndMatchesWithIt) {
    const std::string f = "......";
    startPlaying({f, f, f, f, f, "..B...", "BB...."});
    m_layer->setBombSquare(0);
    // Being a square bomb is a flag beside the type, so the cat is still colour 0 and can complete
    // the blue line on 0, 1 and 2.
    EXPECT_EQ(typeAt(0), 0);
    dragTo(8, 2);
    eng::test::stepSeconds(0.12f, kDt);
    // The square bomb went off in the line: its neighbours die too.
    EXPECT_TRUE(m_layer->getBlock(6)->IsWillDead() || m_layer->getBlock(6)->IsMoving());
    // A plain three scores exactly 100, so anything above it comes from the bomb's own blast.
    EXPECT_GT(m_layer->getScore(), 100u);
}

} // namespace match3test
