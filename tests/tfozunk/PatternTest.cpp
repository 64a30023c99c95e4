// The colour-toggle pattern file: both forms of a board, the levels' values, the checks that
// keep what the board cannot show out of the lists, and a fresh state at every load.
#include "Classes/tfoZunk/TFOPatternLoadLayer.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

bool load(TFOPatternLoadLayer& p, const std::string& text) {
    return p.loadFromBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

const char* const kFile = R"({
  "stage": [{"table": [3, 3]}, {"table": [2, 2]}, {"table": [3, 4]}],
  "turn": [
    {"stgClear": 7, "bubbleClear": 4, "pattern": [{"cnt": {"fcnt": 3, "scnt": 6}, "tbIdx": 0}]},
    {"bubbleClear": 5, "pattern": [{"cnt": [0, 100, 1, 1], "tbIdx": 1}]},
    {"pattern": [
      {"cnt": [0, 1, 1, 0], "tbIdx": 0},
      {"cnt": [0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 1, 0], "tbIdx": 2},
      {"cnt": [0, 1, 7, 0], "tbIdx": 1},
      {"cnt": [0, 1, 1, 0], "tbIdx": 5},
      {"cnt": {"fcnt": 2, "scnt": 3}, "tbIdx": 1},
      {"cnt": "0101", "tbIdx": 1},
      {"cnt": [200, 1, 1, 0], "tbIdx": 1}]}
  ],
  "paintBubble": [1, 3, 9],
  "turnCleared": [10, 20, 30, 40],
  "fever": [1, 2, 3], "strScore": 5, "addScore": 6
})";

TEST(TogglePatterns, BothFormsOfABoardAndTheLevelsValues) {
    eng::Random::pinSeed(1);
    TFOPatternLoadLayer p;
    ASSERT_TRUE(load(p, kFile));

    // The random form: three 0 and six 1, dealt anew, the counts kept.
    bool reordered = false;
    const turn_pattern first = p.getPattern(0);
    for (int i = 0; i < 10; ++i) {
        const turn_pattern t = p.getPattern(0);
        EXPECT_TRUE(t.shuffle);
        EXPECT_EQ(t.firstCount, 3);
        EXPECT_EQ(t.secondCount, 6);
        EXPECT_EQ(t.rows, 3u);
        EXPECT_EQ(t.columns, 3u);
        ASSERT_EQ(t.cells.size(), 9u);
        EXPECT_EQ(std::count(t.cells.begin(), t.cells.end(), 0), 3);
        reordered = reordered || t.cells != first.cells;
    }
    EXPECT_TRUE(reordered);

    // The fixed form in file order, fixed cells not counted.
    const turn_pattern fixed = p.getPattern(1);
    EXPECT_FALSE(fixed.shuffle);
    EXPECT_EQ(fixed.cells, (std::vector<int>{0, 100, 1, 1}));
    EXPECT_EQ(fixed.firstCount, 1);
    EXPECT_EQ(fixed.secondCount, 2);

    EXPECT_EQ(p.getBubbleClear(0), 4);
    EXPECT_EQ(p.getBubbleClear(1), 5);
    EXPECT_EQ(p.getStageClear(0), 7);
    EXPECT_EQ(p.getSpcBubbleState(0), 0);
    EXPECT_EQ(p.getSpcBubbleState(1), 1);
    EXPECT_EQ(p.getSpcBubbleState(3), 1);
    EXPECT_EQ(p.getTurnBonusScore(2), 30);
    const TFOPatternLoadLayer::GameInfo info = p.getGameInfo();
    EXPECT_EQ(info.values[2], 3);
    EXPECT_EQ(info.values[3], 5);
    EXPECT_EQ(info.values[8], 40);
    eng::Random::unpinSeed();
}

