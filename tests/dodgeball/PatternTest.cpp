// The dodgeball pattern file: the key forms, "m" entries taken out of both lists in several
// patterns, levels adding up, fire-ball patterns replaced, the draws, and what is refused.
#include "Classes/games/dodgeball/FGPatternLoadLayer.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Loads small JSON texts straight into FGPatternLoadLayer and reads the resulting tables back,
// with no scene or archive. kPaths supplies the path tables, and each test adds its own
// "turn_info", whose "state" decides the level a pattern goes to. The tests then look at the
// parsed lists, at the random draws made from them, and at the tables left after a refusal.
// Objects in a pattern are indexes into the path tables, so many of the refusals are about an
// index with nothing behind it.
bool load(FGPatternLoadLayer& p, const std::string& text) {
    // Runs before every load, also on a loader that already holds tables. The last test relies on
    // init() leaving those tables in place.
    p.init();
    return p.loadFromBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Eight dog paths (indexes 0 to 7) and six miss paths (0 to 5), enough for every index used with
// them. The closing "fireBallPattern" names fire-ball patterns 0 and 1, so a text built on this
// needs at least two of them. It ends in a comma, so another key must follow.
const char* const kPaths = R"("dog_Moving": [{"strPos": [100, 400], "movPos": [100, 400]},
    {"strPos": [1, 2, 3], "movPos": [[100, 400], [300, 400]]}, {"strPos": [0, 0], "movPos": [[5, 6]]},
    {"strPos": [0, 0], "movPos": [[5, 6]]}, {"strPos": [0, 0], "movPos": [[5, 6]]}, {"strPos": [0, 0], "movPos": [[5, 6]]},
    {"strPos": [0, 0], "movPos": [[5, 6]]}, {"strPos": [0, 0], "movPos": [[5, 6]]}],
  "miss_moving": [{"strPos": [0, 0], "movPos": [[1, 1]], "speed": 1}, {"strPos": [0, 0], "movPos": [[1, 1], [2, 2]], "speed": [1, 2]},
    {"strPos": [0, 0], "movPos": [[1, 1]], "speed": [1]}, {"strPos": [0, 0], "movPos": [[1, 1]], "speed": [1]},
    {"strPos": [0, 0], "movPos": [[1, 1]], "speed": [1]}, {"strPos": [0, 0], "movPos": [[1, 1]], "speed": [1]}],
  "fireBallPattern": [0, 1],)";

