// Cost of one frame of the touch game at its busiest: up to every pooled bubble in flight along
// its spline (80 cats and 4 stones), a touch each frame that pops the nearest cat (its escape and pop
// timelines start, the HUD counts the combo, fills the gauge, shows the pop-up), and the pools
// refilled into new flights as cats finish.
#include "Classes/data/cSetting.h"
#include "games/touch/cmBubble.h"
#include "games/touch/cmBubbleManager.h"
#include "games/touch/cmGameLayer.h"
#include "games/touch/cmGameScene.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/touch/TouchDispatcher.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

size_t liveBubbles(cmBubbleManager* m, eng::Point* firstCat) {
    size_t n = 0;
    bool found = false;
    for (eng::Node* node : m->getChildren()) {
        auto* b = dynamic_cast<cmBubble*>(node);
        if (!b || !b->isCollision()) continue;
        ++n;
        if (!found && !b->isItem() && b->isInGameView(0, 90, 480, 800)) {
            *firstCat = b->GetNode()->getPosition();
            found = true;
        }
    }
    return n;
}

} // namespace

static void BM_TouchGameBusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(cmGameLayer::kGameType);

    cmGameScene* scene = cmGameScene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    cmGameLayer* game = scene->getGameLayer();
    if (!game) {
        state.SkipWithError("the touch game did not start");
        return;
    }
    for (int i = 0; i < 200 && !game->IsGameState(cmGameLayer::kPlay); ++i) director->mainLoop(1.0f / 60);
    // The waves come from here, not from the tick, so the round never ends while measured.
    game->unschedule(static_cast<eng::SEL_SCHEDULE>(&cmGameLayer::UpdateTime));
    cmBubbleManager* manager = game->getBubbleManager();
    cmBubbleManager::PatternInfo p;
    p.path = {eng::Point(-60, 200), eng::Point(160, 380), eng::Point(320, 300), eng::Point(540, 620)};
    p.pointCount = 4;
    p.totalnum = 42;
    p.stone = 2;
    p.gap = 0.02f;
    p.actiontime = 6.0f;
    p.playtime = 6.0f;
    manager->setPatterns({{1, p}});
    manager->addblock(1, 0, 1, true);
    manager->addblock(1, 0, 1, true);
    for (int i = 0; i < 60; ++i) director->mainLoop(1.0f / 60);

    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    for (auto _ : state) {
        eng::Point cat;
        if (liveBubbles(manager, &cat) < 43) manager->addblock(1, 0, 1, true);
        if (liveBubbles(manager, &cat) > 0) touches->tap(cat);
        director->mainLoop(1.0f / 60);
    }
    state.counters["created"] = manager->getCreatedCount();
    director->reset();
}
BENCHMARK(BM_TouchGameBusiestFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kTouchResultFrame = benchsupport::registerResultFrame("TouchResultFrame", cmGameLayer::kGameType);
