// The card-sliding pattern file: colour numbers stored from 0 with their counts, black cards,
// the board size by "tbldx", the boards the board could not show left out, the game
// information, and the draw that never repeats the last index (shared by every list).
#include "Classes/games/cardslide/COPPatternLoadLayer.h"

#include "tests/support/GameArchive.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Passes the text as raw bytes with its length. The tests below expect true when at least one
// board was kept, and false when none was or the text is not JSON.
bool load(COPPatternLoadLayer& p, const std::string& text) {
    return p.loadFromBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// The size indexes run 0 for 2x2, 1 for 3x3 and 2 for the 2x3 board that is not square. Only lists
// 0 and 4 receive boards; lists 1 to 3 are objects without a "pattern", so drawing from them meets
// an empty list.
std::string withBoards(const std::string& list0, const std::string& list4 = "") {
    return R"({"stage": [{"table": [2, 2]}, {"table": [3, 3]}, {"table": [2, 3]}], "turn": [{"pattern": [)" + list0 +
           R"(]}, {}, {}, {}, {"pattern": [)" + list4 + R"(]}], "fever": [1, 2, 3], "strScore": 4, "addScore": 5,
           "turnCleared": 300, "bonusstage_cycle": 5, "bonusstar_cycle": 8})";
}

TEST(CardPatterns, ColoursAreStoredFromZeroWithCountsAndBlackCards) {
    COPPatternLoadLayer p;
    ASSERT_TRUE(load(p, withBoards(R"({"cnt": [1, 1, 2, 100, 2, 3, 3, 3, 1], "tbldx": 1})")));
    const cop_turn_pattern b = p.getPattern(0);
    // Each colour is stored one lower than in the file, so 1, 1, 2 becomes 0, 0, 1, while the
    // black card keeps its 100.
    EXPECT_EQ(b.cells, (std::vector<int>{0, 0, 1, 100, 1, 2, 2, 2, 0}));
    // Counts are indexed by stored colour: three of 0, two of 1, three of 2. The black card is
    // counted nowhere, so the sum is 8 for nine cells.
    EXPECT_EQ(b.colourCounts, (std::vector<int>{3, 2, 3, 0, 0}));
    EXPECT_EQ(b.columns, 3u);
    EXPECT_EQ(b.rows, 3u);
    const COPPatternLoadLayer::GameInfo info = p.getGameInfo();
    // The order is the three fever values, strScore, addScore, turnCleared, then the bonus stage
    // and bonus star cycles, as withBoards writes them.
    const int expected[8] = {1, 2, 3, 4, 5, 300, 5, 8};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(info.values[i], expected[i]) << i;
}

TEST(CardPatterns, BoardsTheBoardCannotShowAreLeftOut) {
    const struct { const char* board; const char* why; } cases[] = {
        {R"({"cnt": [1, 2, 6, 1, 1, 1, 1, 1, 1], "tbldx": 1})", "a value beyond 5"},
        {R"({"cnt": [1, 2, 0, 1, 1, 1, 1, 1, 1], "tbldx": 1})", "a value of 0"},
        {R"({"cnt": [1, 2, 99, 1, 1, 1, 1, 1, 1], "tbldx": 1})", "a value other than 100"},
        {R"({"cnt": [1, 2, 5, 1], "tbldx": 0})", "colour 5 on a board of four (its palette holds four)"},
        {R"({"cnt": [1, 3, 3, 1, 1, 1, 1, 1, 1], "tbldx": 1})", "colour 2 skipped"},
        {R"({"cnt": [1, 2, 1, 1, 1, 1, 1, 1], "tbldx": 1})", "a cell short"},
        {R"({"cnt": [1, 2, 1, 1], "tbldx": 3})", "a size index outside the stages"},
        {R"({"cnt": [1, 2, 1, 1], "tbIdx": 0})", "the size under another key"},
        {R"({"cnt": [1, 2, 1, 1, 2, 2], "tbldx": 2})", "a board that is not square"},
        {R"({"cnt": "1, 2, 1, 1", "tbldx": 0})", "cells that are not a list"},
    };
    for (const auto& c : cases) {
        // A loader of its own for each case keeps a board accepted by one case from hiding a
        // refusal in the next.
        COPPatternLoadLayer p;
        EXPECT_FALSE(load(p, withBoards(c.board))) << c.why;
        EXPECT_EQ(p.patternCount(0), 0u) << c.why;
        EXPECT_TRUE(p.getPattern(0).empty()) << c.why;
    }
    COPPatternLoadLayer p;
    // The first board goes because of its 6. The second stays: its colours 1, 2, 3 have no gap,
    // and the black card between them does not count as one.
    EXPECT_TRUE(load(p, withBoards(R"({"cnt": [1, 2, 2, 6], "tbldx": 0}, {"cnt": [1, 2, 100, 3], "tbldx": 0})")));
    EXPECT_EQ(p.patternCount(0), 1u) << "the good board stays";
    // A failed read also empties what the earlier read left, so the count falls from 1 to 0.
    EXPECT_FALSE(load(p, "not json"));
    EXPECT_EQ(p.patternCount(0), 0u);
}

