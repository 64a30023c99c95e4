// The picture and route tables on small files: what loading keeps and drops, the quiz drawn from
// them, and positions along a route both ways.
#include "Classes/games/picture/PPQuizMgr.h"
#include "Classes/games/picture/PPRouteMgr.h"

#include "engine/base/Json.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Builds small tables as JSON text, loads them through the route and quiz managers and checks what
// is kept and what can be asked. The text goes through parse into Tables, which loads the routes
// first and hands them to the quiz manager, so that pictures can be checked against them. The quiz
// tests then look at the class lists or draw quizzes, while the route test uses its manager alone.
// A class of pictures, by shape or by colour, needs three entries before a quiz can ask for it.
Json::Value parse(const std::string& text) {
    Json::Value root;
    EXPECT_TRUE(eng::parseJson(text.data(), text.size(), root));
    return root;
}

std::string picture(int idx, int shape, int colour, const std::string& routes = "[1]") {
    return "{\"picidx\": " + std::to_string(idx) + ", \"filename\": \"p" + std::to_string(idx) + ".png\", \"shape\": " +
           std::to_string(shape) + ", \"color\": " + std::to_string(colour) + ", \"pattern\": " + routes + "}";
}

// This is a bare member without outer braces, so that it can be joined into a larger object. It
// defines route 1, a single segment 100 long, which is also the default route of picture().
const char* kRoute = R"("pattern": [{"idx": 1, "pos": [{"motion": [0, 0]}, {"motion": [100, 0]}]}])";

struct Tables {
    PPRouteMgr routes;
    PPQuizMgr quizzes;
    explicit Tables(const std::string& text) {
        Json::Value root = parse(text);
        // The routes must be loaded before the quizzes: a picture is kept or dropped by whether
        // its routes can be run, and with an empty route table none would pass.
        routes.loadScript(root);
        quizzes.loadScript(root, &routes);
    }
};

