// The pattern reader: what joins which list, what is refused, and how Get picks.
#include "Classes/cardZunk/CPQueMaker.h"
#include "Classes/cGameDataFile.h"
#include "Classes/games/cGameDataAhead.h"

#include "tests/support/GameArchive.h"

#include "engine/base/BackgroundWork.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The length is passed along with the text, so an empty string is a valid input too. The reader
// comes back by value and each test owns its own.
CPQueMaker read(const std::string& text) {
    CPQueMaker maker;
    maker.loadFromText(text.data(), text.size());
    return maker;
}

// One table mixes good and bad entries to show that a refused entry does not stop the ones after
// it: the last entry is still read after a bare 7 and an empty board.
TEST(CardPattern, ReaderKeepsGoodEntriesAndSkipsBadOnes) {
    // The bad entries are deliberate, so logging to stderr is off until the end of the test.
    eng::setLogToStderr(false);
    const CPQueMaker maker = read(R"({"card": [
      {"Difficulty": [3, 7, 30], "pattern": [1,1,2,2, 0,0,0,0, 0,0,0,0, 0,0,0,0], "match": 2},
      {"Difficulty": [21], "pattern": [1,1,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0], "match": 1},
      {"Difficulty": [4], "pattern": [1,1,0,0], "match": 1},
      {"Difficulty": [25], "pattern": [1,1,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0]},
      {"Difficulty": [-1], "pattern": [1,1,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0]},
      {"Difficulty": [5], "pattern": [1,1,3,3, 0,0,0,0, 0,0,0,0, 0,0,0,0]},
      {"Difficulty": [5], "pattern": [1,1,1,2, 2,2,0,0, 0,0,0,0, 0,0,0,0]},
      {"Difficulty": [5], "pattern": [1,1,5,5, 0,0,0,0, 0,0,0,0, 0,0,0,0]},
      {"Difficulty": [5], "pattern": [1,1,"2",2, 0,0,0,0, 0,0,0,0, 0,0,0,0]},
      {"Difficulty": "5", "pattern": [1,1,2,2, 0,0,0,0, 0,0,0,0, 0,0,0,0]},
      {"Difficulty": [6], "pattern": [0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0]},
      7,
      {"Difficulty": [6], "pattern": [4,4,3,3, 2,2,1,1, 1,1,2,2, 3,3,4,4], "match": 8}
    ]})");
    // The sizes are asserted first because the checks below index into the lists. One entry naming
    // 3, 7 and 30 must appear in all three lists.
    ASSERT_EQ(maker.list(3).size(), 1u);
    ASSERT_EQ(maker.list(7).size(), 1u);
    ASSERT_EQ(maker.list(CPQueMaker::kSpecialList).size(), 2u);   // the [.., 30] entry and the 21 one
    EXPECT_EQ(maker.list(3)[0].kinds, 2);
    EXPECT_EQ(maker.list(3)[0].match, 2);
    // Index 1 is the entry for 21, which comes later in the table than the one for 30: a list
    // keeps the order of the table, not of the difficulty numbers.
    EXPECT_EQ(maker.list(CPQueMaker::kSpecialList)[1].kinds, 1);
    EXPECT_TRUE(maker.list(4).empty()) << "a short board";
    EXPECT_TRUE(maker.list(5).empty()) << "a gap, an odd group, a group above 4, a text value";
    ASSERT_EQ(maker.list(6).size(), 1u) << "only the full 4-group board; an empty board is refused";
    EXPECT_EQ(maker.list(6)[0].kinds, 4);
    // Covers the lists no entry should reach, for example through the difficulty of -1.
    for (int l = 0; l < CPQueMaker::kLists; ++l)
        if (l != 3 && l != 6 && l != 7 && l != CPQueMaker::kSpecialList) {
            EXPECT_TRUE(maker.list(l).empty()) << l;
        }
    eng::setLogToStderr(true);
}

TEST(CardPattern, BrokenTablesLeaveEveryListEmpty) {
    eng::setLogToStderr(false);
    // The texts fail at different depths: nothing at all, no JSON, a root that is a list, a "card"
    // that is a number, and no "card" key.
    for (const char* text : {"", "not json", "[]", "{\"card\": 3}", "{\"other\": []}"}) {
        const CPQueMaker maker = read(text);
        for (int l = 0; l < CPQueMaker::kLists; ++l) EXPECT_TRUE(maker.list(l).empty()) << text;
        // With no board anywhere to borrow, Get returns null for a level and for a special alike,
        // so a caller has to check the result.
        EXPECT_EQ(maker.Get(5, 0, 0), nullptr) << text;
        EXPECT_EQ(maker.Get(5, 3, 2), nullptr) << text;
    }
    eng::setLogToStderr(true);
}

