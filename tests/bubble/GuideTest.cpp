// The aim guide: the fan of valid aims, the preview against bubbles, walls and the top line,
// the dots it records, and the thrower's touches.
#include "tests/bubble/BubbleFixture.h"

#include "engine/draw/MatrixStack.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

#include <cmath>

using namespace bubbletest;

namespace {
// The centres of the dots the last frame drew, in order.
std::vector<eng::Point> dots(const STLine* line) {
    // Each recorded draw carries its own transform. Applying it to the middle of the dot's content
    // gives the dot's centre on the screen, whatever its anchor or scale. Draws of other pictures
    // are filtered out by file name.
    const eng::Size size = line->getDot()->getContentSize();
    std::vector<eng::Point> out;
    for (const eng::MatrixStack::Draw& d : eng::MatrixStack::getInstance()->draws())
        if (d.what.find("x.png") != std::string::npos)
            out.push_back(d.transform.apply(eng::Point(size.width / 2, size.height / 2)));
    return out;
}
// The expected number of dots for the first segments of a path. Each segment has one dot at its
// start and one more for every full spacing in its length, so with 30 points 29 gives 1, 30 gives
// 2 and 61 gives 3.
size_t dotsFor(const std::vector<eng::Point>& points, size_t segments) {
    size_t n = 0;
    for (size_t i = 0; i < segments && i + 1 < points.size(); ++i)
        n += static_cast<size_t>(points[i].distance(points[i + 1]) / STLine::kDotSpacing) + 1;
    return n;
}
// A point seen from the launcher at the given angle: 0 degrees is to the right, 90 straight up.
// The divisor turns degrees into radians.
eng::Point at(float degrees, float length = 100) {
    const float r = degrees / 57.29578f;
    return STPlayerLayer::launcher() + eng::Point(std::cos(r), std::sin(r)) * length;
}
} // namespace

// The samples lie 0.001 degrees inside the limits instead of on them, because rounding in the sine
// and cosine could put an exact 20 or 160 on either side.
TEST_F(BoardTest, TheFanRunsFromTwentyToOneHundredSixtyDegreesInclusive) {
    const eng::Point p0 = STPlayerLayer::launcher();
    struct Case {
        float degrees;
        bool inside;
    } cases[] = {{20.001f, true}, {159.999f, true}, {90, true}, {19.9f, false}, {160.1f, false}, {-90, false}};
    for (const Case& c : cases) EXPECT_EQ(STLine::isEnable(p0, at(c.degrees)), c.inside) << c.degrees;
    // A target outside the fan leaves the guide as it was.
    m_player->setLine(at(60));
    const eng::Point second = m_player->getLine()->getSecond();
    // An aim at 10 degrees is refused, so the end point found for 60 degrees must still be there.
    m_player->setLine(at(10));
    EXPECT_FLOAT_EQ(m_player->getLine()->getSecond().x, second.x);
}

TEST_F(BoardTest, AimingStraightAtABubbleEndsTheGuideWhereAShotWouldBeCaught) {
    STBubbleLayer* b = lay({{ST_KIND_BLUE, 4, 4}})[0];
    // Column 4 of a full line has its centre at x 28.5 + 4 * 53 = 240.5, almost straight above the
    // launcher. The guide is then nearly vertical, which is why the distance can also be checked
    // on y alone, with a slightly wider tolerance.
    m_player->setLine(b->getPosition());
    const std::vector<eng::Point>& points = m_player->getLine()->getPointList();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].distance(b->getPosition()), STGameMain::kTouch, 0.01f);
    EXPECT_NEAR(points[1].y, b->getPosition().y - STGameMain::kTouch, 0.05f);
}

