// The clay-shooting pattern file: point groups by hundreds, the kind cycle's cursor, the flight
// values a draw fills in (on the copy handed out only) and the files the loader refuses.
#include "Classes/targetZunk/TGPPatternLayer.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Wraps the three given parts around one fixed path, from point 0 over 100 and 200 to point 1. The
// extra text goes straight behind the info value, so it must start with its own comma.
std::string file(const std::string& positions, const std::string& patterns, const std::string& info,
                 const std::string& extra = "") {
    return R"({"position": )" + positions + R"(, "movepos": [{"startpos": 0, "mid1pos": 100, "mid2pos": 200, "endpos": 1, "aming": 3}],
        "Pattern": )" + patterns + R"(, "info": )" + info + extra + "}";
}

// Two points in group 0 and one each in groups 1 and 2, the least that the path in file() and the
// two reticle bases need. The third number of point 1 does not stop the file from loading.
const char* kPoints = R"([{"idx": 0, "pos": [-30, 300]}, {"idx": 1, "pos": [510, 300, 9]}, {"idx": 100, "pos": [150, 420]},
    {"idx": 200, "pos": [330, 440]}])";

// Repeats one entry for states 0 to 4 as a JSON array. The text must contain STATE, since
// replace() throws when find() has no match, and just its first occurrence is filled in.
std::string everyState(const std::string& one) {
    std::string s = "[";
    for (int st = 0; st < 5; ++st) {
        std::string e = one;
        e.replace(e.find("STATE"), 5, std::to_string(st));
        s += (st ? "," : "") + e;
    }
    return s + "]";
}

// The usual volley: two targets on path 0, the first with 2 s of flight and a gap of 1, the second
// with 3 s and 1.5.
const std::string kTwoTargets = everyState(R"({"state": STATE, "moveposidx": [0, 0], "speed": [2, 3], "gap": [1, 1.5]})");

// The capture lasts for this one call, so messages about files refused on purpose stay out of the
// test output.
bool load(TGPPatternLayer& p, const std::string& text) {
    eng::ScopedLogCapture quiet;
    return p.loadFromBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

class ClayPatternTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A pinned seed makes draws repeatable; TearDown releases it so that it does not carry
        // over to other tests.
        eng::Random::pinSeed(3);
        patterns.init();
    }
    void TearDown() override { eng::Random::unpinSeed(); }
    TGPPatternLayer patterns;
};

// A point's number is its group times 100 plus its arrival in that group. Index 105 is the second
// of its group and so answers to 101, while 105 itself finds nothing. The first points of groups 1
// and 2 become the left and right base.
TEST_F(ClayPatternTest, PointsAnswerByGroupAndArrivalAndThePathsAndBasesFollow) {
    ASSERT_TRUE(load(patterns, file(R"([{"idx": 0, "pos": [-30, 300]}, {"idx": 1, "pos": [510, 300]},
        {"idx": 100, "pos": [150, 420]}, {"idx": 105, "pos": [160, 500]}, {"idx": 200, "pos": [330, 440]}])",
                                    kTwoTargets, everyState(R"({"state": STATE, "type": [0]})"))));
    eng::Point p;
    ASSERT_TRUE(patterns.findPosData(101, p)) << "the second point of group 1, whatever its index said";
    EXPECT_EQ(p, eng::Point(160, 500));
    EXPECT_FALSE(patterns.findPosData(105, p));
    const _info info = patterns.getGameInfo();
    EXPECT_EQ(info.leftAming, eng::Point(150, 420));
    EXPECT_EQ(info.rightAming, eng::Point(330, 440));
    ASSERT_EQ(patterns.paths().size(), 1u);
    EXPECT_EQ(patterns.paths()[0].mid1Pos, eng::Point(150, 420));
    EXPECT_EQ(patterns.paths()[0].aming, 3);
}

// Two kinds are taken per draw from the cycle 0, 0, 2. The first draw uses places 0 and 1, the
// second place 2 and then 0 again, the third places 1 and 2.
TEST_F(ClayPatternTest, TheKindCursorRunsOnWithinAStateAndRestartsForAnother) {
    ASSERT_TRUE(load(patterns, file(kPoints, kTwoTargets, everyState(R"({"state": STATE, "type": [0, 0, 2]})"))));
    auto kinds = [&](int state) {
        std::vector<int> k;
        for (const target& t : patterns.getPattern(state, false)) k.push_back(t.kind);
        return k;
    };
    EXPECT_EQ(kinds(0), (std::vector<int>{0, 0}));
    EXPECT_EQ(kinds(0), (std::vector<int>{2, 0}));
    EXPECT_EQ(kinds(0), (std::vector<int>{0, 2}));
    EXPECT_EQ(kinds(1), (std::vector<int>{0, 0}));
    // A cursor shared by the states and never reset would have handed out eight kinds by now and
    // stand at place 2, giving 2, 0.
    EXPECT_EQ(kinds(0), (std::vector<int>{0, 0})) << "back from another state, the cursor starts over";
}

