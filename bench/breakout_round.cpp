// Cost of one frame of a breakout round at its busiest: a full field of 85 bubbles, the balls in
// play tested against every row (three in the second game, whose item splits the ball; the first
// game's one), and a group dying as a wave every 20 frames (its score pop-up and the blocks'
// return to the pools), the clock held while measured.
#include "Classes/data/cBalanceTable.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "games/breakout/HelloWorld.h"
#include "games/breakout/HelloWorldScene.h"
#include "games/breakout/cKPNoteMaker.h"
#include "games/breakout2/KP2HelloWorld.h"
#include "games/breakout2/KP2HelloWorldScene.h"
#include "games/breakout2/cKP2Ball.h"
#include "games/breakout2/cKP2Block.h"
#include "games/breakout2/cKP2NoteMaker.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {
// Eight levels of one full set each: 85 bubbles, more than the pools hold, so they grow once.
std::string fullLevels() {
    std::string out(4, '\0');
    auto put = [&out](int32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    };
    for (int level = 0; level < 8; ++level) {
        put(1);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 9; ++c) put(r % 2 && c == 8 ? 0 : 1 + (r / 2 + c / 3) % 3);
    }
    return out;
}

template <class Scene>
void busiestFrame(benchmark::State& state, int type, cKP2NoteMaker& levelsOf, bool split) {
    eng::Director* director = benchsupport::resetEngine();
    benchsupport::quietRound(type);
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/common/balance_table.json", std::ios::binary);
    const std::string balance((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
    const std::string levels = fullLevels();
    levelsOf.loadFromData(reinterpret_cast<const unsigned char*>(levels.data()), levels.size());

    Scene* scene = Scene::create();
    if (!scene) {
        state.SkipWithError("the breakout scene was not made");
        return;
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);   // the scene enters and makes its layers
    KP2HelloWorld* game = scene->getGameLayer();
    if (!game) {
        state.SkipWithError("the breakout layer was not made");
        return;
    }
    for (int i = 0; i < 600 && !game->IsGameState(GAME_STATE_PLAY); ++i) director->mainLoop(1.0f / 60);
    if (!game->IsGameState(GAME_STATE_PLAY)) {
        state.SkipWithError("the round did not start");
        return;
    }
    if (split) game->CreateBallFromItem();
    int frame = 0;
    for (auto _ : state) {
        if (game->getGameTime() < 10) game->initGameTimer(60, 0);
        // Every 20 frames the lowest live block is hit, so a wave is mostly running and the
        // levels follow each other (the bench has no catcher to keep the ball in the field).
        if (++frame % 20 == 0)
            if (cKP2Blockline* line = game->GetBlockline(static_cast<int>(game->getLines().size())))
                for (int i = 0; i < cKP2Blockline::kCells; ++i)
                    if (cKP2Block* b = line->GetBlock(i))
                        if (!b->IsDead()) {
                            b->setDead();
                            break;
                        }
        director->mainLoop(1.0f / 60);
    }
    state.counters["score"] = static_cast<double>(game->getScore());

    director->reset();
}
} // namespace

static void BM_BreakoutBusiestFrame(benchmark::State& state) {
    busiestFrame<KP2HelloWorldScene>(state, KP2HelloWorld::kGameType, g_KP2NoteMaker, true);
}
BENCHMARK(BM_BreakoutBusiestFrame)->Unit(benchmark::kMicrosecond);

static void BM_FirstBreakoutBusiestFrame(benchmark::State& state) {
    busiestFrame<HelloWorldScene>(state, HelloWorld::kGameType, g_KPNoteMaker, false);
}
BENCHMARK(BM_FirstBreakoutBusiestFrame)->Unit(benchmark::kMicrosecond);

// Each game's round played to its end and the frame that shows its result.
static const bool kBreakoutResultFrame = benchsupport::registerResultFrame("BreakoutResultFrame", HelloWorld::kGameType);
static const bool kBreakout2ResultFrame =
    benchsupport::registerResultFrame("Breakout2ResultFrame", KP2HelloWorld::kGameType);
