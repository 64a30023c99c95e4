// Cost of every built game's scene entry, the frames behind the loading image: the scene made
// through the main menu's game switch, run, and its first two frames (the round's pools and
// scene files are built here). And, for the games without a round bench of their own, a play
// frame with a tap at the middle of the field every frame, once the round has reached play.
// The downloaded game data holds every shipped table, as after a full patch.
#include "Classes/data/cBalanceTable.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "tests/support/GameArchive.h"

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

const float kFrame = 1.0f / 60;
const int kEntryFrames = 2;
// Long enough for every game's ready screen and how-to pages to pass.
const int kFramesToPlay = 400;
// Twenty seconds of play, well inside a one-minute round.
const int kPlayFrames = 1200;

void loadGameData() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    std::map<std::string, std::string> members;
    const std::string dir = std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/common";
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        members["gamedata/" + entry.path().filename().string()] =
            eng::test::readSource("data/gamedata/common/" + entry.path().filename().string());
    members["gamedata/cn_pattern.bin"] = eng::test::cannonPatternFile();
    eng::test::openArchive(members);
    const std::string& balance = members["gamedata/balance_table.json"];
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(balance.data()), balance.size());
}

eng::Director* enterGame(int type) {
    eng::Director* director = benchsupport::resetEngine();
    loadGameData();
    benchsupport::quietRound(type);
    return director;
}

} // namespace

static void BM_SceneEntry(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    eng::Director* director = enterGame(type);
    for (auto _ : state) {
        eng::Scene* scene = cMainmenuLayer::createGameScene(type);
        if (!scene) {
            state.SkipWithError("the game has no scene");
            break;
        }
        director->runWithScene(scene);
        for (int i = 0; i < kEntryFrames; ++i) director->mainLoop(kFrame);
        state.PauseTiming();
        enterGame(type);
        state.ResumeTiming();
    }
    director->reset();
}
BENCHMARK(BM_SceneEntry)
    ->ArgName("type")
    ->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Arg(8)->Arg(9)->Arg(12)->Arg(13)->Arg(15)->Arg(16)->Arg(17)
    ->Arg(19)->Arg(24)->Arg(27)->Arg(29)->Arg(33)->Arg(34)->Arg(40)
    ->Unit(benchmark::kMicrosecond);

// The round made again and brought to play, so that a measured frame is always one of play.
static eng::Director* startPlay(int type) {
    eng::Director* director = enterGame(type);
    eng::Scene* scene = cMainmenuLayer::createGameScene(type);
    if (!scene) return nullptr;
    director->runWithScene(scene);
    for (int i = 0; i < kFramesToPlay; ++i) director->mainLoop(kFrame);
    return director;
}

static void BM_PlayFrameTapped(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    eng::Director* director = startPlay(type);
    if (!director) {
        state.SkipWithError("the game has no scene");
        return;
    }
    eng::TouchDispatcher* touches = director->getTouchDispatcher();
    int played = 0;
    for (auto _ : state) {
        if (++played > kPlayFrames) {
            state.PauseTiming();
            startPlay(type);
            played = 0;
            state.ResumeTiming();
        }
        touches->tap(eng::Point(240, 400));
        director->mainLoop(kFrame);
    }
    eng::Scene* running = director->getRunningScene();
    state.SetLabel(running ? running->getClassName() : "no scene");
    director->reset();
}
BENCHMARK(BM_PlayFrameTapped)->ArgName("type")->Arg(3)->Arg(5)->Arg(8)->Arg(17)->Arg(19)->Unit(benchmark::kMicrosecond);
