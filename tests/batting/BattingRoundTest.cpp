// The batting round: its scene and layout, the swing and its judgement at the ring, two balls
// in one swing, misses with and without a shield, the score with its start bonus, cap and
// home-run bonuses, fever, home-run streaks, the ball's flight and miss, the throws, time-up
// with a ball in the air, bought time, and a whole round with a pinned seed.
#include "BattingFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/sprites/MotionStreak.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <vector>

using namespace battingtest;

namespace {

// Effects played of one name exactly ("E_HIT" is not "E_F_HIT").
int hitSounds(const char* name) {
    const std::string file = std::string("/") + name + ".ogg";
    int n = 0;
    for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents())
        n += e.kind == eng::AudioEvent::Kind::PlayEffect && e.path.find(file) != std::string::npos;
    return n;
}

} // namespace

TEST_F(BattingTest, TheSceneHoldsTheScoreLayerAboveTheBattingLayerLaidOutForTheRound) {
    eng::ScopedLogCapture log;
    BAH2Layer* game = enter();
    ASSERT_NE(game, nullptr);
    for (const std::string& line : log.lines()) {
        const bool ours = line.find("hit") != std::string::npos || line.find("btnht") != std::string::npos ||
                          line.find("point.ccbi") != std::string::npos || line.find("BAH2") != std::string::npos;
        EXPECT_FALSE(ours) << "the round's own files and frames are all there: " << line;
    }
    BAH2UILayer* ui = m_scene->getUILayer();
    EXPECT_EQ(ui->getZOrder(), 1);
    EXPECT_EQ(game->getZOrder(), 0);
    ASSERT_NE(g_GameUILayer, nullptr);
    EXPECT_EQ(g_GameUILayer, ui->getHud());
    EXPECT_EQ(ui->getChildren().back(), ui->getHud()) << "the HUD is added last, over the score layer's nodes";
    EXPECT_EQ(g_GameUILayer->getGameLayer1(), ui);
    EXPECT_EQ(g_GameUILayer->getGameLayer2(), game);
    EXPECT_EQ(g_BAH2Layer, game);
    EXPECT_EQ(g_BAH2UILayer, ui);
    EXPECT_EQ(eng::messageBoxHistory().size(), 0u) << "every scene file of the round is there";

    EXPECT_EQ(game->getCat()->getPosition(), eng::Point(240 - 77, 90));
    EXPECT_EQ(game->getCat()->getHitZone(), eng::Rect(170, 60, 140, 140));
    EXPECT_NE(game->getCat()->getCatNode(), nullptr) << "the batting file of the player's character";
    const eng::Point pitchers[3] = {{240, 800 - 140 - 70}, {240 - 158, 800 - 140 - 120}, {240 + 158, 800 - 140 - 120}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(game->getPitcher(i)->getPosition(), pitchers[i]);
        EXPECT_EQ(game->getPitcher(i)->getZOrder(), 4);
        EXPECT_FLOAT_EQ(game->getPitcher(i)->getScale(), 0.8f);
    }
    EXPECT_EQ(game->getTargetRing()->getPosition(), eng::Point(240, 130));
    EXPECT_EQ(game->getScaleRing()->getPosition(), eng::Point(240, 130));
    EXPECT_FLOAT_EQ(game->getScaleRing()->getScale(), 1.2f);
    EXPECT_EQ(game->getScaleRing()->getBlendFunc().src, 1u);
    EXPECT_EQ(game->getScaleRing()->getBlendFunc().dst, 1u) << "the shrinking ring blends additively";
    EXPECT_NE(m_scene->dump().find("frame=target2_scale.png blend=1,1"), std::string::npos);
    EXPECT_EQ(game->getBalance().score_start, 100);
    EXPECT_FLOAT_EQ(BAH2_HOMERUN_RANGE, 10);
    EXPECT_EQ(sequenceOf(game->getCat()->getCatNode()), "Default Timeline");

    toPlay(game);
    EXPECT_EQ(played("E_READY"), 1);
    EXPECT_EQ(played("E_GO"), 1);
    EXPECT_EQ(cSound::getBackgroundMusicFile().find("BGM_HP2") != std::string::npos, true);
}

