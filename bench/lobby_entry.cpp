// Cost of the lobby frames a player waits on: the main menu's entry right after login (the
// scene made, its panel and entry popups queued, its first two frames), the game grid's opening
// from the ranking, the item screen's build ahead on the grid and its first opening from it, the
// result popup's build at a round's end with its first frame, and the taps that open the shop and
// the character choice.
// The account is the local server's returning player; the storage root is a scratch folder.
#include "Classes/GameUI/cGameResultLayer.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/layer/cNewGameSelectLayer.h"
#include "Classes/lobby/cMainmenuScene.h"

#include "engine/base/Json.h"
#include "engine/ccb/ReadAhead.h"
#include "engine/director/Director.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

const float kFrame = 1.0f / 60;

// The engine, a scratch storage root and the settings past launch; made once per process.
struct Lobby {
    std::string root;
    Lobby() {
        char pattern[] = "/tmp/zunk_bench_lobby_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        root = made ? std::string(made) + "/" : "/tmp/";
        std::system(("mkdir -p '" + root + "store/'").c_str());
        benchsupport::resetEngine();
        benchsupport::useStore(root + "store/");
        g_Setting.getGameInfo(1).playCount = 2;   // past the newcomer's guide
        // As in the app, every scene file and sheet is parsed ahead, off the frames timed here.
        eng::ReadAhead::start();
        eng::ReadAhead::wait();
    }
    ~Lobby() {
        eng::Director::getInstance()->reset();
        cFileUtil::SetStorePath("");
        std::system(("rm -rf '" + root + "'").c_str());
    }
};

void setUp() { static Lobby lobby; }

// The state the connect screen leaves: a returning player logged in, the first lobby entry due.
void login() {
    // A reset's purge hands the last main menu's panels over to the frames after it: they go
    // now, not in the frames timed next.
    cMainmenuLayer::releaseLeftPanels();
    g_Account.clear();
    g_Account.onLogin(benchsupport::loginDetail(false));
    cMainmenuLayer::s_OnceFlag = true;
}

cMainmenuLayer* enterLobby(eng::Director* director, int mode) {
    director->runWithScene(cMainmenuScene::create(mode));
    for (int i = 0; i < 2; ++i) director->mainLoop(kFrame);
    return g_MainmenuLayer;
}

} // namespace

// The main menu's entry after login: the scene made, then of its first two frames those from
// `from` up to `to` timed (the entry frame builds the screen behind the loading picture, the
// next one the ranking's rows and the first popup), the rest untimed. The settings save the
// login asked for is written before, untimed: it belongs to the connect screen's frames.
static void timeMainmenuEntry(benchmark::State& state, int from, int to) {
    setUp();
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        director->reset();
        login();
        cSetting::SavePending();
        if (from == 0) state.ResumeTiming();
        director->runWithScene(cMainmenuScene::create(0));
        for (int i = 0; i < 2; ++i) {
            if (i == from && from > 0) state.ResumeTiming();
            director->mainLoop(kFrame);
            if (i + 1 == to && to < 2) state.PauseTiming();
        }
        if (to < 2) state.ResumeTiming();
        if (!g_MainmenuLayer) {
            state.SkipWithError("the main menu was not made");
            break;
        }
    }
    director->reset();
}

static void BM_MainmenuEntry(benchmark::State& state) { timeMainmenuEntry(state, 0, 2); }
BENCHMARK(BM_MainmenuEntry)->Unit(benchmark::kMicrosecond);

// The entry frame alone.
static void BM_MainmenuEntryFrame(benchmark::State& state) { timeMainmenuEntry(state, 0, 1); }
BENCHMARK(BM_MainmenuEntryFrame)->Unit(benchmark::kMicrosecond);

// The frame after it alone: the ranking's rows and the first popup, the loading picture down.
static void BM_MainmenuEntryNextFrame(benchmark::State& state) { timeMainmenuEntry(state, 1, 2); }
BENCHMARK(BM_MainmenuEntryNextFrame)->Unit(benchmark::kMicrosecond);

