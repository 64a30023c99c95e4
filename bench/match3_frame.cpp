// Cost of the match-3 board's busiest frame: a cross bomb tapped on a board full of bombs sets
// off a chain over most of the board (kills, cell effects, score pop-ups, combos), and the
// frame that follows returns the dead blocks to the pool, drops a new cat for every hole and
// searches the refilled board for a swap. The board is dealt again, untimed, before each run.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/games/match3/cM32Layer.h"
#include "bench/BenchSupport.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Layer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

static void BM_Match3ChainFrame(benchmark::State& state) {
    eng::setLogToStderr(false);
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::GLView::getInstance()->setFrameSize(480, 800);
    eng::GLView::getInstance()->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::SHOW_ALL);
    eng::FileUtils::getInstance()->setSearchPaths({std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
    const std::string row = R"({"balance_data": [{"gametype": 33, "score_unit": 100, "fever_mag": [1, 2, 3, 5], "fever_combo": [8, 10, 12, 15]}]})";
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(row.data()), row.size());
    eng::Random::srand48(33);

    eng::Scene* scene = eng::Scene::create();
    cM32Layer* layer = cM32Layer::create();
    scene->addChild(layer, 1);
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    layer->setGameState(eM3_START);

    // Every row holds a line bomb and every column a line bomb Y, so the chain reaches them all.
    std::vector<int> types(cM32Layer::kCells);
    for (int cell = 0; cell < cM32Layer::kCells; ++cell) types[cell] = (cell % 6 + 2 * (cell / 6)) % 3 + 3;
    for (int r = 0; r < cM32Layer::kRows; ++r) types[r * 6 + r % 6] = eM32_BOMB_LINE;
    for (int c = 0; c < cM32Layer::kColumns; ++c) types[6 * ((c + 3) % 7) + c] = eM32_BOMB_LINEY;
    types[20] = eM32_BOMB_CROSS;
    types[41] = eM32_BOMB_RAINBOW;

    for (auto _ : state) {
        state.PauseTiming();
        layer->setBoardTypes(types);
        state.ResumeTiming();
        layer->killbyBlock(layer->getBlock(20), 0, 20, 0);
        director->mainLoop(1.0f / 60);
    }
    director->reset();
    g_BalanceTable.initFromData(nullptr, 0);
}
BENCHMARK(BM_Match3ChainFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kMatch3ResultFrame = benchsupport::registerResultFrame("Match3ResultFrame", cM32Layer::kGameType);
