// The tower round: the landing judgement and the tilt, the combo's value with and without the
// start bonus, shields, the magnet and its missiles, a missile hit, the tenth floors, the
// time-up that waits for the magnet, the end and a bought continue, and a missing balance row.
#include "tests/tower/TowerFixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/GameUI/cSound.h"
#include "Classes/games/tower/cTWMagnetTimeBar.h"

#include <cmath>

namespace {

using towertest::kMid;
using towertest::TowerTest;

TEST_F(TowerTest, TheRoundStartsWithTheFirstBlockOverTheEmptyTowerAndTheHelicopterStill) {
    cTWLayer* g = enter();
    ASSERT_EQ(g->getGameState(), kTWPlaying);
    ASSERT_EQ(g->getControlBlocks().size(), 1u);
    // The control list keeps the blocks in the order they were hung, so its front is the oldest:
    // the hanging block now, the falling one once the next has been added.
    cTWBlock* first = g->getControlBlocks().front();
    EXPECT_EQ(first->GetState(), cTWBlock::kHanging);
    EXPECT_FLOAT_EQ(first->getPositionX(), kMid);
    EXPECT_EQ(g->getPlayer()->GetState(), cTWPlayer::kStopped) << "no sweep before the first drop has ended";
    eng::test::stepSeconds(0.5f, gameuitest::kDt);
    EXPECT_FLOAT_EQ(first->getPositionX(), kMid);
    EXPECT_EQ(g->getTowerTop(), eng::Point(kMid, 70));

    tap();
    EXPECT_EQ(first->GetState(), cTWBlock::kDropping);
    EXPECT_EQ(played("E_Drop"), 1);
    // The next block hangs 0.12 s after the drop, while the first still falls.
    eng::test::stepFrames(7, gameuitest::kDt);
    EXPECT_EQ(g->getControlBlocks().size(), 1u);
    eng::test::stepFrames(1, gameuitest::kDt);
    ASSERT_EQ(g->getControlBlocks().size(), 2u);
    EXPECT_EQ(first->GetState(), cTWBlock::kDropping);
    EXPECT_FALSE(g->isDropEnable()) << "no second drop while the first is unresolved";
    for (int i = 0; i < 60 && first->GetState() == cTWBlock::kDropping; ++i) eng::test::stepFrames(1, gameuitest::kDt);
    EXPECT_EQ(first->GetState(), cTWBlock::kLanded);
    EXPECT_FLOAT_EQ(first->getPositionY(), 70);
    EXPECT_EQ(g->getHeight(), 1);
    EXPECT_EQ(g->getScore(), 100u);
    EXPECT_EQ(g->getPlayer()->GetState(), cTWPlayer::kSweeping);
    EXPECT_EQ(played("Pang-01"), 1);
    EXPECT_FALSE(g->isDropEnable()) << "the top block settles for 0.22 s first";
    eng::test::stepSeconds(0.25f, gameuitest::kDt);
    EXPECT_EQ(first->GetState(), cTWBlock::kSettled);
    EXPECT_TRUE(g->isDropEnable());
}

TEST_F(TowerTest, ALandingIsJudgedByTheDistanceToTheTopPointAndTiltsTheBlock) {
    // The tilt is atan(dx / 50), held between -15 and 15 degrees: 10 / 50 gives 11.31, while 30 /
    // 50 would give 30.96 and becomes 15. The 0 of the missed cases is not read.
    struct Case {
        float dx;
        int state;      // right after the judgement
        float tilt;     // the block's rotation once it has turned
    } cases[] = {
        {0, cTWBlock::kLanded, 0},       {10, cTWBlock::kLanded, 11.31f}, {-10, cTWBlock::kLanded, -11.31f},
        {30, cTWBlock::kLanded, 15},     {-44, cTWBlock::kLanded, -15},   {45, cTWBlock::kSlideOff, 0},
        {-69, cTWBlock::kSlideOff, 0},   {70, cTWBlock::kFallPast, 0},    {-120, cTWBlock::kFallPast, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        restart();
        cTWLayer* g = enter();
        cTWBlock* b = dropAt(kMid + c.dx);
        ASSERT_NE(b, nullptr);
        const bool landed = c.state == cTWBlock::kLanded;
        EXPECT_EQ(g->getHeight(), landed ? 1 : 0);
        if (landed) {
            EXPECT_TRUE(b->IsSuccess());
            eng::test::stepSeconds(0.2f, gameuitest::kDt);
            EXPECT_NEAR(b->getRotation(), c.tilt, 0.05f);
            // The next block lands on the point above this one, turned toward its lean.
            const eng::Point top = g->getTowerTop();
            // The block stays at the x where it fell and leans out from there: dropped 10 points
            // to the right, its top lies 9.81 further right and at 70 + 49.03 = 119.03.
            EXPECT_NEAR(top.x, b->getPositionX() + 50 * std::sin(c.tilt * 0.017453292f), 0.01f);
            EXPECT_NEAR(top.y, 70 + 50 * std::cos(c.tilt * 0.017453292f), 0.01f);
        } else {
            EXPECT_TRUE(inList(g->getFallingBlocks(), b));
            EXPECT_EQ(b->GetState() == cTWBlock::kFallPast || b->GetState() == cTWBlock::kSlideOff, true);
            EXPECT_EQ(g->getComboScore(), 0);
            EXPECT_EQ(g->getScore(), 0u);
        }
    }
}

TEST_F(TowerTest, AnUnbrokenComboGrowsByTheUnitUpTo3000) {
    cTWLayer* g = enter();
    unsigned expected = 0;
    // Landing k pays 100 x k until landing 30 reaches 3000, and landings 31 and 32 repeat it. The
    // sum leaves no room for tenth floor bonuses or fever multipliers, so the balance used here
    // must give none in 32 landings.
    for (int k = 1; k <= 32; ++k) {
        dropAt(g->getTowerTop().x);
        expected += static_cast<unsigned>(std::min(3000, 100 + (k - 1) * 100));
        ASSERT_EQ(g->getScore(), expected) << "landing " << k;
    }
    EXPECT_EQ(g->getComboScore(), 3000);
    EXPECT_EQ(g->getHeight(), 32);
    EXPECT_EQ(g->GetFeverState(), 0);
}

TEST_F(TowerTest, TheStartBonusIsAddedToTheFirstStepOnlyAndCappedWithIt) {
    // The bonus is worth one unit of 100 less than its counts, and the first landing adds its own
    // 100: 3 counts give 200 + 100 = 300. Once paid it is cleared, and the second landing adds 100
    // to the 300 already in the combo.
    struct Case {
        int effect;   // 4 gives 3 start counts, 7 six, 49 ten
        int first;
    } cases[] = {{0, 100}, {4, 300}, {7, 600}, {49, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        restart();
        if (c.effect) g_Account.addItemEffectList(c.effect);
        cTWLayer* g = enter();
        dropAt(kMid);
        EXPECT_EQ(g->getScore(), static_cast<unsigned>(c.first));
        EXPECT_EQ(g->getStartBonus(), 0);
        dropAt(g->getTowerTop().x);
        EXPECT_EQ(g->getComboScore(), c.first + 100) << "the next step grows from the bonus";
    }
    // A bonus that passes the cap is capped with the step.
    restart();
    for (int i = 0; i < 4; ++i) g_Account.addItemEffectList(49);   // 40 counts: 3900 points
    cTWLayer* g = enter();
    dropAt(kMid);
    EXPECT_EQ(g->getScore(), 3000u);
}

TEST_F(TowerTest, AMissBreaksTheComboAndTheFeverUnlessAShieldTakesIt) {
    // The balance has to be in place before enter(). Two landings in a row raise the fever by a
    // level here, so stack(2) gives a level and a raised speed that a miss can take away.
    setBalance(R"({"balance_data": [{"gametype": 13, "score_start": 100, "score_unit": 100, "fever_mag": [1, 2, 3, 5],
        "fever_combo": [2, 2, 2, 0], "bonus_value": [0, 500], "bonus_time": [3.0, 4.0]}]})");
    g_Account.addItemEffectList(3);   // one shield
    cTWLayer* g = enter();
    stack(2);
    ASSERT_EQ(g->GetFeverState(), 1);
    EXPECT_GT(g->getPlayer()->GetSpeed(), 325.0f);
    const float fast = g->getPlayer()->GetSpeed();
    // 100 points from the top is beyond the 70 at which a block falls past. The shield is spent on
    // it, and the level, the speed and the combo value of 200 stay as they were, with no miss
    // sound.
    dropAt(g->getTowerTop().x + 100);   // taken by the shield
    EXPECT_EQ(g->getShieldCount(), 0);
    EXPECT_EQ(g->GetFeverState(), 1);
    EXPECT_EQ(g->getComboScore(), 200);
    EXPECT_FLOAT_EQ(g->getPlayer()->GetSpeed(), fast);
    EXPECT_EQ(played("E_MISS"), 0);
    dropAt(g->getTowerTop().x);
    EXPECT_EQ(g->getComboScore(), 300) << "the combo went on";
    // A miss without a shield undoes it all at once: the fever level, the combo value, the fever
    // count and the speed, which goes back to 325. The drop guide shows as well.
    dropAt(g->getTowerTop().x - 100);   // no shield left
    EXPECT_EQ(g->GetFeverState(), 0);
    EXPECT_EQ(g->getComboScore(), 0);
    EXPECT_EQ(g->getFeverCount(), 0);
    EXPECT_FLOAT_EQ(g->getPlayer()->GetSpeed(), 325.0f);
    EXPECT_EQ(played("E_MISS"), 1);
    EXPECT_TRUE(g->getGuide()->isVisible());
}

