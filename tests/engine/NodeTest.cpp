/*
 * Builds small node trees and checks what the scene graph does with them: child order, lifecycle
 * calls, ownership, searches, transforms, cascades, dumps and the per-frame visit. The fixture
 * starts each NodeTest with a scene that is already running, so a node added to it enters at once,
 * while a tree built apart from it stays idle. The helper nodes report by pushing strings into a
 * vector they borrow, and the tests compare that vector with the exact expected order. Nodes start
 * out owned by the autorelease pool, so a test that counts deaths clears the pool first.
 */
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Writes its lifecycle calls into a shared log, and can run a hook inside each of them.
class Traced : public Node {
public:
    // The pool owns the one reference this leaves behind. A caller that needs the node past the
    // next clearing of the pool must add it to a parent or retain it.
    static Traced* create(const std::string& name, std::vector<std::string>* log) {
        auto* t = new Traced();
        t->setName(name);
        t->m_log = log;
        t->autorelease();
        return t;
    }
    // The counter is borrowed and must outlive the node. Tests that do not count deaths leave it
    // null.
    ~Traced() override {
        if (m_deaths) ++*m_deaths;
    }
    // The base call comes first, so the observer runs when the parent has already been changed. A
    // null parent means a detach.
    void setParent(Node* parent) override {
        Node::setParent(parent);
        note(parent ? "setParent" : "setParent(null)");
        if (onSetParent) onSetParent(this, parent);
    }
    // The note is written before the base call because the base call enters the children: that is
    // what puts "p:onEnter" ahead of "c:onEnter" in the log. The hook runs last, once the subtree
    // has entered.
    void onEnter() override {
        note("onEnter");
        Node::onEnter();
        if (hookEnter) hookEnter(this);
    }
    void onEnterTransitionDidFinish() override {
        note("didFinish");
        Node::onEnterTransitionDidFinish();
    }
    // Same order as in onEnter: the note goes ahead of the children's notes, and the hook finds
    // the subtree already exited.
    void onExit() override {
        note("onExit");
        Node::onExit();
        if (hookExit) hookExit(this);
    }
    void cleanup() override {
        note("cleanup");
        Node::cleanup();
    }
    void tick(float) { ++ticks; }
    // Without a log this does nothing, so the lifecycle overrides can call it unconditionally.
    void note(const std::string& what) {
        if (m_log) m_log->push_back(getName() + ":" + what);
    }
    std::function<void(Traced*)> hookEnter, hookExit;
    std::function<void(Traced*, Node*)> onSetParent;
    int* m_deaths = nullptr;
    int ticks = 0;
    std::vector<std::string>* m_log = nullptr;
};

class NodeTest : public ::testing::Test {
protected:
    // The frame stepped after runWithScene lets the scene start running before the test body,
    // which expects addChild on it to call onEnter straight away.
    void SetUp() override {
        test::resetEngine();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        test::stepFrames(1);
    }
    // The fixture's log still exists here, so a node that exits or dies during the reset can write
    // to it.
    void TearDown() override { test::resetEngine(); }
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

// Keeps the order of the child list itself, which is what the z-order tests compare.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* c : parent->getChildren()) out.push_back(c->getName());
    return out;
}

Node* named(const std::string& name, int tag = kNodeTagInvalid) {
    Node* n = Node::create();
    n->setName(name);
    n->setTag(tag);
    return n;
}

// The tolerance absorbs float rounding: the cosine of 90 degrees, for one, does not come out as
// exactly zero.
void expectNear(const Point& a, const Point& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

} // namespace

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0);
    parent->addChild(named("e"), -1);
    // The z groups are -1 (b, e), 0 (d) and 1 (a, c), each in the order of adding.
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "e", "d", "a", "c"}));
    // Reordering gives the child a new arrival: it goes behind its new equals.
    parent->reorderChild(parent->getChildByName("a"), 1);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "e", "d", "c", "a"}));
    // Setting the z on the child itself must re-sort the parent's list too: b goes from first to
    // last.
    parent->getChildByName("b")->setZOrder(5);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"e", "d", "c", "a", "b"}));
    EXPECT_EQ(parent->getChildByName("b")->getZOrder(), 5);
}

