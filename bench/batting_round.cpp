// Cost of one frame of the batting round with the most balls in the air: besides the pitch in
// flight, balls judged a moment ago still fly off (a late foul drops for a whole second), so
// the frame keeps six balls up, new pitches from the shipped list thrown as others leave, and
// swings every ten frames so balls are judged, streaks recoloured and hit effects restarted.
// The clock is held so the round never ends while measured.
#include "Classes/data/cBalanceTable.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "games/batting/BAH2Layer.h"
#include "games/batting/BAH2Scene.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

static void BM_BattingRoundMostBallsInTheAir(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(BAH2Layer::kGameType);
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
    eng::test::openArchive({{"gamedata/s_caresystem.json", "{}"},
                            {BAH2NoteMaker::kPatternFile, eng::test::readSource("data/gamedata/common/bah2_pattern.json")},
                            {BAH2NoteMaker::kGroupFile, eng::test::readSource("data/gamedata/common/bah2_pattern_group.json")}});

    BAH2Scene* scene = BAH2Scene::create();
    if (!scene) {
        state.SkipWithError("the batting scene was not made");
        return;
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    BAH2Layer* game = scene->getGameLayer();
    for (int i = 0; i < 300 && game && game->getGameState() != BAH2_STATE_PLAY; ++i) director->mainLoop(1.0f / 60);
    if (!game || game->getGameState() != BAH2_STATE_PLAY) {
        state.SkipWithError("the round did not start");
        return;
    }
    std::vector<const sBAH2NOTE*> pitches;
    for (const auto& kv : game->getNoteMaker().notes()) pitches.push_back(&kv.second);
    if (pitches.empty()) {
        state.SkipWithError("no pitches");
        return;
    }
    size_t next = 0;
    long frame = 0;
    size_t most = 0;
    for (auto _ : state) {
        if (game->getGameTime() < 10) game->initGameTimer(60, 0);
        while (game->getBalls().size() < 6) game->createBall(*pitches[next++ % pitches.size()]);
        if (++frame % 10 == 0) director->getTouchDispatcher()->tap(eng::Point(240, 400));
        most = std::max(most, game->getBalls().size());
        director->mainLoop(1.0f / 60);
    }
    state.counters["balls"] = static_cast<double>(most);
    director->reset();
}
BENCHMARK(BM_BattingRoundMostBallsInTheAir)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kBattingResultFrame = benchsupport::registerResultFrame("BattingResultFrame", BAH2Layer::kGameType);
