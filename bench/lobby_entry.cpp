// Cost of the lobby frames a player waits on: the main menu's entry right after login (the
// scene made, its panel and entry popups queued, its first two frames), the game grid's opening
// from the ranking, the parts of the grid and the item screen built ahead and the item screen's
// first opening from the grid, the result popup's build at a round's end with its first frame,
// and the taps that open the shop and the character choice.
// The account is the local server's returning player; the storage root is a scratch folder.
#include "Classes/GameUI/cGameResultLayer.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/layer/cItemSelectLayer.h"
#include "Classes/layer/cNewGameSelectLayer.h"
#include "Classes/layer/cNewGameSelectScrollLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/base/Json.h"
#include "engine/ccb/ReadAhead.h"
#include "engine/director/Director.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <cstdio>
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

const int kEntryFrames = benchsupport::kLobbyEntryFrames;

cMainmenuLayer* enterLobby(eng::Director* director, int mode) {
    director->runWithScene(cMainmenuScene::create(mode));
    for (int i = 0; i < kEntryFrames; ++i) director->mainLoop(kFrame);
    return g_MainmenuLayer;
}

} // namespace

// The main menu's entry after login: the scene made, then of its entry frames those from `from`
// up to `to` timed (the entry frame builds the screen behind the loading picture, the next frees
// the scene before, the next builds the ranking's rows, the last takes the picture down with the
// first popup), the rest untimed. The settings save the login asked for is written before,
// untimed: it belongs to the connect screen's frames.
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
        for (int i = 0; i < kEntryFrames; ++i) {
            if (i == from && from > 0) state.ResumeTiming();
            director->mainLoop(kFrame);
            if (i + 1 == to && to < kEntryFrames) state.PauseTiming();
        }
        if (to < kEntryFrames) state.ResumeTiming();
        if (!g_MainmenuLayer) {
            state.SkipWithError("the main menu was not made");
            break;
        }
    }
    director->reset();
}

static void BM_MainmenuEntry(benchmark::State& state) { timeMainmenuEntry(state, 0, kEntryFrames); }
BENCHMARK(BM_MainmenuEntry)->Unit(benchmark::kMicrosecond);

// The entry frame alone.
static void BM_MainmenuEntryFrame(benchmark::State& state) { timeMainmenuEntry(state, 0, 1); }
BENCHMARK(BM_MainmenuEntryFrame)->Unit(benchmark::kMicrosecond);

// The ranking's rows' frame alone.
static void BM_MainmenuEntryRowsFrame(benchmark::State& state) { timeMainmenuEntry(state, 2, 3); }
BENCHMARK(BM_MainmenuEntryRowsFrame)->Unit(benchmark::kMicrosecond);

// The last entry frame alone: the loading picture down, the first popup.
static void BM_MainmenuEntryRevealFrame(benchmark::State& state) { timeMainmenuEntry(state, 3, 4); }
BENCHMARK(BM_MainmenuEntryRevealFrame)->Unit(benchmark::kMicrosecond);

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
                     "the item screen did not open", cNewGameSelectLayer::kItemScreenDelay + 0.5f);
}
BENCHMARK(BM_ItemScreenOpening)->Unit(benchmark::kMicrosecond);

