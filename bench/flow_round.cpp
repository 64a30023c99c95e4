// Cost of one frame of the flow puzzle at its busiest: 6 x 6 boards of the shipped file, one
// pair drawn along its stored route in the frame (a press, a move into each cell with the path
// rules and the line redraw, the lift with the judging, the score pop-up and the HUD), while the
// other lines of the board stand drawn; a cleared board slides out and the next slides in.
#include "bench/BenchSupport.h"

#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "games/flow/cFlowLayer.h"
#include "games/flow/cFlowScene.h"
#include "games/flow/cFlowSlot.h"

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool inPlay(const cFlowLayer* game) { return game->getGameState() == FLOW_STATE_PLAY && game->getPhraseState() == 1; }

// The stored route of the first pair not linked yet; empty when none is left.
std::vector<int> nextRoute(cFlowLayer* game) {
    const sFlowNoteSet* board = game->getNoteSet();
    for (int t = 0; board && t < cFlowLayer::kTypes; ++t) {
        if (!board->IsExistType(t)) continue;
        const std::vector<int>& path = game->getLinks(t);
        std::vector<int> route;
        board->GetLink(t, route);
        if (path != route) return route;
    }
    return {};
}

} // namespace

static void BM_FlowBusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(cFlowLayer::kGameType);

    cFlowScene* scene = cFlowScene::create();
    if (!scene) {
        state.SkipWithError("the flow puzzle did not start");
        return;
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    cFlowLayer* game = scene->getGameLayer();
    for (int i = 0; i < 300 && game->getGameState() != FLOW_STATE_PLAY; ++i) director->mainLoop(1.0f / 60);
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/common/flowgamedata.csv", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string sixes;   // the level 6 boards only, so every board is 6 x 6
    for (size_t at = text.find("\r\n6,"); at != std::string::npos; at = text.find("\r\n6,", at + 2))
        sixes += text.substr(at + 2, text.find("N", at + 2) - at) + ",,,,,\r\n";
    game->getNoteMaker().loadFromData(reinterpret_cast<const unsigned char*>(sixes.data()), sixes.size());
    game->SetCurrentPhrase(0);
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    for (auto _ : state) {
        // Outside the measure: the round kept from its end, and the frames of a board's slides.
        state.PauseTiming();
        game->initGameTimer(60, 0);
        for (int i = 0; i < 60 && !inPlay(game); ++i) director->mainLoop(1.0f / 60);
        const std::vector<int> route = nextRoute(game);
        if (!inPlay(game) || route.empty()) {
            state.SkipWithError("no board came in");
            break;
        }
        state.ResumeTiming();
        touches->touchBegan(0, game->GetSlot(route.front())->getPosition());
        for (size_t i = 1; i < route.size(); ++i) touches->touchMoved(0, game->GetSlot(route[i])->getPosition());
        touches->touchEnded(0, game->GetSlot(route.back())->getPosition());
        director->mainLoop(1.0f / 60);
    }
    state.counters["cells"] = static_cast<double>(game->getBlockPool().madeCount());
    director->reset();
}
BENCHMARK(BM_FlowBusiestFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kFlowResultFrame = benchsupport::registerResultFrame("FlowResultFrame", cFlowLayer::kGameType);
