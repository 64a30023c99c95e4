// The trampoline round: the physics step, the tap judgement, the points, fever and sounds of a
// tap series, the missed bounce, the shield, time-up and the restart after bought time.
#include "tests/flipper/FlipperFixture.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundLayer.h"
#include "Classes/core/VUMPString.h"
#include "Classes/popup/cPopupOk.h"

#include "engine/sprites/Sprite.h"

#include <cmath>
#include <vector>

namespace {
using namespace fliptest;

// The round's sounds are not looked up in the entry frame or the item offer's frame after it,
// but before ready plays its sound; a sound asked for earlier makes sure of them first.
TEST_F(FlipperTest, TheSoundsAreLookedUpAfterTheEntryAndBeforeReady) {
    // The scene is run directly and not through startPlay, because the test has to look at single
    // frames before play begins.
    eng::Director::getInstance()->runWithScene(FPGameScene::create());
    eng::test::stepFrames(1, kDt);
    ASSERT_NE(g_fpGameMain, nullptr);
    FPGameLayer* shell = g_fpGameMain->GetGameLayer();
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(shell->AreSoundsMade()) << "the entry frame looked the sounds up";
    eng::test::stepFrames(1, kDt);
    EXPECT_FALSE(shell->AreSoundsMade()) << "the item offer's frame looked the sounds up";
    eng::test::stepFrames(2, kDt);
    EXPECT_TRUE(shell->AreSoundsMade());
    // State 1 is play. The limit of 400 frames makes a round that never gets there fail the check
    // below and not hang the test.
    for (int i = 0; i < 400 && g_fpGameMain->getState() != 1; ++i) eng::test::stepFrames(1, kDt);
    EXPECT_EQ(played("E_READY"), 1);

    eng::Director::getInstance()->runWithScene(FPGameScene::create());
    eng::test::stepFrames(1, kDt);
    shell = g_fpGameMain->GetGameLayer();
    ASSERT_FALSE(shell->AreSoundsMade());
    // The sounds of the first round are still in the event list, so the second part compares with
    // a count taken just before.
    const int before = played(FPGameLayer::getSoundName(0));
    shell->PlaySFX(0, 1);
    EXPECT_TRUE(shell->AreSoundsMade());
    EXPECT_EQ(played(FPGameLayer::getSoundName(0)), before + 1);
}

TEST_F(FlipperTest, TheWorldStepsInSixtiethsAndCarriesTheRestOver) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->getState(), 1);
    const int before = g->getStepsRun();
    const float carried = g->getStepAccumulator();
    ASSERT_LT(carried, FPGameMain::kStep);
    // From an empty accumulator: 0.04 s runs two steps, 0.02 s one more, 0.01 s alone none.
    g->FrameMove(FPGameMain::kStep - carried);
    const int start = g->getStepsRun();
    EXPECT_EQ(start, before + 1);
    EXPECT_NEAR(g->getStepAccumulator(), 0, 1e-5);
    g->FrameMove(0.04f);
    EXPECT_EQ(g->getStepsRun(), start + 2);
    // Two steps use 0.0333 s of the 0.04 s, and 0.0067 s stays. The next 0.02 s makes 0.0267 s,
    // enough for one step with 0.01 s left over.
    EXPECT_NEAR(g->getStepAccumulator(), 0.04f - 2 * FPGameMain::kStep, 1e-5);
    g->FrameMove(0.02f);
    EXPECT_EQ(g->getStepsRun(), start + 3);
    EXPECT_NEAR(g->getStepAccumulator(), 0.06f - 3 * FPGameMain::kStep, 1e-5);
}

