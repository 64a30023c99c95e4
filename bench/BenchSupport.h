#pragma once
// What the frame benchmarks share: a quiet, freshly reset headless engine with the 480 x 800
// design size and the packaged scene files of Resources/.
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cTimePurchaseLayer.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "engine/base/Json.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Layer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/touch/TouchDispatcher.h"

#include "tests/support/GameArchive.h"
#include "tests/support/HeldRequests.h"
#include "tests/support/LoginDetail.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace benchsupport {

inline eng::Director* resetEngine() {
    eng::setLogToStderr(false);
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::GLView::getInstance()->setFrameSize(480, 800);
    eng::GLView::getInstance()->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::SHOW_ALL);
    eng::FileUtils::getInstance()->setSearchPaths({std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
    return director;
}

// Makes the next round of `gameType` start straight into play, however many rounds the process
// has run before: no tutorial and no round-start item offer, whose counter would otherwise come
// due in a later repetition of the same benchmark and hold the round at its ready screen.
inline void quietRound(int gameType) {
    cMainmenuLayer::setGameType(gameType);
    g_Setting.IncreaseGameCount(gameType);
    g_Setting.IncreaseGameCount(gameType);
    g_Setting.setHideTutorialWhenNextPlay(gameType);
    g_Setting.resetSuperItem(gameType);
}

// Times the frame that enters a game's scene: each iteration makes the scene untimed, then runs
// the frame that takes it over, and resets the engine untimed.
template <class SceneT>
void timeSceneEntry(benchmark::State& state, int gameType) {
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        quietRound(gameType);
        SceneT* scene = SceneT::create();
        state.ResumeTiming();
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        director->reset();
        state.ResumeTiming();
    }
}

// Times a board game's scene entry: the scene made behind the loading image and its first two
// frames, the engine reset untimed between repetitions. `failure` is the error a scene that
// cannot be made reports.
template <class SceneT>
void timeBoardSceneEntry(benchmark::State& state, int gameType, const char* failure) {
    const float frame = 1.0f / 60;
    eng::Director* director = resetEngine();
    for (auto _ : state) {
        quietRound(gameType);
        SceneT* scene = SceneT::create();
        if (!scene) {
            state.SkipWithError(failure);
            break;
        }
        director->runWithScene(scene);
        director->mainLoop(frame);
        director->mainLoop(frame);
        state.PauseTiming();
        director->reset();
        resetEngine();
        state.ResumeTiming();
    }
    director->reset();
}

// A board game's round in play for its busiest-frame benchmark: a fresh engine, the HUD holder
// above the game layer (both owned by the running scene), stepped until the round plays.
// Returns null, the benchmark marked skipped, when the round never reaches play.
template <class UiT, class GameT>
GameT* playBoardRound(benchmark::State& state, int gameType) {
    const float frame = 1.0f / 60;
    eng::Director* director = resetEngine();
    quietRound(gameType);
    eng::Scene* scene = eng::Scene::create();
    auto* ui = new UiT();
    ui->init();
    ui->autorelease();
    auto* game = new GameT();
    game->init();
    game->autorelease();
    scene->addChild(ui, 1);
    scene->addChild(game, 0);
    director->runWithScene(scene);
    for (int i = 0; i < 400 && !game->isPlaying(); ++i) director->mainLoop(frame);
    if (!game->isPlaying()) {
        state.SkipWithError("the round never reached play");
        return nullptr;
    }
    return game;
}

// Stored files go under `store` (an existing folder ending in '/'); the English texts, the
// resources downloaded, the settings and play records loaded: the state past launch.
inline void useStore(const std::string& store) {
    eng::FileUtils::getInstance()->setWritablePath(store);
    cFileUtil::SetStorePath(store);
    g_Config.setLaugauge("en");
    g_Config.initLanguageType();
    g_Config.setResourceDownloadCompleted(true);
    g_Setting.Load();
    g_Setting.LoadGamePlayData();
}

using eng::test::loginDetail;   // the "login" reply's detail for the local server's player

