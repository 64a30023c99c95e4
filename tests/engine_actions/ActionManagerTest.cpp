// The manager's bookkeeping: pause and resume with the pause result, tags, removal, and actions
// that add or remove actions (their own included) while the manager steps them.
#include "ActionsFixture.h"

using namespace eng;
using namespace actions_test;
using Events = std::vector<std::string>;

TEST_F(ActionsTest, PauseTargetReportsWhetherItPausedAnything) {
    Probe* p = probe();
    Probe* idle = probe();
    run(MoveBy::create(1.0f, Point(60, 0)), p);
    step(10);
    // True goes only to the call that did the pausing, so a caller can tell whether the pause is
    // its own.
    EXPECT_TRUE(manager.pauseTarget(p));
    EXPECT_FALSE(manager.pauseTarget(p));     // already paused by someone else
    EXPECT_FALSE(manager.pauseTarget(idle));  // nothing to pause
    EXPECT_TRUE(manager.isTargetPaused(p));
    step(30);
    EXPECT_NEAR(p->getPositionX(), 10, 1e-3f);

    // An action added to a paused target waits with the others.
    run(RotateBy::create(0.5f, 90), p);
    // run() passes false for paused, yet the rotation stays at 0: the pause belongs to the target,
    // and adding an action does not lift it.
    step(5);
    EXPECT_EQ(p->getRotation(), 0);

    manager.resumeTarget(p);
    EXPECT_FALSE(manager.isTargetPaused(p));
    // Thirty frames are the whole 0.5 s of the rotation. The move goes on from 10 and needs 50
    // more frames, these 30 and the 20 below.
    step(30);
    EXPECT_EQ(p->getRotation(), 90);
    step(20);
    EXPECT_EQ(p->getPositionX(), 60);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
}

TEST_F(ActionsTest, ActionsAddedPausedWaitForResume) {
    Probe* p = probe();
    // Passing true pauses the target as the action is added. The move lasts 6 frames, so without
    // the pause the 10 frames below would finish it.
    manager.addAction(MoveBy::create(0.1f, Point(6, 0)), p, true);
    step(10);
    EXPECT_EQ(p->getPositionX(), 0);
    manager.resumeTarget(p);
    step(6);
    EXPECT_EQ(p->getPositionX(), 6);
}

TEST_F(ActionsTest, TagsFindAndStopActions) {
    Probe* p = probe();
    Action* first = DelayTime::create(1);
    Action* second = DelayTime::create(1);
    Action* other = DelayTime::create(1);
    first->setTag(5);
    second->setTag(5);
    other->setTag(7);
    run(first, p);
    run(second, p);
    run(other, p);
    // Two actions carry tag 5; the lookup returns the one added first.
    EXPECT_EQ(manager.getActionByTag(5, p), first);
    EXPECT_EQ(manager.getActionByTag(7, p), other);
    EXPECT_EQ(manager.getActionByTag(9, p), nullptr);
    EXPECT_EQ(manager.getActionByTag(Action::kInvalidTag, p), nullptr);

    // Takes away one match, the earliest, so the same lookup then finds `second`.
    manager.removeActionByTag(5, p);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 2u);
    EXPECT_EQ(manager.getActionByTag(5, p), second);

    // Three actions again. Clearing tag 5 drops `second`, and the call with the invalid tag must
    // leave `other` and this untagged one.
    run(DelayTime::create(1), p);
    manager.removeAllActionsByTag(5, p);
    manager.removeActionByTag(Action::kInvalidTag, p);  // untagged actions are not "tag -1"
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 2u);
    manager.removeAction(other);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 1u);
    manager.removeAllActionsFromTarget(p);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
    EXPECT_EQ(manager.numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, BadAddsAreIgnored) {
    Probe* p = probe();
    Probe* q = probe();
    Action* a = DelayTime::create(1);
    run(a, p);
    // Adding an action that is already running changes nothing, whether on its own target or on
    // another, so the counts stay as the first call left them.
    run(a, p);
    run(a, q);  // one action runs on one target
    manager.addAction(nullptr, p, false);
    manager.addAction(DelayTime::create(1), nullptr, false);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 1u);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(q), 0u);
    EXPECT_EQ(manager.numberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, TargetsAreSteppedInTheOrderTheyGotActions) {
    Probe* a = probe();
    Probe* b = probe();
    Probe* c = probe();
    run(mark("b"), b);
    run(mark("a"), a);
    run(mark("c"), c);
    // b already has an entry, so b2 joins it and runs before a and c although it was added last.
    run(mark("b2"), b);
    step(1);
    EXPECT_EQ(events, (Events{"b@1", "b2@1", "a@1", "c@1"}));
}

