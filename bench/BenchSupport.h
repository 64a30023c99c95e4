#pragma once
// What the frame benchmarks share: a quiet, freshly reset headless engine with the 480 x 800
// design size and the packaged files of Resources/ and the build's resource folder.
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cTimePurchaseLayer.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cKeyFile.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/layer/cNewGameSelectLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/regional_competition/cRegionalCompetition.h"
#include "Classes/rouletteGacha/cGachaData.h"
#include "engine/base/BackgroundWork.h"
#include "engine/base/HeapReserve.h"
#include "engine/base/Json.h"
#include "engine/ccb/ReadAhead.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "host/native/engine/director/TestScenes.h"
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
#include <ctime>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace benchsupport {

// Whether the benches keep the frames' heap as the app does: ZUNK_BENCH_HEAP_RESERVE=0 in the
// environment leaves the heap to the C library's defaults, to compare the figures both ways.
inline bool benchHeapReserve() {
    const char* v = std::getenv("ZUNK_BENCH_HEAP_RESERVE");
    return !(v && std::string(v) == "0");
}

inline eng::Director* resetEngine() {
    eng::setLogToStderr(false);
    // As the app's launch: the frames' heap grown once and kept (once a process).
    if (benchHeapReserve()) eng::reserveFrameHeap();
    eng::waitForBackgroundWork(5000);
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::GLView::getInstance()->setFrameSize(480, 800);
    eng::GLView::getInstance()->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::SHOW_ALL);
    eng::FileUtils::getInstance()->setSearchPaths(
        {std::string(ZUNK_SOURCE_DIR) + "/Resources/", std::string(ZUNK_BINARY_DIR) + "/resources/"});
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

// The downloaded game data holding every shipped table and the English texts, as after a full
// patch (once a process).
inline void loadGameData() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    std::map<std::string, std::string> members;
    for (const char* layer : {"common", "en"}) {
        const std::string folder = std::string("data/gamedata/") + layer + "/";
        for (const auto& entry : std::filesystem::directory_iterator(std::string(ZUNK_SOURCE_DIR) + "/" + folder))
            members["gamedata/" + entry.path().filename().string()] =
                eng::test::readSource(folder + entry.path().filename().string());
    }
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

