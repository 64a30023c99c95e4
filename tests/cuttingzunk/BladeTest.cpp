// The blade trail: the points a swipe leaves, the strip drawn from them on the recording GL,
// and the drain after the finger lifts.
#include "tests/gameui/GameUIFixture.h"

#include "Classes/cuttingZunk/CCBlade.h"

#include "engine/draw/GLRecorder.h"

#include <cmath>

namespace {

using BladeTest = gameuitest::GameUITest;

float gap(const eng::Point& a, const eng::Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The expected counts fit one more than the whole tens in the jump: 35 gives 4 points 8.75 apart,
// and 9.9 stays a single step. A jump of exactly 10 is already split into two of 5, and a jump of
// 0 still adds its point.
TEST_F(BladeTest, PushFillsJumpsSoNoGapIsWiderThanTen) {
    struct Case {
        float jump;
        size_t added;
        float spacing;
    } cases[] = {{35, 4, 8.75f}, {9.9f, 1, 9.9f}, {10, 2, 5}, {0, 1, 0}};
    for (const Case& c : cases) {
        CCBlade* blade = CCBlade::create(nullptr, 10, 50);
        ASSERT_NE(blade, nullptr);
        blade->push(eng::Point(100, 100));
        blade->push(eng::Point(100 + c.jump, 100));
        ASSERT_EQ(blade->getPath().size(), 1 + c.added) << "jump " << c.jump;
        // The path grows at the front, so index 0 is the newest point and the back is the oldest.
        EXPECT_EQ(blade->getPath().front().x, 100 + c.jump) << "the newest point is the pushed one";
        for (size_t i = 0; i + 1 < blade->getPath().size(); ++i)
            EXPECT_NEAR(gap(blade->getPath()[i], blade->getPath()[i + 1]), c.spacing, 1e-3) << "jump " << c.jump;
    }
}

TEST_F(BladeTest, StripTapersFromNewestToOldestAndKeepsTheLimit) {
    CCBlade* blade = CCBlade::create(nullptr, 10, 50);
    // Steps of 5 are never filled, so each push adds one point. The 30 oldest of the 80 drop out,
    // which leaves heights from 495 down to 250.
    for (int i = 0; i < 80; ++i) blade->push(eng::Point(50, 100 + 5.0f * i));   // straight up, 5 apart
    ASSERT_EQ(blade->getPath().size(), 50u);
    // Each end of the trail gives one vertex and each of the 48 points between gives two: 2 x 50 -
    // 2 = 98. Every vertex takes two floats, hence the factor 2 in the indices below.
    EXPECT_EQ(blade->getVertexCount(), 98);
    EXPECT_EQ(blade->getVertices().size(), 98u * 2) << "buffers sized once for the limit";

    const std::vector<float>& v = blade->getVertices();
    const std::deque<eng::Point>& path = blade->getPath();
    EXPECT_EQ(v[0], path[0].x);
    EXPECT_EQ(v[1], path[0].y);
    EXPECT_EQ(v[2 * 97], path[49].x) << "the oldest end is a point";
    EXPECT_EQ(v[2 * 97 + 1], path[49].y);
    // Moving up, the segment from P(i-1) to P(i) points down; the +90 degree normal points +x.
    for (int i = 1; i <= 48; ++i) {
        // The half width shrinks by 0.2 per point, from 9.8 at i = 1 to 0.4 at i = 48.
        const float w = 10 - i * (10.0f / 50);
        // Inner point i owns vertices 2i - 1 and 2i. The last pair is 95 and 96, which leaves 97
        // for the oldest end.
        EXPECT_NEAR(v[2 * (2 * i - 1)], path[i].x + w, 1e-3) << i;
        EXPECT_NEAR(v[2 * (2 * i)], path[i].x - w, 1e-3) << i;
        EXPECT_NEAR(v[2 * (2 * i - 1) + 1], path[i].y, 1e-3) << i;
    }
    const std::vector<float>& t = blade->getTexCoords();
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[1], 0.5f);
    // Vertices 1 and 2 are one pair and share the coordinate 0.25; vertex 3 opens the next pair at
    // 0.5.
    EXPECT_EQ(t[2], 0.25f);
    EXPECT_EQ(t[4], 0.25f);
    EXPECT_EQ(t[6], 0.5f);
    EXPECT_EQ(t[2 * 97], 0.75f);
}

TEST_F(BladeTest, DrawsOneStripOnTheRecordingGlFromThreePointsOn) {
    eng::GLRecorder* gl = eng::GLRecorder::getInstance();
    CCBlade* blade = CCBlade::create(nullptr, 10, 50);
    blade->setColor(eng::Color3B(255, 51, 0));
    for (int points = 1; points <= 4; ++points) {
        // The same blade grows by one point per pass, so the third pass is the first with enough
        // for a strip.
        blade->push(eng::Point(100 + 5.0f * points, 200));
        gl->beginFrame();
        const unsigned before = gl->getDrawCount();
        blade->draw();
        if (points < 3) {
            EXPECT_TRUE(gl->calls().empty()) << points << " points draw nothing";
            continue;
        }
        ASSERT_EQ(gl->calls().size(), 1u);
        const eng::GLRecorder::Call& call = gl->calls()[0];
        EXPECT_EQ(gl->getDrawCount(), before + 1);
        EXPECT_EQ(call.program, "ShaderPositionTexture_uColor");
        EXPECT_EQ(call.mode, eng::GL_TRIANGLE_STRIP_);
        EXPECT_EQ(call.count, 2 * points - 2);
        ASSERT_EQ(call.positions.size(), static_cast<size_t>(2 * points - 2));
        EXPECT_FLOAT_EQ(call.color[0], 1.0f);
        // 51 / 255 = 0.2.
        EXPECT_FLOAT_EQ(call.color[1], 0.2f);
        EXPECT_FLOAT_EQ(call.color[2], 0.0f);
        EXPECT_FLOAT_EQ(call.color[3], 1.0f) << "the opacity is not drawn";
        EXPECT_EQ(call.positions.front(), blade->getPath().front());
        EXPECT_EQ(call.positions.back(), blade->getPath().back());
    }
    EXPECT_EQ(CCBlade::create(nullptr, 10, 2), nullptr) << "no strip can come of a limit below 3";
}

TEST_F(BladeTest, FullTrailDrainsInTwentyFourStepsAndLeavesItsParent) {
    eng::Node* parent = eng::Node::create();
    // The test's own reference keeps the parent readable after the loop; the release on the last
    // line balances it.
    parent->retain();
    gameuitest::TestGame* game = gameuitest::TestGame::create();
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(game);
    scene->addChild(parent);
    eng::Director::getInstance()->runWithScene(scene);
    eng::test::stepFrames(1, gameuitest::kDt);

    CCBlade* blade = CCBlade::create(nullptr, 10, 50);
    parent->addChild(blade);
    // Five apart, so nothing is filled in and the trail is exactly at its limit of 50.
    for (int i = 0; i < 50; ++i) blade->push(eng::Point(100, 100 + 5.0f * i));
    blade->setDrainInterval(0.0125f);
    blade->autoCleanup();
    int steps = 0;
    // Each step lasts one drain interval, so the steps count drain ticks, 24 of them being 0.3
    // seconds. The bound of 100 ends the loop if the blade never leaves.
    while (parent->getChildrenCount() > 0 && steps < 100) {
        eng::test::stepFrames(1, 0.0125f);
        ++steps;
    }
    EXPECT_EQ(steps, 24);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    parent->release();
}

} // namespace
