// The number-order round through the real scene: deals and line-up snakes by their starting
// number, slides that take runs and miss once per card, shields, the bonus after 48, the fever
// levels and their drain, the hint's timing, safe values for a broken balance row, and the
// cards' crossed accessors.
#include "tests/numberzunk/NumberFixture.h"

#include "engine/label/LabelBMFont.h"

using namespace numbertest;

// A plain TEST, so no scene or frame loop stands behind the card. The first setter is checked on
// both getters before the second one runs: GetFliped is already true while GetClicked is still
// false. That shows two separate flags that are crossed, and not one flag read under two names.
TEST(NumberCardTest, TheCrossedAccessorsBlankNumbersAndUnknownTimelines) {
    NBNumCard* card = NBNumCard::create();
    ASSERT_NE(card, nullptr);
    card->SetClicked(true);
    EXPECT_TRUE(card->GetFliped()) << "SetClicked sets the flag GetFliped reads";
    EXPECT_FALSE(card->GetClicked());
    card->SetFliped(true);
    EXPECT_TRUE(card->GetClicked());
    // The valid indexes run from 0 to 33. The values 34 and -1 lie just outside on either side and
    // give a null pointer, not an empty name.
    EXPECT_EQ(NBNumCard::animationName(0), std::string("num_1st"));
    EXPECT_EQ(NBNumCard::animationName(33), std::string("3rd_empty"));
    EXPECT_EQ(NBNumCard::animationName(34), nullptr);
    EXPECT_EQ(NBNumCard::animationName(-1), nullptr);
    card->SetAni(34);   // runs nothing, and has no manager to run it on anyway
    eng::AutoreleasePool::getInstance()->clear();   // no frame drains the card here
}

// All three cases share one round. Each one plays up to its starting number with real taps, deals
// again from there, and then lays the same numbers out in order.
TEST_F(NumberTest, DealsAndLineUpSnakesByTheirStartingNumber) {
    ASSERT_NE(startPlay(), nullptr);
    struct Case {
        int next;
        int last;   // the highest number on the board; blanks above 48
    };
    // The starting numbers have to rise. takeUntil can only play forward, so a lower number would
    // first take the round past 48 and back to 1.
    for (const Case& c : {Case{1, 16}, Case{20, 35}, Case{40, 48}}) {
        SCOPED_TRACE(c.next);
        ASSERT_TRUE(takeUntil(c.next));
        // The forced deal makes the board depend on the next number alone; without it the cards
        // would be whatever the taps before had left.
        m_game->MakeRandomBoard();
        std::vector<int> board = m_game->getBoard();
        std::sort(board.begin(), board.end());
        std::vector<int> want;
        for (int i = 0; i < 16; ++i) want.push_back(c.next + i <= 48 ? c.next + i : 0);
        // The deal is random, so both sides are sorted and only the contents count. From 40 the
        // board holds the nine numbers 40 to 48 and seven blanks, whose zeros sort to the front.
        std::sort(want.begin(), want.end());
        EXPECT_EQ(board, want);

        m_game->LineUpZigWidth();
        const int n = c.next;
        // Four cells to a row, with the second and fourth rows running backwards. From 40 the rows
        // are 40 41 42 43, then 47 46 45 44, then 48 and three blanks, then four blanks. Blanks
        // keep their place in the snake; the numbers do not close up around them.
        const int snake[16] = {n, n + 1, n + 2, n + 3, n + 7, n + 6, n + 5, n + 4,
                               n + 8, n + 9, n + 10, n + 11, n + 15, n + 14, n + 13, n + 12};
        for (int i = 0; i < 16; ++i) EXPECT_EQ(m_game->getBoard()[i], snake[i] <= 48 ? snake[i] : 0) << i;
    }
}

