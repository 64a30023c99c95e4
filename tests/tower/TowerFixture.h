#pragma once
// Shared set-up of the tower's tests: the round shell's clean engine with the packaged scene
// files, a balance row 13 whose fever goal is out of reach (so every landing counts at the
// multiplier of level 0) unless a case sets its own, a game played before (no forced tutorial),
// a pinned seed, and the real scene entered from the lobby's game type. A case drops the hanging
// block at the x it wants by moving the helicopter there first, as the sweep would.
#include "tests/gameui/GameUIFixture.h"

#include "Classes/games/tower/TWGameBg.h"
#include "Classes/games/tower/cTWBlock.h"
#include "Classes/games/tower/cTWEffect.h"
#include "Classes/games/tower/cTWGuide.h"
#include "Classes/games/tower/cTWHeightBonus.h"
#include "Classes/games/tower/cTWLayer.h"
#include "Classes/games/tower/cTWMagnetTimeBar.h"
#include "Classes/games/tower/cTWPlayer.h"
#include "Classes/games/tower/cTWRocket.h"
#include "Classes/games/tower/cTWScene.h"
#include "Classes/games/tower/cTWUILayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <string>

namespace towertest {

constexpr int kTower = 13;
constexpr float kMid = 240;

inline const char* plainRow() {
    return R"({"balance_data": [{"gametype": 13, "score_start": 100, "score_unit": 100, "fever_mag": [1, 2, 3, 5],
        "fever_combo": [1000, 1000, 1000, 0], "fever_time": [0, 0, 0, 5], "bonus_value": [0, 500],
        "bonus_time": [3.0, 4.0]}]})";
}

inline eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

class TowerTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(kTower);
        knowsTheGame(kTower);
        g_Setting.resetSuperItem(kTower);   // rounds in a row would make the super item's offer due
        setBalance(plainRow());
        eng::Random::pinSeed(11);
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
    // Enters the scene and steps until play runs (after the item offer, ready and go).
    cTWLayer* enter() {
        eng::safeRelease(m_scene);
        m_scene = cTWScene::create();
        m_scene->retain();   // kept for the checks after the round has left for the lobby
        eng::Director::getInstance()->runWithScene(m_scene);
        for (int i = 0; i < 600 && game()->getGameState() != kTWPlaying; ++i) eng::test::stepFrames(1, gameuitest::kDt);
        return game();
    }
    cTWLayer* game() const { return m_scene->getGameLayer(); }

    static void tap() {
        touches()->touchBegan(0, eng::Point(240, 300));
        touches()->touchEnded(0, eng::Point(240, 300));
    }
    // Waits (at most 3 s) until a drop is allowed.
    bool waitForDrop() {
        for (int i = 0; i < 180 && !game()->isDropEnable(); ++i) eng::test::stepFrames(1, gameuitest::kDt);
        return game()->isDropEnable();
    }
    static bool inList(const std::vector<cTWBlock*>& list, const cTWBlock* b) {
        return std::find(list.begin(), list.end(), b) != list.end();
    }
    // Drops the hanging block at x and steps until it has landed, missed or been blown away.
    cTWBlock* dropAt(float x) {
        if (!waitForDrop()) return nullptr;
        cTWBlock* block = game()->getAttachedBlock();
        game()->getPlayer()->setPositionX(x);
        block->setPositionX(x);
        tap();
        for (int i = 0; i < 120 && inList(game()->getControlBlocks(), block); ++i) eng::test::stepFrames(1, gameuitest::kDt);
        return block;
    }
    // Stacks n blocks, each dropped right over the tower's top point.
    void stack(int n) {
        for (int i = 0; i < n; ++i) dropAt(game()->getTowerTop().x);
    }

    cTWScene* m_scene = nullptr;
};

} // namespace towertest
