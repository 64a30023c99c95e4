// The garbage-sorting round: the frame's states and touches, the tutorial, the bins by thirds,
// doubles in either order, the feed through bonus items, misses and fevers, shields, the drain
// ticks and the fast bonus.
#include "tests/dividezunk/DivideFixture.h"

#include "Classes/GameUI/cGameTutorialLayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "tests/support/HostAimProbe.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

namespace {

using dvtest::DivideTest;
using dvtest::kBinX;
using dvtest::touchAt;

// The same frame step that create() and enter() use, so the whole round runs at one rate.
constexpr float kDt = gameuitest::kDt;

// Goes through a whole round without enter(), whose stepping would skip the ready and go states
// checked here.
TEST_F(DivideTest, TouchesOfReadyAndGoAreClaimedAndDoNothingAndTheOverStateHandsTheScore) {
    DVGameLayer* g = create();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getGameState(), DV_GAME_STATE_READY);
    EXPECT_EQ(played("E_READY"), 1);
    EXPECT_FALSE(eng::Director::getInstance()->getTouchDispatcher()->isMultiTouchEnabled());
    EXPECT_EQ(g->getReadySprite()->getZOrder(), 12);
    const std::vector<int> opening = pile();
    // The pile has eight slots and list 0 nine entries, so the ninth, a 3, is not in the opening.
    // After the first sort the pile moves up by one and the back slot takes entry 0 of list 1, a
    // 1, which gives the 2 3 1 2 3 1 2 1 expected below.
    EXPECT_EQ(opening, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2}));
    touchAt(kBinX[0]);   // red is right, but the round has not begun
    EXPECT_EQ(g->getScore(), 0u);
    EXPECT_EQ(pile(), opening);
    // Ready has given way to go after 0.75 seconds, and another 0.7 are enough to reach play.
    eng::test::stepSeconds(0.75f, kDt);
    EXPECT_EQ(g->getGameState(), DV_GAME_STATE_GO);
    touchAt(kBinX[0]);
    EXPECT_EQ(pile(), opening);
    eng::test::stepSeconds(0.7f, kDt);
    ASSERT_EQ(g->getGameState(), DV_GAME_STATE_PLAY);
    // Several touches at once are accepted only from play on; the dispatcher was still on single
    // touch during ready.
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isMultiTouchEnabled());
    EXPECT_FALSE(g->getReadySprite()->isVisible());

    // A touch in the first frames answers slot 0, shown by moving piece 0.
    EXPECT_TRUE(g->movingPiece(0)->isVisible());
    touchAt(kBinX[0]);
    EXPECT_EQ(g->getScore(), 20u) << "unit x multiplier 1";
    EXPECT_EQ(g->getCombo(), 1);
    EXPECT_EQ(pile(), (std::vector<int>{2, 3, 1, 2, 3, 1, 2, 1})) << "list 1 follows at fever 0";
    EXPECT_FALSE(g->movingPiece(0)->isVisible());
    EXPECT_TRUE(g->movingPiece(1)->isVisible());
    // No piece or bin carries a name at first. Names are given when the host asks, and then by
    // what is in front: after the red one is sorted, moving piece 1 is a yellow.
    EXPECT_EQ(eng::test::namedNodes(g, {"dv_garbage", "dv_thrown", "dv_front_red", "dv_front_yellow", "dv_front_blue",
                                        "dv_front_rainbow", "dv_bin_red", "dv_bin_yellow", "dv_bin_blue"}),
              0)
        << "the round names nothing for the host";
    ASSERT_TRUE(eng::test::askHostAim());
    EXPECT_EQ(g->movingPiece(1)->getName(), "dv_front_yellow") << "the host's ask names the front";
    EXPECT_TRUE(g->thrownPiece(0)->isVisible());
    EXPECT_EQ(g->thrownPiece(0)->getLastSequence(), DVCat::kAniRedCenter);
    EXPECT_EQ(played("Pang-02"), 1) << "hit 1 plays 5 + 1";

    // The clock runs out: the over state hands the round and its score to the HUD once.
    eng::test::stepSeconds(61.0f, kDt);
    EXPECT_EQ(g->getGameState(), DV_GAME_STATE_OVER);
    EXPECT_EQ(hud()->getFinalGameType(), dvtest::kGame);
    // Still the 20 points of the single hit: running out of time adds nothing.
    EXPECT_EQ(hud()->getFinalScore(), 20u);
}

