// The chain's play on small hand-laid lines: matches, gaps and their chain reactions, the special
// bubbles, scoring and fever, obstacles and misses.
#include "tests/chain/ChainFixture.h"

#include <algorithm>

namespace chaintest {
namespace {

// Lays short chains by hand and calls the round's steps one at a time, so each rule is checked
// without a running clock. Most tests follow one path: lay the bubbles, bring in a shot or set a
// flag, let checkCollision or checkBind change the line, then let an explosion frame score and
// remove what was caught. The flags on the bubbles carry the work between steps: an explodable
// bubble is a seed for a colour match, and a forced one goes whatever its neighbours are. The
// tests watch the line, the list of specials, the pool and the sounds together, since one hit
// changes several of them.
class ChainRules : public ChainTest {
protected:
    // One explosion frame of whatever is forced or matched now.
    static void explode(ZMGameMain* main) {
        // Fills the list of detonations from the flags; the call after it scores that list and
        // takes the bubbles out of the line, so the two can't be swapped.
        main->checkExplode();
        main->frameDetonate();
    }
    static bool listed(const std::vector<ZMBubble*>& list, const ZMBubble* b) {
        return std::find(list.begin(), list.end(), b) != list.end();
    }
};

TEST_F(ChainRules, ThreeOfAColourExplodeTwoDoNotAndASeedIsLookedAtOnce) {
    ZMGameMain* main = bareMain();
    ASSERT_NE(main, nullptr);
    std::vector<ZMBubble*> g = lay(main, {3, 1, 1, 2, 2, 4}, 100);
    // The run round this seed is only g[1] and g[2], one short of a match, so the flag is cleared
    // and the seed isn't tried again.
    g[2]->setExplodable(true);   // a pair: dropped
    g[4]->setExplodable(true);   // waits for the next frame: one seed a frame
    main->checkExplode();
    EXPECT_TRUE(main->getDetonations().empty());
    EXPECT_FALSE(g[2]->getExplodable());
    EXPECT_TRUE(g[4]->getExplodable());

    // A third blue shot in between: the group is the seed, then back, then ahead.
    ZMBubble* bullet = shootFrom(main, 1, eng::Point(g[2]->getPositionX() + 5, 570), eng::Point(g[2]->getPositionX() + 5, 600));
    main->checkCollision();
    // Clearing the flag by hand skips the slide into place, so the shot can be the seed at once.
    bullet->setStacking(false);   // arrived
    // Only one seed is looked at in a call, so this older one must go for the shot to be the one
    // examined.
    g[4]->setExplodable(false);
    main->checkExplode();
    ASSERT_EQ(main->getDetonations().size(), 3u);
    EXPECT_EQ(main->getDetonations()[0], bullet);
    main->frameDetonate();
    EXPECT_EQ(main->getScore(), 300);   // zunk 1: 100 x 1 each
    EXPECT_EQ(typesOf(main), (std::vector<int>{3, 2, 2, 4}));
    // The two kinds of link differ here: getNext still leads across the gap to g[3], while
    // getBindNext is null because the bubbles no longer touch.
    EXPECT_EQ(g[0]->getBindNext(), nullptr);   // a gap where they were
    EXPECT_EQ(g[0]->getNext(), g[3]);
    EXPECT_EQ(effectCount("Match_08"), 1);
}

TEST_F(ChainRules, AForcedBubbleInAMatchExplodesAndScoresOnce) {
    ZMGameMain* main = bareMain();
    ASSERT_NE(main, nullptr);
    std::vector<ZMBubble*> g = lay(main, {2, 2, 2}, 100);
    // This bubble is caught twice, by force and as part of the run round g[1]. Counted twice it
    // would make 400 instead of 3 x 100 = 300.
    g[0]->setForcedExplode(true);
    g[1]->setExplodable(true);
    explode(main);
    EXPECT_EQ(main->getScore(), 300);
    EXPECT_TRUE(main->getLine().empty());
    eng::test::stepFrames(40, kDt);   // the explosions end: each bubble back in the pool once
    // A bubble returned twice would push the idle count over 20, and one never returned would
    // leave it below.
    EXPECT_EQ(main->getPool().countIdle(2), 20u);
}

TEST_F(ChainRules, ASameColourGapClosesIntoAChainReactionAndAnotherWaits) {
    ZMGameMain* main = bareMain();
    ASSERT_NE(main, nullptr);
    std::vector<ZMBubble*> a = lay(main, {3, 1, 1}, 100);
    // Laid unbound: the first part ends at 184 and this one starts at 260, with the same colour on
    // both sides of the gap.
    std::vector<ZMBubble*> b = lay(main, {1, 2}, 260, false);
    for (int i = 0; i < 3; ++i) {
        main->checkBind();
        // Each call moves the front part back by 10, so the three calls give 250, 240 and 230.
        EXPECT_FLOAT_EQ(b[0]->getDistance(), 250 - 10.0f * i);
        EXPECT_FLOAT_EQ(b[1]->getDistance(), b[0]->getDistance() + 42);   // its group follows
    }
    // The sound belongs to the start of the roll back, not to each step: three steps have passed
    // and it has played once.
    EXPECT_EQ(effectCount("REVERSELINE_02"), 1);
    main->checkBind();   // 220 would pass 184 + 42: closed at 226
    EXPECT_FLOAT_EQ(b[0]->getDistance(), 226);
    EXPECT_EQ(a[2]->getBindNext(), b[0]);
    EXPECT_FALSE(b[0]->getReverse());
    // Closing the gap makes the edge bubble a seed, which is how a join turns into a chain
    // reaction without a new shot.
    EXPECT_TRUE(a[2]->getExplodable());
    EXPECT_FLOAT_EQ(a[1]->getVelocityStore(), -20);   // the recoil of the chain behind
    EXPECT_FLOAT_EQ(a[0]->getVelocityStore(), -20);
    EXPECT_FLOAT_EQ(a[2]->getVelocityStore(), 0);
    EXPECT_EQ(effectCount("BUBBLEDASH"), 1);
    explode(main);
    // The run was a[1], a[2] and b[0], two from one part and one from the other, so only the outer
    // 3 and 2 are left.
    EXPECT_EQ(typesOf(main), (std::vector<int>{3, 2}));
    EXPECT_EQ(main->getScore(), 300);

    // Different colours on the two sides: the far side waits for the push.
    ZMBubble* far = add(main, 4, 400, false);
    // The line is now 3, 2, 4 with gaps between; no gap has equal colours on its sides, so five
    // calls move nothing and start no new roll back sound.
    for (int i = 0; i < 5; ++i) main->checkBind();
    EXPECT_FLOAT_EQ(far->getDistance(), 400);
    EXPECT_EQ(effectCount("REVERSELINE_02"), 1);
}

TEST_F(ChainRules, ABombTakesTwoBoundBubblesEachSideUpToAGap) {
    ZMGameMain* main = bareMain();
    ASSERT_NE(main, nullptr);
    lay(main, {1, 2, 3, 4}, 100);
    main->addBubble(ZMBubble::kBomb);   // at 58, bound before the front
    ASSERT_EQ(main->getSpecials().size(), 1u);
    ZMBubble* bomb = main->getSpecials()[0];
    // One pitch of 42 behind the first laid bubble at 100.
    EXPECT_FLOAT_EQ(bomb->getDistance(), 58);
    shootFrom(main, 4, eng::Point(48, 610), eng::Point(48, 560));
    main->checkCollision();
    EXPECT_EQ(effectCount("BOMBLINE_02"), 1);
    // The bomb leaves the list of specials on the hit itself, before the explosion frame runs.
    EXPECT_TRUE(main->getSpecials().empty());
    EXPECT_EQ(main->getBullet(), nullptr);
    explode(main);
    // Nothing lies behind the bomb, so it takes only the two ahead, 1 and 2. With the bomb itself
    // that is three bubbles, hence 300.
    EXPECT_EQ(typesOf(main), (std::vector<int>{3, 4}));
    EXPECT_EQ(main->getScore(), 300);
}

TEST_F(ChainRules, ARainbowBombTakesTheMostShownColourLowerOnATie) {
    ZMGameMain* main = bareMain();
    ASSERT_NE(main, nullptr);
    lay(main, {4, 1, 4, 1, 4, 1, 3}, 100);
    main->addBubble(ZMBubble::kRainbow);
    ZMBubble* rainbow = main->getSpecials()[0];
    // Colours 1 and 4 are both shown three times, and the tie goes to the lower number.
    EXPECT_EQ(main->rainbowColour(), 1);
    shootFrom(main, 3, rainbow->getPosition() + eng::Point(0, 30), rainbow->getPosition());
    main->checkCollision();
    EXPECT_EQ(effectCount("E_Match_Bomb_04"), 1);
    EXPECT_TRUE(rainbow->getForcedExplode());
    int caught = 0;
    for (ZMBubble* b : main->getLine())
        if (b->getForcedExplode() && b != rainbow) {
            EXPECT_EQ(b->getType(), 1);
            EXPECT_TRUE(b->getRainbowExplode());
            ++caught;
        }
    EXPECT_EQ(caught, 3);
    // The rainbow bomb is at index 0 and a 4 at index 1, so index 2 is the first blue. The pointer
    // is taken now because the explosion removes the bubble from the line.
    ZMBubble* blue = main->getLine()[2];
    explode(main);
    EXPECT_EQ(sequenceOf(blue->getMainNode()), "line_rainbow");
    // Three blue bubbles and the rainbow bomb itself, at 100 each.
    EXPECT_EQ(main->getScore(), 400);
}

TEST_F(ChainRules, PaintOverASpecialLeavesNoPooledBubbleListed) {
    // Stretches of one bubble, so a paint bubble can come in next to a rainbow bomb.
    useScript(straightScript().replace(straightScript().find("\"bubble\""), std::string::npos,
                                       "\"bubble\":[{\"level\":0,\"pattern\":[1]},{\"level\":1,\"pattern\":[1]},"
                                       "{\"level\":2,\"pattern\":[1]},{\"level\":3,\"pattern\":[1]}]}"));
    ZMGameMain* main = bareMain();
    ASSERT_NE(main, nullptr);
    lay(main, {2, 3, 2, 3}, 300);
    main->addBubble(ZMBubble::kRainbow);   // 258
    main->addBubble(ZMBubble::kPaint);     // a stretch of one first: blue 216, paint 174
    ASSERT_EQ(typesOf(main), (std::vector<int>{7, 1, 6, 2, 3, 2, 3}));
    ZMBubble* paint = main->getLine()[0];
    ZMBubble* rainbow = main->getLine()[2];
    ZMBubble* lastPainted = main->getLine()[3];
    // Kept as a number, because painting can put another bubble in this place; the check below
    // reads whichever bubble then stands at index 3.
    const float at = lastPainted->getDistance();
    shootFrom(main, 4, paint->getPosition() + eng::Point(0, 40), paint->getPosition());
    main->checkCollision();

    EXPECT_EQ(effectCount("PAINTLINE_02"), 1);
    EXPECT_TRUE(main->getPaintEffect(4)->isVisible());
    EXPECT_EQ(main->getPaintEffect(4)->getPosition(), paint->getPosition());
    EXPECT_EQ(main->getPendingColour(), 4);
    // The paint bubble turns into the shot's colour itself, and so do the three ahead of it, the
    // rainbow bomb included.
    EXPECT_EQ(typesOf(main), (std::vector<int>{4, 4, 4, 4, 3, 2, 3}));
    EXPECT_TRUE(main->getSpecials().empty());
    EXPECT_EQ(rainbow->getParent(), nullptr);   // back in the pool, in no list
    EXPECT_EQ(main->getPool().countIdle(ZMBubble::kRainbow), 5u);
    const std::vector<ZMBubble*>& line = main->getLine();
    // Next, previous and bind links are all walked, as a neighbour still pointing at a bubble that
    // went back to the pool would show up here.
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        EXPECT_EQ(line[i]->getNext(), line[i + 1]) << i;
        EXPECT_EQ(line[i + 1]->getPrev(), line[i]) << i;
        EXPECT_EQ(line[i]->getBindNext(), line[i + 1]) << i;
    }
    EXPECT_FLOAT_EQ(line[3]->getDistance(), at);
    // A painted bubble comes in neither active nor as a seed, so painting alone sets off no match.
    EXPECT_FALSE(line[3]->getActive());
    EXPECT_FALSE(line[3]->getExplodable());