TEST_F(NumberTest, ALineUpCardComesOnTheFourthBoardAndLaysTheRestOutInASnake) {
    ASSERT_NE(startPlay(), nullptr);
    ASSERT_TRUE(takeUntil(17));
    // Reaching 17 means sixteen numbers were taken, one full board. The next boards end at 32 and
    // 48, which makes three by the time the count wraps.
    EXPECT_EQ(m_game->getDealCount(), 1);
    EXPECT_EQ(m_game->getLineUpCard(), -1);
    ASSERT_TRUE(takeUntil(33));
    ASSERT_TRUE(takeUntil(48));
    const unsigned before = m_game->getScore();
    ASSERT_TRUE(tapNumber(48));
    EXPECT_EQ(m_game->getNextNumber(), 1) << "after 48 the count starts again";
    // Step and multiplier are read after the tap, so the expected gain uses the step already
    // raised by 48 itself. The bonus value is added on top and is not multiplied.
    EXPECT_EQ(m_game->getScore() - before,
              static_cast<unsigned>(m_game->getScoreStep() * m_game->getFeverMultiplier(m_game->GetFeverState()) +
                                    m_game->getBonusValue()));
    const int lineUp = m_game->getLineUpCard();
    ASSERT_GE(lineUp, 0) << "the deal after three counted ones carries a line-up card";

    // Touching it is never a number tap, even when it shows the next number.
    ASSERT_TRUE(takeUntil(3));
    eng::Director::getInstance()->getTouchDispatcher()->tap(at(lineUp));
    EXPECT_EQ(m_game->getLineUpCard(), -1);
    EXPECT_EQ(m_game->getNextNumber(), 3);
    const int n = 3;
    EXPECT_EQ(m_game->getBoard()[0], n);
    // Cell 7 ends the second row, which runs backwards, so it holds the lowest number of that row:
    // 3 + 4 = 7. A plain left-to-right layout would put 10 there.
    EXPECT_EQ(m_game->getBoard()[7], n + 4);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m_game->getCard(i)->GetCardColor(), kNBLineUpFace) << i;
}

TEST_F(NumberTest, ASlideTakesARunAndAWrongCardCostsOneMissPerTouch) {
    g_Account.addItemEffectList(3);   // one shield, so a second miss would show
    ASSERT_NE(startPlay(), nullptr);
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    // A wrong card before the first number costs nothing, not even the shield.
    const int wrongFirst = cellOf(9);
    touches->tap(at(wrongFirst));
    EXPECT_EQ(m_game->getCombo(), 0);
    EXPECT_EQ(m_game->getShields(), 1) << "no miss while no combo runs";

    ASSERT_TRUE(takeUntil(5));
    // The cells are looked up before the finger goes down. A taken card may no longer show its
    // number, and cellOf would then return -1, which is no cell to aim at.
    const int five = cellOf(5), six = cellOf(6), seven = cellOf(7), nine = cellOf(9);
    touches->touchBegan(1, at(five));
    touches->touchMoved(1, at(six));
    touches->touchMoved(1, at(seven));
    EXPECT_EQ(m_game->getNextNumber(), 8) << "the slide took 5, 6 and 7";
    // A running combo is needed for what follows, because a wrong card costs nothing while the
    // combo is 0.
    const int combo = m_game->getCombo();
    ASSERT_GT(combo, 0);
    touches->touchMoved(1, at(nine));
    EXPECT_EQ(m_game->getShields(), 0) << "9 while 8 is next is a miss, taken by the shield";
    EXPECT_EQ(m_game->getCombo(), combo);
    // The finger leaves the 9 card and comes back to it. The shield is already spent, so a second
    // miss would drop the combo to 0; an unchanged combo shows that neither the 9 nor the card
    // where 7 was taken cost anything.
    touches->touchMoved(1, at(seven));
    touches->touchMoved(1, at(nine));
    EXPECT_EQ(m_game->getCombo(), combo) << "the 9 card is not missed again in the same touch";
    touches->touchEnded(1, at(nine));
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(m_game->getCard(i)->GetFliped()) << "lifting clears the pressed flags";
    touches->tap(at(nine));
    EXPECT_EQ(m_game->getCombo(), 0) << "a new touch on 9 is a miss again";
    EXPECT_EQ(m_game->getScoreStep(), 0);
}