TEST(CardPatterns, ADrawNeverRepeatsTheLastIndexWhichEveryListShares) {
    COPPatternLoadLayer p;
    ASSERT_TRUE(load(p, withBoards(R"({"cnt": [1, 2, 2, 1], "tbldx": 0}, {"cnt": [2, 1, 1, 2], "tbldx": 0})",
                                   R"({"cnt": [1, 1, 2, 2], "tbldx": 0})")));
    // Whatever the random number, two boards alternate.
    int last = p.getLastPatternIndex();
    // With two boards and the last index barred, one candidate remains, so the check holds for any
    // seed.
    for (int i = 0; i < 20; ++i) {
        const cop_turn_pattern b = p.getPattern(0);
        EXPECT_NE(p.getLastPatternIndex(), last);
        // Board 0 starts with file value 1 (stored 0) and board 1 with 2 (stored 1), so the first
        // cell proves that the reported index is the board handed out.
        EXPECT_EQ(b.cells[0], p.getLastPatternIndex() == 0 ? 0 : 1);
        last = p.getLastPatternIndex();
    }
    // The bonus list's one board always comes, and its index 0 counts for list 0 next.
    EXPECT_EQ(p.getPattern(4).cells, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(p.getLastPatternIndex(), 0);
    // The draw from list 4 left index 0 behind, which bars index 0 here although list 0 did not
    // use it last; only 1 remains.
    p.getPattern(0);
    EXPECT_EQ(p.getLastPatternIndex(), 1);
    // An empty list gives an empty board and index 0.
    EXPECT_TRUE(p.getPattern(2).empty());
    // The index was 1 before this draw, so 0 shows that an empty list resets it.
    EXPECT_EQ(p.getLastPatternIndex(), 0);
}

TEST(CardPatterns, ASecondReadKeepsOneCopyOfEveryBoard) {
    COPPatternLoadLayer p;
    const std::string text = withBoards(R"({"cnt": [1, 2, 2, 1], "tbldx": 0})", R"({"cnt": [1, 1, 2, 2], "tbldx": 0})");
    ASSERT_TRUE(load(p, text));
    // The second read must replace the lists; appending would give 2 boards in each.
    ASSERT_TRUE(load(p, text));
    EXPECT_EQ(p.patternCount(0), 1u);
    EXPECT_EQ(p.patternCount(4), 1u);
}

TEST(CardPatterns, TheShippedFileHasBoardsInEveryList) {
    COPPatternLoadLayer p;
    const std::string text = eng::test::readSource("data/gamedata/common/copZunk.json");
    ASSERT_TRUE(load(p, text));
    for (int list = 0; list < COPPatternLoadLayer::kLists; ++list) EXPECT_GT(p.patternCount(list), 2u) << list;
    const COPPatternLoadLayer::GameInfo info = p.getGameInfo();
    EXPECT_GT(info.values[5], 0);
    EXPECT_GT(info.values[6], 0);
    EXPECT_GT(info.values[7], 0);
}

} // namespace