TEST_F(DivideTest, TheBinIsChosenByTheThirdOfTheScreenWhateverTheHeight) {
    // The upper edges belong to the left side: 160 is still bin 0 and 161 bin 1, 320 still bin 1
    // and 321 bin 2. The height of 700 is far from the 140 at which touchAt() presses, so height
    // must not matter.
    for (float x : {160.0f, 161.0f, 320.0f, 321.0f, 0.0f, 479.0f})
        EXPECT_EQ(DVGameLayer::GetTouch(eng::Point(x, 700)), x <= 160 ? 0 : x <= 320 ? 1 : 2) << x;
}

TEST_F(DivideTest, ADoubleIsSortedInEitherOrderAndARepeatedHalfMissesOncePerGarbage) {
    DVGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    // Sorts singles until a double is in front. The double is entry 1 of list 1 and enters the
    // back slot at the second sort; seven more bring it to the front, nine in all. The limit of 20
    // ends the loop if none comes.
    for (int i = 0; i < 20 && g->frontSecondType() == 0; ++i) dvtest::touchAt(kBinX[g->frontType() - 1]);
    ASSERT_EQ(g->frontType(), 1);
    ASSERT_EQ(g->frontSecondType(), 3) << "list 1's red and blue double";
    const unsigned before = g->getScore();
    // Remembered because the thrown pieces are used in turn, and nine sorts have already moved the
    // index on.
    const int t0 = g->getThrowIndex();

    touchAt(kBinX[2]);   // blue first
    EXPECT_TRUE(g->isDoubleTouch());
    EXPECT_FALSE(g->movingRightPiece(1)->isVisible());
    EXPECT_EQ(g->correctEffect().node->getPosition(), eng::Point(310, 325));
    EXPECT_EQ(g->thrownPiece(t0)->getLastSequence(), DVCat::kAniBlueRight);
    EXPECT_EQ(g->frontType(), 1) << "nothing moves on the first half";
    // The first half pays at once, without waiting for the second.
    const unsigned afterFirst = g->getScore();
    EXPECT_GT(afterFirst, before);

    touchAt(kBinX[2]);   // blue again: a miss, once for this garbage
    EXPECT_EQ(g->getCombo(), 0);
    // The mark belongs to the garbage in front. While it is set, another wrong touch on the same
    // piece plays no sound, and it is cleared once the piece is sorted.
    EXPECT_TRUE(g->isMissed());
    EXPECT_EQ(played("E_MISS"), 1);
    touchAt(kBinX[2]);
    EXPECT_EQ(played("E_MISS"), 1) << "the garbage has broken the combo already";
    EXPECT_EQ(g->getScore(), afterFirst);

    touchAt(kBinX[0]);   // red sorts it
    // Only the two right touches have taken a thrown piece; the two wrong ones took none. The
    // index wraps at kThrown.
    EXPECT_EQ(g->getThrowIndex(), (t0 + 2) % DVGameLayer::kThrown);
    EXPECT_EQ(g->thrownPiece((t0 + 1) % DVGameLayer::kThrown)->getLastSequence(), DVCat::kAniRedRight);
    EXPECT_EQ(g->correctEffect().node->getPosition(), eng::Point(170, 325));
    EXPECT_FALSE(g->isDoubleTouch());
    EXPECT_FALSE(g->isMissed());
    EXPECT_EQ(g->frontType(), 2);
    EXPECT_EQ(g->frontSecondType(), 0);
    // The miss had set the combo to 0, so the red half counts as the first hit of a new one.
    EXPECT_EQ(g->getCombo(), 1);
}

