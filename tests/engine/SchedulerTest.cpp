// Scheduler behaviour as the games rely on it, driven through nodes and the director's frame
// loop (the same path the game takes).
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace eng;

namespace {

// Records on which frame each of its selectors fired.
class Probe : public Node {
public:
    static Probe* create() {
        auto* p = new Probe();
        p->init();
        p->autorelease();
        return p;
    }
    void tick(float dt) { fires.push_back(frame()); dts.push_back(dt); if (onTick) onTick(this); }
    void other(float) { otherFires.push_back(frame()); }
    void update(float) override { if (order) order->push_back(label); }
    static unsigned int frame() { return Director::getInstance()->getTotalFrames(); }
    std::vector<unsigned int> fires, otherFires;
    std::vector<float> dts;
    std::function<void(Probe*)> onTick;
    std::vector<int>* order = nullptr;
    int label = 0;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetEngine();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        test::stepFrames(1);   // the scene is running from here on; frame counter 1
    }
    void TearDown() override { test::resetEngine(); }
    Probe* addProbe() {
        Probe* p = Probe::create();
        scene->addChild(p);
        return p;
    }
    Scene* scene = nullptr;
};

// The n-th run (n from 0) of a timer made before frame `start` is on the first frame k whose
// time since the start reaches delay + n * interval (for intervals not shorter than dt).
std::vector<unsigned int> expectedFrames(unsigned int start, double dt, double delay, double interval, int runs,
                                         unsigned int lastFrame) {
    std::vector<unsigned int> out;
    for (int n = 0; n < runs; ++n) {
        double due = delay + n * interval;
        for (unsigned int k = 1; start + k <= lastFrame; ++k) {
            if (k * dt >= due - 1e-9) {
                out.push_back(start + k);
                break;
            }
        }
    }
    return out;
}

} // namespace

TEST_F(SchedulerTest, IntervalsFireWithoutDrift) {
    struct Case { float interval; float dt; int frames; };
    const Case cases[] = {
        {1.0f, 1.0f / 60, 600},     // every 60th frame
        {0.1f, 1.0f / 60, 600},     // every 6th
        {0.5f, 1.0f / 60, 600},
        {0.06f, 1.0f / 60, 300},    // not a multiple of the frame: 4, 4, 3, 4, 4, 3 ... frames
        {0.033333335f, 0.033333335f, 90},   // one fire per 1/30 frame
        {1.5f, 1.0f / 30, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << " dt " << c.dt);
        Probe* p = addProbe();
        p->schedule(schedule_selector(Probe::tick), c.interval);
        unsigned int start = Probe::frame();
        test::stepFrames(c.frames, c.dt);
        int runs = static_cast<int>(c.frames * static_cast<double>(c.dt) / c.interval + 1e-6);
        EXPECT_EQ(p->fires, expectedFrames(start, c.dt, c.interval, c.interval, runs, Probe::frame()));
        p->removeFromParent();
    }
}

TEST_F(SchedulerTest, IntervalOfOneSecondFiresEverySixtyFrames) {
    Probe* p = addProbe();
    p->schedule(schedule_selector(Probe::tick), 1.0f);
    unsigned int start = Probe::frame();
    test::stepFrames(60 * 30);
    ASSERT_EQ(p->fires.size(), 30u);
    for (size_t i = 0; i < p->fires.size(); ++i) EXPECT_EQ(p->fires[i], start + 60 * (i + 1));
    EXPECT_NEAR(p->dts[0], 1.0f, 1e-4);
}

TEST_F(SchedulerTest, RepeatAndDelayRunRepeatPlusOneTimes) {
    Probe* p = addProbe();
    p->schedule(schedule_selector(Probe::tick), 0.06f, 3, 0.5f);
    unsigned int start = Probe::frame();
    test::stepFrames(120);
    EXPECT_EQ(p->fires, expectedFrames(start, 1.0 / 60, 0.5, 0.06, 4, Probe::frame()));
    EXPECT_EQ(p->fires, (std::vector<unsigned int>{start + 30, start + 34, start + 38, start + 41}));
    EXPECT_FALSE(p->isScheduled(schedule_selector(Probe::tick)));
}