// The "gameover" reply the local server gives its returning player after the first round of
// `type` since login, as the JVM runs receive it: the score with its level bonus, a new level,
// the pet's experience and level, the rankings (the weekly one's six players), the events, offers
// and buffs the account carries, and the weekly flags.
inline Json::Value gameOverDetail(int type, unsigned score) {
    Json::Value d;
    eng::parseJson(R"({
      "80-percent": false, "bestgames": [1, 3],
      "bonus": [{"addcash": 0, "addcoin": 0, "name": "newlevel", "playcount": 0}],
      "bonus-event": {"bu-cash": 10, "bu-coin": 5, "bu-life": 0, "bu?": false, "enddate": 1772528400,
                      "nbu-cash": 20, "nbu-coin": 10, "nbu-life": 0, "now": 1772442000},
      "buffTime": {"cointime": 1772445600, "coinvalue": 10, "exptime": 0, "expvalue": 0, "now": 1772442000,
                   "scoretime": 1772443800, "scorevalue": 20},
      "cash": 10, "every-pick": {"pick-possible": false, "step": 1},
      "everyRank": {"currentPage": 1, "hasNextPage": false, "myRank": {"percentage": 16.7, "rank": 1},
                    "everyRankScoreList": []},
      "firstplaystamp": true, "free-game-time": {"games": [1, 3], "now": 1772442000, "till": 1772443800},
      "free-item": {"playcount": 1}, "free-magic": true, "freegame": 5,
      "gachaInfo": {"gachaEvent": true, "gachaNewIcon": false}, "game_characterbonus": 2.0,
      "game_ismaxscore": true, "gameranking": [{"game": 1, "ranking": 2, "score": 1200},
                                               {"game": 3, "ranking": 3, "score": 800},
                                               {"game": 5, "ranking": 4, "score": 0}],
      "life": 3, "lifetime": 0, "maxlife": 5, "newlevel": 12, "nextlifecharge": 1772442200, "now": 1772442000,
      "lockin_event": {"bingo": "N", "complete_1": 1, "complete_2": 0, "complete_3": 0, "game_11": 1,
                       "game_22": 1, "game_33": 1, "newUserEventPop": "Y"},
      "nbu": {"google": [{"itemId": "ruby_50_nbu", "num": 50, "persent": 50},
                         {"itemId": "ruby_60_nbu", "num": 60, "persent": 50}]},
      "new-wakeup": {"100-cash-event": false, "addcash": 0, "addcoin": 100, "count": 1, "enddate": 1772528400,
                     "now": 1772442000},
      "pet": {"coin_charged": 90, "last_coin_charge": 1772442000, "newlevel": 10, "serial": 11},
      "play6": {"before-cleared": false, "cleared": false, "rewarded": false},
      "playall": {"before-cleared": true, "cleared": false, "rewarded": false}, "playall-pet-coupon": false,
      "premiumPetPickUpTime": {"enddate": 1772701200, "endtime": {"day": 5, "hour": 9, "minute": 0, "month": 2,
                                                                "weekday": 5, "year": 2026}},
      "rouletteGacha": {"bonusGameCoin": 10, "gachaPoint": 1,
                        "rewardScript": {"1": {"a": {"scales": [{"scale": 1}, {"scale": 2}, {"scale": 3}, {"scale": 5}]}},
                                         "2": {"a": {"scales": [{"scale": 2}, {"scale": 3}, {"scale": 5}, {"scale": 10}]}},
                                         "3": {"a": {"scales": [{"scale": 3}, {"scale": 5}, {"scale": 10}, {"scale": 20}]}}},
                        "todayMissionScript": {"m1": {"amount": 3, "mission_score": 50000, "type": "score"}}},
      "rubySale": {"end": 1772528400, "now": 1772442000, "start": 1772438400,
                   "google": [{"itemId": "ruby_10_sale", "num": 12, "persent": 20},
                              {"itemId": "ruby_33_sale", "num": 40, "persent": 20}]},
      "special-purchase-new": [
        {"begin": {"day": 8, "hour": 10, "minute": 0, "month": 0, "weekday": 1, "year": 2024},
         "end": {"day": 9, "hour": 10, "minute": 0, "month": 0, "weekday": 2, "year": 2024},
         "eventtype": 1, "ever-purchased?": false, "playcount": 3, "seq": 5},
        {"begin": {"day": 1, "hour": 10, "minute": 0, "month": 11, "weekday": 1, "year": 2024},
         "end": {"day": 24, "hour": 23, "minute": 59, "month": 11, "weekday": 3, "year": 2024},
         "eventtype": 1001, "ever-purchased?": false, "playcount": 2, "seq": 11},
        {"begin": {"day": 1, "hour": 10, "minute": 0, "month": 11, "weekday": 1, "year": 2024},
         "end": {"day": 31, "hour": 23, "minute": 59, "month": 11, "weekday": 3, "year": 2024},
         "eventtype": 6, "ever-purchased?": false, "playcount": 4, "seq": 12}],
      "timeMachineEvent": {"endDate": 1772449200, "game": 5, "nextGame": 6, "now": 1772442000},
      "total_beforemaxscore": 2000,
      "tour": {"bonus": 100, "end-day": 14, "end-month": 1, "game": 3, "now": 1772442000, "number": 12,
               "percentage": 30, "score": 1500, "start-day": 8, "start-month": 1, "tonight12pm": 1772485200},
      "tour-medals": {"m1": 0, "m2": 1, "m3": 0, "m4": 2, "m5": 0},
      "unread-messages": 2, "wakeup2": {"100-cash-event": true, "addcash": 5, "addcoin": 50},
      "weekfirstplay": true})",
                   d);
    const unsigned levelBonus = score / 51;
    d["game_score"] = score;
    d["game_levelscorebonus"] = levelBonus;
    d["game_maxscore_ever"] = score;
    d["total_maxscore"] = 2000 + score;
    d["addcoin"] = score / 100;
    d["coin"] = 1000 + score / 100;
    d["exp"] = 80000 + score / 730;
    d["pet"]["addexp"] = score / 1000;
    d["pet"]["exp"] = 120 + score / 1000;
    Json::Value own(Json::objectValue);
    own["game"] = type;
    own["ranking"] = 1;
    own["score"] = score;
    d["gameranking"].append(own);
    static const char* const kPlayers[] = {"u-local", "u-kai", "u-mimi", "u-lia", "u-bo", "u-ren"};
    static const unsigned kScores[] = {0, 26010, 18450, 12500, 9200, 0};
    static const int kCharacters[] = {7, 2, 3, 4, 5, 1};
    for (int i = 0; i < 6; ++i) {
        Json::Value row(Json::objectValue);
        row["character"] = kCharacters[i];
        row["katalk_name"] = kPlayers[i];
        row["katalk_picture"] = std::string("http://127.0.0.1/profile/") + kPlayers[i] + ".png";
        row["percentage"] = (i + 1) * 100.0 / 6;
        row["pet"] = 0;
        row["pet_itemcode"] = 0;
        row["rank"] = i + 1;
        row["score"] = i == 0 ? score : kScores[i];
        row["userid"] = kPlayers[i];
        d["everyRank"]["everyRankScoreList"].append(row);
    }
    return d;
}

