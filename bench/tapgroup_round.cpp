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
    eng::Director* director = benchsupport::resetEngine();
    for (auto _ : state) {
        benchsupport::quietRound(BPGameLayer::kGameType);
        BPGameScene* scene = BPGameScene::create();
        if (!scene) {
            state.SkipWithError("the match round did not start");
            break;
        }
        director->runWithScene(scene);
        director->mainLoop(kFrame);
        director->mainLoop(kFrame);
        state.PauseTiming();
        director->reset();
        benchsupport::resetEngine();
        state.ResumeTiming();
    }
    director->reset();
}
BENCHMARK(BM_TapGroupSceneEntry)->Unit(benchmark::kMicrosecond);

static void BM_TapGroupBusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(BPGameLayer::kGameType);
    eng::Scene* scene = eng::Scene::create();
    auto* ui = new BPUILayer();
    ui->init();
    ui->autorelease();
    auto* game = new EndlessMatchRound();
    game->init();
    game->autorelease();
    scene->addChild(ui, 1);
    scene->addChild(game, 0);
    director->runWithScene(scene);
    for (int i = 0; i < 400 && !game->isPlaying(); ++i) director->mainLoop(kFrame);
    if (!game->isPlaying()) {
        state.SkipWithError("the round never reached play");
        return;
    }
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
