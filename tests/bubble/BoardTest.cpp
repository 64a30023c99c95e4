// The board: cell centres and neighbours of both row forms, the level file's reading, boards of
// levels, bead rows, the slide and the pools.
#include "tests/bubble/BubbleFixture.h"

#include <cstring>

using namespace bubbletest;

TEST_F(BoardTest, CellCentresFollowTheRowForm) {
    struct Case {
        STPoint cell;
        bool full;
        float x, y;
    } cases[] = {
        {{0, 0}, true, 28.5f, 603.5f},  {{8, 0}, true, 452.5f, 603.5f}, {{7, 1}, false, 426.0f, 558.5f},
        {{0, 9}, false, 55.0f, 198.5f}, {{4, 5}, true, 240.5f, 378.5f},
    };
    for (const Case& c : cases) {
        const eng::Point p = m_board->getPosByCoord(c.cell, c.full);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.cell.x << "," << c.cell.y;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.cell.x << "," << c.cell.y;
    }
    // An offset of 45 lifts the board by exactly one row, so row 1 now stands where row 0 was.
    m_board->setOffsetY(45);
    EXPECT_FLOAT_EQ(m_board->getPosByCoord(STPoint(0, 1), true).y, 603.5f);
}

// Directions run anticlockwise from the right: right, upper right, upper left, left, lower left,
// lower right. Row numbers grow downwards. A short line sits half a cell to the right, so its
// upper right neighbour is one column further on, (4, 3), where a full line has (3, 3).
TEST_F(BoardTest, NeighboursOfBothFormsInDirectionOrder) {
    const STPoint at(3, 4);
    const STPoint full[6] = {{4, 4}, {3, 3}, {2, 3}, {2, 4}, {2, 5}, {3, 5}};
    const STPoint shortLine[6] = {{4, 4}, {4, 3}, {3, 3}, {2, 4}, {3, 5}, {4, 5}};
    for (int d = 0; d < 6; ++d) {
        EXPECT_EQ(STGameMain::getAdjacencyCoord(at, true, d), full[d]) << d;
        EXPECT_EQ(STGameMain::getAdjacencyCoord(at, false, d), shortLine[d]) << d;
    }
    // The edges: upper and lower left of a full line's column 0, right of a short line's 7.
    EXPECT_FALSE(STGameMain::isValidCoord(STGameMain::getAdjacencyCoord(STPoint(0, 2), true, 2), false));
    // The last argument is the form of the row the neighbour lies in, not that of the starting
    // cell. The rows above and below a full line are short, hence false here.
    EXPECT_FALSE(STGameMain::isValidCoord(STGameMain::getAdjacencyCoord(STPoint(0, 2), true, 4), false));
    EXPECT_FALSE(STGameMain::isValidCoord(STGameMain::getAdjacencyCoord(STPoint(7, 1), false, 0), false));
    EXPECT_TRUE(STGameMain::isValidCoord(STPoint(8, 0), true));
    EXPECT_FALSE(STGameMain::isValidCoord(STPoint(0, 10), true));
    // A cell outside the board gives null, so callers can look up a neighbour without checking its
    // range first.
    EXPECT_EQ(m_board->getBubbleByCoord(STPoint(9, 0)), nullptr);
}

