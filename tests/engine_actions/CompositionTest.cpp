// Sequence, Spawn, Repeat, RepeatForever, Speed, ReverseTime and TargetedAction: nesting, the
// frame at which instant actions fire (exactly once), exact repeat counts and carried time.
#include "ActionsFixture.h"

using namespace eng;
using namespace actions_test;
using Events = std::vector<std::string>;

TEST_F(ActionsTest, SignFadesInThenOutThenCallsBackOnce) {
    Probe* sign = probe();
    sign->setOpacity(0);
    // The fades take 30 and 60 frames, so the callback is due in frame 90. The checks sit on the
    // frames around each boundary, where a rounding error in the summed time would show.
    run(Sequence::create(FadeIn::create(0.5f), FadeOut::create(1.0f), mark("done"), nullptr), sign);
    step(30);
    EXPECT_EQ(sign->getOpacity(), 255);
    step(59);
    EXPECT_TRUE(events.empty());
    step(1);
    EXPECT_EQ(events, Events{"done@90"});
    EXPECT_EQ(sign->getOpacity(), 0);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(sign), 0u);
}

TEST_F(ActionsTest, GoSignStartsTheRoundInTheFrameItsFadeInEnds) {
    Probe* sign = probe();
    sign->setOpacity(0);
    run(Sequence::create(FadeIn::create(0.1f), mark("start"), FadeOut::create(1.0f), nullptr), sign);
    step(5);
    EXPECT_TRUE(events.empty());
    // Frame 6 ends the fade in and fires the callback at once. The fade out starts with no time
    // used, so the opacity still reads 255.
    step(1);
    EXPECT_EQ(events, Events{"start@6"});
    EXPECT_EQ(sign->getOpacity(), 255);
    // The whole sequence lasts 1.1 s, or 66 frames: at frame 65 it still runs, and the next step
    // ends it.
    step(59);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(sign), 1u);
    step(1);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(sign), 0u);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ActionsTest, BannerSpawnThenCallbackWithNodeAndData) {
    Probe* banner = probe();
    int nextState = 3;
    Node* calledWith = nullptr;
    void* dataSeen = nullptr;
    int calls = 0;
    // The spawn lasts as long as its longer part, 0.7 s or 42 frames. The scale is complete at
    // frame 30 and has to hold 1.4 for the 12 frames in which the fade goes on.
    run(Sequence::create(Spawn::create(FadeOut::create(0.7f), ScaleTo::create(0.5f, 1.4f), nullptr),
                         CallFuncND::create(
                             [&](Node* n, void* d) {
                                 calledWith = n;
                                 dataSeen = d;
                                 ++calls;
                             },
                             &nextState),
                         nullptr),
        banner);
    step(30);
    EXPECT_EQ(banner->getScale(), 1.4f);
    EXPECT_GT(banner->getOpacity(), 0);
    step(11);
    EXPECT_EQ(calls, 0);
    step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledWith, banner);
    // The callback gets the very pointer that was passed to create(), so what it points to must
    // live until the call; here it is a local of the test.
    EXPECT_EQ(dataSeen, &nextState);
    EXPECT_EQ(banner->getOpacity(), 0);
    EXPECT_EQ(banner->getScale(), 1.4f);
    step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, NestedContainersFireEachInstantOnceAtItsTime) {
    Probe* p = probe();
    // The delay ends at frame 6, which fires a and, as the spawn starts, b. The spawn's move ends
    // at 12, where the repeat begins: c fires at the start of each 3-frame run, at 12, 15 and 18.
    // The last run ends at 21, and d fires there.
    run(Sequence::create(Sequence::create(DelayTime::create(0.1f), mark("a"), nullptr),
                         Spawn::create(mark("b"), MoveBy::create(0.1f, Point(6, 0)), nullptr),
                         Repeat::create(Sequence::create(mark("c"), DelayTime::create(0.05f), nullptr), 3),
                         mark("d"), nullptr),
        p);
    step(20);
    EXPECT_EQ(events, (Events{"a@6", "b@6", "c@12", "c@15", "c@18"}));
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 1u);
    step(1);
    EXPECT_EQ(events, (Events{"a@6", "b@6", "c@12", "c@15", "c@18", "d@21"}));
    EXPECT_EQ(p->getPositionX(), 6);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
    step(10);
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(ActionsTest, RepeatRunsExactlyItsCount) {
    Probe* p = probe();
    run(Repeat::create(Sequence::create(MoveBy::create(0.1f, Point(10, 0)), mark("r"), nullptr), 9), p);
    // Nine runs of 6 frames make 54, so frame 53 is one short of the last callback. Each relative
    // move starts where the one before ended, which adds up to 90.
    step(53);
    EXPECT_EQ(events.size(), 8u);
    step(1);
    EXPECT_EQ(events.size(), 9u);
    EXPECT_EQ(events.back(), "r@54");
    EXPECT_EQ(p->getPositionX(), 90);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);

    // The same in one step much longer than the whole repeat.
    events.clear();
    Probe* q = probe();
    run(Repeat::create(Sequence::create(MoveBy::create(0.1f, Point(10, 0)), mark("r"), nullptr), 9), q);
    // One 30 s step covers all 0.9 s of the repeat. Every run must still reach its end and fire
    // its callback, not just the last.
    step(1, 30.0f);
    EXPECT_EQ(events.size(), 9u);
    EXPECT_EQ(q->getPositionX(), 90);
}