TEST(DodgePatterns, MEntriesLeaveBothListsInEveryPatternAndFormsRead) {
    FGPatternLoadLayer p;
    const std::string text = std::string("{") + kPaths + R"(
      "fever_info": [{"state": "f", "multiply": 2, "clearTurn": 7}], "score_info": {"start": 5, "triple_bonus": 9},
      "turn_info": [
        {"state": "n", "pattern": [{"type": ["n", "m", "s"], "obj": [4, [2, 5], 7], "speed": 1.5},
                                  {"type": ["s", "n", "m"], "obj": [1, 2, 3]},
                                  {"type": ["m", "n"], "obj": [6, 0], "speed": 2}],
         "fireBallPattern": [{"type": ["n"], "obj": [0]}]},
        {"state": "n", "pattern": [{"type": ["n"], "obj": [1]}],
         "fireBallPattern": [{"type": ["n", "n"], "obj": [0, 1]}, {"type": ["sx", "m", "n"], "obj": [2, 4, 3]}]}],
      "miss_info": [{"state": "n", "turnCnt": [1, 3]}, {"state": "n", "turnCnt": [5]}]})";
    // The "m" first in "type" is no baby dog: its kind 3 sits among the dogs, which play refuses.
    EXPECT_FALSE(load(p, text));

    // The pattern that begins with "m" is gone, and so are the first object's fire-ball list and
    // the two info keys. What remains loads on the same loader that has just refused a file.
    const std::string playable = std::string("{") + kPaths + R"(
      "turn_info": [
        {"state": "n", "pattern": [{"type": ["n", "m", "s"], "obj": [4, [2, 5], 7], "speed": 1.5},
                                  {"type": ["s", "n", "m"], "obj": [1, 2, 3]}]},
        {"state": "n", "pattern": [{"type": ["n"], "obj": [1]}],
         "fireBallPattern": [{"type": ["n", "n"], "obj": [0, 1]}, {"type": ["sx", "m", "n"], "obj": [2, 4, 3]}]}],
      "miss_info": [{"state": "n", "turnCnt": [1, 3]}, {"state": "n", "turnCnt": [5]}]})";
    ASSERT_TRUE(load(p, playable));
    const auto& n = p.patternsOf(0);
    ASSERT_EQ(n.size(), 3u) << "two objects of one level add up";
    // Traced: types n, m, s go with objects 4, [2, 5], 7. The "m" at index 1 is taken out of both
    // lists, leaving 4 and 7 with kinds 0 (n) and 1 (s). Removing it from one list only would pair
    // 7 with the wrong kind.
    EXPECT_EQ(n[0].obj, (std::vector<int>{4, 7}));
    EXPECT_EQ(n[0].type, (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(n[0].speed, 1.5f);
    // Here the "m" has a bare number, 3, instead of a list, and it is taken out in the same way.
    EXPECT_EQ(n[1].obj, (std::vector<int>{1, 2}));
    EXPECT_EQ(n[1].type, (std::vector<int>{1, 0}));
    // This pattern has no "speed" key, which reads as 0.
    EXPECT_FLOAT_EQ(n[1].speed, 0.0f);
    // The second object of level 0 emptied its baby-dog choices; its fire-ball "m" adds one.
    ASSERT_EQ(p.missChoicesOf(0).size(), 1u);
    // The bare 4 becomes a choice of one index. The [2, 5] and 3 of the first object are no longer
    // there.
    EXPECT_EQ(p.missChoicesOf(0)[0].idx, (std::vector<int>{4}));
    ASSERT_EQ(p.fireBallPatterns().size(), 2u) << "only the last object's fire-ball patterns remain";
    EXPECT_EQ(p.fireBallPatterns()[1].obj, (std::vector<int>{2, 3}));
    // "sx" gives kind 1, the same as "s". With the "m" in the middle removed, objects 2 and 3 keep
    // kinds 1 and 0.
    EXPECT_EQ(p.fireBallPatterns()[1].type, (std::vector<int>{1, 0}));
    // Unlike the baby-dog choices, the turns of two objects of one level add up: [1, 3] and then
    // [5].
    EXPECT_EQ(p.missTurnsOf(0), (std::vector<int>{1, 3, 5}));
    EXPECT_TRUE(p.isMissionTurn(0, 3));
    // Mission turns belong to one level. Turn 3 is listed for "n", level 0, so it does not count
    // for level 1.
    EXPECT_FALSE(p.isMissionTurn(1, 3));
    ASSERT_EQ(p.dogPaths()[0].movPos.size(), 1u);
    EXPECT_EQ(p.dogPaths()[0].movPos[0], eng::Point(100, 400)) << "the flat [x, y] form is one point";
    EXPECT_EQ(p.dogPaths()[1].movPos.size(), 2u);
    EXPECT_EQ(p.dogPaths()[1].strPos, eng::Point(1, 3)) << "every number after the first is y";
    // A path of two points carries two speeds. A bare number, as in path 0, is read as a list of
    // one.
    EXPECT_EQ(p.missPaths()[1].speed, (std::vector<float>{1, 2}));
    EXPECT_EQ(p.missPaths()[0].speed, (std::vector<float>{1}));
}

TEST(DodgePatterns, DrawsAvoidTheLastIndexAndEmptyLevelsFallBackToLevelZero) {
    // A pinned seed makes the forty draws below the same on each run.
    eng::Random::pinSeed(5);
    FGPatternLoadLayer p;
    const std::string text = std::string("{") + kPaths + R"(
      "turn_info": [{"state": "n", "pattern": [{"type": ["n"], "obj": [0]}, {"type": ["n"], "obj": [1]}, {"type": ["n"], "obj": [2]}]},
        {"state": "f", "pattern": [{"type": ["n"], "obj": [3]}], "fireBallPattern": [{"type": ["n"], "obj": [0]}, {"type": ["n"], "obj": [1]}]}]})";
    ASSERT_TRUE(load(p, text));
    // No index is -1, so the first draw has nothing to collide with.
    int last = -1;
    // With three patterns, plain random draws would repeat the last one about one time in three,
    // so forty draws in a row without a repeat show that the rule is kept.
    for (int i = 0; i < 40; ++i) {
        p.getPattern(0);
        EXPECT_NE(p.getLastIndex(), last);
        last = p.getLastIndex();
    }
    // With a single pattern the last index cannot be avoided, so the no-repeat rule has to give
    // way. A loop that drew until the index changed would never end here.
    EXPECT_EQ(p.getPattern(1).obj, (std::vector<int>{3})) << "a level of one pattern gives it every time";
    // Which pattern comes is left to chance, but all three of level 0 hold one object, so the size
    // is 1 for any of them.
    EXPECT_EQ(p.getPattern(3).obj.size(), 1u) << "level 3 has none: it draws from level 0";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p.getFireBallPattern(2).obj.size(), 1u);
    // These tests have no fixture to tidy up after them, so the shared generator is released here.
    eng::Random::unpinSeed();
}

