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
        knowsTheGame(HelloWorld::kGameType);
        useLevels(levelFile({}));
    }
    void TearDown() override {
        BreakoutTest::TearDown();
        g_KPNoteMaker.release();
    }
    void useLevels(const std::string& bytes) override { loadLevels(bytes, g_KPNoteMaker); }
    KP2HelloWorldScene* makeScene() override { return HelloWorldScene::create(); }
};

} // namespace breakouttest
