// Cost of one frame of the math round at its busiest: three keys, the fevers climbing to hyper
// and decaying again, every key set answered right the moment it takes touches (score pop-ups,
// clear effects, the blackboard's lines and tick moving, a question drawn), the clock and the
// fever decay stepping.
#include "bench/BenchSupport.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/Math/MTBlackboardLayer.h"
#include "Classes/Math/MTGameMain.h"
#include "Classes/Math/MTGameScene.h"
#include "Classes/Math/MTKeyLayer.h"
#include "Classes/Math/MTKeyboardLayer.h"
#include "Classes/Math/MTQuesionGenerator.h"
#include "Classes/Math/MTQuestion.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readSource(const char* relative) {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The key with the active answer when every shown key takes touches; else null.
MTKeyLayer* answerKey() {
    if (!g_mtGameMain || !g_mtGameMain->isPlaying() || !g_mtGameMain->getKeyboard()) return nullptr;
    MTQuestion* q = g_mtGameMain->getBlackboard() ? g_mtGameMain->getBlackboard()->getActiveQuesion() : nullptr;
    MTKeyLayer* found = nullptr;
    for (int p = 0; p < MTKeyboardLayer::kPositions; ++p) {
        MTKeyLayer* k = g_mtGameMain->getKeyboard()->getKey(p);
        if (!k || !k->isVisible()) continue;
        if (!k->isEnableKey()) return nullptr;
        if (q && k->getNum() == q->getAnswer()) found = k;
    }
    return found;
}

} // namespace

static void BM_MathRoundFrameAnsweringEverySet(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    eng::Random::pinSeed(16);
    benchsupport::quietRound(MTGameMain::kGameType);
    const std::string pattern = readSource("data/gamedata/common/mathzunk_pattern.json");
    questionGenerator_.destroy();
    questionGenerator_.loadFromData(pattern.data(), pattern.size());
    const std::string balance = readSource("data/gamedata/common/balance_table.json");
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());

    director->runWithScene(MTGameScene::create());
    for (int i = 0; i < 600 && !(g_mtGameMain && g_mtGameMain->isPlaying()); ++i) {
        if (g_GameUILayer && g_GameUILayer->isShowTutorialForce()) director->getTouchDispatcher()->tap(eng::Point(240, 760));
        director->mainLoop(1.0f / 60);
    }
    if (!g_mtGameMain || !g_mtGameMain->isPlaying()) {
        state.SkipWithError("the math round did not start");
        return;
    }
    // Answer until hyper fever and three keys.
    for (int i = 0; i < 60 * 40 && g_mtGameMain->getFeverLevel() < 3; ++i) {
        if (MTKeyLayer* key = answerKey()) director->getTouchDispatcher()->tapNode(key);
        director->mainLoop(1.0f / 60);
    }
    for (auto _ : state) {
        if (g_mtGameMain->getGameTime() < 10) g_mtGameMain->initGameTimer(cGameTimer::kRoundTime, 0);
        if (MTKeyLayer* key = answerKey()) director->getTouchDispatcher()->tapNode(key);
        director->mainLoop(1.0f / 60);
    }
    state.counters["fever"] = g_mtGameMain->getFeverLevel();
    director->reset();
    questionGenerator_.destroy();
}
BENCHMARK(BM_MathRoundFrameAnsweringEverySet)->Unit(benchmark::kMicrosecond);

static const bool kMathResultFrame = benchsupport::registerResultFrame("MathResultFrame", MTGameMain::kGameType);
