// Cost of one frame of the whack-a-mole round at its busiest: all twelve moles up in hyper
// fever, one of them hit each frame (its timelines, the score pop-up, the HUD's combo and
// score) and risen again by the spawn pass of the next frame, the clock held so the round
// never ends while measured.
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "games/whackamole/cMOPLayer.h"
#include "games/whackamole/cMOPScene.h"
#include "games/whackamole/cMOPSlot.h"

#include "bench/BenchSupport.h"
#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_MoleGameBusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(cMOPLayer::kGameType);

    cMOPScene* scene = cMOPScene::create();
    if (!scene) {
        state.SkipWithError("the whack-a-mole scene was not made");
        return;
    }
    director->runWithScene(scene);
    cMOPLayer* game = scene->getGameLayer();
    for (int i = 0; i < 300 && !game->IsGameState(MOP_STATE_PLAY); ++i) director->mainLoop(1.0f / 60);
    if (!game->IsGameState(MOP_STATE_PLAY)) {
        state.SkipWithError("the round did not start");
        return;
    }
    game->setFeverState(3, false);
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < cMOPLayer::kHoles; ++i) game->putNote(i, cMOPSlot::kNor);
        // The clock never runs out, and the fever holds.
        if (game->getGameTime() < 10) game->initGameTimer(60, 0);
        if (game->GetFeverState() != 3) game->setFeverState(3, false);
        touches->tap(cMOPLayer::holePosition(next) + eng::Point(0, 15));
        next = (next + 1) % cMOPLayer::kHoles;
        director->mainLoop(1.0f / 60);
    }
    state.counters["score"] = static_cast<double>(game->getScore());
    director->reset();
}
BENCHMARK(BM_MoleGameBusiestFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kMoleResultFrame = benchsupport::registerResultFrame("MoleResultFrame", cMOPLayer::kGameType);