TEST_F(NodeTest, LifecycleOrderOnAddAndRemove) {
    Traced* parent = Traced::create("p", &log);
    Traced* child = Traced::create("c", &log);
    parent->addChild(child);
    EXPECT_EQ(log, std::vector<std::string>{"c:setParent"});   // not running: no enter
    log.clear();

    scene->addChild(parent);
    // Each phase covers the whole subtree before the next begins, so c has entered before p hears
    // didFinish. The parent link is set before any of it.
    EXPECT_EQ(log, (std::vector<std::string>{"p:setParent", "p:onEnter", "c:onEnter", "p:didFinish", "c:didFinish"}));
    EXPECT_TRUE(child->isRunning());
    log.clear();

    scene->removeChild(parent, true);
    // The parent link is cleared last, so p still has its parent during onExit and cleanup. The
    // child logs no setParent(null), because it stays attached to p.
    EXPECT_EQ(log, (std::vector<std::string>{"p:onExit", "c:onExit", "p:cleanup", "c:cleanup", "p:setParent(null)"}));
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, DetachObserversStillSeeTheChildListed) {
    Traced* popup = Traced::create("popup", &log);
    popup->setTag(99990);
    int seen = 0;
    popup->onSetParent = [&](Traced* self, Node* parent) {
        // The attach also calls this observer, with the scene as parent, and must not touch the
        // count.
        if (!parent) seen = scene->countDescendantsByTag(self->getTag(), 2);
    };
    scene->addChild(popup);
    scene->removeChild(popup);
    // One match shows that removeChild clears the parent link before it takes the child off the
    // list; the other order would give 0.
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ChildrenRetainedAndReleased) {
    int deaths = 0;
    Traced* child = Traced::create("c", &log);
    child->m_deaths = &deaths;
    scene->addChild(child);
    // Drops the reference left by create, so the count of 1 below is the scene's own.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    scene->removeChild(child);
    // Clearing again before the check makes the result the same whether the removal releases at
    // once or through the pool.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(deaths, 1);
}

TEST_F(NodeTest, TreeChangesInsideHooksAreSafe) {
    int deaths = 0;
    Node* parent = Node::create();
    Traced* first = Traced::create("first", &log);
    Traced* second = Traced::create("second", &log);
    Traced* third = Traced::create("third", &log);
    for (Traced* t : {first, second, third}) {
        t->m_deaths = &deaths;
        parent->addChild(t);
    }
    // Entering, the first child removes its later sibling; the third still enters.
    first->hookEnter = [&](Traced*) { parent->removeChild(second); };
    scene->addChild(parent);
    // The pool has not been cleared yet and still holds second, so its pointer can be read after
    // the removal.
    EXPECT_FALSE(second->isRunning());
    EXPECT_TRUE(third->isRunning());
    EXPECT_EQ(names(parent), (std::vector<std::string>{"first", "third"}));

    // Exiting, a child removes itself and the node after it.
    first->hookExit = [&](Traced* self) {
        // Both removals happen while the parent is still walking its children to exit them, so
        // that walk must cope with losing the current entry and a later one.
        self->removeFromParent();
        parent->removeChild(third);
    };
    scene->removeChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    AutoreleasePool::getInstance()->clear();
    // All three were removed by hooks, none by the parent's destruction, and each must die exactly
    // once.
    EXPECT_EQ(deaths, 3);
}

