// Cost of one frame of the connect puzzle at its busiest: a 7 x 7 board of 42 tiles, a pair
// joined by touch each frame (the shortest-route search, the pair line, the score pop-up and the
// HUD), then the joinable-pair check over every tile that follows each pair; when the board runs
// low a fresh one is laid from the pool.
#include "bench/BenchSupport.h"

#include "Classes/data/cSetting.h"
#include "games/connect/cSzechwanBlock.h"
#include "games/connect/cSzechwanLayer.h"
#include "games/connect/cSzechwanLineSet.h"
#include "games/connect/cSzechwanScene.h"

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<int> busyBoard() {
    std::vector<int> kinds(7, SZECHWAN_BLOCK_EMPTY);
    for (int i = 0; i < 42; ++i) kinds.push_back((i / 2) % 16 + 1);   // pairs side by side, some far apart
    return kinds;
}

// The first joinable pair in board order, as a player who sees it would take it.
bool joinablePair(cSzechwanLayer* game, int* a, int* b) {
    for (int i = 0; i < 49; ++i) {
        cSzechwanBlock* x = game->getCell(i);
        if (!x || x->GetPass() || !szechwanIsBreakKind(x->GetType())) continue;
        for (int j = i + 1; j < 49; ++j) {
            cSzechwanBlock* y = game->getCell(j);
            if (!y || y->GetPass() || y->GetType() != x->GetType()) continue;
            if (game->findRoute(i, j)) {
                *a = i, *b = j;
                return true;
            }
        }
    }
    return false;
}

} // namespace

static void BM_SzechwanBusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(cSzechwanLayer::kGameType);

    cSzechwanScene* scene = cSzechwanScene::create();
    if (!scene) {
        state.SkipWithError("the connect puzzle did not start");
        return;
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    cSzechwanLayer* game = scene->getGameLayer();
    for (int i = 0; i < 300 && game->getGameState() != SZECHWAN_STATE_PLAY; ++i) director->mainLoop(1.0f / 60);
    if (game->getGameState() != SZECHWAN_STATE_PLAY) {
        state.SkipWithError("the round never reached play");
        return;
    }
    game->layBoard(7, busyBoard());
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    int a = -1, b = -1;
    for (auto _ : state) {
        // Outside the measure: the scripted player's look for a pair, a fresh board when this one
        // runs low, and the frames in which the previous pair's line finishes.
        state.PauseTiming();
        game->initGameTimer(60, 0);   // the round never ends while measured
        for (int i = 0; i < 30 && game->getLineSet() && game->getLineSet()->GetWalking(); ++i) director->mainLoop(1.0f / 60);
        if (game->getRemainBlock() < 8 || !joinablePair(game, &a, &b)) {
            game->layBoard(7, busyBoard());
            if (!joinablePair(game, &a, &b)) {
                state.SkipWithError("a fresh board has no joinable pair");
                break;
            }
        }
        state.ResumeTiming();
        touches->tap(game->getCell(a)->getPosition());
        touches->tap(game->getCell(b)->getPosition());
        director->mainLoop(1.0f / 60);
    }
    state.counters["created"] = game->getBlockPool().createdCount();
    director->reset();
}
BENCHMARK(BM_SzechwanBusiestFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kSzechwanResultFrame = benchsupport::registerResultFrame("SzechwanResultFrame", cSzechwanLayer::kGameType);