TEST_F(BoardTest, TheGuideReboundsOffTheWallsAndDrawsPastTheFirstOnlyWithTheReflectItem) {
    m_player->getLine()->setVisible(true);
    // This aim rises at only about 23 degrees to the left, just inside the fan, so the path meets
    // a wall well before it reaches the top.
    m_player->setLine(STPlayerLayer::launcher() + eng::Point(-140, 60));
    // The list is copied, so the corners stay available for comparison while the guide is drawn
    // again below.
    const std::vector<eng::Point> points = m_player->getLine()->getPointList();
    ASSERT_GE(points.size(), 3u);
    EXPECT_NEAR(points[1].x, STGameMain::kRadius, 0.01f);
    EXPECT_NEAR(points.back().y, 800 - STGameMain::kTopMargin, 0.01f) << "ends on the top line";
    // The first point is the launcher and the last lies on the top line, so only the points
    // between them have to be on a wall. A wall is met one radius early, because the path is that
    // of the shot's centre.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const bool wall = std::fabs(points[i].x - STGameMain::kRadius) < 0.01f ||
                          std::fabs(points[i].x - (480 - STGameMain::kRadius)) < 0.01f;
        EXPECT_TRUE(wall) << "corner " << i;
    }

    // The point list holds the whole path in both cases; the flag only decides how many of its
    // segments are drawn.
    struct Case {
        bool reflect;
        size_t segments;
    } cases[] = {{false, 1}, {true, points.size() - 1}};
    for (const Case& c : cases) {
        m_player->getLine()->setReflectFlag(c.reflect);
        frames(1);
        const std::vector<eng::Point> drawn = dots(m_player->getLine());
        EXPECT_EQ(drawn.size(), dotsFor(points, c.segments)) << "reflect " << c.reflect;
        ASSERT_FALSE(drawn.empty());
        EXPECT_NEAR(drawn[0].x, points[0].x, 0.01f);
        EXPECT_NEAR(drawn[0].y, points[0].y, 0.01f);
        EXPECT_EQ(eng::MatrixStack::getInstance()->depth(), 1u) << "every push popped";
    }
    // The item effect the round-start reply lists sets the flag.
    EXPECT_FALSE(m_player->SetReflectLine());
    g_Account.addItemEffectList(STGameMain::kReflectEffect);
    EXPECT_TRUE(m_player->SetReflectLine());
}

// A segment is divided evenly by its number of dots, and its end point gets none. With the
// launcher at y 70, a length of 30 gives two dots 15 apart, at 70 and 85, and 61 gives three dots
// 20.333 apart.
TEST_F(BoardTest, ASegmentGetsADotEveryThirtyPointsOrLess) {
    STLine* line = m_player->getLine();
    line->setVisible(true);
    const eng::Point p0 = STPlayerLayer::launcher();
    struct Case {
        float length;
        std::vector<float> ys;
    } cases[] = {{29, {70}}, {30, {70, 85}}, {61, {70, 90.333f, 110.667f}}};
    for (const Case& c : cases) {
        // The points are set directly, past the aiming code, so that the segment has exactly the
        // length under test.
        line->setPointList({p0, p0 + eng::Point(0, c.length)});
        frames(1);
        const std::vector<eng::Point> drawn = dots(m_player->getLine());
        ASSERT_EQ(drawn.size(), c.ys.size()) << c.length;
        for (size_t i = 0; i < drawn.size(); ++i) EXPECT_NEAR(drawn[i].y, c.ys[i], 0.01f);
    }
}

TEST_F(BoardTest, TheThrowerAimsOnlyALoadedShotAndThrowsAlongTheGuide) {
    eng::Touch touch(0, eng::Point(100, 500));
    ASSERT_EQ(m_board->getBullet(), nullptr) << "the fixture's board is cleared";
    m_board->readyBullet();
    STBubbleLayer* hopping = m_board->getBullet();
    ASSERT_FALSE(m_board->isBulletLoaded());
    // The touch is claimed even though the shot can't be aimed yet. The same touch can therefore
    // show the guide later, once the shot is loaded, without the finger being lifted.
    EXPECT_TRUE(m_player->onTouchBegan(&touch, nullptr));
    EXPECT_FALSE(m_player->getLine()->isVisible()) << "claimed, but no guide while the shot hops";
    m_player->onTouchMoved(&touch, nullptr);
    EXPECT_FALSE(m_player->getLine()->isVisible());

    frames(14);   // the 0.2 s hop
    ASSERT_TRUE(m_board->isBulletLoaded());
    // The finger moves to a new place before the guide first shows, so the throw must follow the
    // last position and not the one where the touch began.
    touch.setTouchInfo(0, eng::Point(300, 500));
    m_player->onTouchMoved(&touch, nullptr);
    EXPECT_TRUE(m_player->getLine()->isVisible());
    m_player->onTouchEnded(&touch, nullptr);
    EXPECT_FALSE(m_player->getLine()->isVisible());
    eng::Point expected;
    (eng::Point(300, 500) - STPlayerLayer::launcher()).normalize(&expected);
    EXPECT_NEAR(m_board->getDirection().x, expected.x, 1e-4f);
    EXPECT_NEAR(m_board->getDirection().y, expected.y, 1e-4f);
    // The same bubble is still the board's shot while it flies, but it no longer counts as loaded,
    // which keeps it from being aimed again.
    EXPECT_EQ(m_board->getBullet(), hopping);
    EXPECT_FALSE(m_board->isBulletLoaded());
    EXPECT_EQ(sequenceOf(m_player->getCharacter()), "puzzle_throw");
}
