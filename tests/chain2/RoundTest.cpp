// The second chain shooter's round: the chain rushing in under the banners, aiming and firing by
// touches, the scoring act with its start bonus, bind bonus and level change, the fever's
// obstacle waves, time-up and bought time.
#include "tests/chain2/Chain2Fixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/games/chain2/ZM2Guide.h"
#include "Classes/games/chain2/ZM2Obstacle.h"
#include "Classes/games/chain2/ZM2Player.h"

#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <vector>

namespace {
using namespace zm2test;

TEST_F(ZM2Test, TheChainRushesInUnderTheBannersAndTouchesCountOnlyFromGo) {
    // The scene is started by hand because this test needs the frames before go, while the banners
    // are still up.
    m_scene = ZM2GameScene::create();
    m_scene->retain();
    eng::Director::getInstance()->runWithScene(m_scene);
    ZM2GameLayer* g = game();
    step(30);
    ASSERT_FALSE(g->isPlaying());
    EXPECT_FALSE(g->getChain().empty()) << "built after the build delay, during \"ready\"";
    // The last element of the chain is its leading bubble. It is either still being rushed in or
    // already past the path's start.
    EXPECT_TRUE(g->isFastForward() || g->getChain().back()->getDistance() > 0);
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    // A full touch before go leaves no trace: the guide stays hidden and no shot is prepared.
    touches->touchBegan(0, eng::Point(240, 300));
    touches->touchEnded(0, eng::Point(240, 300));
    EXPECT_FALSE(g->getGuide()->isVisible());
    EXPECT_EQ(g->getBullet(), nullptr) << "nothing loaded before go";
    // The loop is bounded, so a round that does not start fails at the next check instead of
    // hanging the test.
    for (int i = 0; i < 300 && !g->isPlaying(); ++i) step();
    ASSERT_TRUE(g->isPlaying());
    // The first bubble is loaded by a frame of play, so go itself is not enough and one more frame
    // is needed.
    step();
    ASSERT_NE(g->getBullet(), nullptr);
    EXPECT_EQ(g->pool().countMade(1), 25 + 0 * 1) << "the pool is full at go and not grown";
    // A drag from the shooter toward the chain fires along the guide.
    touches->touchBegan(0, eng::Point(240, 100));
    touches->touchMoved(0, eng::Point(240, 300));
    EXPECT_TRUE(g->getGuide()->isVisible());
    // The finger is straight above the shooter, 200 up, which is -180 in the guide's measure from
    // straight down.
    EXPECT_NEAR(g->getGuide()->getAngle(), -180, 1e-3);
    touches->touchEnded(0, eng::Point(240, 300));
    EXPECT_FALSE(g->getGuide()->isVisible());
    EXPECT_TRUE(g->isShooting());
    // The sound count adds up over the whole test, so a count that stays at 1 further down means
    // that no second shot was fired.
    EXPECT_EQ(effects("E_CANNON"), 1);
    // Lifting the finger again while it flies does nothing.
    touches->touchBegan(0, eng::Point(240, 100));
    touches->touchEnded(0, eng::Point(300, 300));
    EXPECT_EQ(effects("E_CANNON"), 1);
    // A release on the shooter itself gives no direction and fires nothing.
    for (int i = 0; i < 120 && g->isShooting(); ++i) step();
    step();
    ASSERT_NE(g->getBullet(), nullptr);
    touches->touchBegan(0, eng::Point(240, 100));
    touches->touchEnded(0, eng::Point(240, 100));
    EXPECT_FALSE(g->isShooting());
    EXPECT_EQ(effects("E_CANNON"), 1);
}

TEST_F(ZM2Test, ThePaintBurstsAreBuiltBehindTheBannersNotInTheEntryFrame) {
    m_scene = ZM2GameScene::create();
    m_scene->retain();
    eng::Director::getInstance()->runWithScene(m_scene);
    ZM2GameLayer* g = game();
    // Stops at the first frame in which the guide exists, the frame of the entry itself. Stepping
    // any further could let the bursts be built and spoil the null checks.
    for (int i = 0; i < 5 && !g->getGuide(); ++i) step();
    ASSERT_NE(g->getGuide(), nullptr) << "the entry has run";
    for (int colour = 1; colour <= 4; ++colour) EXPECT_EQ(g->getPaintEffect(colour), nullptr) << colour;
    step(5);
    ASSERT_FALSE(g->isPlaying());
    for (int colour = 1; colour <= 4; ++colour) {
        ASSERT_NE(g->getPaintEffect(colour), nullptr) << colour;
        // The bursts are already children of the layer but hidden, so building them early shows
        // nothing under the banners.
        EXPECT_FALSE(g->getPaintEffect(colour)->isVisible()) << colour;
        EXPECT_EQ(g->getPaintEffect(colour)->getParent(), g);
    }
}

TEST_F(ZM2Test, AScoringActCountsOnceAndAddsTheBindBonus) {
    ZM2GameLayer* g = bare();
    // In fever state 0 the act is worth the second entry of mag, 2. The first entry, 1, is for
    // play without a fever.
    const int mag[4] = {1, 2, 3, 4}, time[4] = {0, 5, 5, 5}, combo[4] = {3, 10, 10, 10};
    g->setFeverTable(mag, time, combo, 100, 100);
    g->setFeverStateForTest(0);
    g->setComboCount(3);
    g->setScoreUnit(300);
    const auto run = lay(g, {1, 1, 1, 1}, 100);
    // One bubble of the four carries the bind bonus, so it must be added once for the act and not
    // once per bubble.
    run[1]->setBindBonus(true);
    for (ZM2Bubble* b : run) b->setForcedExplode(true);
    // The two steps are called by hand in the order check, then detonate, so exactly one act is
    // counted with no other frame work in between.
    g->checkExplode();
    g->frameDetonate();
    // 4 bubbles x 300 x 2 = 2400, and the bind bonus of 500 comes on top without being doubled:
    // 2900.
    EXPECT_EQ(g->getScore(), 4u * 300 * 2 + 500);
    EXPECT_EQ(g->getComboCount(), 4);
    // The unit rises by 100 only after the act has been scored, which is why the bubble below
    // still shows 300.
    EXPECT_EQ(g->getScoreUnit(), 400u);
    EXPECT_EQ(run[0]->getZunkPoint(), 300);
    EXPECT_EQ(run[0]->getMultiplier(), 2);
    EXPECT_EQ(effects("Match_FEVER_01"), 1);
}

TEST_F(ZM2Test, TheStartBonusScoresTheFirstBurstOnly) {
    ZM2GameLayer* g = bare();
    g->setStartBonus(200);
    for (int round = 0; round < 2; ++round) {
        const auto run = lay(g, {2, 2, 2}, 100);
        for (ZM2Bubble* b : run) b->setForcedExplode(true);
        g->checkExplode();
        g->frameDetonate();
    }
    // The first act pays 200 for each of its three bubbles, 600, and the second 300 each, 900, so
    // 1500 in all. The start bonus is used up by the first act and reads 0 afterwards.
    EXPECT_EQ(g->getScore(), 3u * 200 + 3u * 300);
    EXPECT_EQ(g->getStartBonus(), 0);
}

TEST_F(ZM2Test, ALevelChangeBringsItsSpecialObstaclesAndAFasterChain) {
    ZM2GameLayer* g = bare();
    // Four bubbles of alternating types stay behind as the chain, so there is something left to
    // receive the special bubble once the three acts have burst their own.
    lay(g, {3, 4, 3, 4}, 400);
    clearSounds();
    // Each act gets a separate run of three, at 1000, 1200 and 1400. The third act is the one that
    // brings the level change.
    for (int act = 0; act < 3; ++act) {
        const auto run = lay(g, {1, 1, 1}, 1000 + 200 * act);
        for (ZM2Bubble* b : run) b->setForcedExplode(true);
        g->checkExplode();
        g->frameDetonate();
    }
    ASSERT_EQ(g->getFeverState(), 0);
    EXPECT_EQ(g->getLevel(), 1);
    // The chain is kept from rear to lead, so front() is the bubble furthest behind.
    EXPECT_EQ(g->getChain().front()->getType(), 5) << "a bomb at the rear";
    EXPECT_EQ(g->getSpecials().size(), 1u);
    EXPECT_TRUE(g->getFeverBackground()->isVisible());
    EXPECT_TRUE(g->getPlayer()->isFever());
    EXPECT_EQ(g->getObstacleTimers(), (std::vector<float>{1.0f, 5.0f}));
    EXPECT_FLOAT_EQ(g->getFeverTimeLeft(), 5);
    // The waves: one group 1 s after the change and the other 4 s later.
    for (int i = 0; i < 61; ++i) g->frameObstacle(gameuitest::kDt);
    // The sum accepts either group as the first one, as the order in which they come up is not
    // fixed.
    const int up = (g->getObstacle(0)->getArt()->isVisible() ? 1 : 0) + (g->getObstacle(1)->getArt()->isVisible() ? 1 : 0);
    EXPECT_EQ(up, 1);
    EXPECT_EQ(effects("MOLELINE_02"), 1);
    for (int i = 0; i < 240; ++i) g->frameObstacle(gameuitest::kDt);
    EXPECT_TRUE(g->getObstacle(0)->getArt()->isVisible());
    EXPECT_TRUE(g->getObstacle(1)->getArt()->isVisible());
    EXPECT_EQ(effects("MOLELINE_02"), 2);
    // The fever's end: the groups can come up again, the background goes.
    g->updateTime(5.1f);
    EXPECT_EQ(g->getFeverState(), -1);
    EXPECT_FALSE(g->getFeverBackground()->isVisible());
    EXPECT_FALSE(g->obstacleGroups(0)[0].used);
    EXPECT_EQ(g->getLevel(), 1) << "the chain level stays";
}

TEST_F(ZM2Test, TimeUpFreezesTheLayerAndBoughtTimeRestartsItWithTheChainKept) {
    ZM2GameLayer* g = enter();
    ASSERT_TRUE(g->isPlaying());
    const float before = g->getGameTime();
    g->Update(0.25f);
    EXPECT_FLOAT_EQ(g->getGameTime(), before) << "a long frame is dropped whole";
    step(60);
    // Puts the clock at 0.05 s, so time runs out within the ten frames allowed below.
    g->initGameTimer(0.05f, 0);
    for (int i = 0; i < 10 && !g->isRoundOver(); ++i) step();
    ASSERT_TRUE(g->isRoundOver());
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), 31);
    ASSERT_FALSE(g->getChain().empty());
    // The pointer is used again after the purchase. That works only because bought time keeps the
    // same bubbles instead of building a new chain.
    ZM2Bubble* lead = g->getChain().back();
    const float at = lead->getDistance();
    step(30);
    EXPECT_FLOAT_EQ(lead->getDistance(), at) << "the chain froze";
    const size_t length = g->getChain().size();
    g->onTimePurchased();
    EXPECT_EQ(g->getFeverState(), 2) << "the level of 99 acts";
    EXPECT_EQ(g->getChain().size(), length);
    // Bought time does not resume play at once, so the test waits, for a limited number of frames,
    // until the round is playing again.
    for (int i = 0; i < 300 && !g->isPlaying(); ++i) step();
    EXPECT_TRUE(g->isPlaying());
    step(10);
    EXPECT_NE(lead->getDistance(), at) << "the frame function runs again";
}

