// Shots: the next kind, the flight, the catch and the snap into a cell, the row past the limit.
#include "tests/bubble/BubbleFixture.h"

#include "Classes/core/VUMPUtil.h"

using namespace bubbletest;

namespace {
// n bubbles of the kind in the row, from column 0.
std::vector<std::vector<int>> row(int kind, int r, int n) {
    std::vector<std::vector<int>> cells;
    // A cell is kind, column, row, so row(ST_KIND_PINK, 8, 5) gives {1, 0, 8} to {1, 4, 8}.
    for (int c = 0; c < n; ++c) cells.push_back({kind, c, r});
    return cells;
}
} // namespace

// The colours are counted upward from the lowest occupied row. In the first case two blues in row
// 8 count 2 * 2 = 4 and beat the three pinks of row 7; the four yellows of row 6 are in a third
// row and left out. In the second the empty row 4 is stepped over, so rows 5 and 3 count and
// yellow wins 2 to 1.
TEST_F(BoardTest, TheNextShotIsTheCommonestColourOfTheTwoLowestOccupiedRows) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> cells;
        int kind;
    } cases[] = {
        {"row 8 counts twice", {{2, 0, 8}, {2, 1, 8}, {1, 0, 7}, {1, 1, 7}, {1, 2, 7}, {3, 0, 6}, {3, 1, 6}, {3, 2, 6}, {3, 3, 6}}, 2},
        {"the walk stops after the second occupied row", {{3, 0, 5}, {3, 1, 5}, {1, 2, 3}, {2, 0, 2}, {2, 1, 2}, {2, 2, 2}, {2, 3, 2}}, 3},
        {"rocks and beads make a row occupied but count for no colour", {{4, 0, 6}, {4, 1, 6}, {4, 2, 6}, {1, 0, 5}, {2, 0, 1}, {2, 1, 1}}, 1},
    };
    for (const Case& c : cases) {
        m_board->clearBoard();
        lay(c.cells);
        // A countdown far from its end keeps a bomb from taking the colour's place.
        m_board->setBombCountdown(100);
        EXPECT_EQ(m_board->getBulletType(), c.kind) << c.what;
    }
}

TEST_F(BoardTest, ColourTiesAreSettledByCoinFlips) {
    // An empty board: pink is the first best, blue and then yellow take over on a flip of 1.
    for (long seed : {1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L}) {
        // The test draws the flips itself, then seeds again so that getBulletType meets the same
        // numbers; it must draw blue's flip first and yellow's second. Yellow overrules blue:
        // flips of 1 and 1 give yellow, 1 and 0 blue, 0 and 0 pink.
        eng::Random::srand48(seed);
        const bool blue = RandomIntRange(0, 1) == 1;
        const bool yellow = RandomIntRange(0, 1) == 1;
        const int expected = yellow ? 3 : (blue ? 2 : 1);
        eng::Random::srand48(seed);
        m_board->setBombCountdown(100);
        EXPECT_EQ(m_board->getBulletType(), expected) << "seed " << seed;
    }
}

TEST_F(BoardTest, BombsComeByCountdownAndAsRescueNeverTwiceRunning) {
    m_board->setBombCountdown(1);
    EXPECT_EQ(m_board->getBulletType(), ST_KIND_BOMB);
    EXPECT_GE(m_board->getBombCountdown(), 10);
    EXPECT_LE(m_board->getBombCountdown(), 15);

    // Five pinks down in row 8 call for the rescue bomb, kind 5. A rescue closes the next one, so
    // bombs and pinks alternate.
    lay(row(ST_KIND_PINK, 8, 5));
    m_board->setBombCountdown(100);
    std::vector<int> kinds;
    for (int i = 0; i < 4; ++i) kinds.push_back(m_board->getBulletType());
    EXPECT_EQ(kinds, (std::vector<int>{5, 1, 5, 1}));
    // The flag is the process's: a new board does not give a second rescue in a row.
    m_board->getBulletType();
    EXPECT_FALSE(STGameMain::isRescueBombAllowed());
}

TEST_F(BoardTest, AShotFliesInHalfCellStepsAndReboundsOffTheWalls) {
    STBubbleLayer* shot = m_board->loadBullet(ST_KIND_PINK);
    m_board->shootBullet(eng::Point(0, 1));
    m_board->update(1.0f / 30);
    EXPECT_NEAR(shot->getPosition().y, 130, 0.01f);
    EXPECT_EQ(m_board->getBullet(), shot);

    eng::Point left;
    eng::Point(-1, 1).normalize(&left);
    // The bullet is the same one, given a new direction in flight. The limit of 30 frames below
    // turns a missing rebound into a failed check instead of an endless loop.
    m_board->shootBullet(left);
    for (int i = 0; i < 30 && m_board->getDirection().x < 0; ++i) m_board->update(kDt);
    EXPECT_GT(m_board->getDirection().x, 0) << "no rebound off the left wall";
    EXPECT_GE(shot->getPosition().x, STGameMain::kRadius);
}

