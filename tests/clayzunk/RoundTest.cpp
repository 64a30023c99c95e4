// The clay-shooting round: a target's flight and its pull on the reticles, taps with one and two
// fingers, the double shot, a UFO's ten hits and its freeze, scoring and misses, the last-count
// stage, and a fever rise in the middle of a shot.
#include "tests/clayzunk/ClayFixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/GameUI/cSound.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace claytest;

// Compares the flight frame by frame with a second spline built from the same four points, and
// watches which reticle the target pulls first.
TEST_F(ClayTest, ATargetFliesTheSteppedSplineAndPullsTheReticlesOnItsWay) {
    TGPGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    // Empties the pool, so the target created below has index 0 for PushTarget().
    quiet();
    EXPECT_EQ(left(), eng::Point(150, 400));
    EXPECT_EQ(right(), eng::Point(330, 400));
    target t;
    t.kind = 0;
    t.flightTime = 2;
    t.gap = 0.8f;
    t.path = {eng::Point(0, 300), eng::Point(150, 470), eng::Point(330, 520), eng::Point(520, 350), 0};
    ui()->CreateTarget(t);
    TGPTargetLayer* flying = ui()->getPool().back();
    const int flights = played("E_FLYDISC");
    // PushTarget() launches the target and returns its gap, the wait before the next launch.
    EXPECT_FLOAT_EQ(ui()->PushTarget(0), 0.8f);
    EXPECT_EQ(played("E_FLYDISC"), flights + 1);
    eng::CardinalSplineStepBy* same = eng::CardinalSplineStepBy::create(
        2, {t.path.startPos, t.path.mid1Pos, t.path.mid2Pos, t.path.endPos}, 0);
    // The action is never run by a node, so this reference keeps it alive across the frames; it is
    // released after the loop.
    same->retain();
    bool leftPulled = false;
    int removedAt = 0;
    for (int frame = 1; frame <= 120 && !removedAt; ++frame) {
        eng::test::stepFrames(1, kDt);
        if (ui()->getPool().empty()) {
            removedAt = frame;
            break;
        }
        // A flight of 2 s takes 120 frames, so frame / 120 is the share of the flight done.
        const eng::Point want = same->stepPointAt(frame / 120.0f);
        ASSERT_NEAR(flying->getPositionX(), want.x, 0.05) << frame;
        ASSERT_NEAR(flying->getPositionY(), want.y, 0.05) << frame;
        if (!leftPulled && flying->isLeftTaken()) {
            leftPulled = true;
            // The pull starts within 1.3 times the aim width of 80, which is 104 either side of
            // the base at x = 150.
            EXPECT_LT(std::fabs(flying->getPositionX() - 150), 80 * 1.3f);
            EXPECT_FALSE(flying->isRightTaken()) << "from the left, the left reticle first";
        }
    }
    // Three quarters in, the stepped spline stands on the end point: the target leaves there,
    // before its swing past the end.
    EXPECT_EQ(removedAt, 90);
    same->release();
    // A few more frames let the reticles finish their move after the target has gone.
    eng::test::stepFrames(3, kDt);
    EXPECT_NEAR(left().y, 470, 0.01) << "the left reticle went to the first middle point's height";
    EXPECT_NEAR(right().y, 520, 0.01) << "then the right one to the second's";
}