// The state past the connect screen, once a process, as the app has it when its lobby opens: a
// scratch storage root with the settings past launch, the protocol's keys, every scene file and
// sheet read ahead, the game data, the local server's returning player logged in, and the tables and main-menu sheets
// the connect screen reads before its hand-over.
inline void roundAccount() {
    static bool made = false;
    if (made) return;
    made = true;
    char pattern[] = "/tmp/zunk_bench_round_XXXXXX";
    const char* root = ::mkdtemp(pattern);
    const std::string store = std::string(root ? root : "/tmp") + "/";
    resetEngine();
    useStore(store);
    cKeyFile::sharedKeyFile()->load();
    eng::ReadAhead::start();
    eng::ReadAhead::wait();
    loadGameData();
    // The local server's "notification" reply: the game grid's categories and the items on sale.
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/server/notification.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json::Value notification;
    eng::parseJson(text.str(), notification);
    if (notification.isObject()) {
        g_GameType.loadGamelist(notification["client-game-script"]);
        g_itemdata.load(notification["client-item-script"]);
    }
    g_Account.clear();
    g_Account.onLogin(loginDetail(false));
    g_petdata.init();
    g_rcdata.init();
    g_gacha.init();
    g_everyrank.init();
    cMainmenuLayer::addSheets();
}

inline eng::Node* findNodeOfClass(eng::Node* node, const char* name) {
    if (!node) return nullptr;
    if (std::string(node->getClassName()) == name) return node;
    for (eng::Node* child : node->getChildren())
        if (eng::Node* found = findNodeOfClass(child, name)) return found;
    return nullptr;
}
inline bool hasNodeOfClass(eng::Node* node, const char* name) { return findNodeOfClass(node, name) != nullptr; }
inline bool hasNodeOfTag(eng::Node* node, int tag) {
    if (!node) return false;
    if (node->getTag() == tag) return true;
    for (eng::Node* child : node->getChildren())
        if (hasNodeOfTag(child, tag)) return true;
    return false;
}

// The main menu's entry frames: the one the scene takes over in, the one that frees the scene
// before, the ranking's rows', the one that takes the loading picture down with the first popup.
constexpr int kLobbyEntryFrames = 4;

// A frame as the host runs one: the work handed to other threads (reads, storage, replies) done
// first, so what it gives back reaches this frame as in the JVM runs.
inline void hostFrame(eng::Director* director) {
    eng::waitForBackgroundWork(1000);
    director->mainLoop(1.0f / 60);
}

// The round of `type` started as a player starts it after login: the lobby entered, the game
// grid and the item screen opened, the start's loading picture shown and the round's scene made
// by the main menu's game switch, stepped up to the frame the round's scene takes over in, which
// enterRound() runs. `firstPlay`: the game's record as on its first play since install, so the
// round opens on its how-to pages as in the JVM runs; otherwise a quiet round. Returns false,
// the benchmark marked skipped, when the lobby or the round's scene was not made.
inline bool startRoundFromLobby(benchmark::State& state, int type, bool firstPlay) {
    const float frame = 1.0f / 60;
    roundAccount();
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    // A reset's purge hands the last main menu's panels over to the frames after it: they go
    // now, not in the frames timed next.
    cMainmenuLayer::releaseLeftPanels();
    g_Account.clear();
    g_Account.onLogin(loginDetail(false));
    cMainmenuLayer::s_OnceFlag = true;
    director->runWithScene(cMainmenuScene::create(0));
    for (int i = 0; i < kLobbyEntryFrames; ++i) hostFrame(director);
    cMainmenuLayer* menu = g_MainmenuLayer;
    if (!menu) {
        state.SkipWithError("the main menu was not made");
        return false;
    }
    // As the demo's walk: the entry popups closed with the back key one after another, the
    // ranking shown a while (its quiet frames build the grid and the item screen ahead), then
    // the grid and the item screen opened for as long as the walk has them open.
    for (int i = 0; i < 40 && hasNodeOfTag(director->getRunningScene(), cPopupLayer::kTagPopup); ++i) {
        director->getKeypadDispatcher()->dispatchKeypadMSG(eng::KeypadDispatcher::kTypeBackClicked);
        for (int f = 0; f < 21; ++f) hostFrame(director);
    }
    for (int f = 0; f < 180; ++f) hostFrame(director);
    const std::pair<int, float> panels[] = {{1, 0.6f}, {2, 1.2f}};
    for (const auto& panel : panels) {
        menu->setMode(panel.first);
        for (float t = 0; t < panel.second; t += frame) hostFrame(director);
    }
    if (firstPlay) {
        g_Setting.getGameInfo(type) = sGameInfo();
        g_Setting.resetSuperItem(type);
        cMainmenuLayer::setGameType(type);
    } else {
        quietRound(type);
    }
    // Type 11 has no scene in the game switch: enterRound() makes it as the host's testScene step.
    if (type == 11) return true;
    menu->showLoading();
    for (int i = 0; i < 60 && !director->getDelayedScene(); ++i) hostFrame(director);
    while (director->getDelayedScene() && director->getDelayedFramesLeft() > 1) hostFrame(director);
    if (!director->getDelayedScene()) {
        state.SkipWithError("the round's scene was not made");
        return false;
    }
    return true;
}