TEST_F(SchedulerTest, PerFrameSelectorWithStartDelay) {
    Probe* p = addProbe();
    p->schedule(schedule_selector(Probe::tick), 0, Node::kRepeatForever, 0.5f);
    unsigned int start = Probe::frame();
    test::stepFrames(33);
    EXPECT_EQ(p->fires, (std::vector<unsigned int>{start + 30, start + 31, start + 32, start + 33}));
}

TEST_F(SchedulerTest, OneShotsFireOnceAtTheirDelay) {
    struct Case { float delay; unsigned int frame; };
    const Case cases[] = {{0, 1}, {0.01f, 1}, {0.05f, 3}, {0.1f, 6}, {0.15f, 9}, {0.5f, 30}, {1.5f, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay);
        Probe* p = addProbe();
        p->scheduleOnce(schedule_selector(Probe::tick), c.delay);
        unsigned int start = Probe::frame();
        test::stepFrames(100);
        EXPECT_EQ(p->fires, std::vector<unsigned int>{start + c.frame});
        EXPECT_FALSE(p->isScheduled(schedule_selector(Probe::tick)));
        p->removeFromParent();
    }
}

TEST_F(SchedulerTest, ReschedulingChangesOnlyTheInterval) {
    Probe* p = addProbe();
    p->schedule(schedule_selector(Probe::tick), 1.0f, Node::kRepeatForever, 2.5f);
    unsigned int start = Probe::frame();
    test::stepFrames(60);
    p->schedule(schedule_selector(Probe::tick), 0.5f, Node::kRepeatForever, 0.0f);   // the 2.5 s delay stands
    test::stepFrames(120);
    EXPECT_EQ(p->fires, (std::vector<unsigned int>{start + 150, start + 180}));

    // Asking for a pending one-shot again leaves the pending call as it was.
    Probe* q = addProbe();
    q->scheduleOnce(schedule_selector(Probe::tick), 0.5f);
    unsigned int qStart = Probe::frame();
    test::stepFrames(10);
    q->scheduleOnce(schedule_selector(Probe::tick), 0.5f);
    test::stepFrames(60);
    EXPECT_EQ(q->fires, std::vector<unsigned int>{qStart + 30});
}

TEST_F(SchedulerTest, UnscheduleFromInsideCallbacks) {
    // A per-frame selector that stops itself on its third run.
    Probe* self = addProbe();
    self->onTick = [](Probe* p) {
        if (p->fires.size() == 3) p->unschedule(schedule_selector(Probe::tick));
    };
    self->schedule(schedule_selector(Probe::tick));

    // One that cancels a later timer of another node in the same frame, and re-arms itself.
    Probe* victim = addProbe();
    Probe* killer = addProbe();
    victim->schedule(schedule_selector(Probe::other), 0.5f);
    killer->onTick = [victim](Probe* p) {
        victim->unschedule(schedule_selector(Probe::other));
        p->unschedule(schedule_selector(Probe::tick));
        if (p->fires.size() == 1) p->schedule(schedule_selector(Probe::tick), 0.25f);
    };
    killer->schedule(schedule_selector(Probe::tick), 0.1f);
    unsigned int start = Probe::frame();
    test::stepFrames(60);
    EXPECT_EQ(self->fires.size(), 3u);
    EXPECT_TRUE(victim->otherFires.empty());
    // Unschedule then schedule is a fresh timer: it counts from the frame after.
    EXPECT_EQ(killer->fires, (std::vector<unsigned int>{start + 6, start + 21}));
}

TEST_F(SchedulerTest, TimerMadeDuringAnUpdateStartsInTheNextFrame) {
    Probe* a = addProbe();
    Probe* b = addProbe();
    a->onTick = [b](Probe* p) {
        if (p->fires.size() == 1) b->schedule(schedule_selector(Probe::tick));
    };
    a->scheduleOnce(schedule_selector(Probe::tick), 0);
    unsigned int start = Probe::frame();
    test::stepFrames(3);
    EXPECT_EQ(a->fires, std::vector<unsigned int>{start + 1});
    EXPECT_EQ(b->fires, (std::vector<unsigned int>{start + 2, start + 3}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder) {
    std::vector<int> order;
    const int priorities[] = {1, -1, 0, 1, 0};
    for (int i = 0; i < 5; ++i) {
        Probe* p = addProbe();
        p->order = &order;
        p->label = i;
        p->scheduleUpdateWithPriority(priorities[i]);
    }
    test::stepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 0, 3}));
}