TEST_F(ActionsTest, AnActionAddedDuringAStepStartsInTheNextFrame) {
    Probe* p = probe();
    Probe* q = probe();
    // The callback fires in frame 6 and adds to p, whose actions are being stepped, and to q,
    // which has no entry yet. Neither move may use frame 6's time.
    run(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                             run(MoveBy::create(1.0f, Point(60, 0)), p);
                             run(MoveBy::create(1.0f, Point(60, 0)), q);
                         }),
                         nullptr),
        p);
    step(6);
    EXPECT_EQ(p->getPositionX(), 0);
    EXPECT_EQ(q->getPositionX(), 0);
    step(1);
    EXPECT_NEAR(p->getPositionX(), 1, 1e-4f);
    EXPECT_NEAR(q->getPositionX(), 1, 1e-4f);
    step(59);
    EXPECT_EQ(p->getPositionX(), 60);
    EXPECT_EQ(q->getPositionX(), 60);
}

TEST_F(ActionsTest, AnActionAddedToATargetSteppedLaterInTheFrameWaitsToo) {
    Probe* first = probe();
    Probe* later = probe();
    run(CallFunc::create([&] { run(MoveBy::create(1.0f, Point(60, 0)), later); }), first);
    run(DelayTime::create(1), later);  // gives `later` an entry behind `first`
    // The manager comes to `later` after the callback in this same frame, when the new move is
    // already in its list, and must still hold that move back.
    step(1);
    EXPECT_EQ(later->getPositionX(), 0);
    step(1);
    EXPECT_NEAR(later->getPositionX(), 1, 1e-4f);
}

TEST_F(ActionsTest, AnActionRemovedByAnEarlierOneIsNotStepped) {
    Probe* p = probe();
    Action* victim = MoveBy::create(0.1f, Point(6, 0));
    run(CallFunc::create([&] { manager.removeAction(victim); }), p);
    // The victim stands behind the callback in the same target's list. If the removal took effect
    // only after the step, p would be at 1.
    run(victim, p);
    step(1);
    EXPECT_EQ(p->getPositionX(), 0);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
}

TEST_F(ActionsTest, StoppingAllActionsFromACallbackEndsTheRestOfTheSequence) {
    Probe* p = probe();
    run(Sequence::create(mark("a"), CallFunc::create([&] { manager.removeAllActionsFromTarget(p); }), mark("b"),
                         MoveBy::create(0.1f, Point(6, 0)), nullptr),
        p);
    // Added behind the sequence, so the stop in frame 1 comes before its first step and y stays 0.
    run(MoveBy::create(0.1f, Point(0, 6)), p);
    step(3);
    EXPECT_EQ(events, Events{"a@1"});
    EXPECT_EQ(p->getPosition(), Point(0, 0));
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
}

TEST_F(ActionsTest, ACallbackCanRestartItsTargetWithNewActions) {
    Probe* p = probe();
    run(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                             manager.removeAllActionsFromTarget(p);
                             run(Sequence::create(mark("again"), MoveBy::create(0.05f, Point(3, 0)), nullptr), p);
                         }),
                         mark("lost"), nullptr),
        p);
    // The callback fires in frame 3 and removes the sequence it is running in, so "lost" is never
    // recorded. The one action counted below is the new sequence, which starts in frame 4 and ends
    // in frame 6.
    step(3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 1u);
    step(3);
    EXPECT_EQ(events, Events{"again@4"});
    EXPECT_EQ(p->getPositionX(), 3);
}

TEST_F(ActionsTest, PausingFromACallbackStopsTheTargetsRemainingActionsThisFrame) {
    Probe* p = probe();
    run(CallFunc::create([&] { manager.pauseTarget(p); }), p);
    run(MoveBy::create(0.1f, Point(6, 0)), p);
    step(5);
    EXPECT_EQ(p->getPositionX(), 0);
    manager.resumeTarget(p);
    // Exactly six frames complete the move, so it lost none of its time to the frame in which the
    // pause came.
    step(6);
    EXPECT_EQ(p->getPositionX(), 6);
}

TEST_F(ActionsTest, RemoveAllActionsDuringAStep) {
    Probe* p = probe();
    Probe* q = probe();
    run(CallFunc::create([&] { manager.removeAllActions(); }), p);
    run(MoveBy::create(0.1f, Point(6, 0)), q);
    // q's entry is still ahead when the callback empties the manager, so q must not be stepped.
    // The run below shows that the manager takes new actions afterwards.
    step(1);
    EXPECT_EQ(q->getPositionX(), 0);
    EXPECT_EQ(manager.numberOfRunningActions(), 0u);
    run(MoveBy::create(0.1f, Point(6, 0)), q);
    step(6);
    EXPECT_EQ(q->getPositionX(), 6);
}
