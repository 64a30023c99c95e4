// Cost of the colour-toggle round: its entry frame (the background, the HUD, the board's 25
// cells with their four scene files each, the pattern file read, the stage set up) and its
// busiest play frame, the touch that clears a 5x5 board: the flip, the score of the board,
// the clear effect on 25 cells and the clear bonus.
#include "Classes/data/cBalanceTable.h"
#include "Classes/tfoZunk/TFOBubbleParentLayer.h"
#include "Classes/tfoZunk/TFOBubbleLayer.h"
#include "Classes/tfoZunk/TFOGameLayer.h"
#include "Classes/tfoZunk/TFOScene.h"
#include "Classes/tfoZunk/TFOUILayer.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

namespace {
void openPatterns(const std::string& patterns) {
    eng::test::openArchive({{TFOPatternLoadLayer::kFile, patterns}});
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
}
// Every level: one 5x5 board whose cell 0 alone has the other colour.
std::string oneTouchBoards() {
    std::string cells = "[1";
    for (int i = 1; i < 25; ++i) cells += ", 0";
    cells += "]";
    std::string s = R"({"stage": [{"table": [5, 5]}], "turn": [)";
    for (int l = 0; l < 4; ++l) s += std::string(l ? "," : "") + R"({"pattern": [{"cnt": )" + cells + R"(, "tbIdx": 0}]})";
    return s + "]}";
}
} // namespace

static void BM_ToggleEntryFrame(benchmark::State& state) {
    benchsupport::resetEngine();
    openPatterns(eng::test::readSource("data/gamedata/common/changeZunk.json"));
    benchsupport::timeSceneEntry<TFOScene>(state, TFOGameLayer::kGameType);
}
BENCHMARK(BM_ToggleEntryFrame)->Unit(benchmark::kMicrosecond);

static void BM_ToggleBusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(TFOGameLayer::kGameType);
    openPatterns(oneTouchBoards());
    TFOScene* scene = TFOScene::create();
    if (!scene) {
        state.SkipWithError("the colour-toggle scene was not made");
        return;
    }
    director->runWithScene(scene);
    TFOUILayer* ui = scene->getUILayer();
    TFOGameLayer* game = scene->getGameLayer();
    for (int i = 0; i < 400 && ui->getGameState() != TFOUILayer::kPlaying; ++i) director->mainLoop(1.0f / 60);
    if (ui->getGameState() != TFOUILayer::kPlaying) {
        state.SkipWithError("the round never reached play");
        return;
    }
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    for (auto _ : state) {
        state.PauseTiming();
        game->initGameTimer(60, 0);   // the round never ends while measured
        for (int i = 0; i < 60 && (ui->getTurnCleared() || ui->isTouchBlocked()); ++i) director->mainLoop(1.0f / 60);
        TFOBubbleParentLayer* board = ui->getBoard();
        const eng::Point at = board->convertToWorldSpace(board->cell(0)->getPosition());
        state.ResumeTiming();
        touches->tap(at);
        director->mainLoop(1.0f / 60);
    }
    state.counters["score"] = game->getScore();
    director->reset();
}
BENCHMARK(BM_ToggleBusiestFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kToggleResultFrame = benchsupport::registerResultFrame("ToggleResultFrame", TFOGameLayer::kGameType);
