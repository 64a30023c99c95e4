// Actions through the scene graph and the director's frame loop: running and paused nodes,
// nodes that remove or destroy themselves (or each other) from inside their own actions, and
// node destruction with actions still registered.
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;
using eng::test::stepFrames;

namespace {

// Counts its destruction so tests can tell when the last reference went.
class Tracked : public Node {
public:
    // The counter is kept by address and written from the destructor, so it has to outlive the
    // node. The node is autoreleased: without a parent or an extra retain it goes when the pool is
    // drained.
    static Tracked* create(int* destroyed) {
        Tracked* n = new Tracked();
        n->m_destroyed = destroyed;
        n->autorelease();
        return n;
    }
    ~Tracked() override {
        if (m_destroyed) ++*m_destroyed;
    }
private:
    int* m_destroyed = nullptr;
};

class NodeActionsTest : public ::testing::Test {
protected:
    // Order matters: the engine is reset first so that nothing is left from an earlier test, then
    // the scene is handed to the director, and one frame is run to make it the running scene.
    // Nodes only act once the scene is running, hence the assertion.
    void SetUp() override {
        eng::test::resetEngine();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        stepFrames(1);
        ASSERT_EQ(Director::getInstance()->getRunningScene(), scene);
    }
    void TearDown() override { eng::test::resetEngine(); }
    ActionManager* actions() const { return Director::getInstance()->getActionManager(); }

    Scene* scene = nullptr;
    std::vector<std::string> events;
};

} // namespace

TEST_F(NodeActionsTest, RunningNodeMovesWithTheFrameLoop) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(0.5f, Point(30, 0)));
    stepFrames(29);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    stepFrames(1);
    EXPECT_EQ(n->getPositionX(), 30);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(NodeActionsTest, NodeOffTheSceneWaitsUntilItEnters) {
    Node* n = Node::create();
    // With no parent yet, only this reference keeps the node alive through the ten frames below.
    n->retain();
    n->runAction(MoveBy::create(0.1f, Point(6, 0)));
    stepFrames(10);
    EXPECT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    // The full 6 frames of the 0.1 s move are still needed after entering, so the waiting time was
    // not counted.
    stepFrames(6);
    EXPECT_EQ(n->getPositionX(), 6);
    n->release();
}

TEST_F(NodeActionsTest, NodeApiStopsByTagAndPausesWithItsSchedules) {
    Node* n = Node::create();
    scene->addChild(n);
    Action* flight = n->runAction(MoveBy::create(1.0f, Point(60, 0)));
    flight->setTag(1);
    // runAction returns the action it started, which lets the tag be set in the same statement.
    n->runAction(RotateBy::create(1.0f, 60))->setTag(1000);
    stepFrames(10);
    EXPECT_EQ(n->getActionByTag(1), flight);
    n->stopActionByTag(1);
    EXPECT_EQ(n->getActionByTag(1), nullptr);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);

    n->pauseSchedulerAndActions();
    stepFrames(10);
    // 60 degrees per second is 1 degree per frame: 10 after the first ten frames, unchanged by ten
    // paused ones, and 20 after ten more.
    EXPECT_NEAR(n->getRotation(), 10, 1e-3f);
    n->resumeSchedulerAndActions();
    stepFrames(10);
    EXPECT_NEAR(n->getRotation(), 20, 1e-3f);
    n->stopAllActions();
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(NodeActionsTest, RemoveSelfEndsTheSequenceAndFreesTheNode) {
    int destroyed = 0;
    Tracked* n = Tracked::create(&destroyed);
    scene->addChild(n);
    n->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                  CallFunc::create([this] { events.push_back("after removal"); }), nullptr));
    stepFrames(5);
    EXPECT_EQ(destroyed, 0);
    // Frame 6 ends the delay and runs RemoveSelf. The node is destroyed within that same frame,
    // and the callback behind it in the sequence never fires.
    stepFrames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(actions()->numberOfRunningActions(), 0u);
}

TEST_F(NodeActionsTest, CallbackRemovingItsOwnTargetLeavesOtherNodesRunning) {
    int destroyed = 0;
    Tracked* doomed = Tracked::create(&destroyed);
    Node* survivor = Node::create();
    scene->addChild(doomed);
    scene->addChild(survivor);
    doomed->runAction(Sequence::create(DelayTime::create(0.05f),
                                       CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); }),
                                       nullptr));
    // A second action on the same node, still far from its end, must go together with the node.
    doomed->runAction(MoveBy::create(1.0f, Point(60, 0)));
    survivor->runAction(MoveBy::create(0.5f, Point(30, 0)));
    stepFrames(3);
    EXPECT_EQ(destroyed, 1);
    // 3 + 27 frames are exactly the survivor's 0.5 s, so a single step lost during the removal
    // would leave it short of 30.
    stepFrames(27);
    EXPECT_EQ(survivor->getPositionX(), 30);
    EXPECT_EQ(actions()->numberOfRunningActions(), 0u);
}

TEST_F(NodeActionsTest, CallbackDestroyingANodeSteppedLaterInTheFrame) {
    int destroyed = 0;
    Node* first = Node::create();
    Tracked* later = Tracked::create(&destroyed);
    scene->addChild(first);
    scene->addChild(later);
    first->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([later] { later->removeFromParent(); }),
                                      nullptr));
    // Added after the other node's action, so it is due later in the same update, and it never
    // ends by itself: the count of 0 below is reached only if destroying the node removes it.
    later->runAction(RepeatForever::create(RotateBy::create(0.1f, 36)));
    stepFrames(3);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(actions()->numberOfRunningActions(), 0u);
    // A few more frames, to show that the loop carries on after a node went away in the middle of
    // an update.
    stepFrames(3);
}

TEST_F(NodeActionsTest, DestroyedNodeTakesItsActionsAlong) {
    int destroyed = 0;
    Tracked* n = Tracked::create(&destroyed);
    // Keeps the node alive after it leaves the scene, so the test itself decides when it is
    // destroyed.
    n->retain();
    scene->addChild(n);
    n->runAction(RepeatForever::create(RotateBy::create(0.1f, 36)));
    n->runAction(Sequence::create(DelayTime::create(5), CallFunc::create([this] { events.push_back("late"); }), nullptr));
    stepFrames(3);
    scene->removeChild(n, false);  // no cleanup: the actions stay, paused
    EXPECT_EQ(n->numberOfRunningActions(), 2u);
    // This was the last reference: the registered actions do not keep their node alive, and its
    // destruction takes both of them out of the manager.
    n->release();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(actions()->numberOfRunningActions(), 0u);
    // The callback was due after 5 s or 300 frames; 400 go well past that point.
    stepFrames(400);
    EXPECT_TRUE(events.empty());
}

TEST_F(NodeActionsTest, CallbackHoldingTheLastReferenceToItsNode) {
    // The callback's selector target is the node itself: the action keeps it alive until the
    // action goes, then the node goes with it.
    int destroyed = 0;
    Tracked* n = Tracked::create(&destroyed);
    scene->addChild(n);
    // Passing n as the selector target makes the callback hold a reference, unlike a lambda that
    // merely captures the pointer.
    n->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create(n, callfunc_selector(Node::removeFromParent)),
                                  nullptr));
    stepFrames(2);
    EXPECT_EQ(n->getReferenceCount(), 2u);  // parent and callback
    // In the third frame the callback gives up the parent's reference and the finished action
    // gives up the other, so n must not be used after this step.
    stepFrames(1);
    EXPECT_EQ(destroyed, 1);
}
