// The question pool: what a draw returns for a combo count, the bonus draws, the rotation of
// served questions, the key sets with their trap answers and answer-position memory, and the
// rows of a downloaded table that cannot be shown.
#include "tests/math/MathFixture.h"

#include "engine/base/Json.h"
#include "engine/platform/Log.h"

#include <climits>

namespace mathtest {
namespace {

// Level table [3, 6, 10]: level 1 has a sum and a difference, level 2 a sum, level 3 a sum
// and two divisions.
const char* const kPool = R"({"levelTable": [3, 6, 10], "keypluslevel": 1, "question": [
  {"level": 1, "agr1": 3, "agr2": 4, "sign": 0, "trap": [5, 6, 8, 9]},
  {"level": 1, "agr1": 9, "agr2": 2, "sign": 1, "trap": [5, 6, 8, 9]},
  {"level": 2, "agr1": 6, "agr2": 7, "sign": 2, "trap": [40, 41, 43, 44]},
  {"level": 3, "agr1": 12, "agr2": 9, "sign": 0, "trap": [19, 20, 22, 23]},
  {"level": 3, "agr1": 56, "agr2": 8, "sign": 3, "trap": [5, 6, 8, 9]},
  {"level": 3, "agr1": -42, "agr2": 6, "sign": 3, "trap": [-8, -6]}]})";

// Checks how questions are loaded, drawn and turned into key sets, working through the shared
// questionGenerator_ object. SetUp() empties that object and fills it with six small questions, so
// a test starts from known content in a shuffled order. Draws change state: a served question
// moves to the back and the draw count leads up to the next bonus question, so the order of get()
// calls within a test matters. Tests that need another table call destroy() before they load it,
// and order() turns the pool into numbers that can be compared before and after a step.
class QuestionPoolTest : public MathTest {
protected:
    void SetUp() override {
        MathTest::SetUp();
        questionGenerator_.destroy();
        ASSERT_EQ(6u, questionGenerator_.loadFromData(kPool, std::strlen(kPool)));
        questionGenerator_.load();   // a full pool: only the round's memory starts again
    }
    static std::vector<int> order() {
        std::vector<int> v;
        // Result and sign together tell the six questions apart: 3+4 gives 70, 9-2 gives 71 and
        // 56/8 gives 73, although all three results are 7. The number rests on content, so orders
        // can be compared across a reload, where pointers could not.
        for (MTQuestion* q : questionGenerator_.getPool()) v.push_back(q->getResult() * 10 + q->getSign());
        return v;
    }
};

TEST_F(QuestionPoolTest, ADrawServesTheLevelOfTheCountAndDivisionOnlyOnEveryFourthCountOfTheLastLevel) {
    struct Case { int count; int level; bool division; };
    // With the table [3, 6, 10], counts below 3 give level 0, counts below 6 give level 1 and the
    // rest stay at level 2, even past 10. The level-2 counts that expect a division lie a multiple
    // of four away from the last entry: 6 = 10 - 4, 14 = 10 + 4, 18 = 10 + 8 and 42 = 10 + 32.
    // Count 10 itself expects none.
    const Case cases[] = {{0, 0, false}, {2, 0, false},  {3, 1, false},  {5, 1, false},  {6, 2, true},
                          {7, 2, false}, {10, 2, false}, {13, 2, false}, {14, 2, true},  {18, 2, true},
                          {11, 2, false}, {40, 2, false}, {42, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(c.level, questionGenerator_.getLevel(c.count));
        MTQuestion* q = questionGenerator_.get(c.count);
        ASSERT_NE(nullptr, q);
        // The table text numbers its levels from 1 and the loaded question from 0, so a row with
        // level 3 answers to level 2 here.
        EXPECT_EQ(c.level, q->getLevel());
        EXPECT_EQ(c.division, q->getSign() == MTQuestion::kDiv);
        EXPECT_EQ(q, questionGenerator_.getPool().back()) << "a served question moves to the back";
    }
    questionGenerator_.destroy();
    EXPECT_EQ(0, questionGenerator_.getLevel(99)) << "an empty table gives level 0";
    EXPECT_EQ(nullptr, questionGenerator_.get(0)) << "an empty pool gives no question";
}

TEST_F(QuestionPoolTest, QuestionsOfOneLevelComeRoundInPoolOrderAndAMissingKindLeavesThePoolAlone) {
    MTQuestion* first = questionGenerator_.get(0);
    MTQuestion* second = questionGenerator_.get(0);
    EXPECT_NE(first, second);
    EXPECT_EQ(first, questionGenerator_.get(0)) << "the third level-1 draw is the first again";

    // Level 2 has no division: a count that wants one gets the front question, in place.
    const char* noDivision = R"({"levelTable": [3, 6], "question": [
      {"level": 1, "agr1": 1, "agr2": 1, "sign": 0, "trap": [1, 3]},
      {"level": 2, "agr1": 2, "agr2": 2, "sign": 0, "trap": [3, 5]}]})";
    questionGenerator_.destroy();
    ASSERT_EQ(2u, questionGenerator_.loadFromData(noDivision, std::strlen(noDivision)));
    const std::vector<int> before = order();
    // The front is noted before the draw. The two questions have different order() values (20 and
    // 40), so a draw that moved the front one to the back would show up in the comparison below.
    MTQuestion* front = questionGenerator_.getPool().front();
    EXPECT_EQ(front, questionGenerator_.get(10)) << "count 10 = 6 + 4 wants a division";
    EXPECT_EQ(before, order());
}

