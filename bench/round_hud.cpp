// Cost of one round frame as the busiest games drive the HUD: a clock step, and every frame a
// hit that moves the score past next goals, grows the combo at a point, fills a fever gauge and
// shows the number pop-up and a bonus label (whose earlier runs keep going). HudEntry: the HUD's
// share of a round's entry frame (its file read, its shown parts built); HudParts: the frames
// after it that build its hidden parts, one a frame, together.
#include "bench/BenchSupport.h"
#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Layer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>

namespace {

class BusyGame : public eng::Layer, public cGameTimer {
public:
    static BusyGame* create() {
        auto* g = new BusyGame();
        g->init();
        g->autorelease();
        return g;
    }
    void update(float dt) override {
        updateTime(dt);
        cGameUILayer* hud = g_GameUILayer;
        if (!hud) return;
        const eng::Point at(static_cast<float>(m_score % 480), 300);
        m_score += 37;
        hud->setScore(m_score, true);
        hud->increaseCombo(at);
        hud->setFever(static_cast<int>(m_score % 1000), 1000, static_cast<int>(m_score % 3));
        hud->showZunkPoint(37, 2, at, false);
        hud->showBonusScore(at, 5);
        if (m_score % 3700 == 0) hud->setComboBreak();
    }
    // The round never ends while measured: time-up starts it again.
    void onTimeUp(float) override { initGameTimer(kRoundTime, 0); }
    void onGameExtended() override {}
    void onStartReady() override {}

private:
    unsigned m_score = 0;
};

// The round HUD as a round loads it, added to `ui`; null (the benchmark skipped) when its file
// cannot be read.
cGameUILayer* loadHud(eng::Layer* ui, benchmark::State& state) {
    auto* hud = dynamic_cast<cGameUILayer*>(g_CCBIDataManager.load(
        cGameUILayer::getccbfile(), ui, nullptr, "cGameUILayer", cGameUILayerBuilderLoader::loader()));
    if (!hud) {
        state.SkipWithError("the HUD file cannot be read");
        return nullptr;
    }
    ui->addChild(hud);
    return hud;
}

} // namespace

static void BM_RoundFrameWithBusyHud(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();

    // Twenty friends to walk past.
    Json::Value reply;
    for (int i = 0; i < 20; ++i) {
        reply["ranking"][i]["usn"] = "f" + std::to_string(i);
        reply["ranking"][i]["score"] = 5000 * (i + 1);
    }
    g_GameScoreRank.setRankData(reply);

    eng::Scene* scene = eng::Scene::create();
    eng::Layer* ui = eng::Layer::create();
    cGameUILayer* hud = loadHud(ui, state);
    if (!hud) return;
    BusyGame* game = BusyGame::create();
    scene->addChild(ui, 1);
    scene->addChild(game, 0);
    hud->setGameLayer2(ui, game);
    game->initGameTimer(cGameTimer::kRoundTime, 10);
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    hud->setNextGoalScore(g_GameScoreRank.getBestScore());
    game->scheduleUpdate();

    for (auto _ : state) director->mainLoop(1.0f / 60);
    director->reset();
    g_GameScoreRank.clear();
}
BENCHMARK(BM_RoundFrameWithBusyHud)->Unit(benchmark::kMicrosecond);

namespace {

// A scene holding the HUD as a round loads it, run for its entry frame; null (the benchmark
// skipped) when the HUD file cannot be read.
cGameUILayer* enterHud(eng::Director* director, benchmark::State& state) {
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* ui = eng::Layer::create();
    cGameUILayer* hud = loadHud(ui, state);
    if (!hud) return nullptr;
    scene->addChild(ui, 1);
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    return hud;
}

} // namespace

static void BM_HudEntry(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    for (auto _ : state) {
        cGameUILayer* hud = enterHud(director, state);
        if (!hud) break;
        state.PauseTiming();
        const bool later = !hud->isUiComplete();
        state.ResumeTiming();
        if (!later) {
            state.SkipWithError("the HUD built its hidden parts in the entry frame");
            break;
        }
        state.PauseTiming();
        director->reset();
        state.ResumeTiming();
    }
    director->reset();
}
BENCHMARK(BM_HudEntry)->Unit(benchmark::kMicrosecond);

static void BM_HudParts(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    for (auto _ : state) {
        state.PauseTiming();
        cGameUILayer* hud = enterHud(director, state);
        if (!hud) break;
        state.ResumeTiming();
        // The frames that build the hidden parts, together (one part each).
        while (!hud->isUiComplete()) director->mainLoop(1.0f / 60);
        state.PauseTiming();
        director->reset();
        state.ResumeTiming();
    }
    director->reset();
}
BENCHMARK(BM_HudParts)->Unit(benchmark::kMicrosecond);
