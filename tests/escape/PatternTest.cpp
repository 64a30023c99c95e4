// The escape puzzles: reading, the fit to the level's board, the no-repeat choice, and the
// shipped file checked by a breadth-first solver.
#include "Classes/games/escape/ESPatternMaker.h"
#include "host/native/Classes/games/escape/ESSolver.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string cells(const std::vector<int>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + std::to_string(v[i]);
    return s + "]";
}
std::string puzzle(int fever, const std::vector<int>& v, int minimum = 2) {
    return "{\"Fever\": " + std::to_string(fever) + ", \"Pattern\": " + cells(v) + ", \"Minimum\": " + std::to_string(minimum) + "}";
}
// Position 2 holds the vertical block (row 0, column 2) and position 4 the red one (row 1, column
// 0).
const std::vector<int> kSmall = {0, 0, 4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// With five columns, position 8 is row 1, column 3 and position 10 is row 2, column 0.
const std::vector<int> kLarge = {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// One fitting puzzle for each level, since a file that leaves a level empty is refused. The extra
// text goes inside the array after the last puzzle, so it must bring its own leading comma.
std::string allLevels(const std::string& extra = "") {
    return "{\"ESCAPE\": [" + puzzle(0, kSmall) + ", " + puzzle(1, kSmall) + ", " + puzzle(2, kLarge) + ", " +
           puzzle(3, kLarge) + extra + "]}";
}
bool load(ESPatternMaker& m, const std::string& text) {
    return m.loadFromBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

TEST(EscapePatterns, CellsAreReadRowMajorWithNFromTheSquareRoot) {
    ESPatternMaker m;
    // The square root of 20 rounds down to 4, so only the first 16 entries count. If the four
    // added 2s were read, the list would hold six blocks and not two.
    std::vector<int> twenty = kSmall;
    for (int i = 0; i < 4; ++i) twenty.push_back(2);   // past 4 x 4: not read
    ASSERT_TRUE(load(m, "{\"ESCAPE\": [" + puzzle(0, twenty, 5) + ", " + puzzle(1, kSmall) + ", " + puzzle(2, kLarge) +
                            ", " + puzzle(3, kLarge) + "]}"));
    const ESPattern& p = m.list(0).at(0);
    ASSERT_EQ(p.m_indexList.size(), 2u);
    // 5 differs from the helper's default of 2, so the value must have come from this puzzle's own
    // entry.
    EXPECT_EQ(p.m_minimum, 5);
    EXPECT_EQ(p.m_indexList[0].m_value, 4);
    EXPECT_EQ(p.m_indexList[0].m_row, 0);
    EXPECT_EQ(p.m_indexList[0].m_col, 2);
    // Position 4 of a 16-entry pattern is row 1, column 0.
    EXPECT_EQ(p.m_indexList[1].m_value, 1);
    EXPECT_EQ(p.m_indexList[1].m_row, 1);
    EXPECT_EQ(p.m_indexList[1].m_col, 0);
    ASSERT_EQ(m.list(2).at(0).m_indexList.size(), 2u);
    EXPECT_EQ(m.list(2).at(0).m_indexList[1].m_row, 2);
}

TEST(EscapePatterns, PuzzlesThatDoNotFitTheirBoardAreLeftOut) {
    struct Case {
        const char* what;
        int fever;
        std::vector<int> cells;
    };
    // Each entry is meant to break one rule. The three-cell block would lie inside columns 0 to 2,
    // so its length alone rules it out on 4 x 4; the 2 in column 3 would need a column 4; the 4 in
    // row 0 reaches down onto the red block in row 1.
    const std::vector<Case> cases = {
        {"5 x 5 at level 0", 0, kLarge},
        {"4 x 4 at level 2", 2, kSmall},
        {"three cells on 4 x 4", 1, {3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"no red block", 0, {0, 0, 4, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"two red blocks", 0, {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"past the right wall", 0, {0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"past the floor", 1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
        {"overlapping", 0, {4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"an unknown value", 0, {7, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a level past 3", 4, kLarge},
    };
    for (const Case& c : cases) {
        ESPatternMaker m;
        // The file still loads, because a puzzle that does not fit is dropped by itself and the
        // four good ones keep every level filled.
        ASSERT_TRUE(load(m, allLevels(", " + puzzle(c.fever, c.cells)))) << c.what;
        size_t total = 0;
        // Summing over all levels also catches a bad puzzle that was filed under a level other
        // than its own.
        for (int k = 0; k < ESPatternMaker::kLevels; ++k) total += m.list(k).size();
        EXPECT_EQ(total, 4u) << c.what;
    }
}

TEST(EscapePatterns, AFileThatLeavesALevelEmptyOrDoesNotParseIsRefusedWhole) {
    ESPatternMaker m;
    // Level 3 has no puzzle here, and that refuses the other three as well: the maker is not valid
    // and even level 0 gives null.
    EXPECT_FALSE(load(m, "{\"ESCAPE\": [" + puzzle(0, kSmall) + ", " + puzzle(1, kSmall) + ", " + puzzle(2, kLarge) + "]}"));
    EXPECT_FALSE(m.isValid());
    EXPECT_EQ(m.GetPattern(0), nullptr);
    // The array and the object are never closed, so the text does not parse; the next one parses
    // but holds a number where the list belongs.
    EXPECT_FALSE(load(m, "{\"ESCAPE\": [" + puzzle(0, kSmall)));
    EXPECT_FALSE(load(m, "{\"ESCAPE\": 3}"));
    EXPECT_FALSE(m.loadFromBytes(nullptr, 0));
}

TEST(EscapePatterns, TheChoiceNeverRepeatsAPositionAndNeverLoopsOnShortLists) {
    eng::Random::pinSeed(5);
    ESPatternMaker m;
    // Level 0 has two puzzles, level 1 one.
    ASSERT_TRUE(load(m, allLevels(", " + puzzle(0, kSmall, 9))));
    const ESPattern* previous = m.GetPattern(0);
    for (int i = 0; i < 20; ++i) {
        const ESPattern* p = m.GetPattern(0);
        // With two puzzles and no repeat, the picks must alternate between them.
        EXPECT_NE(p, previous) << "two picks in a row differ";
        previous = p;
    }
    // The position is shared: after position 0 of level 0, list 1's only puzzle still comes.
    const ESPattern* one = m.GetPattern(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one, m.GetPattern(1)) << "a list of one gives its puzzle";
    while (m.lastIndex() != 1) m.GetPattern(0);
    // lastIndex is 1 once the loop above ends, which takes few picks because level 0 alternates.
    // That leaves position 0 as the one allowed choice, whatever the random number.
    EXPECT_EQ(m.GetPattern(0), &m.list(0)[0]) << "position 1 taken: position 0 follows";
    EXPECT_EQ(m.GetPattern(-1), nullptr);
    EXPECT_EQ(m.GetPattern(4), nullptr);
    // The pinned seed is shared by the whole process, so it is given back for the tests that
    // follow.
    eng::Random::unpinSeed();
}

TEST(EscapePatterns, EveryShippedPuzzleFitsAndItsMinimumIsTheShortestSolution) {
    for (const char* path : {"/data/gamedata/common/EscapeZunk_Pattern.json", "/Resources/test/EscapeZunk_Pattern.json"}) {
        std::ifstream in(std::string(ZUNK_SOURCE_DIR) + path);
        std::stringstream text;
        text << in.rdbuf();
        ESPatternMaker m;
        // A file that cannot be opened leaves the text empty, so it fails here with its path.
        ASSERT_TRUE(load(m, text.str())) << path;
        for (int level = 0; level < ESPatternMaker::kLevels; ++level) {
            // Two is the least that lets the choice avoid giving the same puzzle twice running.
            EXPECT_GE(m.list(level).size(), 2u) << path << " level " << level;
            // The solver's count includes the red block's drag out, so the file's minimum must
            // include it too.
            for (const ESPattern& p : m.list(level))
                EXPECT_EQ(essolver::minimum(p.m_indexList, ESPatternMaker::boardSize(level)), p.m_minimum)
                    << path << " level " << level;
        }
    }
}

TEST(EscapeSolver, FindsTheShortestWayAndKnowsWhenThereIsNone) {
    // Red in row 1; a vertical block at column 2 rows 0-1 goes down in one move.
    std::vector<ESIndex> blocks = {{4, 0, 2}, {1, 1, 0}};
    // Each move names a block by its place in the list passed in, and positive cells move a
    // vertical block down. One cell down would leave the post on rows 1 and 2, still in the way;
    // two cells put it on rows 2 and 3. A slide of any length is one move.
    std::vector<ESMove> moves;
    ASSERT_TRUE(essolver::solve(blocks, 4, moves));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].block, 0);
    EXPECT_EQ(moves[0].cells, 2) << "down past the red row in one slide";
    // solve leaves the final drag of the red block out of its moves, while minimum adds it: no
    // moves plus the drag gives 1. Where no way out exists the answer is -1.
    EXPECT_EQ(essolver::minimum({{1, 1, 0}}, 4), 1) << "an open way: the drag out only";
    // A one-cell block in the red row never moves.
    EXPECT_EQ(essolver::minimum({{1, 1, 0}, {6, 1, 3}}, 4), -1);
}

// More movable blocks than the packed state holds: the same search over a byte a block.
TEST(EscapeSolver, ABoardBeyondThePackedStateIsSolvedTheSameWay) {
    for (bool crowded : {false, true}) {
        // Red at row 0, a vertical block two cells long at column 5 in its way.
        std::vector<ESIndex> blocks = {{1, 0, 0}, {4, 0, 5}};
        // The added posts stand on rows 10 and 11, away from the red row, so the crowded board
        // must give the same answer as the plain one.
        if (crowded)
            for (int c = 0; c < 16; ++c) blocks.push_back({4, 10, c});   // 18 movable blocks in all
        std::vector<ESMove> moves;
        ASSERT_TRUE(essolver::solve(blocks, 18, moves)) << crowded;
        ASSERT_EQ(moves.size(), 1u) << crowded;
        // The red block comes first in this list, so the post is number 1.
        EXPECT_EQ(moves[0].block, 1) << crowded;
        EXPECT_EQ(moves[0].cells, 1) << crowded << ": one cell down clears row 0";
    }
}

} // namespace
