#pragma once
// Shared set-up of the cutting game's round tests: the round shell's clean engine, a balance
// row 17, a game played before (no forced tutorial), a pinned seed, and the real scene entered
// from the lobby's game switch with a small wave file in place of the archive's. Bubbles for a
// case are placed by hand on still paths (start and end the same point), so a cut lands where
// the case says.
#include "tests/gameui/GameUIFixture.h"

#include "Classes/cuttingZunk/CUTBubble.h"
#include "Classes/cuttingZunk/CUTGameLayer.h"
#include "Classes/cuttingZunk/CUTScene.h"
#include "Classes/cuttingZunk/TouchTrailLayer.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

namespace cuttest {

constexpr int kCutGame = 17;

// State 0 plays wave 0 (two bubbles one by one) then wave 1 (seven at once); state 4 wave 300.
inline std::string smallWaves() {
    return R"({"position": [{"pos": [0, 0]}, {"pos": [100, -60]}, {"pos": [240, 500]}, {"pos": [380, -60]}],
      "moveTo": [{"strPos": 1, "midPos": 2, "endPos": 3}, {"strPos": 3, "midPos": 2, "endPos": 1},
                 {"strPos": 1, "midPos": 0, "endPos": 3}, {"strPos": 3, "midPos": 0, "endPos": 1},
                 {"strPos": 1, "midPos": 2, "endPos": 1}, {"strPos": 3, "midPos": 2, "endPos": 3},
                 {"strPos": 1, "midPos": 2, "endPos": 3}],
      "pattern": [{"idx": 0, "bubble": 2, "range": [0, 1], "speed": 3, "bubbledelay": 0.2, "gap": 1.0},
                  {"idx": 1, "bubble": 7, "range": [0, 6], "speed": 3, "bubbledelay": 0, "gap": 1.0},
                  {"idx": 300, "bubble": 3, "range": [0, 2], "speed": 2, "bubbledelay": 0, "gap": 0.5}],
      "patternOrder": [{"state": 0, "pattern": [0, 1]}, {"state": 4, "pattern": [300]}]})";
}

inline eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

class CutTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(kCutGame);
        knowsTheGame(kCutGame);
        setBalance(R"({"balance_data": [{"gametype": 17, "score_unit": 100, "fever_mag": [1, 2, 3, 4],
            "fever_combo": [10, 15, 20, 1], "fever_time": [5, 5, 5, 5], "bonus_value": [50]}]})");
        eng::Random::pinSeed(7);
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }
    void restart() {
        TearDown();
        SetUp();
    }

    // Enters the scene with the wave file and steps until the round plays (after ready and go).
    CUTGameLayer* enter(const std::string& waves = smallWaves()) {
        eng::safeRelease(m_scene);
        m_scene = CUTScene::create();
        m_scene->retain();   // kept for the checks after the round has left for the lobby
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(1, gameuitest::kDt);
        game()->patterns().loadFromText(waves.data(), waves.size());
        for (int i = 0; i < 300 && game()->getGameState() != kCUTPlaying; ++i) eng::test::stepFrames(1, gameuitest::kDt);
        return game();
    }
    CUTGameLayer* game() const { return m_scene->getGameLayer(); }

    // Drops every bubble of the round's list and stops the waves, so a case places its own.
    void clearWaves() {
        std::vector<CUTBubble*> all(game()->getBubbles());
        for (CUTBubble* b : all) b->InitRemoveBubble();
        game()->patterns().loadFromText("{}", 2);
        eng::test::stepFrames(1, gameuitest::kDt);
    }
    // A released bubble that stays at p, of wave `wave`: type 0 coloured, 1 big, 3 poo.
    CUTBubble* placeBubble(const eng::Point& p, unsigned wave, int type = 0) {
        CUTBubble* b = game()->InsertBubble(type, 30, p, eng::Point(), p, 0);
        b->TurnCntSet(wave);
        game()->PushBubble();
        eng::test::stepFrames(1, gameuitest::kDt);
        return b;
    }

    // A swipe of one finger: down at `from`, held long enough to count as a drag, moved to `to`.
    static void swipe(const eng::Point& from, const eng::Point& to, int steps = 4) {
        touches()->touchBegan(0, from);
        eng::test::stepSeconds(0.1f, gameuitest::kDt);
        touches()->touchMoved(0, from);   // the first move of the round only counts the drag
        for (int i = 1; i <= steps; ++i)
            touches()->touchMoved(0, eng::Point(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps));
        touches()->touchEnded(0, to);
    }

    CUTScene* m_scene = nullptr;
};

} // namespace cuttest
