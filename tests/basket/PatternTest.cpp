// The basket rows: which rows load into which level, how line 1 decides the length, the file's
// refusals, the asset fallback, and the draw re-seeded from the clock.
#include "tests/basket/BasketFixture.h"

#include "Classes/games/cGameDataCheck.h"
#include "tests/support/GameArchive.h"

namespace {
using namespace bktest;

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests that need the fixture's
// asset directory and clock run under this one, apart from the plain BasketPatterns tests.
class BasketPatternFile : public BasketTest {};

// Hands over the exact byte count, so the parser gets no terminating zero; the result tells
// whether the whole text was accepted.
bool load(BKPatternMaker& m, const std::string& text) {
    return m.loadFromBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

TEST(BasketPatterns, RowsOfOtherLevelsAreLeftOutAndLineOneDecidesTheLength) {
    const std::string text = "{\"BASKET\": [" + row(0) + ", " + row(1) + ", " + row(2) + ", " + row(3) + ", " +
                             row(4) + ", " + row(-1) + ", " +
                             R"({"Fever": 1, "Line1_Pattern": [1, 2, 3, 4, 5, 1], "Line1_Speed": 0.05,
                                 "Line2_Pattern": [1, 2, 3, 4, 5, 1, 2, 3], "Line2_Speed": 0.1,
                                 "Line3_Pattern": [4, 4, 4, 4]})" + "]}";
    BKPatternMaker m;
    ASSERT_TRUE(load(m, text));
    EXPECT_EQ(m.list(0).size(), 1u);
    ASSERT_EQ(m.list(1).size(), 2u);
    EXPECT_EQ(m.list(2).size(), 1u);
    EXPECT_EQ(m.list(3).size(), 1u);
    // A level keeps its rows in file order: index 0 is the plain row(1), index 1 the uneven one.
    const BKPattern& p = m.list(1)[1];
    EXPECT_EQ(p.m_linePattern[0], (std::vector<int>{1, 2, 3, 4, 5, 1}));
    EXPECT_EQ(p.m_linePattern[1], (std::vector<int>{1, 2, 3, 4, 5, 1})) << "entries past line 1's length are cut";
    EXPECT_EQ(p.m_linePattern[2], (std::vector<int>{4, 4, 4, 4, 0, 0})) << "missing entries are base baskets";
    EXPECT_FLOAT_EQ(p.m_lineSpeed[0], 0.05f);
    EXPECT_FLOAT_EQ(p.m_lineSpeed[1], 0.1f);
    EXPECT_FLOAT_EQ(p.m_lineSpeed[2], 0.0f);
}

// Each text breaks one rule and keeps the others. In the unequal case only level 3 differs, with
// seven kinds against six.
TEST(BasketPatterns, AFileThatCannotFeedTheLanesIsRefusedWhole) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"BASKET\": ["},
        {"a level missing", "{\"BASKET\": [" + row(0) + ", " + row(1) + ", " + row(2) + "]}"},
        {"rows of four baskets", rows({0, 0, 0, 0})},
        {"rows of unequal length",
         "{\"BASKET\": [" + row(0) + ", " + row(1) + ", " + row(2) + ", " + row(3, {0, 0, 0, 0, 0, 0, 0}) + "]}"},
        {"a kind outside 0 to 5", rows({0, 1, 2, 3, 4, 6})},
        {"a negative kind", rows({0, 1, 2, -1, 4, 5})},
    };
    // A new maker for each text, so rows accepted earlier cannot hide a refusal.
    for (const Case& c : cases) {
        BKPatternMaker m;
        EXPECT_FALSE(load(m, c.text)) << c.what;
        EXPECT_FALSE(m.isValid()) << c.what;
        EXPECT_EQ(m.GetPattern(0), nullptr) << c.what;
    }
    // The counterpart of the kind 6 case: only the last kind differs, and 5 is still accepted.
    BKPatternMaker m;
    EXPECT_TRUE(load(m, rows({0, 1, 2, 3, 4, 5})));
    EXPECT_TRUE(m.isValid());
}

