// Cost of the escape round: its entry frame (both boards' cell markers, the background, arrow and
// points pop-up built from their scene files, the puzzle file read, the stage set up) and its
// busiest play frames: the frame that lays the next 5 x 5 puzzle out and slides it in (board
// copies, blocks, the hint block, the shortest way for the next move's name), and a drag's release
// (the settle and the shortest way again).
#include "Classes/data/cBalanceTable.h"
#include "Classes/games/escape/ESBlock.h"
#include "Classes/games/escape/ESGameLayer.h"
#include "Classes/games/escape/ESScene.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

namespace {
void openPatterns() {
    eng::test::openArchive({{ESPatternMaker::kFile, eng::test::readSource("data/gamedata/common/EscapeZunk_Pattern.json")}});
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
}

ESGameLayer* playing(eng::Director* director, benchmark::State& state) {
    ESScene* scene = ESScene::create();
    if (!scene) {
        state.SkipWithError("the escape scene was not made");
        return nullptr;
    }
    director->runWithScene(scene);
    ESGameLayer* game = scene->getGameLayer();
    for (int i = 0; i < 300 && game->getGameState() != ES_GAME_STATE_PLAY; ++i) director->mainLoop(1.0f / 60);
    if (game->getGameState() != ES_GAME_STATE_PLAY) {
        state.SkipWithError("the round never reached play");
        return nullptr;
    }
    return game;
}
} // namespace

static void BM_EscapeEntryFrame(benchmark::State& state) {
    benchsupport::resetEngine();
    openPatterns();
    benchsupport::timeSceneEntry<ESScene>(state, ESGameLayer::kGameType);
}
BENCHMARK(BM_EscapeEntryFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

static void BM_EscapeNextPuzzleFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(ESGameLayer::kGameType);
    openPatterns();
    ESGameLayer* game = playing(director, state);
    if (!game) return;
    game->setFeverState(3);
    for (auto _ : state) {
        state.PauseTiming();
        game->initGameTimer(60, 0);   // the round never ends while measured
        game->setFeverState(3);
        for (int i = 0; i < 30 && game->isSliding(); ++i) director->mainLoop(1.0f / 60);
        game->MakeDummy();            // the red block's slide has ended
        state.ResumeTiming();
        director->mainLoop(1.0f / 60);
    }
    director->reset();
}
BENCHMARK(BM_EscapeNextPuzzleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

static void BM_EscapeReleaseFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(ESGameLayer::kGameType);
    openPatterns();
    ESGameLayer* game = playing(director, state);
    if (!game) return;
    game->setFeverState(3);
    game->setCurPattern(game->patterns().GetPattern(3));
    game->LoadPatternData();
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    for (auto _ : state) {
        state.PauseTiming();
        game->initGameTimer(60, 0);
        ESBlock* block = nullptr;
        for (ESBlock* b : game->blocks())
            if (b->GetBlockType() != ESBlock::kRed && b->GetBlockType() != ESBlock::kSingle) block = b;
        if (!block) break;
        const eng::Point at = block->getPosition() + ESBlock::offset(block->GetBlockType(), 3, false);
        touches->touchBegan(0, at);
        touches->touchMoved(0, at + eng::Point(block->GetWide() ? 2.0f : 0, block->GetWide() ? 0 : 2.0f));
        state.ResumeTiming();
        touches->touchEnded(0, at);
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        director->mainLoop(1.0f / 60);
        state.ResumeTiming();
    }
    director->reset();
}
BENCHMARK(BM_EscapeReleaseFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The round played to its end and the frame that shows its result.
static const bool kEscapeResultFrame = benchsupport::registerResultFrame("EscapeResultFrame", ESGameLayer::kGameType);
