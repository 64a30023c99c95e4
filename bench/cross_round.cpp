// Cost of the river-crossing round: its entry frame (16 logs, 3 cats and the far-bank row built
// from their scene files, the pattern file read, the stage set up) and its busiest play frame, a
// right tap that sends the cat on (the jump, a log's wave, the queue sliding on, the score pop-up
// and the HUD) while all sixteen logs move, as a player who steps every frame would.
#include "Classes/crossZunk/CRButton.h"
#include "Classes/crossZunk/CRCat.h"
#include "Classes/crossZunk/CRGameLayer.h"
#include "Classes/crossZunk/CRScene.h"
#include "Classes/data/cBalanceTable.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

namespace {
// The packaged pattern file in the archive and the packaged balance table.
void openPatterns() {
    eng::test::openArchive({{CRPatternMaker::kFile, eng::test::readSource("data/gamedata/common/CrossZunk_Pattern.json")}});
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
}

// A log of the jumping cat's colour on the next line, or null.
CRButton* target(CRGameLayer* game) {
    const CRCat* cat = game->getCurLine() == 0 ? game->bankCat() : game->ridingCat();
    for (int s = 0; s < CRGameLayer::kSlots; ++s) {
        CRButton* log = game->button(s, game->getCurLine());
        const float x = log->getPosition().x;
        if (log->GetButtonType() == cat->GetCatType() && x > 0 && x < 480) return log;
    }
    return nullptr;
}
} // namespace

static void BM_CrossEntryFrame(benchmark::State& state) {
    benchsupport::resetEngine();
    openPatterns();
    benchsupport::timeSceneEntry<CRScene>(state, CRGameLayer::kGameType);
}
BENCHMARK(BM_CrossEntryFrame)->Unit(benchmark::kMicrosecond);

static void BM_CrossBusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(CRGameLayer::kGameType);
    openPatterns();
    CRScene* scene = CRScene::create();
    if (!scene) {
        state.SkipWithError("the river-crossing scene was not made");
        return;
    }
    director->runWithScene(scene);
    CRGameLayer* game = scene->getGameLayer();
    for (int i = 0; i < 300 && game->getGameState() != CR_GAME_STATE_PLAY; ++i) director->mainLoop(1.0f / 60);
    if (game->getGameState() != CR_GAME_STATE_PLAY) {
        state.SkipWithError("the round never reached play");
        return;
    }
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    for (auto _ : state) {
        state.PauseTiming();
        game->initGameTimer(60, 0);   // the round never ends while measured
        CRButton* log = nullptr;
        for (int i = 0; i < 120 && !(log = target(game)); ++i) director->mainLoop(1.0f / 60);
        state.ResumeTiming();
        if (log) touches->tap(log->getPosition());
        director->mainLoop(1.0f / 60);
    }
    state.counters["score"] = game->getScore();
    director->reset();
}
BENCHMARK(BM_CrossBusiestFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kCrossResultFrame = benchsupport::registerResultFrame("CrossResultFrame", CRGameLayer::kGameType);