// The bubbles worth a shot are named for a scripted player only when the host asks, never by
// the round's frames.
TEST_F(ZM2Test, FramesOfPlayNameNoBubbleForTheHostUntilItAsksOnce) {
    ZM2GameLayer* g = enter();
    ASSERT_TRUE(g->isPlaying());
    // The counter is shared between tests, so it is cleared before the frames that are to be
    // counted.
    eng::HostAim::resetCalls();
    step(120);
    // With an empty chain the check for no names would prove nothing, so there must be bubbles
    // first.
    ASSERT_FALSE(typesOf(g).empty());
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"zm2_target", "zm2_bubble", "zm2_pivot"}), 0) << "a frame named the chain";
    EXPECT_EQ(eng::HostAim::calls("ZM2GameScene"), 0);
    ASSERT_TRUE(eng::test::askHostAim());
    EXPECT_EQ(eng::HostAim::calls("ZM2GameScene"), 1);
    // Each bubble of the chain gets exactly one of the two names, so together they add up to the
    // chain's length.
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"zm2_target", "zm2_bubble"}), static_cast<int>(typesOf(g).size()));
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"zm2_pivot"}), 1);
}

// A bubble that bursts between two asks plays its burst where it stood, off the chain: the next
// ask names it a plain bubble, so the player's next shot goes to the chain, not to a burst.
TEST_F(ZM2Test, ABubbleBurstSinceTheLastAskIsNoLongerATarget) {
    ZM2GameLayer* g = enter();
    ASSERT_TRUE(g->isPlaying());
    step(120);
    // The targets are picked by the type of the loaded bubble, so one has to be loaded before the
    // ask.
    ASSERT_NE(g->getBullet(), nullptr);
    ASSERT_TRUE(eng::test::askHostAim());
    const std::vector<eng::Node*> targets = eng::test::nodesNamed(m_scene, "zm2_target");
    ASSERT_FALSE(targets.empty());
    // Bursting the loaded type takes exactly the bubbles just named as targets.
    g->explodeType(g->getBullet()->getType());
    // Two frames are enough to take the bubbles off the chain but too few for their bursts to end,
    // so the nodes are still on the layer and can be asked about.
    step(2);
    const auto& chain = g->getChain();
    for (eng::Node* t : targets) {
        ASSERT_EQ(std::count(chain.begin(), chain.end(), t), 0) << "the burst took it off the chain";
        ASSERT_EQ(t->getParent(), g) << "it still plays its burst";
    }
    ASSERT_TRUE(eng::test::askHostAim());
    for (eng::Node* t : targets) EXPECT_EQ(t->getName(), "zm2_bubble");
    const ZM2Bubble* bullet = g->getBullet();
    for (eng::Node* t : eng::test::nodesNamed(m_scene, "zm2_target")) {
        const ZM2Bubble* b = dynamic_cast<ZM2Bubble*>(t);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(std::count(chain.begin(), chain.end(), b), 1) << "only the chain's bubbles are targets";
        EXPECT_TRUE(b->isShow());
        // Checked inside the loop because a loaded bubble is required only if there are targets;
        // with none loaded there may be none.
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(b->getType(), bullet->getType());
    }
}

} // namespace