TEST_F(TowerTest, FeverLevelsMultiplyAndLevelThreeEndsAfterFiveSeconds) {
    setBalance(R"({"balance_data": [{"gametype": 13, "score_start": 100, "score_unit": 100, "fever_mag": [1, 2, 3, 5],
        "fever_combo": [1, 1, 1, 0], "bonus_value": [0, 500], "bonus_time": [3.0, 4.0]}]})");
    cTWLayer* g = enter();
    // Each landing levels up, so landing k is counted at the level reached by k - 1.
    const unsigned steps[] = {100 * 1, 200 * 2, 300 * 3, 400 * 5, 500 * 5};
    unsigned expected = 0;
    for (unsigned s : steps) {
        dropAt(g->getTowerTop().x);
        expected += s;
        EXPECT_EQ(g->getScore(), expected);
    }
    EXPECT_EQ(g->GetFeverState(), 3);
    EXPECT_NEAR(g->getPlayer()->GetCrossTime(), 0.6f, 1e-6f) << "three level-ups: 0.8 - 0.21 is raised to 0.6";
    // Even counted from the last landing, 5.2 s outlast the five of level 3. Unlike a miss, this
    // end clears the level and leaves the shortened cross time alone.
    eng::test::stepSeconds(5.2f, gameuitest::kDt);
    EXPECT_EQ(g->GetFeverState(), 0);
    EXPECT_NEAR(g->getPlayer()->GetCrossTime(), 0.6f, 1e-6f) << "the timer's end keeps the speed";
}