// A fresh login's lobby, switched through the modes in `modes` (each shown for a frame and
// `shownFor` seconds more); null when the main menu was not made.
cMainmenuLayer* enterThrough(eng::Director* director, std::initializer_list<int> modes, float shownFor = 0) {
    director->reset();
    login();
    cMainmenuLayer* menu = enterLobby(director, 0);
    for (int m : modes) {
        if (!menu) break;
        menu->setMode(m);
        director->mainLoop(kFrame);
        for (float t = 0; t < shownFor; t += kFrame) director->mainLoop(kFrame);
    }
    return menu;
}

// Times one panel's opening from the ranking, untimed through the modes in `before` first (each
// shown for `shownFor` seconds): the mode switch and its first frame, checked by `opened`.
template <class Opened>
void timePanelOpening(benchmark::State& state, std::initializer_list<int> before, int mode, Opened opened,
                      const char* failure, float shownFor = 0) {
    setUp();
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        cMainmenuLayer* menu = enterThrough(director, before, shownFor);
        state.ResumeTiming();
        if (!menu) {
            state.SkipWithError("the main menu was not made");
            break;
        }
        menu->setMode(mode);
        director->mainLoop(kFrame);
        if (menu->getMode() != mode || !opened(menu)) {
            state.SkipWithError(failure);
            break;
        }
    }
    director->reset();
}

static void BM_GameGridOpening(benchmark::State& state) {
    timePanelOpening(state, {}, 1, [](cMainmenuLayer* m) { return m->getGameSelectLayer() != nullptr; },
                     "the game grid did not open");
}
BENCHMARK(BM_GameGridOpening)->Unit(benchmark::kMicrosecond);

// The tap on a game: the item screen's first opening from the grid, as a player makes it, the
// screen built while the grid showed (its first refresh and first frame).
static void BM_ItemScreenOpening(benchmark::State& state) {
    timePanelOpening(state, {1}, 2, [](cMainmenuLayer* m) { return m->getItemSelectLayer() != nullptr; },
                     "the item screen did not open", 2 * cNewGameSelectLayer::kItemScreenDelay);
}
BENCHMARK(BM_ItemScreenOpening)->Unit(benchmark::kMicrosecond);

// The grid's frame that builds the item screen ahead of the tap (the layout and its widgets, off
// screen).
static void BM_ItemScreenAhead(benchmark::State& state) {
    setUp();
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        cMainmenuLayer* menu = enterThrough(director, {1});
        state.ResumeTiming();
        if (!menu || !menu->getGameSelectLayer()) {
            state.SkipWithError("the game grid did not open");
            break;
        }
        menu->getGameSelectLayer()->prepareItemScreen(0);
        director->mainLoop(kFrame);
        if (!menu->getItemSelectLayer()) {
            state.SkipWithError("the item screen was not built");
            break;
        }
    }
    director->reset();
}
BENCHMARK(BM_ItemScreenAhead)->Unit(benchmark::kMicrosecond);

// The main menu's leaving when a round starts: the lobby entered, the grid and the item screen
// opened as a player starts a round, then an empty scene put in its place. Times the frame that
// shows the new scene (the main menu's exit in it) or, apart, the frames after it, where the
// replaced scene and then the main menu's panels are let go.
const int kLeavingFramesAfter = 5;

static void timeMainmenuLeaving(benchmark::State& state, bool framesAfter) {
    setUp();
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        cMainmenuLayer* menu = enterThrough(director, {1, 2}, 2 * cNewGameSelectLayer::kItemScreenDelay);
        if (!menu || !menu->getItemSelectLayer()) {
            state.ResumeTiming();
            state.SkipWithError("the item screen did not open");
            break;
        }
        director->replaceScene(eng::Scene::create());
        if (!framesAfter) state.ResumeTiming();
        director->mainLoop(kFrame);
        if (framesAfter) state.ResumeTiming();
        else state.PauseTiming();
        for (int i = 0; i < kLeavingFramesAfter; ++i) director->mainLoop(kFrame);
        if (!framesAfter) state.ResumeTiming();
    }
    director->reset();
}