TEST_F(FlipperTest, TheFeetInTheTappedPadsBoxDecideGoodCountedOrMiss) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    struct Case {
        const char* what;
        int column;   // where the feet are
        float feetY;
        int tapped;   // the pad tapped
        bool counted, good;
    };
    // The box reaches from the pad surface at 120 to 218, that is 98 pixels up with the top edge
    // included. 129.8 is a tenth of the way up and still good; 200 is far enough up to count
    // without the bonus. Feet under the surface are judged like feet on it.
    const Case cases[] = {
        {"feet on the pad surface", 1, 120, 1, true, true},
        {"feet a tenth of the box above it", 1, 129.8f, 1, true, true},
        {"feet high in the box", 2, 200, 2, true, false},
        {"feet at the box top", 0, 218, 0, true, false},
        {"feet just above the box", 3, 219, 3, false, false},
        {"feet below the surface (rising through from below)", 1, 100, 1, true, true},
        {"feet in another pad's box", 1, 125, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Combo and score carry on from row to row, so each row is compared with the values just
        // before its tap.
        const int combo = g->getCombo();
        const unsigned score = g->getScore();
        feetAt(c.column, c.feetY);
        EXPECT_EQ(g->onClick(pad(c.tapped)), c.counted);
        if (c.counted) {
            EXPECT_EQ(g->getCombo(), combo + 1);
            EXPECT_EQ(player()->isGoodJump(), c.good);
            const unsigned points = 100u * static_cast<unsigned>(combo + 1) * static_cast<unsigned>(g->getMagPoint(g->getFever()));
            // A counted tap gives 100 times the new combo times the level's multiplier, and 200
            // more when good. The first row gives 100 * 1 * 1 + 200 = 300, the second 100 * 2 * 1
            // + 200 = 400.
            EXPECT_GE(g->getScore(), score + points + (c.good ? 200 : 0));
        } else {
            EXPECT_EQ(g->getHitCount(), 0) << "a miss restarts the tap sounds";
            EXPECT_EQ(g->getScore(), score);
        }
    }
}

TEST_F(FlipperTest, ATapAnywhereInAPadsColumnReachesThatPad) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    // Pads take taps from the first descent on.
    for (int i = 0; i < 200 && !g->getLaunchManager()->isEnable(); ++i) eng::test::stepFrames(1, kDt);
    ASSERT_TRUE(g->getLaunchManager()->isEnable());
    feetAt(0, 120);
    // Columns are 120 pixels wide, so x 119 is the last whole pixel of pad 0 and 121 already
    // belongs to pad 1. The height of the touch plays no part.
    touches()->tap(eng::Point(119, 700));   // high on the screen, pad 0's column
    EXPECT_EQ(g->getCombo(), 1);
    EXPECT_FALSE(pad(0)->isEnable()) << "a pad rests 0.1 s after a tap";
    // The first tap sent the character off on a jump, so its feet are put back before the next
    // one. Otherwise the position and not the resting pad could decide the result.
    feetAt(0, 120);
    touches()->tap(eng::Point(100, 300));
    // The combo stays at 1: a tap on a resting pad is neither counted nor judged a miss.
    EXPECT_EQ(g->getCombo(), 1) << "a second tap within 0.1 s is not the pad's";
    eng::test::stepSeconds(0.15f);
    feetAt(0, 120);
    touches()->tap(eng::Point(121, 300));   // pad 1's column: the feet are over pad 0
    EXPECT_EQ(g->getCombo(), 0);
}

TEST_F(FlipperTest, ATapSeriesGivesItsPointsFeverLevelAndSounds) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    // Five good taps at level 0 (fever_combo 10): each adds 0.2 to the gauge.
    unsigned expected = 0;
    for (int i = 1; i <= 5; ++i) {
        g->addCombo(pad(1), 1.0f);
        // The five taps give 300, 400, 500, 600 and 700, or 2500 together. The fifth is still paid
        // at level 0's multiplier of 1, although it raises the level.
        expected += 100u * static_cast<unsigned>(i) + 200;
        EXPECT_EQ(g->getScore(), expected) << i;
    }
    EXPECT_EQ(g->getFever(), 1);
    EXPECT_EQ(player()->getJumpStep(), 1);
    // Five times 0.2 fills the gauge, and the new level starts from empty.
    EXPECT_FLOAT_EQ(g->getGauge(), 0);
    EXPECT_EQ(played("Pang-01"), 1);
    EXPECT_EQ(played("Pang-04"), 1);
    EXPECT_EQ(played("Pang-05"), 0) << "the fifth tap raised the fever";
    EXPECT_EQ(played("Pang-fever.ogg"), 1);
    EXPECT_EQ(played("E_GOOD_JUMP_01"), 2);
    EXPECT_EQ(played("E_GOOD_JUMP_02"), 1);
    EXPECT_EQ(played("E_GOOD_JUMP_03"), 1) << "the level-raising tap plays no good-jump sound";
    EXPECT_EQ(g->getObstaclePlan().size() + 0u, 12u - 2u) << "level 1: twelve jumps, the good tap took two";

    // A plain tap at level 1: combo 6, multiplier 2, gauge 1/12.
    g->addCombo(pad(1), 0.5f);
    // The combo runs on through the level change: 100 * 6 * 2 = 1200, which brings the score to
    // 3700. A plain tap adds one part of the level's fever_combo of 12 to the gauge, where a good
    // tap adds two.
    expected += 2 * 600;
    EXPECT_EQ(g->getScore(), expected);
    EXPECT_NEAR(g->getGauge(), 1.0f / 12, 1e-6);
}

