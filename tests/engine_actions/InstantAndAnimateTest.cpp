// Instant actions (visibility, placement, flips, callbacks with their arguments and retained
// objects) and frame animations over time.
#include "ActionsFixture.h"

using namespace eng;
using namespace actions_test;

namespace {

// Runs instant actions and frame animations on nodes and checks their effects, their timing and
// the references they hold. Receiver records what selector callbacks pass to it, while PlainNode
// stands for a target that can neither flip nor show frames. The animation tests read the probe's
// frame log, which keeps the order in which frames were set, repeats included. Reference counts
// are compared at fixed points, so the order of creating, stepping, clearing the pool and
// releasing matters in those tests.
class Receiver : public Ref {
public:
    // Not autoreleased: the caller owns the first reference and has to release it, which keeps the
    // counts in the test predictable.
    static Receiver* make() { return new Receiver(); }
    void plain() { ++calls; }
    void withNode(Node* n) { node = n; ++calls; }
    void withData(Node* n, void* d) { node = n; data = d; ++calls; }
    void withObject(Ref* o) { object = o; ++calls; }
    int calls = 0;
    Node* node = nullptr;
    void* data = nullptr;
    Ref* object = nullptr;
};

class PlainNode : public Node {
public:
    // Autoreleased, unlike Receiver::make(), so a test that uses it has nothing to release.
    static PlainNode* create() {
        PlainNode* n = new PlainNode();
        n->autorelease();
        return n;
    }
};

} // namespace

TEST_F(ActionsTest, VisibilityPlacementAndFlips) {
    Probe* p = probe();
    run(Sequence::create(Hide::create(), mark("hidden"), DelayTime::create(0.05f), Show::create(),
                         ToggleVisibility::create(), Place::create(Point(7, 8)), FlipX::create(true), FlipY::create(true),
                         nullptr),
        p);
    // Instant actions take no time, so one step runs both Hide and the mark and then enters the
    // delay.
    step(1);
    EXPECT_FALSE(p->isVisible());
    // The 0.05 s delay ends on frame 3, and all the instant actions behind it run within that same
    // step.
    step(2);
    EXPECT_FALSE(p->isVisible());  // shown, then toggled off again in the same step
    EXPECT_EQ(p->getPosition(), Point(7, 8));
    EXPECT_TRUE(p->flipX);
    EXPECT_TRUE(p->flipY);
    EXPECT_EQ(events.size(), 1u);

    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Show*>(Hide::create()->reverse()), nullptr);
    // The reverse of FlipX(true) is FlipX(false), so running it clears the flag set by the
    // sequence above.
    FlipX* unflip = FlipX::create(true)->reverse();
    run(unflip, p);
    step(1);
    EXPECT_FALSE(p->flipX);

    // A node that cannot flip is left alone.
    PlainNode* plain = PlainNode::create();
    run(FlipX::create(true), plain);
    step(1);
    // The flip has no effect on this node, yet the action must still finish and leave the manager.
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(plain), 0u);
}

TEST_F(ActionsTest, SelectorCallbacksGetTheirArgumentsAndKeepTheirTargetsAlive) {
    Receiver* r = Receiver::make();
    Receiver* payload = Receiver::make();
    Probe* p = probe();
    // Only the address travels through the callback, so this local has to outlive the step that
    // fires it.
    int data = 42;
    {
        CallFunc* plain = CallFunc::create(r, callfunc_selector(Receiver::plain));
        CallFuncN* withNode = CallFuncN::create(r, callfuncN_selector(Receiver::withNode));
        CallFuncND* withData = CallFuncND::create(r, callfuncND_selector(Receiver::withData), &data);
        CallFuncO* withObject = CallFuncO::create(r, callfuncO_selector(Receiver::withObject), payload);
        ASSERT_TRUE(plain && withNode && withData && withObject);
        // One reference from make() plus one for each of the four callbacks; the payload below has
        // its own plus one from CallFuncO.
        EXPECT_EQ(r->getReferenceCount(), 5u);
        EXPECT_EQ(payload->getReferenceCount(), 2u);
        run(Sequence::create(plain, withNode, withData, withObject, nullptr), p);
    }
    step(1);
    EXPECT_EQ(r->calls, 4);
    EXPECT_EQ(r->node, p);
    EXPECT_EQ(r->data, &data);
    EXPECT_EQ(r->object, payload);
    // Actions made with create() stay referenced by the pool after they finish, so the counts fall
    // back to 1 only once it is cleared.
    eng::AutoreleasePool::getInstance()->clear();  // the finished sequence goes, with its callbacks
    EXPECT_EQ(r->getReferenceCount(), 1u);
    EXPECT_EQ(payload->getReferenceCount(), 1u);
    r->release();
    payload->release();

    EXPECT_EQ(CallFunc::create(nullptr, nullptr), nullptr);
    EXPECT_EQ(CallFunc::create(std::function<void()>()), nullptr);
}

