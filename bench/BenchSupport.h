#pragma once
// What the frame benchmarks share: a quiet, freshly reset headless engine with the 480 x 800
// design size and the packaged scene files of Resources/.
#include "Classes/core/cFileUtil.h"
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

#include "tests/support/GameArchive.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <filesystem>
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

// The "login" reply's detail for the local server's player, as a new player or a returning one.
inline Json::Value loginDetail(bool newUser) {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/server/account.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json::Value account;
    eng::parseJson(text.str(), account);
    Json::Value detail(Json::objectValue);
    if (account.isObject())
        for (const std::string& k : account.getMemberNames())
            if (!k.empty() && k[0] != '_') detail[k] = account[k];
    detail["sessionid"] = "session-1";
    detail["now"] = 1700000000;
    detail["newuser"] = newUser;
    return detail;
}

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

} // namespace benchsupport