TEST_F(FlipperTest, TheStartBonusJoinsTheFirstCombo) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    // The bonus is added together with the tap itself, 4 + 1 = 5, before the points are worked
    // out, and it is then used up.
    g->setPendingBonusForTest(4);
    g->addCombo(pad(1), 0.5f);
    EXPECT_EQ(g->getCombo(), 5);
    EXPECT_EQ(g->getScore(), 500u);
    EXPECT_EQ(g->getPendingBonus(), 0);
}

TEST_F(FlipperTest, TheBaseCapsAt3000AboveCombo30) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    // The combo becomes 36, which would give 3600 without the cap. Accuracy 0.5 keeps the
    // good-jump bonus out of the sum.
    g->setPendingBonusForTest(35);
    g->addCombo(pad(1), 0.5f);
    EXPECT_EQ(g->getScore(), 3000u);
}

TEST_F(FlipperTest, ABounceWithoutATapIsAMissOnceTheFeetLeaveTheBox) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    g->addCombo(pad(1), 0.5f);
    g->addCombo(pad(1), 0.5f);
    ASSERT_EQ(g->getCombo(), 2);
    eng::SimpleAudioEngine::getInstance()->clearEvents();

    // Bounced, then tapped while the feet are still in the box: no miss.
    feetAt(1, 150);
    player()->collision();
    EXPECT_TRUE(player()->isBounced());
    g->addCombo(pad(1), 0.7f);
    feetAt(1, 300);
    EXPECT_EQ(g->getCombo(), 3);
    EXPECT_EQ(played("E_BAD"), 0);

    // Bounced and left the box untapped.
    feetAt(1, 130);
    // This bounce gets no tap, and moving the feet to 250 takes them over the box top. That move
    // brings the miss: the combo and the jump step fall to 0 and the sounds play.
    player()->collision();
    feetAt(1, 250);
    EXPECT_FALSE(player()->isBounced());
    EXPECT_EQ(g->getCombo(), 0);
    EXPECT_EQ(played("E_BAD"), 1);
    EXPECT_EQ(played("E_MISS"), 1);
    EXPECT_EQ(player()->getJumpStep(), 0);
}

TEST_F(FlipperTest, AShieldTakesOneMissAndTheCoolDownIgnoresTheNext) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    g->setShieldsForTest(1);
    g->addCombo(pad(1), 0.5f);
    // The shield is spent in place of the combo and starts a cool-down of 0.5 s. The second reset
    // falls inside it and changes nothing, even with no shield left.
    g->ResetCombo();
    EXPECT_EQ(g->getCombo(), 1);
    EXPECT_EQ(g->getShields(), 0);
    g->ResetCombo();
    EXPECT_EQ(g->getCombo(), 1) << "within 0.5 s";
    // Together 0.6 s pass, which ends the cool-down, so the third reset is a real miss. It is also
    // the one that plays E_MISS.
    g->updateTime(0.3f);
    g->updateTime(0.3f);
    g->ResetCombo();
    EXPECT_EQ(g->getCombo(), 0);
    EXPECT_EQ(played("E_MISS"), 1);
}

