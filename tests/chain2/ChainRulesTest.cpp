// The chain on hand-laid parts along the straight path y = 400 (distance d stands at x = d):
// insertion, the burst after landing, gaps that roll back and join with the bind bonus and
// recoil, the four specials, the end of the path, the refill and the help rules.
#include "tests/chain2/Chain2Fixture.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/games/chain2/ZM2Obstacle.h"

namespace {
using namespace zm2test;

// Plays whole chain frames over hand-laid parts, in the fixed order fast forward, movement,
// collision, explosion, binding and detonation. That order decides when things show: a shot put in
// by the collision step starts to push the chain only in the next frame, and a gap closed by the
// bind step can burst only in the frame after. A hit leads to an insertion or to a special's
// effect, a landed shot to a burst, and a burst to a gap that may roll back. Some tests call a
// single step instead, to check the end of the path, the refill, the help rules or the obstacles
// alone.
TEST_F(ZM2Test, AShotFromBehindGoesBeforeTheHitBubbleWhichSlidesOnByOnePitch) {
    ZM2GameLayer* g = bare();
    const auto part = lay(g, {1, 2, 3}, 100);
    ZM2Bubble* shot = flying(g, 1, eng::Point(95, 410));
    chainFrame(g);
    ASSERT_EQ(g->getBullet(), nullptr);
    EXPECT_EQ(typesOf(g), (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(g->getChain().front(), shot);
    EXPECT_FLOAT_EQ(shot->getDistance(), 100) << "the same distance as the hit bubble";
    EXPECT_EQ(shot->getBindNext(), part[0]);
    EXPECT_EQ(part[0]->getPrev(), shot);
    // 42 of store used up as 10, 10, 10, 10, 2.
    for (int i = 0; i < 4; ++i) chainFrame(g);
    // After four steps of 10 the bubble is at 140, and the last step covers just the 2 that
    // remain.
    EXPECT_LT(part[0]->getDistance(), 142);
    chainFrame(g);
    EXPECT_FLOAT_EQ(part[0]->getDistance(), 142);
    EXPECT_FLOAT_EQ(part[2]->getDistance(), 226);
    EXPECT_FALSE(shot->getStacking()) << "landed on its place";
    EXPECT_EQ(g->getScore(), 0u) << "a run of two does not burst";
}

TEST_F(ZM2Test, ARunOfThreeBurstsOnceTheShotHasLandedNotInTheFrameOfTheHit) {
    ZM2GameLayer* g = bare();
    lay(g, {2, 1, 1, 1, 3}, 100);
    clearSounds();
    // At x = 190 the shot is ahead of the bubble at 184, in the middle of the blue run.
    flying(g, 1, eng::Point(190, 405));
    chainFrame(g);
    ASSERT_EQ(g->getChain().size(), 6u);
    EXPECT_EQ(g->getScore(), 0u) << "still flying to its place";
    // The frame of the hit counts as the first, and the limit of 20 stops the loop if no burst
    // ever comes.
    int frames = 1;
    while (g->getScore() == 0 && frames < 20) chainFrame(g), ++frames;
    EXPECT_GT(frames, 2);
    EXPECT_EQ(g->getScore(), 4u * 100) << "four blue bubbles at unit 100";
    EXPECT_EQ(typesOf(g), (std::vector<int>{2, 3}));
    EXPECT_EQ(g->getComboCount(), 1);
    EXPECT_EQ(effects("Match_08"), 1);
    // Burst bubbles leave the chain at once but stay in this list while their animation shows.
    EXPECT_EQ(g->getBursting().size(), 4u) << "showing their burst for half a second";
    step(40);
    EXPECT_TRUE(g->getBursting().empty()) << "back to the pool";
}

TEST_F(ZM2Test, AGapBetweenTwoBlueEdgesRollsBackJoinsWithTheBindBonusAndRecoils) {
    ZM2GameLayer* g = bare();
    g->setTuning(10, 600, 500);   // no burst: the recoil can be watched
    const auto rear = lay(g, {2, 1, 1}, 100);
    const auto front = lay(g, {1, 1, 3}, 300);
    clearSounds();
    int frames = 0;
    while (!rear[2]->getBindNext() && frames < 20) chainFrame(g), ++frames;
    ASSERT_EQ(rear[2]->getBindNext(), front[0]);
    // The gap to close is 300 - 226 = 74: seven steps of 10 reach 230, and the eighth is cut to
    // the last 4.
    EXPECT_EQ(frames, 8) << "10 a frame from 300 until it meets 184 + 42";
    EXPECT_EQ(effects("REVERSELINE_02"), 1);
    EXPECT_EQ(effects("BUBBLEDASH"), 1);
    EXPECT_FALSE(front[0]->getReverse());
    EXPECT_TRUE(rear[2]->getBindBonus());
    EXPECT_FLOAT_EQ(front[0]->getDistance(), 226);
    // The rear part recoils by 20 + 18 + ... + 2 = 110 and the part ahead follows it.
    for (int i = 0; i < 12; ++i) chainFrame(g);
    EXPECT_FLOAT_EQ(rear[0]->getDistance(), 100 - 110);
    // Six bubbles with no gap left are five pitches from end to end, so the front one stands at
    // -10 + 210 = 200.
    EXPECT_FLOAT_EQ(front[2]->getDistance(), 100 - 110 + 5 * 42);
    EXPECT_FALSE(rear[2]->getBindBonus()) << "a run too short for a burst loses the bonus";
}

TEST_F(ZM2Test, AChainReactionScoresTheJoinWithItsBindBonus) {
    ZM2GameLayer* g = bare();
    lay(g, {2, 1, 1}, 100);
    lay(g, {1, 1, 3}, 300);
    for (int i = 0; i < 12; ++i) chainFrame(g);
    // The join makes a run of four at 100 each, and the bonus of 500 is added once for the whole
    // burst.
    EXPECT_EQ(g->getScore(), 4u * 100 + 500);
    EXPECT_EQ(typesOf(g), (std::vector<int>{2, 3}));
    EXPECT_TRUE(g->getBonusScore()->isVisible());
}

TEST_F(ZM2Test, GapsOfTwoColoursStayAndGapsBesideASpecialRollBack) {
    ZM2GameLayer* g = bare();
    lay(g, {1, 1}, 100);
    const auto pink = lay(g, {2, 2}, 300);
    for (int i = 0; i < 5; ++i) chainFrame(g);
    EXPECT_FLOAT_EQ(pink[0]->getDistance(), 300);
    EXPECT_FALSE(pink[0]->getReverse());
    g->pushBubbleToMgr();
    lay(g, {1, 1}, 100);
    const auto bomb = lay(g, {5, 2}, 300);
    for (int i = 0; i < 5; ++i) chainFrame(g);
    // Five steps of 10 from 300. The meeting point is 142 + 42 = 184, so the bomb is still rolling
    // when this is checked.
    EXPECT_FLOAT_EQ(bomb[0]->getDistance(), 250);
}

TEST_F(ZM2Test, EachSpecialDoesItsOwnThingWhenHit) {
    ZM2GameLayer* g = bare();
    const int mag[4] = {1, 2, 3, 4}, time[4] = {0, 5, 5, 5}, combo[4] = {50, 50, 50, 50};
    g->setFeverTable(mag, time, combo, 100, 100);   // no fever (and no fever bubble) in between
    struct Bomb {
        std::vector<int> types;
        float bombAt;
        size_t burst;
    } bombs[] = {{{1, 2, 5, 3, 4}, 184, 5}, {{1, 5, 3, 4}, 142, 4}};
    for (const Bomb& c : bombs) {
        g->pushBubbleToMgr();
        lay(g, c.types, 100);
        flying(g, 1, eng::Point(c.bombAt, 450));
        chainFrame(g);
        EXPECT_TRUE(g->getChain().empty());
        EXPECT_EQ(g->getBursting().size(), c.burst);
        EXPECT_TRUE(g->getSpecials().empty());
        // Lets the burst list empty, or these bubbles would be counted in the next case.
        step(40);
    }
    // A rainbow bomb with blue and green tied bursts every shown blue bubble.
    g->pushBubbleToMgr();
    const auto rainbow = lay(g, {1, 4, 1, 4, 6, 2}, 100);
    flying(g, 3, eng::Point(268, 450));
    chainFrame(g);
    // Two blue and two green tie, so the lower type goes, along with the rainbow bomb at 268.
    EXPECT_EQ(typesOf(g), (std::vector<int>{4, 4, 2}));
    EXPECT_TRUE(rainbow[0]->getRainbowExplode());
    // A paint bubble hit by a pink shot turns seven bubbles pink; the next loaded one is pink.
    g->pushBubbleToMgr();
    lay(g, {1, 1, 3, 3, 7, 4, 4, 1, 2}, 100);
    flying(g, 2, eng::Point(268, 450));
    chainFrame(g);
    // The paint bubble at index 4 reaches three places each way, indexes 1 to 7. The last bubble
    // was pink already, so eight pink ones show.
    EXPECT_EQ(typesOf(g), (std::vector<int>{1, 2, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(g->getNextBulletType(), 2);
    EXPECT_TRUE(g->getPaintEffect(2)->isVisible());
    EXPECT_EQ(g->getChain()[1]->getPrev(), g->getChain()[0]) << "the links follow the new bubbles";
    EXPECT_EQ(g->getChain()[8]->getBindPrev(), g->getChain()[7]);
    chainFrame(g);
    EXPECT_EQ(g->getChain().size(), 9u) << "painted bubbles do not burst by themselves";
    // A return bubble bursts and moves the whole chain back 1000 at 20 a frame.
    g->pushBubbleToMgr();
    const auto back = lay(g, {1, 2, 8, 3}, 500);
    flying(g, 1, eng::Point(584, 450));
    chainFrame(g);
    EXPECT_TRUE(g->isFastForward());
    // The return starts in the frame after the hit, as the fast forward step comes before the
    // collision step. The gap left by the burst bubble lies between 2 and 3, so it doesn't roll
    // back and disturb the distances.
    for (int i = 0; i < 50; ++i) chainFrame(g);
    EXPECT_FLOAT_EQ(back[0]->getDistance(), 500 - 1000) << "fifty steps of 20";
    // One more frame lets the fast forward end, and it must not move the chain any further.
    chainFrame(g);
    EXPECT_FALSE(g->isFastForward());
    EXPECT_FLOAT_EQ(back[0]->getDistance(), 500 - 1000);
    EXPECT_EQ(typesOf(g), (std::vector<int>{1, 2, 3}));
}

TEST_F(ZM2Test, TheEndWarnsOnceAndTheFinishPullsTheChainBackAsAMiss) {
    ZM2GameLayer* g = bare();
    lay(g, {1, 2}, 1560);
    clearSounds();
    g->frameBubble(0);   // 1602 >= 80 % of 2000
    // The front bubble itself is turned into a return bubble.
    EXPECT_EQ(typesOf(g), (std::vector<int>{1, 8}));
    EXPECT_EQ(effects("E_ITEM_BACK_01"), 1);
    EXPECT_FALSE(g->isEndWarningArmed());
    g->setScoreUnit(400);   // progress to lose
    // Puts the front bubble on the very end of the path, which is 2000 long.
    g->chain().back()->setDistance(2000);
    g->frameBubble(0);
    EXPECT_EQ(typesOf(g), (std::vector<int>{1, 8})) << "the warning fires once a round";
    EXPECT_TRUE(g->isFastForward());
    // A negative amount moves the chain backwards; the refill uses a positive one to rush it
    // forward.
    EXPECT_FLOAT_EQ(g->getFastForwardLeft(), -1800);
    EXPECT_EQ(g->getScoreUnit(), 100u) << "the combo is lost";
    EXPECT_EQ(effects("E_MISS"), 1);
}

TEST_F(ZM2Test, TheRefillRushesInWhatIsMissingAndTheHelpRulesMakeRainbows) {
    ZM2GameLayer* g = bare();
    g->setRegen(11, 25);
    // The shared set-up puts the refill off with a huge delay, so it has to be let in again here.
    g->setBuildDelay(0);
    lay(g, std::vector<int>(8, 1), 600);
    clearSounds();
    g->checkRebuild();
    // Eight bubbles are below the lower limit of 11, so the chain is filled towards 25: 17 pitches
    // of 42, or 714.
    EXPECT_FLOAT_EQ(g->getFastForwardLeft(), 17 * 42) << "25 - 8 shown";
    EXPECT_EQ(g->getChain().size(), 8u + 6u) << "one level-0 pattern";
    EXPECT_EQ(effects("SPEEDLINE"), 1);
    // A help rule in the last 30 s for a weak score: two rainbow bombs nearest the end.
    g->newbieRules().push_back(ZM2GameLayer::sNEWBIE{30, 5000, 2, false});
    g->checkNewbie();
    EXPECT_EQ(g->getSpecials().size(), 0u) << "60 s left";
    // Takes the clock from 60 s to 29 s, just inside the rule's last 30.
    g->updateTime(31);
    g->checkNewbie();
    EXPECT_EQ(g->getSpecials().size(), 2u);
    // The back of the list is the bubble furthest along the path, so the rainbow bombs come in at
    // the front of the chain.
    EXPECT_EQ(g->getChain().back()->getType(), 6);
    EXPECT_TRUE(g->newbieRules()[0].done);
}

TEST_F(ZM2Test, AnObstacleUpTakesTheShotAsAMissOnlyOnceItBlocks) {
    ZM2GameLayer* g = bare();
    ZM2Obstacle* o = g->getObstacle(0);
    o->setPosition(eng::Point(240, 250));
    o->setAppear();
    flying(g, 1, eng::Point(240, 255));
    g->checkCollision();
    EXPECT_NE(g->getBullet(), nullptr) << "passes it during its appearance";
    // Reporting the end of the appearance by hand makes the obstacle block without stepping any
    // frames, so the shot is still at the same point.
    o->completedAnimationSequenceNamed("obt_appear");
    clearSounds();
    g->checkCollision();
    EXPECT_EQ(g->getBullet(), nullptr);
    // The obstacle that took the shot stops blocking as well.
    EXPECT_FALSE(o->getValid());
    EXPECT_EQ(effects("E_OBSTACLE_COL"), 1);
    // A shot that leaves the window is lost too.
    flying(g, 1, eng::Point(-5, 300));
    g->checkCollision();
    EXPECT_EQ(g->getBullet(), nullptr);
}

} // namespace
