// Cost of the heading round: its entry frame (the scenery, the character, the main ball, six bonus
// balls, the bird and the special-ball pool from their scene files, the pattern file read, the
// stage set up) and its busiest play frame: the main ball rising high at fever with all six bonus
// balls standing, the bird on its spline and the landing mark worked out for the scripted player.
#include "Classes/data/cBalanceTable.h"
#include "Classes/games/heading/HDBall.h"
#include "Classes/games/heading/HDGameLayer.h"
#include "Classes/games/heading/HDPlayer.h"
#include "Classes/games/heading/HDScene.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include <benchmark/benchmark.h>

namespace {
// The packaged pattern file in the archive and the packaged balance table.
void openPatterns() {
    eng::test::openArchive({{HDPatternMaker::kFile, eng::test::readSource("data/gamedata/common/HeadingZunk_Pattern.json")}});
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
}
} // namespace

static void BM_HeadingEntryFrame(benchmark::State& state) {
    benchsupport::resetEngine();
    openPatterns();
    benchsupport::timeSceneEntry<HDScene>(state, HDGameLayer::kGameType);
}
BENCHMARK(BM_HeadingEntryFrame)->Unit(benchmark::kMicrosecond);

static void BM_HeadingBusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(HDGameLayer::kGameType);
    openPatterns();
    HDScene* scene = HDScene::create();
    if (!scene) {
        state.SkipWithError("the heading scene was not made");
        return;
    }
    director->runWithScene(scene);
    HDGameLayer* game = scene->getGameLayer();
    for (int i = 0; i < 300 && game->getGameState() != cPatternGameLayer::kStatePlay; ++i) director->mainLoop(1.0f / 60);
    if (game->getGameState() != cPatternGameLayer::kStatePlay) {
        state.SkipWithError("the round never reached play");
        return;
    }
    game->setFeverState(1);
    HDBall* ball = game->ball();
    HDPlayer* player = game->player();
    for (auto _ : state) {
        state.PauseTiming();
        game->initGameTimer(60, 0);   // the round never ends while measured
        game->setHeadingCount(1);     // never the special heading
        game->setCombo(2);            // the next heading sends the bird
        ball->stopAllActions();
        ball->setPosition(eng::Point(player->getPositionX(), player->getPositionY() + 80));
        game->setBallReady(true);
        game->setBallFall(true);
        player->IsColCircleToCircle(ball->getPosition(), HDGameLayer::kBallHalf);
        game->Heading();
        game->MakeRandBonus(HDGameLayer::kBonusBalls, -1);
        ball->setPosition(eng::Point(40, 200));   // rising clear of the bonus balls and the bird's start
        state.ResumeTiming();
        director->mainLoop(1.0f / 60);
    }
    state.counters["score"] = game->getScore();
    director->reset();
}
BENCHMARK(BM_HeadingBusiestFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kHeadingResultFrame = benchsupport::registerResultFrame("HeadingResultFrame", HDGameLayer::kGameType);
