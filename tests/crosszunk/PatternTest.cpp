// The river-crossing pattern file: what is read, what is cut or filled, and what is refused.
#include "Classes/crossZunk/CRPatternMaker.h"

#include "tests/crosszunk/CrossFixture.h"
#include "tests/support/GameArchive.h"

#include <gtest/gtest.h>

namespace {

// The text goes straight to the byte loader with its length, so no archive has to be open, and the
// bool passed back is the loader's own verdict on the file.
bool load(CRPatternMaker& m, const std::string& text) {
    return m.loadFromBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// One pattern for each of levels 0 to 3 is enough for a file to be accepted, so whatever a case
// appends decides the outcome. The extra text lands right before the closing bracket and must
// bring its own leading comma.
std::string withLevels(const std::string& extra) {
    return "{\"Cross\": [" + crtest::pattern(0, 0, 1) + ", " + crtest::pattern(1, 0, 1) + ", " +
           crtest::pattern(2, 0, 1) + ", " + crtest::pattern(3, 0, 1) + extra + "]}";
}

TEST(CrossPatterns, LineOneDecidesTheLengthAndSpeedsAreTruncatedTowardZero) {
    CRPatternMaker m;
    const std::string odd = R"(, {"Fever": 2, "Line1_Pattern": [2, 2, 2, 2, 2, 2], "Line3_Pattern": [1, 1, 1, 1],
        "Line2_Pattern": [1, 1, 1, 1, 1, 1, 1, 1], "Line2_Speed": 3.9, "Line3_Speed": -2.5, "Line4_Gap": 33,
        "Line4_Way": 1}, {"Fever": 4, "Line1_Pattern": [0]}, {"Fever": -1})";
    ASSERT_TRUE(load(m, withLevels(odd)));
    ASSERT_EQ(m.list(2).size(), 2u);
    // Index 0 is the plain level 2 pattern that withLevels puts first; the appended one follows
    // it.
    const CRPattern& p = m.list(2)[1];
    EXPECT_EQ(p.m_linePattern[2], (std::vector<int>{1, 1, 1, 1, 0, 0})) << "a shorter line reads 0 past its end";
    EXPECT_EQ(p.m_linePattern[1].size(), 6u) << "a longer line is cut to line 1's length";
    EXPECT_EQ(p.m_linePattern[3], (std::vector<int>(6, 0))) << "a missing line is all red";
    EXPECT_EQ(p.m_lineSpeed[1], 3);
    // -2.5 is the value that tells truncation from rounding down, which would give -3, as 3.9
    // above tells it from rounding to 4.
    EXPECT_EQ(p.m_lineSpeed[2], -2);
    EXPECT_EQ(p.m_lineGap[3], 33);
    EXPECT_EQ(p.m_lineWay[3], 1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(m.list(k).size(), k == 2 ? 2u : 1u) << "levels 4 and -1 are left out";
}

TEST(CrossPatterns, FilesTheBoardCannotPlayAreRefusedWhole) {
    const std::string noLevel3 =
        "{\"Cross\": [" + crtest::pattern(0, 0, 1) + ", " + crtest::pattern(1, 0, 1) + ", " + crtest::pattern(2, 0, 1) + "]}";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a level without patterns", noLevel3},
        {"lists of four", withLevels(R"(, {"Fever": 1, "Line1_Pattern": [0, 1, 2, 0]})")},
        {"lists of another length", withLevels(R"(, {"Fever": 1, "Line1_Pattern": [0, 1, 2, 0, 1, 2, 0]})")},
        {"not JSON", "{\"Cross\": ["},
        {"no list", "{}"},
    };
    for (const auto& c : cases) {
        // A new maker for each case, so isValid and GetPattern can only reflect this one load.
        CRPatternMaker m;
        EXPECT_FALSE(load(m, c.text)) << c.what;
        EXPECT_FALSE(m.isValid()) << c.what;
        EXPECT_EQ(m.GetPattern(0), nullptr) << c.what;
    }
    // The control: the same base text with nothing appended loads, so the two length cases above
    // fail because of their appended entry.
    CRPatternMaker good;
    EXPECT_TRUE(load(good, withLevels("")));
    EXPECT_TRUE(good.isValid());
}

TEST(CrossPatterns, TheShippedFileHasEveryLevel) {
    CRPatternMaker m;
    const std::string text = eng::test::readSource("data/gamedata/common/CrossZunk_Pattern.json");
    ASSERT_TRUE(load(m, text));
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(m.list(k).empty());
}

// Each round reads the archive's member; the same bytes as the round before give the same lists,
// and changed bytes (a patch), a refused file or no file are never answered from before.
TEST(CrossPatterns, EachReadFollowsTheArchivesMemberAsItIsNow) {
    const std::string plain = withLevels("");
    // One more level 2 pattern, added at the end, makes the bytes differ and gives a list length
    // to tell the two files apart.
    const std::string more = withLevels(", " + crtest::pattern(2, 1, 1));
    eng::test::openArchive({{CRPatternMaker::kFile, plain}});
    CRPatternMaker first, second;
    first.JsonLoad();
    second.JsonLoad();
    ASSERT_TRUE(first.isValid() && second.isValid());
    // Being valid is not enough for the second read of the same bytes: its lists are compared line
    // by line with the first's.
    for (int k = 0; k < CRPatternMaker::kLevels; ++k) {
        ASSERT_EQ(second.list(k).size(), first.list(k).size()) << k;
        for (size_t i = 0; i < first.list(k).size(); ++i)
            for (int l = 0; l < CRPattern::kLines; ++l) {
                EXPECT_EQ(second.list(k)[i].m_linePattern[l], first.list(k)[i].m_linePattern[l]);
                EXPECT_EQ(second.list(k)[i].m_lineWay[l], first.list(k)[i].m_lineWay[l]);
            }
    }
    eng::test::openArchive({{CRPatternMaker::kFile, more}});
    CRPatternMaker patched;
    patched.JsonLoad();
    ASSERT_TRUE(patched.isValid());
    EXPECT_EQ(patched.list(2).size(), first.list(2).size() + 1) << "the patched file's pattern";
    EXPECT_EQ(patched.list(2).back().m_lineWay[1], 1);
    // Valid JSON without a list, opened after two good files: a maker still answering from an
    // earlier read would be valid here.
    eng::test::openArchive({{CRPatternMaker::kFile, "{}"}});
    CRPatternMaker refused;
    refused.JsonLoad();
    EXPECT_FALSE(refused.isValid());
    EXPECT_EQ(refused.GetPattern(0), nullptr);
    // The bytes from before the refusal must load again, so a refusal does not stick to later
    // reads.
    eng::test::openArchive({{CRPatternMaker::kFile, more}});
    CRPatternMaker again;
    again.JsonLoad();
    ASSERT_TRUE(again.isValid());
    EXPECT_EQ(again.list(2).size(), patched.list(2).size());
}

} // namespace