TEST_F(QuestionPoolTest, EveryFifthDrawHidesAnOperandWhichBecomesTheAnswer) {
    for (int draw = 1; draw <= 10; ++draw) {
        SCOPED_TRACE(draw);
        // Two questions share this level and take turns, so draw 5 hides a part of one and draw 10
        // a part of the other. That way both the sum and the difference branch below are reached.
        // Draws 6 to 9 also show that a question served as a bonus comes back as an ordinary one.
        MTQuestion* q = questionGenerator_.get(0);
        ASSERT_NE(nullptr, q);
        EXPECT_EQ(draw % 5 == 0, q->isBonus());
        if (!q->isBonus()) {
            EXPECT_EQ(q->getResult(), q->getAnswer());
            continue;
        }
        // Which operand is hidden is left open, so both texts are accepted. Both questions of this
        // level have the result 7, and that stays visible while the answer becomes the missing
        // operand, such as 3 for "?+4=7".
        const bool firstHidden = q->getBlank() == 1;
        const std::string text = q->getExpress();
        if (q->getSign() == MTQuestion::kAdd) {
            EXPECT_EQ(firstHidden ? "?+4=7" : "3+?=7", text);
            EXPECT_EQ(firstHidden ? 3 : 4, q->getAnswer());
        } else {
            EXPECT_EQ(firstHidden ? "?-2=7" : "9-?=7", text);
            EXPECT_EQ(firstHidden ? 9 : 2, q->getAnswer());
        }
    }
    questionGenerator_.load();
    EXPECT_EQ(0, questionGenerator_.getDrawCount()) << "a new round counts its draws again";
}

TEST_F(QuestionPoolTest, ThePoolIsShuffledOnceAndKeepsItsOrderAcrossRounds) {
    const std::vector<int> shuffled = order();
    questionGenerator_.load();
    questionGenerator_.load();
    EXPECT_EQ(shuffled, order());
    // A second read of the same file with another seed gives another order at some seed.
    bool differs = false;
    // Six questions have 720 orders, so a single other seed could give the same one by chance.
    // Trying up to 19 seeds and stopping at the first difference keeps the test from depending on
    // one lucky value.
    for (long seed = 1; seed < 20 && !differs; ++seed) {
        questionGenerator_.destroy();
        // The seed has to be set before the load, because the shuffle happens while the table is
        // read.
        eng::Random::pinSeed(seed);
        questionGenerator_.loadFromData(kPool, std::strlen(kPool));
        differs = order() != shuffled;
    }
    EXPECT_TRUE(differs);
}

