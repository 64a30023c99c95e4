// Cost of the link-stones round: its scene entry (the first board's 42 stones, the 42 cell effects
// and score labels, the loop label and the guide built behind the loading image, then the first
// frames; the rest of the 110-stone pool follows behind the ready screen), and its busiest play
// frame: a loop of twenty-two stones around the board's edge
// released (twenty enclosed, all forty-two cleared and scored, every column refilled, the names
// a player script reads) with the guide drawing its segments.
#include "bench/BenchSupport.h"

#include "Classes/games/stones/LPGameLayer.h"
#include "Classes/games/stones/LPGameScene.h"
#include "Classes/games/stones/LPStone.h"

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

const float kFrame = 1.0f / 60;

class EndlessLinkRound : public LPGameLayer {
public:
    void onTimeUp(float) override { initGameTimer(kRoundTime, 0); }
};

// The board's edge in purple, the inside in the other colours.
void layEdgeBoard(LPGameLayer* game) {
    int types[LPGameLayer::kColumns][LPGameLayer::kRows];
    for (int x = 0; x < LPGameLayer::kColumns; ++x)
        for (int y = 0; y < LPGameLayer::kRows; ++y) {
            const bool edge = x == 0 || y == 0 || x == LPGameLayer::kColumns - 1 || y == LPGameLayer::kRows - 1;
            types[x][y] = edge ? LPStone::kPurple : (x + y) % 4;
        }
    game->layBoard(types);
}

std::vector<eng::Point> edgePath() {
    std::vector<eng::Point> path;
    for (int x = 0; x < LPGameLayer::kColumns; ++x) path.push_back(LPGameLayer::cellCentre(x, 0));
    for (int y = 1; y < LPGameLayer::kRows; ++y) path.push_back(LPGameLayer::cellCentre(LPGameLayer::kColumns - 1, y));
    for (int x = LPGameLayer::kColumns - 2; x >= 0; --x) path.push_back(LPGameLayer::cellCentre(x, LPGameLayer::kRows - 1));
    for (int y = LPGameLayer::kRows - 2; y >= 0; --y) path.push_back(LPGameLayer::cellCentre(0, y));
    return path;
}

} // namespace

static void BM_StonesSceneEntry(benchmark::State& state) {
    benchsupport::timeBoardSceneEntry<LPGameScene>(state, LPGameLayer::kGameType, "the link round did not start");
}
BENCHMARK(BM_StonesSceneEntry)->Unit(benchmark::kMicrosecond);

static void BM_StonesBusiestFrame(benchmark::State& state) {
    auto* game = benchsupport::playBoardRound<LPUILayer, EndlessLinkRound>(state, LPGameLayer::kGameType);
    if (!game) return;
    eng::Director* director = eng::Director::getInstance();
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    const std::vector<eng::Point> path = edgePath();
    size_t enclosed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Outside the measure: the frames in which the last loop's stones leave and fall, and
        // the drag itself up to the last stone (one frame drawing the whole guide).
        for (int i = 0; i < 40; ++i) director->mainLoop(kFrame);
        layEdgeBoard(game);
        touches->touchBegan(0, path[0]);
        for (size_t i = 1; i < path.size(); ++i) touches->touchMoved(0, path[i]);
        touches->touchMoved(0, path[0]);
        director->mainLoop(kFrame);
        state.ResumeTiming();
        touches->touchEnded(0, path[0]);
        enclosed = game->getEnclosedList().size();
        director->mainLoop(kFrame);
    }
    // Without the game data the unit is 0: the work is what counts, shown by what the loop took.
    state.counters["enclosed"] = static_cast<double>(enclosed);
    state.counters["score"] = static_cast<double>(game->getScore());
    state.counters["stones"] = static_cast<double>(game->pool().madeCount());
    director->reset();
}
BENCHMARK(BM_StonesBusiestFrame)->Unit(benchmark::kMicrosecond);