TEST_F(ActionsTest, CallFuncNPassesTheRunningNode) {
    Probe* p = probe();
    Node* seen = nullptr;
    run(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* n) { seen = n; }), nullptr), p);
    step(5);
    EXPECT_EQ(seen, nullptr);
    step(1);
    EXPECT_EQ(seen, p);
}

TEST_F(ActionsTest, AnimateShowsEachFrameFromItsStartTime) {
    Probe* p = probe();
    p->setDisplayFrameName("idle");
    // Setting the idle frame is logged too; clearing the log leaves just what the animation shows.
    p->frameLog.clear();
    Animation* anim = Animation::createWithSpriteFrameNames({"f0", "f1", "f2", "f3"}, 0.1f);
    Animate* animate = Animate::create(anim);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    run(animate, p);
    // Four frames of 0.1 s make 24 steps, with a new frame due at steps 0, 6, 12 and 18. The
    // checks fall on steps 1, 5, 6, 18, 23 and 24, on either side of the first change and of the
    // end.
    step(1);
    EXPECT_EQ(p->frame, "f0");
    step(4);
    EXPECT_EQ(p->frame, "f0");
    step(1);
    EXPECT_EQ(p->frame, "f1");
    step(12);
    EXPECT_EQ(p->frame, "f3");
    step(5);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 1u);
    step(1);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
    EXPECT_EQ(p->frame, "f3");  // no restore asked
    // Each name appears once although 24 steps ran, so a frame is set when it changes and not on
    // every step.
    EXPECT_EQ(p->frameLog, (std::vector<std::string>{"f0", "f1", "f2", "f3"}));
}

TEST_F(ActionsTest, AnimateLoopsAndRestoresTheOriginalFrame) {
    Probe* p = probe();
    p->setDisplayFrameName("idle");
    p->frameLog.clear();
    Animation* anim = Animation::create();
    // This frame lasts three delay units and the next one a single unit. A loop is therefore 4 *
    // 0.05 = 0.2 s or 12 steps, and two loops take 24.
    anim->addSpriteFrameName("long", 3);
    anim->addSpriteFrameName("short");
    anim->setDelayPerUnit(0.05f);
    anim->setLoops(2);
    anim->setRestoreOriginalFrame(true);
    run(Animate::create(anim), p);
    step(8);
    EXPECT_EQ(p->frame, "long");
    step(1);  // 0.15 s: three units in
    EXPECT_EQ(p->frame, "short");
    step(3);  // 0.2 s: the second loop
    EXPECT_EQ(p->frame, "long");
    step(12);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
    EXPECT_EQ(p->frame, "idle");
    // Restoring the original frame goes through the same setter, so "idle" closes the log.
    EXPECT_EQ(p->frameLog, (std::vector<std::string>{"long", "short", "long", "short", "idle"}));
}

TEST_F(ActionsTest, AnimateReverseAndRepeat) {
    Probe* p = probe();
    Animate* forward = Animate::create(Animation::createWithSpriteFrameNames({"a", "b", "c"}, 0.05f));
    run(Repeat::create(Sequence::create(forward, forward->reverse(), nullptr), 2), p);
    // Three frames of 0.05 s take 9 steps, forward and back 18, and two rounds 36. "c" and "a"
    // appear twice in a row where one animation ends and the next starts, since each run sets its
    // own first frame again.
    step(36);
    EXPECT_EQ(p->frameLog, (std::vector<std::string>{"a", "b", "c", "c", "b", "a", "a", "b", "c", "c", "b", "a"}));
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);

    // Without a frame target the animation just takes its time.
    PlainNode* plain = PlainNode::create();
    run(Animate::create(Animation::createWithSpriteFrameNames({"a"}, 0.1f)), plain);
    step(6);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(plain), 0u);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(ActionsTest, AnimationCacheKeepsNamedAnimations) {
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* anim = Animation::createWithSpriteFrameNames({"x"}, 0.1f);
    cache->addAnimation(anim, "walk");
    EXPECT_EQ(cache->animationByName("walk"), anim);
    // The cache holds a reference of its own next to the one from creation. Removing the name or
    // purging the cache gives up only that one, so anim stays valid for the later checks.
    EXPECT_EQ(anim->getReferenceCount(), 2u);
    cache->removeAnimationByName("walk");
    EXPECT_EQ(cache->animationByName("walk"), nullptr);
    EXPECT_EQ(anim->getReferenceCount(), 1u);
    cache->addAnimation(anim, "walk");
    AnimationCache::purgeSharedAnimationCache();
    EXPECT_EQ(cache->animationByName("walk"), nullptr);
    EXPECT_EQ(anim->getReferenceCount(), 1u);
}
