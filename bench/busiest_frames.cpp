// Cost of the busiest play frame of the games whose round has no bench of its own: the frame of
// the round's biggest event, reached by play and timed alone (the frames that lead to it are not
// timed), the clock held so the round does not end.
// - cannon (type 5): the ultra fever's field with a ball fired whenever the cannon is armed
//   (every frame of it timed: its bursts come as the balls meet the groups);
// - typing (type 8): the key that completes a word (the clear effects, the points, the next word);
// - cutting (type 17): one swipe through every bubble on show;
// - number (type 19): the tap on the last card of a board (the next board is dealt).
// The breakout games' busiest frame is in breakout_round.cpp.
#include "Classes/cuttingZunk/CUTBubble.h"
#include "Classes/cuttingZunk/CUTGameLayer.h"
#include "Classes/cuttingZunk/CUTScene.h"
#include "Classes/games/cannon/CNGameLayer.h"
#include "Classes/games/cannon/CNTargetManagerLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/numberZunk/NBGameLayer.h"
#include "Classes/numberZunk/NBNumCard.h"
#include "Classes/numberZunk/NBScene.h"
#include "Classes/Typing/TPGameMain.h"
#include "Classes/Typing/TPGameWordData.h"
#include "Classes/Typing/TPKeyboardLayer.h"
#include "Classes/Typing/TPPlayer.h"

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

const float kFrame = 1.0f / 60;
// Long enough for every game's ready screen to pass.
const int kFramesToPlay = 400;
// Frames of play (untimed) before giving up on reaching the event.
const int kFramesToEvent = 600;

// The round of `type` made and brought to play.
eng::Director* startPlay(int type) {
    eng::Director* director = benchsupport::enterGame(type);
    eng::Scene* scene = cMainmenuLayer::createGameScene(type);
    if (!scene) return nullptr;
    director->runWithScene(scene);
    for (int i = 0; i < kFramesToPlay; ++i) director->mainLoop(kFrame);
    return director;
}

// Times one frame per iteration: `prepare` plays untimed frames until the event is due and says
// whether it is; `fire` sets the event off in the timed frame.
void timeEvent(benchmark::State& state, int type, const std::function<bool(eng::Director*)>& prepare,
               const std::function<void(eng::Director*)>& fire) {
    eng::Director* director = startPlay(type);
    if (!director) {
        state.SkipWithError("the game has no scene");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        int tries = 0, restarts = 0;
        while (!prepare(director)) {
            director->mainLoop(kFrame);
            if (++tries > kFramesToEvent) {
                if (++restarts > 3) break;
                startPlay(type);
                tries = 0;
            }
        }
        if (restarts > 3) {
            state.SkipWithError("the round never reached its event");
            break;
        }
        state.ResumeTiming();
        fire(director);
        director->mainLoop(kFrame);
    }
    director->reset();
}

template <class Scene, class Layer>
Layer* gameLayerOf(eng::Director* director) {
    auto* scene = dynamic_cast<Scene*>(director->getRunningScene());
    return scene ? scene->getGameLayer() : nullptr;
}

} // namespace

static void BM_CannonBusiestFrame(benchmark::State& state) {
    timeEvent(
        state, CNGameLayer::kGameType,
        [](eng::Director*) {
            CNGameLayer* game = g_cnGameLayer;
            if (!game || game->getPlayState() != CNGameLayer::kPlaying || !game->getSpawner()) return false;
            if (game->getGameTime() < 10) game->initGameTimer(60, 0);
            while (game->getFeverLevel() < 3) game->excuteFever();
            return true;
        },
        // A touch every frame: a ball whenever the cannon is armed, the field of the ultra fever
        // rising through them.
        [](eng::Director* director) { director->getTouchDispatcher()->tap(eng::Point(240, 400)); });
}
BENCHMARK(BM_CannonBusiestFrame)->Unit(benchmark::kMicrosecond);

static void BM_TypingBusiestFrame(benchmark::State& state) {
    // The word's characters but its last are typed untimed, one every six frames.
    static int frames = 0;
    auto next = []() -> std::string {
        TPGameMain* game = g_tpGameMain;
        if (!game || !game->isPlaying() || !game->getWord() || !game->getPlayer() || !game->getKeyboard())
            return std::string();
        game->getPlayer()->refreshInput();
        const int at = game->getPlayer()->getCurCharIdx();
        if (at < 0 || at >= static_cast<int>(game->getWord()->getLength())) return std::string();
        return game->getWord()->getChar(static_cast<size_t>(at));
    };
    timeEvent(
        state, 8,
        [next](eng::Director*) {
            TPGameMain* game = g_tpGameMain;
            if (!game || !game->isPlaying()) return false;
            if (game->getGameTime() < 10) game->initGameTimer(60, 0);
            if (++frames % 6 != 0) return false;
            const std::string ch = next();
            if (ch.empty() || !game->getKeyboard()->getKeyLayer(ch)) return false;
            const bool last = game->getPlayer()->getCurCharIdx() + 1 == static_cast<int>(game->getWord()->getLength());
            if (last) return true;
            game->onKey(ch, game->getKeyboard()->getKeyLayer(ch));
            return false;
        },
        [next](eng::Director*) {
            const std::string ch = next();
            g_tpGameMain->onKey(ch, g_tpGameMain->getKeyboard()->getKeyLayer(ch));
        });
}
BENCHMARK(BM_TypingBusiestFrame)->Unit(benchmark::kMicrosecond);

