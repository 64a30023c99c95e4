// The spline moves and the grid effect: where a spline passes and ends, how the relative form
// and the reverse follow, a changed duration on the run, and the grid kept as node state.
#include "tests/engine_actions/ActionsFixture.h"

#include "engine/platform/Random.h"

#include <cmath>

using namespace actions_test;
using eng::Point;

namespace {

class SplineTest : public ActionsTest {};

TEST_F(SplineTest, EndsExactlyOnTheLastControlPointAndPassesThroughEveryPoint) {
    const std::vector<Point> points = {{0, 0}, {100, 40}, {200, -30}, {333.3f, 77.7f}};
    struct Case { const char* name; float tension; bool catmull; };
    const Case cases[] = {{"catmull-rom", 0, true}, {"cardinal 0.5", 0.5f, false}, {"cardinal 1", 1, false},
                          {"cardinal -0.3", -0.3f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* p = probe();
        p->setPosition(Point(-50, -50));
        eng::ActionInterval* a = c.catmull ? static_cast<eng::ActionInterval*>(eng::CatmullRomTo::create(0.9f, points))
                                           : eng::CardinalSplineTo::create(0.9f, points, c.tension);
        ASSERT_NE(a, nullptr);
        run(a, p);
        // Three segments of 0.3 s: 18 frames each, so frames 18 and 36 sit on the inner points.
        step(18);
        EXPECT_NEAR(p->getPosition().x, 100, 0.05);
        EXPECT_NEAR(p->getPosition().y, 40, 0.05);
        step(18);
        EXPECT_NEAR(p->getPosition().x, 200, 0.05);
        EXPECT_NEAR(p->getPosition().y, -30, 0.05);
        step(18);
        EXPECT_EQ(p->getPosition(), points.back());
        EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
    }
}

TEST_F(SplineTest, RelativeFormFollowsFromTheStartAndItsReverseComesBack) {
    const std::vector<Point> path = {{0, 0}, {30, 60}, {90, 60}, {120, 0}};
    Probe* p = probe();
    p->setPosition(Point(10, 20));
    eng::CatmullRomBy* there = eng::CatmullRomBy::create(0.5f, path);
    ASSERT_NE(there, nullptr);
    run(eng::Sequence::create(there, there->reverse(), nullptr), p);
    step(30);
    EXPECT_EQ(p->getPosition(), Point(130, 20));
    step(30);
    EXPECT_NEAR(p->getPosition().x, 10, 1e-4);
    EXPECT_NEAR(p->getPosition().y, 20, 1e-4);
}

TEST_F(SplineTest, ADurationChangedWhileRunningStretchesTheRestOfTheMove) {
    Probe* p = probe();
    eng::CatmullRomTo* a = eng::CatmullRomTo::create(1.0f, {{0, 0}, {0, 100}});
    a->setTag(1);
    run(a, p);
    step(30);
    a->setDuration(2.0f);
    step(60);
    EXPECT_NE(manager.getActionByTag(1, p), nullptr);
    step(30);
    EXPECT_EQ(p->getPosition(), Point(0, 100));
    EXPECT_EQ(manager.getActionByTag(1, p), nullptr);
}

TEST_F(SplineTest, FewerThanTwoPointsMakeNoAction) {
    EXPECT_EQ(eng::CatmullRomTo::create(1, {}), nullptr);
    EXPECT_EQ(eng::CardinalSplineBy::create(1, {{1, 1}}, 0), nullptr);
    eng::CardinalSplineTo* two = eng::CardinalSplineTo::create(1, {{0, 0}, {10, 0}}, 0);
    ASSERT_NE(two, nullptr);
    // Two points: a straight line, eased at both ends.
    EXPECT_NEAR(two->pointAt(0.5f).x, 5, 1e-5);
    EXPECT_EQ(two->pointAt(0.5f).y, 0);
}

class GridTest : public ActionsTest {};

TEST_F(GridTest, AShakeKeepsItsGridAsStateUntilItIsRemoved) {
    Probe* p = probe();
    eng::Random::srand(7);
    run(eng::Sequence::create(eng::Shaky3D::create(0.5f, 15, 10, 4, false), eng::DelayTime::create(0.5f),
                              eng::StopGrid::create(), nullptr),
        p);
    step(1);
    ASSERT_TRUE(p->getGrid().active);
    EXPECT_EQ(p->getGrid().effect, "Shaky3D");
    EXPECT_EQ(p->getGrid().columns, 15);
    EXPECT_EQ(p->getGrid().rows, 10);
    EXPECT_LE(p->getGrid().lastOffset, 4);
    EXPECT_NE(p->dump().find("grid=Shaky3D 15x10"), std::string::npos) << p->dump();
    step(29);
    const int steps = p->getGrid().steps;
    EXPECT_GE(steps, 30);
    step(20);   // the shake is over, the grid stays
    EXPECT_TRUE(p->getGrid().active);
    EXPECT_EQ(p->getGrid().steps, steps);
    step(20);
    EXPECT_FALSE(p->getGrid().active);
    EXPECT_EQ(p->dump().find("grid="), std::string::npos);
}

TEST_F(GridTest, EachStepDrawsItsOffsetsFromTheRandomSeam) {
    // 2x1 grid: 6 vertices, x and y each, every step; a range of 0 draws nothing.
    struct Case { int range; bool shakeZ; int numbers; };
    for (const Case& c : {Case{3, false, 12}, Case{3, true, 18}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.range);
        Probe* p = probe();
        eng::Random::srand(11);
        run(eng::Shaky3D::create(1, 2, 1, c.range, c.shakeZ), p);
        step(1);
        manager.removeAllActions();
        const int next = eng::Random::rand();
        eng::Random::srand(11);
        for (int i = 0; i < c.numbers; ++i) eng::Random::rand();
        EXPECT_EQ(eng::Random::rand(), next);
    }
    EXPECT_EQ(eng::Shaky3D::create(1, 0, 3, 1, false), nullptr);
}

} // namespace
