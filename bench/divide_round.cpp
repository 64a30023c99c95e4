// Cost of the garbage-sorting round: its entry frame (the board of 40 pieces and 3 bins built
// from their scene files, the pattern file read, the stage set up) and its busiest play frame,
// a right touch that throws the front garbage and moves the whole pile one slot on (up to 16
// gliding pieces, the new garbage at the back, the score pop-up and the HUD), as a player who
// sorts one garbage a frame would.
#include "Classes/divideZunk/DVGameLayer.h"
#include "Classes/divideZunk/DVScene.h"
#include "Classes/data/cBalanceTable.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

namespace {
const float kBinX[3] = {96, 243, 390};

// The packaged pattern file in the archive and the packaged balance table.
void openPatterns() {
    eng::test::openArchive({{DVPatternMaker::kFile, eng::test::readSource("data/gamedata/common/DivideZunk_Pattern.json")}});
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
}
} // namespace

static void BM_DivideEntryFrame(benchmark::State& state) {
    benchsupport::resetEngine();
    openPatterns();
    benchsupport::timeSceneEntry<DVScene>(state, DVGameLayer::kGameType);
}
BENCHMARK(BM_DivideEntryFrame)->Unit(benchmark::kMicrosecond);

static void BM_DivideBusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(DVGameLayer::kGameType);
    openPatterns();
    DVScene* scene = DVScene::create();
    if (!scene) {
        state.SkipWithError("the garbage-sorting scene was not made");
        return;
    }
    director->runWithScene(scene);
    DVGameLayer* game = scene->getGameLayer();
    for (int i = 0; i < 300 && game->getGameState() != DV_GAME_STATE_PLAY; ++i) director->mainLoop(1.0f / 60);
    if (game->getGameState() != DV_GAME_STATE_PLAY) {
        state.SkipWithError("the round never reached play");
        return;
    }
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    for (auto _ : state) {
        state.PauseTiming();
        game->initGameTimer(60, 0);   // the round never ends while measured
        // A fast bonus takes no touches: its frames run outside the measure.
        for (int i = 0; i < 60 && (game->isFastBonus() || game->isBonusUsing()); ++i) director->mainLoop(1.0f / 60);
        const int type = game->frontType();
        state.ResumeTiming();
        touches->tap(eng::Point(kBinX[(type >= 1 && type <= 3 ? type : 2) - 1], 140));
        if (game->frontSecondType() != 0) touches->tap(eng::Point(kBinX[game->frontSecondType() - 1], 140));
        director->mainLoop(1.0f / 60);
    }
    state.counters["score"] = game->getScore();
    director->reset();
}
BENCHMARK(BM_DivideBusiestFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kDivideResultFrame = benchsupport::registerResultFrame("DivideResultFrame", DVGameLayer::kGameType);