TEST_F(SchedulerTest, PauseFreezesTimersAndReportsWhatItPaused) {
    Scheduler* s = Director::getInstance()->getScheduler();
    Probe* p = addProbe();
    p->schedule(schedule_selector(Probe::tick), 1.0f);
    unsigned int start = Probe::frame();
    test::stepFrames(30);
    EXPECT_TRUE(s->pauseTarget(p));
    EXPECT_FALSE(s->pauseTarget(p));   // already paused: the second caller must not resume it
    test::stepFrames(100);
    EXPECT_TRUE(p->fires.empty());
    s->resumeTarget(p);
    test::stepFrames(30);
    EXPECT_EQ(p->fires, std::vector<unsigned int>{start + 160});

    // A target paused before it schedules anything starts its schedules paused.
    Probe* q = addProbe();
    EXPECT_TRUE(s->pauseTarget(q));
    q->schedule(schedule_selector(Probe::tick));
    test::stepFrames(5);
    EXPECT_TRUE(q->fires.empty());
    q->resumeSchedulerAndActions();
    test::stepFrames(2);
    EXPECT_EQ(q->fires.size(), 2u);
}

TEST_F(SchedulerTest, RemovalWithoutCleanupKeepsSchedulesForTheNextAttach) {
    Probe* p = addProbe();
    p->retain();
    p->schedule(schedule_selector(Probe::tick), 1.0f);
    unsigned int start = Probe::frame();
    test::stepFrames(30);
    p->removeFromParentAndCleanup(false);
    test::stepFrames(200);
    EXPECT_TRUE(p->fires.empty());
    EXPECT_TRUE(p->isScheduled(schedule_selector(Probe::tick)));
    scene->addChild(p);
    test::stepFrames(30);
    EXPECT_EQ(p->fires, std::vector<unsigned int>{start + 260});

    // With cleanup the schedules are gone for good.
    p->removeFromParent();
    EXPECT_FALSE(p->isScheduled(schedule_selector(Probe::tick)));
    scene->addChild(p);
    test::stepFrames(120);
    EXPECT_EQ(p->fires.size(), 1u);
    p->release();
}

TEST_F(SchedulerTest, UnscheduleAllRecursiveReachesEveryDescendant) {
    Probe* root = addProbe();
    Probe* child = Probe::create();
    Probe* grandchild = Probe::create();
    root->addChild(child);
    child->addChild(grandchild);
    for (Probe* p : {root, child, grandchild}) {
        p->schedule(schedule_selector(Probe::tick));
        p->scheduleUpdate();
    }
    Scheduler* s = Director::getInstance()->getScheduler();
    root->unscheduleAllSelectorsRecure();
    for (Probe* p : {root, child, grandchild}) EXPECT_FALSE(s->hasSchedules(p));
}

TEST_F(SchedulerTest, TimeScaleAndDirectorPause) {
    Scheduler* s = Director::getInstance()->getScheduler();
    Probe* p = addProbe();
    p->schedule(schedule_selector(Probe::tick), 1.0f);
    unsigned int start = Probe::frame();
    s->setTimeScale(0.5f);
    test::stepFrames(120);
    EXPECT_EQ(p->fires, std::vector<unsigned int>{start + 120});
    s->setTimeScale(1.0f);

    Director::getInstance()->pause();
    test::stepFrames(120);
    EXPECT_EQ(p->fires.size(), 1u);
    Director::getInstance()->resume();
    Director::getInstance()->resume();   // harmless when not paused
    test::stepFrames(60);
    EXPECT_EQ(p->fires, (std::vector<unsigned int>{start + 120, start + 300}));
}

