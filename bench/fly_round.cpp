// Cost of the lane flyer's entry frame (the scene built: HUD, world, backgrounds, character, the
// pool of 70 course objects and the first set) and of its busiest play frame: the course kept
// full with sets and a superpower trail ahead (some sixty objects tested by distance each frame,
// stars collected and recycled as they pass), the character swept across the lanes. The clock is
// held so the round never ends while measured.
#include "Classes/Flyzunk/FLYGameLayer.h"
#include "Classes/Flyzunk/FLYGameMain.h"
#include "Classes/Flyzunk/FLYGamePlatformMgr.h"
#include "Classes/Flyzunk/FLYGamePlayer.h"
#include "Classes/Flyzunk/FLYGameScene.h"
#include "Classes/data/cBalanceTable.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

void openData() {
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
    eng::test::openArchive({{FLYGamePlatformMgr::kFile, eng::test::readSource("data/gamedata/common/fly_note.csv")}});
}

} // namespace

static void BM_FlyRoundEntryFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    openData();
    for (auto _ : state) {
        benchsupport::quietRound(FLYGameLayer::kGameType);
        FLYGameScene* scene = FLYGameScene::create();
        if (!scene) {
            state.SkipWithError("the flyer's scene was not made");
            break;
        }
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        director->reset();
        benchsupport::resetEngine();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FlyRoundEntryFrame)->Unit(benchmark::kMicrosecond);

static void BM_FlyRoundBusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(FLYGameLayer::kGameType);
    openData();
    FLYGameScene* scene = FLYGameScene::create();
    if (!scene) {
        state.SkipWithError("the flyer's scene was not made");
        return;
    }
    director->runWithScene(scene);
    FLYGameLayer* layer = scene->getGameLayer();
    for (int i = 0; i < 600 && layer->getState() != FLYGameLayer::kPlaying; ++i) director->mainLoop(1.0f / 60);
    if (layer->getState() != FLYGameLayer::kPlaying) {
        state.SkipWithError("the round did not start");
        return;
    }
    FLYGameMain* world = layer->getGameMain();
    FLYGamePlatformMgr* course = world->GetPlatformMgr();
    world->setShieldCount(1000000);   // hits cost a shield: the round never slows to a miss
    long frame = 0;
    size_t most = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (layer->getLeftTime() < 10) layer->initGameTimer(60, 0);
        if (course->getActive().size() < 50) {
            course->CreatePlatformSet(world->GetNotePhase());
            course->CreateSuperPowerBonus(false);
        }
        world->GetPlayer()->SetX(static_cast<float>(48 + (frame++ * 7) % 384));
        most = std::max(most, course->getActive().size());
        state.ResumeTiming();
        director->mainLoop(1.0f / 60);
    }
    state.counters["objects"] = static_cast<double>(most);
    director->reset();
}
BENCHMARK(BM_FlyRoundBusiestFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kFlyResultFrame = benchsupport::registerResultFrame("FlyResultFrame", FLYGameLayer::kGameType);
