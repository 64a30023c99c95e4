// Cost of the bubble pit round: its entry frame (the shell loads the HUD and the background,
// the round builds its world, reads the tuning and starts its pool's fill) and its busiest play
// frames: the refill (six rows of bubbles placed at once into a crowded pit, coloured from the
// pool) and the pop of a rainbow that takes every bubble of the commonest colour with their
// groups, their effects and score pop-ups, while the world steps sixty-odd bubbles.
#include "bench/BenchSupport.h"
#include "Classes/games/bubblepit/PDBubble.h"
#include "Classes/games/bubblepit/PDBubbleManager.h"
#include "Classes/games/bubblepit/PDGameMain.h"
#include "Classes/games/bubblepit/PDGameScene.h"
#include "Classes/games/bubblepit/PDPool.h"
#include "Classes/data/cBalanceTable.h"
#include "tests/support/GameArchive.h"

#include "engine/director/Director.h"
#include "engine/platform/Random.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

eng::Director* prepare() {
    eng::Director* director = benchsupport::resetEngine();
    eng::Random::pinSeed(23);
    eng::test::openArchive({{"gamedata/zunkdang.json", eng::test::readSource("data/gamedata/common/zunkdang.json")}});
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
    benchsupport::quietRound(PDGameMain::kGameType);
    return director;
}

bool startRound(eng::Director* director) {
    director->runWithScene(PDGameScene::create());
    for (int i = 0; i < 600 && !(g_pdGameMain && g_pdGameMain->getState() == PDGameMain::kPlaying); ++i)
        director->mainLoop(1.0f / 60);
    return g_pdGameMain && g_pdGameMain->getState() == PDGameMain::kPlaying;
}

} // namespace

static void BM_BubblePitEntryFrame(benchmark::State& state) {
    eng::Director* director = prepare();
    for (auto _ : state) {
        director->runWithScene(PDGameScene::create());
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        director->reset();
        benchsupport::quietRound(PDGameMain::kGameType);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BubblePitEntryFrame)->Unit(benchmark::kMicrosecond);

// The frame in which a refill's six rows land in a pit that still holds its last bubbles.
static void BM_BubblePitRefillFrame(benchmark::State& state) {
    eng::Director* director = prepare();
    if (!startRound(director)) {
        state.SkipWithError("the bubble pit round did not start");
        return;
    }
    size_t placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PDBubbleManager* field = g_pdGameMain->getBubbleManger();
        field->releaseAll();
        g_pdGameMain->initGameTimer(cGameTimer::kRoundTime, 0);
        field->createBase(0, 0.5f, 3, true, false);   // 22 left: the next frame starts a refill
        director->mainLoop(1.0f / 60);
        // 0.5 s later its rows come: the frames up to that one run untimed.
        for (int i = 0; i < 60 && !field->isFillEnabled(); ++i) {
            const size_t before = field->getActiveList().size();
            const bool last = i >= 28;
            if (last) state.ResumeTiming();
            director->mainLoop(1.0f / 60);
            if (last) state.PauseTiming();
            if (field->isFillEnabled()) placed = field->getActiveList().size() - before;
        }
        state.ResumeTiming();
    }
    state.counters["placed"] = static_cast<double>(placed);
    director->reset();
}
BENCHMARK(BM_BubblePitRefillFrame)->Unit(benchmark::kMicrosecond);

// The frame after a rainbow tap in a full pit: every bubble of the commonest colour pops.
static void BM_BubblePitRainbowFrame(benchmark::State& state) {
    eng::Director* director = prepare();
    if (!startRound(director)) {
        state.SkipWithError("the bubble pit round did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        PDBubbleManager* field = g_pdGameMain->getBubbleManger();
        field->releaseAll();
        g_pdGameMain->initGameTimer(cGameTimer::kRoundTime, 0);
        field->createBase(0, 0.5f, 8, true, false);
        for (int i = 0; i < 40; ++i) director->mainLoop(1.0f / 60);
        sPDBubbleData rainbow;
        rainbow.type = PDBubble::kRainbow;
        rainbow.pos = eng::Point(240, 620);
        field->onRainbow(field->add(rainbow));
        state.ResumeTiming();
        director->mainLoop(1.0f / 60);
    }
    director->reset();
}
BENCHMARK(BM_BubblePitRainbowFrame)->Unit(benchmark::kMicrosecond);

// One bubble made when the pool runs out of a colour in play (its art and its body).
static void BM_BubblePitPoolGrowth(benchmark::State& state) {
    eng::Director* director = prepare();
    if (!startRound(director)) {
        state.SkipWithError("the bubble pit round did not start");
        return;
    }
    for (auto _ : state) g_pdGameMain->getPool()->loadBubble(PDBubble::kRed);
    director->reset();
}
BENCHMARK(BM_BubblePitPoolGrowth)->Unit(benchmark::kMicrosecond)->Iterations(100);

// The frames from the entry to go (the pool filling behind the ready screen, go finishing it):
// the slowest of them.
static void BM_BubblePitReadyFrames(benchmark::State& state) {
    eng::Director* director = prepare();
    double worst = 0;
    for (auto _ : state) {
        director->runWithScene(PDGameScene::create());
        director->mainLoop(1.0f / 60);
        double slowest = 0;
        for (int i = 0; i < 600 && !(g_pdGameMain && g_pdGameMain->getState() == PDGameMain::kPlaying); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            director->mainLoop(1.0f / 60);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            if (us > slowest) slowest = us;
        }
        state.SetIterationTime(slowest / 1e6);
        if (slowest > worst) worst = slowest;
        state.PauseTiming();
        director->reset();
        benchsupport::quietRound(PDGameMain::kGameType);
        state.ResumeTiming();
    }
    state.counters["worst_us"] = worst;
}
BENCHMARK(BM_BubblePitReadyFrames)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(5);

// The round played to its end and the frame that shows its result.
static const bool kBubblePitResultFrame = benchsupport::registerResultFrame("BubblePitResultFrame", PDGameMain::kGameType);
