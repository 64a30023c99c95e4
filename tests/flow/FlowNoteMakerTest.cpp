// The board file reader over small files (headers, kinds and sizes, codes, bad and cut-off
// input), handing boards out, and the routes stored in a board; then the shipped file.
#include "games/flow/cFlowNoteMaker.h"

#include "tests/support/GameArchive.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Reads exactly the bytes of the text: a read past them would be a read past the buffer.
void load(cFlowNoteMaker& maker, const std::string& text) {
    // The buffer is gone when this helper returns, while the tests go on calling Get, so the maker
    // has to keep its own copy of whatever it needs.
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    maker.loadFromData(bytes.data(), bytes.size());
}

// Two finished pairs on rows 0 and 1 of a 4 x 4 board, with rows 2 and 3 free. In a code, 0x is an
// end of colour x, 1x a path cell of it and 99 a cell with no colour; the N line closes the board.
std::string rows4(const std::string& header) { return header + "\r01,11,11,01\r02,12,12,02\r99,99,99,99\r99,99,99,99\rN\r"; }

TEST(FlowNoteMaker, HeadersFileBoardsByKindLevelAndSize) {
    const std::string five = "\r01,11,11,11,01\r02,12,12,12,02\r99,99,99,99,99\r99,99,99,99,99\r99,99,99,99,99\rN\r";
    const std::string three = "\r01,11,01\r99,99,99\r99,99,99\rN\r";
    // Levels are counted at index level - 1, and the stage and bubble lists at index columns - 4.
    // maxLevel is an index too, so a file whose highest level is 6 gives 5.
    struct Case {
        const char* name;
        std::string file;
        std::vector<size_t> levels, stages, bubbles;
        int maxLevel;
    };
    // maxLevel follows the headers, not the filed boards: the 3-column board under header 3 is not
    // filed, yet gives 2, and the unfinished level 2 boards give 1. Bonus headers leave it at 0.
    // In the last case the dropped code costs level 1 its whole board, while the board after it is
    // read as usual.
    const Case cases[] = {
        {"levels 1 and 6", rows4("1") + rows4("6"), {1, 0, 0, 0, 0, 1}, {0, 0, 0}, {0, 0, 0}, 5},
        {"bonus kinds in either case", rows4("bs") + rows4("BB") + rows4("Bs") + "bb" + five, {0, 0, 0, 0, 0, 0}, {2, 0, 0}, {1, 1, 0}, 0},
        {"a header digit outside 1-6 drops its board only", rows4("0") + rows4("7") + rows4("9") + rows4("2"), {0, 1, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1},
        {"a 3-column stage goes to list 0, a 3-column bubble nowhere", "bs" + three + "bb" + three, {0, 0, 0, 0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0},
        {"a normal board needs 4 to 6 columns", "3" + three, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 2},
        {"'N' outside a board and text between boards are nothing", "N\rnotes\r" + rows4("4"), {0, 0, 0, 1, 0, 0}, {0, 0, 0}, {0, 0, 0}, 3},
        {"a board left open at the end is not filed", rows4("1") + "2\r01,11,11,01\r", {1, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1},
        {"a code cut off by the end of the file", rows4("1") + "2\r01,11,11,0", {1, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1},
        {"a 'b' header cut off by the end of the file", rows4("1") + "b", {1, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0},
        {"a code of a colour past the seven is dropped", "1\r01,11,1A,01\r02,12,12,02\r99,99,99,99\r99,99,99,99\rN\r" + rows4("2"), {0, 1, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cFlowNoteMaker maker;
        load(maker, c.file);
        // The expected vector is indexed without a bounds check, so its six entries per case have
        // to keep up with kLevels.
        for (int l = 0; l < cFlowNoteMaker::kLevels; ++l) EXPECT_EQ(maker.levelSize(l), c.levels[l]) << "level " << l + 1;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(maker.bonusSize(i), c.stages[i]) << "stage list " << i;
            EXPECT_EQ(maker.bubbleSize(i), c.bubbles[i]) << "bubble list " << i;
        }
        EXPECT_EQ(maker.getMaxLevel(), c.maxLevel);
    }
}

TEST(FlowNoteMaker, CodesFillRowsFromTheirStartAndKeepTheirValues) {
    cFlowNoteMaker maker;
    // Codes on the header line are skipped; an empty line between rows changes nothing; the
    // second byte of a code is taken even when it is no digit (":" is '0' + 10).
    load(maker, "1,01,02\r01,11,11,01\r\r\n02,12,12,02\r99,99,03,0:\r03,13,13,13\rN\r");
    const sFlowNoteSet* board = maker.Get(0);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetColumnCount(), 4);
    // The cells lie in a grid six wide whatever the board's size, so row r, column c is cell r * 6
    // + c: the third row's 03 in column 2 is cell 14. Columns 4 and 5 of a 4-column board hold -1,
    // the same value as a 99 cell, and isUse tells the two apart.
    const int values[] = {1, 11, 11, 1, -1, -1, 2, 12, 12, 2, -1, -1, -1, -1, 3, 10, -1, -1, 3, 13, 13, 13};
    for (int i = 0; i < 22; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(board->GetNote(i)->value, values[i]);
        EXPECT_EQ(board->isUse(i), (i % 6) < 4);
    }
    EXPECT_TRUE(board->isUse(12)) << "a 99 cell is on the board with no colour";
    EXPECT_EQ(board->GetType(12), -1);
    // The value 10 splits into colour 0 and a path cell, since it is the codes below 10 that are
    // ends.
    EXPECT_EQ(board->GetType(15), 0);
    EXPECT_FALSE(board->IsBlock(15));
    // Colours 1, 2 and 3 have two ends each. Colour 0 has just the path cell at 15 and does not
    // add to the count.
    EXPECT_EQ(board->GetNoteCount(), 3);

    // A file saved with line feeds alone, or with them mixed in, reads as with CR LF.
    const std::string crlf = "1\r\n01,11,11,01\r\n02,12,12,02\r\n99,99,99,99\r\n99,99,99,99\r\nN\r\n";
    for (const std::string& text : {std::string("1\n01,11,11,01\n02,12,12,02\n99,99,99,99\n99,99,99,99\nN\n"),
                                   std::string("1\r01,11,11,01\n02,12,12,02\r\n99,99,99,99\n99,99,99,99\nN\n")}) {
        SCOPED_TRACE(text);
        cFlowNoteMaker expected, lf;
        load(expected, crlf);
        load(lf, text);
        const sFlowNoteSet* want = expected.Get(0);
        const sFlowNoteSet* got = lf.Get(0);
        ASSERT_NE(want, nullptr);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->GetColumnCount(), 4);
        // Comparing the whole grid, unused cells included, also catches a line break that was
        // taken for an extra row and pushed later rows down.
        for (int i = 0; i < sFlowNoteSet::kCells; ++i) {
            EXPECT_EQ(got->GetNote(i)->value, want->GetNote(i)->value) << i;
            EXPECT_EQ(got->isUse(i), want->isUse(i)) << i;
        }
    }
}

TEST(FlowNoteMaker, HandsBoardsOutInTurnAndFallsBackToTheNearestLevel) {
    cFlowNoteMaker maker;
    // The three boards differ in colour alone and share level 1, so they can be told apart by
    // pointer while any of them may come first.
    const std::string a = "1\r01,11,11,01\r99,99,99,99\r99,99,99,99\r99,99,99,99\rN\r";
    const std::string b = "1\r02,12,12,02\r99,99,99,99\r99,99,99,99\r99,99,99,99\rN\r";
    const std::string c = "1\r03,13,13,03\r99,99,99,99\r99,99,99,99\r99,99,99,99\rN\r";
    load(maker, a + b + c + rows4("4") + rows4("bs") + rows4("bb"));
    std::vector<const sFlowNoteSet*> got;
    for (int i = 0; i < 6; ++i) got.push_back(maker.Get(0));
    EXPECT_EQ(std::set<const sFlowNoteSet*>(got.begin(), got.begin() + 3).size(), 3u) << "each board once";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(got[i], got[i + 3]) << "then in the same order";
    // Level 2 and 3 have no boards: level 2 takes level 1, level 3 level 4; above the file's
    // highest level, its highest.
    EXPECT_EQ(std::set<const sFlowNoteSet*>(got.begin(), got.end()).count(maker.Get(1)), 1u);
    // Cell 6 starts row 1, where a rows4 board has 02 and the three level 1 boards have 99, so the
    // value 2 can come from the level 4 board alone.
    EXPECT_EQ(maker.Get(2)->GetNote(6)->value, 2) << "the level 4 board";
    EXPECT_EQ(maker.Get(2), maker.Get(5));
    // An index below zero still brings a board; every normal board in this file has 4 columns,
    // whichever level it comes from.
    EXPECT_EQ(maker.Get(-3)->GetColumnCount(), 4);
    // Bonus lists by column count: 0 columns (no board yet) uses the 4-column list.
    EXPECT_NE(maker.GetBonusStageByColumnCount(0), nullptr);
    EXPECT_NE(maker.GetBonusBubbleByColumnCount(4), nullptr);
    // Bonus boards have no fallback to another size: the file has a 4-column stage, yet asking for
    // 5 columns gives null.
    EXPECT_EQ(maker.GetBonusStageByColumnCount(5), nullptr);
    EXPECT_EQ(maker.GetBonusBubble(9), nullptr) << "clamped to list 2, which is empty";

    cFlowNoteMaker none;
    load(none, "");
    EXPECT_EQ(none.Get(0), nullptr);
    // A null buffer must be turned away whatever size comes with it.
    none.loadFromData(nullptr, 10);
    EXPECT_EQ(none.Get(0), nullptr);
}

TEST(FlowNoteMaker, StoredRoutesFollowOneColourFromItsFirstEnd) {
    cFlowNoteMaker maker;
    // Colour 1 winds down and back up; colour 2's ends are neighbours, its route goes round.
    load(maker, "1\r01,99,11,01\r11,99,11,99\r11,11,11,02\r99,12,12,02\rN\r");
    const sFlowNoteSet* board = maker.Get(0);
    ASSERT_NE(board, nullptr);
    struct Case {
        int type;
        std::vector<int> before, route;
    };
    // Steps go to side neighbours, at +-1 or +-6. Colour 1 runs down column 0 (0, 6, 12), along
    // row 2 (13, 14) and up column 2 (8, 2) to its other end at 3.
    const Case cases[] = {
        {1, {}, {0, 6, 12, 13, 14, 8, 2, 3}},
        {2, {}, {15}},               // no step from the end at 15 straight onto the end at 21
        {4, {7}, {7}},               // a colour the board lacks appends nothing
        {1, {35}, {35, 0, 6, 12, 13, 14, 8, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<int> path = c.before;
        // GetLink appends to the path it is given and returns the full length, so the last case
        // gives 9: the 35 already there plus 8 cells. The old entry has no say in where the route
        // starts.
        const int size = board->GetLink(c.type, path);
        EXPECT_EQ(size, static_cast<int>(c.route.size()));
        EXPECT_EQ(path, c.route);
    }
}

TEST(FlowNoteMaker, TheShippedFileHasPlayableBoardsOfEveryKindAndSize) {
    const std::string text = eng::test::readSource("data/gamedata/common/flowgamedata.csv");
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    cFlowNoteMaker maker;
    load(maker, text);
    const int sizes[cFlowNoteMaker::kLevels] = {4, 4, 5, 5, 6, 6};
    EXPECT_EQ(maker.getMaxLevel(), 5);
    std::vector<const sFlowNoteSet*> boards;
    for (int l = 0; l < cFlowNoteMaker::kLevels; ++l) {
        ASSERT_GE(maker.levelSize(l), 2u) << "level " << l + 1;
        for (size_t i = 0; i < maker.levelSize(l); ++i) {
            // Get hands out each board of a level once before repeating, so levelSize calls gather
            // the whole level.
            boards.push_back(maker.Get(l));
            EXPECT_EQ(boards.back()->GetColumnCount(), sizes[l]);
        }
    }
    for (int n = 4; n <= 6; ++n) {
        ASSERT_GE(maker.bonusSize(n - 4), 1u);
        ASSERT_GE(maker.bubbleSize(n - 4), 1u);
        // One board of each bonus kind and size is taken, so further boards in those lists are not
        // walked below.
        const sFlowNoteSet* stage = maker.GetBonusStageByColumnCount(n);
        const sFlowNoteSet* bubble = maker.GetBonusBubbleByColumnCount(n);
        EXPECT_EQ(stage->GetColumnCount(), n);
        EXPECT_EQ(bubble->GetColumnCount(), n);
        EXPECT_TRUE(bubble->IsExistType(0)) << "a bubble board carries the bonus pair";
        boards.push_back(stage);
        boards.push_back(bubble);
    }
    // Every colour's route runs from one end to the other through all its cells.
    for (const sFlowNoteSet* board : boards) {
        const int n = board->GetColumnCount();
        for (int t = 0; t < 7; ++t) {
            int ends = 0, cells = 0;
            for (int i = 0; i < 36; ++i) {
                if (!board->isUse(i)) continue;
                // For n = 4, cell 4 (column 4) and cell 24 (row 4) are both outside.
                EXPECT_TRUE(i % 6 < n && i / 6 < n) << "a cell outside the n x n board";
                if (board->GetType(i) != t) continue;
                ++cells;
                ends += board->IsBlock(i);
            }
            if (cells == 0) continue;
            SCOPED_TRACE(t);
            EXPECT_EQ(ends, 2);
            std::vector<int> route;
            // GetLink starts at the first end, so a length equal to the colour's cell count means
            // that no cell was left off the route.
            EXPECT_EQ(board->GetLink(t, route), cells);
            // A pair needs at least one path cell between its ends, because no step goes from an
            // end straight onto an end.
            EXPECT_GE(route.size(), 3u);
            EXPECT_TRUE(board->IsBlock(route.back()));
        }
    }
}

} // namespace