// The downloaded game data holding every shipped table, as after a full patch (once a process).
inline void loadGameData() {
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

// A fresh engine with the game data, ready for a quiet round of `type`.
inline eng::Director* enterGame(int type) {
    eng::Director* director = resetEngine();
    loadGameData();
    quietRound(type);
    return director;
}

// The "gameover" reply the local server gives its returning player for a new best: the score and
// its bonuses, the coins and experience, the player's best-score table and the weekly flags.
inline Json::Value gameOverDetail(int type, unsigned score) {
    Json::Value d(Json::objectValue);
    d["game_ismaxscore"] = true;
    d["game_score"] = score;
    d["game_levelscorebonus"] = score / 50;
    d["petBonusScore"] = score / 250;
    d["percentagePlusScore"] = score / 400;
    d["gold"] = score / 100;
    d["coin"] = 25000 + score / 100;
    d["cash"] = 30;
    d["exp"] = 800 + score / 50;
    d["newlevel"] = 0;
    d["bonus"] = Json::Value(Json::arrayValue);
    Json::Value& ranking = d["gameranking"] = Json::Value(Json::arrayValue);
    for (int g = 1; g <= 12; ++g) {
        Json::Value row(Json::objectValue);
        row["game"] = g == 12 ? type : g;
        row["score"] = g == 12 ? score : 10000u * g;
        row["ranking"] = 13 - g;
        ranking.append(row);
    }
    d["total_maxscore"] = 780000 + score;
    d["total_beforemaxscore"] = 780000 + score;
    d["firstplaystamp"] = false;
    d["weekfirstplay"] = false;
    d["80-percent"] = true;
    d["free-item"]["playcount"] = 3;
    d["play6"]["cleared"] = true;
    d["play6"]["before-cleared"] = true;
    d["life"] = 4;
    d["maxlife"] = 5;
    d["now"] = 1700000100;
    return d;
}

// The state a round's end needs once a process: a scratch storage root, the game data, and the
// local server's returning player logged in.
inline void roundAccount() {
    static bool made = false;
    if (made) return;
    made = true;
    char pattern[] = "/tmp/zunk_bench_round_XXXXXX";
    const char* root = ::mkdtemp(pattern);
    const std::string store = std::string(root ? root : "/tmp") + "/";
    resetEngine();
    useStore(store);
    loadGameData();
    g_Account.clear();
    g_Account.onLogin(loginDetail(false));
}

inline eng::Node* findNodeOfClass(eng::Node* node, const char* name) {
    if (!node) return nullptr;
    if (std::string(node->getClassName()) == name) return node;
    for (eng::Node* child : node->getChildren())
        if (eng::Node* found = findNodeOfClass(child, name)) return found;
    return nullptr;
}
inline bool hasNodeOfClass(eng::Node* node, const char* name) { return findNodeOfClass(node, name) != nullptr; }

// Times the frame that shows a round's result, the busiest play frame of every round in the JVM:
// each iteration, untimed, enters the round of `type` through the main menu's game switch and
// plays it to its end with no input (the ready screen, the play to time-up or loss, the end
// picture) until its "gameover" request is out, held; then the frame that takes the server's
// reply and builds the result popup over the round's last board is timed. Like the demo's
// scripts, the player declines the offer of more time and pages through help pages. `play` may act each
// play frame, for rounds that do not end without input.
template <class Play>
void timeResultFrame(benchmark::State& state, int type, Play play) {
    roundAccount();
    eng::Director* director = eng::Director::getInstance();
    const std::string body = eng::test::gameReplyBody(0, gameOverDetail(type, 152400));
    constexpr int kMaxFrames = 60 * 300;
    for (auto _ : state) {
        state.PauseTiming();
        director->reset();
        quietRound(type);
        eng::test::HeldRequests held;
        held.install();
        eng::Scene* scene = cMainmenuLayer::createGameScene(type);
        if (!scene) {
            held.uninstall();
            state.SkipWithError("the round was not made");
            break;
        }
        director->runWithScene(scene);
        int frames = 0;
        for (; frames < kMaxFrames && held.openCount("gameover") == 0; ++frames) {
            if (g_GameUILayer && g_GameUILayer->isTimePopupShown())
                if (auto* offer = static_cast<cTimePurchaseLayer*>(
                        findNodeOfClass(director->getRunningScene(), "cTimePurchaseLayer")))
                    offer->onDecline(nullptr, 0);
            if (g_GameUILayer && g_GameUILayer->isShowTutorial() && frames % 30 == 0)
                director->getTouchDispatcher()->tap(eng::Point(240, 400));
            play(director);
            director->mainLoop(1.0f / 60);
        }
        if (held.openCount("gameover") == 0) {
            held.uninstall();
            state.SkipWithError("the round did not end");
            break;
        }
        state.ResumeTiming();
        held.answer("gameover", true, body);
        director->mainLoop(1.0f / 60);
        state.PauseTiming();
        const bool shown = hasNodeOfClass(director->getRunningScene(), "cGameResultLayer");
        director->reset();
        held.uninstall();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the result popup was not shown in the reply's frame");
            break;
        }
    }
    director->reset();
}

inline void timeResultFrame(benchmark::State& state, int type) {
    timeResultFrame(state, type, [](eng::Director*) {});
}

// A round's playing to its end dominates each iteration; a few iterations a repetition keep a
// run short.
constexpr int kResultFrameIterations = 6;

// Registers `name` timing the result frame of `type` (for a file's static initializer); `play`
// as for timeResultFrame.
inline bool registerResultFrame(const char* name, int type,
                                std::function<void(eng::Director*)> play = [](eng::Director*) {}) {
    benchmark::RegisterBenchmark(name, [type, play](benchmark::State& s) { timeResultFrame(s, type, play); })
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(kResultFrameIterations);
    return true;
}

} // namespace benchsupport
