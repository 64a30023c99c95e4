// The progress bar: geometry of the shown part, values above 100, and progress actions.
#include "tests/engine_widgets/WidgetsFixture.h"

#include "engine/actions/ActionInterval.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/support/EngineTestSupport.h"

using namespace eng;
using widgets_test::WidgetsTest;

namespace {
// Compares each component with a small tolerance, since the shown part comes from float arithmetic
// on the percentage. The checks are non-fatal, so one call can report several wrong components.
void expectRectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.origin.x, b.origin.x, 1e-3);
    EXPECT_NEAR(a.origin.y, b.origin.y, 1e-3);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-3);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-3);
}

class ProgressTimerTest : public WidgetsTest {
protected:
    // The sheet has to be written and loaded before the sprite is asked for by name: a missing
    // frame gives a null sprite, create then returns null, and the setters below would be called
    // on it.
    ProgressTimer* makeBar() {
        writeMainSheet();
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lb_tps/lb_main_01.plist");
        ProgressTimer* bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("lb_bar02.png"));
        bar->setType(kProgressTimerTypeBar);
        bar->setMidpoint(Point(0, 0));
        // Only x varies with the percentage, so the shown part keeps its full height of 20 even at
        // zero width.
        bar->setBarChangeRate(Point(1, 0));
        return bar;
    }
};
} // namespace

TEST_F(ProgressTimerTest, HorizontalBarGrowsFromTheLeft) {
    ProgressTimer* bar = makeBar();
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    expectRectNear(bar->getVisibleRect(), Rect(0, 0, 0, 20));
    bar->setPercentage(40);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 40);
    expectRectNear(bar->getVisibleRect(), Rect(0, 0, 80, 20));
    // From the right end and from the middle.
    bar->setMidpoint(Point(1, 0));
    // The shown width stays 40 % of 200 = 80; the midpoint shares out the remaining 120, so x is 1
    // * 120 here and 0.5 * 120 = 60 below.
    expectRectNear(bar->getVisibleRect(), Rect(120, 0, 80, 20));
    bar->setMidpoint(Point(0.5f, 0));
    expectRectNear(bar->getVisibleRect(), Rect(60, 0, 80, 20));
    EXPECT_EQ(bar->describe(), "bar percent=40 sprite=(frame=lb_bar02.png)");
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTimerTest, ValuesOutsideTheRangeAreKeptButShownClamped) {
    ProgressTimer* bar = makeBar();
    bar->setPercentage(120);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 120);
    EXPECT_FLOAT_EQ(bar->getDisplayedPercentage(), 100);
    expectRectNear(bar->getVisibleRect(), Rect(0, 0, 200, 20));
    bar->setPercentage(-5);
    EXPECT_FLOAT_EQ(bar->getDisplayedPercentage(), 0);
    expectRectNear(bar->getVisibleRect(), Rect(0, 0, 0, 20));
}

TEST_F(ProgressTimerTest, ProgressToRunsFromTheCurrentValue) {
    ProgressTimer* bar = makeBar();
    scene()->addChild(bar);
    bar->setPercentage(20);
    // Only the target is given, so the run starts from the 20 set above. At 60 frames a second 0.1
    // s is six frames: three land strictly between the ends, three more on 70.
    bar->runAction(ProgressTo::create(0.1f, 70));
    test::stepFrames(3);
    EXPECT_GT(bar->getPercentage(), 20);
    EXPECT_LT(bar->getPercentage(), 70);
    test::stepFrames(3);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 70);
}