// The round's scene has the table parsed ahead on the reads worker; the entry reads what the
// archive holds at the entry.
TEST(CardPattern, ATableParsedAheadGivesWhatTheArchiveHoldsAtTheEntry) {
    eng::setLogToStderr(false);
    const std::string one = R"({"card": [{"Difficulty": [3], "pattern": [1,1,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0]}]})";
    const std::string two = R"({"card": [{"Difficulty": [3], "pattern": [1,1,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0]},
                                         {"Difficulty": [3], "pattern": [1,1,2,2, 0,0,0,0, 0,0,0,0, 0,0,0,0]}]})";
    const std::string broken = "{\"card\": [";
    // The expected count follows atEntry in each row and never ahead: a result parsed from other
    // bytes must not be used. A null ahead skips the early parse.
    struct Case {
        const char* what;
        const std::string* ahead;
        const std::string* atEntry;
        size_t level3;
    } cases[] = {
        {"the same bytes", &one, &one, 1},      {"the archive patched since", &one, &two, 2},
        {"patched the other way", &two, &one, 1}, {"no parse ahead", nullptr, &two, 2},
        {"a broken table", &broken, &broken, 0}, {"a broken table mended since", &broken, &two, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ahead) {
            eng::test::openArchive({{CPQueMaker::kFile, *c.ahead}});
            cGameDataAhead::parse(CPQueMaker::kFile);
            // Waiting here makes sure the early parse has finished before the archive is swapped,
            // so a stale result really exists when load runs.
            ASSERT_TRUE(eng::waitForBackgroundWork(2000));
        }
        // Opening a second archive under the same file name plays the part of a patch arriving
        // between the early parse and the entry.
        eng::test::openArchive({{CPQueMaker::kFile, *c.atEntry}});
        CPQueMaker maker;
        maker.load();
        EXPECT_EQ(maker.list(3).size(), c.level3);
    }
    // The data file object is shared, so the last case's archive is replaced with an empty one
    // before other tests run.
    cGameDataFile::sharedGameDataFile()->openZipFromMemory(nullptr, 0);
    eng::setLogToStderr(true);
}

// All entries share one board, so "match" serves as a tag that tells which entry Get returned.
TEST(CardPattern, GetPicksByLevelSpecialAndPick) {
    const std::string board = "[1,1,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0]";
    const CPQueMaker maker = read(R"({"card": [
      {"Difficulty": [2], "pattern": )" + board + R"(, "match": 20},
      {"Difficulty": [5], "pattern": )" + board + R"(, "match": 50},
      {"Difficulty": [30], "pattern": )" + board + R"(, "match": 300},
      {"Difficulty": [31], "pattern": )" + board + R"(, "match": 301},
      {"Difficulty": [32], "pattern": )" + board + R"(, "match": 302},
      {"Difficulty": [33], "pattern": )" + board + R"(, "match": 303}
    ]})");
    struct Case {
        int level, special, pick;
        int match;   // -1: any special
    };
    // Pick counts from 0 in table order, so pick 2 gives the entry tagged 302. For level 4 the
    // lower level 2 wins over level 5, although 5 is closer.
    const Case cases[] = {
        {5, 0, 0, 50},   // the level's own list, never a special
        {5, 0, 2, 50},   // pick matters only for specials
        {5, 3, 2, 302},  // the third special, whatever the level
        {1, 3, 2, 302},
        {4, 0, 0, 20},   // an empty level borrows the nearest lower one
        {20, 0, 0, 50},
        {1, 0, 0, 20},   // nothing lower: the nearest higher
        {5, 3, 0, -1},
    };
    // A fixed seed makes the random choice of the last row the same on each run.
    eng::Random::srand(3);
    for (const Case& c : cases) {
        const CPQue* que = maker.Get(c.level, c.special, c.pick);
        ASSERT_NE(que, nullptr);
        if (c.match >= 0) {
            EXPECT_EQ(que->match, c.match) << c.level << "/" << c.special << "/" << c.pick;
        } else {
            EXPECT_GE(que->match, 300);
        }
    }
}

// Pick 2 needs a third special. With two in the table Get must fall back to a random one instead
// of reading past the list.
TEST(CardPattern, FewerThanThreeSpecialsMakeTheItemPickRandom) {
    const CPQueMaker maker = read(R"({"card": [
      {"Difficulty": [30], "pattern": [1,1,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0], "match": 1},
      {"Difficulty": [31], "pattern": [2,2,1,1, 0,0,0,0, 0,0,0,0, 0,0,0,0], "match": 2}
    ]})");
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 40; ++i) {
        const CPQue* que = maker.Get(1, 3, 2);
        ASSERT_NE(que, nullptr);
        // The match values 1 and 2 serve directly as indexes, which is why slot 0 stays unused.
        seen[que->match] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2]);
}

TEST(CardPattern, TheShippedTableFitsTheRound) {
    const std::string path = std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/common/card_pattern.json";
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string text;
    char buf[4096];
    // Reads blocks of up to 4096 bytes and appends only the n bytes received, so a short last
    // block adds no stale data.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    const CPQueMaker maker = read(text);
    // Get would borrow a board from another level without complaint, so a missing level has to be
    // caught here.
    for (int level = 1; level <= 20; ++level) EXPECT_FALSE(maker.list(level).empty()) << level;
    // Three is the least that lets the game item get its third special instead of a random one.
    EXPECT_GE(maker.list(CPQueMaker::kSpecialList).size(), 3u);
    for (const CPQue& q : maker.list(1)) EXPECT_EQ(q.kinds, 2);
    for (const CPQue& q : maker.list(20)) EXPECT_EQ(q.kinds, 4);
}

} // namespace