TEST(DodgePatterns, FilesThePlayCannotWalkAreRefusedAndKeepTheOldTables) {
    // One loader serves the good file and all the bad ones, so that what a refusal leaves behind
    // can be seen.
    FGPatternLoadLayer p;
    const std::string good = std::string("{") + kPaths + R"("turn_info": [{"state": "n", "pattern": [{"type": ["n"], "obj": [1]}],
        "fireBallPattern": [{"type": ["n"], "obj": [0]}, {"type": ["n"], "obj": [1]}]}]})";
    ASSERT_TRUE(load(p, good));
    // In order: a dog on path 3 when only path 0 exists; fire-ball index 1 with one pattern; an
    // empty index list; two points with one speed; a baby dog on path 4 without any miss paths; no
    // pattern for level 0, which empty levels draw from; a text as an object; an array as the
    // root; a text cut short.
    const std::string cases[] = {
        R"({"dog_Moving": [{"strPos": [0, 0], "movPos": [[1, 1]]}], "turn_info": [{"pattern": [{"type": ["n"], "obj": [3]}], "fireBallPattern": [{"type": ["n"], "obj": [0]}]}], "fireBallPattern": [0]})",
        R"({"dog_Moving": [{"strPos": [0, 0], "movPos": [[1, 1]]}], "turn_info": [{"pattern": [{"type": ["n"], "obj": [0]}], "fireBallPattern": [{"type": ["n"], "obj": [0]}]}], "fireBallPattern": [1]})",
        R"({"dog_Moving": [{"strPos": [0, 0], "movPos": [[1, 1]]}], "turn_info": [{"pattern": [{"type": ["n"], "obj": [0]}], "fireBallPattern": [{"type": ["n"], "obj": [0]}]}], "fireBallPattern": []})",
        R"({"dog_Moving": [{"strPos": [0, 0], "movPos": [[1, 1]]}], "miss_moving": [{"strPos": [0, 0], "movPos": [[1, 1], [2, 2]], "speed": 1}], "turn_info": [{"pattern": [{"type": ["n"], "obj": [0]}], "fireBallPattern": [{"type": ["n"], "obj": [0]}]}], "fireBallPattern": [0]})",
        R"({"dog_Moving": [{"strPos": [0, 0], "movPos": [[1, 1]]}], "turn_info": [{"pattern": [{"type": ["n", "m"], "obj": [0, [4]]}], "fireBallPattern": [{"type": ["n"], "obj": [0]}]}], "fireBallPattern": [0]})",
        R"({"dog_Moving": [{"strPos": [0, 0], "movPos": [[1, 1]]}], "turn_info": [{"state": "f", "pattern": [{"type": ["n"], "obj": [0]}], "fireBallPattern": [{"type": ["n"], "obj": [0]}]}], "fireBallPattern": [0]})",
        R"({"dog_Moving": [{"strPos": [0, 0], "movPos": [[1, 1]]}], "turn_info": [{"pattern": [{"type": ["n"], "obj": ["x"]}], "fireBallPattern": [{"type": ["n"], "obj": [0]}]}], "fireBallPattern": [0]})",
        R"([1, 2])",
        R"({"dog_Moving": )",
    };
    for (const std::string& c : cases) {
        EXPECT_FALSE(load(p, c)) << c;
        // The good file has eight dog paths and the refused ones have one at most, so a size of 8
        // shows that nothing was replaced or cleared.
        EXPECT_EQ(p.dogPaths().size(), 8u) << "a refused file leaves the tables as they were: " << c;
    }
}

} // namespace
