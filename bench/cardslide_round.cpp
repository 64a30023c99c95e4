// Cost of the card-sliding round: its entry frame (the background, the HUD, the board's 25
// cards with their three scene files each, the pattern file read, the stage set up) and its
// busiest play frame, the drag that clears a 5x5 board of five colours: the swap, the groups
// test, the next-swap search for the named cards, the score and the clear effect on 25 cards.
#include "Classes/data/cBalanceTable.h"
#include "Classes/games/cardslide/COPBubbleParentLayer.h"
#include "Classes/games/cardslide/COPGameLayer.h"
#include "Classes/games/cardslide/COPScene.h"
#include "Classes/games/cardslide/COPUILayer.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

namespace {
void openPatterns(const std::string& patterns) {
    eng::test::openArchive({{COPPatternLoadLayer::kFile, patterns}});
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
}
// Every list: one 5x5 board of five colour rows (from the bottom) with cells 0 and 5 swapped, so
// the drag of cell 0 upwards clears it.
std::string oneSwapBoards() {
    const std::string cells = "[2, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5]";
    std::string s = R"({"stage": [{"table": [5, 5]}], "turn": [)";
    for (int l = 0; l < 5; ++l) s += std::string(l ? "," : "") + R"({"pattern": [{"cnt": )" + cells + R"(, "tbldx": 0}]})";
    return s + R"(], "bonusstage_cycle": 1000, "bonusstar_cycle": 1000})";
}
} // namespace

static void BM_CardEntryFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    openPatterns(eng::test::readSource("data/gamedata/common/copZunk.json"));
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::quietRound(COPGameLayer::kGameType);
        COPScene* scene = COPScene::create();
        state.ResumeTiming();
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        director->reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CardEntryFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

static void BM_CardBusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(COPGameLayer::kGameType);
    openPatterns(oneSwapBoards());
    COPScene* scene = COPScene::create();
    if (!scene) {
        state.SkipWithError("the card-sliding scene was not made");
        return;
    }
    director->runWithScene(scene);
    COPUILayer* ui = scene->getUILayer();
    COPGameLayer* game = scene->getGameLayer();
    for (int i = 0; i < 400 && ui->getGameState() != COPUILayer::kPlaying; ++i) director->mainLoop(1.0f / 60);
    if (ui->getGameState() != COPUILayer::kPlaying) {
        state.SkipWithError("the round never reached play");
        return;
    }
    for (int i = 0; i < 30; ++i) director->mainLoop(1.0f / 60);   // the board pops in
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    for (auto _ : state) {
        state.PauseTiming();
        game->initGameTimer(60, 0);   // the round never ends while measured
        for (int i = 0; i < 90 && (game->isTurnLocked() || ui->getBoard()->isCleared()); ++i) director->mainLoop(1.0f / 60);
        COPBubbleParentLayer* board = ui->getBoard();
        const eng::Point from = board->convertToWorldSpace(board->getBBPosition(0));
        touches->touchBegan(0, from);
        state.ResumeTiming();
        touches->touchMoved(0, eng::Point(from.x, from.y + 20));
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        touches->touchEnded(0, eng::Point(from.x, from.y + 20));
        for (int i = 0; i < 12; ++i) director->mainLoop(1.0f / 60);   // the clear 0.15 s later
        for (int i = 0; i < 40 && game->isTurnLocked(); ++i) director->mainLoop(1.0f / 60);
        for (int i = 0; i < 15; ++i) director->mainLoop(1.0f / 60);   // the next board pops in
        state.ResumeTiming();
    }
    state.counters["score"] = game->getScore();
    director->reset();
}
BENCHMARK(BM_CardBusiestFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A new board of the shipped file's hardest list (5x5, black cards): the layout and the search
// for the next swap the board names.
static void BM_CardLayoutFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(COPGameLayer::kGameType);
    openPatterns(eng::test::readSource("data/gamedata/common/copZunk.json"));
    COPScene* scene = COPScene::create();
    if (!scene) {
        state.SkipWithError("the card-sliding scene was not made");
        return;
    }
    director->runWithScene(scene);
    COPUILayer* ui = scene->getUILayer();
    COPGameLayer* game = scene->getGameLayer();
    for (int i = 0; i < 400 && ui->getGameState() != COPUILayer::kPlaying; ++i) director->mainLoop(1.0f / 60);
    ui->setExtendedFever(3);
    for (auto _ : state) {
        state.PauseTiming();
        game->initGameTimer(60, 0);
        game->setCounters(0, 0);
        state.ResumeTiming();
        game->MakeTurn(0);
        director->mainLoop(1.0f / 60);
    }
    director->reset();
}
BENCHMARK(BM_CardLayoutFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The round played to its end and the frame that shows its result.
static const bool kCardSlideResultFrame = benchsupport::registerResultFrame("CardSlideResultFrame", COPGameLayer::kGameType);
