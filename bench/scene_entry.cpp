// Cost of every built game's scene entry, the frames behind the loading image: the scene made
// through the main menu's game switch (type 11 by its class name), run, and its first two frames (the round's pools and
// scene files are built here). The downloaded game data holds every shipped table, as after a
// full patch.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/director/Director.h"
#include "host/native/engine/director/TestScenes.h"
#include "engine/sprites/SpriteFrameCache.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

const float kFrame = 1.0f / 60;
const int kEntryFrames = 2;

using benchsupport::enterGame;

// Type 7 has no scene; type 11 has none in the game switch and is made as the host's
// testScene step makes it.
void everyGameType(benchmark::internal::Benchmark* b) {
    for (int type = 1; type <= 40; ++type)
        if (type != 7) b->Arg(type);
}

eng::Scene* makeScene(int type) {
    return type == 11 ? eng::makeTestScene("cM3Scene") : cMainmenuLayer::createGameScene(type);
}

} // namespace

// The entry of the game's scene and its first frames; cold: as the first of a session, no scene
// file parsed and no sprite sheet read yet, as when a game is played for the first time since
// launch.
static void sceneEntry(benchmark::State& state, bool cold) {
    const int type = static_cast<int>(state.range(0));
    eng::Director* director = enterGame(type);
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            g_CCBIDataManager.purge();
            eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
            state.ResumeTiming();
        }
        eng::Scene* scene = makeScene(type);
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

static void BM_SceneEntry(benchmark::State& state) { sceneEntry(state, false); }
BENCHMARK(BM_SceneEntry)->ArgName("type")->Apply(everyGameType)->Unit(benchmark::kMicrosecond);

static void BM_SceneEntryCold(benchmark::State& state) { sceneEntry(state, true); }
BENCHMARK(BM_SceneEntryCold)->ArgName("type")->Apply(everyGameType)->Unit(benchmark::kMicrosecond);

// Each of the frames after the entry alone (the loading picture is still up over them): the work
// deferred out of the entry lands here, and no one of them may carry more than a play frame.
static void BM_FrameAfterEntry(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    const int frame = static_cast<int>(state.range(1));
    eng::Director* director = enterGame(type);
    for (auto _ : state) {
        state.PauseTiming();
        eng::Scene* scene = makeScene(type);
        if (!scene) {
            state.SkipWithError("the game has no scene");
            break;
        }
        director->runWithScene(scene);
        for (int i = 0; i < frame; ++i) director->mainLoop(kFrame);
        state.ResumeTiming();
        director->mainLoop(kFrame);
        state.PauseTiming();
        enterGame(type);
        state.ResumeTiming();
    }
    director->reset();
}
BENCHMARK(BM_FrameAfterEntry)
    ->ArgNames({"type", "frame"})
    ->ArgsProduct({{14, 17, 23}, {1, 2, 3, 4}})
    ->Unit(benchmark::kMicrosecond);