TEST_F(NodeTest, RemoveAllChildrenWhileOneRemovesAnother) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Traced* a = Traced::create("a", &log);
    Traced* b = Traced::create("b", &log);
    parent->addChild(a);
    parent->addChild(b);
    // Runs from inside removeAllChildren, so b leaves the list before the outer loop reaches it
    // and must not be detached a second time.
    a->hookExit = [&](Traced*) { parent->removeChild(b); };
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, CleanupStopsActionsAndSchedulesOfTheSubtree) {
    Node* parent = Node::create();
    Traced* child = Traced::create("c", &log);
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(MoveBy::create(1.0f, Point(100, 0)));
    child->schedule(schedule_selector(Traced::tick));
    test::stepFrames(30);
    // Half of a one-second move by 100 after 30 frames: a step is a sixtieth of a second.
    EXPECT_NEAR(child->getPositionX(), 50, 1e-2);
    // Keeps the parent, and through it the child, alive so that both can be queried after the
    // removal.
    parent->retain();
    scene->removeChild(parent, true);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled(schedule_selector(Traced::tick)));
    parent->release();

    // Without cleanup the action waits (paused) for the next attach.
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(MoveBy::create(1.0f, Point(100, 0)));
    test::stepFrames(30);
    // Holds the node between its two parents: the frames stepped meanwhile drain the pool, and no
    // tree owns it.
    other->retain();
    other->removeFromParentAndCleanup(false);
    test::stepFrames(30);
    // The 30 frames spent detached add nothing. Once attached again, the action goes on from 50
    // and reaches 100 in the remaining half second.
    EXPECT_NEAR(other->getPositionX(), 50, 1e-2);
    scene->addChild(other);
    test::stepFrames(30);
    EXPECT_FLOAT_EQ(other->getPositionX(), 100);
    other->release();
}

TEST_F(NodeTest, TagSearches) {
    // root
    //   a(1)
    //     a1(2)
    //       a11(3)
    //   b(2)
    //     b1(3)
    //   c(1)
    Node* root = named("root");
    Node* a = named("a", 1);
    Node* a1 = named("a1", 2);
    Node* a11 = named("a11", 3);
    Node* b = named("b", 2);
    Node* b1 = named("b1", 3);
    Node* c = named("c", 1);
    root->addChild(a);
    a->addChild(a1);
    a1->addChild(a11);
    root->addChild(b);
    b->addChild(b1);
    root->addChild(c);

    EXPECT_EQ(root->getChildByTag(1), a);
    EXPECT_EQ(root->getLastChildByTag(1), c);
    // Tag 3 exists only below the direct children, which are all that getChildByTag looks at.
    EXPECT_EQ(root->getChildByTag(3), nullptr);
    // Depth first: a node before its children, an earlier sibling's subtree before later siblings.
    EXPECT_EQ(root->findDescendantByTag(2), a1);
    EXPECT_EQ(root->getChildByTagByChildren(3), a11);
    // The last match in the same walk: a1 and b both carry tag 2, and b comes later.
    EXPECT_EQ(root->findLastDescendantByTag(2), b);
    EXPECT_EQ(root->findLastDescendantByTag(3), b1);
    EXPECT_EQ(root->findDescendantByTag(9), nullptr);
    EXPECT_EQ(root->countDescendantsByTag(3), 2);
    // The second argument limits the depth, with direct children as level 1. Tag 1 is on a and c,
    // both at level 1.
    EXPECT_EQ(root->countDescendantsByTag(1, 2), 2);
    // Level 1 holds b; a1 has the same tag but sits at level 2.
    EXPECT_EQ(root->countDescendantsByTag(2, 1), 1);
    EXPECT_EQ(root->countDescendantsByTag(7, 2), 0);

    // Takes b away together with b1. The deeper a1 also has tag 2 but is not a direct child, so it
    // stays, and a11 is still found below it.
    root->removeChildByTag(2);
    EXPECT_EQ(root->findDescendantByTag(3), a11);
    EXPECT_EQ(root->countDescendantsByTag(3), 1);
}

TEST_F(NodeTest, NamePaths) {
    Node* root = named("root");
    Node* panel = named("panel");
    // A node with an empty name that holds a deeper "ok", added ahead of the direct one so that
    // depth-first and shallowest-first searches give different answers.
    Node* inner = named("");
    Node* deepOk = named("ok");
    Node* ok = named("ok");
    root->addChild(panel);
    panel->addChild(inner);
    inner->addChild(deepOk);
    panel->addChild(ok);
    EXPECT_EQ(root->findByPath("panel/ok"), ok);   // a direct child wins over a deeper one
    // Empty segments from leading, doubled or trailing slashes are skipped; they do not match the
    // unnamed node.
    EXPECT_EQ(root->findByPath("/panel//ok/"), ok);
    EXPECT_EQ(inner->findByPath("ok"), deepOk);
    EXPECT_EQ(root->findByPath("ok"), ok);            // shallowest first
    EXPECT_EQ(root->findByPath("panel/missing"), nullptr);
    // An empty path finds nothing.
    EXPECT_EQ(root->findByPath(""), nullptr);
    EXPECT_EQ(root->findDescendantByName("ok"), deepOk);   // depth first
}