TEST(TogglePatterns, BoardsTheBoardCannotShowAreLeftOut) {
    TFOPatternLoadLayer p;
    ASSERT_TRUE(load(p, kFile));
    // Kept: the 3x3 board with four cells (no), the 3x4 (no), an unknown value (no), a size index
    // past the list (no), a random form short of the cells (no), a text (no), the 200 (yes).
    ASSERT_EQ(p.patternCount(2), 1u);
    const turn_pattern t = p.getPattern(2);
    EXPECT_EQ(t.cells, (std::vector<int>{200, 1, 1, 0}));
    EXPECT_EQ(p.patternCount(3), 0u);
    EXPECT_TRUE(p.getPattern(3).empty());
    EXPECT_EQ(p.getLastPatternIndex(), 0);
}

TEST(TogglePatterns, LoadingAgainStartsFromScratchAndDamageIsRefused) {
    TFOPatternLoadLayer p;
    ASSERT_TRUE(load(p, kFile));
    ASSERT_TRUE(load(p, kFile));
    EXPECT_EQ(p.patternCount(0), 1u);
    EXPECT_EQ(p.patternCount(2), 1u);
    EXPECT_EQ(p.stages().size(), 3u);

    for (const std::string& bad : {std::string("{"), std::string("[1, 2]"), std::string(R"({"turn": []})"),
                                  std::string(R"({"stage": [{"table": [6, 6]}], "turn": [{"pattern": [{"cnt": {"fcnt": 30, "scnt": 6}, "tbIdx": 0}]}]})")}) {
        EXPECT_FALSE(load(p, bad)) << bad;
        for (int l = 0; l < 4; ++l) EXPECT_EQ(p.patternCount(l), 0u) << bad;
    }
}

// Numbers near the int range in the counts, the board size and its index: each is refused
// without a sum wrapping past the check (two counts of 2147483647 once asked for 8 GB of cells).
TEST(TogglePatterns, HostileNumbersAreRefusedWithoutWrapping) {
    struct Case {
        const char* cnt;
        const char* table;
        const char* tbIdx;
    };
    const Case cases[] = {
        {R"({"fcnt": 2147483647, "scnt": 2147483647})", "[3, 3]", "0"},
        {R"({"fcnt": 2147483647, "scnt": 1})", "[3, 3]", "0"},
        {R"({"fcnt": 1, "scnt": 2147483647})", "[3, 3]", "0"},
        {R"({"fcnt": -2147483648, "scnt": 9})", "[3, 3]", "0"},
        {R"({"fcnt": -2147483648, "scnt": -2147483648})", "[3, 3]", "0"},
        {R"({"fcnt": -1, "scnt": 10})", "[3, 3]", "0"},
        {R"({"fcnt": 10, "scnt": -1})", "[3, 3]", "0"},
        {R"({"fcnt": 3, "scnt": 6})", "[2147483647, 2147483647]", "0"},
        {R"({"fcnt": 3, "scnt": 6})", "[-2147483648, -2147483648]", "0"},
        {R"({"fcnt": 3, "scnt": 6})", "[-1, -1]", "0"},
        {R"({"fcnt": 3, "scnt": 6})", "[65536, 65536]", "0"},
        {R"({"fcnt": 3, "scnt": 6})", "[3, 3]", "2147483647"},
        {R"({"fcnt": 3, "scnt": 6})", "[3, 3]", "-2147483648"},
        {R"({"fcnt": 3, "scnt": 6})", "[3, 3]", "-1"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"stage": [{"table": )") + c.table + R"(}], "turn": [{"pattern": [{"cnt": )" +
                                 c.cnt + R"(, "tbIdx": )" + c.tbIdx + "}]}]}";
        TFOPatternLoadLayer p;
        EXPECT_FALSE(load(p, text)) << text;
        EXPECT_TRUE(p.getPattern(0).empty()) << text;
    }
    TFOPatternLoadLayer p;
    EXPECT_TRUE(load(p, R"({"stage": [{"table": [3, 3]}], "turn": [{"pattern": [{"cnt": {"fcnt": 3, "scnt": 6}, "tbIdx": 0}]}]})"));
}

} // namespace
