// The scroll view: limits and clamping without bounce, animated offsets stepped by frames, the
// scroll lock, drags with deceleration and the inset notices.
#include "tests/engine_widgets/WidgetsFixture.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/EngineTestSupport.h"

using namespace eng;
using widgets_test::WidgetsTest;

namespace {
struct ScrollRecorder : ScrollViewDelegate {
    int scrolled = 0, zoomed = 0, minInset = 0, maxInset = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolled; }
    void scrollViewDidZoom(ScrollView*) override { ++zoomed; }
    void scrollMinInset(ScrollView*) override { ++minInset; }
    void scrollMaxInset(ScrollView*) override { ++maxInset; }
};

// The game grid's set-up: a 450 x 355 window at (20, 34) onto 985 points of content.
class ScrollViewTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        Layer* content = Layer::create();
        view = ScrollView::create(Size(450, 355), content);
        view->setContentSize(Size(450, kHeight));
        view->setPosition(Point(20, 34));
        view->setDirection(kScrollViewDirectionVertical);
        view->setBounceable(false);
        view->setDelegate(&recorder);
        scene()->addChild(view);
    }
    void drag(float fromY, float toY, int steps) {
        touchDown(Point(245, fromY));
        for (int i = 1; i <= steps; ++i) touchMove(Point(245, fromY + (toY - fromY) * float(i) / float(steps)));
    }
    static constexpr float kHeight = 985;
    ScrollView* view = nullptr;
    ScrollRecorder recorder;
};
} // namespace

TEST_F(ScrollViewTest, LimitsAndClampingWithoutBounce) {
    EXPECT_EQ(view->getViewSize(), Size(450, 355));
    EXPECT_EQ(view->getContentSize(), Size(450, kHeight));
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(450, kHeight));
    EXPECT_EQ(view->maxContainerOffset(), Point(0, 0));
    EXPECT_EQ(view->minContainerOffset(), Point(0, 355 - kHeight));

    const struct { Point given, expected; } cases[] = {
        {Point(0, 75 - kHeight), Point(0, 355 - kHeight)},
        {Point(0, 50), Point(0, 0)},
        {Point(0, -200), Point(0, -200)},
        {Point(30, -200), Point(0, -200)},
    };
    for (const auto& c : cases) {
        view->setContentOffset(c.given);
        EXPECT_EQ(view->getContentOffset(), c.expected);
    }
    EXPECT_EQ(recorder.scrolled, 4);
    // Bouncing views keep what they are given.
    view->setBounceable(true);
    view->setContentOffset(Point(0, 40));
    EXPECT_EQ(view->getContentOffset(), Point(0, 40));
    // A container scaled down is shorter.
    view->getContainer()->setScale(0.5f);
    EXPECT_EQ(view->minContainerOffset(), Point(450 - 225, 355 - kHeight / 2));
}

TEST_F(ScrollViewTest, AnimatedOffsetReachesItsEndAfterPointThreeSeconds) {
    view->setContentOffset(Point(0, 355 - kHeight));
    recorder.scrolled = 0;
    view->setContentOffset(Point(0, -300), true);
    EXPECT_TRUE(view->isAnimatedScrolling());
    test::stepFrames(17);
    EXPECT_GT(view->getContentOffset().y, 355 - kHeight);
    EXPECT_LT(view->getContentOffset().y, -300);
    test::stepFrames(1);
    EXPECT_EQ(view->getContentOffset(), Point(0, -300));
    EXPECT_FALSE(view->isAnimatedScrolling());
    EXPECT_EQ(recorder.scrolled, 18);
    test::stepFrames(5);
    EXPECT_EQ(recorder.scrolled, 18);

    // Targets are clamped first without bounce; a stopped animation stays where it was.
    view->setContentOffsetInDuration(Point(0, 500), 0.5f);
    test::stepFrames(15);
    const Point midway = view->getContentOffset();
    EXPECT_GT(midway.y, -300);
    EXPECT_LT(midway.y, 0);
    view->stoppedAnimatedScroll();
    test::stepFrames(30);
    EXPECT_EQ(view->getContentOffset(), midway);
    view->setContentOffsetInDuration(Point(0, 500), 0.5f);
    test::stepFrames(30);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
}