TEST_F(FlipperTest, HyperFeverEndsAfterFiveSecondsOfClockTime) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    // Good taps are repeated until each level gives way to the next. Level 3 is hyper fever, which
    // runs on a timer.
    for (int level = 0; level < 3; ++level) {
        while (g->getFever() == level) g->addCombo(pad(1), 1.0f);
    }
    ASSERT_EQ(g->getFever(), 3);
    const int step = player()->getJumpStep();
    EXPECT_FLOAT_EQ(g->getFeverTimeLeft(), 5);
    // 299 frames of a sixtieth are 4.98 s, just short of the end. The next call adds two frames
    // and goes past 5 s, so the rounding of the summed time cannot decide the result.
    for (int i = 0; i < 299; ++i) g->updateTime(kDt);
    EXPECT_EQ(g->getFever(), 3);
    g->updateTime(2 * kDt);
    EXPECT_EQ(g->getFever(), 0);
    EXPECT_EQ(player()->getJumpStep(), step) << "only a combo break resets the jump step";
    EXPECT_GT(g->getCombo(), 0);
}

TEST_F(FlipperTest, TimeUpEndsTheRoundAndBoughtTimeRestartsItInHyperFever) {
    FPGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    g->addCombo(pad(1), 0.5f);
    // The first ready and go have played by now. Clearing the events lets the counts at the end
    // stand for the restart alone.
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    g->onTimeUp(0);
    EXPECT_EQ(g->getState(), 2);
    EXPECT_FALSE(g->getContactListener()->isEnabled());
    EXPECT_EQ(stoppedMusic(), 1);
    const int steps = g->getStepsRun();
    const float clock = g->getGameTime();
    // State 2 stops the clock but not the world, so the character can go on falling through the
    // pads that the disabled listener now ignores.
    g->FrameMove(0.1f);
    EXPECT_GT(g->getStepsRun(), steps) << "physics goes on after time-up";
    EXPECT_FLOAT_EQ(g->getGameTime(), clock) << "the clock does not";

    g->onTimePurchased();
    // Bought time goes back to state 0, before ready and go, and not straight into play. Fever,
    // its timer, the jump step and the character's height are set at once, while the wait still
    // lies ahead.
    EXPECT_EQ(g->getState(), 0);
    EXPECT_EQ(g->getFever(), 3);
    EXPECT_FLOAT_EQ(g->getFeverTimeLeft(), 5);
    EXPECT_EQ(player()->getJumpStep(), 3);
    EXPECT_TRUE(g->getContactListener()->isEnabled());
    EXPECT_FLOAT_EQ(player()->getPositionY(), PLAYER_START_POS.y);
    for (int i = 0; i < 400 && g->getState() != 1; ++i) eng::test::stepFrames(1, kDt);
    EXPECT_EQ(g->getState(), 1) << "ready and go again before play resumes";
    EXPECT_EQ(played("E_READY"), 1);
    EXPECT_EQ(played("E_GO"), 1);
}

TEST_F(FlipperTest, WithoutItsTuningFileTheRoundIsRefusedAndTheLobbyComesBack) {
    // The text breaks off inside an array, so it cannot be parsed and the round has no patterns to
    // play.
    useTuning("{\"pattern\": [");
    eng::Director::getInstance()->runWithScene(FPGameScene::create());
    eng::test::stepFrames(2, kDt);
    // The standard box says so; the lobby comes back once the player has pressed its OK.
    eng::Scene* round = eng::Director::getInstance()->getRunningScene();
    ASSERT_NE(round, nullptr);
    cPopupOk* box = nullptr;
    for (eng::Node* child : round->getChildren())
        if (auto* b = dynamic_cast<cPopupOk*>(child)) box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), VUMPString::Get(cRoundLayer::kTextUnreadableData));
    // Half a second without a press must leave the same scene running, which shows that the box
    // waits for the player and does not close on a timer.
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), round);
    box->onOk(nullptr, 0);
    eng::test::stepSeconds(0.5f);
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_STREQ(running->getClassName(), "cMainmenuScene");
}

} // namespace