TEST(BasketPatterns, TheDataCheckRefusesADamagedArchiveFileBeforeTheRound) {
    eng::test::openArchive({{BKPatternMaker::kFile, rows({0, 0, 0, 0})}});
    EXPECT_EQ(cGameDataCheck::unreadableFile(kGame), BKPatternMaker::kFile);
    eng::test::openArchive({{BKPatternMaker::kFile, rows()}});
    EXPECT_EQ(cGameDataCheck::unreadableFile(kGame), "");
    // No fixture clears up after a plain TEST, so it empties the archive itself; the asset
    // fallback below needs one without this file.
    eng::test::openArchive({});
}

// Each round reads the archive's member; the same bytes as the round before give the same rows,
// and changed bytes (a patch) or a refused file are never answered from before.
TEST(BasketPatterns, EachReadFollowsTheArchivesMemberAsItIsNow) {
    // The two texts differ in first kind (0 against 5) and in speed (0 against 0.07), so either
    // value shows which one was read.
    const std::string plain = rows({0, 1, 2, 3, 4, 5});
    const std::string patched = rows({5, 4, 3, 2, 1, 0}, 0.07);
    eng::test::openArchive({{BKPatternMaker::kFile, plain}});
    BKPatternMaker first, second;
    first.JsonLoad();
    second.JsonLoad();
    ASSERT_TRUE(first.isValid() && second.isValid());
    for (int k = 0; k < BKPatternMaker::kLevels; ++k) {
        ASSERT_EQ(second.list(k).size(), first.list(k).size()) << k;
        EXPECT_EQ(second.list(k)[0].m_linePattern[0], first.list(k)[0].m_linePattern[0]) << k;
    }
    eng::test::openArchive({{BKPatternMaker::kFile, patched}});
    BKPatternMaker after;
    after.JsonLoad();
    ASSERT_TRUE(after.isValid());
    EXPECT_EQ(after.list(2)[0].m_linePattern[0].front(), 5) << "the patched file's row";
    EXPECT_FLOAT_EQ(after.list(2)[0].m_lineSpeed[2], 0.07f);
    // Comes straight after a good load: rows kept from that one would make this maker valid.
    eng::test::openArchive({{BKPatternMaker::kFile, rows({0, 0, 0, 0})}});
    BKPatternMaker refused;
    refused.JsonLoad();
    EXPECT_FALSE(refused.isValid());
    EXPECT_EQ(refused.GetPattern(0), nullptr);
    // A refusal must not stick either: the bytes accepted before it load again.
    eng::test::openArchive({{BKPatternMaker::kFile, patched}});
    BKPatternMaker again;
    again.JsonLoad();
    ASSERT_TRUE(again.isValid());
    EXPECT_EQ(again.list(2)[0].m_linePattern[0].front(), 5);
    eng::test::openArchive({});
}

TEST_F(BasketPatternFile, TheAssetFileFeedsTheMakerWhenTheArchiveHasNone) {
    m_dir.write("test/BasketZunk_Pattern.json", rows({5, 4, 3, 2, 1, 0}, 0.07));
    BKPatternMaker m;
    m.JsonLoad();
    ASSERT_TRUE(m.isValid());
    EXPECT_EQ(m.list(2)[0].m_linePattern[0].front(), 5);
    EXPECT_FLOAT_EQ(m.list(2)[0].m_lineSpeed[2], 0.07f);
}

TEST_F(BasketPatternFile, TwoDrawsOfALevelWithinOneSecondGiveTheSameRow) {
    // Levels 0, 2 and 3 get a row each because a file lacking a level is refused. Level 1 gets six
    // rows with first kinds 0 to 5, so two unrelated draws would seldom agree.
    std::string text = "{\"BASKET\": [" + row(0) + ", " + row(2) + ", " + row(3);
    for (int i = 0; i < 6; ++i) text += ", " + row(1, {i % 6, 0, 0, 0, 0, 0});
    text += "]}";
    eng::Random::unpinSeed();   // the draw follows the (fixed) clock's second
    BKPatternMaker m;
    ASSERT_TRUE(load(m, text));
    const BKPattern* first = m.GetPattern(1);
    // Compares addresses, so it must be the same stored row and not merely an equal one.
    EXPECT_EQ(m.GetPattern(1), first);
    // 4 and -1 lie just outside the levels and give null, not the nearest level's row.
    EXPECT_EQ(m.GetPattern(4), nullptr);
    EXPECT_EQ(m.GetPattern(-1), nullptr);
}

} // namespace