TEST_F(TowerTest, LandingSoundsFollowTheCountAtLevelZero) {
    cTWLayer* g = enter();
    // The eight sounds climb with the count and then start over; the first is heard at both the
    // ninth and the tenth landing before the second follows.
    const char* expected[] = {"Pang-01", "Pang-02", "Pang-03", "Pang-04", "Pang-05", "Pang-06",
                              "Pang-07", "Pang-08", "Pang-01", "Pang-01", "Pang-02"};
    for (const char* sound : expected) {
        const int before = played(sound);
        dropAt(g->getTowerTop().x);
        EXPECT_EQ(played(sound), before + 1) << sound << " at count " << g->getFeverCount();
        if (g->getMagnetTime() > 0) g->setMagnetTime(0.001f);   // the eighth landing starts one
    }
}

TEST_F(TowerTest, EveryEighthLandingOutsideAMagnetStartsOneAndTheMissilesFollowIt) {
    cTWLayer* g = enter();
    stack(7);
    EXPECT_EQ(g->getMagnetCounter(), 7);
    EXPECT_FALSE(g->IsEffect(1));
    dropAt(kMid + 100);   // a miss does not reset the count
    EXPECT_EQ(g->getMagnetCounter(), 7);
    stack(1);
    ASSERT_TRUE(g->IsEffect(1));
    EXPECT_EQ(g->getMagnetCounter(), 0);
    // The magnet's length is drawn between 3 and 4 s. The 0.1 allows for frames that may have run
    // since the landing that started it.
    EXPECT_GE(g->getMagnetTime(), 3.0f - 0.1f);
    EXPECT_LE(g->getMagnetTime(), 4.0f);
    EXPECT_TRUE(g->getMagnetEffect()->isVisible());
    EXPECT_TRUE(g->getMagnetTimeBar()->isVisible());
    EXPECT_EQ(played("E_MAGNET_02_05"), 1);
    EXPECT_FLOAT_EQ(g->GetMapScrollSpeed(), 1680);

    // In the magnet a drop can follow one still falling, and the pull brings it over the tower.
    ASSERT_TRUE(waitForDrop());
    // 120 points off would be a plain miss, so a landing from here proves the pull. No frame runs
    // between these lines and the tap, so the block is moved together with the helicopter.
    g->getPlayer()->setPositionX(kMid + 120);
    g->getAttachedBlock()->setPositionX(kMid + 120);
    tap();
    cTWBlock* pulled = g->getControlBlocks().front();
    EXPECT_TRUE(pulled->IsPullMagnet());
    EXPECT_FLOAT_EQ(pulled->GetDropSpeed(), cTWBlock::getDropBaseSpeed() * 1.5f);
    for (int i = 0; i < 10 && !g->getAttachedBlock(); ++i) eng::test::stepFrames(1, gameuitest::kDt);
    EXPECT_TRUE(g->isDropEnable());
    tap();
    // The wait ends when the front of the list is a hanging block, as both falling ones have then
    // left it. Their two floors on top of the eight make 10.
    for (int i = 0; i < 60 && !g->getControlBlocks().empty() && g->getControlBlocks().front()->GetState() != cTWBlock::kHanging; ++i)
        eng::test::stepFrames(1, gameuitest::kDt);
    EXPECT_EQ(g->getHeight(), 10) << "both pulled blocks landed";
    EXPECT_EQ(g->getMagnetCounter(), 0) << "landings in the magnet do not count";
    EXPECT_EQ(pulled->GetState(), cTWBlock::kSettled) << "a pulled block is settled at once";

    // The magnet's end schedules the missiles at coming heights.
    g->setMagnetTime(0.001f);
    eng::test::stepFrames(1, gameuitest::kDt);
    EXPECT_FALSE(g->IsEffect(1));
    EXPECT_FALSE(g->getMagnetEffect()->isVisible());
    const int h = g->getHeight();
    // The first missile is due 2 to 5 floors up and the second 3 to 6, so a fresh schedule has
    // nothing for the very next landing.
    EXPECT_GE(g->getNextRocketHeight(0), h + 2);
    EXPECT_LE(g->getNextRocketHeight(0), h + 5);
    EXPECT_GE(g->getNextRocketHeight(1), h + 3);
    EXPECT_LE(g->getNextRocketHeight(1), h + 6);

    // Both at the next height: two missiles at that landing, on opposite sides.
    g->setNextRocketHeight(0, h + 1);
    g->setNextRocketHeight(1, h + 1);
    stack(1);
    ASSERT_EQ(g->getRockets().size(), 2u);
    // Each comparison is true for a missile on the right, so they differ when there is one on each
    // side. A height of -1 means that no missile is due.
    EXPECT_NE(g->getRockets()[0]->getPositionX() > kMid, g->getRockets()[1]->getPositionX() > kMid);
    EXPECT_EQ(g->getNextRocketHeight(0), -1);
    EXPECT_EQ(g->getNextRocketHeight(1), -1);
    g->AppearRocket(100, 300);
    EXPECT_EQ(g->getRockets().size(), 2u) << "at most two missiles at once";
}