// Sides add up as bits: 1 is left, 2 is right and 3 is both. A tap does not hit at once but starts
// a check 0.1 s later, and a further tap within that time changes the side of the same check.
TEST_F(ClayTest, OneFingerFiresItsHalfAndASecondFingerFiresBoth) {
    TGPGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    quiet();
    TGPTargetLayer* l = placeTarget(0, eng::Point(150, 420));
    TGPTargetLayer* r = placeTarget(0, eng::Point(330, 380));
    press(240);
    EXPECT_TRUE(ui()->getButton(0, true)->isVisible()) << "x = 240 is the left half";
    EXPECT_EQ(ui()->getCat()->getLastTimeline(), "shoot_left");
    EXPECT_EQ(played("E_SHOT_03"), 1);
    lift(240);
    eng::test::stepSeconds(0.05f, kDt);
    EXPECT_EQ(g->getScore(), 0u) << "the shot is resolved 0.1 s after the tap";
    tapAt(240.5f);
    EXPECT_EQ(g->getTapSide(), 2) << "the second tap joins the pending check with its own side";
    // 0.15 s after the first tap and 0.1 s after the second, the one check has run.
    eng::test::stepSeconds(0.1f, kDt);
    EXPECT_TRUE(r->getIsSuccessed());
    EXPECT_FALSE(l->getIsSuccessed()) << "one check, with the last tap's side";
    EXPECT_EQ(g->getScore(), 10u);

    TGPTargetLayer* l2 = placeTarget(0, eng::Point(160, 400));
    TGPTargetLayer* r2 = placeTarget(0, eng::Point(320, 400));
    eng::test::stepSeconds(0.2f, kDt);
    // Both fingers go down before either is lifted; two taps one after the other would not hold
    // both halves.
    press(100, 0);
    press(400, 1);
    EXPECT_EQ(g->getTapSide(), 3) << "a second finger while both halves are held";
    lift(100, 0);
    lift(400, 1);
    eng::test::stepSeconds(0.12f, kDt);
    EXPECT_TRUE(l->getIsSuccessed());
    EXPECT_TRUE(l2->getIsSuccessed());
    EXPECT_TRUE(r2->getIsSuccessed());
    // One hit from the first check, then l, which was still waiting, together with l2 and r2.
    EXPECT_EQ(g->getCombo(), 4u);

    // A lifted finger lets go of its half: a later first finger alone never fires both.
    TGPTargetLayer* r3 = placeTarget(0, eng::Point(330, 400));
    tapAt(100, 0);
    EXPECT_EQ(g->getTapSide(), 1);
    eng::test::stepSeconds(0.12f, kDt);
    EXPECT_FALSE(r3->getIsSuccessed());
}

// Both clays lie within the aim width of 80 around the right base, so a single shot takes them and
// earns the bonus of 100 from the balance row.
TEST_F(ClayTest, TwoClaysInOneShotEarnTheDoubleShotOnceAndAMissBreaksTheCombo) {
    TGPGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    quiet();
    TGPTargetLayer* a = placeTarget(0, eng::Point(330, 400));
    TGPTargetLayer* b = placeTarget(0, eng::Point(350, 420));
    tapAt(400);
    eng::test::stepSeconds(0.12f, kDt);
    EXPECT_TRUE(a->getIsSuccessed());
    EXPECT_TRUE(b->getIsSuccessed());
    EXPECT_EQ(g->getScore(), 10u + 30u + 100u) << "10 then 30 (score start, then unit), plus the bonus once";
    EXPECT_EQ(played("V_BONUS"), 1);
    EXPECT_TRUE(ui()->getComboUI()->isVisible());
    EXPECT_EQ(ui()->getComboUI()->getLastTimeline(), "cut_combo");
    EXPECT_EQ(a->getNode()->isVisible(), false);
    EXPECT_EQ(a->getEffect().animationManager->getRunningSequenceName(), std::string("hit_eff_foul"));
    eng::test::stepSeconds(1.5f, kDt);
    EXPECT_TRUE(ui()->getPool().empty()) << "hit clays leave 1.5 s later";

    // A shield is used up in place of the combo: the first miss costs the shield and leaves the
    // combo at 2, the second sets combo and hit score to 0, and the third has nothing left to
    // break.
    g->setShields(1);
    tapAt(100);
    eng::test::stepSeconds(0.12f, kDt);
    EXPECT_EQ(g->getShields(), 0) << "the shield forgives the miss";
    EXPECT_EQ(g->getCombo(), 2u);
    tapAt(100);
    eng::test::stepSeconds(0.12f, kDt);
    EXPECT_EQ(g->getCombo(), 0u);
    EXPECT_EQ(g->getHitScore(), 0);
    EXPECT_EQ(played("E_MISS"), 1);
    EXPECT_EQ(ui()->getCat()->getLastTimeline(), "shoot_fail");
    tapAt(100);
    eng::test::stepSeconds(0.12f, kDt);
    EXPECT_EQ(played("E_MISS"), 1) << "a miss at combo 0 and fever 0 is silent";
}

