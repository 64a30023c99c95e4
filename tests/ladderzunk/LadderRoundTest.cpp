// The ladder round: the first stage, generation, the rungs' effects, the high ladder's reach,
// falls with and without a shield, the two-step rows and the touches refused while the cat is
// busy.
#include "tests/ladderzunk/LadderFixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/GameUI/cSound.h"

namespace {

using ldtest::kLeft;
using ldtest::kRight;
using ldtest::LadderTest;
using ldtest::touchAt;

constexpr float kDt = gameuitest::kDt;

// The first jump differs from later ones. It carries the cat from slot 0 to slot 1 while the
// ladders stay put; from then on the cat remains on slot 1 and the rungs move down towards it.
// Tests that need the later kind call climbToSlotOne before placing their rungs.
TEST_F(LadderTest, TheFirstStageAndTheFirstJumps) {
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    // Slot 0, where the cat starts, holds a hidden rung of type 5. The seven ones match the
    // fixture's patterns, which contain no other value.
    EXPECT_EQ(rungs(), (std::vector<int>{5, 1, 1, 1, 1, 1, 1, 1}));
    for (int k = 0; k < LDGameLayer::kSlots; ++k) EXPECT_EQ(g->rung(k)->GetColorType(), k % 3) << k;
    EXPECT_FALSE(g->rung(0)->isVisible());
    EXPECT_EQ(g->rung(1)->getLastSequence(), LDBubble::kBlue);

    // Kept before the touch, so that the checks after the jump can tell a moving cat from a moving
    // staircase.
    const eng::Point ladder1 = g->ladder(1)->getPosition();
    touchAt(kLeft);
    EXPECT_EQ(g->GetNowLadderIndex(), 1);
    EXPECT_EQ(g->getCombo(), 1) << "judged at the touch";
    // The fixture's balance row sets score_unit to 10, so this one judged landing is worth 10.
    EXPECT_EQ(g->getScore(), 10u);
    EXPECT_TRUE(g->isJumping());
    touchAt(kLeft);
    EXPECT_EQ(g->getCombo(), 1) << "a touch during the jump is refused";
    eng::test::stepSeconds(0.2f, kDt);
    EXPECT_FALSE(g->isJumping());
    EXPECT_EQ(g->ladder(1)->getPosition(), ladder1) << "the first jump does not move the staircase";
    EXPECT_EQ(g->player()->getPosition(), ladder1);

    touchAt(kLeft);
    EXPECT_EQ(g->GetNowLadderIndex(), 1) << "later jumps are in place";
    EXPECT_TRUE(g->isScrollSingle());
    eng::test::stepSeconds(0.2f, kDt);
    EXPECT_EQ(g->getCombo(), 2);
    EXPECT_GT(g->getBgScroll(), 0) << "the sky scrolled during the jump";
}

// A touch on the right is the two-step jump. As a first touch it still ends on slot 1, but the
// rung judged is the one on slot 2. The bonus bubble put there makes the difference visible: a
// plain coloured rung would have given a combo and 10 points.
TEST_F(LadderTest, FirstTouchOnTheRightClimbsToSlotOneJudgingTheRungTwoAbove) {
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    g->setRung(2, LDGameLayer::kBonus);
    touchAt(kRight);
    EXPECT_EQ(g->GetNowLadderIndex(), 1);
    EXPECT_EQ(g->getCombo(), 0) << "a bonus bubble gives no combo";
    EXPECT_EQ(g->getScore(), 100u) << "bonus value 0";
    EXPECT_EQ(played("E_BONUS_STAR"), 1);
    EXPECT_EQ(played("Pang-01"), 0);
}

TEST_F(LadderTest, GenerationSkipsAPatternValueAfterARunAndPaysOwedRainbowBonuses) {
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    LDPattern p;
    // Reading starts at index 1, so the value due is 2. With a blank pending, the first update
    // produces an empty rung and still moves the index from 1 to 2; the second update then reads
    // the 3.
    p.m_pattern = {1, 2, 3};
    g->setCurPattern(&p, 1);
    g->setBlankNext(true);
    g->ObjectDataUpdate();
    EXPECT_EQ(g->rung(7)->GetBoubleType(), LDGameLayer::kEmpty);
    EXPECT_EQ(g->getPatternIndex(), 2) << "value 2 is skipped";
    g->ObjectDataUpdate();
    EXPECT_EQ(g->rung(7)->GetBoubleType(), 3);
    EXPECT_NE(g->getCurPattern(), &p) << "the last value read takes a new pattern at once";
    EXPECT_EQ(g->getPatternIndex(), 0);

    LDPattern q;
    // Two bonuses are owed. The 1 becomes 3 and leaves one owed, the 2 is the trap and stays, the
    // 5 becomes 3 and leaves none, and the next 1 stays 1. The fifth value is there so that four
    // updates do not reach the end of the pattern, where a new one would be taken.
    q.m_pattern = {1, 2, 5, 1, 1};
    g->setCurPattern(&q, 0);
    g->setRainbowBonusLeft(2);
    std::vector<int> made;
    for (int n = 0; n < 4; ++n) {
        // An update delivers its new rung on slot 7, the top one, so the type has to be read
        // before the next call.
        g->ObjectDataUpdate();
        made.push_back(g->rung(7)->GetBoubleType());
    }
    EXPECT_EQ(made, (std::vector<int>{3, 2, 3, 1})) << "the trap keeps its type and uses up nothing";
    EXPECT_EQ(g->getRainbowBonusLeft(), 0);
}

TEST_F(LadderTest, ARainbowItemTurnsTheRungsAboveButNotTraps) {
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    climbToSlotOne();
    // Taken at slot 1 after the move: three traps among the six rungs above.
    g->setRung(2, LDGameLayer::kRainbow);
    // The jump shifts these by one: traps on 3, 4, 6 and 7 end on 2, 3, 5 and 6. That leaves slot
    // 4, formerly the coloured rung on 5, and the newly generated slot 7 as the two that can turn.
    for (int k : {4, 6, 7}) g->setRung(k, LDGameLayer::kTrap);
    g->setRung(3, LDGameLayer::kTrap);   // shifts to slot 2
    touchAt(kLeft);
    const std::vector<int> after = rungs();
    EXPECT_EQ(after[2], LDGameLayer::kTrap);
    int turned = 0, traps = 0;
    for (int k = 2; k < 8; ++k) {
        turned += after[k] == LDGameLayer::kTurning;
        traps += after[k] == LDGameLayer::kTrap;
    }
    EXPECT_EQ(traps, 4);
    EXPECT_EQ(turned, 2);
    // Two rungs turned and three still owed make five in all; the traps took nothing from that
    // number.
    EXPECT_EQ(g->getRainbowBonusLeft(), 3) << "what is left goes to the next generated rungs";
    EXPECT_EQ(played("E_RAINBOW_02"), 1);
}

TEST_F(LadderTest, TheTenthGoodLandingPutsABonusBubbleOnTheTopSlot) {
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    climbToSlotOne();
    // One short of the ten, so the next coloured landing completes the count, sets it back to 0
    // and puts the bonus bubble on top.
    g->setCorrectCount(9);
    touchAt(kLeft);
    eng::test::stepSeconds(0.2f, kDt);
    EXPECT_EQ(g->getCorrectCount(), 0);
    EXPECT_EQ(g->rung(7)->GetBoubleType(), LDGameLayer::kBonus);
    EXPECT_EQ(g->ladder(7)->GetColorType(), 0);
}

// The high ladder at slot s with the cat on slot 1; the rise before the frame and its direction.
struct Reach {
    const char* what;
    int slot;
    // Selects the case where the cat already rides the high ladder: the rung is then kHighTaken on
    // slot 1 and the raised layout is used.
    bool onIt;
    float rise;
    bool rising;
    // 0 means the jump can be made and 1 that it is out of reach; -1, set before the step, means
    // not judged yet.
    int result;
};

// The sums in the case names add the rise before the step to the rise after it, 4 units apart. For
// a ladder ahead, 170 is still low enough and 172 is too high. For the cat standing on it the test
// runs the other way: 132 is high enough to jump off and 130 is too low.
TEST_F(LadderTest, TheReachJudgementAtRisesOnBothSidesOfItsLimits) {
    const Reach cases[] = {
        {"one ahead, 87 + 83 = 170", 2, false, 87, false, 0},
        {"one ahead, 88 + 84 = 172", 2, false, 88, false, 1},
        {"two ahead, 87 + 83 = 170", 3, false, 87, false, 0},
        {"two ahead, 88 + 84 = 172", 3, false, 88, false, 1},
        {"standing on it, 64 + 68 = 132", 1, true, 64, true, 0},
        {"standing on it, 63 + 67 = 130", 1, true, 63, true, 1},
    };
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    climbToSlotOne();
    for (const Reach& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the high ladder left by the case before, which would otherwise stand on the board
        // beside the new one.
        for (int k = 0; k < LDGameLayer::kSlots; ++k) g->setRung(k, LDGameLayer::kColour);
        g->setRung(c.slot, c.onIt ? LDGameLayer::kHighTaken : LDGameLayer::kHigh);
        g->setRaisedLayout(c.onIt);
        g->ResetPosition();
        g->setHighLadder(c.rise, c.rising);
        // Wipes the previous case's verdict, so a step that judged nothing would show up as -1
        // instead of passing on an old result.
        g->setHighJumpResult(-1);
        g->HighLadderStep();
        EXPECT_EQ(g->getHighJumpResult(), c.result);
        EXPECT_EQ(g->jumpMark().node->isVisible(), c.result == 0);
        EXPECT_FLOAT_EQ(g->getHighLadderRise(), c.rise + (c.rising ? 4 : -4));
    }
}

TEST_F(LadderTest, AHighLadderInSlotZeroStandsOnItsOwnBaseHeight) {
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    climbToSlotOne();
    g->setRung(0, LDGameLayer::kHighTaken);
    g->setHighLadder(120, true);
    g->setHighJumpResult(-1);
    g->HighLadderStep();
    // Slot 0 has no ladder below it to be measured from, so its rise is added to its own base. A
    // high ladder on slot 3, in the bought continue test below, is measured from the ladder on
    // slot 2 instead.
    EXPECT_FLOAT_EQ(g->ladder(0)->getPositionY(), LDGameLayer::ladderBase(0).y + 120);
    EXPECT_EQ(g->getHighJumpResult(), -1) << "no judgement behind the cat";
}

TEST_F(LadderTest, AJumpAtAHighLadderOutOfReachFallsAndBreaksTheComboWithoutAShield) {
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    climbToSlotOne();
    g->setShieldCount(0);
    g->setRung(2, LDGameLayer::kHigh);
    // Pinned directly before the touch with no frame between, because a frame runs its own
    // judgement and could replace the value.
    g->setHighJumpResult(1);
    touchAt(kLeft);
    EXPECT_TRUE(g->isFalling());
    EXPECT_EQ(played("E_FALLDOWN"), 1);
    EXPECT_EQ(g->getCombo(), 1) << "nothing is judged at the touch of a fall";
    touchAt(kLeft);
    EXPECT_TRUE(g->isFalling()) << "touches are refused during a fall";
    // The fall is checked in two parts: by 0.55 s the cat has reached the bottom and the miss is
    // counted, and after 0.6 s more it is back and the jump is over.
    eng::test::stepSeconds(0.55f, kDt);
    EXPECT_EQ(g->getCombo(), 0) << "the combo breaks at the bottom";
    EXPECT_EQ(played("E_MISS"), 1);
    EXPECT_EQ(g->player()->GetAniState(), LDPlayer::kMiss);
    eng::test::stepSeconds(0.6f, kDt);
    EXPECT_FALSE(g->isFalling());
    EXPECT_FALSE(g->isJumping());
    EXPECT_EQ(g->rung(1)->GetBoubleType(), LDGameLayer::kEmpty) << "the cat stands past the high ladder";
}

TEST_F(LadderTest, AShieldTakesTheFallAndKeepsTheCombo) {
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    climbToSlotOne();
    g->setShieldCount(1);
    g->setRung(2, LDGameLayer::kHigh);
    // An unjudged result also makes a one-step jump at a high ladder fall; it takes a 0 to land on
    // it. The fall happens here too, but it costs the shield and leaves the combo of 1 from the
    // first climb.
    g->setHighJumpResult(-1);
    touchAt(kLeft);
    eng::test::stepSeconds(1.2f, kDt);
    EXPECT_EQ(g->getShieldCount(), 0);
    EXPECT_EQ(g->getCombo(), 1);
    EXPECT_EQ(played("E_MISS"), 0);
    EXPECT_EQ(g->player()->GetAniState(), LDPlayer::kNor);
}

TEST_F(LadderTest, TheTwoStepRowsOnAndOffTheHighLadder) {
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    climbToSlotOne();
    // Two ahead and reachable: the cat lands on it and rides it.
    g->setRung(3, LDGameLayer::kHigh);
    g->setHighJumpResult(0);
    touchAt(kRight);
    EXPECT_EQ(g->getCombo(), 2);
    // The two-step jump moved the staircase down two slots, so the high ladder placed on slot 3 is
    // now under the cat on slot 1, with its type changed from kHigh to kHighTaken.
    EXPECT_EQ(g->rung(1)->GetBoubleType(), LDGameLayer::kHighTaken);
    eng::test::stepFrames(1, kDt);   // the frame's own judgement may change the result; pin it again below
    eng::test::stepSeconds(0.2f, kDt);
    EXPECT_TRUE(g->isOnHighLadder());
    // On it, right after the landing: a two-step jump with -1 goes on.
    g->setHighJumpResult(-1);
    touchAt(kRight);
    EXPECT_FALSE(g->isFalling());
    EXPECT_FALSE(g->isOnHighLadder());
    eng::test::stepSeconds(0.2f, kDt);
    EXPECT_FALSE(g->isJumping());
    EXPECT_EQ(g->getCombo(), 3);
}

// The counterpart of the two-step jump above: with the same result of -1 on the high ladder, two
// steps go on but one step falls.
TEST_F(LadderTest, OnTheHighLadderAOneStepJumpWithoutTheMarkFalls) {
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    climbToSlotOne();
    g->setRung(2, LDGameLayer::kHigh);
    g->setHighJumpResult(0);
    touchAt(kLeft);
    eng::test::stepSeconds(0.2f, kDt);
    ASSERT_TRUE(g->isOnHighLadder());
    g->setHighJumpResult(-1);
    touchAt(kLeft);
    EXPECT_TRUE(g->isFalling());
}

TEST_F(LadderTest, AWingItemFliesTenSlotsPayingTheFlightBonusAndTakesNoTouch) {
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    climbToSlotOne();
    g->setRung(2, LDGameLayer::kWing);
    g->setRung(4, LDGameLayer::kTrap);   // carried past during the flight: not judged
    const unsigned before = g->getScore();
    const int comboBefore = g->getCombo();
    touchAt(kLeft);
    EXPECT_TRUE(g->isFlying());
    eng::test::stepSeconds(0.5f, kDt);
    const int combo = g->getCombo();
    touchAt(kLeft);
    EXPECT_EQ(g->getCombo(), combo) << "a touch during the flight does nothing";
    eng::test::stepSeconds(1.2f, kDt);
    EXPECT_FALSE(g->isFlying());
    // Ten slots at 50 each, the second bonus_value of the fixture's row, give 500.
    EXPECT_EQ(g->getScore(), before + 10u * 50u);
    EXPECT_EQ(g->getCombo(), comboBefore) << "neither the wing item nor the trap carried past counts";
    EXPECT_EQ(played("E_MISS"), 0);
    EXPECT_EQ(played("E_BONUS_FLY_05"), 1);
}

TEST_F(LadderTest, TheGameItemPutsTheWingOnSlotOneWithARunOfFlyBubbles) {
    // Must come before the scene is entered, since the wing and its fly bubbles are already on the
    // board when play starts.
    g_Account.addItemEffectList(LDGameLayer::kGameItem);
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->rung(1)->GetBoubleType(), LDGameLayer::kWing);
    EXPECT_TRUE(g->isBonusRun());
    // The seven fly bubbles on slots 1 to 7 count towards a run of ten, which leaves three to be
    // generated during the flight.
    EXPECT_EQ(g->getBonusRunCount(), 7);
    for (int k = 1; k < 8; ++k) EXPECT_TRUE(g->flyBubble(k)->isVisible()) << k;
    // No climb beforehand: the wing waits on slot 1, so the very first touch lands on it.
    touchAt(kLeft);
    EXPECT_TRUE(g->isFlying());
    eng::test::stepSeconds(1.6f, kDt);
    EXPECT_FALSE(g->isBonusRun()) << "three more fly bubbles made the ten";
    // Ten slots generated: three fly bubbles ended the run, the fourth rung came out empty and
    // six more moves brought it down to the cat's slot.
    EXPECT_EQ(g->rung(1)->GetBoubleType(), LDGameLayer::kEmpty);
}

} // namespace