TEST_F(SchedulerTest, CallbackMayDestroyItsOwnTarget) {
    Probe* p = addProbe();
    p->onTick = [](Probe* self) { self->removeFromParent(); };
    p->schedule(schedule_selector(Probe::tick));
    p->scheduleUpdate();
    test::stepFrames(3);   // the node is gone after the first tick; nothing dangles
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, MainThreadQueueRunsAtTheStartOfTheNextFrameInOrder) {
    Scheduler* s = Director::getInstance()->getScheduler();
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) s->performFunctionInMainThread([&seen, i] { seen.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(seen.empty());
    // A function queued by a queued function waits for the following frame.
    s->performFunctionInMainThread([&] { s->performFunctionInMainThread([&] { seen.push_back(-1); }); });
    test::stepFrames(1);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
    Director::getInstance()->pause();   // the queue runs while paused too
    test::stepFrames(1);
    Director::getInstance()->resume();
    EXPECT_EQ(seen.back(), -1);
}

TEST_F(SchedulerTest, KeyedCallbacks) {
    Scheduler* s = Director::getInstance()->getScheduler();
    Probe* owner = addProbe();
    int runs = 0;
    s->schedule([&](float) { ++runs; }, owner, 0.5f, 1, 0, false, "blink");
    s->schedule([&](float) { runs += 100; }, owner, 0.1f, 0, 0, false, "blink");   // same key: interval only
    test::stepFrames(60);
    EXPECT_EQ(runs, 2);   // 0.1 s, then 0.2 s
    s->schedule([&](float) { ++runs; }, owner, 0.5f, Node::kRepeatForever, 0, false, "loop");
    test::stepFrames(30);
    s->unschedule("loop", owner);
    test::stepFrames(60);
    EXPECT_EQ(runs, 3);
}

// A scene's exit and teardown pause and forget thousands of targets at once: each keeps its own
// pause mark and its own timers whatever the others do, in any order of pausing, resuming and
// destruction (the records are found by the target's address).
TEST_F(SchedulerTest, ManyTargetsKeepTheirOwnPauseAndTimers) {
    Scheduler* s = Director::getInstance()->getScheduler();
    const int n = 6000;
    std::vector<Probe*> probes;
    for (int i = 0; i < n; ++i) {
        Probe* p = Probe::create();
        p->retain();
        if (i % 3 == 0) p->schedule(schedule_selector(Probe::tick));   // every frame
        scene->addChild(p);
        probes.push_back(p);
    }
    // Pause every second one; those with nothing scheduled hold only the mark.
    for (int i = 0; i < n; i += 2) EXPECT_TRUE(s->pauseTarget(probes[i]));
    test::stepFrames(2);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->isTargetPaused(probes[i]), i % 2 == 0);
        EXPECT_EQ(probes[i]->fires.size(), i % 3 == 0 && i % 2 == 1 ? 2u : 0u);
    }
    // Destroy every fourth one (paused or not), from the back; resume the rest of the paused.
    for (int i = n - 1; i >= 0; --i) {
        if (i % 4 != 0) continue;
        probes[i]->removeFromParent();
        probes[i]->release();
        probes[i] = nullptr;
    }
    for (int i = 0; i < n; i += 2)
        if (probes[i]) s->resumeTarget(probes[i]);
    test::stepFrames(1);
    size_t live = 0;
    for (int i = 0; i < n; ++i) {
        if (!probes[i]) continue;
        SCOPED_TRACE(i);
        EXPECT_FALSE(s->isTargetPaused(probes[i]));
        EXPECT_EQ(s->hasSchedules(probes[i]), i % 3 == 0);
        EXPECT_EQ(probes[i]->fires.size(), i % 3 != 0 ? 0u : i % 2 == 1 ? 3u : 1u);
        if (i % 3 == 0) ++live;
    }
    EXPECT_EQ(s->timerCount(), live);
    // New targets (which may reuse the freed addresses) start with nothing.
    for (int i = 0; i < 100; ++i) {
        Probe* q = Probe::create();
        EXPECT_FALSE(s->isTargetPaused(q));
        EXPECT_FALSE(s->hasSchedules(q));
    }
    // Everything unscheduled at once leaves no mark behind either.
    EXPECT_TRUE(s->pauseTarget(probes[1]));
    s->unscheduleAll();
    EXPECT_EQ(s->timerCount(), 0u);
    EXPECT_FALSE(s->isTargetPaused(probes[1]));
    for (Probe* p : probes) if (p) p->release();
}