TEST_F(NodeTest, TransformsAndConversions) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    parent->setAnchorPoint(Point(0.5f, 0.5f));
    parent->setPosition(240, 400);
    scene->addChild(parent);
    // The anchor point sits on the position.
    expectNear(parent->convertToWorldSpace(Point(100, 50)), Point(240, 400));
    // The anchor is (100, 50) in the node's own space and sits at (240, 400), so the origin lands
    // at (140, 350).
    expectNear(parent->convertToWorldSpace(Point(0, 0)), Point(140, 350));
    // The AR variants measure from the anchor point instead of the origin.
    expectNear(parent->convertToWorldSpaceAR(Point(0, 0)), Point(240, 400));
    Rect box = parent->boundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 140);
    EXPECT_FLOAT_EQ(box.origin.y, 350);
    EXPECT_FLOAT_EQ(box.size.width, 200);

    // Rotation is clockwise in degrees.
    parent->setRotation(90);
    expectNear(parent->convertToWorldSpaceAR(Point(10, 0)), Point(240, 390));
    expectNear(parent->convertToWorldSpaceAR(Point(0, 10)), Point(250, 400));
    // A quarter turn swaps the sides of the box: 200 x 100 becomes 100 x 200.
    box = parent->boundingBox();
    EXPECT_NEAR(box.size.width, 100, 1e-3);
    EXPECT_NEAR(box.size.height, 200, 1e-3);
    parent->setRotation(0);

    // Scale around the anchor, and a nested child.
    parent->setScale(2.0f);
    // Doubled distances from the anchor: 240 - 2 * 100 = 40 and 400 - 2 * 50 = 300.
    expectNear(parent->convertToWorldSpace(Point(0, 0)), Point(40, 300));
    Node* child = Node::create();
    child->setPosition(10, 20);
    parent->addChild(child);
    // The child's offset (10, 20) is scaled by its parent to (20, 40) and added to the parent's
    // origin.
    expectNear(child->convertToWorldSpace(Point(0, 0)), Point(40 + 20, 300 + 40));
    expectNear(child->convertToNodeSpace(Point(60, 340)), Point(0, 0));
    expectNear(parent->convertToNodeSpace(parent->convertToWorldSpace(Point(7, 9))), Point(7, 9));
    expectNear(parent->convertToNodeSpaceAR(Point(240, 400)), Point(0, 0));
    parent->setScaleX(-1.0f);   // a mirror
    parent->setScaleY(1.0f);
    // The mirror flips x about the anchor: 10 to the right becomes 10 to the left, 240 - 10 = 230.
    expectNear(parent->convertToWorldSpaceAR(Point(10, 0)), Point(230, 400));

    // Ignoring the anchor for the position puts the origin on the position.
    Node* layerLike = Node::create();
    layerLike->setContentSize(Size(100, 100));
    layerLike->setAnchorPoint(Point(0.5f, 0.5f));
    layerLike->ignoreAnchorPointForPosition(true);
    layerLike->setPosition(10, 10);
    // With the anchor honoured, the origin would be (10 - 50, 10 - 50).
    expectNear(layerLike->boundingBox().origin, Point(10, 10));

    // Skew.
    Node* skewed = Node::create();
    skewed->setSkewX(45);
    // The skew moves x by y * tan(45 degrees), so a point 10 up shifts 10 to the right.
    expectNear(skewed->convertToWorldSpace(Point(0, 10)), Point(10, 10));
}

TEST_F(NodeTest, CascadeOpacityAndColour) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);   // no cascade by default
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 128);
    // The displayed value is the product over 255: 128 * 128 / 255 is 64.25, cut to 64. The
    // child's own value stays as it was set.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    Node* late = Node::create();
    parent->addChild(late);
    // A child added after the parent's opacity was set must pick up the cascade on being added.
    EXPECT_EQ(late->getDisplayedOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    child->setColor(Color3B(255, 255, 255));
    // Multiplied channel by channel: white under (255, 0, 128) shows the parent's colour, while
    // getColor keeps the child's own.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(child->getColor(), Color3B(255, 255, 255));
}