TEST_F(ClayTest, AUfoTakesTenHitsFreezesThePlayAndLeavesTheWideAimBehind) {
    TGPGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    quiet();
    // quiet() has paused the launches. They are resumed here, so that a pause seen after the hit
    // can come from the freeze alone.
    game()->setGameTimeResume();
    TGPTargetLayer* ufo = placeTarget(2, eng::Point(150, 420));
    ASSERT_EQ(ufo->getTarHP(), 10);
    tapAt(100);
    eng::test::stepSeconds(0.12f, kDt);
    EXPECT_EQ(ufo->getTarHP(), 9);
    // The gauge is scaled by the share of hits left, 9 of 10.
    EXPECT_NEAR(ufo->getNode()->getGage()->getScaleX(), 0.9f, 1e-5);
    EXPECT_EQ(ui()->getUfoSide(), 0);
    EXPECT_TRUE(ui()->isUfoLock());
    EXPECT_FALSE(ui()->getAming(1)->isVisible()) << "the other reticle hides during the lock";
    EXPECT_EQ(ui()->getLeftAmingPosition(), eng::Point(150, 420)) << "the locked reticle sits on the UFO";
    EXPECT_TRUE(g->isLaunchPaused()) << "the freeze holds the launches";
    EXPECT_EQ(played("E_UFOHIT"), 1);
    EXPECT_NEAR(ui()->getFreezeTimer(), 2.0f, 0.05f);

    // A damaged UFO is hit by any shot, from either side; the cat keeps to the first side.
    for (int hit = 2; hit <= 9; ++hit) {
        // Even hits come from the right half although the UFO is on the left, which shows that the
        // lock no longer asks for the matching side.
        tapAt(hit % 2 ? 100 : 400);
        eng::test::stepSeconds(0.12f, kDt);
    }
    EXPECT_EQ(ufo->getTarHP(), 1);
    EXPECT_EQ(ui()->getCat()->getLastTimeline(), "shoot_left");
    EXPECT_GT(ui()->getFreezeTimer(), 1.8f) << "each hit restarts the freeze";
    // Read just before the tenth hit, the one that destroys the UFO.
    const unsigned before = g->getScore();
    tapAt(400);
    eng::test::stepSeconds(0.12f, kDt);
    EXPECT_EQ(ufo->getTarHP(), 0);
    EXPECT_TRUE(ufo->getIsSuccessed());
    EXPECT_NEAR(ufo->getNode()->getGage()->getScaleX(), 0.0f, 1e-5);
    EXPECT_EQ(played("E_UFOEXPLODE"), 1);
    EXPECT_GT(g->getScore(), before);
    EXPECT_FALSE(g->isLaunchPaused()) << "the destruction ends the freeze";
    EXPECT_FALSE(ui()->isUfoLock());
    EXPECT_EQ(ui()->getUfoSide(), TGPUILayer::kNoUfoSide);
    EXPECT_TRUE(ui()->getEffect(0).node->isVisible());
    EXPECT_EQ(ui()->getAmingWidth(), 132.0f) << "wide aim just after the kill";
    const unsigned combo = g->getCombo();
    // Nothing is near the left reticle, so outside the wide-aim time this shot would count as a
    // miss and reset the combo.
    tapAt(100);
    eng::test::stepSeconds(0.12f, kDt);
    EXPECT_EQ(g->getCombo(), combo) << "an empty shot in the wide-aim time costs nothing";
    eng::test::stepSeconds(0.5f, kDt);
    EXPECT_EQ(ui()->getAmingWidth(), 80.0f);
    // About 0.02 + 0.12 + 0.5 + 1.6 = 2.24 s have passed since the kill, just beyond the time of
    // removal.
    eng::test::stepSeconds(1.6f, kDt);
    EXPECT_FALSE(ui()->getEffect(0).node->isVisible());
    const std::vector<TGPTargetLayer*>& pool = ui()->getPool();
    // The pointer is compared by address alone, since the target may already be freed.
    EXPECT_EQ(std::find(pool.begin(), pool.end(), ufo), pool.end()) << "removed 2.2 s after its destruction";
}

// One hit leaves the UFO alive, so the freeze runs out by itself instead of ending with a kill.
TEST_F(ClayTest, TheFreezeEndsTwoSecondsAfterTheLastHitWhileTheClockRuns) {
    TGPGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    quiet();
    game()->setGameTimeResume();
    TGPTargetLayer* ufo = placeTarget(2, eng::Point(330, 400));
    TGPTargetLayer* clay = placeTarget(0, eng::Point(10, 650));
    // Far from both reticles and moving 10 points a second: any change of its position shows
    // whether actions run.
    clay->runAction(eng::MoveBy::create(10, eng::Point(100, 0)));
    tapAt(400);
    eng::test::stepSeconds(0.12f, kDt);
    const float time = g->getGameTime();
    const eng::Point clayAt = clay->getPosition();
    // Some 1.52 s after the hit the freeze still holds; another 0.6 s takes it to 2.12 s, past its
    // end.
    eng::test::stepSeconds(1.5f, kDt);
    EXPECT_EQ(clay->getPosition(), clayAt) << "the other targets hold still";
    EXPECT_LT(g->getGameTime(), time - 1.4f) << "the round clock runs on";
    EXPECT_TRUE(g->isLaunchPaused());
    eng::test::stepSeconds(0.6f, kDt);
    EXPECT_FALSE(g->isLaunchPaused());
    EXPECT_NE(clay->getPosition(), clayAt);
    EXPECT_EQ(ufo->getTarHP(), 9);
    EXPECT_EQ(ui()->getRightAmingPosition(), eng::Point(330, 400)) << "the reticles went back to their base";
}