// The round's sounds are looked up after its entry frame (the ready, go and music above still
// play); a sound asked for before the look-up looks the table up first.
TEST_F(BattingTest, TheSoundsAreLookedUpAfterTheEntryFrame) {
    BAH2Layer* game = enter();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->AreSoundsMade()) << "the entry frame looked the sounds up";
    game->playSound(0);
    EXPECT_TRUE(game->AreSoundsMade());
    EXPECT_EQ(hitSounds("E_BASEBALL"), 1);
}

TEST_F(BattingTest, ASwingJudgesTheBallByItsHeightAtTheRingWithInclusiveBounds) {
    struct Case {
        float offset;
        const char* sound;
        const char* effect;
    };
    const Case cases[] = {
        {0, "E_HOMERUN", "homerun"},   {10, "E_HOMERUN", "homerun"}, {-10, "E_HOMERUN", "homerun"},
        {10.01f, "E_HIT", "basehit"},  {57, "E_HIT", "basehit"},     {-57, "E_HIT", "basehit"},
        {57.01f, "E_FOUL", "foul"},    {-57.01f, "E_FOUL", "foul"},
    };
    BAH2Layer* game = enter();
    toPlay(game);
    takeOver(game);
    clearThrows(game);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        game->resetCombo();   // every case at fever level 0
        const int before = hitSounds(c.sound);
        BAH2Ball* ball = ballAt(game, 130 - c.offset);
        ball->retain();
        swing();
        frame(game);
        EXPECT_TRUE(ball->IsHit());
        EXPECT_EQ(hitSounds(c.sound), before + 1);
        eng::Node* effect = game->getEffectNode(std::string(c.effect) == "homerun" ? 2 : std::string(c.effect) == "basehit" ? 1 : 0);
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->isVisible());
        EXPECT_EQ(effect->getPosition(), eng::Point(240, 130 - c.offset));
        EXPECT_EQ(sequenceOf(effect), "hit_eff_foul");
        ball->release();
        frames(game, 10);   // the swing runs out
        while (!game->getBalls().empty()) game->removeBall(game->getBalls().front());
    }
}

TEST_F(BattingTest, TheGoldBatWidensTheHomeRunRangeToTwentyTwo) {
    g_Account.addItemEffectList(BAH2Layer::kGoldPetEffect);
    BAH2Layer* game = enter();
    EXPECT_EQ(game->GetGoldPet(), 1);
    EXPECT_FLOAT_EQ(BAH2_HOMERUN_RANGE, 22);
    EXPECT_EQ(BAH2Layer::judgeKind(22), BAH2Layer::kHomeRun);
    EXPECT_EQ(BAH2Layer::judgeKind(-22), BAH2Layer::kHomeRun);
    EXPECT_EQ(BAH2Layer::judgeKind(22.01f), BAH2Layer::kBaseHit);
    auto* bat = dynamic_cast<eng::Sprite*>(game->getCat()->getCatNode()->findDescendantByTag(1000));
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(bat->getDisplayFrameName(), "bat02.png");
    auto* arm = dynamic_cast<eng::Sprite*>(game->getCat()->getCatNode()->findDescendantByTag(1900));
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->getDisplayFrameName(), "pc_btnht_002_arm.png");
}

