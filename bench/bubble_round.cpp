// Cost of the bubble shooter's busiest work: the aim guide's preview over a board of six full
// rows (one circle test per bubble, rebounds included), and a frame of the board with a shot
// always in flight (half-cell steps, each a walk of the board list), landings, bursts and falls
// included; the board is laid again whenever it runs low or reaches row 8.
#include "bench/BenchSupport.h"
#include "Classes/data/cBalanceTable.h"
#include "games/bubble/STGameMain.h"
#include "games/bubble/STPlayerLayer.h"

#include "engine/node/Layer.h"
#include "engine/platform/Random.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kDt = 1.0f / 60;

void layBoard(STGameMain* board) {
    board->clearBoard();
    board->setOffsetY(0);
    for (int row = 0; row < 6; ++row)
        for (int c = 0; c < (row % 2 == 0 ? 9 : 8); ++c) board->placeBubble((c / 2 + row) % 3 + 1, STPoint(c, row));
}

struct Round {
    eng::Director* director = nullptr;
    STGameMain* board = nullptr;
    STPlayerLayer* player = nullptr;
    Round() {
        director = benchsupport::resetEngine();
        eng::Random::srand48(6);
        eng::Scene* scene = eng::Scene::create();
        player = STPlayerLayer::create();
        board = STGameMain::create();
        player->setMain(board);
        board->setPlayer(player);
        scene->addChild(player);
        scene->addChild(board);
        director->runWithScene(scene);
        director->mainLoop(kDt);
        layBoard(board);
    }
    ~Round() { director->reset(); }
};

} // namespace

static void BM_BubbleGuideOverAFullBoard(benchmark::State& state) {
    Round r;
    const eng::Point targets[3] = {{60, 300}, {240, 400}, {440, 250}};
    int i = 0;
    for (auto _ : state) {
        r.player->setLine(targets[i++ % 3]);
        benchmark::DoNotOptimize(r.player);
    }
}
BENCHMARK(BM_BubbleGuideOverAFullBoard)->Unit(benchmark::kMicrosecond);

static void BM_BubbleFrameWithAShotInFlight(benchmark::State& state) {
    Round r;
    int shots = 0;
    for (auto _ : state) {
        if (r.board->isBulletLoaded()) {
            const float x = static_cast<float>((shots++ * 37) % 300) - 150;
            eng::Point dir;
            eng::Point(x, 300).normalize(&dir);
            r.board->shootBullet(dir);
        }
        r.board->update(kDt);
        r.director->mainLoop(kDt);
        // A new board only between boards: a cleared one brings its own (an empty level).
        if (!r.board->isClearing() && (r.board->isOverLimit() || r.board->getBoardList().size() < 10)) layBoard(r.board);
    }
    state.counters["shots"] = static_cast<double>(shots);
}
BENCHMARK(BM_BubbleFrameWithAShotInFlight)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kBubbleResultFrame = benchsupport::registerResultFrame("BubbleResultFrame", STGameMain::kGameType);