TEST_F(ActionsTest, RepeatOfAnInstantActionAndZeroRepeats) {
    Probe* p = probe();
    run(Repeat::create(mark("i"), 3), p);
    // A count of 0 never starts the inner action, and the repeat itself still finishes and leaves
    // the manager.
    run(Repeat::create(mark("never"), 0), p);
    step(1);
    EXPECT_EQ(events, (Events{"i@1", "i@1", "i@1"}));
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
}

TEST_F(ActionsTest, RepeatForeverCarriesTheRestOfAStepIntoTheNextRun) {
    Probe* p = probe();
    run(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), mark("tick"), nullptr)), p);
    step(60);
    EXPECT_EQ(events.size(), 10u);
    EXPECT_EQ(events.back(), "tick@60");
    // The time goes from 1.0 to 1.25 s, so two runs end in one step and 0.05 s is left over. The
    // next 0.05 s completes a run only because that rest was carried on.
    step(1, 0.25f);  // runs end at 1.1 and 1.2
    EXPECT_EQ(events.size(), 12u);
    step(1, 0.05f);  // 1.3
    EXPECT_EQ(events.size(), 13u);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 1u);
}

TEST_F(ActionsTest, RepeatForeverOfAZeroLengthBodyRunsOncePerStep) {
    Probe* p = probe();
    // A body without length uses up none of the step's time, so repeating until the time is spent
    // would never end. It runs once per step instead.
    run(RepeatForever::create(Sequence::create(mark("z"), nullptr)), p);
    step(3);
    EXPECT_EQ(events, (Events{"z@1", "z@2", "z@3"}));
}

TEST_F(ActionsTest, RepeatForeverOfMovesBackAndForth) {
    Probe* p = probe();
    FiniteTimeAction* there = MoveBy::create(0.1f, Point(10, 0));
    // A run is 12 frames, 6 out and 6 back, and ends where it began, so the relative moves do not
    // drift from run to run.
    run(RepeatForever::create(Sequence::create(there, there->reverse(), nullptr)), p);
    step(6);
    EXPECT_EQ(p->getPositionX(), 10);
    step(6);
    EXPECT_EQ(p->getPositionX(), 0);
    step(117);
    EXPECT_NEAR(p->getPositionX(), 5, 1e-3f);  // frame 129 = 10 runs + 3 frames into the way back
}

TEST_F(ActionsTest, SpeedScalesTime) {
    Probe* p = probe();
    // At speed 2 the 1 s move takes 30 frames, so it is not yet done at frame 29.
    Speed* fast = Speed::create(MoveBy::create(1.0f, Point(60, 0)), 2);
    run(fast, p);
    step(29);
    EXPECT_FALSE(fast->isDone());
    step(1);
    EXPECT_EQ(p->getPositionX(), 60);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
}

TEST_F(ActionsTest, ReverseTimePlaysBackwards) {
    Probe* p = probe();
    run(ReverseTime::create(MoveBy::create(0.5f, Point(30, 0))), p);
    // The inner move is asked for its state at 29/30 of its length, so p jumps from 0 to 29 in the
    // first frame and then travels back to 0.
    step(1);
    EXPECT_NEAR(p->getPositionX(), 29, 1e-3f);
    step(29);
    EXPECT_EQ(p->getPositionX(), 0);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
}