// The frame the round's scene takes over in, after startRoundFromLobby and the wait for the
// background work (hostFrame's first half). Type 11's scene is made by its class name in it, as
// the host's testScene step makes it in the frame it is timed with. False when no scene took
// over.
inline bool enterRound(int type) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* before = director->getRunningScene();
    if (type == 11) {
        eng::Scene* scene = eng::makeTestScene("cM3Scene");
        if (!scene) return false;
        director->replaceScene(scene);
    }
    director->mainLoop(1.0f / 60);
    return director->getRunningScene() != before;
}

// The frame thread's CPU time so far, in microseconds: what the JVM host takes of each frame.
inline double threadCpuMicros() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// Times a round's first frames once (startRoundFromLobby, its first play): the frame its scene
// takes over in (the round built, the main menu's leaving) and the `after` frames after it, each
// in the frame thread's CPU time (counters "f0" to "f<after>", µs; the benchmark's CPU time is
// their sum), the work handed to other threads done before each as the host waits for it. One
// iteration: a session of the JVM runs plays one round, so what it times is the first run of the
// round's code, its first lookups and its first-use caches in the process; a game's figures are
// those of a process that has run no other round (bench/README.md).
inline void timeRoundFirstFrames(benchmark::State& state, int type, int after) {
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        // Requests stay with the holder, unanswered: the JVM runs answer none in these frames.
        eng::test::HeldRequests held;
        held.install();
        if (!startRoundFromLobby(state, type, true)) {
            held.uninstall();
            break;
        }
        bool entered = false;
        for (int k = 0; k <= after; ++k) {
            eng::waitForBackgroundWork(1000);
            state.ResumeTiming();
            const double before = threadCpuMicros();
            if (k == 0) entered = enterRound(type);
            else director->mainLoop(1.0f / 60);
            const double spent = threadCpuMicros() - before;
            state.PauseTiming();
            state.counters["f" + std::to_string(k)] = spent;
        }
        director->reset();
        held.uninstall();
        state.ResumeTiming();
        if (!entered) {
            state.SkipWithError("the round's scene did not take over");
            break;
        }
    }
    director->reset();
}

// Times the frame that shows a round's result, the busiest play frame of every round in the JVM:
// each iteration, untimed, starts the round of `type` from the lobby (startRoundFromLobby, a
// quiet round) and plays it to its end with no input (the ready screen, the play to time-up or
// loss, the end picture) until its "gameover" request is out, held; the local server's reply to
// it is read as the network thread reads it. Then the frame that takes the reply and builds the
// result popup over the round's last board is timed. Like the demo's scripts, the player
// declines the offer of more time and pages through help pages. `play` may act each play frame,
// for rounds that do not end without input.
template <class Play>
void timeResultFrame(benchmark::State& state, int type, Play play) {
    roundAccount();
    eng::Director* director = eng::Director::getInstance();
    const std::string body = eng::test::gameReplyBody(0, gameOverDetail(type, 152400));
    constexpr int kMaxFrames = 60 * 300;
    for (auto _ : state) {
        state.PauseTiming();
        eng::test::HeldRequests held;
        held.install();
        if (!startRoundFromLobby(state, type, false)) {
            held.uninstall();
            break;
        }
        eng::waitForBackgroundWork(1000);
        if (!enterRound(type)) {
            held.uninstall();
            state.SkipWithError("the round's scene did not take over");
            break;
        }
        int frames = 0;
        for (; frames < kMaxFrames && held.openCount("gameover") == 0; ++frames) {
            if (g_GameUILayer && g_GameUILayer->isTimePopupShown())
                if (auto* offer = static_cast<cTimePurchaseLayer*>(
                        findNodeOfClass(director->getRunningScene(), "cTimePurchaseLayer")))
                    offer->onDecline(nullptr, 0);
            if (g_GameUILayer && g_GameUILayer->isShowTutorial() && frames % 30 == 0)
                director->getTouchDispatcher()->tap(eng::Point(240, 400));
            play(director);
            hostFrame(director);
        }
        if (held.openCount("gameover") == 0) {
            held.uninstall();
            state.SkipWithError("the round did not end");
            break;
        }
        eng::HttpResponse* reply = held.readAnswer("gameover", body);
        eng::waitForBackgroundWork(1000);
        state.ResumeTiming();
        eng::test::handOver(reply);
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

// One iteration, as for a round's first frames: the result popup's code runs for the first time
// in the process in the JVM runs' result frame.
constexpr int kResultFrameIterations = 1;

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