namespace {

TEST_F(LadderTest, EveryEffectOfTheTableIsPreloadedAndPlaysByItsIndex) {
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(cSound::getEffectFileCount(), 24);
    struct Entry {
        int index;
        const char* name;
    };
    const Entry tail[] = {{16, "E_RAINBOW_02"}, {19, "E_GOOD_JUMP_01"}, {21, "E_FALLDOWN"}, {22, "V_BONUS"}, {23, "E_Hint"}};
    for (const Entry& e : tail) {
        SCOPED_TRACE(e.name);
        const std::string& file = cSound::effectFiles()[e.index];
        // The slash and the dot around the name make the whole file name match, so a longer name
        // that merely contains this one is not accepted.
        EXPECT_NE(file.find(std::string("/") + e.name + "."), std::string::npos) << file;
        EXPECT_TRUE(eng::SimpleAudioEngine::getInstance()->isEffectPreloaded(file));
        const int before = played(e.name);
        g->playSound(e.index, 1);
        EXPECT_EQ(played(e.name), before + 1);
    }
}

// The time offer calms the board onto the ladders' bases; after the purchase the ready and go
// must show the high ladder at its height again, since the bobbing only resumes in play.
TEST_F(LadderTest, AfterABoughtContinueTheHighLadderStandsAtItsRiseThroughReadyAndGo) {
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    climbToSlotOne();
    for (int k = 0; k < LDGameLayer::kSlots; ++k) g->setRung(k, LDGameLayer::kColour);
    g->setRung(3, LDGameLayer::kHigh);
    eng::test::stepSeconds(61.0f, kDt);
    ASSERT_EQ(g->getGameState(), cPatternGameLayer::kStateOver);
    // Set after the round has run out, because the ladder bobs during play and its height by now
    // is not known. The value 120 is what must come back after the purchase.
    g->setHighLadder(120, true);
    ASSERT_TRUE(g_GameUILayer->showTimePopup());
    ASSERT_FLOAT_EQ(g->ladder(3)->getPositionY(), LDGameLayer::ladderBase(3).y) << "the offer calmed the board";
    eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    g_GameUILayer->timePurchased();
    ASSERT_EQ(g->getGameState(), cPatternGameLayer::kStateReady);
    EXPECT_EQ(g->GetFeverState(), 3);
    // The rise is measured from the ladder one slot below, and the rung sits 20 above its own
    // ladder, so both have to be restored together.
    EXPECT_FLOAT_EQ(g->ladder(3)->getPositionY(), g->ladder(2)->getPositionY() + 120);
    EXPECT_FLOAT_EQ(g->rung(3)->getPositionY(), g->ladder(3)->getPositionY() + 20);
    EXPECT_FLOAT_EQ(g->rung(3)->getPositionX(), g->ladder(3)->getPositionX());
    eng::test::stepSeconds(0.75f, kDt);
    ASSERT_EQ(g->getGameState(), cPatternGameLayer::kStateGo);
    EXPECT_FLOAT_EQ(g->ladder(3)->getPositionY(), g->ladder(2)->getPositionY() + 120) << "still there in the go";
}

// The button a careful player presses is named for a scripted player only when the host asks,
// never by the round's frames.
TEST_F(LadderTest, FramesOfPlayNameNoButtonForTheHostUntilItAsksOnce) {
    LDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    // The count is cleared after entering, so that it covers just the sixty frames of play that
    // follow.
    eng::HostAim::resetCalls();
    eng::test::stepFrames(60, gameuitest::kDt);
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"ld_go_1step", "ld_go_2step", "ld_btn_1step", "ld_btn_2step", "ld_cat",
                                              "ld_cat_waiting", "ld_ladder", "ld_rung", "ld_fly_bubble"}),
              0)
        << "a frame named a button, the cat or a ladder";
    EXPECT_EQ(eng::HostAim::calls("LDScene"), 0);
    ASSERT_TRUE(eng::test::askHostAim());
    EXPECT_EQ(eng::HostAim::calls("LDScene"), 1);
    // Exactly one of the two names is given out, which tells the host whether to press the
    // one-step or the two-step button.
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"ld_go_1step", "ld_go_2step"}), 1);
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"ld_ladder"}), LDGameLayer::kSlots);
    EXPECT_EQ(g->rung(0)->getName(), "ld_rung");
}

} // namespace