static void BM_CuttingBusiestFrame(benchmark::State& state) {
    timeEvent(
        state, 17,
        [](eng::Director* director) {
            CUTGameLayer* game = gameLayerOf<CUTScene, CUTGameLayer>(director);
            if (!game || game->getGameState() != kCUTPlaying) return false;
            if (game->getGameTime() < 10) game->initGameTimer(60, 0);
            // A swipe when at least four bubbles are on show and uncut.
            int uncut = 0;
            const int shown = std::min(game->getShownCount(), static_cast<int>(game->getBubbles().size()));
            for (int i = 0; i < shown; ++i)
                if (game->getBubbles()[i]->isVisible() && !game->getBubbles()[i]->getSuccess()) ++uncut;
            return uncut >= 4;
        },
        [](eng::Director* director) {
            CUTGameLayer* game = gameLayerOf<CUTScene, CUTGameLayer>(director);
            eng::TouchDispatcher* touches = director->getTouchDispatcher();
            touches->touchBegan(0, eng::Point(0, 400));
            const int shown = std::min(game->getShownCount(), static_cast<int>(game->getBubbles().size()));
            for (int i = 0; i < shown; ++i) {
                CUTBubble* bubble = game->getBubbles()[i];
                if (!bubble->isVisible() || bubble->getSuccess() || !bubble->getParent()) continue;
                touches->touchMoved(0, bubble->getParent()->convertToWorldSpace(bubble->getPosition()));
            }
            touches->touchEnded(0, eng::Point(480, 400));
        });
}
BENCHMARK(BM_CuttingBusiestFrame)->Unit(benchmark::kMicrosecond);

static void BM_NumberBusiestFrame(benchmark::State& state) {
    // The board's cards but its last are tapped untimed in order, one every six frames.
    static int frames = 0;
    auto answer = [](NBGameLayer* game, int& left) {
        int cell = -1;
        left = 0;
        for (int i = 0; i < NBGameLayer::kCells; ++i) {
            if (!game->getCard(i) || game->TouchCheck(i)) continue;
            ++left;
            if (game->CheckAnswer(i)) cell = i;
        }
        return cell;
    };
    timeEvent(
        state, 19,
        [answer](eng::Director* director) {
            NBGameLayer* game = gameLayerOf<NBScene, NBGameLayer>(director);
            if (!game || game->getGameState() != kNBPlaying) return false;
            if (game->getGameTime() < 10) game->initGameTimer(60, 0);
            if (++frames % 6 != 0) return false;
            int left = 0;
            const int cell = answer(game, left);
            if (cell < 0) return false;
            if (left == 1) return true;
            game->CheckTouch(NBGameLayer::cellPosition(cell));
            return false;
        },
        [answer](eng::Director* director) {
            NBGameLayer* game = gameLayerOf<NBScene, NBGameLayer>(director);
            int left = 0;
            const int cell = answer(game, left);
            if (cell >= 0) game->CheckTouch(NBGameLayer::cellPosition(cell));
        });
}
BENCHMARK(BM_NumberBusiestFrame)->Unit(benchmark::kMicrosecond);

// These rounds played to their end and the frame that shows their result; link stones and the
// tap-group game too, whose round benches share fixtures with their tests.
static const bool kResultFrames = [] {
    benchsupport::registerResultFrame("CannonResultFrame", CNGameLayer::kGameType);
    benchsupport::registerResultFrame("TypingResultFrame", TPGameMain::kGameType);
    // The cutting round waits on a swipe through its big bubble: a swipe across the field a
    // second.
    benchsupport::registerResultFrame("CuttingResultFrame", CUTGameLayer::kGameType, [](eng::Director* director) {
        static int frame = 0;
        const int step = frame++ % 60;
        const float y = 250.0f + 40.0f * static_cast<float>((frame / 60) % 8);
        eng::TouchDispatcher* touches = director->getTouchDispatcher();
        if (step == 0) touches->touchBegan(1, eng::Point(20, y));
        else if (step < 12) touches->touchMoved(1, eng::Point(20.0f + 40.0f * static_cast<float>(step), y));
        else if (step == 12) touches->touchEnded(1, eng::Point(480, y));
    });
    benchsupport::registerResultFrame("NumberResultFrame", NBGameLayer::kGameType);
    benchsupport::registerResultFrame("StonesResultFrame", 20);
    benchsupport::registerResultFrame("TapGroupResultFrame", 14);
    return true;
}();