// One of the quiet frames on which the ranking builds the grid and the item screen ahead, a part
// a frame (argument N: the N-th part; 0 the grid's layout), with the frame it runs in; the parts
// before it are built untimed. The item screen's layout halves are made before (once per
// process, a few nodes a frame), so their frames are not among the parts timed here.
static void BM_BuildAheadPart(benchmark::State& state) {
    setUp();
    eng::Director* director = eng::Director::getInstance();
    const int part = static_cast<int>(state.range(0));
    while (!cItemSelectLayer::prepareLayout(1000)) {
    }
    for (auto _ : state) {
        state.PauseTiming();
        cMainmenuLayer* menu = enterThrough(director, {});
        if (!menu) {
            state.SkipWithError("the main menu was not made");
            break;
        }
        // A popup up keeps the ranking's own quiet frames from building a part of their own.
        auto* box = cPopupLayer::create();
        box->setTag(cPopupLayer::kTagPopup);
        menu->addChild(box);
        bool more = true;
        for (int i = 0; i < part && more; ++i) {
            if (i == 0) menu->prepareGameSelect();
            else more = menu->getGameSelectLayer() && menu->getGameSelectLayer()->buildAheadStep();
        }
        state.ResumeTiming();
        if (!more) {
            state.SkipWithError("no such part");
            break;
        }
        if (part == 0) menu->prepareGameSelect();
        else if (!menu->getGameSelectLayer()->buildAheadStep()) {
            state.SkipWithError("no such part");
            break;
        }
        director->mainLoop(kFrame);
        state.PauseTiming();
        cNewGameSelectLayer* grid = menu->getGameSelectLayer();
        cItemSelectLayer* screen = menu->getItemSelectLayer();
        char label[96];
        std::snprintf(label, sizeof label, "scroll %d cells %zu stamp %d screen %d whole %d widgets %d",
                      grid && grid->getScrollLayer(), grid && grid->getScrollLayer() ? grid->getScrollLayer()->getCells().size() : 0,
                      grid && grid->getFootStamp(), !!screen, screen && screen->isLayoutWhole(), screen && screen->hasWidgets());
        state.SetLabel(label);
        state.ResumeTiming();
    }
    director->reset();
}
BENCHMARK(BM_BuildAheadPart)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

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
// The round's result popup over a round's HUD: its reply's frame (the popup read behind the end
// picture, untimed, then filled from the reply, shown, and its first frame) and the frame that
// reads it ahead.
static bool resultRound(benchmark::State& state, eng::Scene*& scene) {
    setUp();
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    const int type = 16;
    benchsupport::quietRound(type);
    scene = cMainmenuLayer::createGameScene(type);
    if (!scene) {
        state.SkipWithError("the round was not made");
        return false;
    }
    director->runWithScene(scene);
    for (int i = 0; i < 10; ++i) director->mainLoop(kFrame);
    if (!g_GameUILayer) state.SkipWithError("the round has no HUD");
    return g_GameUILayer != nullptr;
}

static void BM_ResultPopup(benchmark::State& state) {
    eng::Scene* scene = nullptr;
    if (!resultRound(state, scene)) return;
    eng::Director* director = eng::Director::getInstance();
    Json::Value reply;
    eng::parseJson(R"({"game_score": 152400, "game_levelscorebonus": 3000, "petBonusScore": 600,
                       "percentagePlusScore": 400, "gold": 320, "exp": 80})",
                   reply);
    for (auto _ : state) {
        state.PauseTiming();
        cGameResultLayer* ahead = cGameResultLayer::build(g_GameUILayer, 0);
        if (ahead) ahead->prepareCharacter();
        state.ResumeTiming();
        cGameResultLayer* popup = cGameResultLayer::show(g_GameUILayer, reply, 0, 16, ahead);
        if (!popup || popup != ahead) {
            state.SkipWithError("the result popup was not made ahead");
            break;
        }
        scene->addChild(popup, cGameUILayer::kPopupZ);
        director->mainLoop(kFrame);
        state.PauseTiming();
        scene->removeChild(popup, true);
        director->mainLoop(kFrame);   // the popup is freed outside the timing
        state.ResumeTiming();
    }
    director->reset();
}
BENCHMARK(BM_ResultPopup)->Unit(benchmark::kMicrosecond);

static void BM_ResultPopupAhead(benchmark::State& state) {
    eng::Scene* scene = nullptr;
    if (!resultRound(state, scene)) return;
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        cGameResultLayer* ahead = cGameResultLayer::build(g_GameUILayer, 0);
        if (!ahead) {
            state.SkipWithError("the result popup cannot be read");
            break;
        }
        ahead->retain();
        director->mainLoop(kFrame);
        state.PauseTiming();
        ahead->release();
        state.ResumeTiming();
    }
    director->reset();
}
BENCHMARK(BM_ResultPopupAhead)->Unit(benchmark::kMicrosecond);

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