TEST(PictureTables, ARepeatedPictureKeepsItsFirstRecordAndStandsTwiceInItsClasses) {
    Tables t("{\"picture\": [" + picture(1, 0, 5) + "," + picture(2, 0, 5) + ", {\"picidx\": 1, \"filename\": \"other.png\", "
             "\"shape\": 0, \"color\": 5, \"pattern\": [1]}], \"group\": [{\"fever\": 0, \"shape\": [0]}], " + kRoute + "}");
    ASSERT_NE(t.quizzes.getPicture(1), nullptr);
    EXPECT_EQ(t.quizzes.getPicture(1)->frameName, "p1.png");
    EXPECT_EQ(t.quizzes.pictureCount(), 2u);
    // The third record is refused as a picture, as p1.png and the count of 2 show, but its index
    // is still appended to the shape and colour lists, in file order.
    EXPECT_EQ(t.quizzes.shapeIndex().at(0), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(t.quizzes.colourIndex().at(5), (std::vector<int>{1, 2, 1}));
    EXPECT_TRUE(t.quizzes.canAsk(0)) << "three entries make an askable class";
}

TEST(PictureTables, GroupsAddUpPerFeverIndexAndLoadingDropsWhatNoQuizCanShow) {
    std::string pictures;
    for (int i = 1; i <= 3; ++i) pictures += picture(i, 0, 10) + ",";     // shape 0: three pictures
    for (int i = 4; i <= 5; ++i) pictures += picture(i, 1, 11) + ",";     // shape 1: two
    pictures += picture(6, 1, 11, "[7, 8]") + ",";                       // no route it can run
    // Colour 10 now holds pictures 1, 2, 3 and 7 and stays askable. Colour 11 keeps 4 and 5 once
    // picture 6 is dropped, which is one short of three.
    pictures += picture(7, 2, 10, "[9, 1]");                             // unknown route 9 dropped from its list
    Tables t("{\"picture\": [" + pictures + "], \"group\": ["
             "{\"fever\": 2, \"shape\": [0, 1], \"color\": [10]}, {\"fever\": 2, \"shape\": [3], \"color\": [11]},"
             "{\"fever\": 4, \"shape\": [0]}, {\"fever\": -1, \"shape\": [0]}, {\"fever\": 1, \"shape\": [1]}], " + kRoute +
             ", \"pattern_extra\": 0}");
    EXPECT_EQ(t.quizzes.getPicture(6), nullptr) << "a picture without a route it can run is left out";
    ASSERT_NE(t.quizzes.getPicture(7), nullptr);
    EXPECT_EQ(t.quizzes.getPicture(7)->routes, std::vector<int>{1});
    EXPECT_EQ(t.quizzes.group(2).shapes, std::vector<int>{0}) << "shape 1 has two pictures, shape 3 none";
    EXPECT_EQ(t.quizzes.group(2).colours, std::vector<int>{10}) << "colour 11 lost its third picture with picture 6";
    EXPECT_TRUE(t.quizzes.canAsk(2));
    EXPECT_FALSE(t.quizzes.canAsk(1));
    EXPECT_FALSE(t.quizzes.canAsk(0)) << "fever 4 and -1 are outside 0 to 3";
    EXPECT_FALSE(t.quizzes.canAsk(3));
    sPPQuiz quiz;
    // The flag is set beforehand so that the check after the failed draw proves the keys were
    // cleared, not merely left at their defaults.
    quiz.keys[0].answer = true;
    EXPECT_FALSE(t.quizzes.getQuiz(0, quiz, 1));
    EXPECT_EQ(quiz.keys[0].picture, nullptr);
    EXPECT_FALSE(quiz.keys[0].answer) << "no quiz leaves the keys cleared";
}

TEST(PictureTables, EveryQuizShowsThreePicturesOfTheAskedClassAndMarksTheRunningCount) {
    // Shapes 0 and 1, colours 20 and 21 crossing them: a colour quiz mixes shapes.
    std::string pictures;
    int idx = 1;
    // Colours run 20, 21, 20 within a shape, so colour 20 holds pictures 1, 3, 4 and 6, two from
    // each shape. Three of them can't share a shape, and a shape quiz must include its one picture
    // of colour 21. A drawn quiz therefore matches by shape or by colour, but not by both.
    for (int shape = 0; shape < 2; ++shape)
        for (int k = 0; k < 3; ++k, ++idx) pictures += (idx > 1 ? "," : "") + picture(idx, shape, 20 + k % 2);
    Tables t("{\"picture\": [" + pictures + "], \"group\": [{\"fever\": 1, \"shape\": [0, 1], \"color\": [20]}], " + kRoute + "}");
    // A pinned seed makes the 60 draws the same on each run, so the counts below can't fail by
    // chance. It is released at the end to leave other tests their own draws.
    eng::Random::pinSeed(3);
    std::set<int> answerSlots;
    int byColour = 0, byShape = 0;
    for (int draw = 0; draw < 60; ++draw) {
        const int running = 1 + draw % 3;
        sPPQuiz quiz;
        ASSERT_TRUE(t.quizzes.getQuiz(1, quiz, running));
        int answers = 0;
        std::set<int> shown;
        for (int k = 0; k < 3; ++k) {
            ASSERT_NE(quiz.keys[k].picture, nullptr);
            shown.insert(quiz.keys[k].picture->index);
            answers += quiz.keys[k].answer;
            EXPECT_FALSE(quiz.keys[k].pressed);
            if (quiz.keys[k].answer) answerSlots.insert(k);
        }
        EXPECT_EQ(answers, running);
        EXPECT_EQ(shown.size(), 3u) << "three different pictures";
        const sPPPicture* a = quiz.keys[0].picture;
        const bool sameShape = quiz.keys[1].picture->shape == a->shape && quiz.keys[2].picture->shape == a->shape;
        const bool sameColour = quiz.keys[1].picture->colour == 20 && quiz.keys[2].picture->colour == 20 && a->colour == 20;
        EXPECT_TRUE(sameShape || sameColour);
        byShape += sameShape && !sameColour;
        byColour += sameColour && !sameShape;
    }
    EXPECT_GT(byShape, 0);
    EXPECT_GT(byColour, 0) << "colour quizzes share the colour whatever their shapes";
    EXPECT_EQ(answerSlots.size(), 3u) << "answers land on every key position";
    eng::Random::unpinSeed();
}

TEST(PictureTables, AGroupWithOneKindAsksByItWhateverTheDraw) {
    Tables t("{\"picture\": [" + picture(1, 0, 1) + "," + picture(2, 0, 2) + "," + picture(3, 0, 3) +
             "], \"group\": [{\"fever\": 0, \"shape\": [0], \"color\": [1]}], " + kRoute + "}");
    EXPECT_TRUE(t.quizzes.group(0).colours.empty()) << "colour 1 has one picture";
    // Ten draws must all succeed: a draw that could still pick the emptied colour list would fail
    // in some of them.
    for (int draw = 0; draw < 10; ++draw) {
        sPPQuiz quiz;
        ASSERT_TRUE(t.quizzes.getQuiz(0, quiz, 2));
    }
}

TEST(PictureRoutes, PositionsForwardAndReverse) {
    PPRouteMgr routes;
    routes.loadScript(parse(R"({"pattern": [
        {"idx": 1, "pos": [{"motion": [0, 0]}, {"motion": [100, 0]}, {"motion": [100, 50]}]},
        {"idx": 1, "pos": [{"motion": [5, 5]}, {"motion": [9, 9]}]},
        {"idx": 2, "pos": [{"motion": [30, 30]}]}]})"));
    const sPPRoute* r = routes.Get(1);
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->totalLength, 150) << "a repeated index keeps its first route";
    // Route 1 is 100 along x and then 50 along y. Distance 120 forward is 20 into the second
    // segment, (100, 20); in reverse it is 150 - 120 = 30 from the start, (30, 0). Beyond 150 the
    // position stays at the end, but below 0 it runs on past the starting point along the first
    // segment travelled, as -20 shows.
    struct Case {
        float d;
        bool reverse;
        float x, y;
    } cases[] = {{120, false, 100, 20}, {120, true, 30, 0}, {150, false, 100, 50}, {150, true, 0, 0},
                 {900, false, 100, 50}, {900, true, 0, 0},  {0, false, 0, 0},     {0, true, 100, 50},
                 {40, false, 40, 0},    {-20, false, -20, 0}, {-20, true, 100, 70}};
    for (const Case& c : cases) {
        const eng::Point p = r->getPositionFromDistance(c.d, c.reverse);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.d << (c.reverse ? " reverse" : " forward");
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.d << (c.reverse ? " reverse" : " forward");
    }
    const sPPRoute* single = routes.Get(2);
    ASSERT_NE(single, nullptr);
    // One point makes no segment, so the route is stored and can be fetched but is not runnable,
    // and its position is (0, 0), not its point (30, 30).
    EXPECT_TRUE(single->segments.empty());
    EXPECT_FALSE(routes.isRunnable(2));
    const eng::Point p = single->getPositionFromDistance(10, false);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(routes.Get(3), nullptr);
}

} // namespace
