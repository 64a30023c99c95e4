// Cost of one engine frame and of one touch dispatch, for scenes of the size the games build.
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Layer.h"
#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

using namespace eng;

namespace {

void freshScene(Scene*& scene) {
    Director* director = Director::getInstance();
    director->reset();
    GLView::getInstance()->setFrameSize(480, 800);
    GLView::getInstance()->setDesignResolutionSize(480, 800, ResolutionPolicy::SHOW_ALL);
    scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
}

class Ticker : public Node {
public:
    void update(float dt) override { setPositionX(getPositionX() + dt); }
    void tick(float dt) { setPositionY(getPositionY() + dt); }
};

class Decliner : public Layer {
public:
    bool ccTouchBegan(Touch*, Event*) override { return ++seen < 0; }
    long seen = 0;
};

} // namespace

// One frame of a scene whose nodes each run an endless move/fade/scale sequence.
static void BM_FrameWithActions(benchmark::State& state) {
    Scene* scene = nullptr;
    freshScene(scene);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 480), static_cast<float>(i % 800));
        scene->addChild(node, i % 7, i);
        auto* seq = Sequence::create(MoveBy::create(0.5f, Point(10, 0)), FadeTo::create(0.25f, 100),
                                     ScaleTo::create(0.25f, 1.2f), DelayTime::create(0.1f),
                                     MoveBy::create(0.5f, Point(-10, 0)), nullptr);
        node->runAction(RepeatForever::create(seq));
    }
    Director* director = Director::getInstance();
    for (auto _ : state) director->mainLoop(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
    director->reset();
}
BENCHMARK(BM_FrameWithActions)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame of a scene whose nodes each have a per-frame update and a 0.1 s timer.
static void BM_FrameWithUpdates(benchmark::State& state) {
    Scene* scene = nullptr;
    freshScene(scene);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* node = new Ticker();
        node->autorelease();
        scene->addChild(node);
        node->scheduleUpdateWithPriority(i % 3);
    }
    Director* director = Director::getInstance();
    for (auto _ : state) director->mainLoop(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
    director->reset();
}
BENCHMARK(BM_FrameWithUpdates)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A scene's tree leaving and then freed, as a lobby's or a round's in the frames after the next
// scene shows: n nodes in groups of 30, a tenth with a 0.1 s timer. The exit pauses every node's
// schedules and the release forgets them; the tree is built and attached untimed.
static void BM_TreeExitAndRelease(benchmark::State& state) {
    Scene* scene = nullptr;
    freshScene(scene);
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Node* tree = Node::create();
        tree->retain();
        Node* group = nullptr;
        for (int i = 0; i < n; ++i) {
            if (i % 30 == 0) {
                group = Node::create();
                tree->addChild(group);
            }
            auto* node = new Ticker();
            node->autorelease();
            group->addChild(node);
            if (i % 10 == 0) node->schedule(schedule_selector(Ticker::tick), 0.1f);
        }
        scene->addChild(tree);
        Director::getInstance()->mainLoop(1.0f / 60);   // entered, the pool drained
        state.ResumeTiming();
        tree->removeFromParentAndCleanup(false);
        tree->release();
    }
    state.SetItemsProcessed(state.iterations() * n);
    Director::getInstance()->reset();
}
BENCHMARK(BM_TreeExitAndRelease)->Arg(3000)->Unit(benchmark::kMicrosecond);

// A tap (began + ended) offered to targeted handlers that all decline it, then to standard ones.
static void BM_TouchDispatch(benchmark::State& state) {
    Scene* scene = nullptr;
    freshScene(scene);
    TouchDispatcher* touch = Director::getInstance()->getTouchDispatcher();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* layer = new Decliner();
        layer->init();
        layer->autorelease();
        scene->addChild(layer);
        if (i % 10 == 0) touch->addStandardDelegate(layer, 0);
        else touch->addTargetedDelegate(layer, i % 4 == 0 ? 128 : 0, true);
    }
    for (auto _ : state) touch->tap(Point(240, 400));
    state.SetItemsProcessed(state.iterations() * n);
    Director::getInstance()->reset();
}
BENCHMARK(BM_TouchDispatch)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same under a touch lock, where each handler's ancestry is checked.
static void BM_TouchDispatchLocked(benchmark::State& state) {
    Scene* scene = nullptr;
    freshScene(scene);
    TouchDispatcher* touch = Director::getInstance()->getTouchDispatcher();
    Layer* popup = Layer::create();
    scene->addChild(popup);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* layer = new Decliner();
        layer->init();
        layer->autorelease();
        (i % 2 ? popup : static_cast<Node*>(scene))->addChild(layer);
        touch->addTargetedDelegate(layer, 0, true);
    }
    touch->setTouchLock(popup, {});
    for (auto _ : state) touch->tap(Point(240, 400));
    state.SetItemsProcessed(state.iterations() * n);
    Director::getInstance()->reset();
}
BENCHMARK(BM_TouchDispatchLocked)->Arg(100)->Unit(benchmark::kMicrosecond);
