// Cost of one frame of the card-pair round at its busiest: a full 16-card board of four groups,
// a correct tap every frame (first- and second-tap effects, score pop-ups and the fever gauge
// all running), stages dealt one after the other, and the clock never running out.
#include "bench/BenchSupport.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/cardZunk/CPGameLayer.h"
#include "Classes/cardZunk/CPQuizCard.h"
#include "Classes/cardZunk/CPUILayer.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Layer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class EndlessCardRound : public CPGameLayer {
public:
    // The round never ends while measured: time-up starts the clock again.
    void onTimeUp(float) override { initGameTimer(kRoundTime, 0); }
};

const char* const kFullBoards = R"({"card": [
  {"Difficulty": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20],
   "pattern": [1,2,3,4, 4,3,2,1, 1,2,3,4, 4,3,2,1], "match": 8},
  {"Difficulty": [30, 31, 32], "pattern": [1,2,3,4, 4,3,2,1, 1,2,3,4, 4,3,2,1], "match": 8}]})";

// The next card a player who remembers the board taps: the partner of the open card, or the
// lowest untapped card.
int nextCell(const CPGameLayer& game) {
    const std::vector<int>& cells = game.getCells();
    if (cells.size() != 16) return -1;
    const int first = game.getTapsInStage() % 2 == 1 ? game.getFirstCard() : CPGameLayer::kNoCard;
    for (int i = 0; i < 16; ++i) {
        if (cells[i] == 0 || game.getCard(i)->IsClicked()) continue;
        if (first == CPGameLayer::kNoCard || cells[i] == cells[first]) return i;
    }
    return -1;
}

} // namespace

static void BM_CardRoundFrameAtItsBusiest(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(CPGameLayer::kGameType);

    eng::Scene* scene = eng::Scene::create();
    CPUILayer* ui = CPUILayer::create();
    auto* game = new EndlessCardRound();
    game->init();
    game->autorelease();
    scene->addChild(ui, 1);
    scene->addChild(game, 0);
    if (g_GameUILayer) g_GameUILayer->setGameLayer2(ui, game);
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    const std::string table = kFullBoards;
    game->patterns().loadFromText(table.data(), table.size());
    for (int i = 0; i < 600 && game->getGameState() != kCPPlaying; ++i) director->mainLoop(1.0f / 60);
    if (game->getGameState() != kCPPlaying) {
        state.SkipWithError("the round did not start");
        return;
    }

    for (auto _ : state) {
        const int cell = nextCell(*game);
        if (cell >= 0) game->CheckTouch(CPGameLayer::cellPosition(cell));
        director->mainLoop(1.0f / 60);
    }
    state.counters["score"] = static_cast<double>(game->getScore());
    director->reset();
}
BENCHMARK(BM_CardRoundFrameAtItsBusiest)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kCardResultFrame = benchsupport::registerResultFrame("CardResultFrame", CPGameLayer::kGameType);
