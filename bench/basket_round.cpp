// Cost of the basket round: its entry frame (twenty-four basket halves with their rims, the
// effects and score labels, the balls and the thrower from their scene files, the world, the
// pattern file read, the stage set up) and its busiest play frame: the world stepped with a dozen
// balls in flight bouncing off the rims while every lane moves and a ball drops through a basket,
// as when a quick player keeps throwing at a crowded board.
#include "Classes/data/cBalanceTable.h"
#include "Classes/games/basket/BKBasket.h"
#include "Classes/games/basket/BKGameLayer.h"
#include "Classes/games/basket/BKScene.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include <benchmark/benchmark.h>

namespace {
// The packaged pattern file in the archive and the packaged balance table.
void openPatterns() {
    eng::test::openArchive({{BKPatternMaker::kFile, eng::test::readSource("data/gamedata/common/BasketZunk_Pattern.json")}});
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
}
} // namespace

static void BM_BasketEntryFrame(benchmark::State& state) {
    benchsupport::resetEngine();
    openPatterns();
    benchsupport::timeSceneEntry<BKScene>(state, BKGameLayer::kGameType);
}
BENCHMARK(BM_BasketEntryFrame)->Unit(benchmark::kMicrosecond);

static void BM_BasketBusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(BKGameLayer::kGameType);
    openPatterns();
    BKScene* scene = BKScene::create();
    if (!scene) {
        state.SkipWithError("the basket scene was not made");
        return;
    }
    director->runWithScene(scene);
    BKGameLayer* game = scene->getGameLayer();
    for (int i = 0; i < 300 && game->getGameState() != cPatternGameLayer::kStatePlay; ++i) director->mainLoop(1.0f / 60);
    if (game->getGameState() != cPatternGameLayer::kStatePlay) {
        state.SkipWithError("the round never reached play");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game->initGameTimer(60, 0);   // the round never ends while measured
        // Keep a dozen balls in flight, dropped over the baskets of every lane.
        while (game->balls().size() < 12) {
            const int line = frame % BKGameLayer::kLines, slot = (frame / 3) % BKGameLayer::kSlots;
            const eng::Point at = game->basket(line, slot)->getPosition();
            game->MakeBall(eng::Point(at.x + 0.3f * static_cast<float>(frame % 3 - 1), at.y + 1.6f), eng::Point(0, -5));
            ++frame;
        }
        state.ResumeTiming();
        director->mainLoop(1.0f / 60);
    }
    state.counters["score"] = game->getScore();
    director->reset();
}
BENCHMARK(BM_BasketBusiestFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kBasketResultFrame = benchsupport::registerResultFrame("BasketResultFrame", BKGameLayer::kGameType);
