// Cost of the care scene's frames: its entry (the tables read, the UI and play layers built,
// the first two frames), a frame with the clock's once-a-second tick, and a frame of an act in
// progress (the object rubbed over the cat). The care tables come from the packaged data files.
#include "Classes/careSystem/CARELayer.h"
#include "Classes/careSystem/CAREObject.h"
#include "Classes/careSystem/CAREPlayer.h"
#include "Classes/careSystem/CAREScene.h"
#include "Classes/data/cAccount.h"

#include "engine/director/Director.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include <benchmark/benchmark.h>

namespace {

const float kFrame = 1.0f / 60;

void setUp() {
    static bool done = [] {
        benchsupport::resetEngine();
        eng::test::openArchive({{"gamedata/s_careaction.json", eng::test::readSource("data/gamedata/common/s_careaction.json")},
                                {"gamedata/s_carecombo.json", eng::test::readSource("data/gamedata/common/s_carecombo.json")},
                                {"gamedata/s_caresystem.json", eng::test::readSource("data/gamedata/common/s_caresystem.json")}});
        g_Account.setCareBonusTutorial(1);
        return true;
    }();
    (void)done;
}

CARELayer* enterCare(eng::Director* director) {
    sCAREDATA data;
    data.love = 60;
    data.food = 40;
    data.clean = 50;
    CAREScene* scene = CAREScene::create(data);
    if (!scene) return nullptr;
    director->runWithScene(scene);
    for (int i = 0; i < 2; ++i) director->mainLoop(kFrame);
    return scene->getPlayLayer();
}

} // namespace

static void BM_CareEntry(benchmark::State& state) {
    setUp();
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        director->reset();
        state.ResumeTiming();
        if (!enterCare(director)) {
            state.SkipWithError("the care scene was not made");
            break;
        }
    }
    director->reset();
}
BENCHMARK(BM_CareEntry)->Unit(benchmark::kMicrosecond);

// A frame in which the clock ticks (tips, wish and talk, night and sleep).
static void BM_CareClockFrame(benchmark::State& state) {
    setUp();
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    CARELayer* layer = enterCare(director);
    if (!layer) {
        state.SkipWithError("the care scene was not made");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        layer->resetWish();   // the wish is evaluated again on every measured tick
        for (int i = 0; i < 3; ++i) layer->updateTime(1.0f);
        state.ResumeTiming();
        director->mainLoop(1.0f);
    }
    director->reset();
}
BENCHMARK(BM_CareClockFrame)->Unit(benchmark::kMicrosecond);

// A frame of a rubbing act: the move over the cat and the engine's frame.
static void BM_CareRubFrame(benchmark::State& state) {
    setUp();
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    CARELayer* layer = enterCare(director);
    if (!layer) {
        state.SkipWithError("the care scene was not made");
        return;
    }
    const eng::Point cat = layer->getPlayer()->getPosition();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (layer->getActMode() == 0) {
            layer->activeAction(4, 0);   // the sponge
            layer->ControlObject(eng::Point(cat.x, cat.y + 100), 0);
        }
        state.ResumeTiming();
        // Short strokes: the act completes only every few dozen frames, so most frames rub.
        layer->ControlObject(eng::Point(cat.x + (++i % 2 ? 8.0f : -8.0f), cat.y + 100), 1);
        director->mainLoop(kFrame);
    }
    director->reset();
}
BENCHMARK(BM_CareRubFrame)->Unit(benchmark::kMicrosecond);