TEST_F(TowerTest, AMissileHitScoresItsBonusAndIsNeitherALandingNorAMiss) {
    cTWLayer* g = enter();
    stack(3);
    g->AppearRocket(150, 350);
    ASSERT_EQ(g->getRockets().size(), 1u);
    cTWRocket* r = g->getRockets().front();
    // Hold the missile's flight where it crosses the tower's column.
    eng::Node* missile = r->getMissileNode().node;
    ASSERT_NE(missile, nullptr);
    // With its actions stopped, the timeline no longer moves the missile. Its position is relative
    // to the rocket, so the rocket's own x is taken off to bring it to the middle.
    missile->stopAllActions();
    missile->setPosition(eng::Point(kMid - r->getPositionX(), 0));
    const unsigned score = g->getScore();
    const int combo = g->getComboScore();
    cTWBlock* b = dropAt(g->getTowerTop().x);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetState(), cTWBlock::kBlownAway);
    EXPECT_TRUE(inList(g->getFallingBlocks(), b));
    EXPECT_EQ(r->GetState(), cTWRocket::kExploding);
    EXPECT_EQ(g->getScore(), score + 500);
    EXPECT_EQ(g->getHeight(), 3);
    EXPECT_EQ(g->getComboScore(), combo);
    EXPECT_EQ(played("E_BOMB"), 1);
    EXPECT_EQ(played("BALLOON"), 1);
    EXPECT_EQ(played("E_GOLD_05") + played("good"), 1);
    EXPECT_EQ(played("E_MISS"), 0);
    EXPECT_NEAR(b->getNode().node->getRotation(), r->getReflectAngleDegree(), 1e-4f);
    // The blast's end finishes the missile and the block's blow-away finishes the block.
    eng::test::stepSeconds(1.0f, gameuitest::kDt);
    EXPECT_TRUE(g->getRockets().empty());
    EXPECT_FALSE(inList(g->getFallingBlocks(), b));
}