TEST_F(QuestionPoolTest, KeySetsHoldTheAnswerAndDistinctTrapsInAscendingOrder) {
    struct Case { const char* question; unsigned n; std::vector<std::string> anyOf; size_t size; };
    // The size is the smaller of n and the number of distinct values among the answer and its
    // traps. For 3+4 with traps [7, 7] and n = 3 just "7" is left, and with [8, 8, 7] the set is
    // "7" and "8".
    const Case cases[] = {
        {R"({"level": 1, "agr1": 3, "agr2": 4, "sign": 0, "trap": [5, 6, 8, 9]})", 1, {"7"}, 1},
        {R"({"level": 1, "agr1": 3, "agr2": 4, "sign": 0, "trap": [5, 6, 8, 9]})", 2, {"5", "6", "7", "8", "9"}, 2},
        {R"({"level": 1, "agr1": 3, "agr2": 4, "sign": 0, "trap": [5, 6, 8, 9]})", 3, {"5", "6", "7", "8", "9"}, 3},
        {R"({"level": 1, "agr1": 3, "agr2": 4, "sign": 0, "trap": [7, 7]})", 3, {"7"}, 1},
        {R"({"level": 1, "agr1": 3, "agr2": 4, "sign": 0, "trap": [8, 8, 7]})", 3, {"7", "8"}, 2},
        {R"({"level": 1, "agr1": 3, "agr2": 4, "sign": 0})", 2, {"7"}, 1},
        {R"({"level": 3, "agr1": -42, "agr2": 6, "sign": 3, "trap": [-8, -6, 12]})", 3, {"-8", "-7", "-6", "12"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        Json::Value v;
        ASSERT_TRUE(eng::parseJson(c.question, v));
        MTQuestion q;
        ASSERT_TRUE(q.set(v));
        // The old entry proves that getKeys() replaces the content of the vector: "left over" is
        // in none of the anyOf lists, so it would fail the check below.
        std::vector<std::string> keys{"left over"};
        // The memory of answer places is cleared so that an earlier key set cannot influence which
        // traps are picked.
        questionGenerator_.clearKeySeqIdx();
        q.getKeys(keys, c.n);
        ASSERT_EQ(c.size, keys.size());
        EXPECT_NE(keys.end(), std::find(keys.begin(), keys.end(), std::to_string(q.getAnswer())));
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_NE(c.anyOf.end(), std::find(c.anyOf.begin(), c.anyOf.end(), keys[i]));
            if (i > 0) {
                // Keys are compared as numbers, because as text "-6" would sort before "-8" and
                // "12" before "5".
                EXPECT_LT(std::atoi(keys[i - 1].c_str()), std::atoi(keys[i].c_str()));
            }
        }
    }
}

TEST_F(QuestionPoolTest, AnAnswerOnOneOfTwoKeysFourTimesRunningMovesToTheOtherKey) {
    Json::Value v;
    ASSERT_TRUE(eng::parseJson(R"({"level": 1, "agr1": 3, "agr2": 4, "sign": 0, "trap": [1, 9]})", v));
    MTQuestion q;
    ASSERT_TRUE(q.set(v));
    std::vector<std::string> keys;
    struct Case { int stood; unsigned n; std::vector<std::string> keys; };
    // The answer is 7 with one trap below it and one above. If it stood on key 0, the lower trap 1
    // has to be picked to push it to key 1; if it stood on key 1, the upper trap 9 pulls it back
    // to key 0. With three keys both traps are used, and ascending order leaves the middle as the
    // one possible place.
    const Case cases[] = {{0, 2, {"1", "7"}}, {1, 2, {"7", "9"}}, {0, 3, {"1", "7", "9"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stood);
        questionGenerator_.clearKeySeqIdx();
        for (int i = 0; i < 3; ++i) questionGenerator_.setKeySeqIdx(c.stood);
        EXPECT_EQ(-1, questionGenerator_.getUnableKeyIdx()) << "three in a row are not enough";
        questionGenerator_.setKeySeqIdx(c.stood);
        EXPECT_EQ(c.stood, questionGenerator_.getUnableKeyIdx());
        q.getKeys(keys, c.n);
        EXPECT_EQ(c.keys, keys);
    }
    // The key set just built put the answer on a new place: the memory starts again.
    EXPECT_EQ(-1, questionGenerator_.getUnableKeyIdx());
}

TEST_F(QuestionPoolTest, RowsThatCannotBeShownAreLeftOutWithALogLine) {
    const char* table = R"({"levelTable": [5], "keypluslevel": "one", "question": [
      {"level": 1, "agr1": 3, "agr2": 4, "sign": 4, "trap": [5]},
      {"level": 1, "agr1": 3, "agr2": 4, "sign": -1, "trap": [5]},
      {"level": 1, "agr1": 3, "agr2": 0, "sign": 3, "trap": [5]},
      {"level": 1, "agr1": -2147483648, "agr2": -1, "sign": 3, "trap": [5]},
      {"level": 1, "agr1": 2147483647, "agr2": 2, "sign": 2, "trap": [5]},
      {"level": 1, "agr1": "3", "agr2": 4, "sign": 0, "trap": [5]},
      {"agr1": 3, "agr2": 4, "sign": 0},
      {"level": -2147483648, "agr1": 3, "agr2": 4, "sign": 0},
      [1, 2],
      {"level": 1, "agr1": 8, "agr2": 2, "sign": 3, "trap": [3, "5", 6]}]})";
    questionGenerator_.destroy();
    // The capture has to exist before the load, since the messages checked below are written while
    // the rows are read.
    eng::ScopedLogCapture log;
    // Ten rows go in and one stays. Two of the others are limits of int arithmetic: -2147483648 /
    // -1 would be 2147483648, one above the largest int, and 2147483647 * 2 overflows as well.
    ASSERT_EQ(1u, questionGenerator_.loadFromData(table, std::strlen(table)));
    EXPECT_TRUE(log.contains("sign outside 0 to 3"));
    EXPECT_TRUE(log.contains("division by zero"));
    EXPECT_TRUE(log.contains("result outside the integer range"));
    EXPECT_TRUE(log.contains("not an integer"));
    EXPECT_TRUE(log.contains("level below 1"));
    EXPECT_TRUE(log.contains("keypluslevel"));
    EXPECT_EQ(MTQuesionGenerator::kDefaultKeyPlusLevel, questionGenerator_.getKeypluslevel());
    MTQuestion* kept = questionGenerator_.get(0);
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(4, kept->getAnswer());
    EXPECT_EQ((std::vector<int>{3, 6}), kept->getTraps()) << "a trap that is not an integer is dropped";

    // Three ways to end with an empty pool: text that breaks off, a root that is an array instead
    // of an object, and a valid table whose one row divides by zero.
    const char* broken[] = {"{\"question\": [", "[1, 2]", R"({"question": [{"level": 1, "agr1": 1, "agr2": 0, "sign": 3}]})"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        questionGenerator_.destroy();
        EXPECT_EQ(0u, questionGenerator_.loadFromData(text, std::strlen(text)));
        EXPECT_EQ(nullptr, questionGenerator_.get(0));
    }
}