namespace {
using namespace fliptest;

// The pause menu's replay builds the next round while the last one still runs: each round's
// pads, character and balls give their bodies back to their own world.
TEST_F(FlipperTest, AReplayingRoundLeavesTheOldWorldToItsOwnBodies) {
    FPGameMain* first = startPlay();
    ASSERT_NE(first, nullptr);
    first->addCombo(pad(1), 1.0f);
    eng::Director::getInstance()->replaceScene(FPGameScene::create());
    // The old round is in state 1 too, so waiting for that state means something once g_fpGameMain
    // names the new round. These frames let the change of scene happen first, and the pointer to
    // the first round is not used after it.
    eng::test::stepFrames(3, kDt);
    for (int i = 0; i < 400 && (g_fpGameMain == nullptr || g_fpGameMain->getState() != 1); ++i)
        eng::test::stepFrames(1, kDt);
    ASSERT_NE(g_fpGameMain, nullptr);
    // The walls are one body, so the sum is 1 + 4 + 1. A body of the old round left here, or one
    // of the new round taken away with it, would change the count.
    EXPECT_EQ(g_fpGameMain->getWorld()->GetBodyCount(), 6) << "the walls, four pads and the character";
    EXPECT_EQ(g_fpGameMain->getCombo(), 0);
}

} // namespace

namespace {
using namespace fliptest;

// A first play opens the how-to pages; the touch that closes the last one starts ready and go.
TEST_F(FlipperTest, TheTouchThatClosesTheHowToPagesStartsTheRound) {
    // Settings loaded afresh do not know the game yet, which is what makes the pages open by
    // themselves.
    g_Setting = cSetting();
    g_Setting.Load();
    eng::Director::getInstance()->runWithScene(FPGameScene::create());
    eng::test::stepFrames(30, kDt);
    ASSERT_NE(g_GameUILayer, nullptr);
    ASSERT_TRUE(g_GameUILayer->isShowTutorialForce());
    // Thirty frames have passed and the round still waits in state 0, held back by the open pages.
    EXPECT_EQ(g_fpGameMain->getState(), 0);
    for (int i = 0; i < 10 && g_GameUILayer->isShowTutorialForce(); ++i) {
        touches()->tap(eng::Point(240, 400));
        eng::test::stepFrames(2, kDt);
    }
    EXPECT_FALSE(g_GameUILayer->isShowTutorialForce());
    for (int i = 0; i < 400 && g_fpGameMain->getState() != 1; ++i) eng::test::stepFrames(1, kDt);
    EXPECT_EQ(g_fpGameMain->getState(), 1);
}

} // namespace

// The entry frame makes neither the good-jump banner nor the hit effect: they follow behind the
// ready screen, after the ready and go signs on their level, hidden; the start makes any left.
TEST_F(FlipperTest, TheBannerAndTheHitEffectAreMadeBehindTheReadyScreen) {
    eng::Director::getInstance()->runWithScene(FPGameScene::create());
    eng::test::stepFrames(1, kDt);
    ASSERT_NE(g_fpGameMain, nullptr);
    FPGameMain* round = g_fpGameMain;
    EXPECT_EQ(round->getGoodJumpBanner().node, nullptr) << "the entry frame made the banner";
    // One call makes whatever is still missing, so a start that comes before the frame-by-frame
    // work is done finds both effects ready.
    round->ensureEffects();
    EXPECT_EQ(round->effectsMade(), FPGameMain::kEffects);

    // The name hides the fixture's played() for the rest of this test. The round made above has
    // been replaced and is not used again.
    FPGameMain* played = startPlay();
    ASSERT_NE(played, nullptr);
    ASSERT_NE(played->getGoodJumpBanner().node, nullptr);
    ASSERT_NE(played->getHitEffect().node, nullptr);
    EXPECT_FALSE(played->getGoodJumpBanner().node->isVisible());
    EXPECT_FALSE(played->getHitEffect().node->isVisible());
    std::vector<eng::Node*> onTop;
    for (eng::Node* child : played->getChildren())
        if (child->getZOrder() == 2) onTop.push_back(child);
    const std::vector<eng::Node*> expected = {played->getReadySprite(), played->getGoSprite(),
                                              played->getGoodJumpBanner().node, played->getHitEffect().node};
    // Children on one level are drawn in list order, so comparing the whole list checks the order
    // and also that nothing else sits on level 2.
    EXPECT_EQ(onTop, expected);
}
