// Cost of the tap-group match round: its scene entry (the 110 pooled blocks, the 42 cell effects
// and score pop-ups built behind the loading image, then the first frames), and its busiest play
// frame: a rainbow taken on a full board (the most frequent colour found, a third of the board
// detonated and scored with its pop-up, every column falling and refilled, the assist's board
// analysis, the names a player script reads).
#include "bench/BenchSupport.h"

#include "Classes/games/tapgroup/BPBlock.h"
#include "Classes/games/tapgroup/BPGameLayer.h"
#include "Classes/games/tapgroup/BPGameScene.h"

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

namespace {

const float kFrame = 1.0f / 60;

class EndlessMatchRound : public BPGameLayer {
public:
    void onTimeUp(float) override { initGameTimer(kRoundTime, 0); }
};

// Stripes of three colours by column with a rainbow in the middle: the rainbow takes 14 cats
// spread over every column.
void layRainbowBoard(BPGameLayer* game) {
    int types[BPGameLayer::kColumns][BPGameLayer::kRows];
    for (int x = 0; x < BPGameLayer::kColumns; ++x)
        for (int y = 0; y < BPGameLayer::kRows; ++y) types[x][y] = (x + y) % 3;
    types[2][3] = BPBlock::kRainbow;
    game->layBoard(types);
}

} // namespace

static void BM_TapGroupSceneEntry(benchmark::State& state) {
    benchsupport::timeBoardSceneEntry<BPGameScene>(state, BPGameLayer::kGameType, "the match round did not start");
}
BENCHMARK(BM_TapGroupSceneEntry)->Unit(benchmark::kMicrosecond);

static void BM_TapGroupBusiestFrame(benchmark::State& state) {
    auto* game = benchsupport::playBoardRound<BPUILayer, EndlessMatchRound>(state, BPGameLayer::kGameType);
    if (!game) return;
    eng::Director* director = eng::Director::getInstance();
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    for (auto _ : state) {
        state.PauseTiming();
        // Outside the measure: the frames in which the last rainbow's cats leave and fall.
        for (int i = 0; i < 40; ++i) director->mainLoop(kFrame);
        layRainbowBoard(game);
        state.ResumeTiming();
        touches->tap(BPGameLayer::cellCentre(2, 3));
        director->mainLoop(kFrame);
    }
    state.counters["score"] = static_cast<double>(game->getScore());
    state.counters["blocks"] = static_cast<double>(game->pool().madeCount());
    director->reset();
}
BENCHMARK(BM_TapGroupBusiestFrame)->Unit(benchmark::kMicrosecond);