TEST_F(QuestionPoolTest, TheShippedTableServesEveryLevelWithTrapsOnBothSides) {
    questionGenerator_.destroy();
    // load() reads the archive here because destroy() left the pool empty; with a full pool it
    // would keep the questions from SetUp().
    questionGenerator_.load();   // from the archive of the fixture
    ASSERT_GE(questionGenerator_.getPool().size(), 30u);
    EXPECT_EQ((std::vector<int>{5, 12, 20}), questionGenerator_.getLevelTable());
    EXPECT_EQ(1, questionGenerator_.getKeypluslevel());
    int perLevel[3] = {0, 0, 0}, divisions = 0;
    for (MTQuestion* q : questionGenerator_.getPool()) {
        // These two checks must stop the test on failure, because the level is used as an index
        // into perLevel right after them.
        ASSERT_GE(q->getLevel(), 0);
        ASSERT_LT(q->getLevel(), 3);
        ++perLevel[q->getLevel()];
        if (q->getSign() == MTQuestion::kDiv) {
            ++divisions;
            EXPECT_EQ(2, q->getLevel()) << "divisions only at the last level";
        }
        bool below = false, above = false;
        for (int t : q->getTraps()) {
            below = below || t < q->getResult();
            above = above || t > q->getResult();
        }
        // Traps on both sides are what lets a two-key set place the answer on either key. With
        // larger traps alone it would stand on key 0 each time and could not be moved away.
        EXPECT_TRUE(below && above) << q->getExpress();
    }
    for (int n : perLevel) EXPECT_GE(n, 10);
    EXPECT_GE(divisions, 4);
}

} // namespace
} // namespace mathtest