// Both wrong taps are made while 4 is next. The first uses up the only shield and leaves combo,
// step and fever count as they were; the second finds no shield and ends the combo.
TEST_F(NumberTest, AShieldKeepsTheComboStepAndFever) {
    g_Account.addItemEffectList(3);   // one shield
    ASSERT_NE(startPlay(), nullptr);
    EXPECT_EQ(m_game->getShields(), 1);
    ASSERT_TRUE(takeUntil(4));
    const int combo = m_game->getCombo(), step = m_game->getScoreStep(), count = m_game->getFeverCount();
    eng::Director::getInstance()->getTouchDispatcher()->tap(at(cellOf(9)));
    EXPECT_EQ(m_game->getShields(), 0);
    EXPECT_EQ(m_game->getCombo(), combo);
    EXPECT_EQ(m_game->getScoreStep(), step);
    EXPECT_EQ(m_game->getFeverCount(), count);
    eng::Director::getInstance()->getTouchDispatcher()->tap(at(cellOf(10)));
    EXPECT_EQ(m_game->getCombo(), 0);
}

TEST_F(NumberTest, TheStepGrowsByTheUnitUpToItsCapAndTheStartBonusGoesInOnce) {
    g_Account.addItemEffectList(4);   // start bonus 3
    ASSERT_NE(startPlay(), nullptr);
    EXPECT_EQ(m_game->getStartBonus(), 200);
    const int unit = m_game->getScoreUnit();
    ASSERT_TRUE(tapNumber(1));
    EXPECT_EQ(m_game->getScoreStep(), unit + 200);
    // The score started at 0, so it equals the step: outside fever the multiplier is 1.
    EXPECT_EQ(m_game->getScore(), static_cast<unsigned>(unit + 200));
    EXPECT_EQ(m_game->getStartBonus(), 0);
    // No wrong card is touched on the way, so the step can only grow. Exact equality with the cap
    // afterwards shows that it stops there and does not run over.
    for (int n = 2; n <= 40; ++n) ASSERT_TRUE(tapNumber(n)) << n;
    EXPECT_EQ(m_game->getScoreStep(), NBGameLayer::kMaxStep);
}

TEST_F(NumberTest, FeverLevelsRiseAtTheirThresholdAndDrainWhenThePlayerIsSlow) {
    ASSERT_NE(startPlay(), nullptr);
    const int first = m_game->getFeverThreshold();
    // With a threshold of 12, for example, the next number is 13 once twelve are taken. The count
    // starts over at each level, so the thresholds add up below. The sum must stay within 48, or
    // the next number wraps and takeUntil gives up.
    ASSERT_TRUE(takeUntil(1 + first));
    EXPECT_EQ(m_game->GetFeverState(), 1) << "the level rises at once at the threshold";
    // Level 2 with four counted, then nothing: the count drains once fever_time has passed.
    const int second = m_game->getFeverThreshold();
    ASSERT_TRUE(takeUntil(1 + first + second));
    ASSERT_EQ(m_game->GetFeverState(), 2);
    ASSERT_TRUE(takeUntil(1 + first + second + 4));
    ASSERT_EQ(m_game->getFeverCount(), 4);
    const float wait = m_game->getFeverTime(2);
    // Taps step no frames, so the wait runs from the last number taken. This stops 0.2 s short of
    // the level's time. The next step ends 1.8 s past it, with part of the four drained, and the
    // last one 5.8 s past it, with the count empty. The level then falls from 2 straight to 0.
    eng::test::stepSeconds(wait - 0.2f, kDt);
    EXPECT_EQ(m_game->getFeverCount(), 4) << "nothing drains before the level's time";
    eng::test::stepSeconds(2.0f, kDt);
    EXPECT_LT(m_game->getFeverCount(), 4);
    EXPECT_EQ(m_game->GetFeverState(), 2);
    eng::test::stepSeconds(4.0f, kDt);
    EXPECT_EQ(m_game->GetFeverState(), 0) << "an empty count ends the level";

    // Hyper fever lasts its own time from its start, whatever the numbers.
    for (int guard = 0; guard < 100 && m_game->GetFeverState() < 3; ++guard)
        ASSERT_TRUE(tapNumber(m_game->getNextNumber()));
    ASSERT_EQ(m_game->GetFeverState(), 3);
    // The number is taken 0.5 s before the end, and the following 0.7 s ends 0.2 s after it. If a
    // correct number renewed the time, level 3 would still be running at the last check.
    eng::test::stepSeconds(m_game->getFeverTime(3) - 0.5f, kDt);
    ASSERT_TRUE(tapNumber(m_game->getNextNumber()));
    EXPECT_EQ(m_game->GetFeverState(), 3);
    eng::test::stepSeconds(0.7f, kDt);
    EXPECT_EQ(m_game->GetFeverState(), 0);
}

