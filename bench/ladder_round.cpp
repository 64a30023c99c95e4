// Cost of the ladder round: its entry frame (the sky's tile maps, eight ladders and sixteen
// bubbles from their scene files, the effects, the pattern file read, the stage set up) and its
// busiest play frame, a two-step touch that judges the landing, glides the whole staircase two
// slots down (24 nodes) and generates two new top ladders, with the sky scrolling, as a player
// who jumps as soon as the cat has landed would.
#include "Classes/data/cBalanceTable.h"
#include "Classes/ladderZunk/LDGameLayer.h"
#include "Classes/ladderZunk/LDPlayer.h"
#include "Classes/ladderZunk/LDScene.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

namespace {
// The packaged pattern file in the archive and the packaged balance table.
void openPatterns() {
    eng::test::openArchive({{LDPatternMaker::kFile, eng::test::readSource("data/gamedata/common/LadderZunk_Pattern.json")}});
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
}
} // namespace

static void BM_LadderEntryFrame(benchmark::State& state) {
    benchsupport::resetEngine();
    openPatterns();
    benchsupport::timeSceneEntry<LDScene>(state, LDGameLayer::kGameType);
}
BENCHMARK(BM_LadderEntryFrame)->Unit(benchmark::kMicrosecond);

static void BM_LadderBusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(LDGameLayer::kGameType);
    openPatterns();
    LDScene* scene = LDScene::create();
    if (!scene) {
        state.SkipWithError("the ladder scene was not made");
        return;
    }
    director->runWithScene(scene);
    LDGameLayer* game = scene->getGameLayer();
    for (int i = 0; i < 300 && game->getGameState() != cPatternGameLayer::kStatePlay; ++i) director->mainLoop(1.0f / 60);
    if (game->getGameState() != cPatternGameLayer::kStatePlay) {
        state.SkipWithError("the round never reached play");
        return;
    }
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    for (auto _ : state) {
        state.PauseTiming();
        game->initGameTimer(60, 0);   // the round never ends while measured
        // Jumps, falls and flights take no touches: their frames run outside the measure.
        for (int i = 0; i < 200 && (game->isJumping() || game->isFlying() || game->player()->GetIsDelay()); ++i)
            director->mainLoop(1.0f / 60);
        state.ResumeTiming();
        touches->tap(eng::Point(380, 140));
        director->mainLoop(1.0f / 60);
    }
    state.counters["score"] = game->getScore();
    director->reset();
}
BENCHMARK(BM_LadderBusiestFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kLadderResultFrame = benchsupport::registerResultFrame("LadderResultFrame", LDGameLayer::kGameType);
