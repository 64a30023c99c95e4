// The ladder patterns: what the loader keeps and refuses, the choice by fever and level, and the
// sky's scroll over its start and loop maps.
#include "tests/ladderzunk/LadderFixture.h"

#include "Classes/ladderZunk/LDGameBg.h"
#include "Classes/ladderZunk/LDPatternMaker.h"
#include "tests/support/GameArchive.h"

#include "engine/tilemap/TMXTiledMap.h"

#include <set>

namespace {

// Passes the pointer together with the size, so the loader gets exactly these bytes and needs no
// terminator; the result is the loader's own verdict on the whole text.
bool load(LDPatternMaker& m, const std::string& text) {
    return m.loadFromBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Puts the extra text just before the last two characters of the plain file, which have to be the
// brackets closing the list and the object. The extra must therefore begin with a comma, and a
// line break at the end of the plain text would put it in the wrong place.
std::string withExtra(const std::string& extra) {
    std::string s = ldtest::plainPatterns();
    s.insert(s.size() - 2, extra);
    return s;
}

TEST(LadderPatterns, RecordsOutsideTheFeverStatesAreLeftOutAndTheRestLoad) {
    LDPatternMaker m;
    // 4 and -1 lie just outside the states 0 to 3. Loading still succeeds, and each state keeps
    // the two records of the plain file.
    ASSERT_TRUE(load(m, withExtra(R"(, {"Fever": 4, "Level": 0, "Pattern": [2]}, {"Fever": -1, "Level": 0, "Pattern": [2]})")));
    for (int f = 0; f < LDPatternMaker::kFevers; ++f) EXPECT_EQ(m.list(f).size(), 2u) << f;
}

TEST(LadderPatterns, ARequestReturnsOnlyItsFeverAndLevelAndEarlierRecordsStayUsable) {
    LDPatternMaker m;
    // One extra record matches the request made below and one differs only in its level, so a
    // choice that looked at the fever alone would be caught.
    ASSERT_TRUE(load(m, withExtra(R"(, {"Fever": 2, "Level": 1, "Pattern": [3, 3]}, {"Fever": 2, "Level": 0, "Pattern": [4]})")));
    std::set<const LDPattern*> seen;
    // With two equally likely records, the chance that 40 draws show only one of them is 2 in
    // 2^40, so the count below does not fail by luck.
    for (int n = 0; n < 40; ++n) {
        const LDPattern* p = m.GetRandomPattern(2, 1);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_fever, 2);
        EXPECT_EQ(p->m_level, 1);
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 2u) << "both level-1 records of fever 2 come up";
    const LDPattern* first = m.GetRandomPattern(0, 0);
    // A copy of the values, while first still points at the maker's own record; comparing the two
    // after another choice shows whether that record changed.
    const std::vector<int> values = first->m_pattern;
    m.GetRandomPattern(3, 1);
    EXPECT_EQ(first->m_pattern, values) << "a record handed out is not overwritten by the next choice";
}

TEST(LadderPatterns, FilesTheBoardCannotPlayAreRefusedWhole) {
    // Where a case builds on the plain file, one added record is its sole fault, so the refusal
    // can come from nothing else. Six entries are too few for fever 0, level 0 only: a one-entry
    // pattern at fever 2 loads in the test above.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"Ladder\": ["},
        {"no patterns", "{}"},
        {"an opening pattern of six", withExtra(R"(, {"Fever": 0, "Level": 0, "Pattern": [1, 1, 1, 1, 1, 1]})")},
        {"an empty pattern", withExtra(R"(, {"Fever": 1, "Level": 1, "Pattern": []})")},
        {"a rung type the file cannot hold", withExtra(R"(, {"Fever": 3, "Level": 0, "Pattern": [9]})")},
        {"no level-1 pattern of fever 3",
         R"({"Ladder": [{"Fever": 0, "Level": 0, "Pattern": [1,1,1,1,1,1,1]}, {"Fever": 0, "Level": 1, "Pattern": [1]},
            {"Fever": 1, "Level": 0, "Pattern": [1]}, {"Fever": 1, "Level": 1, "Pattern": [1]},
            {"Fever": 2, "Level": 0, "Pattern": [1]}, {"Fever": 2, "Level": 1, "Pattern": [1]},
            {"Fever": 3, "Level": 0, "Pattern": [1]}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LDPatternMaker m;
        EXPECT_FALSE(load(m, c.text));
        EXPECT_FALSE(m.isValid());
        EXPECT_EQ(m.GetRandomPattern(0, 0), nullptr) << "an empty maker answers nothing";
    }
}

// Each round reads the archive's member; the same bytes as the round before give the same
// lists, and changed bytes (a patch), a refused file or no file are never answered from before.
TEST(LadderPatterns, EachReadFollowsTheArchivesMemberAsItIsNow) {
    const std::string plain = ldtest::plainPatterns();
    const std::string more = withExtra(R"(, {"Fever": 2, "Level": 1, "Pattern": [4, 4]})");
    eng::test::openArchive({{LDPatternMaker::kFile, plain}});
    LDPatternMaker first, second;
    first.JsonLoad();
    second.JsonLoad();
    ASSERT_TRUE(first.isValid() && second.isValid());
    for (int f = 0; f < LDPatternMaker::kFevers; ++f) {
        // Stops the test on different sizes, because the loop below uses the first list's indexes
        // on the second.
        ASSERT_EQ(second.list(f).size(), first.list(f).size()) << f;
        for (size_t i = 0; i < first.list(f).size(); ++i) EXPECT_EQ(second.list(f)[i].m_pattern, first.list(f)[i].m_pattern);
    }
    eng::test::openArchive({{LDPatternMaker::kFile, more}});
    LDPatternMaker patched;
    patched.JsonLoad();
    ASSERT_TRUE(patched.isValid());
    EXPECT_EQ(patched.list(2).size(), first.list(2).size() + 1) << "the patched file's record";
    // This refusal sits between two reads of the same good bytes, so the last read also shows that
    // a refused file leaves nothing behind.
    eng::test::openArchive({{LDPatternMaker::kFile, "{}"}});
    LDPatternMaker refused;
    refused.JsonLoad();
    EXPECT_FALSE(refused.isValid());
    EXPECT_EQ(refused.GetRandomPattern(0, 0), nullptr);
    eng::test::openArchive({{LDPatternMaker::kFile, more}});
    LDPatternMaker again;
    again.JsonLoad();
    ASSERT_TRUE(again.isValid());
    EXPECT_EQ(again.list(2).size(), patched.list(2).size());
    EXPECT_NE(again.GetRandomPattern(2, 1), nullptr);
}

using ldtest::LadderTest;

TEST_F(LadderTest, TheAssetFileStandsInForTheArchiveAndTheShippedFileLoads) {
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->patterns().isValid());
    // The shipped file passes through the same checks as the refused cases, so an edit to it that
    // the loader would reject fails here.
    LDPatternMaker shipped;
    EXPECT_TRUE(load(shipped, eng::test::readSource("data/gamedata/common/LadderZunk_Pattern.json")));
}

