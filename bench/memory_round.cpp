// Cost of one frame of the memory round at its busiest show: a sequence of seven notes and a
// dog over four steps at the fastest pace, so that every few frames a step closes the boxes of
// the last one and opens the next (their timelines, the step's sound, the cat), and a new
// phrase starts as soon as one ends. The clock is held so the round never ends while measured.
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "games/memory/cSEQLayer.h"
#include "games/memory/cSEQScene.h"

#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_MemoryGameBusiestShow(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(cSEQLayer::kGameType);

    // The shipped sequence table in its packed form (CR LF line ends).
    std::string table;
    for (char c : eng::test::readSource("data/gamedata/common/seqmemory.csv"))
        table += c == '\n' ? std::string("\r\n") : std::string(1, c);
    eng::test::openArchive({{"gamedata/s_caresystem.json", "{}"}, {cSEQNoteMaker::kFile, table}});

    cSEQScene* scene = cSEQScene::create();
    if (!scene) {
        state.SkipWithError("the memory scene was not made");
        return;
    }
    director->runWithScene(scene);
    cSEQLayer* game = scene->getGameLayer();
    for (int i = 0; i < 300 && !game->IsGameState(SEQ_STATE_PLAY); ++i) director->mainLoop(1.0f / 60);
    if (!game->IsGameState(SEQ_STATE_PLAY)) {
        state.SkipWithError("the round did not start (no sequence table?)");
        return;
    }
    sSEQNote busy;
    const int cells[8][3] = {{0, 1, 0}, {3, 1, 0}, {5, 2, 0}, {6, 2, 0}, {9, 3, 1}, {10, 3, 0}, {12, 4, 0}, {15, 4, 0}};
    for (const auto& c : cells) {
        busy.order[c[0]] = c[1];
        busy.kind[c[0]] = c[2];
        if (c[2] != 1) ++busy.noteCount;
    }
    auto restart = [&] {
        while (game->getPhraseState() != SEQ_PHRASE_CHANGE) game->SetNextPhrase(0);
        game->unschedule(static_cast<eng::SEL_SCHEDULE>(&cSEQLayer::SetNextPhrase));
        game->initGameTimer(8, 0);   // the last ten seconds: the fastest pace
        game->SetNextPhrase(0);
        game->setNote(busy);
    };
    restart();
    for (auto _ : state) {
        if (game->getPhraseState() != SEQ_PHRASE_SHOW || game->getGameTime() < 2) restart();
        director->mainLoop(1.0f / 60);
    }
    state.counters["interval"] = game->getShowInterval();
    director->reset();
}
BENCHMARK(BM_MemoryGameBusiestShow)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kMemoryResultFrame = benchsupport::registerResultFrame("MemoryResultFrame", cSEQLayer::kGameType);