TEST_F(BattingTest, ASwingLivesTenUpdatesAndATouchMeanwhileStartsNothingButIsClaimed) {
    BAH2Layer* game = enter();
    toPlay(game);
    takeOver(game);
    clearThrows(game);
    BAH2UILayer* ui = m_scene->getUILayer();
    EXPECT_FALSE(ui->getButtonOn()->isVisible() && !ui->getButtonOff()->isVisible());

    eng::Touch finger(0, eng::Point(240, 400));
    EXPECT_TRUE(game->ccTouchBegan(&finger, nullptr));
    EXPECT_EQ(game->getSwingFrames(), BAH2Layer::kSwingFrames);
    EXPECT_EQ(played("E_SWING"), 1);
    EXPECT_TRUE(ui->getButtonOn()->isVisible());
    EXPECT_FALSE(ui->getButtonOff()->isVisible());
    EXPECT_EQ(sequenceOf(game->getCat()->getCatNode()), "hit");
    game->ccTouchEnded(&finger, nullptr);
    EXPECT_FALSE(ui->getButtonOn()->isVisible());

    // No ball in the zone: the swing changes nothing.
    frames(game, 3);
    EXPECT_EQ(game->getSwingFrames(), 7);
    EXPECT_TRUE(game->ccTouchBegan(&finger, nullptr)) << "a touch during a live swing is still claimed";
    EXPECT_EQ(played("E_SWING"), 1);
    EXPECT_FALSE(ui->getButtonOn()->isVisible()) << "the button does not move";
    EXPECT_EQ(game->getSwingFrames(), 7);
    EXPECT_EQ(game->getScore(), 0u);
    EXPECT_EQ(game->getCombo(), 0);

    // A ball in the zone at the swing's last update is judged; one after it is not.
    frames(game, 6);
    BAH2Ball* late = ballAt(game, 130);
    frame(game);
    EXPECT_TRUE(late->IsHit()) << "the tenth update judges";
    EXPECT_EQ(game->getSwingFrames(), 0);
    BAH2Ball* after = ballAt(game, 130);
    frame(game);
    EXPECT_FALSE(after->IsHit());
    EXPECT_FALSE(after->IsSkip());

    // While the engine is paused a touch is not claimed.
    eng::Director::getInstance()->pause();
    EXPECT_FALSE(game->ccTouchBegan(&finger, nullptr));
    eng::Director::getInstance()->resume();
}

TEST_F(BattingTest, TwoBallsInTheZoneAreBothJudgedInOneSwingOldestFirst) {
    BAH2Layer* game = enter();
    toPlay(game);
    takeOver(game);
    clearThrows(game);
    // The older ball is a foul, the newer a home run. Oldest first, the foul comes at combo 0
    // (a silent reset) and the home run then counts; the other way round the foul would break
    // the home run's combo.
    BAH2Ball* older = ballAt(game, 190);
    BAH2Ball* newer = ballAt(game, 130);
    swing();
    frame(game);
    EXPECT_TRUE(older->IsHit());
    EXPECT_TRUE(newer->IsHit());
    EXPECT_EQ(hitSounds("E_FOUL"), 1);
    EXPECT_EQ(hitSounds("E_HOMERUN"), 1);
    EXPECT_EQ(played("E_MISS"), 0);
    EXPECT_EQ(game->getCombo(), 1);
    EXPECT_EQ(game->getScore(), 100u + 50u) << "score_start at rate 1 and the level-0 home-run bonus";
    EXPECT_EQ(g_GameUILayer->getScore(), game->getScore());
}