TEST_F(DivideTest, TheFeedThroughAListThreeBonusItemAndItsFastBonus) {
    DVGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    // The level is set by hand and feed() moves only the data, so no touch, score or combo is
    // involved. The 6 + 3 + 4 = 13 advances replace the whole opening: the pile keeps the last
    // eight, 4 23 2 1 3 3 3 3, which puts the bonus item in front.
    g->setFeverState(2);   // list 3 feeds fever level 2
    EXPECT_EQ(feed(6), (std::vector<int>{3, 3, 3, 3, 3, 4}));
    // The feed remembers where it met the bonus item, list 3 at entry 5, and goes over to list 4.
    // Using the item later needs this place to return to.
    EXPECT_EQ(g->getBonusFever(), 3);
    EXPECT_EQ(g->getBonusPos(), 5);
    EXPECT_EQ(g->getCurPattern(), g->patterns().GetPattern(4, 1));
    EXPECT_EQ(feed(3), (std::vector<int>{23, 2, 1})) << "list 4 from its second entry";
    EXPECT_EQ(feed(4), (std::vector<int>{3, 3, 3, 3})) << "list 3 again from the start once list 4 wraps";
    ASSERT_EQ(g->frontType(), 4);

    const unsigned before = g->getScore();
    touchAt(kBinX[1]);
    EXPECT_EQ(played("SPEEDLINE_05"), 1);
    EXPECT_EQ(g->getScore(), before + 30000) << "the row's first bonus value";
    EXPECT_TRUE(g->isBonusUsing());
    EXPECT_EQ(g->getCurPattern(), g->patterns().GetPattern(3, 1));
    // The remembered entry 5 plus one.
    EXPECT_EQ(g->getPatternPos(), 6) << "list 3 goes on after its bonus item";
    EXPECT_TRUE(g->rainbowEffect().node->isVisible());

    // Eight fast steps, one on every third frame; touches meanwhile are ignored.
    eng::test::stepFrames(2, kDt);
    touchAt(kBinX[0]);
    int frames = 0;
    while (g->isFastBonus() && frames < 60) {
        eng::test::stepFrames(1, kDt);
        // Two frames were stepped before the loop, so the first one counted is the third since the
        // touch, the frame of the first fast step.
        if (++frames == 1) {
            EXPECT_EQ(g->thrownPiece(0)->getLastSequence(), DVCat::kAniRainbowTouch) << "the item itself first";
        }
    }
    // Eight steps at three frames each make 24: the 2 frames before the loop and the 22 counted in
    // it.
    EXPECT_EQ(frames + 2, 24);
    EXPECT_EQ(g->getScore(), before + 30000) << "no points for the thrown garbage";
    const std::vector<int> p = pile();
    // Eight steps renew all eight slots. Entries 6 to 8 of list 3 are 1 2 3 and its entries 0 to 4
    // are five 3s.
    EXPECT_EQ(std::vector<int>(p.end() - 8, p.end()), (std::vector<int>{1, 2, 3, 3, 3, 3, 3, 3}))
        << "entries 6 to 8, then 0 to 4: the pattern in force stays while the fast bonus runs";
    EXPECT_FALSE(g->isBonusUsing());
    EXPECT_EQ(g->getBonusItemCount(), 1);
}

TEST_F(DivideTest, ABonusItemFromListTwoLeadsToListFourThenListThreeAndAMissStartsTheRowOver) {
    DVGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    g->setFeverState(1);
    // Level 1 feeds list 2, which is 1 4 2. The bonus item at entry 1 sends the feed to list 4
    // before the final 2 has entered, and list 4 starts at its second entry, the double 23.
    EXPECT_EQ(feed(2), (std::vector<int>{1, 4}));
    EXPECT_EQ(g->getBonusFever(), 2);
    EXPECT_EQ(g->getBonusPos(), 1);
    EXPECT_EQ(feed(1), (std::vector<int>{23}));
    // A right touch, then a wrong one: the combo breaks, the fever too, and the feed's row is
    // drawn again with its positions back at the start.
    touchAt(kBinX[g->frontType() - 1]);
    // A type's own bin is type - 1, so type % 3 is the next one, wrapping from the last to the
    // first: type 2 belongs in bin 1 and gives bin 2. This holds for a single garbage; with a
    // double the next bin may be that of its right half. The front still comes from the opening
    // list here, which has singles only.
    const int wrong = g->frontType() % 3;   // the bin of the next type
    touchAt(kBinX[wrong]);
    EXPECT_EQ(g->getCombo(), 0);
    // The level had been set to 1 by hand; the broken combo takes it back to 0, and the feed's
    // remembered bonus place goes with it.
    EXPECT_EQ(g->GetFeverState(), 0);
    EXPECT_EQ(g->getPatternPos(), 0);
    EXPECT_EQ(g->getBonusFever(), 0);
    EXPECT_EQ(g->getBonusPos(), 0);
    EXPECT_EQ(feed(1), (std::vector<int>{1})) << "entry 0 of list 1";
    EXPECT_EQ(g->getCurPattern(), g->patterns().GetPattern(1, 1));
}