TEST_F(ActionsTest, TargetedActionMovesTheOtherNodeInTurn) {
    Probe* p = probe();
    Probe* other = probe();
    // The wrapped move acts on `other` but takes up its 0.1 s in p's sequence, so p stays put
    // until frame 6.
    run(Sequence::create(TargetedAction::create(other, MoveTo::create(0.1f, Point(50, 0))),
                         MoveTo::create(0.1f, Point(0, 50)), nullptr),
        p);
    step(6);
    EXPECT_EQ(other->getPosition(), Point(50, 0));
    EXPECT_EQ(p->getPosition(), Point(0, 0));
    step(6);
    EXPECT_EQ(p->getPosition(), Point(0, 50));
    EXPECT_EQ(other->getPosition(), Point(50, 0));
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestAction) {
    Probe* p = probe();
    Spawn* spawn = Spawn::create(MoveBy::create(0.2f, Point(12, 0)), FadeOut::create(0.5f), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    run(spawn, p);
    // The move ends at frame 12 and p must stay at 12 while the fade runs on. The spawn is still
    // counted at frame 29 and gone at 30.
    step(12);
    EXPECT_EQ(p->getPositionX(), 12);
    step(8);
    EXPECT_EQ(p->getPositionX(), 12);
    step(9);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 1u);
    step(1);
    EXPECT_EQ(p->getOpacity(), 0);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
}

TEST_F(ActionsTest, SequenceForms) {
    Sequence* listed = Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.2f), DelayTime::create(0.3f), nullptr);
    Sequence* fromVector = Sequence::create(std::vector<FiniteTimeAction*>{
        DelayTime::create(0.1f), DelayTime::create(0.2f), DelayTime::create(0.3f)});
    Sequence* two = Sequence::createWithTwoActions(DelayTime::create(0.25f), DelayTime::create(0.35f));
    ASSERT_TRUE(listed && fromVector && two);
    EXPECT_FLOAT_EQ(listed->getDuration(), 0.6f);
    EXPECT_FLOAT_EQ(fromVector->getDuration(), 0.6f);
    EXPECT_FLOAT_EQ(two->getDuration(), 0.6f);

    // A null first entry in the listed form gives no sequence at all, unlike the empty vector
    // below, which gives a valid one.
    EXPECT_EQ(Sequence::create(static_cast<FiniteTimeAction*>(nullptr), nullptr), nullptr);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{DelayTime::create(1), nullptr}), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{nullptr}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 1), nullptr);
    EXPECT_EQ(TargetedAction::create(nullptr, DelayTime::create(1)), nullptr);

    Sequence* empty = Sequence::create(std::vector<FiniteTimeAction*>{});
    ASSERT_NE(empty, nullptr);
    Probe* p = probe();
    // An empty sequence has nothing to wait for, so it is finished and removed in its first step.
    run(empty, p);
    step(1);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
}

TEST_F(ActionsTest, ClonesOfAStoredActionRunIndependently) {
    Sequence* stored = Sequence::create(MoveBy::create(0.1f, Point(10, 0)), mark("end"), nullptr);
    stored->retain();
    Probe* a = probe();
    Probe* b = probe();
    run(stored->clone(), a);
    step(3);
    // The second clone starts 3 frames after the first and is halfway, at 5, when the first ends.
    // Each clone keeps its own time and fires the callback itself, at frames 6 and 9, while the
    // stored action never gets a target.
    run(stored->clone(), b);
    step(3);
    EXPECT_EQ(a->getPositionX(), 10);
    EXPECT_NEAR(b->getPositionX(), 5, 1e-3f);
    step(3);
    EXPECT_EQ(b->getPositionX(), 10);
    EXPECT_EQ(events, (Events{"end@6", "end@9"}));
    EXPECT_EQ(stored->getTarget(), nullptr);
    EXPECT_EQ(stored->getReferenceCount(), 2u);  // ours and the pool's
    stored->release();
}

TEST_F(ActionsTest, ReversedSequenceRunsItsReversedChildrenBackwards) {
    Probe* p = probe();
    Sequence* forward = Sequence::create(MoveBy::create(0.1f, Point(10, 0)), mark("x"), RotateBy::create(0.1f, 90), nullptr);
    Sequence* back = forward->reverse();
    ASSERT_NE(back, nullptr);
    // Forward moves until frame 6, fires x and turns until 12. The reversed copy turns back until
    // 18, fires x again and moves back until 24.
    run(Sequence::create(forward, back, nullptr), p);
    step(12);
    EXPECT_EQ(p->getPositionX(), 10);
    EXPECT_EQ(p->getRotation(), 90);
    step(6);
    EXPECT_EQ(p->getRotation(), 0);
    EXPECT_EQ(events, (Events{"x@6", "x@18"}));
    step(6);
    EXPECT_EQ(p->getPositionX(), 0);
}