TEST_F(BattingTest, AMissTakesAShieldOnlyWhileAComboRunsElseStartsOverSilentlyAtComboZero) {
    struct Case {
        int shieldEffects;   // item effect 3: one shield each
        bool comboRuns;
        int combo, zunk, shields;   // after the miss
        bool missShown;
    };
    const Case cases[] = {
        {1, true, 1, 100, 0, false},   // the shield absorbs it: nothing else changes
        {0, true, 0, 0, 0, true},      // no shield: the miss animations and a fresh start
        {1, false, 0, 0, 1, false},    // at combo 0 no shield is used and nothing is shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shieldEffects << " " << c.comboRuns);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        for (int i = 0; i < c.shieldEffects; ++i) g_Account.addItemEffectList(3);
        BAH2Layer* game = enter();
        toPlay(game);
        takeOver(game);
        clearThrows(game);
        if (c.comboRuns) {
            ballAt(game, 100);   // a base hit
            swing();
            frame(game);
            ASSERT_EQ(game->getCombo(), 1);
            frames(game, 10);
        }
        const int gauge = game->getFeverGauge();
        // An unhit ball that drops below the screen while it is the oldest is a miss at once.
        while (!game->getBalls().empty()) game->removeBall(game->getBalls().front());
        BAH2Ball* passed = ballAt(game, -1);
        frame(game);
        EXPECT_TRUE(passed->IsSkip());
        EXPECT_FALSE(passed->IsHit());
        EXPECT_EQ(game->getCombo(), c.combo);
        EXPECT_EQ(game->getZunkPoint(), c.zunk);
        EXPECT_EQ(game->getShieldCount(), c.shields);
        EXPECT_EQ(game->getFeverGauge(), c.combo ? gauge : 0);
        EXPECT_EQ(played("E_MISS"), c.missShown ? 1 : 0);
        EXPECT_EQ(sequenceOf(game->getCat()->getCatNode()) == "miss", c.missShown);
        EXPECT_EQ(sequenceOf(game->getPitcher(1)->getPitcherNode()) == "miss", c.missShown);
        // Its own end of flight later changes nothing more.
        passed->onSkip();
        EXPECT_EQ(played("E_MISS"), c.missShown ? 1 : 0);
    }
}

TEST_F(BattingTest, TheZunkPointStartsAtScoreStartGrowsByScoreUnitToItsCapAndTheStartBonusComesOnce) {
    g_Account.addItemEffectList(4);   // a start-bonus count of 3: 200 once
    BAH2Layer* game = enter();
    toPlay(game);
    takeOver(game);
    clearThrows(game);
    EXPECT_EQ(game->getStartBonus(), 200);

    ballAt(game, 100);   // a base hit
    swing();
    frame(game);
    EXPECT_EQ(game->getZunkPoint(), 100 + 200);
    EXPECT_EQ(game->getStartBonus(), 0);
    EXPECT_EQ(game->getScore(), 300u);
    BAH2UILayer* ui = m_scene->getUILayer();
    ASSERT_NE(ui->getPointLabel(), nullptr);
    EXPECT_EQ(ui->getPointLabel()->getString(), "300");
    EXPECT_FALSE(ui->getMultiplierLabel()->isVisible()) << "a multiplier of 1 is not shown";
    EXPECT_EQ(sequenceOf(ui->getPointNode()), "hitzunk");

    // Later hits add score_unit, the fever multiplier applies, and the cap is 3000 before the
    // start bonus (spent already here).
    frames(game, 10);
    ballAt(game, 100);
    swing();
    frame(game);
    EXPECT_EQ(game->getZunkPoint(), 330);
    EXPECT_EQ(game->getScore(), 630u);
    g_Setting.isShowTutorialWhenNextPlay(BAH2Layer::kGameType);   // marks the pages for the next play
    for (int i = 0; i < 200; ++i) game->addScore(BAH2Layer::kBaseHit, false);
    EXPECT_EQ(game->getZunkPoint(), 3000);
    EXPECT_FALSE(g_Setting.isShowTutorialWhenNextPlay(BAH2Layer::kGameType)) << "a score above 999";

    // A special ball's bonus is shown, not scored.
    const unsigned score = game->getScore();
    game->addScore(BAH2Layer::kBaseHit, true);
    EXPECT_EQ(game->getScore(), score + 3000u);
    EXPECT_EQ(played("V_BONUS"), 1);
    EXPECT_EQ(ui->getBonusLabel()->getString(), "+500");
    EXPECT_TRUE(ui->getBonusNode()->isVisible());
}