// The hit score starts at 10 + 200 and grows by 20 a hit, so the start bonus stays in each later
// value as well. Earlier clays are still in the pool when the next shot falls, and a second hit on
// one would upset the sum.
TEST_F(ClayTest, HitScoresGrowToTheCapAndTheStartBonusComesOnTheFirstHit) {
    TGPGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    quiet();
    g->setStartBonus(200);
    for (int n = 0; n < 3; ++n) {
        placeTarget(0, eng::Point(150, 400));
        tapAt(100);
        eng::test::stepSeconds(0.2f, kDt);
    }
    EXPECT_EQ(g->getScore(), 210u + 230u + 250u) << "10 + 200 of the start bonus, then 20 more each";
    // addCombo() is called directly, without taps or waits. At 20 a hit the 163rd would be worth
    // 210 + 162 * 20 = 3450 without the cap.
    for (int n = 0; n < 160; ++n) {
        placeTarget(0, eng::Point(150, 400));
        g->addCombo(ui()->getPool().back());
    }
    EXPECT_EQ(g->getHitScore(), TGPGameLayer::kMaxHitScore);
}

// The timer is set to 5.5 s, and after 0.6 s it stands at 4.9, below the limit of five. The
// reticles then move closer together, from x = 150 and 330 to 170 and 310.
TEST_F(ClayTest, TheLastFiveSecondsAreTheBonusStageOnceAndNotAfterAnExtension) {
    TGPGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    g->initGameTimer(5.5f, 0);
    eng::test::stepSeconds(0.6f, kDt);
    EXPECT_TRUE(g->isLastStage());
    EXPECT_TRUE(ui()->getIsLastStage());
    EXPECT_EQ(left(), eng::Point(170, 412));
    EXPECT_EQ(right(), eng::Point(310, 412));
    EXPECT_GE(played("E_LAST_COUNT"), 1);
    EXPECT_EQ(ui()->getBackground().animationManager->getRunningSequenceName(), std::string("lastbonus"));
    // Clears the targets launched so far, then lets the round go on, as it has to run out later in
    // the test.
    quiet();
    game()->setGameTimeResume();
    const unsigned combo = g->getCombo();
    tapAt(100);
    eng::test::stepSeconds(0.12f, kDt);
    EXPECT_EQ(g->getCombo(), combo) << "misses cost nothing in the last stage";
    // 90 points from the reticle: outside the plain width of 80, but inside 80 * 1.3 / 1.1, about
    // 94.5.
    TGPTargetLayer* a = placeTarget(0, eng::Point(170 + 90, 412));
    TGPTargetLayer* b = placeTarget(0, eng::Point(170, 430));
    tapAt(100);
    eng::test::stepSeconds(0.12f, kDt);
    EXPECT_TRUE(a->getIsSuccessed()) << "the radius grows to 1.3/1.1 of the aim width";
    EXPECT_TRUE(b->getIsSuccessed());
    EXPECT_EQ(played("V_BONUS"), 0) << "no double shot in the last stage";
    EXPECT_EQ(ui()->getFeverState(), 0);

    // Longer than the time left, so the round ends once and the pool is cleared.
    eng::test::stepSeconds(6, kDt);
    EXPECT_EQ(g->getGameOvers(), 1);
    EXPECT_TRUE(ui()->getPool().empty());
    g->onTimePurchased();
    EXPECT_TRUE(g->isExtended());
    EXPECT_FALSE(g->isLastStage());
    EXPECT_EQ(ui()->getFeverState(), 3) << "the extension starts at hyper fever";
    // The extension does not start play at once; the frames are counted so that a round that never
    // resumes fails instead of hanging.
    for (int i = 0; i < 400 && !g->isPlaying(); ++i) eng::test::stepFrames(1, kDt);
    ASSERT_TRUE(g->isPlaying());
    // Longer than the 8 s that the balance row gives fever level 3.
    eng::test::stepSeconds(8.5f, kDt);
    EXPECT_FALSE(g->isLastStage()) << "no last stage after an extension";
    EXPECT_EQ(ui()->getFeverState(), 0) << "hyper fever ends after its time";
}

