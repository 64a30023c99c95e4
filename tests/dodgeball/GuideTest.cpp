// The aiming guide: the 20 to 160 degree rule, the direction, and the dotted segment's dots.
#include "tests/dodgeball/DodgeFixture.h"

#include "engine/draw/MatrixStack.h"

namespace {

// The guide is made outside a frame: the engine's reset drains what it autoreleased.
class DodgeGuide : public ::testing::Test {
protected:
    void TearDown() override { eng::test::resetEngine(); }
};

TEST_F(DodgeGuide, TheAngleRuleAndTheDirection) {
    const eng::Point o(240, 70);
    EXPECT_TRUE(FGGuide::isEnable(o, eng::Point(240, 400)));
    EXPECT_NEAR(FGGuide::angleOf(o, eng::Point(240, 400)), 90, 1e-3);
    EXPECT_FALSE(FGGuide::isEnable(o, eng::Point(340, 80))) << "about 5.7 degrees";
    EXPECT_TRUE(FGGuide::isEnable(o, eng::Point(240 + 100, 70 + 36.4f)));   // just over 20
    EXPECT_FALSE(FGGuide::isEnable(o, eng::Point(140, 60)));
    FGGuide* g = FGGuide::create();
    ASSERT_NE(g, nullptr);
    g->setStart(o);
    // Before any aim the end is (0, 0): the direction points to the lower left.
    const eng::Point d0 = g->getDirection();
    EXPECT_LT(d0.x, 0);
    EXPECT_LT(d0.y, 0);
    g->setPointList({o, eng::Point(240 + 300, 70 + 400)});
    EXPECT_NEAR(g->getDirection().x, 0.6f, 1e-5);
    EXPECT_NEAR(g->getDirection().y, 0.8f, 1e-5);
}

class DodgeGuideDraw : public dodgetest::DodgeTest {};

TEST_F(DodgeGuideDraw, TheSegmentIsDrawnInDotsThirtyPointsApartAtMost) {
    FGGuide* g = FGGuide::create();
    ASSERT_NE(g, nullptr);
    g->retain();
    g->onEnter();
    struct Case {
        float length;
        size_t dots;
        float spacing;
    } cases[] = {{30, 2, 15}, {29, 1, 0}, {0, 0, 0}, {95, 4, 23.75f}};
    eng::MatrixStack* stack = eng::MatrixStack::getInstance();
    for (const Case& c : cases) {
        stack->beginFrame();
        g->drawLine(eng::Point(100, 200), eng::Point(100, 200 + c.length));
        ASSERT_EQ(stack->draws().size(), c.dots) << c.length;
        if (c.dots >= 2) {
            EXPECT_NEAR(stack->draws()[1].origin().y - stack->draws()[0].origin().y, c.spacing, 1e-3);
        }
        EXPECT_EQ(stack->depth(), 1u) << "every push has its pop";
    }
    // The whole guide draws nothing while its aim is outside the allowed angles.
    stack->beginFrame();
    g->setPointList({eng::Point(240, 70), eng::Point(400, 75)});
    g->draw();
    EXPECT_TRUE(stack->draws().empty());
    g->onExit();
    g->release();
}

} // namespace
