// The rolling line: links, the bullet's way into the line, the chain's push, fast-forward,
// feeding new stretches, and the frame's order around a bought continue. Lines are laid by
// hand on the real path, whose first 460 points run straight along y = 570 (x = distance - 10).
#include "tests/chain/ChainFixture.h"

namespace chaintest {
namespace {

class ChainLine : public ChainTest {};

eng::Point onPath(float distance) { return eng::Point(distance - 10, 570); }

TEST_F(ChainLine, LinkOperationsKeepOrSplitTheBoundState) {
    ZMGameMain* main = bareMain();
    ASSERT_NE(main, nullptr);
    std::vector<ZMBubble*> g = lay(main, {1, 1}, 100);
    ZMBubble* gap = add(main, 2, 300, false);
    ZMBubble* a = g[0];
    ZMBubble* b = g[1];

    // Into a bound pair: both sides bound.
    ZMBubble* n = main->getNewBubble(3);
    ZMGameMain::pushPrev(b, n);
    EXPECT_EQ(a->getNext(), n);
    EXPECT_EQ(a->getBindNext(), n);
    EXPECT_EQ(n->getBindPrev(), a);
    EXPECT_EQ(n->getBindNext(), b);
    EXPECT_EQ(b->getBindPrev(), n);

    // Into a gap: the gap stays on the far side of the new bubble.
    ZMBubble* m = main->getNewBubble(4);
    ZMGameMain::pushNext(b, m);
    EXPECT_EQ(b->getBindNext(), m);
    EXPECT_EQ(m->getNext(), gap);
    EXPECT_EQ(m->getBindNext(), nullptr);
    EXPECT_EQ(gap->getPrev(), m);
    EXPECT_EQ(gap->getBindPrev(), nullptr);

    ZMGameMain::bindBubbleUnbind(a, n);
    EXPECT_EQ(a->getNext(), n);
    EXPECT_EQ(a->getBindNext(), nullptr);
    EXPECT_EQ(n->getBindPrev(), nullptr);
    ZMGameMain::bindBubble(gap, nullptr);
    EXPECT_EQ(gap->getNext(), nullptr);
    ZMGameMain::bindBubble(nullptr, a);
    EXPECT_EQ(a->getPrev(), nullptr);
    ZMGameMain::bindBubble(nullptr, nullptr);
}

TEST_F(ChainLine, AShotGoesInBehindOrAheadOfTheFirstBubbleItTouches) {
    struct Case {
        const char* what;
        float bulletX;
        std::vector<int> types;     // the line afterwards, front to back
        float newDistance;
    };
    // The line: blue 100, pink 142, yellow 184 bound; green 300 after a gap. The shot is pink.
    const Case cases[] = {
        {"behind the front", 80, {2, 1, 2, 3, 4}, 100},
        {"on the front itself: a tie goes ahead", 90, {1, 2, 2, 3, 4}, 142},
        {"near two: the first in line order takes it", 127, {1, 2, 2, 3, 4}, 142},
        {"ahead of the last of the group", 180, {1, 2, 3, 2, 4}, 226},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZMGameMain* main = bareMain();
        ASSERT_NE(main, nullptr);
        std::vector<ZMBubble*> g = lay(main, {1, 2, 3}, 100);
        ZMBubble* far = add(main, 4, 300, false);
        ZMBubble* bullet = shootFrom(main, 2, eng::Point(c.bulletX, 570), eng::Point(c.bulletX, 600));
        main->checkCollision();
        EXPECT_EQ(main->getBullet(), nullptr);
        EXPECT_FALSE(main->isInFlight());
        EXPECT_EQ(typesOf(main), c.types);
        EXPECT_FLOAT_EQ(bullet->getDistance(), c.newDistance);
        EXPECT_TRUE(bullet->getStacking());
        EXPECT_TRUE(bullet->getExplodable());
        EXPECT_TRUE(bullet->getActive());
        EXPECT_EQ(bullet->getPosition(), eng::Point(c.bulletX, 570));   // it slides from where it hit
        // The bound part ahead moves up one place over five frames; past the gap nothing moves.
        for (ZMBubble* x = bullet->getBindNext(); x; x = x->getBindNext()) EXPECT_FLOAT_EQ(x->getDistanceStore(), 42);
        EXPECT_FLOAT_EQ(far->getDistanceStore(), 0);
        EXPECT_EQ(far->getBindPrev(), nullptr);
        releaseRequests();
        restartRound();
    }
}

TEST_F(ChainLine, OnlyTheGroupBoundToTheFrontIsPushedAtTheChosenSpeed) {
    ZMGameMain* main = bareMain();
    ASSERT_NE(main, nullptr);
    std::vector<ZMBubble*> g = lay(main, {1, 2}, 100);
    ZMBubble* far = add(main, 3, 300, false);
    ASSERT_FLOAT_EQ(main->getChainSpeed(), 30);
    main->updateBubble(1.0f);
    EXPECT_FLOAT_EQ(g[0]->getDistance(), 130);
    EXPECT_FLOAT_EQ(g[1]->getDistance(), 172);
    EXPECT_FLOAT_EQ(far->getDistance(), 300);
    EXPECT_EQ(g[1]->getPosition(), onPath(172));

    // The speed: fever mode + 1 indexes the set, or the level with "keepspeed".
    ZMGameMain::Speeds speeds = main->getSpeeds();
    main->onGameExtended();   // fever mode 2
    EXPECT_FLOAT_EQ(main->getChainSpeed(), 48);
    speeds.keepSpeed = true;
    main->setSpeeds(speeds);
    EXPECT_FLOAT_EQ(main->getChainSpeed(), 30);
    main->setLevel(2);
    EXPECT_FLOAT_EQ(main->getChainSpeed(), 42);
}

TEST_F(ChainLine, AHeadAtTheFinishSendsTheLineBackEvenWhenAShieldTakesTheMiss) {
    for (int shields : {0, 1}) {
        SCOPED_TRACE(shields);
        ZMGameMain* main = bareMain();
        ASSERT_NE(main, nullptr);
        const float finish = main->getFinishDistance();
        ASSERT_NEAR(finish, 2460, 1);
        lay(main, {1, 2}, finish - 60);
        main->setZunkCount(5);
        main->setShields(shields);
        main->updateBubble(1.0f);
        EXPECT_TRUE(main->getFastForward());
        EXPECT_FLOAT_EQ(main->getFastForwardRemaining(), -1800);
        EXPECT_EQ(main->getShields(), 0);
        EXPECT_EQ(main->getZunkCount(), shields ? 5 : 0);
        main->frameFastForward();
        EXPECT_FLOAT_EQ(main->getLine().front()->getDistance(), finish - 60 + 30 - 20);
        releaseRequests();
        restartRound();
    }
}

TEST_F(ChainLine, AForwardRunJoinsTheGroupAheadAndLinesItUp) {
    ZMGameMain* main = bareMain();
    ASSERT_NE(main, nullptr);
    std::vector<ZMBubble*> g = lay(main, {1, 2}, 100);
    ZMBubble* far = add(main, 2, 210, false);
    ZMBubble* farther = add(main, 3, 252);
    main->setFastForward(50);
    main->frameFastForward();   // 120, 162: not yet at 210 - 42
    EXPECT_EQ(g[1]->getBindNext(), nullptr);
    main->frameFastForward();   // 140, 182: touches
    EXPECT_EQ(g[1]->getBindNext(), far);
    EXPECT_TRUE(far->getExplodable());   // same colour across the joint
    EXPECT_FLOAT_EQ(far->getDistance(), 224);
    EXPECT_FLOAT_EQ(farther->getDistance(), 266);
    main->frameFastForward();   // the last 10
    EXPECT_FALSE(main->getFastForward());
    EXPECT_FLOAT_EQ(g[0]->getDistance(), 150);
}

TEST_F(ChainLine, NewStretchesComeWithAFastForwardWhenTheLineRunsShort) {
    struct Case {
        float head;
        int count;
        bool fast;
        float remaining;
    };
    // Ten shown bubbles, the head at 529 or 530.
    const Case cases[] = {{529, 10, true, 15 * 42}, {530, 10, false, 0}, {600, 9, true, 16 * 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        ZMGameMain* main = bareMain();
        ASSERT_NE(main, nullptr);
        std::vector<int> types(static_cast<size_t>(c.count), 1);
        lay(main, types, c.head - 42.0f * (c.count - 1));
        const size_t before = main->getLine().size();
        main->rebuildLine();
        EXPECT_GT(main->getLine().size(), before);
        EXPECT_EQ(main->getFastForward(), c.fast);
        EXPECT_FLOAT_EQ(main->getFastForwardRemaining(), c.remaining);
        EXPECT_EQ(effectCount("SPEEDLINE"), c.fast ? 1 : 0);
        // The stretch goes in behind the old front, bound to it, 42 apart.
        const std::vector<ZMBubble*>& line = main->getLine();
        const ZMBubble* oldFront = line[line.size() - before];
        const ZMBubble* joint = line[line.size() - before - 1];
        EXPECT_EQ(joint->getBindNext(), oldFront);
        EXPECT_FLOAT_EQ(joint->getDistance(), oldFront->getDistance() - 42);
        EXPECT_EQ(line.front()->getPrev(), nullptr);
        releaseRequests();
        restartRound();
    }
}

TEST_F(ChainLine, TheFramesBeforeGoRunWholeButForTheClock) {
    ZMGameLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    ZMGameMain* main = layer->getMain();
    EXPECT_TRUE(main->getLine().empty());
    main->FrameMove(kDt);
    EXPECT_FALSE(main->getLine().empty());
    EXPECT_TRUE(main->getFastForward());   // the first stretch rolls in
    for (int i = 0; i < 80; ++i) main->FrameMove(kDt);
    ASSERT_NE(main->getBullet(), nullptr);
    EXPECT_TRUE(main->isBulletLoaded());
    EXPECT_FLOAT_EQ(main->getGameTime(), 60);
    EXPECT_FALSE(main->ccTouchBegan(nullptr, nullptr));
}

TEST_F(ChainLine, ABoughtContinueStepsOnlyARunningFastForwardTwiceAFrame) {
    ZMGameLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    ZMGameMain* main = layer->getMain();
    ASSERT_TRUE(toPlay(main));
    for (int i = 0; i < 120; ++i) main->FrameMove(kDt);
    ASSERT_FALSE(main->getFastForward());

    main->onTimePurchased();
    EXPECT_TRUE(main->isGameExtended());
    EXPECT_FALSE(main->isRunning());
    EXPECT_EQ(main->getFeverMode(), 2);
    EXPECT_FLOAT_EQ(main->getFeverTime(), 8);

    // No fast-forward: the frame does nothing at all.
    std::vector<float> before;
    for (ZMBubble* b : main->getLine()) before.push_back(b->getDistance());
    const float clock = main->getGameTime();
    main->FrameMove(kDt);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(main->getLine()[i]->getDistance(), before[i]);
    EXPECT_FLOAT_EQ(main->getGameTime(), clock);

    // With one: two steps of 20 a frame, the clock still waiting for "go".
    main->setFastForward(200);
    main->FrameMove(kDt);
    EXPECT_FLOAT_EQ(main->getFastForwardRemaining(), 160);
    EXPECT_FLOAT_EQ(main->getGameTime(), clock);

    // The ready/go display runs again and lets the round go on.
    ASSERT_TRUE(toPlay(main));
    EXPECT_FALSE(main->isOver());
}

} // namespace
} // namespace chaintest