TEST_F(LadderTest, TheSkyScrollsAtThreeQuartersAndTurnsToTheLoopMaps) {
    LDGameBg* sky = LDGameBg::create();
    ASSERT_NE(sky, nullptr);
    // Holds a reference for the length of the test; the release at the end gives it back.
    sky->retain();
    EXPECT_TRUE(sky->startMap() && sky->startMap()->isSeamFix()) << "the start map has the seam fix";
    EXPECT_FALSE(sky->loopMap(0)->isSeamFix());
    // A start map of 400 and loop maps of 800. At 800 the sky has moved 800 * 3/4 = 600: the start
    // map is at -600, the first loop map at 400 - 600 = -200 and the second 800 above it, at 600.
    sky->setHeights(400, 800);
    EXPECT_EQ(sky->ScrollXY(800), 800);
    EXPECT_FLOAT_EQ(sky->startY(), -600);
    EXPECT_FLOAT_EQ(sky->loopY(0), -200);
    EXPECT_FLOAT_EQ(sky->loopY(1), 600);
    // 1600 * 3/4 = 1200 is the start map and one whole loop map, 400 + 800. There the scroll
    // restarts at 0, with the loop maps at 0 and 800.
    EXPECT_EQ(sky->ScrollXY(1600), 0);
    EXPECT_TRUE(sky->isLoop());
    EXPECT_FLOAT_EQ(sky->loopY(0), 0);
    EXPECT_FLOAT_EQ(sky->loopY(1), 800);
    // In the loop 1200 * 3/4 = 900, which is 100 past one loop map of 800, so the maps stand at
    // -100 and 700.
    EXPECT_EQ(sky->ScrollXY(1200), 1200);
    EXPECT_FLOAT_EQ(sky->loopY(0), -100);
    EXPECT_FLOAT_EQ(sky->loopY(1), 700);
    sky->release();
}

} // namespace