TEST_F(DivideTest, AShieldTakesTheMissAndKeepsComboStepAndFever) {
    // Added before the round is entered, so that the round starts with the shield.
    g_Account.addItemEffectList(3);
    DVGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getShieldCount(), 1);
    // Three hits meet the goal of 3 at level 0 and the fourth is made at level 1, so there are a
    // combo, a step and a level to lose.
    for (int i = 0; i < 4; ++i) touchAt(kBinX[g->frontType() - 1]);
    ASSERT_EQ(g->GetFeverState(), 1) << "three hits fill level 0";
    const int combo = g->getCombo(), step = g->getScoreStep();
    touchAt(kBinX[g->frontType() % 3]);
    EXPECT_EQ(g->getShieldCount(), 0);
    EXPECT_EQ(g->getCombo(), combo);
    EXPECT_EQ(g->getScoreStep(), step);
    EXPECT_EQ(g->GetFeverState(), 1);
    EXPECT_EQ(played("E_MISS"), 0);
    // A right touch brings the next garbage to the front, so the wrong touch after it is a miss of
    // its own and not a repeat on a piece already missed.
    touchAt(kBinX[g->frontType() - 1]);
    touchAt(kBinX[g->frontType() % 3]);
    EXPECT_EQ(g->getCombo(), 0) << "no shield left";
    EXPECT_EQ(g->getScoreStep(), 0);
    EXPECT_EQ(g->GetFeverState(), 0);
    EXPECT_EQ(played("E_MISS"), 1);
}

// Level 1 lasts 8 seconds in the fixture's balance row. After that the counted hits drain one by
// one, and the level ends with the last of them, not when its time is up.
TEST_F(DivideTest, ALevelEndsAtTheDrainTickThatTakesItsLastCountedHitAfterItsTime) {
    DVGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    // Three of the five hits fill level 0; the other two count towards the goal of 10 at level 1.
    for (int i = 0; i < 5; ++i) touchAt(kBinX[g->frontType() - 1]);
    ASSERT_EQ(g->GetFeverState(), 1);
    ASSERT_EQ(g->getFeverCount(), 2);
    eng::test::stepSeconds(7.9f, kDt);
    EXPECT_EQ(g->GetFeverState(), 1);
    EXPECT_EQ(g->getFeverCount(), 2) << "no drain before the level's time is over";
    float waited = 7.9f;
    // One counter for each possible fever count from 0 to 2, adding up the frames spent at it. The
    // count starts at 2 and no touch raises it during the loop, so it stays within the array.
    int counts[3] = {};
    // The limit of 12 seconds ends the loop if the level does not fall; the checks below would
    // then fail.
    while (g->GetFeverState() == 1 && waited < 12) {
        eng::test::stepFrames(1, kDt);
        waited += kDt;
        if (g->GetFeverState() == 1) ++counts[g->getFeverCount()];
    }
    EXPECT_EQ(g->GetFeverState(), 0);
    // Frames at a count of 1, between the tick that takes the first hit and the one that takes the
    // last.
    EXPECT_GT(waited, 9.0f);
    EXPECT_LE(waited, 10.05f);
    EXPECT_GT(counts[1], 50) << "a second at one hit left";
    EXPECT_EQ(g->getCurPattern(), g->patterns().GetPattern(0, 1)) << "the feed starts over";
    EXPECT_EQ(g->getPatternPos(), 0);
    EXPECT_EQ(feed(1), (std::vector<int>{1})) << "entry 0 of list 1";
}

TEST_F(DivideTest, LevelThreeEndsByTimeHitsOrNotAndLeavesTheFeedAlone) {
    DVGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    // Level 3 has a time of 6 seconds. The two checks stand on either side of it, at 5.9 and 6.1
    // seconds, and the hit between them must not extend the level.
    g->setFeverState(3);
    feed(2);
    // The two advances make sure that a pattern drawn at this level is in force. The same pointer
    // is expected at the end, whereas the end of level 1 puts the feed back to its start.
    const DVPattern* inForce = g->getCurPattern();
    eng::test::stepSeconds(5.9f, kDt);
    EXPECT_EQ(g->GetFeverState(), 3);
    touchAt(kBinX[g->frontType() - 1]);
    eng::test::stepSeconds(0.2f, kDt);
    EXPECT_EQ(g->GetFeverState(), 0);
    EXPECT_EQ(g->getCurPattern(), inForce);
}

