// Cost of the clay-shooting round: its entry frame (background, HUD, buttons, cat, reticles,
// effects, the pattern file read and the first turn's targets made from their scene files) and
// its busiest play frame, a two-finger shot resolved against a full pool: six flying clays
// inside both reticles all hit at once, the fever rising on the way (the unlaunched targets
// dropped in the middle of the walk), the double-shot bonus, with the other flights running.
#include "Classes/data/cBalanceTable.h"
#include "Classes/targetZunk/TGPGameLayer.h"
#include "Classes/targetZunk/TGPScene.h"
#include "Classes/targetZunk/TGPTargetLayer.h"
#include "Classes/targetZunk/TGPUILayer.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include "engine/actions/Actions.h"
#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

namespace {
void openPatterns() {
    eng::test::openArchive({{TGPPatternLayer::kFile, eng::test::readSource("data/gamedata/common/clayshooting.json")}});
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
}

void fillPool(TGPUILayer* ui) {
    target t;
    t.flightTime = 30;
    t.gap = 1;
    for (int n = 0; n < 6; ++n) {
        const float x = n % 2 ? 330.0f : 150.0f;
        t.path = {eng::Point(-30, 400), eng::Point(150, 400), eng::Point(330, 400), eng::Point(510, 400), 0};
        ui->CreateTarget(t);
        ui->PushTarget(static_cast<int>(ui->getPool().size()) - 1);
        TGPTargetLayer* layer = ui->getPool().back();
        layer->stopActionByTag(TGPTargetLayer::kFlightTag);
        layer->setPosition(eng::Point(x + 4 * n, 400));
    }
    t.path.endPos = eng::Point(900, 400);
    for (int n = 0; n < 4; ++n) ui->CreateTarget(t);   // waiting for their launch
}
} // namespace

static void BM_ClayEntryFrame(benchmark::State& state) {
    benchsupport::resetEngine();
    openPatterns();
    benchsupport::timeSceneEntry<TGPScene>(state, TGPGameLayer::kGameType);
}
BENCHMARK(BM_ClayEntryFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

static void BM_ClayBusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(TGPGameLayer::kGameType);
    openPatterns();
    TGPScene* scene = TGPScene::create();
    if (!scene) {
        state.SkipWithError("the clay scene was not made");
        return;
    }
    director->runWithScene(scene);
    TGPGameLayer* game = scene->getGameLayer();
    TGPUILayer* ui = scene->getUILayer();
    for (int i = 0; i < 400 && !game->isPlaying(); ++i) director->mainLoop(1.0f / 60);
    if (!game->isPlaying()) {
        state.SkipWithError("the round never reached play");
        return;
    }
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    for (auto _ : state) {
        state.PauseTiming();
        game->initGameTimer(60, 0);   // the round never ends while measured
        ui->UFOActionRePlay();
        ui->setFeverState(0, true);
        fillPool(ui);
        touches->touchBegan(0, eng::Point(100, 600));
        touches->touchBegan(1, eng::Point(380, 600));
        touches->touchEnded(0, eng::Point(100, 600));
        touches->touchEnded(1, eng::Point(380, 600));
        for (int f = 0; f < 5 && game->isCheckPending(); ++f) director->mainLoop(1.0f / 60);
        state.ResumeTiming();
        director->mainLoop(1.0f / 60);   // the check runs here
        state.PauseTiming();
        ui->initTargetPool();
        for (int f = 0; f < 3; ++f) director->mainLoop(1.0f / 60);
        state.ResumeTiming();
    }
    state.counters["score"] = game->getScore();
    director->reset();
}
BENCHMARK(BM_ClayBusiestFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The round played to its end and the frame that shows its result.
static const bool kClayResultFrame = benchsupport::registerResultFrame("ClayResultFrame", TGPGameLayer::kGameType);