TEST_F(ScrollViewTest, ScrollLockIgnoresDragsButNotCode) {
    view->setScrollLock(true);
    view->setContentOffset(Point(0, 75 - kHeight));
    const Point start = view->getContentOffset();
    drag(100, 300, 10);
    touchUp(Point(245, 300));
    test::stepFrames(60);
    EXPECT_EQ(view->getContentOffset(), start);
    view->setContentOffset(Point(0, -100));
    EXPECT_EQ(view->getContentOffset(), Point(0, -100));
    view->setScrollLock(false);
    drag(100, 150, 5);
    EXPECT_NE(view->getContentOffset(), Point(0, -100));
    touchUp(Point(245, 150));
}

TEST_F(ScrollViewTest, DragFollowsTheFingerAfterTheSlopThenDecelerates) {
    view->setContentOffset(Point(0, -600));
    touchDown(Point(245, 100));
    touchMove(Point(245, 105));   // inside the slop: no drag yet
    EXPECT_FALSE(view->isTouchMoved());
    touchMove(Point(245, 110));   // passes it; the slop itself does not scroll
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Point(0, -600));
    touchMove(Point(245, 130));
    touchMove(Point(245, 150));
    EXPECT_EQ(view->getContentOffset(), Point(0, -560));
    EXPECT_EQ(view->getScrollDistance(), Point(0, 20));
    touchUp(Point(245, 150));
    EXPECT_TRUE(view->isDecelerating());
    test::stepFrames(1);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -540);
    test::stepFrames(200);
    EXPECT_FALSE(view->isDecelerating());
    // 20 points a frame losing 5 % each frame carry it about 360 points further.
    const float rest = view->getContentOffset().y;
    EXPECT_NEAR(rest, -560 + 20 * 0.95f / 0.05f, 25);
    test::stepFrames(10);
    EXPECT_EQ(view->getContentOffset().y, rest);
    // A stronger fling ends at the top, where the clamp holds it.
    view->setContentOffset(Point(0, -300));
    drag(100, 240, 4);
    touchUp(Point(245, 240));
    test::stepFrames(200);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));

    // A stop freezes a fling where it is.
    view->setContentOffset(Point(0, -600));
    drag(100, 140, 4);
    touchUp(Point(245, 140));
    test::stepFrames(2);
    view->stopScroll();
    const Point frozen = view->getContentOffset();
    test::stepFrames(30);
    EXPECT_EQ(view->getContentOffset(), frozen);
}

TEST_F(ScrollViewTest, BouncingViewSpringsBackAndReportsThePulledEnd) {
    view->setBounceable(true);
    view->setContentOffset(Point(0, 355 - kHeight));   // the top of the content shows
    drag(300, 200, 5);   // pull down past the top
    EXPECT_LT(view->getContentOffset().y, 355 - kHeight);
    touchUp(Point(245, 200));
    EXPECT_EQ(recorder.minInset, 1);
    EXPECT_EQ(recorder.maxInset, 0);
    test::stepFrames(120);
    EXPECT_EQ(view->getContentOffset(), Point(0, 355 - kHeight));

    view->setContentOffset(Point(0, 0));
    drag(100, 200, 5);   // push up past the bottom
    touchUp(Point(245, 200));
    EXPECT_EQ(recorder.maxInset, 1);
    test::stepFrames(120);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));

    // A touch outside the view is not taken.
    touchDown(Point(10, 10));
    touchMove(Point(10, 100));
    touchUp(Point(10, 100));
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
    EXPECT_EQ(recorder.maxInset + recorder.minInset, 2);
}