// The cycle 1, 2, 0, 0 makes the first draw a bonus clay and a UFO and the second two plain clays.
// The bonus clay takes speed and gap from the state's bonus entry, the UFO from ufospeed and
// ufogap, and plain clays keep the pattern's values.
TEST_F(ClayPatternTest, ADrawFillsTheCopyAndTheStoredPatternKeepsTheFileValues) {
    ASSERT_TRUE(load(patterns, file(kPoints, kTwoTargets, everyState(R"({"state": STATE, "type": [1, 2, 0, 0]})"),
                                    R"(, "bonus": [{"state": 0, "speed": 1.5, "gap": 0.7}, {"state": 7, "speed": 9, "gap": 9}],
                                       "ufospeed": 4, "ufogap": 2.5)")));
    const pattern first = patterns.getPattern(0, false);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].kind, 1);
    EXPECT_FLOAT_EQ(first[0].flightTime, 1.5f);
    EXPECT_FLOAT_EQ(first[0].gap, 0.7f);
    EXPECT_EQ(first[1].kind, 2);
    EXPECT_FLOAT_EQ(first[1].flightTime, 4);
    EXPECT_FLOAT_EQ(first[1].gap, 2.5f);
    const pattern second = patterns.getPattern(0, false);
    EXPECT_EQ(second[0].kind, 0);
    EXPECT_FLOAT_EQ(second[0].flightTime, 2) << "a clay flies as the file says, whatever it was at the last draw";
    EXPECT_FLOAT_EQ(second[1].gap, 1.5f);
    EXPECT_FLOAT_EQ(patterns.patternsOf(0)[0][0].flightTime, 2);

    // The special item shortens each drawn copy by 0.9 once, never the stored volley; not in state 4.
    for (int draw = 0; draw < 4; ++draw) {
        const pattern fast = patterns.getPattern(2, true);
        for (size_t n = 0; n < fast.size(); ++n)
            if (fast[n].kind == 0) {
                EXPECT_NEAR(fast[n].flightTime, (n == 0 ? 2 : 3) * 0.9f, 1e-5) << "draw " << draw;
            }
    }
    const pattern cut = patterns.getPattern(3, true);
    EXPECT_NEAR(cut[0].flightTime, 2 * 0.9f, 1e-5) << "no bonus entry for state 3: the file's own values, cut";
    const pattern last = patterns.getPattern(4, true);
    EXPECT_FLOAT_EQ(last[0].flightTime, 2) << "a bonus clay of state 4 keeps its own flight, uncut";
    EXPECT_FLOAT_EQ(last[0].gap, 1);
}

// A refusal must leave the layer empty and usable: invalid, with no patterns and both bases at 0,
// 0. One layer serves all cases, so a later valid file must load after the refused ones.
TEST_F(ClayPatternTest, FilesTheRoundCannotPlayAreRefusedWhole) {
    const std::string kinds = everyState(R"({"state": STATE, "type": [0]})");
    struct Case {
        const char* what;
        std::string text;
    };
    // The state 5 case cuts the closing bracket off kTwoTargets to append a sixth entry. The case
    // without a right base has points in groups 0, 1 and 3, so the group that supplies the right
    // base is empty.
    const Case cases[] = {
        {"a path names no point", R"({"position": [{"idx": 0, "pos": [0, 0]}], "movepos": [{"startpos": 0, "mid1pos": 3,
            "mid2pos": 0, "endpos": 0}], "Pattern": [], "info": []})"},
        {"a pattern names no path",
         file(kPoints, everyState(R"({"state": STATE, "moveposidx": [0, 4], "speed": [1, 1], "gap": [1, 1]})"), kinds)},
        {"speed shorter than the paths",
         file(kPoints, everyState(R"({"state": STATE, "moveposidx": [0, 0], "speed": [1], "gap": [1, 1]})"), kinds)},
        {"gap shorter than the paths",
         file(kPoints, everyState(R"({"state": STATE, "moveposidx": [0, 0], "speed": [1, 1], "gap": [1]})"), kinds)},
        {"one target", file(kPoints, everyState(R"({"state": STATE, "moveposidx": [0], "speed": [1], "gap": [1]})"), kinds)},
        {"a pattern of state 5",
         file(kPoints, kTwoTargets.substr(0, kTwoTargets.size() - 1) +
                           R"(, {"state": 5, "moveposidx": [0, 0], "speed": [1, 1], "gap": [1, 1]}])",
              kinds)},
        {"a state without kinds", file(kPoints, kTwoTargets, R"([{"state": 0, "type": [0]}])")},
        {"an unknown kind", file(kPoints, kTwoTargets, everyState(R"({"state": STATE, "type": [0, 3]})"))},
        {"no right base point", file(R"([{"idx": 0, "pos": [0, 0]}, {"idx": 1, "pos": [5, 5]}, {"idx": 100, "pos": [1, 1]},
            {"idx": 300, "pos": [2, 2]}])", kTwoTargets, kinds)},
        {"not JSON", "{\"position\": ["},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(load(patterns, c.text));
        EXPECT_FALSE(patterns.isValid());
        EXPECT_TRUE(patterns.getPattern(0, false).empty());
        EXPECT_EQ(patterns.getGameInfo().leftAming, eng::Point(0, 0));
    }
    EXPECT_TRUE(load(patterns, file(kPoints, kTwoTargets, kinds))) << "the same file without its fault loads";
}

} // namespace
