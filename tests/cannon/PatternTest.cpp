// The pattern file: its little-endian layout, the first list of a key kept, bombs for every cell
// code but 0 and 1, and the refusal of a file the spawner could not play (then no scene at all).
#include "tests/cannon/CannonFixture.h"

#include <gtest/gtest.h>

using namespace cannontest;

namespace {
// The length comes from size(), so zero bytes inside the binary data don't end it early.
bool parse(CNPatternManager& m, const std::string& bytes) {
    return m.loadBin(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
} // namespace

// Six lists cover five keys: key 2 comes twice, and its second list differs in up (1 against 7.5)
// and in pattern count (two against one), so the checks below show which one was kept.
TEST(CannonPatterns, ReadsTheLayoutInAnyKeyOrderAndKeepsTheFirstListOfAKey) {
    Times first, later;
    first.up = 7.5f;
    first.balloonChance = 0.35f;
    later.up = 1;
    Bytes b;
    b.i32(6);
    for (int key : {4, 2, 0, 3, 1}) putList(b, key, first, {{group("01110 00000 00000 00002")}});
    putList(b, 2, later, {{group("11111 00000 00000 00000")}, {group("11111 00000 00000 00000")}});
    b.raw("trailing bytes are ignored");

    CNPatternManager m;
    ASSERT_TRUE(parse(m, b.data));
    for (int key = 0; key < 5; ++key) {
        const sPatternList* list = m.get(key);
        ASSERT_NE(list, nullptr) << key;
        EXPECT_FLOAT_EQ(list->bubbleUpDuration, 7.5f) << key;
        EXPECT_FLOAT_EQ(list->balloonAppearPercent, 0.35f) << key;
        // Not set on first, so this is the default of Times as putList wrote it.
        EXPECT_FLOAT_EQ(list->bubbleGapDuration, 0.5f) << key;
        ASSERT_EQ(list->patterns.size(), 1u) << key;
        // A list with one pattern always yields it.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(m.getPattern(key), list->patterns[0].get());
    }
    // A borrowed pointer into m's own pattern, valid while m lives. Cells run row by row, five to
    // a row, so index 19 is row 3, column 4, the trailing 2.
    const uint8_t* cells = m.get(0)->patterns[0]->targets[0]->cells;
    EXPECT_EQ(cells[1], 1);
    EXPECT_EQ(cells[0], 0);
    EXPECT_EQ(cells[19], 2);
    EXPECT_EQ(m.get(5), nullptr);
}

TEST(CannonPatterns, PicksAPatternByTheSeededDraw) {
    Bytes b;
    b.i32(5);
    for (int key = 0; key < 5; ++key)
        putList(b, key, Times(), {{group("10000 00000 00000 00000")}, {group("01000 00000 00000 00000")},
                                  {group("00100 00000 00000 00000")}});
    CNPatternManager m;
    ASSERT_TRUE(parse(m, b.data));
    // Seeded after the load, so the expected draws and the picks start from the same state.
    // getPattern must take exactly one lrand48 per call, modulo the three patterns; an extra draw
    // would shift every later pick.
    eng::Random::srand48(11);
    std::vector<long> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(eng::Random::lrand48() % 3);
    eng::Random::srand48(11);
    for (long d : draws) EXPECT_EQ(m.getPattern(1), m.get(1)->patterns[static_cast<size_t>(d)].get());
}

TEST(CannonPatterns, RefusesAFileThatIsShortLacksAKeyOrHoldsNothingToSend) {
    const std::string good = patternFile();
    Bytes missingKey;
    // The count agrees with the four lists that follow, so the absent key 3 is the sole reason to
    // refuse.
    missingKey.i32(4);
    for (int key : {0, 1, 2, 4}) putList(missingKey, key, Times(), {{group("11111 00000 00000 00000")}});
    Bytes emptyList, emptyPattern, hugeCount;
    // The three files share valid lists for keys 0 to 3 and differ in key 4 alone, which comes
    // last.
    for (Bytes* b : {&emptyList, &emptyPattern, &hugeCount}) {
        b->i32(5);
        for (int key = 0; key < 4; ++key) putList(*b, key, Times(), {{group("11111 00000 00000 00000")}});
    }
    putList(emptyList, 4, Times(), {});
    putList(emptyPattern, 4, Times(), {{}});
    // A count far beyond the bytes: refused before anything is made for it.
    hugeCount.i32(4).f32(1).f32(1).f32(1).f32(1).f32(1).f32(1).f32(1).i32(1).i32(0x7fffffff);

    // The cuts follow the layout: 4 bytes of list count, 4 of key, seven times of 4 bytes. So 4 +
    // 4 + 12 ends after the third time and 4 + 4 + 28 after the seventh.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no bytes", ""},
        {"a short list count", good.substr(0, 3)},
        {"a list cut in its times", good.substr(0, 4 + 4 + 12)},
        {"a list cut before its pattern count", good.substr(0, 4 + 4 + 28)},
        {"a pattern cut in its group", good.substr(0, good.size() - 7)},
        {"a missing key", missingKey.data},
        {"an empty list", emptyList.data},
        {"an empty pattern", emptyPattern.data},
        {"a group count past the end", hugeCount.data},
        {"a negative list count", Bytes().i32(-1).data},
    };
    for (const auto& c : cases) {
        CNPatternManager m;
        EXPECT_FALSE(parse(m, c.bytes)) << c.what;
        EXPECT_FALSE(m.isValid()) << c.what;
        // Key 0 was complete in several of these files, yet a refused load must leave none of its
        // lists behind.
        EXPECT_EQ(m.get(0), nullptr) << c.what;
        EXPECT_EQ(m.getPattern(0), nullptr) << c.what;
    }
    CNPatternManager m;
    // The uncut file loads, so the cut cases fail because of their cuts.
    EXPECT_TRUE(parse(m, good));
}

TEST(CannonPatterns, AGroupOfEmptyCellsIsAGroupLikeAnyOther) {
    Bytes b;
    b.i32(5);
    for (int key = 0; key < 5; ++key)
        putList(b, key, Times(), {{group("00000 00000 00000 00000"), group("11111 00000 00000 00000")},
                                  {group("00000 00000 00000 00000")}});
    CNPatternManager m;
    ASSERT_TRUE(parse(m, b.data));
    EXPECT_TRUE(m.isValid());
    const sPatternList* list = m.get(4);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->patterns.size(), 2u);
    // The all-zero group is kept in its place, unlike a pattern with no groups, which is refused.
    ASSERT_EQ(list->patterns[0]->targets.size(), 2u);
    EXPECT_EQ(list->patterns[0]->targets[0]->cells[0], 0);
    EXPECT_EQ(list->patterns[0]->targets[1]->cells[0], 1);
    EXPECT_EQ(list->patterns[1]->targets.size(), 1u);
}

