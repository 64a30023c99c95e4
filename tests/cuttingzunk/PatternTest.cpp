// The wave file: the order each state's waves are served in, the paths a wave draws, and the
// downloaded entries the loader refuses.
#include "tests/gameui/GameUIFixture.h"

#include "Classes/cuttingZunk/CUTBubblePatternMaker.h"

#include "engine/platform/Random.h"

#include <set>

namespace {

// Points 1-90 start path i at x = i + 1; point 91 is the bend of every odd path, 92 the end.
// Waves: 0-3 one bubble each (told apart by their gap), 4 picks 3 of the first ten, 5 three
// ordered paths from 80, 100-105 state 1's six, 300 the last count's.
std::string smallFile(const std::string& extraOrder = "") {
    // Point 0 is the origin, which as a mid point means no bend. For points 1 to 90 the x equals
    // the index, so the start x of a drawn path tells which path it is.
    std::string points = "\"position\": [{\"pos\": [0, 0]}";
    for (int i = 1; i <= 90; ++i) points += ",{\"pos\": [" + std::to_string(i) + ", -50]}";
    points += R"(, {"pos": [200, 400]}, {"pos": [300, -50]}])";
    std::string paths = "\"moveTo\": [";
    for (int i = 0; i < 90; ++i) {
        if (i) paths += ",";
        paths += "{\"strPos\": " + std::to_string(1 + i) + ", \"midPos\": " + std::to_string(i % 2 ? 91 : 0) +
                 ", \"endPos\": 92}";
    }
    paths += "]";
    std::string waves = "\"pattern\": [";
    // Each wave's gap is its number plus one, so the gap alone identifies the wave that GetTurn
    // served. State 1's waves below carry 11 to 16 in the same way.
    for (int i = 0; i < 4; ++i)
        waves += "{\"idx\": " + std::to_string(i) + ", \"bubble\": 1, \"range\": [0, 0], \"gap\": " + std::to_string(i + 1) + "},";
    waves += R"({"idx": 4, "bubble": 3, "range": [0, 9], "gap": 5, "speed": 3, "bubbledelay": 0.2},
                {"idx": 5, "bubble": 3, "range": [80, 82], "gap": 6})";
    for (int i = 0; i < 6; ++i)
        waves += ",{\"idx\": " + std::to_string(100 + i) + ", \"bubble\": 2, \"range\": [10, 20], \"gap\": " +
                 std::to_string(11 + i) + "}";
    waves += R"(, {"idx": 300, "bubble": 7, "range": [73, 79], "gap": 0.5}])";
    // State 2 ends with 400, which no wave carries, and state 3 is not listed at all; both gaps
    // are used by the cases below.
    std::string order = R"("patternOrder": [{"state": 0, "pattern": [0, 1, 2, 3]}, {"state": 1, "pattern": [100, 101, 102, 103, 104, 105]},
                          {"state": 2, "pattern": [4, 5, 400]}, {"state": 4, "pattern": [300]})" + extraOrder + "]";
    return "{" + points + "," + paths + "," + waves + "," + order + "}";
}

class PatternTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        // Drawing paths from a range is random, so the seed is pinned before a test loads or
        // draws, and TearDown frees it again for the tests that follow.
        eng::Random::pinSeed(3);
    }
    void TearDown() override {
        eng::Random::unpinSeed();
        GameUITest::TearDown();
    }
    void load(const std::string& text) { maker.loadFromText(text.data(), text.size()); }
    CUTBubblePatternMaker maker;
};

