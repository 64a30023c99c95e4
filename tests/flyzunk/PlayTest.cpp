// Play on a quiet course (rows of nothing, so every object is the test's own): the scroll speeds,
// the finger, hits with and without a shield, invulnerability, the warning and the rush.
#include "tests/flyzunk/FlyFixture.h"

namespace flytest {
namespace {

class FlyPlay : public FlyTest {
protected:
    void SetUp() override {
        FlyTest::SetUp();
        // The base SetUp has just opened the shipped notes, so this must come after it to replace
        // them, and before enter(), which builds the course.
        openNotes(noteFile({"01,0,0,0,0,0"}));
    }
    // Sixty frames make one second, so scrolledOver(60) reads directly as pixels per second. It
    // needs enter() first, which sets m_mgr.
    float scrolledOver(int n) {
        const float before = m_mgr->getScroll();
        frames(n);
        return m_mgr->getScroll() - before;
    }
};

TEST_F(FlyPlay, SpeedsFollowTheFeverPhaseAndMaxSpeedHoldsUntilAMiss) {
    ASSERT_TRUE(enter());
    EXPECT_NEAR(scrolledOver(60), 400, 1);
    // Calling AddCombo directly moves the fever on without any object being met, so the course
    // stays empty and the speed is the one thing that changes.
    for (int i = 0; i < 6; ++i) m_world->AddCombo();
    ASSERT_EQ(m_world->GetFeverPhase(), 1);
    EXPECT_NEAR(scrolledOver(60), 450, 1);
    // After the first six bonuses, another 8 + 12 carry the round through phases 1 and 2 into
    // phase 3.
    for (int i = 0; i < 8 + 12; ++i) m_world->AddCombo();
    ASSERT_EQ(m_world->GetFeverPhase(), 3);
    EXPECT_TRUE(m_world->isMaxSpeed());
    EXPECT_NEAR(scrolledOver(60), 550, 1);
    for (int i = 0; i < 20; ++i) m_world->AddCombo();
    ASSERT_EQ(m_world->GetFeverPhase(), 0) << "the last phase ends after its count";
    EXPECT_NEAR(scrolledOver(60), 550, 1) << "the speed stays up until a miss";
    // The phase is already back at 0, so the drop from 550 to 400 comes from the miss clearing the
    // maximum speed.
    m_world->Miss(FLYGamePlatform::kObstacle, eng::Point(240, 150));
    EXPECT_NEAR(scrolledOver(60), 400, 1);
}

TEST_F(FlyPlay, ANormalSuperpowerDashesFourSecondsWithTheClockHeldThenGivesInvulnerability) {
    ASSERT_TRUE(enter());
    const size_t sounds = effects(FLYGameLayer::kSfxSuperPower);
    m_world->StartSuperPower(false);
    EXPECT_EQ(effects(FLYGameLayer::kSfxSuperPower), sounds + 1);
    EXPECT_TRUE(m_layer->isTimerStopped());
    EXPECT_TRUE(m_world->getSuperOverlay()->isVisible());
    // Read once the superpower has begun, so that any change seen later would mean the clock had
    // moved during the dash.
    const float left = m_layer->getLeftTime();
    EXPECT_NEAR(scrolledOver(60), 950, 2);
    frames(1);
    EXPECT_GT(count(FLYGamePlatform::kBonus), 20) << "the trail of superpower bonuses";
    for (FLYGamePlatform* p : m_mgr->getActive()) {
        if (p->GetItemType() == FLYGamePlatform::kBonus) {
            EXPECT_TRUE(p->isSuperBonus());
        }
    }
    // The frames add up to the four seconds: 60 + 1 + 119 = 180 at full speed, then 60 in the
    // slowing second make 240, and the two after that step past the end.
    frames(59 + 60);
    EXPECT_NEAR(scrolledOver(60), 800, 2) << "the last second slows down";
    EXPECT_FLOAT_EQ(m_layer->getLeftTime(), left) << "the clock is held for the whole dash";
    frames(2);
    EXPECT_FALSE(m_world->isSuperPower());
    EXPECT_FALSE(m_layer->isTimerStopped());
    EXPECT_TRUE(m_world->GetGhost());
    EXPECT_FALSE(m_mgr->isNoCreate()) << "the course goes on";
    // With the dash over, the clock has to run again by itself.
    frames(2);
    EXPECT_LT(m_layer->getLeftTime(), left);
}

TEST_F(FlyPlay, AShieldTakesOneHitWithoutInvulnerabilityAMissCostsTheFeverAndShakes) {
    ASSERT_TRUE(enter());
    m_world->setShieldCount(2);
    // A combo of three is built up first, so that the check after the hit can tell a shield that
    // keeps the combo from a miss that resets it.
    for (int i = 0; i < 3; ++i) m_world->AddCombo();
    m_world->Miss(FLYGamePlatform::kObstacle, eng::Point(240, 150));
    EXPECT_EQ(m_world->getShieldCount(), 1);
    EXPECT_FALSE(m_world->GetGhost());
    EXPECT_EQ(m_world->getCombo(), 3);
    m_world->Miss(FLYGamePlatform::kBigObstacle, eng::Point(240, 150));
    EXPECT_EQ(m_world->getShieldCount(), 0) << "no invulnerability after a shield: the next hit takes the next";
    EXPECT_TRUE(m_world->getBigHitEffect()->isShowing());

    // Both shields are spent by now, so the next hit is the first real miss. Sounds are compared
    // with a count taken beforehand, because the event list runs on through the test.
    const size_t misses = effects(FLYGameLayer::kSfxMiss);
    m_world->Miss(FLYGamePlatform::kObstacle, eng::Point(240, 150));
    EXPECT_TRUE(m_world->GetGhost());
    EXPECT_EQ(m_world->getCombo(), 0);
    EXPECT_EQ(m_world->getFeverGauge(), 0);
    EXPECT_TRUE(m_world->isAfterMiss());
    EXPECT_EQ(effects(FLYGameLayer::kSfxMiss), misses + 1);
    EXPECT_EQ(effects(FLYGameLayer::kSfxCrash), 1u);
    EXPECT_TRUE(m_layer->isShaking());
    // The grid is looked at one frame after the miss, once the shake has had a step to run.
    frames(1);
    EXPECT_TRUE(m_layer->getGrid().active);
    EXPECT_EQ(m_layer->getGrid().columns, 1);
    m_layer->StartSkake();   // a shake asked for while one runs is not started again
    EXPECT_EQ(m_layer->numberOfRunningActions(), 1u);

    // Invulnerable for 1.7 s: a hit costs nothing.
    m_world->Miss(FLYGamePlatform::kObstacle, eng::Point(240, 150));
    EXPECT_EQ(effects(FLYGameLayer::kSfxMiss), misses + 1);
    // This makes 20 frames since the miss, a third of a second, by which time the shake has ended
    // although the invulnerability has not.
    frames(19);
    EXPECT_FALSE(m_layer->isShaking());
    EXPECT_FALSE(m_layer->getGrid().active) << "the shake takes its grid away";
    // 1.7 seconds are 102 frames. The miss is now 1 + 19 + 80 = 100 frames old, so the character
    // is still invulnerable, and the three frames that follow bring it to 103.
    frames(80);
    EXPECT_TRUE(m_world->GetGhost());
    frames(3);
    EXPECT_FALSE(m_world->GetGhost());
    m_world->Miss(FLYGamePlatform::kObstacle, eng::Point(240, 150));
    EXPECT_EQ(effects(FLYGameLayer::kSfxMiss), misses + 2);
}

TEST_F(FlyPlay, ObjectsAreMetByDistanceAndABonusScoresOnce) {
    ASSERT_TRUE(enter());
    // At 400 px/s the course moves 6.67 px a frame. From 100 px, five frames leave about 67 and
    // the sixth about 60, which is the first distance within 65.
    FLYGamePlatform* bonus = layAtCharacter(FLYGamePlatform::kBonus, 100);
    frames(5);   // 33 px nearer: not yet within 65
    EXPECT_FALSE(bonus->isHit());
    frames(1);
    EXPECT_TRUE(bonus->isHit());
    const unsigned score = m_layer->getScore();
    EXPECT_GT(score, 0u);
    frames(10);
    EXPECT_EQ(m_layer->getScore(), score) << "a handled bonus cannot score again";
    EXPECT_EQ(m_world->getCombo(), 1);

    // Laid at 30 px, inside the reach of an ordinary object, so one frame is enough to meet it.
    FLYGamePlatform* rock = layAtCharacter(FLYGamePlatform::kObstacle, 30);
    frames(1);
    EXPECT_TRUE(rock->isHit());
    EXPECT_TRUE(m_world->GetGhost());
    // An obstacle met while invulnerable is met again each frame; it costs nothing.
    FLYGamePlatform* second = layAtCharacter(FLYGamePlatform::kObstacle, 0);
    frames(1);
    EXPECT_FALSE(second->isHit());
    EXPECT_EQ(effects(FLYGameLayer::kSfxMiss), 1u);

    // A big obstacle is met from 180 px.
    frames(110);
    // The 110 frames outlast the 102 of invulnerability. Without that wait the big obstacle would
    // be passed over like the second one above.
    ASSERT_FALSE(m_world->GetGhost());
    // From 195 px, two frames leave about 181.7, just outside 180, and the third leaves 175.
    FLYGamePlatform* big = layAtCharacter(FLYGamePlatform::kBigObstacle, 195);
    frames(2);
    EXPECT_FALSE(big->isHit());
    frames(1);
    EXPECT_TRUE(big->isHit());
    EXPECT_EQ(big->getBigNode()->getParent(), nullptr) << "the big obstacle leaves the view";
}

TEST_F(FlyPlay, AMarkerWarnsItsThreeLanesAndTheRushFollowsNineHundredPixelsLater) {
    ASSERT_TRUE(enter());
    const size_t warnings = effects(FLYGameLayer::kSfxWarning);
    // The marker stands for the middle of three lanes, so lane 3 lights 2, 3 and 4. A marker in
    // lane 0 or 4 would reach past the edge, and the note reader refuses such lines.
    m_mgr->CreatePlatform(3, static_cast<int>(m_mgr->getScroll() + 150 + 495), FLYGamePlatform::kWarning, true);
    frames(1);
    ASSERT_TRUE(m_world->GetWarning());
    EXPECT_EQ(count(FLYGamePlatform::kWarning), 0) << "the marker is taken off the course";
    EXPECT_EQ(effects(FLYGameLayer::kSfxWarning), warnings + 1);
    for (int lane = 0; lane < 5; ++lane) EXPECT_EQ(m_world->getWarningIcon(lane)->isVisible(), lane >= 2) << lane;
    EXPECT_TRUE(m_world->getWarningBand()->isVisible());
    EXPECT_FLOAT_EQ(m_world->getWarningBand()->getPositionX(), m_world->getWarningIcon(3)->getPositionX());

    // A second marker does nothing while the warning shows; it stays and recycles.
    m_mgr->CreatePlatform(1, static_cast<int>(m_mgr->getScroll() + 150 + 300), FLYGamePlatform::kWarning, true);
    frames(1);
    EXPECT_EQ(count(FLYGamePlatform::kWarning), 1);

    // With the frame above, 137 have passed since the warning began. At 6.67 px each that is about
    // 913 px, while 900 px take 135 frames.
    frames(136);   // past 900 px at 400 px/s
    EXPECT_FALSE(m_world->GetWarning());
    EXPECT_TRUE(m_world->GetBigObjFast());
    for (int lane = 0; lane < 5; ++lane) EXPECT_FALSE(m_world->getWarningIcon(lane)->isVisible());

    const size_t rushes = effects(FLYGameLayer::kSfxRush);
    FLYGamePlatform* big = m_mgr->CreatePlatform(2, static_cast<int>(m_mgr->getScroll() + 150 + 590), FLYGamePlatform::kBigObstacle, true);
    const float y = big->GetY();
    frames(1);
    EXPECT_TRUE(big->isRushing());
    // The scroll alone brings an object 6.67 px nearer each frame. The big obstacle also moves 0.8
    // of that down the course, 5.33 px, so it closes in by 12 px a frame.
    EXPECT_NEAR(y - big->GetY(), 400.0f / 60 * 0.8f, 0.01f) << "it closes in at 1.8 times the scroll";
    EXPECT_EQ(effects(FLYGameLayer::kSfxRush), rushes + 1);
    // The shields soak up hits while the obstacle passes, so that no miss interferes. It needs far
    // fewer than 120 frames to leave, as those would take it 1440 px.
    m_world->setShieldCount(5);
    frames(120);
    EXPECT_FALSE(m_world->GetBigObjFast()) << "the rush ends when the big obstacle leaves the screen";
}

TEST_F(FlyPlay, NoWarningWithSixSecondsOrLessLeft) {
    ASSERT_TRUE(enter());
    m_layer->initGameTimer(6, 0);
    // A marker 495 px ahead is near enough to warn in the test above, so at 300 px it is the
    // clock, just under six seconds after one frame, that holds the warning back.
    m_mgr->CreatePlatform(2, static_cast<int>(m_mgr->getScroll() + 150 + 300), FLYGamePlatform::kWarning, true);
    frames(1);
    EXPECT_FALSE(m_world->GetWarning());
}

TEST_F(FlyPlay, TheFingerMovesTheCharacterByItsFullDistanceWithinFortyPixelsOfTheEdges) {
    ASSERT_TRUE(enter());
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    FLYGamePlayer* pc = m_world->GetPlayer();
    ASSERT_FLOAT_EQ(pc->GetX(), 240);
    const float height = pc->GetY();
    touches->touchBegan(0, eng::Point(200, 300));
    // The character moves by the finger's travel and does not jump to it: 330 - 200 = 130 takes it
    // from 240 to 370. The next move of 470 would give 840 and is held at 440, and the long move
    // back is held at 40. The vertical part of each move is dropped.
    touches->touchMoved(0, eng::Point(330, 500));
    EXPECT_FLOAT_EQ(pc->GetX(), 370);
    touches->touchMoved(0, eng::Point(800, 500));
    EXPECT_FLOAT_EQ(pc->GetX(), 440);
    touches->touchMoved(0, eng::Point(-900, 100));
    EXPECT_FLOAT_EQ(pc->GetX(), 40);
    touches->touchEnded(0, eng::Point(-900, 100));
    EXPECT_FLOAT_EQ(pc->GetY(), height);
}

TEST_F(FlyPlay, TheStartItemFiresASuperpowerAtOnce) {
    // The item has to be on the account before enter(), because the triggers are laid while the
    // round is set up.
    g_Account.addItemEffectList(FLYGameMain::kStartItemEffect);
    ASSERT_TRUE(enter());
    EXPECT_EQ(count(FLYGamePlatform::kStartTrigger), 5);
    frames(1);
    EXPECT_TRUE(m_world->isSuperPower());
}

} // namespace
} // namespace flytest