TEST_F(BoardTest, AShotTakesTheNearestFreeCellBesideWhatItHit) {
    STBubbleLayer* hit = lay({{ST_KIND_BLUE, 4, 2}})[0];
    const eng::Point centre = hit->getPosition();
    struct Case {
        const char* what;
        eng::Point at;
        STPoint cell;
    } cases[] = {
        {"straight below, lower left and lower right tie: the lower direction wins", centre - eng::Point(0, 42), {3, 3}},
        {"below and to the right", centre + eng::Point(10, -40), {4, 3}},
        {"at the right", centre + eng::Point(42, -2), {5, 2}},
    };
    for (const Case& c : cases) {
        STBubbleLayer* shot = m_board->loadBullet(ST_KIND_PINK);
        shot->setPosition(c.at);
        ASSERT_TRUE(m_board->stackBullet(hit)) << c.what;
        EXPECT_EQ(shot->getCoord(), c.cell) << c.what;
        EXPECT_EQ(m_board->getBubbleByCoord(c.cell), shot);
        // Frees the cell, so the next case again finds the neighbours of the hit bubble empty.
        m_board->destroyBubble(shot);
    }
    // With every neighbour taken the shot has no cell: it vanishes.
    m_board->clearBoard();
    // After the hit blue come its six neighbours: two in row 3, two in row 4 and two in row 5.
    hit = lay({{ST_KIND_BLUE, 4, 4}, {1, 5, 4}, {1, 4, 3}, {1, 3, 3}, {1, 3, 4}, {1, 3, 5}, {1, 4, 5}})[0];
    STBubbleLayer* shot = m_board->loadBullet(ST_KIND_PINK);
    shot->setPosition(hit->getPosition() - eng::Point(0, 40));
    EXPECT_FALSE(m_board->stackBullet(hit));
    EXPECT_FALSE(shot->isValid());
}

TEST_F(BoardTest, AtTheTopOfAShortTopRowTheRightWallShotTakesColumnSeven) {
    m_board->buildMapRowStone();   // row count 11: row 0 is a short line now
    // This takes the new row's bubbles away but not the shift of the rows, so row 0 is still short
    // when the shot lands.
    m_board->clearBoard();
    m_board->setOffsetY(0);
    STBubbleLayer* shot = m_board->loadBullet(ST_KIND_YELLOW);
    m_board->shootBullet(eng::Point(0, 1));
    shot->setPosition(eng::Point(480 - STGameMain::kRadius, 500));
    // The empty board has no bubble to hit, so the shot sticks at the top; it then stops being the
    // board's bullet, which ends the loop.
    for (int i = 0; i < 30 && m_board->getBullet() == shot; ++i) m_board->update(kDt);
    ASSERT_NE(m_board->getBullet(), shot);
    EXPECT_EQ(shot->getCoord(), STPoint(7, 0));
    EXPECT_FALSE(shot->isFullLine());
    EXPECT_FLOAT_EQ(shot->getPosition().x, 426);
}

TEST_F(BoardTest, AShotStackedIntoRowNineVanishesAndTheMissRuleRunsTwice) {
    lay({{ST_KIND_BLUE, 4, 8}});
    m_board->setCombo(3);
    m_board->setShields(1);
    // One miss would leave the combo at 3 with the shield spent. A combo of 0 as well shows that
    // the rule ran a second time.
    STBubbleLayer* shot = throwShot(ST_KIND_PINK, eng::Point(0, 1));
    EXPECT_EQ(shot->getCoordY(), 9);
    EXPECT_FALSE(shot->isValid());
    EXPECT_EQ(m_board->getBubbleByCoord(shot->getCoord()), nullptr);
    EXPECT_EQ(m_board->getShields(), 0) << "the first miss takes the shield";
    EXPECT_EQ(m_board->getCombo(), 0) << "the second breaks the combo";
    EXPECT_NE(m_board->getBullet(), nullptr) << "the next shot is readied at once";
    // A shot that vanished still counts towards the bead row.
    EXPECT_EQ(m_board->getShotCount(), 1);
}

TEST_F(BoardTest, EveryFifthShotBringsABeadRow) {
    for (int i = 0; i < 5; ++i) {
        // No colour three times: nothing bursts, so no shot clears the (empty) board.
        throwShot(i % 3 + 1, eng::Point(0.1f * static_cast<float>(i) - 0.2f, 1));
        frames(1);
    }
    EXPECT_EQ(m_board->getShotCount(), 5);
    // The fifth shot does not add the row at once, so frames have to pass before the count is 11.
    EXPECT_EQ(m_board->getRowCount(), 10);
    frames(30);   // 0.4 s later
    EXPECT_EQ(m_board->getRowCount(), 11);
    EXPECT_EQ(m_board->getBubbleByCoord(STPoint(0, 0))->getType(), ST_KIND_BEAD);
}
