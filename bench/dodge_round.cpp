// Cost of the dodgeball round: its entry frame (field, HUD, cats, ball, effects, the pattern
// file read) and its busiest play frames: the turn change, where the next turn's dogs are made
// from their scene files and start walking, and a fire-ball step that knocks down a whole row.
#include "Classes/data/cBalanceTable.h"
#include "Classes/games/dodgeball/FGBallNodeLayer.h"
#include "Classes/games/dodgeball/FGDogObjectLayer.h"
#include "Classes/games/dodgeball/FGGameLayer.h"
#include "Classes/games/dodgeball/FGScene.h"
#include "Classes/games/dodgeball/FGUILayer.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include <benchmark/benchmark.h>

namespace {
void openPatterns() {
    eng::test::openArchive({{FGPatternLoadLayer::kFile, eng::test::readSource("data/gamedata/common/figuzunk_pattern.json")}});
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
}

FGScene* playing(eng::Director* director, benchmark::State& state) {
    benchsupport::quietRound(FGGameLayer::kGameType);
    openPatterns();
    FGScene* scene = FGScene::create();
    if (!scene) {
        state.SkipWithError("the dodgeball scene was not made");
        return nullptr;
    }
    director->runWithScene(scene);
    for (int i = 0; i < 400 && !scene->getGameLayer()->isPlaying(); ++i) director->mainLoop(1.0f / 60);
    if (!scene->getGameLayer()->isPlaying()) {
        state.SkipWithError("the round never reached play");
        return nullptr;
    }
    return scene;
}
} // namespace

static void BM_DodgeEntryFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    openPatterns();
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::quietRound(FGGameLayer::kGameType);
        FGScene* scene = FGScene::create();
        state.ResumeTiming();
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        director->reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DodgeEntryFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

static void BM_DodgeTurnChangeFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    FGScene* scene = playing(director, state);
    if (!scene) return;
    FGGameLayer* game = scene->getGameLayer();
    for (auto _ : state) {
        state.PauseTiming();
        game->initGameTimer(60, 0);   // the round never ends while measured
        state.ResumeTiming();
        game->makeTurn(0);
        director->mainLoop(1.0f / 60);
    }
    director->reset();
}
BENCHMARK(BM_DodgeTurnChangeFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

static void BM_DodgeFireBallRowFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    FGScene* scene = playing(director, state);
    if (!scene) return;
    FGGameLayer* game = scene->getGameLayer();
    FGUILayer* ui = scene->getUILayer();
    for (auto _ : state) {
        state.PauseTiming();
        game->initGameTimer(60, 0);
        game->setFireBallTurns(1);
        game->makeTurn(0);
        director->mainLoop(1.0f / 60);
        ui->setDirection(eng::Point(0, 1));
        state.ResumeTiming();
        // A fire-ball step at every dog of the turn: each one hit, scored and queued.
        for (size_t i = 0; i < ui->getDogs().size(); ++i) {
            const eng::Point at = ui->getDogs()[i]->getPosition();
            ui->getBall()->setPosition(at);
            ui->isTopBall(1.0f / 60, at);
        }
        director->mainLoop(1.0f / 60);
    }
    state.counters["score"] = game->getScore();
    director->reset();
}
BENCHMARK(BM_DodgeFireBallRowFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The round played to its end and the frame that shows its result.
static const bool kDodgeResultFrame = benchsupport::registerResultFrame("DodgeResultFrame", FGGameLayer::kGameType);
