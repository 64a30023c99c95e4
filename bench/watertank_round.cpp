// Cost of the water tank round: its entry frame (the HUD holder loads the HUD, the round builds
// its world, tank, cup and thirty-six ball nodes) and its busiest play frame: a full tank of
// eighteen balls pushed by both pumps in one frame, while a ball lands in the cup and the tank
// refills, with the crab active and the world stepping every ball.
#include "bench/BenchSupport.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/games/watertank/WAPScene.h"
#include "tests/support/GameArchive.h"

#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/touch/Touch.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

eng::Director* prepare() {
    eng::Director* director = benchsupport::resetEngine();
    eng::Random::pinSeed(36);
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
    benchsupport::quietRound(WAPTankLayer::kGameType);
    return director;
}

bool startRound(eng::Director* director) {
    director->runWithScene(WAPScene::create());
    for (int i = 0; i < 600 && !(g_WAPGameLayer && g_WAPGameLayer->getGameState() == WAP_PLAY); ++i)
        director->mainLoop(1.0f / 60);
    return g_WAPGameLayer && g_WAPGameLayer->getGameState() == WAP_PLAY;
}

} // namespace

static void BM_WaterTankEntryFrame(benchmark::State& state) {
    eng::Director* director = prepare();
    for (auto _ : state) {
        director->runWithScene(WAPScene::create());
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        director->reset();
        benchsupport::quietRound(WAPTankLayer::kGameType);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WaterTankEntryFrame)->Unit(benchmark::kMicrosecond);

static void BM_WaterTankPumpGoalRefillFrame(benchmark::State& state) {
    eng::Director* director = prepare();
    if (!startRound(director)) {
        state.SkipWithError("the water tank round did not start");
        return;
    }
    WAPTankLayer* g = g_WAPGameLayer;
    g->setCrabForTest(true, 0);
    for (auto _ : state) {
        state.PauseTiming();
        g->initGameTimer(cGameTimer::kRoundTime, 0);
        g->clearBallsForTest();
        g->placeBallForTest(b2Vec2(8, 13.5f), false);   // the frame's goal empties the tank: a refill
        state.ResumeTiming();
        g->CheckTouch(eng::Point(3, 9));
        g->CheckTouch(eng::Point(13, 9));
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        g->MakeAllBall(true);   // a full tank for the next push
        g->CheckTouch(eng::Point(3, 9));
        g->CheckTouch(eng::Point(13, 9));
        director->mainLoop(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WaterTankPumpGoalRefillFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kWaterTankResultFrame = benchsupport::registerResultFrame("WaterTankResultFrame", WAPTankLayer::kGameType);
