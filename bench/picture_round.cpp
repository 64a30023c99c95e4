// Cost of the picture quiz round: its scene entry (the background, the keyboard with its keys and
// effects, the trees and the effects built, then the first frames), and its busiest play frames:
// the answer that completes a two-picture quiz (the double bonus, the quiz cleared, the score
// pop-up, a fever level change), and the frame that makes the next quiz (the pictures built from
// their scene file, the keys' pictures, the tree's shake).
#include "bench/BenchSupport.h"
#include "tests/support/GameArchive.h"

#include "Classes/data/cBalanceTable.h"

#include "Classes/games/picture/PPGameLayer.h"
#include "Classes/games/picture/PPGameScene.h"

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

namespace {

const float kFrame = 1.0f / 60;

// The authored data file and balance row in the game-data archive.
void loadGameData() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    eng::test::openArchive({{"gamedata/picturezunk.json", eng::test::readSource("data/gamedata/common/picturezunk.json")}});
    const std::string balance = eng::test::readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
}

class EndlessQuizRound : public PPGameLayer {
public:
    void onTimeUp(float) override { initGameTimer(kRoundTime, 0); }
};

EndlessQuizRound* playingRound(eng::Director* director) {
    eng::Scene* scene = eng::Scene::create();
    auto* ui = new PPUILayer();
    ui->init();
    ui->autorelease();
    auto* game = new EndlessQuizRound();
    game->init();
    game->autorelease();
    scene->addChild(ui, 1);
    scene->addChild(game, 0);
    director->runWithScene(scene);
    for (int i = 0; i < 400 && !game->isPlaying(); ++i) director->mainLoop(kFrame);
    const int always[4] = {100, 100, 100, 100};
    game->setDoubleChance(always);
    return game->isPlaying() ? game : nullptr;
}

eng::Point keyCentre(int key) { return eng::Point(93 + 146.0f * key, 139); }

} // namespace

static void BM_PictureSceneEntry(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    for (auto _ : state) {
        loadGameData();
    benchsupport::quietRound(PPGameLayer::kGameType);
        PPGameScene* scene = PPGameScene::create();
        if (!scene) {
            state.SkipWithError("the quiz round did not start");
            break;
        }
        director->runWithScene(scene);
        director->mainLoop(kFrame);
        director->mainLoop(kFrame);
        state.PauseTiming();
        director->reset();
        benchsupport::resetEngine();
        state.ResumeTiming();
    }
    director->reset();
}
BENCHMARK(BM_PictureSceneEntry)->Unit(benchmark::kMicrosecond);

static void BM_PictureCompletingAnswerFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    loadGameData();
    benchsupport::quietRound(PPGameLayer::kGameType);
    EndlessQuizRound* game = playingRound(director);
    if (!game) {
        state.SkipWithError("the round never reached play");
        return;
    }
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    for (auto _ : state) {
        state.PauseTiming();
        // Outside the measure: a fresh two-picture quiz with its first answer given.
        game->unschedule(schedule_selector(PPGameLayer::makeQuiz));
        if (game->isQuizShown()) game->clearQuiz(true);
        game->unschedule(schedule_selector(PPGameLayer::makeQuiz));
        game->makeQuiz(0);
        int last = -1;
        for (int k = 0; k < 3; ++k)
            if (game->getQuiz().keys[k].answer) {
                if (last >= 0) touches->tap(keyCentre(last));
                last = k;
            }
        director->mainLoop(kFrame);
        state.ResumeTiming();
        touches->tap(keyCentre(last));
        director->mainLoop(kFrame);
    }
    state.counters["score"] = static_cast<double>(game->getScore());
    director->reset();
}
BENCHMARK(BM_PictureCompletingAnswerFrame)->Unit(benchmark::kMicrosecond);

static void BM_PictureNewQuizFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    loadGameData();
    benchsupport::quietRound(PPGameLayer::kGameType);
    EndlessQuizRound* game = playingRound(director);
    if (!game) {
        state.SkipWithError("the round never reached play");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (game->isQuizShown()) game->clearQuiz(true);
        game->unschedule(schedule_selector(PPGameLayer::makeQuiz));
        director->mainLoop(kFrame);
        state.ResumeTiming();
        game->makeQuiz(0);
        director->mainLoop(kFrame);
    }
    state.counters["pictures"] = static_cast<double>(game->getObjects().size());
    director->reset();
}
BENCHMARK(BM_PictureNewQuizFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kPictureResultFrame = benchsupport::registerResultFrame("PictureResultFrame", PPGameLayer::kGameType);