TEST_F(ScrollViewTest, ButtonsInTheContentTakeTapsButNotDrags) {
    widgets_test::Receiver receiver;
    ControlButton* button = ControlButton::create(LabelTTF::create("play", "Helvetica", 20), Scale9Sprite::create());
    button->setPreferredSize(Size(200, 60));
    button->setPosition(Point(225, kHeight - 100));   // near the top of the content
    button->addTargetWithActionForControlEvents(&receiver, cccontrol_selector(widgets_test::Receiver::onControl),
                                                kControlEventTouchUpInside | kControlEventTouchCancel);
    view->getContainer()->addChild(button);
    view->setContentOffset(Point(0, 355 - kHeight));
    // The button's centre is at world (20 + 225, 34 + 355 - 100).
    const Point centre(245, 289);
    tap(centre);
    EXPECT_EQ(receiver.controlEvents, std::vector<unsigned int>{kControlEventTouchUpInside});

    // Dragging the list from the button moves the list; the release is no press.
    touchDown(centre);
    touchMove(Point(245, 300));
    touchMove(Point(245, 320));
    EXPECT_FALSE(button->isHighlighted());
    touchUp(Point(245, 320));
    EXPECT_EQ(receiver.controlEvents,
              (std::vector<unsigned int>{kControlEventTouchUpInside, kControlEventTouchCancel}));
    EXPECT_NE(view->getContentOffset(), Point(0, 355 - kHeight));
    button->removeAllTargets();
}

TEST_F(ScrollViewTest, ContentOutsideTheViewTakesNoTouches) {
    widgets_test::Receiver receiver;
    ControlButton* button = ControlButton::create(LabelTTF::create("play", "Helvetica", 20), Scale9Sprite::create());
    button->setPreferredSize(Size(200, 60));
    button->setPosition(Point(225, 400));
    button->addTargetWithActionForControlEvents(&receiver, cccontrol_selector(widgets_test::Receiver::onControl),
                                                kControlEventTouchUpInside);
    view->getContainer()->addChild(button);
    // At offset 0 the button stands just above the window's top edge (y 389), at world y 434.
    view->setContentOffset(Point(0, 0));
    const Point outside(245, 434);
    ASSERT_TRUE(button->boundingBox().containsPoint(view->getContainer()->convertToNodeSpace(outside)));
    tap(outside);
    EXPECT_TRUE(receiver.controlEvents.empty()) << "a button drawn outside the window is not pressed";
    // Scrolled into the window it takes the tap.
    view->setContentOffset(Point(0, -100));
    tap(Point(245, 334));
    EXPECT_EQ(receiver.controlEvents, std::vector<unsigned int>{kControlEventTouchUpInside});
    // The host's tap by node scrolls the list first, as a player would, then presses it.
    view->setContentOffset(Point(0, 0));
    ASSERT_TRUE(Director::getInstance()->getTouchDispatcher()->tapNode(button));
    EXPECT_EQ(receiver.controlEvents.size(), 2u);
    EXPECT_FALSE(view->clipsTouchAt(TouchDispatcher::nodeCentreInWorld(button)));
    button->removeAllTargets();
}

TEST_F(ScrollViewTest, AnOffsetGivenDuringAFlingIsWhereTheViewEnds) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        view->setContentOffset(Point(0, -600));
        drag(100, 160, 4);
        touchUp(Point(245, 160));
        test::stepFrames(2);
        ASSERT_TRUE(view->isDecelerating());
        if (animated) view->setContentOffsetInDuration(Point(0, -400), 0.3f);
        else view->setContentOffset(Point(0, -400));
        test::stepFrames(60);
        EXPECT_EQ(view->getContentOffset(), Point(0, -400));
        EXPECT_FALSE(view->isDecelerating());
    }
}

TEST_F(ScrollViewTest, ADragWhoseEndWasLostDoesNotBlockTheNextOne) {
    // A popup takes the handler away in the middle of a drag and gives it back later.
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    view->setContentOffset(Point(0, -300));
    drag(100, 150, 5);
    view->retain();
    dispatcher->removeDelegate(view);
    view->stopScroll();
    touchUp(Point(245, 150));
    view->registerWithTouchDispatcher();
    view->release();
    const Point before = view->getContentOffset();
    drag(100, 150, 5);
    touchUp(Point(245, 150));
    EXPECT_GT(view->getContentOffset().y, before.y);
}