TEST(LevelFile, RecordsAreReadByTheByteRules) {
    // Builds the ten rows of a record, nine codes each. Only the first row and the line ending
    // vary, so each case below differs from a good record in a single respect.
    auto rows = [](const std::string& first, const std::string& eol) {
        std::string text;
        for (int r = 0; r < 10; ++r) text += (r == 0 ? first : std::string("1,2,3,4,5,6,1,2,3")) + eol;
        return text;
    };
    const std::string good = rows("1,2,3,4,5,6,1,2,3", "\r\n");
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> levels;
    } cases[] = {
        {"a whole record", "1,a\r\n" + good, {1}},
        {"the level digit starts a header; the rest of its line is skipped", "3,9,9\r\n" + good, {3}},
        {"two records", "2\r\n" + good + "5\r\n" + good, {2, 5}},
        {"a record cut short at the end", "2\r\n" + good + "4\r\n1,2,3\r\n", {2}},
        {"a record holding a code above 6", "2\r\n" + rows("7,1,1,1,1,1,1,1,1", "\r\n") + "5\r\n" + good, {5}},
        {"without carriage returns the header line never ends", "2\n" + rows("1,2,3,4,5,6,1,2,3", "\n"), {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        // Each case gets a new list, so records of an earlier text can't count towards the next
        // one.
        std::vector<STNoteMaker::sSTNoteData> out;
        STNoteMaker::parse(reinterpret_cast<const unsigned char*>(c.text.data()), c.text.size(), out);
        std::vector<int> levels;
        for (const auto& d : out) levels.push_back(d.level);
        EXPECT_EQ(levels, c.levels) << c.what;
    }
    std::vector<STNoteMaker::sSTNoteData> out;
    const std::string text = "1\r\n" + good;
    STNoteMaker::parse(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
    ASSERT_EQ(out.size(), 1u);
    // The cells are stored flat, nine to a row, so cell 89 is row 9, column 8: 9 * 9 + 8.
    EXPECT_EQ(out[0].cells[0], 1);
    EXPECT_EQ(out[0].cells[5], 6);
    EXPECT_EQ(out[0].cells[89], 3);
}

TEST(LevelFile, TheShippedFileHoldsTwoOrThreeBoardsOfEveryLevel) {
    const std::string text = readSource("data/gamedata/common/puzzle.csv");
    // The parser finds no record in a text without carriage returns, as the case above shows. If
    // the data file lost them, this check would name the cause before the counts below fail.
    ASSERT_NE(text.find("\r\n"), std::string::npos);
    std::vector<STNoteMaker::sSTNoteData> out;
    STNoteMaker::parse(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
    for (int level = 1; level <= 8; ++level) {
        int n = 0;
        for (const auto& d : out) {
            if (d.level != level) continue;
            ++n;
            // The first 54 cells are rows 0 to 5, and all of them must hold a bubble. Column 8 of
            // the short rows 1, 3 and 5 has the indices 17, 35 and 53; it is skipped because a
            // short line has only eight places.
            for (int i = 0; i < 54; ++i) {
                if (i % 18 == 17) continue;   // column 8 of a short line
                EXPECT_NE(d.cells[i], 0) << "level " << level << " cell " << i;
            }
            // Cells 72 to 80 are row 8, the row that stops new bead rows when it is taken, so a
            // shipped board must leave it empty.
            for (int i = 72; i < 81; ++i) EXPECT_EQ(d.cells[i], 0) << "row 8 of level " << level;
        }
        EXPECT_TRUE(n == 2 || n == 3) << "level " << level << ": " << n;
    }
}

TEST_F(BoardTest, BoardsGoUpToLevelEightAndSlideIn) {
    // The shipped level file, read from the game data as the round reads it.
    eng::test::openArchive({{"gamedata/puzzle.csv", readSource("data/gamedata/common/puzzle.csv")}});
    // The list is static and outlives a board. It is emptied so that the boards built below come
    // from the archive just opened.
    STNoteMaker::dataList_.clear();
    // Building raises the level first, so starting from 0 gives level 1 on the first build. From
    // level 8 on it stays there.
    m_board->setLevel(0);
    std::vector<int> levels;
    for (int i = 0; i < 10; ++i) {
        m_board->clearBoard();
        m_board->buildMap();
        levels.push_back(m_board->getLevel());
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8, 8}));
    // Eight levels with at least two boards each make 16.
    EXPECT_GE(STNoteMaker::dataList_.size(), 16u);
    EXPECT_EQ(m_board->getRowCount(), 10);
    EXPECT_GE(m_board->getBombCountdown(), 10);
    EXPECT_LE(m_board->getBombCountdown(), 15);
    // Built 500 points up, the board slides down at 800 points a second: 0.625 s.
    EXPECT_FLOAT_EQ(m_board->getOffsetY(), 500);
    STBubbleLayer* corner = m_board->getBubbleByCoord(STPoint(0, 0));
    ASSERT_NE(corner, nullptr);
    EXPECT_FLOAT_EQ(corner->getPosition().y, 1103.5f);
    // A step of 1/60 s moves the board 13.33 points, so 37 steps cover 493.3 of the 500. The next
    // step is longer than the 6.7 points left and has to stop at exactly 0.
    for (int i = 0; i < 37; ++i) m_board->updateY(kDt);
    EXPECT_GT(m_board->getOffsetY(), 0);
    m_board->updateY(kDt);
    EXPECT_FLOAT_EQ(m_board->getOffsetY(), 0);
    EXPECT_NEAR(corner->getPosition().y, 603.5f, 0.01f);
}

TEST_F(BoardTest, BeadRowsPushTheBoardDownUnlessRowEightIsTaken) {
    lay({{1, 0, 0}, {2, 3, 1}});
    m_board->buildMapRowStone();
    EXPECT_EQ(m_board->getRowCount(), 11);
    // The offset hides the jump in row numbers: a bubble that went from row 0 to row 1 is 45
    // points lower by its cell and 45 higher by the offset, so it stays at y 603.5 until the slide
    // begins.
    EXPECT_FLOAT_EQ(m_board->getOffsetY(), 45);
    // The new row 0 is a short line of 8 beads; the old rows moved one down.
    for (int c = 0; c < 8; ++c) {
        STBubbleLayer* b = m_board->getBubbleByCoord(STPoint(c, 0));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getType(), ST_KIND_BEAD);
        EXPECT_TRUE(b->isDummy());
        EXPECT_FALSE(b->isFullLine());
    }
    EXPECT_EQ(m_board->getBubbleByCoord(STPoint(8, 0)), nullptr);
    EXPECT_EQ(m_board->getBubbleByCoord(STPoint(0, 1))->getType(), 1);
    EXPECT_EQ(m_board->getBubbleByCoord(STPoint(3, 2))->getType(), 2);
    // The offset is set back by hand in place of the slide. The bubble laid in row 1 stands in row
    // 8 after seven pushes, the one above and six of these, so ten calls are more than enough to
    // reach the limit.
    for (int i = 0; i < 10; ++i) {
        m_board->setOffsetY(0);
        m_board->buildMapRowStone();
    }
    // Row 8 is taken by now (the first beads): the eleventh row is skipped.
    EXPECT_TRUE(m_board->isOverLimit());
    const int rows = m_board->getRowCount();
    const size_t count = m_board->getBoardList().size();
    m_board->buildMapRowStone();
    EXPECT_EQ(m_board->getRowCount(), rows);
    EXPECT_EQ(m_board->getBoardList().size(), count);
}

