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

namespace {

// The device engine's cardinal step, written out on its own: each of the n points owns 1/n of
// the time, the point before the first is the last one, those past the last are the last.
Point deviceSplineAt(const std::vector<Point>& pts, double u) {
    const long n = static_cast<long>(pts.size());
    long p;
    double t;
    if (u >= 1) {
        p = n - 1;
        t = 1;
    } else {
        p = static_cast<long>(std::floor(u * n));
        t = (u - static_cast<double>(p) / n) * n;
    }
    auto at = [&](long i) { return pts[static_cast<size_t>(i < 0 || i > n - 1 ? n - 1 : i)]; };
    const Point a = at(p - 1), b = at(p), c = at(p + 1), d = at(p + 2);
    const double s = 0.5, t2 = t * t, t3 = t2 * t;
    const double ka = s * (2 * t2 - t3 - t), kb = s * (t2 - t3) + 2 * t3 - 3 * t2 + 1,
                 kc = s * (t3 - 2 * t2 + t) - 2 * t3 + 3 * t2, kd = s * (t3 - t2);
    return Point(static_cast<float>(a.x * ka + b.x * kb + c.x * kc + d.x * kd),
                 static_cast<float>(a.y * ka + b.y * kb + c.y * kc + d.y * kd));
}

TEST_F(SplineTest, TheStepSplineFollowsTheDeviceFormulaFrameByFrame) {
    // A clay's flight: enters at the left, two middle points, leaves at the right; 1.2 s.
    const std::vector<Point> pts = {{0, 300}, {160, 520}, {320, 560}, {490, 380}};
    Probe* p = probe();
    p->setPosition(Point(0, 0));
    auto* a = eng::CardinalSplineStepBy::create(1.2f, pts, 0);
    ASSERT_NE(a, nullptr);
    run(a, p);
    float beyond = 0;
    for (int frame = 1; frame <= 72; ++frame) {
        step(1);
        const Point want = deviceSplineAt(pts, std::min(1.0, frame / 72.0));
        ASSERT_NEAR(p->getPosition().x, want.x, 0.02) << "frame " << frame;
        ASSERT_NEAR(p->getPosition().y, want.y, 0.02) << "frame " << frame;
        beyond = std::max(beyond, p->getPosition().x - pts.back().x);
    }
    EXPECT_EQ(p->getPosition(), pts.back()) << "ends exactly on the end point";
    // Quarters, not thirds: a quarter of the time in, the target stands on the first middle point.
    EXPECT_NEAR(deviceSplineAt(pts, 0.25).x, 160, 1e-3);
    EXPECT_NEAR(deviceSplineAt(pts, 0.75).x, 490, 1e-3);
    // The last quarter swings past the end (away from the second middle point) and back,
    // by at most about 7.4 % of the last stretch.
    EXPECT_GT(beyond, 0);
    EXPECT_LT(beyond, 0.075f * (490 - 320));
}

TEST_F(SplineTest, TheStepSplineTakesTheEndPointBeforeTheFirstAndIsRelative) {
    const std::vector<Point> pts = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    auto* a = eng::CardinalSplineStepBy::create(1, pts, 0);
    ASSERT_NE(a, nullptr);
    // The first segment's preceding point is (0, 100), not the first point again.
    const Point mid = a->stepPointAt(0.125f);
    const Point want = deviceSplineAt(pts, 0.125);
    EXPECT_NEAR(mid.x, want.x, 1e-3);
    EXPECT_NEAR(mid.y, want.y, 1e-3);
    EXPECT_LT(mid.y, 0) << "pulled away from the end point that precedes the start";

    Probe* p = probe();
    p->setPosition(Point(10, 20));
    run(a, p);
    step(15);
    EXPECT_NEAR(p->getPosition().x, 10 + deviceSplineAt(pts, 0.25).x, 1e-3);
    step(45);
    EXPECT_EQ(p->getPosition(), Point(10, 120));
    EXPECT_EQ(eng::CardinalSplineStepBy::create(1, {Point(0, 0)}, 0), nullptr);
}

} // namespace