// Lowers the first fever step from 50 hits to 1, so that a single clay raises the level. SetUp
// reads the row through the virtual balance(), which is why overriding it is enough.
class ClayFeverTest : public ClayTest {
protected:
    std::string balance() const override {
        return R"({"balance_data": [{"gametype": 21, "score_start": 10, "score_unit": 10, "fever_mag": [1, 2, 3, 5],
            "fever_combo": [1, 50, 50, 50], "fever_time": [0, 6, 7, 8], "bonus_value": [100, 50]}]})";
    }
};

// The level rises while the hit check is still going through the pool, and the rise removes the
// targets not yet launched. The walk must survive that and still reach the second clay.
TEST_F(ClayFeverTest, AFeverRiseInTheMiddleOfAShotDropsTheWaitingTargetsSafely) {
    TGPGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    quiet();
    placeTarget(0, eng::Point(330, 400));
    placeTarget(0, eng::Point(340, 410));
    target waiting;
    waiting.flightTime = 2;
    // Created but never pushed, so these three count as waiting, while the two above are already
    // in flight.
    for (int n = 0; n < 3; ++n) ui()->CreateTarget(waiting);
    ASSERT_EQ(ui()->getPool().size(), 5u);
    tapAt(400);
    eng::test::stepSeconds(0.12f, kDt);
    EXPECT_EQ(ui()->getFeverState(), 1) << "the first hit reached fever level 1";
    EXPECT_EQ(g->getCombo(), 2u) << "the walk went on after the pool changed under it";
    EXPECT_EQ(ui()->getPool().size(), 2u) << "the unlaunched targets are gone, the hit ones wait for removal";
    // Index 2 is the last of the pattern's three targets, so the following launch step moves on to
    // a newly drawn pattern.
    EXPECT_EQ(g->getLaunchIndex(), 2);
    EXPECT_EQ(g->getPatternSize() - 1, 2) << "the next launch step draws a pattern for the new level";
}

} // namespace

namespace {
TEST_F(ClayTest, TheRoundsSoundsLoadAtTheEntryNotWhenTheSceneIsBuilt) {
    m_dir.write("test/clayshooting.json", stillPatterns());
    // Clears what earlier tests loaded, or the count of 0 below would say nothing about create().
    cSound::resetForTest();
    eng::safeRelease(m_scene);
    m_scene = TGPScene::create();
    ASSERT_NE(m_scene, nullptr);
    m_scene->retain();
    EXPECT_EQ(cSound::getEffectFileCount(), 0) << "the build, frames before the entry, loaded the sounds";
    EXPECT_EQ(cSound::getBackgroundMusicFile().find("BGM_Rush"), std::string::npos);
    // Entering the scene is what loads the effects and the music; one frame is enough for it to
    // take place.
    eng::Director::getInstance()->runWithScene(m_scene);
    eng::test::stepFrames(1, kDt);
    EXPECT_EQ(cSound::getEffectFileCount(), TGPUILayer::kSoundCount);
    EXPECT_NE(cSound::getBackgroundMusicFile().find("BGM_Rush"), std::string::npos);
}
// The clays, the reticles and the fire buttons are named for a scripted shooter only when the host
// asks, never by the round's frames; the ask names a clay in the left reticle "tgp_in_left".
TEST_F(ClayTest, FramesOfPlayNameNoClayForTheHostUntilItAsks) {
    ASSERT_NE(enter(), nullptr);
    quiet();
    // On the left base the clay is 180 points from the right one, beyond its width of 80, so it is
    // named for the left reticle and not for both.
    TGPTargetLayer* clay = placeTarget(0, left());
    ASSERT_NE(clay->getNode(), nullptr);
    EXPECT_TRUE(eng::test::onlyTheAskNames(
        {"tgp_target", "tgp_in_left", "tgp_in_right", "tgp_in_both", "tgp_aim_left", "tgp_aim_right", "tgp_aim_both",
         "tgp_left_pressed", "tgp_left_button", "tgp_right_pressed", "tgp_right_button"},
        30));
    EXPECT_EQ(clay->getNode()->getName(), "tgp_in_left");
    ASSERT_NE(ui()->getAming(0), nullptr);
    ASSERT_NE(ui()->getAming(1), nullptr);
    EXPECT_EQ(ui()->getAming(0)->getName(), "tgp_aim_left");
    EXPECT_EQ(ui()->getAming(1)->getName(), "tgp_aim_right");
    // The second argument of getButton() chooses between the pressed picture and the one at rest,
    // and the two carry different names.
    EXPECT_EQ(ui()->getButton(0, true)->getName(), "tgp_left_pressed");
    EXPECT_EQ(ui()->getButton(1, false)->getName(), "tgp_right_button");
}

} // namespace
