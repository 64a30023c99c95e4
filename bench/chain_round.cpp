// Cost of one frame of the path-chain shooter at its busiest: the whole line on the path, a
// shot fired at a bubble of its colour whenever the character holds one (flight, collision,
// insertion, matches, explosions and their pop-ups), the clock held so the round never ends
// while measured.
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "games/chain/ZMBubble.h"
#include "games/chain/ZMGameLayer.h"
#include "games/chain/ZMGameMain.h"
#include "games/chain/ZMGameScene.h"
#include "games/chain/ZMPlayer.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_ChainGameBusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    eng::test::openArchive({{"gamedata/zumazunk.json", eng::test::readSource("data/gamedata/common/zumazunk.json")}});
    benchsupport::quietRound(ZMGameMain::kGameType);

    ZMGameScene* scene = ZMGameScene::create();
    if (!scene) {
        state.SkipWithError("the path-chain scene was not made");
        return;
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);   // the scene enters: the shell builds the field
    ZMGameMain* main = scene->getGameLayer()->getMain();
    for (int i = 0; main && i < 600 && !main->isRunning(); ++i) director->mainLoop(1.0f / 60);
    if (!main || !main->isRunning()) {
        state.SkipWithError("the round did not start");
        return;
    }
    for (auto _ : state) {
        if (main->getGameTime() < 10) main->initGameTimer(60, 0);
        if (main->canShootBullet() && main->getBullet()) {
            for (const ZMBubble* b : main->getLine()) {
                if (!b->isShow() || b->getType() != main->getBullet()->getType()) continue;
                eng::Point dir;
                if ((b->getPosition() - main->getPlayer()->getCharacterPosition()).normalize(&dir)) main->shootBullet(dir);
                break;
            }
        }
        director->mainLoop(1.0f / 60);
    }
    state.counters["line"] = static_cast<double>(main->getLine().size());
    state.counters["score"] = static_cast<double>(main->getScore());
    director->reset();
}
BENCHMARK(BM_ChainGameBusiestFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kChainResultFrame = benchsupport::registerResultFrame("ChainResultFrame", ZMGameMain::kGameType);
