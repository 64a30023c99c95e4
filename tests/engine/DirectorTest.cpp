/*
 * Steps the engine frame by frame and checks when a scene change takes effect, in which order
 * scenes enter and leave, and when they are released; then the view's scaling and the
 * application's launch. A scene change is only a request until a later frame carries it out, so
 * the tests look at the director both before and after stepping. LogScene writes its lifecycle
 * into the fixture's log, which a test clears just before the change it wants to compare. Director
 * and view are shared instances, so tests reset them to start from a known state.
 */
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Layer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

// A scene that logs its lifecycle and counts a per-frame timer.
class LogScene : public Scene {
public:
    // The scene comes back autoreleased, so it must be handed to the director before the pool next
    // drains. The log is set after init, so no lifecycle call may come earlier, as each writes
    // through that pointer.
    static LogScene* create(const std::string& name, std::vector<std::string>* log, int* deaths = nullptr) {
        auto* s = new LogScene();
        s->init();
        s->setName(name);
        s->m_log = log;
        s->m_deaths = deaths;
        s->autorelease();
        return s;
    }
    ~LogScene() override {
        if (m_deaths) ++*m_deaths;
    }
    // Like the other overrides, logs before calling the base, so the entry stands ahead of
    // whatever the base call sets off.
    void onEnter() override {
        m_log->push_back(getName() + ":enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        m_log->push_back(getName() + ":didFinish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        m_log->push_back(getName() + ":exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        m_log->push_back(getName() + ":exit");
        Scene::onExit();
    }
    void cleanup() override {
        m_log->push_back(getName() + ":cleanup");
        Scene::cleanup();
    }
    // Counts calls and ignores the time passed, so the count equals the number of frames in which
    // the timer ran.
    void tick(float) { ++ticks; }
    int ticks = 0;
    // Points to the fixture's log. Scenes still alive at the end of a test write to it during the
    // reset in TearDown, while the fixture still exists.
    std::vector<std::string>* m_log = nullptr;
    int* m_deaths = nullptr;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetEngine(); }
    void TearDown() override { test::resetEngine(); }
    // Fetched before SetUp resets the engine and used after it, so a reset must keep the same
    // director object.
    Director* director = Director::getInstance();
    std::vector<std::string> log;
};

} // namespace

