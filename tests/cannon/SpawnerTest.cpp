// The spawner on the frames' time: the wait after a mode change, the fever pattern that
// starts past the live groups, plays once and hands back to base play, the final lock, and the
// bought time that empties the screen and plays the ultra list.
#include "tests/cannon/CannonFixture.h"

#include <gtest/gtest.h>

using namespace cannontest;

class CannonSpawnerTest : public CannonTest {};

TEST_F(CannonSpawnerTest, TheNextGroupAfterAModeChangeWaitsItsIntervalPlusTheGapClamped) {
    Times t;
    t.create = 2;
    t.gap = 0.5f;
    t.up = 20;   // nothing ends during the test
    openPatterns(patternFile(t, 12));
    ASSERT_NE(enter(), nullptr);
    CNTargetManagerLayer* s = m_game->getSpawner();
    // Base play sends its first group a gap after the start at the latest.
    const struct {
        float after;     // seconds from the last group to the change
        float expected;  // seconds from the change to the next group
    } cases[] = {{0.2f, 2.3f}, {1.0f, 1.5f}, {3.0f, 0.5f}};
    for (const auto& c : cases) {
        const int before = groups();
        for (int i = 0; i < 300 && groups() == before; ++i) frames(1);   // a group has just gone up
        const int now = groups();
        // The round's time moves on with the group timer held: the change comes that long
        // after the group, whatever the device clock does meanwhile.
        s->unschedule(schedule_selector(CNTargetManagerLayer::onAdd));
        seconds(c.after);
        advanceClock(3600);
        s->setMode(CNTargetManagerLayer::kBase, false, false);
        seconds(c.expected - 0.05f);
        EXPECT_EQ(groups(), now) << "too early after " << c.after;
        seconds(0.1f);
        EXPECT_EQ(groups(), now + 1) << "not sent after " << c.after;
    }
}

TEST_F(CannonSpawnerTest, AFeverPatternStartsPastTheLiveGroupsPlaysOnceAndHandsBackToBase) {
    Times t;
    t.create = 1;
    t.up = 4;
    t.gap = 0.2f;
    openPatterns(patternFile(t, 6));
    ASSERT_NE(enter(), nullptr);
    CNTargetManagerLayer* s = m_game->getSpawner();
    seconds(3.3f);
    const int live = s->getPentCount();
    ASSERT_GE(live, 3);

    // A full gauge: fever level 1, its pattern entered as far as there are live groups.
    for (int i = 0; i < 10 && m_game->getFeverLevel() == 0; ++i) m_game->increateFever();
    ASSERT_EQ(m_game->getFeverLevel(), 1);
    EXPECT_EQ(s->getMode(), 1);
    EXPECT_EQ(s->getIndex(), live);

    // Level 2 starts its list from the first group.
    for (int i = 0; i < 20 && m_game->getFeverLevel() == 1; ++i) m_game->increateFever();
    ASSERT_EQ(m_game->getFeverLevel(), 2);
    EXPECT_EQ(s->getMode(), 2);
    EXPECT_EQ(s->getIndex(), 0);

    // Its six groups go up once; when the last has ended, base play and fever level 0 return.
    seconds(7.5f);
    EXPECT_TRUE(s->getMode() == 2 && s->isTargetEnd());
    for (int i = 0; i < 600 && s->getMode() != 0; ++i) frames(1);
    EXPECT_EQ(s->getMode(), 0);
    EXPECT_EQ(m_game->getFeverLevel(), 0);
    EXPECT_EQ(m_game->getGauge(), 0);
    EXPECT_EQ(groups(), 1) << "base play sends a group at once";
}