TEST_F(BoardTest, ElevenBeadRowsOnAFreshBoardEndOnAShortTopRow) {
    for (int i = 0; i < 11; ++i) {
        // Row 8 is kept free so that no row is skipped.
        for (int c = 0; c < 9; ++c)
            if (STBubbleLayer* b = m_board->getBubbleByCoord(STPoint(c, 8))) b->setValid(false);
        m_board->buildMapRowStone();
    }
    // The board counts 10 rows from the start, and eleven pushes make 21. The row forms alternate
    // upwards from a full row 0, so an odd number of pushes ends on a short line.
    EXPECT_EQ(m_board->getRowCount(), 21);
    EXPECT_FALSE(m_board->isTopFullline());
}

TEST_F(BoardTest, ANodeGoesBackToItsPoolOnlyWhenItsAnimationHasEnded) {
    // The size is noted before the bubble is laid, since laying takes a node out of its kind's
    // pool.
    const size_t pinks = m_board->getPoolSize(ST_KIND_PINK);
    STBubbleLayer* b = lay({{ST_KIND_PINK, 2, 0}})[0];
    EXPECT_EQ(m_board->getPoolSize(ST_KIND_PINK), pinks - 1);
    b->saveCat(0);
    b->setSaveAni();
    frames(2);
    EXPECT_EQ(b->getParent(), m_board) << "still escaping";
    EXPECT_EQ(m_board->getPoolSize(ST_KIND_PINK), pinks - 1);
    frames(60);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(m_board->getPoolSize(ST_KIND_PINK), pinks);
    // A report that comes twice gives the node back once.
    b->destroyByParent();
    // If a node entered the pool twice, two later bubbles could share it. The unchanged size after
    // both calls shows that the second return is ignored.
    m_board->destroyBubble(b);
    EXPECT_EQ(m_board->getPoolSize(ST_KIND_PINK), pinks);
    // The pools of a round: 20 of each colour, 5 rocks, 10 bombs, 20 beads (a shot aside).
    EXPECT_EQ(m_board->getPoolSize(ST_KIND_ROCK), 5u);
    EXPECT_EQ(m_board->getPoolSize(ST_KIND_BEAD), 20u);
}