static void BM_MainmenuLeavingFrame(benchmark::State& state) { timeMainmenuLeaving(state, false); }
BENCHMARK(BM_MainmenuLeavingFrame)->Unit(benchmark::kMicrosecond);

static void BM_MainmenuLeavingFramesAfter(benchmark::State& state) { timeMainmenuLeaving(state, true); }
BENCHMARK(BM_MainmenuLeavingFramesAfter)->Unit(benchmark::kMicrosecond);

// The math round (a light scene) is played to its HUD; each iteration the popup is built over it
// from the round-end reply and taken away again untimed.
static void BM_ResultPopup(benchmark::State& state) {
    setUp();
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    const int type = 16;
    benchsupport::quietRound(type);
    eng::Scene* scene = cMainmenuLayer::createGameScene(type);
    if (!scene) {
        state.SkipWithError("the round was not made");
        return;
    }
    director->runWithScene(scene);
    for (int i = 0; i < 10; ++i) director->mainLoop(kFrame);
    if (!g_GameUILayer) {
        state.SkipWithError("the round has no HUD");
        return;
    }
    Json::Value reply;
    eng::parseJson(R"({"game_score": 152400, "game_levelscorebonus": 3000, "petBonusScore": 600,
                       "percentagePlusScore": 400, "gold": 320, "exp": 80})",
                   reply);
    for (auto _ : state) {
        cGameResultLayer* popup = cGameResultLayer::show(g_GameUILayer, reply, 0, type);
        if (!popup) {
            state.SkipWithError("the result popup was not made");
            break;
        }
        scene->addChild(popup, cGameUILayer::kPopupZ);
        director->mainLoop(kFrame);
        state.PauseTiming();
        scene->removeChild(popup, true);
        state.ResumeTiming();
    }
    director->reset();
}
BENCHMARK(BM_ResultPopup)->Unit(benchmark::kMicrosecond);

static bool hasClass(eng::Node* node, const char* name) {
    if (!node) return false;
    if (std::string(node->getClassName()) == name) return true;
    for (eng::Node* child : node->getChildren())
        if (hasClass(child, name)) return true;
    return false;
}

// A lobby tap a player waits on: the button's handler on the main menu (entered untimed, its
// opening played) and the frame that follows it, checked by a popup of `popupClass` in the scene.
// These buttons open their popups without a server reply.
template <class Press>
void timeLobbyTap(benchmark::State& state, Press press, const char* popupClass) {
    setUp();
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        director->reset();
        login();
        cMainmenuLayer::s_OnceFlag = false;
        cMainmenuLayer* menu = enterLobby(director, 0);
        for (int i = 0; i < 40; ++i) director->mainLoop(kFrame);
        state.ResumeTiming();
        if (!menu) {
            state.SkipWithError("the main menu was not made");
            break;
        }
        press(menu);
        director->mainLoop(kFrame);
        state.PauseTiming();
        const bool opened = hasClass(director->getRunningScene(), popupClass);
        state.ResumeTiming();
        if (!opened) {
            state.SkipWithError("the popup did not open");
            break;
        }
    }
    director->reset();
}

static void BM_ShopOpening(benchmark::State& state) {
    timeLobbyTap(state, [](cMainmenuLayer* m) { m->onShop(nullptr); }, "cShopLayer");
}
BENCHMARK(BM_ShopOpening)->Unit(benchmark::kMicrosecond);

static void BM_CharacterChoiceOpening(benchmark::State& state) {
    timeLobbyTap(state, [](cMainmenuLayer* m) { m->onCharacter(nullptr, 0); }, "cCharacterChoiceLayer");
}
BENCHMARK(BM_CharacterChoiceOpening)->Unit(benchmark::kMicrosecond);
