#pragma once
// The first breakout game's tests: the second game's fixture (round shell, real balance table,
// sounds, pinned seed, 60 frames per second) with the first game's type, level data and scene.
#include "tests/breakout2/BreakoutFixture.h"

#include "games/breakout/HelloWorld.h"
#include "games/breakout/HelloWorldScene.h"
#include "games/breakout/cBall.h"
#include "games/breakout/cBlock.h"
#include "games/breakout/cKPNoteMaker.h"
#include "games/breakout/cPlayer.h"

namespace breakouttest {

class SmallBreakoutTest : public BreakoutTest {
protected:
    void SetUp() override {
        BreakoutTest::SetUp();
        ASSERT_NE(g_BalanceTable.getData(HelloWorld::kGameType), nullptr);
        cMainmenuLayer::setGameType(HelloWorld::kGameType);
        knowTheGame();
        loadSmallLevels(levelFile({}));
    }
    void TearDown() override {
        BreakoutTest::TearDown();
        g_KPNoteMaker.release();
    }
    static void knowTheGame() {
        g_Setting.IncreaseGameCount(HelloWorld::kGameType);
        g_Setting.IncreaseGameCount(HelloWorld::kGameType);
        g_Setting.setHideTutorialWhenNextPlay(HelloWorld::kGameType);
    }
    static void loadSmallLevels(const std::string& bytes) {
        g_KPNoteMaker.release();
        g_KPNoteMaker.loadFromData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
    // Enters the first game's scene; the round stands in state 0 with its ball on the catcher.
    HelloWorld* enterSmall() {
        holdRequests();
        m_small = HelloWorldScene::create();
        if (!m_small) return nullptr;
        eng::Director::getInstance()->runWithScene(m_small);
        eng::test::stepFrames(1, gameuitest::kDt);
        return static_cast<HelloWorld*>(m_small->getGameLayer());
    }
    // Play with the levels' first set placed and the ball parked where it touches nothing.
    HelloWorld* playSmall(const std::vector<std::vector<Grid>>& levels) {
        loadSmallLevels(levelFile(levels));
        HelloWorld* game = enterSmall();
        if (!game) return nullptr;
        toPlay(game);
        park(game);
        placeLevel(game);
        frames(1);
        return game;
    }

    HelloWorldScene* m_small = nullptr;
};

} // namespace breakouttest