TEST_F(NodeTest, DumpShowsTheTree) {
    Layer* layer = Layer::create();
    layer->setName("main");
    layer->setTag(7);
    Node* hidden = named("badge", 3);
    hidden->setPosition(12.5f, -4);
    hidden->setVisible(false);
    layer->addChild(hidden);
    scene->addChild(layer);
    // Two spaces of indent per level. A hidden node is still listed, and whole coordinates print
    // without decimals.
    EXPECT_EQ(scene->dump(),
              "Scene \"\" tag=-1 pos=(0,0) visible=true\n"
              "  Layer \"main\" tag=7 pos=(0,0) visible=true\n"
              "    Node \"badge\" tag=3 pos=(12.5,-4) visible=false\n");
}

TEST_F(NodeTest, VisibilityAlongAncestors) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    EXPECT_TRUE(b->isVisibleInHierarchy());
    a->setVisible(false);
    // b's own flag was not touched; the hidden ancestor decides.
    EXPECT_FALSE(b->isVisibleInHierarchy());
    EXPECT_EQ(b->getRootNode(), a);
}

TEST_F(NodeTest, DestroyedNodeLeavesNoSchedules) {
    Scheduler* s = Director::getInstance()->getScheduler();
    {
        // The pointer is confined to this block because the node is destroyed right after it.
        Traced* n = Traced::create("n", &log);
        n->schedule(schedule_selector(Traced::tick));
        n->scheduleUpdate();
        EXPECT_TRUE(s->hasSchedules(n));
        EXPECT_TRUE(s->isTargetPaused(n));   // not running: its schedules wait for onEnter
    }
    // The pool holds the only reference, and the scheduler must not add one. Destruction then has
    // to take out both the selector and the update schedule, or the scheduler would be left with a
    // pointer to a dead node.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(s->timerCount(), 0u);
}

namespace {
class Drawn : public Node {
public:
    // Autoreleases itself, so the result of new can be passed straight to addChild.
    explicit Drawn(const std::string& n, std::vector<std::string>* log) : m_log(log) { setName(n); autorelease(); }
    void draw() override { m_log->push_back(getName()); }
    std::vector<std::string>* m_log;
};

// Draws into the log, runs a hook from its draw once, and counts its destruction.
class Changing : public Node {
public:
    Changing(const std::string& n, std::vector<std::string>* log, int* deaths) : m_log(log), m_deaths(deaths) {
        setName(n);
        autorelease();
    }
    // Logging into the same vector as the draws shows when a node was freed relative to them.
    ~Changing() override {
        m_log->push_back("~" + getName());
        ++*m_deaths;
    }
    void draw() override {
        m_log->push_back(getName());
        if (hook) {
            // Moving the hook into a local keeps the callable intact while it runs, whatever it
            // changes. The member is then cleared explicitly, because a moved-from std::function
            // may still hold a target and would fire again in the next frame.
            std::function<void(Changing*)> once = std::move(hook);
            hook = nullptr;
            once(this);
        }
    }
    std::vector<std::string>* m_log;
    int* m_deaths;
    std::function<void(Changing*)> hook;
};
} // namespace