// GoogleTest wants one fixture class per suite, so the scene tests can't share the plain
// CannonPatterns suite.
class CannonSceneTest : public CannonTest {};

TEST_F(CannonSceneTest, ARoundWhosePatternsHoldEmptyGroupsPlaysOn) {
    Bytes b;
    b.i32(5);
    for (int key = 0; key < 5; ++key)
        putList(b, key, Times(), {{group("00000 00000 00000 00000"), group("11111 00000 00000 00000"),
                                   group("00000 00000 00000 00000")}});
    openPatterns(b.data);
    CNGameLayer* game = enter();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->getSpawner()->getCurrentPattern(), nullptr);
    seconds(20);
    EXPECT_NE(g_cnGameLayer, nullptr);
}

TEST_F(CannonSceneTest, NoSceneWithoutAPlayablePatternFile) {
    // 40 bytes are 4 + 4 + 28 + 4: the file ends after the first pattern count, before any group
    // count.
    openPatterns(patternFile().substr(0, 40));
    EXPECT_EQ(CNGameScene::create(), nullptr);
    EXPECT_EQ(g_cnGameLayer, nullptr);
    // Here the archive opens but has no pattern file in it.
    eng::test::openArchive({{"gamedata/other.txt", "x"}});
    EXPECT_EQ(CNGameScene::create(), nullptr);
    // The earlier refusals must leave nothing that blocks a later create.
    openPatterns(patternFile());
    EXPECT_NE(CNGameScene::create(), nullptr);
}
