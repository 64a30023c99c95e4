// Cost of the tower's busiest play frame: the frame in which a block lands on a tall tower while
// two missiles fly. The landing replays the pile timeline on every floor on screen and reorders
// them, steps the combo, the score pop-up, the HUD's score, combo and gauge, and moves the
// height markers; the camera's scroll and the clouds run in the same frame.
#include "bench/BenchSupport.h"

#include "Classes/data/cBalanceTable.h"
#include "Classes/games/tower/cTWBlock.h"
#include "Classes/games/tower/cTWLayer.h"
#include "Classes/games/tower/cTWPlayer.h"
#include "Classes/games/tower/cTWRocket.h"
#include "Classes/games/tower/cTWScene.h"

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

namespace {

const float kFrame = 1.0f / 60;
const char kRow[] = R"({"balance_data": [{"gametype": 13, "score_start": 100, "score_unit": 100,
    "fever_mag": [1, 2, 3, 5], "fever_combo": [8, 10, 12, 0], "bonus_value": [1000, 500], "bonus_time": [3.0, 5.0]}]})";

// Steps until a drop is allowed, puts the hanging block over the tower's top and drops it, then
// steps until the next frame is the one in which it lands.
bool dropToTheLastFrame(eng::Director* director, cTWLayer* game) {
    for (int i = 0; i < 240 && !game->isDropEnable(); ++i) director->mainLoop(kFrame);
    cTWBlock* block = game->getAttachedBlock();
    if (!block || !game->isDropEnable()) return false;
    const eng::Point top = game->getTowerTop();
    game->getPlayer()->setPositionX(top.x);
    block->setPositionX(top.x);
    director->getTouchDispatcher()->tap(eng::Point(240, 300));
    for (int i = 0; i < 60; ++i) {
        if (block->getPositionY() - block->GetDropSpeed() * kFrame <= game->getTowerTop().y) return true;
        director->mainLoop(kFrame);
    }
    return false;
}

} // namespace

static void BM_TowerLandingFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(cTWLayer::kGameType);
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(kRow), sizeof kRow - 1);
    cTWScene* scene = cTWScene::create();
    if (!scene) {
        state.SkipWithError("the tower did not start");
        return;
    }
    director->runWithScene(scene);
    cTWLayer* game = scene->getGameLayer();
    for (int i = 0; i < 600 && game->getGameState() != kTWPlaying; ++i) director->mainLoop(kFrame);
    if (game->getGameState() != kTWPlaying) {
        state.SkipWithError("the round never reached play");
        return;
    }
    for (int i = 0; i < 12; ++i) dropToTheLastFrame(director, game), director->mainLoop(kFrame);
    for (auto _ : state) {
        // Outside the measure: the frames of the drop up to its landing, two missiles in flight
        // and a round that never ends.
        state.PauseTiming();
        game->initGameTimer(60, 0);
        while (game->getRockets().size() < 2) {
            game->AppearRocket(game->getTowerTop().y, 400);
            // Held beside the tower, where the falling block does not meet it.
            eng::Node* missile = game->getRockets().back()->getMissileNode().node;
            if (missile) {
                missile->stopAllActions();
                missile->setPosition(eng::Point(game->getRockets().back()->getPositionX() < 240 ? -80 : 80, 0));
            }
        }
        const bool ready = dropToTheLastFrame(director, game);
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("no block reached its landing");
            break;
        }
        director->mainLoop(kFrame);
    }
    state.counters["height"] = game->getHeight();
    state.counters["floors"] = static_cast<double>(game->getLandedBlocks().size());
    director->reset();
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
}
BENCHMARK(BM_TowerLandingFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kTowerResultFrame = benchsupport::registerResultFrame("TowerResultFrame", cTWLayer::kGameType);