TEST_F(BattingTest, FeverRisesByTwoForAHomeRunAndOneForAHitUntilTheTopLevelCountsOneEach) {
    BAH2Layer* game = enter();
    toPlay(game);
    takeOver(game);
    clearThrows(game);
    // Level 0 needs 10: five home runs.
    for (int i = 0; i < 4; ++i) game->addCombo(BAH2Layer::kHomeRun, false);
    EXPECT_EQ(game->getFeverLevel(), 0);
    EXPECT_EQ(game->getFeverGauge(), 8);
    game->addCombo(BAH2Layer::kHomeRun, false);
    EXPECT_EQ(game->getFeverLevel(), 1);
    EXPECT_EQ(game->getFeverNeed(), 12);
    EXPECT_EQ(sequenceOf(game->getBackground()), "fever");
    // Level 1 (12) with base hits, level 2 (14) with home runs.
    for (int i = 0; i < 12; ++i) game->addCombo(BAH2Layer::kBaseHit, false);
    EXPECT_EQ(game->getFeverLevel(), 2);
    for (int i = 0; i < 7; ++i) game->addCombo(BAH2Layer::kHomeRun, false);
    EXPECT_EQ(game->getFeverLevel(), 3);
    EXPECT_EQ(sequenceOf(game->getBackground()), "fever3");
    // At level 3 a home run counts 1; fever_combo[3] = 10 hits end the fever.
    game->addCombo(BAH2Layer::kHomeRun, false);
    EXPECT_EQ(game->getFeverGauge(), 1);
    eng::test::stepFrames(1, kDt);
    EXPECT_EQ(game->getGrid().effect, "Shaky3D") << "a home run in fever shakes the layer";
    EXPECT_TRUE(game->getGrid().active);
    for (int i = 0; i < 9; ++i) game->addCombo(BAH2Layer::kBaseHit, false);
    EXPECT_EQ(game->getFeverLevel(), 0);
    EXPECT_EQ(sequenceOf(game->getBackground()), "Default Timeline");
    eng::test::stepSeconds(0.3f, kDt);
    EXPECT_FALSE(game->getGrid().active) << "the shake's grid is taken away when it ends";
}

TEST_F(BattingTest, EveryThirdHomeRunInARowPlaysTheStreakAnimationsAndABaseHitStartsOver) {
    BAH2Layer* game = enter();
    toPlay(game);
    takeOver(game);
    clearThrows(game);
    const char* kinds[] = {"homerun", "homerun", "homerun_consecutive", "homerun", "homerun", "homerun_consecutive"};
    for (const char* expected : kinds) {
        game->addCombo(BAH2Layer::kHomeRun, false);
        eng::test::stepSeconds(0.5f, kDt);
        eng::test::stepFrames(1, kDt);
        EXPECT_EQ(sequenceOf(game->getCat()->getCatNode()), expected);
    }
    EXPECT_EQ(sequenceOf(game->getPitcher(2)->getPitcherNode()), "homerunx3");
    EXPECT_EQ(played("good") + played("V_BEST_RECORD_03"), 2);
    game->addCombo(BAH2Layer::kBaseHit, false);
    EXPECT_EQ(game->getHomerunStreak(), 0u);
}

