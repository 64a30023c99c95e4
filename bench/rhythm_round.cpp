// Cost of one frame of the rhythm round's busiest part: the dog's 8-beat demonstration (the
// beat clock, the due slots played with their bubbles popping, the round clock), repeated by
// restarting the demonstration whenever it ends.
#include "bench/BenchSupport.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/games/rhythm/PTRGameLayer.h"
#include "Classes/games/rhythm/PTRGameMain.h"
#include "Classes/games/rhythm/PTRGameScene.h"
#include "Classes/games/rhythm/PTRNoteMaker.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/director/Director.h"
#include "engine/platform/Random.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

static void BM_RhythmEightBeatDemonstrationFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    eng::Random::pinSeed(2);
    benchsupport::quietRound(PTRGameMain::kGameType);
    PTRNoteMaker::clear();
    const std::string patterns = "ABBAABBA\r\nBABABBAA\r\n";
    PTRNoteMaker::loadFromData(reinterpret_cast<const unsigned char*>(patterns.data()), patterns.size());
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/common/balance_table.json", std::ios::binary);
    std::stringstream balance;
    balance << in.rdbuf();
    const std::string table = balance.str();
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(table.data()), table.size());

    director->runWithScene(PTRGameScene::create());
    PTRGameMain* game = nullptr;
    for (int i = 0; i < 900; ++i) {
        if (g_GameUILayer && g_GameUILayer->isShowTutorialForce()) director->getTouchDispatcher()->tap(eng::Point(240, 400));
        director->mainLoop(1.0f / 60);
        eng::Scene* scene = director->getRunningScene();
        auto* layer = scene && !scene->getChildren().empty() ? dynamic_cast<PTRGameLayer*>(scene->getChildren()[0]) : nullptr;
        game = layer ? layer->getGameMain() : nullptr;
        if (game && game->getPhase() == PTRGameMain::kDemo) break;
    }
    if (!game || game->getPhase() != PTRGameMain::kDemo || game->GetTotalBeatCount() != 8) {
        state.SkipWithError("the rhythm round did not reach an 8-beat demonstration");
        return;
    }
    for (auto _ : state) {
        if (game->getGameTime() < 10) game->initGameTimer(cGameTimer::kRoundTime, 0);
        director->mainLoop(1.0f / 60);
        if (game->getPhase() != PTRGameMain::kDemo) {
            // Straight on to the next demonstration, as an answered turn's result would.
            state.PauseTiming();
            game->PhaseShift();   // answer -> result
            game->PhaseShift();   // result -> the next demonstration, the dog on stage again
            state.ResumeTiming();
        }
    }
    director->reset();
    PTRNoteMaker::clear();
}
BENCHMARK(BM_RhythmEightBeatDemonstrationFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kRhythmResultFrame = benchsupport::registerResultFrame("RhythmResultFrame", PTRGameMain::kGameType);