TEST_F(CannonSpawnerTest, TheFinalSecondsLockTheModeUntilBoughtTimeWhichPlaysTheUltraList) {
    ASSERT_NE(enter(), nullptr);
    CNTargetManagerLayer* s = m_game->getSpawner();
    seconds(52.5f);
    EXPECT_FALSE(m_game->isFinal());
    seconds(0.7f);
    ASSERT_TRUE(m_game->isFinal()) << "less than 7 s left";
    EXPECT_EQ(s->getMode(), 4);
    // A fever reached now changes neither mode nor pattern.
    const sPattern* pattern = s->getCurrentPattern();
    for (int i = 0; i < 10 && m_game->getFeverLevel() == 0; ++i) m_game->increateFever();
    EXPECT_EQ(m_game->getFeverLevel(), 1);
    EXPECT_EQ(s->getMode(), 4);
    EXPECT_EQ(s->getCurrentPattern(), pattern);

    // Time-up: play over, every timer below the layer cancelled.
    seconds(7);
    ASSERT_EQ(m_game->getPlayState(), CNGameLayer::kOver);
    const int onScreen = groups();
    seconds(2.5f);
    EXPECT_LE(groups(), onScreen) << "no group is sent after time-up";

    // Bought time: the screen empties, level 3 and the ultra list from its first group.
    m_game->onTimePurchased();
    EXPECT_EQ(groups(), 0);
    EXPECT_EQ(m_game->getFeverLevel(), 3);
    EXPECT_EQ(s->getMode(), 3);
    EXPECT_EQ(s->getIndex(), 0);
    seconds(1.5f);   // ready and go
    EXPECT_EQ(m_game->getPlayState(), CNGameLayer::kPlaying);
    EXPECT_TRUE(s->isFinalPattern());
}

TEST_F(CannonSpawnerTest, BalloonsComeAtEveryChanceOrNeverByTheirFraction) {
    for (float chance : {1.0f, -1.0f}) {
        Times t;
        t.balloonEvery = 0.5f;
        t.balloonChance = chance;
        t.balloonMin = 2;
        t.balloonMax = 3;
        openPatterns(patternFile(t));
        ASSERT_NE(enter(), nullptr);
        seconds(1.6f);
        const size_t balloons = m_game->getSpawner()->getCarrier()->getChildrenCount();
        if (chance > 0) EXPECT_EQ(balloons, 3u);
        else EXPECT_EQ(balloons, 0u);
        // A balloon that reaches the top unhit goes back to the pool with no score and no miss.
        seconds(4);
        EXPECT_EQ(m_game->getScore(), 0u);
        EXPECT_EQ(m_game->getCombo(), 0u);
        TearDown();
        SetUp();
    }
}

TEST_F(CannonSpawnerTest, ThePoolsFillBehindTheReadyScreenAndAGroupAskedForEarlyIsBuiltAtOnce) {
    openPatterns(patternFile());
    // The scene's build makes no group or bubble: only the entry and the frames after it do.
    CNGameScene* scene = CNGameScene::create();
    ASSERT_NE(scene, nullptr);
    CNTargetManagerLayer* spawner = scene->getGameLayer()->getSpawner();
    EXPECT_EQ(spawner->getTargetPoolSize(), 0u);
    EXPECT_EQ(spawner->getBubblePoolSize(), 0u);
    holdRequests();
    eng::Director::getInstance()->runWithScene(scene);
    frames(1);
    // The carrier was asked for at the entry with the pool empty, and was built then.
    ASSERT_NE(spawner->getCarrier(), nullptr);
    EXPECT_EQ(spawner->getCarrier()->getParent(), spawner);
    constexpr size_t kBubbles = 3 * CNTargetManagerLayer::kPoolCats + 3 * CNTargetManagerLayer::kPoolOthers;
    EXPECT_LT(spawner->getBubblePoolSize(), kBubbles) << "the entry's frame built the whole pool";
    m_game = scene->getGameLayer();
    for (int i = 0; i < 600 && !spawner->getCurrentPattern(); ++i) {
        frames(1);
        if (g_GameUILayer)
            if (cItemUseLayer* offer = g_GameUILayer->getItemUseLayer())
                if (!offer->GetClose()) offer->onDecline(nullptr, 0);
    }
    ASSERT_NE(spawner->getCurrentPattern(), nullptr);
    // By play the pools hold what they always did: the groups less the carrier, every bubble.
    EXPECT_EQ(spawner->getTargetPoolSize(), static_cast<size_t>(CNTargetManagerLayer::kPoolTargets - 1));
    EXPECT_EQ(spawner->getBubblePoolSize(), kBubbles);
}