TEST_F(BattingTest, ABallWaitsThenFliesItsCurveSpinningAndTheHiddenBallVanishesStrictlyInsideTheBand) {
    BAH2Layer* game = enter();
    toPlay(game);
    takeOver(game);
    clearThrows(game);
    BAH2Ball* ball = game->createBall(straightPitch(1.0f, 4));
    ASSERT_NE(ball->getMagicNode(), nullptr);
    EXPECT_FALSE(ball->getBallSprite()->isVisible()) << "a special ball shows its own look";
    EXPECT_FLOAT_EQ(ball->getSpin(), -1000) << "the second point is right of the middle";
    EXPECT_EQ(game->getBallSerial(), 2);
    EXPECT_EQ(ball->getId(), 2);
    eng::test::stepFrames(6, kDt);
    EXPECT_EQ(ball->getPosition(), eng::Point(0, 0)) << "0.15 s at the layer's origin first";
    eng::test::stepFrames(33, kDt);   // 0.65 s from the throw: half the flight
    EXPECT_NEAR(ball->getPosition().x, 240, 0.5f);
    EXPECT_NEAR(ball->getPosition().y, 130, 8) << "half the flight: the middle point";

    struct Band {
        float y;
        bool shown;
    };
    for (const Band& b : {Band{400, true}, Band{475, true}, Band{400.5f, false}, Band{474.5f, false}, Band{300, true}}) {
        SCOPED_TRACE(b.y);
        ball->stopAllActions();
        ball->setPosition(eng::Point(240, b.y));
        ball->Update(kDt);
        EXPECT_EQ(ball->getMagicNode()->isVisible(), b.shown);
    }
    // A ball removed twice is removed once.
    ball->retain();
    ball->onRemove();
    EXPECT_TRUE(game->getBalls().empty());
    EXPECT_EQ(ball->getParent(), nullptr);
    ball->onRemove();
    ball->release();
}

TEST_F(BattingTest, AJudgedBallFliesOffByItsKindAndLeavesAtTheEndOfItsFlight) {
    struct Case {
        int kind;
        float offset;
        float endY;   // the end of the flight (x: a top corner for a base hit)
        float endScale;
    };
    const Case cases[] = {{2, 0, 800, 2.0f}, {1, 20, 800, 2.0f}, {0, -70, 200, 0.7f}, {0, 70, -50, 4.0f}};
    BAH2Layer* game = enter();
    toPlay(game);
    takeOver(game);
    clearThrows(game);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.offset);
        BAH2Ball* ball = ballAt(game, 130 - c.offset);
        ball->retain();
        ball->onMoveUp(c.kind, c.offset);
        EXPECT_TRUE(ball->IsSkip());
        EXPECT_TRUE(ball->IsHit());
        EXPECT_FALSE(ball->getDustNode()->isVisible());
        eng::test::stepSeconds(c.kind == 0 && c.offset > 0 ? 0.98f : 0.28f, kDt);
        // A base hit jumps towards the corner it drew: its arc bends down on the right, so it
        // may still be further below the top a frame or two before the end.
        EXPECT_NEAR(ball->getPosition().y, c.endY, c.kind == 1 ? 65 : 45) << "a frame or two before the end";
        if (c.kind == 1) {
            EXPECT_TRUE(ball->getPosition().x < 40 || ball->getPosition().x > 440) << "towards a top corner";
        }
        if (c.kind == 0 && c.offset < 0) {
            EXPECT_TRUE(ball->getPosition().x < 0 || ball->getPosition().x > 480) << "off to a side";
        }
        EXPECT_NEAR(ball->getScale(), c.endScale == 0.7f ? 1.0f : c.endScale, 0.15f);
        eng::test::stepSeconds(0.1f, kDt);
        EXPECT_EQ(ball->getParent(), nullptr) << "gone at the end of its flight";
        EXPECT_EQ(std::count(game->getBalls().begin(), game->getBalls().end(), ball), 0);
        ball->release();
    }
}