TEST_F(TowerTest, EveryTenthFloorScoresItsBonusOnce) {
    // A unit of 0 keeps each landing at 100, and counts of 1000 keep the fever out of reach, so
    // the tenth floors stand out: 10 floors give 1000 + 5000 = 6000 and 21 give 12100.
    setBalance(R"({"balance_data": [{"gametype": 13, "score_start": 100, "score_unit": 0, "fever_mag": [1, 2, 3, 5],
        "fever_combo": [1000, 1000, 1000, 0], "bonus_value": [5000, 500], "bonus_time": [0.1, 0.1]}]})");
    cTWLayer* g = enter();
    for (int k = 1; k <= 21; ++k) {
        dropAt(g->getTowerTop().x);
        const unsigned tenths = static_cast<unsigned>(k / 10);
        ASSERT_EQ(g->getScore(), 100u * k + 5000u * tenths) << "floor " << k;
        // A missile could blow a block away and spoil the sum. The magnet begun at floor 8 ends in
        // the next frame and sets missiles for floor 10 at the earliest; the lines below clear
        // them after floor 9.
        if (g->getMagnetTime() > 0) g->setMagnetTime(0.001f);
        g->setNextRocketHeight(0, -1);
        g->setNextRocketHeight(1, -1);
    }
    EXPECT_EQ(played("V_BONUS"), 2);
    EXPECT_EQ(g->getHeightBonus()->getMarkerHeight(0), 30) << "the 10-floor marker came back twenty floors up";
}

TEST_F(TowerTest, TheCameraKeepsTheTowerTopAt186) {
    cTWLayer* g = enter();
    stack(6);
    eng::test::stepSeconds(1.0f, gameuitest::kDt);
    // Six floors of 50 on a base of 70 make 370 unscrolled, so the view has to move by about 184.
    // One second is enough for that, as nothing is left pending.
    EXPECT_NEAR(g->getTowerTop().y, 186, 0.5f);
    EXPECT_GT(g->getScrollTotal(), 0);
    EXPECT_EQ(g->getPendingScroll(), 0);
}

TEST_F(TowerTest, TimeUpWaitsForTheMagnetAndItsPulledBlocks) {
    cTWLayer* g = enter();
    stack(8);
    ASSERT_TRUE(g->IsEffect(1));
    ASSERT_TRUE(waitForDrop());
    tap();
    ASSERT_TRUE(g->isMagnetControlBlock());
    g->onTimeUp(0);
    EXPECT_EQ(g->getGameState(), kTWPlaying);
    // With its time at 0 the magnet no longer holds the round, and the block dropped in it is what
    // does. Once that block has been judged, the same call ends the round and hides both looks of
    // the button.
    g->setMagnetTime(0);
    g->onTimeUp(0);
    EXPECT_EQ(g->getGameState(), kTWPlaying) << "a pulled block still falls";
    for (int i = 0; i < 60 && g->isMagnetControlBlock(); ++i) eng::test::stepFrames(1, gameuitest::kDt);
    g->onTimeUp(0);
    EXPECT_EQ(g->getGameState(), kTWGameOver);
    EXPECT_FALSE(g_TWUILayer->getReleasedButton()->isVisible());
    EXPECT_FALSE(g_TWUILayer->getPressedButton()->isVisible());
}

