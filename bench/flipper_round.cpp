// Cost of the trampoline round: its entry frame (the shell loads the HUD, the background, the
// pads and the character, builds the world and reads the tuning) and its busiest play frame:
// a player who taps every landing, so the fever climbs to hyper and obstacle balls fly while the
// world steps, the character and the balls move and the hint blinks.
#include "bench/BenchSupport.h"
#include "Classes/Flipper/FPGameMain.h"
#include "Classes/Flipper/FPGameScene.h"
#include "Classes/Flipper/FPLaunchManager.h"
#include "Classes/Flipper/FPObstacleManager.h"
#include "Classes/Flipper/FPPlayer.h"
#include "Classes/data/cBalanceTable.h"
#include "tests/support/GameArchive.h"

#include "engine/director/Director.h"
#include "engine/platform/Random.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

eng::Director* prepare() {
    eng::Director* director = benchsupport::resetEngine();
    eng::Random::pinSeed(10);
    eng::test::openArchive({{"gamedata/flipper.json", eng::test::readSource("data/gamedata/common/flipper.json")}});
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
    benchsupport::quietRound(FPGameMain::kGameType);
    return director;
}

// Taps the character's column as its feet come down onto the pads.
void tapLanding(eng::Director* director) {
    FPPlayer* player = g_fpGameMain ? g_fpGameMain->getPlayer() : nullptr;
    if (!player || player->getVelocity().y >= 0 || !g_fpGameMain->getLaunchManager()->isEnable()) return;
    const eng::Point feet = player->getCheckPoint();
    const eng::Point base = g_fpGameMain->convertToWorldSpace(eng::Point(0, 120));
    if (feet.y - base.y < 12) director->getTouchDispatcher()->tap(eng::Point(feet.x, 300));
}

} // namespace

static void BM_FlipperEntryFrame(benchmark::State& state) {
    eng::Director* director = prepare();
    for (auto _ : state) {
        director->runWithScene(FPGameScene::create());
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        director->reset();
        benchsupport::quietRound(FPGameMain::kGameType);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FlipperEntryFrame)->Unit(benchmark::kMicrosecond);

static void BM_FlipperBusiestPlayFrame(benchmark::State& state) {
    eng::Director* director = prepare();
    director->runWithScene(FPGameScene::create());
    for (int i = 0; i < 600 && !(g_fpGameMain && g_fpGameMain->getState() == 1); ++i) director->mainLoop(1.0f / 60);
    if (!g_fpGameMain || g_fpGameMain->getState() != 1) {
        state.SkipWithError("the trampoline round did not start");
        return;
    }
    for (int i = 0; i < 60 * 40 && g_fpGameMain->getFever() < 2; ++i) {
        tapLanding(director);
        director->mainLoop(1.0f / 60);
    }
    size_t balls = 0;
    for (auto _ : state) {
        if (g_fpGameMain->getGameTime() < 10) g_fpGameMain->initGameTimer(cGameTimer::kRoundTime, 0);
        tapLanding(director);
        director->mainLoop(1.0f / 60);
        if (g_fpGameMain->getObstacleManager()->getObstacles().size() > balls)
            balls = g_fpGameMain->getObstacleManager()->getObstacles().size();
    }
    state.counters["fever"] = g_fpGameMain->getFever();
    state.counters["balls"] = static_cast<double>(balls);
    state.counters["score"] = static_cast<double>(g_fpGameMain->getScore());
    director->reset();
}
BENCHMARK(BM_FlipperBusiestPlayFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kFlipperResultFrame = benchsupport::registerResultFrame("FlipperResultFrame", FPGameMain::kGameType);
