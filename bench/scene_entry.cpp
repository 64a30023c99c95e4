// Cost of every built game's scene entry, the frames behind the loading image: the scene made
// through the main menu's game switch, run, and its first two frames (the round's pools and
// scene files are built here). The downloaded game data holds every shipped table, as after a
// full patch.
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/director/Director.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

const float kFrame = 1.0f / 60;
const int kEntryFrames = 2;

using benchsupport::enterGame;

} // namespace

static void BM_SceneEntry(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    eng::Director* director = enterGame(type);
    for (auto _ : state) {
        eng::Scene* scene = cMainmenuLayer::createGameScene(type);
        if (!scene) {
            state.SkipWithError("the game has no scene");
            break;
        }
        director->runWithScene(scene);
        for (int i = 0; i < kEntryFrames; ++i) director->mainLoop(kFrame);
        state.PauseTiming();
        enterGame(type);
        state.ResumeTiming();
    }
    director->reset();
}
BENCHMARK(BM_SceneEntry)
    ->ArgName("type")
    ->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Arg(8)->Arg(9)->Arg(10)->Arg(12)->Arg(13)->Arg(15)
    ->Arg(16)->Arg(17)->Arg(19)->Arg(21)->Arg(22)->Arg(23)->Arg(24)->Arg(26)->Arg(27)->Arg(29)->Arg(30)->Arg(31)->Arg(32)->Arg(33)->Arg(34)->Arg(35)->Arg(37)->Arg(38)->Arg(39)->Arg(40)
    ->Unit(benchmark::kMicrosecond);