TEST_F(NumberTest, TheHintFlashesAfterTheDelayEverySecondWithItsSoundAtMostEveryThree) {
    ASSERT_NE(startPlay(), nullptr);
    ASSERT_TRUE(tapNumber(1));
    const float delay = m_game->getHintDelay();
    eng::test::stepSeconds(delay - 0.1f, kDt);
    EXPECT_FALSE(m_game->isHintActive());
    const int before = played(NBGameLayer::soundName(NBGameLayer::kSndHint));
    // Now 1.2 s past the delay, with the first sound played. The next steps reach 2.2 s, still
    // inside the rest, and 4.7 s, where the second sound has come but a third, due after 6 s, has
    // not.
    eng::test::stepSeconds(1.3f, kDt);
    EXPECT_TRUE(m_game->isHintActive());
    EXPECT_EQ(played(NBGameLayer::soundName(NBGameLayer::kSndHint)), before + 1);
    eng::test::stepSeconds(1.0f, kDt);
    EXPECT_EQ(played(NBGameLayer::soundName(NBGameLayer::kSndHint)), before + 1) << "the sound rests for 3 s";
    eng::test::stepSeconds(2.5f, kDt);
    EXPECT_EQ(played(NBGameLayer::soundName(NBGameLayer::kSndHint)), before + 2);
    ASSERT_TRUE(tapNumber(2));
    eng::test::stepFrames(2, kDt);
    EXPECT_FALSE(m_game->isHintActive()) << "a correct number starts the idle clock again";
}

TEST_F(NumberTest, ABrokenBalanceRowGivesPositiveTimesAndATimeUpEndsTheRoundAtOnce) {
    // This replaces the table loaded by SetUp, and has to come before startPlay so that the round
    // begins with the broken row. Levels 1 to 3 get the times 0, -1 and 0.
    useBalance(R"({"balance_data": [{"gametype": 19, "score_start": 100, "score_unit": 100,
        "fever_mag": [1, 2, 3, 4], "fever_time": [0, 0, -1, 0], "fever_combo": [0, 12, 15, 1],
        "bonus_value": [5000], "bonus_time": [0]}]})");
    ASSERT_NE(startPlay(), nullptr);
    for (int level = 1; level < 4; ++level) EXPECT_GT(m_game->getFeverTime(level), 0) << level;
    EXPECT_GT(m_game->getHintDelay(), 0);
    EXPECT_GT(m_game->getFeverThreshold(), 0);
    ASSERT_TRUE(tapNumber(1));
    eng::test::stepSeconds(70, kDt);
    EXPECT_EQ(m_game->getGameState(), kNBGameOver);
}