TEST_F(TowerTest, TheClockEndsTheRoundWithTheLobbysGameTypeAndTheScore) {
    cTWLayer* g = enter();
    stack(2);
    const unsigned score = g->getScore();
    ASSERT_GT(score, 0u);
    eng::test::stepSeconds(61.0f, gameuitest::kDt);
    EXPECT_EQ(g->getGameState(), kTWGameOver);
    EXPECT_EQ(g_GameUILayer->getFinalScore(), score);
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), towertest::kTower);
}

TEST_F(TowerTest, BoughtTimeResumesInFeverLevelThreeForFiveSecondsFromPlay) {
    cTWLayer* g = enter();
    stack(1);
    g->GameOver();
    ASSERT_EQ(g->getGameState(), kTWGameOver);
    g->onGameExtended();
    EXPECT_EQ(g->GetFeverState(), 3);
    EXPECT_TRUE(g->isResumeInFever());
    EXPECT_TRUE(g_TWUILayer->getReleasedButton()->isVisible());
    EXPECT_EQ(g->getGameState(), kTWReady);
    // Ready and go take 1.5 s; the 5 s count only from then on.
    eng::test::stepSeconds(4.0f, gameuitest::kDt);
    EXPECT_EQ(g->getGameState(), kTWPlaying);
    EXPECT_EQ(g->GetFeverState(), 3);
    eng::test::stepSeconds(3.0f, gameuitest::kDt);
    EXPECT_EQ(g->GetFeverState(), 0);
}

TEST_F(TowerTest, WithoutABalanceRowTheRoundPlaysAndScoresNothing) {
    setBalance(R"({"balance_data": []})");
    cTWLayer* g = enter();
    ASSERT_EQ(g->getGameState(), kTWPlaying);
    EXPECT_EQ(g->getBalance().score_start, 0);
    stack(9);
    EXPECT_EQ(g->getScore(), 0u);
    EXPECT_EQ(g->getHeight(), 9);
    // The eighth landing drew a magnet of no length: none runs, and neither its effect nor its bar shows.
    eng::test::stepFrames(2, gameuitest::kDt);
    EXPECT_FALSE(g->IsEffect(1));
    EXPECT_FALSE(g->getMagnetTimeBar()->isVisible());
    EXPECT_FALSE(g->getMagnetEffect()->isVisible());
    // The eighth landing set the count back to 0, and the ninth counts as outside a magnet because
    // none was running.
    EXPECT_EQ(g->getMagnetCounter(), 1);
}

} // namespace

// The entry frame looks no sound up: the table follows two frames after it, behind the item
// offer, and a sound asked for before that looks the table up first and plays.
TEST_F(TowerTest, TheSoundsAreLookedUpBehindTheItemOfferOrAtTheFirstSound) {
    // The scene is built by hand because enter() returns a round already in play, past the entry
    // frame that is looked at here.
    m_scene = cTWScene::create();
    m_scene->retain();
    eng::Director::getInstance()->runWithScene(m_scene);
    eng::test::stepFrames(1, gameuitest::kDt);
    EXPECT_FALSE(game()->areSoundsMade()) << "the entry frame looked the sounds up";
    eng::test::stepFrames(3, gameuitest::kDt);
    EXPECT_TRUE(game()->areSoundsMade());

    restart();
    m_scene = cTWScene::create();
    m_scene->retain();
    eng::Director::getInstance()->runWithScene(m_scene);
    eng::test::stepFrames(1, gameuitest::kDt);
    ASSERT_FALSE(game()->areSoundsMade());
    // No further frame runs before the sound is asked for, so the lookup must come from playSound
    // itself, and the sound still plays once.
    game()->playSound(19, 1);
    EXPECT_TRUE(game()->areSoundsMade());
    EXPECT_EQ(played("E_Drop"), 1);
}

// The blocks, the drop guide and the drop button are named for a scripted player only when the
// host asks, never by the round's frames.
TEST_F(TowerTest, FramesOfPlayNameNoBlockForTheHostUntilItAsks) {
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(eng::test::onlyTheAskNames({"tw_hang", "tw_drop", "tw_floor", "tw_miss", "tw_guide", "tw_button",
                                            "tw_button_pressed"}));
    eng::Node* scene = eng::Director::getInstance()->getRunningScene();
    // The released and the pressed button are separate nodes, so each name must be found exactly
    // once.
    EXPECT_EQ(eng::test::namedNodes(scene, {"tw_button"}), 1);
    EXPECT_EQ(eng::test::namedNodes(scene, {"tw_button_pressed"}), 1);
}