// The frame's visit retains nothing while the tree stays as it is; a draw hook that changes it
// (the hook of a child, of a grandchild, or of the parent itself) gets the walk of a snapshot
// taken at the start: every child listed then visited once, none that left, and nothing freed
// before the walk over its parent's children has ended.
TEST_F(NodeTest, VisitSurvivesDrawHooksThatChangeTheTree) {
    struct Case {
        const char* what;
        // Which node's draw runs the hook, and the hook, given the nodes by name.
        const char* owner;
        std::function<void(std::map<std::string, Changing*>&)> hook;
        std::vector<std::string> drawn;   // the first frame, destructions included
        int deaths;                       // destroyed by the end of the first frame
    };
    // parent: behind (z -1) with a child "leaf", then parent's own draw, then a, b, c (z 0, 1, 2).
    const std::vector<Case> cases = {
        {"a removes itself", "a", [](auto& n) { n["a"]->removeFromParent(); },
         {"behind", "leaf", "parent", "a", "b", "c", "~a"}, 1},
        {"a removes the sibling after it", "a", [](auto& n) { n["b"]->removeFromParent(); },
         {"behind", "leaf", "parent", "a", "c", "~b"}, 1},
        {"a removes the sibling before it", "a", [](auto& n) { n["behind"]->removeFromParent(); },
         {"behind", "leaf", "parent", "a", "b", "c", "~behind", "~leaf"}, 2},
        {"a adds a sibling: it is drawn from the next frame on", "a",
         [](auto& n) { n["parent"]->addChild(n["late"], 5); }, {"behind", "leaf", "parent", "a", "b", "c"}, 0},
        {"a moves behind everything", "a", [](auto& n) { n["parent"]->reorderChild(n["a"], -5); },
         {"behind", "leaf", "parent", "a", "b", "c"}, 0},
        {"the leaf takes its own parent out", "leaf", [](auto& n) { n["behind"]->removeFromParent(); },
         {"behind", "leaf", "parent", "a", "b", "c", "~behind", "~leaf"}, 2},
        {"the parent's draw empties it", "parent", [](auto& n) { n["parent"]->removeAllChildren(); },
         {"behind", "leaf", "parent", "~behind", "~leaf", "~a", "~b", "~c"}, 5},
        {"b takes the parent out of the scene", "b", [](auto& n) { n["parent"]->removeFromParent(); },
         {"behind", "leaf", "parent", "a", "b", "c", "~parent", "~behind", "~leaf", "~a", "~b", "~c"}, 6},
    };
    // Each case restarts the engine and uses a scene of its own, which hides the fixture's: that
    // one does not outlast the first reset.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::resetEngine();
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        test::stepFrames(1);
        // The nodes write here when they die, so the reset at the end of the loop body must
        // destroy the remaining ones before these locals go.
        std::vector<std::string> drawn;
        int deaths = 0;
        std::map<std::string, Changing*> nodes;
        for (const char* name : {"parent", "behind", "leaf", "a", "b", "c", "late"})
            nodes[name] = new Changing(name, &drawn, &deaths);
        // Without this reference the pool clear below would destroy it and put "~late" into the
        // log.
        nodes["late"]->retain();   // not in the tree until a hook adds it
        scene->addChild(nodes["parent"]);
        nodes["parent"]->addChild(nodes["behind"], -1);
        nodes["behind"]->addChild(nodes["leaf"]);
        nodes["parent"]->addChild(nodes["a"], 0);
        nodes["parent"]->addChild(nodes["b"], 1);
        nodes["parent"]->addChild(nodes["c"], 2);
        // From here a node is freed as soon as tree and visit let go of it, which makes the place
        // of each "~" entry meaningful.
        AutoreleasePool::getInstance()->clear();   // only the tree holds them now
        nodes[c.owner]->hook = [&](Changing*) { c.hook(nodes); };
        test::stepFrames(1);
        // When a removes b, for example, b is not drawn, yet "~b" comes after c: the snapshot
        // keeps it until the walk is over.
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(deaths, c.deaths);
        // If a hook added the node, the scene still owns it until the reset; otherwise it dies
        // here. Either way the death comes after the checks and is not counted.
        nodes["late"]->release();
        test::resetEngine();
    }
}

TEST_F(NodeTest, EachFrameVisitsTheRunningSceneInDrawOrder) {
    auto* parent = new Drawn("parent", &log);
    auto* behind = new Drawn("behind", &log);
    auto* front = new Drawn("front", &log);
    auto* hidden = new Drawn("hidden", &log);
    // Visible itself, but under a hidden parent: the visit must skip the whole subtree.
    hidden->addChild(new Drawn("underHidden", &log));
    hidden->setVisible(false);
    parent->addChild(front, 1);
    parent->addChild(behind, -1);
    parent->addChild(hidden, 0);
    scene->addChild(parent);
    test::stepFrames(1);
    // Children with a negative z are drawn before their parent, the others after it.
    EXPECT_EQ(log, (std::vector<std::string>{"behind", "parent", "front"}));
    Director::getInstance()->pause();
    test::stepFrames(1);   // drawn while paused too
    Director::getInstance()->resume();
    // Two frames of three draws each.
    EXPECT_EQ(log.size(), 6u);
}