TEST_F(BattingTest, PitchesComeAFlightTimeAndAGapApartEachWithANewStreakAndNoneAfterTimeUp) {
    BAH2Layer* game = enter();
    toPlay(game);
    takeOver(game);
    frame(game);   // the first throw at once
    ASSERT_EQ(game->getBalls().size(), 1u);
    EXPECT_EQ(played("E_BASEBALL"), 1);
    eng::MotionStreak* first = game->getStreak();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getStroke(), 88);
    EXPECT_TRUE(first->isFastMode());
    EXPECT_EQ(first->getBlendFunc().src, 1u);
    EXPECT_EQ(first->getBlendFunc().dst, 771u);
    EXPECT_EQ(first->getTexture(), "BeatandHit/ef_triangle.png");
    const float interval = game->getNoteInterval();
    EXPECT_GT(interval, 0.15f + 0.8f + 0.1f - 1e-4f);
    EXPECT_LT(interval, 0.15f + 1.6f + 0.1f + 1e-4f);
    bool thrower = false;
    for (int i = 0; i < 3; ++i) thrower |= sequenceOf(game->getPitcher(i)->getPitcherNode()) == "pitching";
    EXPECT_TRUE(thrower);

    const int frameCount = static_cast<int>(interval / kDt);
    for (int i = 0; i < frameCount - 2; ++i) frame(game);
    EXPECT_EQ(game->getBallSerial(), 1);
    frames(game, 3);
    EXPECT_EQ(game->getBallSerial(), 2);
    EXPECT_EQ(played("E_BASEBALL"), 2);

    // With no time left nothing is thrown, and the round ends once the balls are gone.
    for (int i = 0; i < 60 * 70 && game->getGameTime() > 0; ++i) frame(game);
    const int serial = game->getBallSerial();
    for (int i = 0; i < 240 && game->getGameState() != BAH2_STATE_OVER; ++i) {
        const bool airborne = !game->getBalls().empty();
        frame(game);
        if (game->getGameState() == BAH2_STATE_OVER) {
            EXPECT_FALSE(airborne) << "the round ends in the first frame after the last ball went";
        }
    }
    EXPECT_EQ(game->getBallSerial(), serial);
    EXPECT_EQ(game->getGameState(), BAH2_STATE_OVER);
}

TEST_F(BattingTest, BoughtTimeRestartsTheReadyAndGoAtTopFever) {
    BAH2Layer* game = enter();
    toPlay(game);
    game->GameOver();
    EXPECT_EQ(game->getGameState(), BAH2_STATE_OVER);
    const int readies = played("E_READY");
    game->onGameExtended();
    EXPECT_EQ(game->getFeverLevel(), 3);
    EXPECT_EQ(game->getGameState(), BAH2_STATE_READY);
    EXPECT_EQ(played("E_READY"), readies + 1);
    eng::test::stepSeconds(1.6f, kDt);
    EXPECT_EQ(game->getGameState(), BAH2_STATE_PLAY);
}

TEST_F(BattingTest, APinnedSeedRoundOfHomeRunsScoresWhatEachHomeRunEarns) {
    BAH2Layer* game = enter();
    toPlay(game);
    // The round runs on its own; the player swings when the oldest ball in play is at the ring.
    int swings = 0;
    for (int i = 0; i < 60 * 90 && game->getGameState() != BAH2_STATE_OVER; ++i) {
        for (BAH2Ball* b : game->getBalls()) {
            if (b->IsSkip()) continue;
            const float y = b->getPosition().y;
            if (y >= 125 && y <= 135 && game->getSwingFrames() == 0) {
                swing();
                ++swings;
            }
            break;
        }
        eng::test::stepFrames(1, kDt);
    }
    ASSERT_EQ(game->getGameState(), BAH2_STATE_OVER);
    const int homeRuns = hitSounds("E_HOMERUN") + hitSounds("E_F_HOMERUN");
    EXPECT_EQ(homeRuns, swings);
    EXPECT_EQ(hitSounds("E_FOUL") + hitSounds("E_HIT") + hitSounds("E_F_HIT"), 0);
    EXPECT_EQ(played("E_MISS"), 0);
    EXPECT_GE(homeRuns, 25);

    // The scoring, home run after home run: the zunk point, the level's multiplier and home-run
    // bonus, and the gauge that counts 2 below the top level and 1 at it.
    const cBalanceTable::sBalanceData& b = game->getBalance();
    unsigned score = 0;
    int zunk = 0, level = 0, gauge = 0;
    for (int h = 0; h < homeRuns; ++h) {
        zunk = std::min(zunk + (h == 0 ? b.score_start : b.score_unit), 3000);
        score += static_cast<unsigned>(zunk * b.fever_mag[level] + b.getBonusValue(level));
        gauge += level == 3 ? 1 : 2;
        if (gauge >= b.fever_combo[level]) {
            level = level == 3 ? 0 : level + 1;
            gauge = 0;
        }
    }
    EXPECT_EQ(game->getScore(), score);
    EXPECT_EQ(g_GameUILayer->getFinalScore(), score) << "the HUD's game over carries it";
    EXPECT_EQ(game->getCombo(), homeRuns);
}