TEST_F(PatternTest, EachStateIsPlayedInOrderWrapsAndRestartsOnAChange) {
    load(smallFile());
    std::vector<double> gaps;
    // The fifth turn wraps round to the first of the four waves.
    for (int i = 0; i < 5; ++i) gaps.push_back(maker.GetTurn(0, false).gap);
    EXPECT_EQ(gaps, (std::vector<double>{1, 2, 3, 4, 1}));
    EXPECT_EQ(maker.GetTurn(1, false).gap, 11);
    // Had state 0 gone on where it stopped, this would be its second wave with gap 2.
    EXPECT_EQ(maker.GetTurn(0, false).gap, 1) << "back to state 0: its first wave again";

    // With true the state asked for is passed over: state 1 becomes the current one and its sixth
    // wave is served, 11 + 5 = 16. The position then stands at 6, past the last wave.
    CUTbubble_pattern& forced = maker.GetTurn(0, true);
    EXPECT_EQ(forced.gap, 16) << "the forced wave is state 1's sixth";
    EXPECT_EQ(maker.getCurrentState(), 1);
    EXPECT_EQ(maker.getPosition(), 6);
    // The forced wave left the maker in state 1, so asking for state 0 is a change and starts it
    // from its first wave.
    EXPECT_EQ(maker.GetTurn(0, false).gap, 1);
}

TEST_F(PatternTest, ShortRangesAreShuffledAndRangesFrom73KeepTheirOrder) {
    load(smallFile());
    const std::vector<CUTbubble_Pos>& paths = maker.getPaths();
    CUTbubble_pattern& four = maker.GetTurn(2, false);
    // A copy, because GetTurn returns a reference into the maker and the file is loaded again
    // before the comparison at the end.
    const std::vector<CUTbubble_Pos> first(four.positions);
    ASSERT_EQ(four.positions.size(), 3u);
    // Every path starts at its own x, so three different values mean that no path was drawn twice.
    std::set<float> drawn;
    for (const CUTbubble_Pos& p : four.positions) {
        EXPECT_GE(p.start.x, 1);
        EXPECT_LE(p.start.x, 10) << "from the range [0, 9]";
        drawn.insert(p.start.x);
    }
    EXPECT_EQ(drawn.size(), 3u) << "three different paths";
    CUTbubble_pattern& five = maker.GetTurn(2, false);
    ASSERT_EQ(five.positions.size(), 3u);
    // The range [80, 82] lies beyond 73, so the bubbles take paths 80, 81 and 82 in that order.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(five.positions[j].start, paths[80 + j].start) << j;
    EXPECT_EQ(paths[80].mid, eng::Point()) << "a mid point of 0 gives a straight flight";
    EXPECT_EQ(paths[81].mid, eng::Point(200, 400));
    EXPECT_EQ(paths[81].end, eng::Point(300, -50));

    // The third entry of state 2 is the number 400. The turn is still answered, with an empty
    // wave.
    CUTbubble_pattern& none = maker.GetTurn(2, false);
    EXPECT_EQ(none.bubble, 0) << "a number of 400 or more is a wave of no bubbles";
    EXPECT_EQ(none.gap, 0);
    EXPECT_TRUE(none.positions.empty());

    // The maker reseeds before each draw (from the clock, here the pinned seed's stream): the
    // seed pinned again replays the same order.
    eng::Random::pinSeed(3);
    // Loading again takes the maker back to the first wave of state 2, so the pinned seed meets
    // the same calls in the same order as at the start of the test.
    load(smallFile());
    CUTbubble_pattern& again = maker.GetTurn(2, false);
    for (size_t j = 0; j < first.size(); ++j) EXPECT_EQ(again.positions[j].start, first[j].start);
}