    // The painted run matches when a seed comes next to it.
    main->readyBullet();
    ASSERT_NE(main->getBullet(), nullptr);
    // The colour left pending by the paint hit decides the type of the next loaded bullet.
    EXPECT_EQ(main->getBullet()->getType(), 4);
    main->getLine()[0]->setExplodable(true);
    main->getLine()[0]->setActive(true);
    explode(main);
    EXPECT_EQ(typesOf(main), (std::vector<int>{3, 2, 3}));
}

TEST_F(ChainRules, ExplosionsScoreByTheCountAndFeverModeAndRaiseTheFever) {
    ZMGameMain* main = bareMain();
    ASSERT_NE(main, nullptr);
    std::vector<ZMBubble*> g = lay(main, {1, 2, 3, 4, 1, 2}, 100);
    main->setFeverCount(3);
    g[5]->setForcedExplode(true);
    explode(main);
    EXPECT_EQ(main->getScore(), 100);
    EXPECT_EQ(main->getFeverMode(), 0);
    EXPECT_FLOAT_EQ(main->getFeverTime(), 10);
    EXPECT_EQ(main->getLevel(), 1);
    // Entering the fever sets two waves of obstacles, due in 1 s and 5 s.
    EXPECT_EQ(main->getObstacleTimers(), (std::vector<float>{1, 5}));
    EXPECT_EQ(main->getLine().front()->getType(), ZMBubble::kBomb);
    EXPECT_EQ(main->getSpecials().size(), 1u);
    EXPECT_EQ(effectCount("Match_FEVER_01"), 1);
    EXPECT_FALSE(g_Setting.isShowTutorialWhenNextPlay(ZMGameMain::kGameType));

    // Half a second on, the count reaches 10: new waves at 1 s and 5 s, two obstacles each.
    main->frameAppear(0.5f);
    main->setFeverCount(9);
    g[4]->setForcedExplode(true);
    explode(main);
    EXPECT_EQ(main->getFeverMode(), 1);
    // Half a second had run off the old timers, so full values again show that the waves were set
    // anew on the change of mode.
    EXPECT_EQ(main->getObstacleTimers(), (std::vector<float>{1, 5}));
    main->frameAppear(1.0f);
    int up = 0;
    for (int i = 0; i < ZMGameMain::kObstacles; ++i)
        if (main->getObstacle(i)->getArt()->isVisible()) {
            // An obstacle may come up only if its own fever step is not above the current mode.
            EXPECT_LE(main->getObstacle(i)->getFever(), 1);
            ++up;
        }
    EXPECT_EQ(up, 2);
    EXPECT_EQ(effectCount("MOLELINE_01"), 1);

    // At the cap: 3000 a bubble, times 4 in fever mode 2 (a frame scores at the mode it
    // starts in).
    main->setFeverCount(20);
    g[3]->setForcedExplode(true);
    explode(main);
    ASSERT_EQ(main->getFeverMode(), 2);
    main->setZunkCount(30);
    // The explosion before this one also scored, so the gain is measured as a difference: 100 x 30
    // x 4 = 12000.
    const int before = main->getScore();
    g[2]->setForcedExplode(true);
    explode(main);
    EXPECT_EQ(main->getScore() - before, 12000);
    // The explosion would have raised the count, but it stays at 30.
    EXPECT_EQ(main->getZunkCount(), 30);
}

TEST_F(ChainRules, AMissCostsAShieldOrTheFeverButNothingAtZunkZero) {
    ZMGameMain* main = bareMain();
    ASSERT_NE(main, nullptr);
    lay(main, {1, 2, 3}, 100);
    main->setFeverCount(6);
    g_GameUILayer->setFeverMode(0, false);
    main->setShields(1);
    main->setZunkCount(0);
    main->resetCombo();
    // With the count at zero there is no run to lose, so the shield isn't spent.
    EXPECT_EQ(main->getShields(), 1);
    EXPECT_EQ(main->getFeverCount(), 6);

    main->setZunkCount(4);
    main->setLevel(2);
    main->resetCombo();   // the shield takes it
    EXPECT_EQ(main->getShields(), 0);
    // The shield is used up in place of the run, which goes on at 4.
    EXPECT_EQ(main->getZunkCount(), 4);
    main->resetCombo();
    EXPECT_EQ(main->getZunkCount(), 0);
    EXPECT_EQ(main->getLevel(), 0);
    EXPECT_EQ(main->getFeverCount(), 0);
    EXPECT_EQ(main->getFeverMode(), -1);
    // Of the three calls only the last, with a count to lose and no shield left, plays the miss.
    EXPECT_EQ(effectCount("E_MISS"), 1);
    EXPECT_EQ(sequenceOf(main->getPlayer()->getCharacter()), "line_miss");
}

TEST_F(ChainRules, AnObstacleBlocksOnlyOnceUpAndALostShotLeavesItsLeafAtTheEdge) {
    ZMGameMain* main = bareMain();
    ASSERT_NE(main, nullptr);
    main->setZunkCount(3);
    ZMObstacle* o = main->getObstacle(0);
    EXPECT_EQ(o->getPosition(), eng::Point(53, 385));
    o->setAppear();
    ZMBubble* bullet = shootFrom(main, 1, o->getPosition(), o->getPosition() + eng::Point(0, 1));
    main->checkCollision();
    EXPECT_TRUE(main->isInFlight());   // still appearing: the shot passes
    // Enough frames for the appearance to end, after which the obstacle is valid and blocks.
    eng::test::stepFrames(30, kDt);
    ASSERT_TRUE(o->getValid());
    bullet->setPosition(o->getPosition());
    main->checkCollision();
    EXPECT_FALSE(main->isInFlight());
    EXPECT_FALSE(o->getValid());
    EXPECT_EQ(effectCount("E_OBSTACLE_COL"), 1);
    // Hitting an obstacle counts as a miss: the count of 3 set at the start is lost.
    EXPECT_EQ(main->getZunkCount(), 0);

    struct Case {
        eng::Point at, leaf;
    };
    // The leaf is placed at the lost shot's position, with each axis held on its own within 0 to
    // 480 and 0 to 628. The last case is out on both, so (500, -5) becomes (480, 0).
    const Case cases[] = {{{100, 900}, {100, 628}}, {{-20, 300}, {0, 300}}, {{500, -5}, {480, 0}}};
    for (const Case& c : cases) {
        shootFrom(main, 2, c.at, c.at + eng::Point(0, 1));
        main->checkCollision();
        EXPECT_FALSE(main->isInFlight());
        EXPECT_EQ(main->getLeafEffect()->getPosition(), c.leaf);
        EXPECT_TRUE(main->getLeafEffect()->isVisible());
    }
    EXPECT_EQ(effectCount("LINEFOREST_01"), 3);
}

} // namespace
} // namespace chaintest