TEST_F(DivideTest, TheTutorialStartsTheRoundOnceWhetherATouchOrThePauseButtonClosesIt) {
    for (bool byPause : {false, true}) {
        SCOPED_TRACE(byPause ? "pause button" : "touches");
        // The fixture's SetUp() has already marked the game as known, so the test is torn down and
        // set up again as a new player for either way of closing.
        restartWithTutorial();
        DVGameLayer* g = create();
        ASSERT_NE(g, nullptr);
        eng::test::stepFrames(3, kDt);
        ASSERT_TRUE(hud()->isShowTutorialForce());
        // Ready must wait for the tutorial, so it has not been started yet.
        EXPECT_EQ(g->getReadyCount(), 0);
        if (byPause) {
            hud()->onPause(nullptr);
        } else {
            // Touches turn the pages until the tutorial is gone; four are the most it may take.
            for (int i = 0; i < 4 && hud()->isShowTutorialForce(); ++i) {
                touchAt(240, 400);
                eng::test::stepFrames(2, kDt);
            }
        }
        EXPECT_FALSE(hud()->isShowTutorialForce());
        EXPECT_EQ(g->getReadyCount(), 1);
        eng::test::stepSeconds(1.6f, kDt);
        EXPECT_EQ(g->getGameState(), DV_GAME_STATE_PLAY);
        // Asked again once the round plays: neither way of closing may start ready a second time.
        EXPECT_EQ(g->getReadyCount(), 1);
        EXPECT_EQ(played("E_READY"), 1);
    }
}

TEST_F(DivideTest, TheGameItemPutsTheBonusItemInFrontAndTheStartBonusIsPaidWithIt) {
    // Both effects are added before enter(), as the bonus item is expected in front from the first
    // frame of play and the start bonus is waiting by then.
    g_Account.addItemEffectList(DVGameLayer::kGameItem);
    g_Account.addItemEffectList(4);   // a start bonus of 3
    DVGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    // The start bonus of 3 becomes 300 points, held back until the first sort pays them.
    EXPECT_EQ(g->getZunkBonus(), 300);
    EXPECT_EQ(g->frontType(), 4);
    EXPECT_EQ(g->movingPiece(0)->getLastSequence(), DVCat::kAniRainbow);
    ASSERT_TRUE(eng::test::askHostAim());
    EXPECT_EQ(g->movingPiece(0)->getName(), "dv_front_rainbow");
    // The bonus item has no bin of its own; the other tests use it with the first and the middle
    // bin.
    touchAt(kBinX[2]);
    EXPECT_EQ(g->getScore(), 300u + 30000u) << "the start bonus as a step, then the bonus value";
    EXPECT_EQ(g->getZunkBonus(), 0);
    // Half a second is more than the 24 frames of the fast bonus, so touches count again.
    eng::test::stepSeconds(0.5f, kDt);
    EXPECT_FALSE(g->isFastBonus());
    touchAt(kBinX[g->frontType() - 1]);
    // The paid 300 stay as the score step. The next hit adds the unit of 20 to it and pays 320 at
    // multiplier 1, so the total is 30620.
    EXPECT_EQ(g->getScore(), 300u + 30000u + 320u) << "the step goes on from the paid bonus";
}

} // namespace

namespace {

TEST_F(DivideTest, ABoughtContinueRunsReadyAndGoAgainAtFeverLevelThree) {
    DVGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    touchAt(kBinX[g->frontType() - 1]);
    // The one hit before this made a step of 20, which the last check of the test relies on.
    eng::test::stepSeconds(61.0f, kDt);
    ASSERT_EQ(g->getGameState(), DV_GAME_STATE_OVER);
    const unsigned score = g->getScore();
    // The purchase as the time offer ends it: the HUD's end animation has given touches back.
    dvtest::touches()->setDispatchEvents(true);
    hud()->timePurchased();
    EXPECT_EQ(g->getGameState(), DV_GAME_STATE_READY);
    // The round begins again at level 3, without any hits to earn it.
    EXPECT_EQ(g->GetFeverState(), 3);
    EXPECT_FALSE(g->isFeverFull());
    EXPECT_EQ(played("E_READY"), 2);
    eng::test::stepSeconds(1.5f, kDt);
    ASSERT_EQ(g->getGameState(), DV_GAME_STATE_PLAY);
    // The clock had run out, so a time above 8 seconds shows that the purchase has refilled it.
    EXPECT_GT(g->getGameTime(), 8.0f);
    touchAt(kBinX[g->frontType() - 1]);
    // The step survives the continue: 20 + 20 = 40, times the level 3 multiplier of 4, makes 160.
    EXPECT_EQ(g->getScore(), score + 40u * 4) << "the next step at the level-3 multiplier";
}

} // namespace

