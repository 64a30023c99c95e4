// Cost of the jumper's round: its scene entry (the world, the first set of floors' platforms
// with what they show and their bodies, the lower tile map, the HUD) and its busiest play
// frame, a super jump in hyper fever: the physics step, the camera climbing with the background
// fading tile by tile, every passed cat and balloon collected with its score pop-up, a set of
// floors laid out and the ones below recycled. Each super jump that ends is followed by another.
#include "Classes/Jumper/JPCash.h"
#include "Classes/Jumper/JPGameLayer.h"
#include "Classes/Jumper/JPGameMain.h"
#include "Classes/Jumper/JPGamePlayer.h"
#include "Classes/Jumper/JPGameScene.h"
#include "Classes/data/cBalanceTable.h"
#include "tests/support/GameArchive.h"

#include "bench/BenchSupport.h"

#include "engine/director/Director.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const float kFrame = 1.0f / 60;

eng::Director* freshRound() {
    eng::Director* director = benchsupport::resetEngine();
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
        eng::test::openArchive({{"gamedata/jump_note.csv", eng::test::readSource("data/gamedata/common/jump_note.csv")},
                                {"gamedata/balance_table.json", balance}});
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
    }
    benchsupport::quietRound(JPGameLayer::kGameType);
    return director;
}

} // namespace

static void BM_JumperSceneEntry(benchmark::State& state) {
    eng::Director* director = freshRound();
    for (auto _ : state) {
        JPGameScene* scene = JPGameScene::create();
        if (!scene) {
            state.SkipWithError("the jumper's scene was not made");
            break;
        }
        director->runWithScene(scene);
        director->mainLoop(kFrame);
        state.PauseTiming();
        freshRound();
        state.ResumeTiming();
    }
    director->reset();
}
BENCHMARK(BM_JumperSceneEntry)->Unit(benchmark::kMicrosecond);

static void BM_JumperSuperJumpFrame(benchmark::State& state) {
    eng::Director* director = freshRound();
    JPGameScene* scene = JPGameScene::create();
    if (!scene) {
        state.SkipWithError("the jumper's scene was not made");
        return;
    }
    director->runWithScene(scene);
    JPGameLayer* layer = scene->getGameLayer();
    for (int i = 0; i < 400 && layer->GetGameState() != JPGameLayer::kPlaying; ++i) director->mainLoop(kFrame);
    if (layer->GetGameState() != JPGameLayer::kPlaying) {
        state.SkipWithError("the round did not start");
        return;
    }
    JPGameMain* world = layer->GetGameMain();
    long jumps = 0;
    for (auto _ : state) {
        if (!world->GetPlayer()->CheckBoostJumping() && world->GetState() == JPGameMain::kPlaying) {
            // Hyper fever as after bought time, then rescues up to the last threshold: the
            // fever ends with a super jump.
            state.PauseTiming();
            world->setRestart();
            for (int i = 0; i < 100 && !world->GetPlayer()->CheckBoostJumping(); ++i) world->CatchCat();
            ++jumps;
            state.ResumeTiming();
        }
        if (layer->getGameTime() < 10) layer->initGameTimer(60, 0);
        director->mainLoop(kFrame);
    }
    state.counters["super_jumps"] = static_cast<double>(jumps);
    state.counters["score"] = static_cast<double>(layer->GetScore());
    director->reset();
}
BENCHMARK(BM_JumperSuperJumpFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kJumperResultFrame = benchsupport::registerResultFrame("JumperResultFrame", JPGameLayer::kGameType);