TEST_F(DirectorTest, RunAndReplace) {
    int deaths = 0;
    std::vector<Scene*> observed;
    director->setSceneObserver([&](Scene* s) { observed.push_back(s); });
    LogScene* a = LogScene::create("a", &log, &deaths);
    director->runWithScene(a);
    EXPECT_EQ(director->getRunningScene(), nullptr);   // takes over at the end of the next frame
    test::stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    // The timer is there so that the later count of zero shows that cleanup removed it.
    a->schedule(schedule_selector(LogScene::tick));

    LogScene* b = LogScene::create("b", &log, &deaths);
    log.clear();
    director->replaceScene(b);
    // The request alone changes nothing; a keeps running until the frame is stepped.
    EXPECT_EQ(director->getRunningScene(), a);
    test::stepFrames(1);
    // The old scene is completely out, cleanup included, before the new one enters.
    EXPECT_EQ(log, (std::vector<std::string>{"a:exitStart", "a:exit", "a:cleanup", "b:enter", "b:didFinish"}));
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(director->getScheduler()->timerCount(), 0u);   // its timer went with its cleanup
    // The old scene is released at the start of the next frame, not in the frame that shows b.
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(director->getReplacedScene(), a);
    test::stepFrames(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(director->getReplacedScene(), nullptr);
    // The observer is told of each scene once, when it takes over.
    EXPECT_EQ(observed, (std::vector<Scene*>{a, b}));
}

// Each case starts in the frame after a was swapped for b, when a is still held by the director.
// What follows must release a exactly once, whether or not b goes too.
TEST_F(DirectorTest, AReplacedSceneIsReleasedOnceWhateverComesNext) {
    struct Case {
        const char* what;
        std::function<void(Director*)> next;   // run in the frame after the swap to b
        int deathsAfter;                       // of a and b, once that frame has run
    };
    // In the second case a dies but b is now the replaced scene and lives one frame longer, so the
    // count is 1. Ending or resetting drops both, so it is 2.
    const std::vector<Case> cases = {
        {"another frame", [](Director*) {}, 1},
        {"b is replaced at once: b waits a frame in turn", [](Director* d) { d->replaceScene(Scene::create()); }, 1},
        {"the director ends", [](Director* d) { d->end(); }, 2},
        {"the director is reset", [](Director* d) { d->reset(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::resetEngine();
        int deaths = 0;
        director->runWithScene(LogScene::create("a", &log, &deaths));
        test::stepFrames(1);
        director->replaceScene(LogScene::create("b", &log, &deaths));
        test::stepFrames(1);
        EXPECT_EQ(deaths, 0);
        c.next(director);
        test::stepFrames(1);
        EXPECT_EQ(deaths, c.deathsAfter);
        // Lets go of whatever the case left alive, so every case finishes at two deaths. It also
        // runs while the deaths counter of this round still exists.
        test::resetEngine();
        EXPECT_EQ(deaths, 2);
    }
}

TEST_F(DirectorTest, PushAndPopKeepTheSceneBelow) {
    LogScene* a = LogScene::create("a", &log);
    director->runWithScene(a);
    test::stepFrames(1);
    a->schedule(schedule_selector(LogScene::tick));
    test::stepFrames(2);
    EXPECT_EQ(a->ticks, 2);

    LogScene* b = LogScene::create("b", &log);
    log.clear();
    director->pushScene(b);
    test::stepFrames(1);
    // No a:cleanup here, unlike a replacement: the scene below keeps its timers so that it can go
    // on later.
    EXPECT_EQ(log, (std::vector<std::string>{"a:exitStart", "a:exit", "b:enter", "b:didFinish"}));
    EXPECT_EQ(a->ticks, 3);   // the frame of the swap still belongs to a
    test::stepFrames(5);
    EXPECT_EQ(a->ticks, 3);   // paused below, not cleaned up
    // The stack counts the running scene as well as the one below.
    EXPECT_EQ(director->getSceneStackSize(), 2u);

    log.clear();
    director->popScene();
    test::stepFrames(1);
    // The popped scene will not come back, so it is cleaned up; a enters again without having been
    // rebuilt.
    EXPECT_EQ(log, (std::vector<std::string>{"b:exitStart", "b:exit", "b:cleanup", "a:enter", "a:didFinish"}));
    EXPECT_EQ(director->getRunningScene(), a);
    // The frame of the swap belongs to b, so a's timer moves on one frame later, from 3 to 4.
    EXPECT_EQ(a->ticks, 3);
    test::stepFrames(1);
    EXPECT_EQ(a->ticks, 4);

    // Popping the last scene ends the director.
    bool hookCalled = false;
    director->setEndHook([&] { hookCalled = true; });
    director->popScene();
    test::stepFrames(1);
    EXPECT_TRUE(director->hasEnded());
    EXPECT_TRUE(hookCalled);
    EXPECT_EQ(director->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, EndTakesEffectAtTheNextFrame) {
    int deaths = 0;
    LogScene* a = LogScene::create("a", &log, &deaths);
    director->runWithScene(a);
    test::stepFrames(1);
    log.clear();
    int hooks = 0;
    director->setEndHook([&] { ++hooks; });
    // Only asks for the end. The scene and the director stay usable for the rest of the calling
    // code, and the teardown happens in the next frame.
    director->end();
    EXPECT_FALSE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), a);   // still safe to use inside the caller
    // Three frames rather than one, to show that the hook fires once and that later steps do
    // nothing.
    test::stepFrames(3);
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:exitStart", "a:exit", "a:cleanup"}));
    EXPECT_EQ(deaths, 1);
    // The one frame counted is the one that brought a in; the frame that carries out the end is
    // not added.
    EXPECT_EQ(director->getTotalFrames(), 1u);   // no frame runs after the end
}

TEST_F(DirectorTest, DelayedSceneChange) {
    int deaths = 0;
    LogScene* lobby = LogScene::create("lobby", &log);
    director->runWithScene(lobby);
    test::stepFrames(1);
    TouchDispatcher* touch = director->getTouchDispatcher();

    LogScene* game = LogScene::create("game", &log, &deaths);
    // The scene is autoreleased and not yet running, so the director has to hold it itself during
    // the wait.
    director->replaceSceneAfterFrames(game, 6);
    EXPECT_FALSE(touch->isDispatchEvents());   // touch off at once
    test::stepFrames(5);                       // the pool drains every frame: the scene is kept
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(director->getRunningScene(), lobby);
    EXPECT_FALSE(touch->isDispatchEvents());
    // Five of the six frames are used up; the sixth makes the swap and turns touch back on.
    EXPECT_EQ(director->getDelayedFramesLeft(), 1);
    test::stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), game);
    EXPECT_TRUE(touch->isDispatchEvents());
    EXPECT_EQ(director->getDelayedScene(), nullptr);
    // A third reference would mean that the hold taken for the wait was not given back.
    EXPECT_EQ(game->getReferenceCount(), 2u);   // the running reference and the stack's
}

TEST_F(DirectorTest, SceneChangeFromInsideTheRunningScene) {
    // A button of the running scene replaces the scene from its touch handler.
    class Button : public Layer {
    public:
        bool ccTouchBegan(Touch*, Event*) override { return true; }
        void ccTouchEnded(Touch*, Event*) override {
            // Runs inside the tap below, with this button still on the stack of calls. The swap
            // has to wait for the next frame, or the scene and the button would be gone before the
            // following line.
            Director::getInstance()->replaceScene(Scene::create());
            setVisible(false);   // still alive here
        }
    };
    Scene* first = Scene::create();
    auto* button = new Button();
    button->init();
    button->autorelease();
    button->setTouchMode(1);
    button->setTouchEnabled(true);
    first->addChild(button);
    director->runWithScene(first);
    test::stepFrames(1);
    director->getTouchDispatcher()->tap(Point(10, 10));
    test::stepFrames(1);
    // The replaced scene is still held in this frame, so the new scene cannot have been given the
    // same address.
    EXPECT_NE(director->getRunningScene(), first);
    // The button's handler went with its scene, so a later tap cannot reach it.
    EXPECT_TRUE(director->getTouchDispatcher()->getTargetedHandlers().empty());
}

TEST_F(DirectorTest, PausedStopsTimeButScenesStillChange) {
    LogScene* a = LogScene::create("a", &log);
    director->runWithScene(a);
    test::stepFrames(1);
    a->schedule(schedule_selector(LogScene::tick));
    director->pause();
    EXPECT_TRUE(director->isPaused());
    test::stepFrames(10);
    // Frames are stepped but timers stand still while paused.
    EXPECT_EQ(a->ticks, 0);
    // The expected value is computed in float and then widened, because 1.0f / 60 differs from the
    // double 1.0 / 60.
    EXPECT_DOUBLE_EQ(director->getTotalTime(), static_cast<double>(1.0f / 60));   // only the unpaused frame
    LogScene* b = LogScene::create("b", &log);
    director->replaceScene(b);
    // The swap is carried out although the director is still paused.
    test::stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    director->resume();
    EXPECT_FALSE(director->isPaused());
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
    LogScene* a = LogScene::create("a", &log);
    director->runWithScene(a);
    test::stepFrames(1);
    a->schedule(schedule_selector(LogScene::tick));
    director->stopAnimation();
    test::stepFrames(5);
    // Unlike a pause, stopping the animation skips whole frames: the total stays at the one run
    // before it.
    EXPECT_EQ(director->getTotalFrames(), 1u);
    EXPECT_EQ(a->ticks, 0);
    director->startAnimation();
    test::stepFrames(2);
    // Two frames give two ticks, so the five skipped frames are not made up for.
    EXPECT_EQ(a->ticks, 2);
}

// Sets up as many kinds of leftover state as possible, then checks that one reset clears each:
// scenes, a delayed change, the pause, touch and key handlers, a touch lock, timers and queued
// functions.
TEST_F(DirectorTest, ResetLeavesNothingBehind) {
    LogScene* a = LogScene::create("a", &log);
    Layer* layer = Layer::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    a->addChild(layer);
    director->runWithScene(a);
    test::stepFrames(1);
    a->schedule(schedule_selector(LogScene::tick));
    // This also switches touch dispatching off, so the check after the reset shows that it was
    // switched on again and not merely left on.
    director->replaceSceneAfterFrames(Scene::create(), 3);
    director->pause();
    // The function fails the test if it ever runs: the reset must drop it, not carry it out.
    director->getScheduler()->performFunctionInMainThread([] { FAIL() << "queued function survived reset"; });
    director->getTouchDispatcher()->setTouchLock(layer, {});
    director->reset();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getDelayedScene(), nullptr);
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
    EXPECT_FALSE(director->getTouchDispatcher()->isTouchLocked());
    EXPECT_TRUE(director->getTouchDispatcher()->getStandardHandlers().empty());
    EXPECT_EQ(director->getKeypadDispatcher()->delegateCount(), 0u);
    EXPECT_EQ(director->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    // This frame would run the queued function if the reset had left it in place.
    test::stepFrames(1);
}

TEST_F(DirectorTest, WindowSizeIsTheDesignSize) {
    GLView* view = GLView::getInstance();
    view->reset();
    view->setFrameSize(720, 1280);
    EXPECT_EQ(director->getWinSize(), Size(720, 1280));   // no design size: the frame
    view->setDesignResolutionSize(480, 800, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(director->getWinSize(), Size(480, 800));
    director->setContentScaleFactor(2.0f);
    // The design size times the content scale: 480 * 2 by 800 * 2.
    EXPECT_EQ(director->getWinSizeInPixels(), Size(960, 1600));
    EXPECT_EQ(director->getOpenGLView(), view);
    Scene* s = Scene::create();
    // A new scene takes the design size, not the frame's 720 by 1280.
    EXPECT_EQ(s->getContentSize(), Size(480, 800));
}

TEST(GLView, ResolutionPolicies) {
    struct Case {
        float fw, fh;
        ResolutionPolicy policy;
        float sx, sy;
        Rect viewport;
        Size design, visible;
    };
    // The design is 480 by 800. A 720 by 1280 frame gives ratios of 1.5 and 1.6. SHOW_ALL takes
    // the smaller: 800 * 1.5 is 1200, leaving bars of 40. NO_BORDER takes the larger: 480 * 1.6 is
    // 768, which overhangs by 24 on each side and shows 720 / 1.6 = 450. FIXED_HEIGHT narrows the
    // design to those 450. FIXED_WIDTH needs 1280 / 1.5 = 853.3, rounded up to 854, hence a
    // viewport of 1281 that starts at -0.5.
    const Case cases[] = {
        {480, 800, ResolutionPolicy::SHOW_ALL, 1, 1, Rect(0, 0, 480, 800), Size(480, 800), Size(480, 800)},
        {720, 1280, ResolutionPolicy::SHOW_ALL, 1.5f, 1.5f, Rect(0, 40, 720, 1200), Size(480, 800), Size(480, 800)},
        {800, 1280, ResolutionPolicy::SHOW_ALL, 1.6f, 1.6f, Rect(16, 0, 768, 1280), Size(480, 800), Size(480, 800)},
        {720, 1280, ResolutionPolicy::EXACT_FIT, 1.5f, 1.6f, Rect(0, 0, 720, 1280), Size(480, 800), Size(480, 800)},
        {720, 1280, ResolutionPolicy::NO_BORDER, 1.6f, 1.6f, Rect(-24, 0, 768, 1280), Size(480, 800), Size(450, 800)},
        {720, 1280, ResolutionPolicy::FIXED_HEIGHT, 1.6f, 1.6f, Rect(0, 0, 720, 1280), Size(450, 800), Size(450, 800)},
        {720, 1280, ResolutionPolicy::FIXED_WIDTH, 1.5f, 1.5f, Rect(0, -0.5f, 720, 1281), Size(480, 854), Size(480, 854)},
    };
    GLView* view = GLView::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fw << "x" << c.fh << " policy " << static_cast<int>(c.policy));
        // The view is shared, so the sizes and policy of the previous case are cleared first.
        view->reset();
        view->setDesignResolutionSize(480, 800, c.policy);
        view->setFrameSize(c.fw, c.fh);   // either order works
        EXPECT_FLOAT_EQ(view->getScaleX(), c.sx);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.sy);
        const Rect& vp = view->getViewPortRect();
        EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 1e-3);
        EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 1e-3);
        EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-3);
        EXPECT_NEAR(vp.size.height, c.viewport.size.height, 1e-3);
        // The two fixed policies change the design size itself, so this can differ from the 480 by
        // 800 passed in.
        EXPECT_EQ(view->getDesignResolutionSize(), c.design);
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 1e-3);
        // Screen corners (origin top-left) land on the design corners (origin bottom-left).
        Point topLeft = view->screenToDesign(vp.origin.x, vp.origin.y);
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, c.design.height, 1e-3);
        Point bottomRight = view->screenToDesign(vp.origin.x + vp.size.width, vp.origin.y + vp.size.height);
        EXPECT_NEAR(bottomRight.x, c.design.width, 1e-3);
        EXPECT_NEAR(bottomRight.y, 0, 1e-3);
        // Converting to design coordinates and back must return the same screen point, which ties
        // the two functions together for each policy.
        Point back = view->designToScreen(view->screenToDesign(100, 200));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
    view->reset();
    view->setFrameSize(720, 1280);
    view->setDesignResolutionSize(480, 800, ResolutionPolicy::NO_BORDER);
    // NO_BORDER cuts 24 screen units off the left, and 24 / 1.6 is 15 in design units.
    EXPECT_NEAR(view->getVisibleOrigin().x, 15, 1e-3);
    EXPECT_NEAR(view->getVisibleOrigin().y, 0, 1e-3);
    view->reset();
}

namespace {
// The smallest application that can run; it counts its launches.
class CountingApp : public Application {
public:
    // The increment happens before the comparison, so the launch reports success and is counted in
    // one expression.
    bool applicationDidFinishLaunching() override { return ++launches > 0; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launches = 0;
};
} // namespace

// The instance is registered while an application object exists and cleared when it is destroyed,
// so the inner block marks its lifetime.
TEST(Application, RunLaunchesOnce) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        CountingApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_EQ(app.run(), 1);
        // A second run returns the same result without launching again.
        EXPECT_EQ(app.run(), 1);
        EXPECT_EQ(app.launches, 1);
        app.setAnimationInterval(1.0 / 30);
        // The interval set on the application is passed on to the director.
        EXPECT_DOUBLE_EQ(Director::getInstance()->getAnimationInterval(), 1.0 / 30);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}