TEST_F(BattingTest, TheScoreLayerShowsTheMultiplierAboveOneAndAFileWithoutItsLabelsStillAnimates) {
    BAH2Layer* game = enter();
    ASSERT_NE(game, nullptr);
    BAH2UILayer* ui = m_scene->getUILayer();
    ui->showZunkPoint(130, 2);
    EXPECT_EQ(ui->getPointLabel()->getString(), "130");
    EXPECT_TRUE(ui->getMultiplierLabel()->isVisible());
    EXPECT_EQ(ui->getMultiplierLabel()->getString(), "x2");
    ui->showZunkPoint(160, 1);
    EXPECT_FALSE(ui->getMultiplierLabel()->isVisible());
    ui->showHomeRun();
    EXPECT_TRUE(ui->getHomerunNode()->isVisible());
    EXPECT_EQ(sequenceOf(ui->getHomerunNode()), "Default Timeline");

    // The same numbers through files that carry no tagged labels.
    const char* bare = R"({"root":{"type":"Node","name":"bare","bind":"none"},
                           "timelines":[{"name":"hitzunk","duration":0.5},{"name":"Default Timeline","duration":0.5}]})";
    TearDown();
    SetUp();
    m_dir.write("game_ccb/point.ccbi", bare);
    m_dir.write("game_ccb/hitzunk_bonus.ccbi", bare);
    ASSERT_NE(enter(), nullptr);
    ui = m_scene->getUILayer();
    EXPECT_EQ(ui->getPointLabel(), nullptr);
    EXPECT_EQ(ui->getMultiplierLabel(), nullptr);
    EXPECT_EQ(ui->getBonusLabel(), nullptr);
    ui->showZunkPoint(130, 2);
    ui->showBonusPoint(500);
    EXPECT_TRUE(ui->getPointNode()->isVisible());
    EXPECT_EQ(sequenceOf(ui->getPointNode()), "hitzunk");
    EXPECT_TRUE(ui->getBonusNode()->isVisible());
    EXPECT_EQ(sequenceOf(ui->getBonusNode()), "Default Timeline");
}

TEST_F(BattingTest, AtTheFirstRoundsATouchClosesTheTutorialPageAndStartsTheReadyInsteadOfASwing) {
    g_Setting.isShowTutorialWhenNextPlay(BAH2Layer::kGameType);   // the pages are due
    BAH2Layer* game = enter();
    for (int i = 0; i < 60 && !g_GameUILayer->isShowTutorialForce(); ++i) {
        eng::test::stepFrames(1, kDt);
        declineOffers();
    }
    ASSERT_TRUE(g_GameUILayer->isShowTutorialForce());
    EXPECT_EQ(played("E_READY"), 0) << "the round waits for the page";
    eng::Touch finger(0, eng::Point(240, 400));
    EXPECT_TRUE(game->ccTouchBegan(&finger, nullptr));
    EXPECT_FALSE(g_GameUILayer->isShowTutorialForce());
    EXPECT_EQ(played("E_READY"), 1);
    EXPECT_EQ(played("E_SWING"), 0);
    EXPECT_EQ(game->getSwingFrames(), 0);
}