// One bad entry costs only itself and what depends on it. In the first case path 1 names point 9
// of a list of two, so the wave on that path goes and gaps 1 and 3 remain. In the second, three
// bubbles do not fit the two paths of [0, 1], [1, 5] runs past the paths and [1, 0] runs
// backwards, which leaves gap 4. In the third, only number 100 names a wave of state 1.
TEST_F(PatternTest, DownloadedEntriesThatCannotBePlayedAreSkipped) {
    struct Case {
        const char* what;
        std::string file;
        int state;
        std::vector<double> gaps;   // the waves the state serves, by gap, in order
    } cases[] = {
        {"a path with a point outside the list", R"({"position": [{"pos": [1, 1]}, {"pos": [2, 2]}],
            "moveTo": [{"strPos": 0, "endPos": 1, "midPos": 0}, {"strPos": 0, "endPos": 9, "midPos": 0}],
            "pattern": [{"idx": 0, "bubble": 1, "range": [0, 0], "gap": 1}, {"idx": 1, "bubble": 1, "range": [1, 1], "gap": 2},
                        {"idx": 2, "bubble": 1, "range": [0, 0], "gap": 3}],
            "patternOrder": [{"state": 0, "pattern": [0, 1, 2]}]})", 0, {1, 3}},
        {"ranges outside the paths or shorter than the wave", R"({"position": [{"pos": [1, 1]}, {"pos": [2, 2]}],
            "moveTo": [{"strPos": 0, "endPos": 1}, {"strPos": 1, "endPos": 0}],
            "pattern": [{"idx": 0, "bubble": 3, "range": [0, 1], "gap": 1}, {"idx": 1, "bubble": 1, "range": [1, 5], "gap": 2},
                        {"idx": 2, "bubble": 1, "range": [1, 0], "gap": 3}, {"idx": 3, "bubble": 2, "range": [0, 1], "gap": 4}],
            "patternOrder": [{"state": 0, "pattern": [0, 1, 2, 3]}]})", 0, {4}},
        {"a state outside 0-4 and numbers naming no wave", R"({"position": [{"pos": [1, 1]}, {"pos": [2, 2]}],
            "moveTo": [{"strPos": 0, "endPos": 1}],
            "pattern": [{"idx": 0, "bubble": 1, "range": [0, 0], "gap": 1}, {"idx": 100, "bubble": 1, "range": [0, 0], "gap": 2}],
            "patternOrder": [{"state": 5, "pattern": [0]}, {"state": -1, "pattern": [0]}, {"state": "1", "pattern": [0]},
                             {"state": 1, "pattern": [7, 101, -3, 100, "x"]}]})", 1, {2}},
        {"a state without waves borrows state 0's", smallFile(), 3, {1, 2, 3, 4}},
        {"no wave for state 0: nothing to play", R"({"position": [], "moveTo": [], "pattern": [],
            "patternOrder": [{"state": 0, "pattern": [3]}]})", 0, {0}},
        {"not an object", "[1, 2]", 0, {0}},
        {"not JSON", "{\"position\": ", 0, {0}},
    };
    for (const Case& c : cases) {
        // One maker serves all cases, so each load must also clear the waves of the case before;
        // the cases expecting a gap of 0 would otherwise still find some.
        load(c.file);
        std::vector<double> gaps;
        // A state without waves is asked once all the same, to see that it answers with an empty
        // wave. Otherwise the count gives exactly one pass without a wrap.
        const size_t n = std::max<size_t>(maker.waveCount(c.state), 1);
        for (size_t i = 0; i < n; ++i) {
            CUTbubble_pattern& wave = maker.GetTurn(c.state, false);
            EXPECT_EQ(wave.positions.size(), static_cast<size_t>(wave.bubble)) << c.what;
            gaps.push_back(wave.gap);
        }
        EXPECT_EQ(gaps, c.gaps) << c.what;
    }
}

TEST_F(PatternTest, TheFirstWaveItemNeedsSixWavesInState1) {
    load(smallFile());
    EXPECT_EQ(maker.GetTurn(0, true).gap, 16);
    const std::string fewer = R"({"position": [{"pos": [1, 1]}, {"pos": [2, 2]}], "moveTo": [{"strPos": 0, "endPos": 1}],
        "pattern": [{"idx": 0, "bubble": 1, "range": [0, 0], "gap": 1}, {"idx": 100, "bubble": 1, "range": [0, 0], "gap": 2}],
        "patternOrder": [{"state": 0, "pattern": [0]}, {"state": 1, "pattern": [100, 100, 100]}]})";
    load(fewer);
    // State 1 lists three waves here, fewer than the forced sixth needs. The call then acts like a
    // usual turn, and the current state stays the 0 that was asked for.
    EXPECT_EQ(maker.GetTurn(0, true).gap, 1) << "too few waves: a usual wave of the state asked for";
    EXPECT_EQ(maker.getCurrentState(), 0);
}

} // namespace