namespace {

TEST_F(DivideTest, WithoutABalanceRowHitsScoreNothingAndEveryHitFillsAGaugeOfGoalZero) {
    // Replaces the fixture's table with one that has only a row for game 17, before the round is
    // entered. Unit and goals of game 22 then read as 0.
    setBalance(R"({"balance_data": [{"gametype": 17, "score_unit": 100}]})");
    DVGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getScoreUnit(), 0);
    EXPECT_EQ(g->getFeverCombo(0), 0);
    touchAt(kBinX[g->frontType() - 1]);
    EXPECT_EQ(g->getScore(), 0u);
    // Each hit fills the gauge at once, so the first leads to level 1 and the second to level 2.
    EXPECT_EQ(g->GetFeverState(), 1) << "a goal of 0 counts as 1";
    touchAt(kBinX[g->frontType() - 1]);
    EXPECT_EQ(g->GetFeverState(), 2);
}

} // namespace

namespace {

// The pool makes the labels hidden: a sort's points must show on a visible label, then fade.
TEST_F(DivideTest, EverySortShowsItsPointsOnTheLabelOfItsHalfAndTheyFade) {
    g_Account.addItemEffectList(DVGameLayer::kGameItem);   // the bonus item comes first
    DVGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(g->scoreLabel(i)->isVisible()) << "nothing scored yet, label " << i;

    // One touch of the sequence. The labels go by position: 0 for the left half, 2 for the right
    // half, and 1 for a single garbage or the bonus item.
    struct Sort {
        const char* what;
        int bin;        // -1: the front garbage's own (left) type, -2: its right type
        int label;
    };
    auto shown = [&](int label) { return g->scoreLabel(label)->getPointsLabel(); };
    ASSERT_EQ(g->frontType(), 4);
    touchAt(kBinX[0]);
    EXPECT_TRUE(g->scoreLabel(1)->isVisible()) << "the bonus item";
    EXPECT_EQ(shown(1)->getString(), "30000");
    eng::test::stepSeconds(1.0f, kDt);
    EXPECT_EQ(shown(1)->getOpacity(), 0) << "the pop-up has faded";
    while (g->isFastBonus()) eng::test::stepFrames(1, kDt);
    // The feed brings doubles by itself; singles are sorted away until one is in front, at most 20
    // of them.
    for (int i = 0; i < 20 && g->frontSecondType() == 0; ++i) touchAt(kBinX[g->frontType() - 1]);
    ASSERT_NE(g->frontSecondType(), 0) << "a double reached the front";

    // The three build on each other: the right half leaves the double in front, the left half
    // sorts it away, and the next garbage has to be a single, which is checked before the touch.
    const Sort sorts[] = {{"the right half first", -2, 2}, {"then the left half", -1, 0}, {"a single garbage", -1, 1}};
    for (const Sort& s : sorts) {
        SCOPED_TRACE(s.what);
        if (s.label == 1) {
            ASSERT_EQ(g->frontSecondType(), 0);
        }
        const int type = s.bin == -2 ? g->frontSecondType() : g->frontType();
        // The label may still be visible from an earlier sort, faded but not hidden. Hiding it by
        // hand means that only this sort can have shown it.
        g->scoreLabel(s.label)->setVisible(false);
        const unsigned before = g->getScore();
        touchAt(kBinX[type - 1]);
        ASSERT_GT(g->getScore(), before);
        EXPECT_TRUE(g->scoreLabel(s.label)->isVisible());
        // Full opacity right after the touch and none a second later: a label used before must
        // start its fade afresh.
        EXPECT_EQ(shown(s.label)->getOpacity(), 255);
        EXPECT_FALSE(shown(s.label)->getString().empty());
        eng::test::stepSeconds(1.0f, kDt);
        EXPECT_EQ(shown(s.label)->getOpacity(), 0);
    }
}

} // namespace
