// The rhythm round through the real scene: one turn's timeline at a fixed dt, a long frame,
// answers (right, wrong, shielded), the progression of fever and pattern level with its wrap,
// the hit value, time-up in a demonstration and in an answer, the continue, and the pattern
// reader with its fallbacks.
#include "tests/rhythm/RhythmFixture.h"

#include "Classes/core/cCCBIDataManager.h"

#include <vector>

using namespace rhythmtest;

// Walks one turn of five slots through each phase in order. Where a bound matters the test steps
// frame by frame, so each check falls on the frame on which the phase changed.
TEST_F(RhythmTest, OneTurnRunsLeadInDemonstrationAnswerAndResultOnTheBeatClock) {
    PTRGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getPhase(), PTRGameMain::kLeadIn);
    const float speed = game->getSpeed();
    EXPECT_FLOAT_EQ(speed, 1.0f) << "the row's base speed";
    // The lead-in lasts to 2.4 x speed on the clock, which started at 0.15.
    eng::test::stepSeconds(2.0f, kDt);
    // The clock stands near 0.15 + 2.0 = 2.15 here, still short of 2.4, so a lead-in that ended
    // early would show.
    EXPECT_EQ(game->getPhase(), PTRGameMain::kLeadIn);
    ASSERT_TRUE(stepUntilPhase(PTRGameMain::kDemo));
    EXPECT_EQ(game->GetTotalBeatCount(), 5);
    // Slot i sounds once the clock reaches 0.3 i.
    const int playedBefore = played("a_2") + played("b_2");
    // Entry i is the frame on which slot i was first seen as played.
    std::vector<int> heardAt;
    for (int f = 0; f < 200 && game->getPhase() == PTRGameMain::kDemo; ++f) {
        eng::test::stepFrames(1, kDt);
        // The size test records each slot once and only in order: slot 2 gets an entry only when
        // slots 0 and 1 have theirs.
        for (int i = 0; i < 5; ++i)
            if (game->wasPlayed(i) && static_cast<int>(heardAt.size()) == i) heardAt.push_back(f);
    }
    // This must stop the test on failure, since the loop below indexes all five entries.
    ASSERT_EQ(heardAt.size(), 5u);
    // Sounds fall on whole frames, so a gap may differ from 0.3 s by the rounding at both ends;
    // two frames of tolerance cover that.
    for (int i = 1; i < 5; ++i) EXPECT_NEAR((heardAt[i] - heardAt[i - 1]) * kDt, 0.3f / speed, 2 * kDt) << i;
    EXPECT_EQ(played("a_2") + played("b_2") - playedBefore, 5);
    // The loop above also ends after 200 frames, so the phase is checked to tell a finished
    // demonstration from a stuck one.
    EXPECT_EQ(game->getPhase(), PTRGameMain::kAnswer);
    EXPECT_TRUE(game->getNote()->IsMyTurn()) << "the cat's turn: the buttons are on";

    // All five taps go in without a frame step between them, so the result phase must begin inside
    // the last tap itself, while the fever level is still the old one.
    answerTurn();
    EXPECT_EQ(game->getPhase(), PTRGameMain::kResult);
    EXPECT_EQ(game->getFeverLevel(), 0) << "the level rises at the end of the result";
    ASSERT_TRUE(stepUntilPhase(PTRGameMain::kDemo, 60));
    EXPECT_EQ(game->getFeverLevel(), 1);
    EXPECT_EQ(game->GetTotalBeatCount(), 6);
    // Slot 0 sounds at clock 0, so a negative start leaves a pause before the first beat.
    EXPECT_LT(game->getBeatClock(), 0.0f) << "the next demonstration starts from -0.5";
    EXPECT_FALSE(game->getNote()->IsMyTurn());
}

TEST_F(RhythmTest, AFrameOfTwoTenthsOrMoreMovesNeitherClock) {
    PTRGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    const float beat = game->getBeatClock(), time = game->getGameTime();
    // 0.2 is the limit itself and is already refused; 0.1 below is accepted and moves both clocks,
    // the beat clock up and the game time down.
    game->FrameMove(0.2f);
    game->FrameMove(5.0f);
    EXPECT_FLOAT_EQ(game->getBeatClock(), beat);
    EXPECT_FLOAT_EQ(game->getGameTime(), time);
    game->FrameMove(0.1f);
    EXPECT_GT(game->getBeatClock(), beat);
    EXPECT_LT(game->getGameTime(), time);
}

// The hit value starts at score_start and grows by score_unit with each right answer; an answer
// adds it to the score times the magnification of the current fever level. A wrong answer sets it
// back to 0 and ends the turn with answers still open, here at the third of five.
TEST_F(RhythmTest, RightAnswersScoreTheHitValueAndAWrongOneEndsTheTurn) {
    PTRGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(stepUntilPhase(PTRGameMain::kAnswer));
    const int start = game->getBalance().score_start, unit = game->getBalance().score_unit;
    answer(game->getPattern(0));
    EXPECT_EQ(game->getHitValue(), start) << "the first answer takes the start value";
    EXPECT_EQ(game->getScore(), static_cast<unsigned>(start * game->getBalance().fever_mag[0]));
    answer(game->getPattern(1));
    EXPECT_EQ(game->getHitValue(), start + unit);
    // A press on the result phase or the dog's turn does nothing.
    answer(1 - game->getPattern(2));
    EXPECT_TRUE(game->isTurnFailed());
    EXPECT_EQ(game->getPhase(), PTRGameMain::kResult);
    EXPECT_EQ(game->getHitValue(), 0);
    EXPECT_EQ(game->getPatternLevel(), 0);
    // Taken after the wrong answer, so the extra press below is measured in the result phase
    // alone.
    const unsigned score = game->getScore();
    answer(0);
    EXPECT_EQ(game->getScore(), score);
    // A failed turn also goes on to a new demonstration, but with no rise: the fever level stays 0
    // and the next pattern has five slots again.
    ASSERT_TRUE(stepUntilPhase(PTRGameMain::kDemo, 60));
    EXPECT_EQ(game->getFeverLevel(), 0);
    EXPECT_EQ(game->GetTotalBeatCount(), 5);
    EXPECT_EQ(played("E_MISS"), 1);
}

TEST_F(RhythmTest, AShieldedWrongLastAnswerCompletesTheTurnWithoutScoring) {
    g_Account.addItemEffectList(3);   // one shield
    PTRGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getShieldCount(), 1);
    ASSERT_TRUE(stepUntilPhase(PTRGameMain::kAnswer));
    // Four right answers leave only slot 4 open, so the shield is used up on the very answer that
    // has to complete the turn.
    for (int n = 0; n < 4; ++n) answer(game->getPattern(n));
    const unsigned score = game->getScore();
    answer(1 - game->getPattern(4));
    EXPECT_EQ(game->getShieldCount(), 0);
    EXPECT_EQ(game->getScore(), score) << "a shielded answer scores nothing";
    EXPECT_FALSE(game->isTurnFailed());
    EXPECT_EQ(game->getPhase(), PTRGameMain::kResult);
    ASSERT_TRUE(stepUntilPhase(PTRGameMain::kDemo, 60));
    EXPECT_EQ(game->getFeverLevel(), 1) << "fever and pattern level still rise";
    EXPECT_EQ(game->getPatternLevel(), 1);
}

// The pattern length is 5 plus the pattern level and stops at 8, while the fever level runs 1, 2,
// 3 and then returns to 0. The two therefore part after the fourth turn: fever starts over, the
// length stays at 8.
TEST_F(RhythmTest, FourGoodTurnsWrapTheFeverAndKeepThePatternLength) {
    PTRGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    const int lengths[] = {5, 6, 7, 8, 8};
    const int fevers[] = {1, 2, 3, 0, 1};
    for (int turn = 0; turn < 5; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(stepUntilPhase(PTRGameMain::kAnswer));
        // The length belongs to the turn about to be answered; the fever level below is the one
        // that turn leads to, read once the next demonstration has begun because it rises at the
        // end of the result.
        EXPECT_EQ(game->GetTotalBeatCount(), lengths[turn]);
        answerTurn();
        ASSERT_TRUE(stepUntilPhase(PTRGameMain::kDemo, 60));
        EXPECT_EQ(game->getFeverLevel(), fevers[turn]);
    }
    // Five good turns give one play, so this is not a sound of every good turn.
    EXPECT_EQ(played("/good.ogg"), 1);
}

TEST_F(RhythmTest, TimeUpDuringADemonstrationLetsTheTurnBeAnsweredWithThreeSecondsOfGrace) {
    PTRGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(stepUntilPhase(PTRGameMain::kDemo));
    game->initGameTimer(0.05f, 0);   // the clock runs out in the demonstration
    ASSERT_TRUE(stepUntilPhase(PTRGameMain::kAnswer));
    EXPECT_LE(game->getGameTime(), 0.0f);
    // Two seconds pass, the answer sets the grace back to 3, and 2.5 more leave 0.5, so the turn
    // is still open. Without the renewal 4.5 s would have outrun the 3 s. The last full second
    // then uses up the rest.
    eng::test::stepSeconds(2.0f, kDt);
    answer(game->getPattern(0));
    EXPECT_FLOAT_EQ(game->getGraceTime(), 3.0f) << "each answer gives 3 s again";
    eng::test::stepSeconds(2.5f, kDt);
    EXPECT_EQ(game->getPhase(), PTRGameMain::kAnswer);
    eng::test::stepSeconds(1.0f, kDt);
    EXPECT_FALSE(game->getNote()->IsMyTurn()) << "the round ended: the dog has the stage again";
}

TEST_F(RhythmTest, TimeUpWhileAnsweringEndsAtTheEndOfTheTurnsResult) {
    PTRGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(stepUntilPhase(PTRGameMain::kAnswer));
    game->initGameTimer(0.05f, 0);
    // Lets the 0.05 s run out during the answer phase, before any answer is given.
    eng::test::stepFrames(10, kDt);
    answerTurn();
    EXPECT_EQ(game->getPhase(), PTRGameMain::kResult);
    // A running round leaves the result phase within 60 frames, as the other tests show; staying
    // in it marks the end of the round.
    eng::test::stepSeconds(1.0f, kDt);
    EXPECT_EQ(game->getPhase(), PTRGameMain::kResult) << "no new demonstration after time-up";
    EXPECT_FALSE(game->getNote()->IsMyTurn()) << "the round ended: the dog has the stage again";
}

TEST_F(RhythmTest, TheHitValueSetsThePaceOnlyAtATurnsEnd) {
    // In bonus_time, entry 3 is the base speed, entry 2 the speed item's bonus and entries 4 to 6
    // the steps the hit value adds. The table has to be in place before startPlay, so that the
    // round takes its values from it.
    const std::string row = R"({"balance_data": [{"gametype": 2, "score_start": 450, "score_unit": 50,
        "fever_mag": [1, 2, 3, 5], "bonus_time": [3.0, 2.0, 0.2, 1.0, 0.1, 0.25, 0.4]}]})";
    useBalance(row);
    PTRGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(stepUntilPhase(PTRGameMain::kAnswer));
    answer(game->getPattern(0));   // 450
    answer(game->getPattern(1));   // 500
    EXPECT_FLOAT_EQ(game->getSpeed(), 1.0f) << "the speed changes only at a turn's end";
    // Goes on from the third slot with 550, 600 and 650. The first step begins at 500, which the
    // second answer had already reached without changing the speed.
    answerTurn();
    ASSERT_TRUE(stepUntilPhase(PTRGameMain::kDemo, 60));
    EXPECT_FLOAT_EQ(game->getSpeed(), 1.1f) << "a hit value of 650 adds the first step";
}

TEST_F(RhythmTest, TheSpeedItemRaisesEveryPaceByItsBonus) {
    g_Account.addItemEffectList(PTRGameMain::kSpeedItem);
    PTRGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    EXPECT_FLOAT_EQ(game->GetSpeedRateConst(), 1.0f + game->getBalance().getBonusTime(2));
    // The bonus multiplies the base speed: a bonus of 0.2 on a base of 1.0 gives 1.2.
    EXPECT_FLOAT_EQ(game->getSpeed(), game->getBalance().getBonusTime(3) * game->GetSpeedRateConst());
}

TEST(RhythmPatternTest, TheReaderTakesLettersUpToCarriageReturnsAndDropsWhatItCannotPlay) {
    PTRNoteMaker::clear();
    // Only a carriage return closes a pattern. Lines one, two and four are stored with 5, 6 and 2
    // letters, which makes the three counted below; line three has nine letters and is dropped.
    // The last two rows have only a line feed between them and no carriage return after them, so
    // neither is stored.
    const std::string file = "AABBA\r\nA,B,A,B,B,A\r\nABBAABBAB\r\nAB\r\nBBBBB\nAAAAA";
    ASSERT_EQ(PTRNoteMaker::loadFromData(reinterpret_cast<const unsigned char*>(file.data()), file.size()), 3u);
    ASSERT_EQ(PTRNoteMaker::patternsOf(5).size(), 1u);
    // A is stored as 0, B as 1, and slots past the end of the pattern as -1.
    const int five[8] = {0, 0, 1, 1, 0, -1, -1, -1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(PTRNoteMaker::patternsOf(5)[0].slot[i], five[i]) << i;
    ASSERT_EQ(PTRNoteMaker::patternsOf(6).size(), 1u) << "separators make no difference";
    EXPECT_EQ(PTRNoteMaker::patternsOf(2).size(), 1u) << "short lines are stored, never drawn";
    EXPECT_TRUE(PTRNoteMaker::patternsOf(8).empty()) << "nine letters are dropped";

    // A length without patterns draws from the nearest one that has some.
    int out[8];
    EXPECT_EQ(PTRNoteMaker::Generate(0, out), 5);
    EXPECT_EQ(PTRNoteMaker::Generate(1, out), 6);
    // Level 3 asks for eight slots; eight and seven have no patterns, so the draw falls to six.
    EXPECT_EQ(PTRNoteMaker::Generate(3, out), 6);
    PTRNoteMaker::clear();
    const std::string lfOnly = "AABBA\nABABBA\n";
    EXPECT_EQ(PTRNoteMaker::loadFromData(reinterpret_cast<const unsigned char*>(lfOnly.data()), lfOnly.size()), 0u);
    EXPECT_EQ(PTRNoteMaker::Generate(0, out), 0) << "no pattern at all";
    PTRNoteMaker::clear();
}

TEST(RhythmPatternTest, BalanceValuesAndTheirSafeForms) {
    cBalanceTable::sBalanceData row;
    row.fever_mag[0] = 1;
    row.fever_mag[1] = 2;
    row.fever_mag[2] = 3;
    row.fever_mag[3] = 5;
    row.bonus_time = {3.0f, 2.0f, 0.2f, 1.0f, 0.1f, 0.25f, 0.4f};
    // The lookups below read this stored row, so it has to be set first.
    PTRNoteMaker::setBalanceData(row);
    // Levels run from 0 to 3; a level past them gives 1 and does not read beyond the array.
    EXPECT_EQ(PTRNoteMaker::GetMagPoint(4), 1);
    EXPECT_EQ(PTRNoteMaker::GetMagPoint(3), 5);
    EXPECT_EQ(PTRNoteMaker::GetScore(2, 300), 900u);
    struct Case {
        int value;
        float speed;
    };
    // Each step starts exactly at its threshold and is added to the base speed alone, not to the
    // step before: 1100 gives 1.0 + 0.25, not 1.1 + 0.25.
    for (const Case& c : {Case{499, 1.0f}, Case{500, 1.1f}, Case{1099, 1.1f}, Case{1100, 1.25f}, Case{1800, 1.4f}})
        EXPECT_FLOAT_EQ(PTRNoteMaker::GetSpeedRate(c.value), c.speed) << c.value;

    EXPECT_GT(PTRGameMain::balanceFor(nullptr).getBonusTime(3), 0) << "no row: built-in values";
    cBalanceTable::sBalanceData today;
    today.bonus_time = {1.0f, 0.5f};
    // The row has two entries, so entry 3 does not exist; the next case has the entry but with a
    // value no clock can run at. Both must still yield a speed above zero, because the time
    // between slots is 0.3 divided by it.
    EXPECT_GT(PTRGameMain::balanceFor(&today).getBonusTime(3), 0) << "a row without a base speed";
    today.bonus_time = {1.0f, 0.5f, 0.2f, -1.0f};
    EXPECT_GT(PTRGameMain::balanceFor(&today).getBonusTime(3), 0) << "a negative base speed";
}

TEST_F(RhythmTest, ATableWithoutPatternsEndsTheRoundAtItsFirstPattern) {
    useArchive("AABBA\nABABBA\n");
    PTRGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    // Four seconds carry the clock past the end of the lead-in at 2.4, where the first pattern
    // would be drawn.
    eng::test::stepSeconds(4.0f, kDt);
    EXPECT_EQ(game->GetTotalBeatCount(), 0);
    EXPECT_NE(game->getPhase(), PTRGameMain::kDemo);
    EXPECT_EQ(game->getScore(), 0u);
}

// The entry builds the stage without the places' bubble scenes and looks no sound up; the
// bubbles follow behind the ready screen, every place built before the first demonstration, and
// the sounds two frames later. A place shown before its turn in the fill builds its own bubbles
// at once, and a sound played before the lookup makes it first.
TEST_F(RhythmTest, TheBubblesAndSoundsAreMadeBehindTheReadyScreenOrAtTheirFirstUse) {
    // The scene is run directly and for one frame only, since startPlay would step on until the
    // bubbles and sounds exist.
    eng::Director::getInstance()->runWithScene(PTRGameScene::create());
    eng::test::stepFrames(1, kDt);
    PTRNote* note = layer()->getGameMain()->getNote();
    // Captures the variable note by reference, so after note is set to the second round's object
    // the same lambda counts that round's places.
    auto built = [&note] {
        int n = 0;
        for (int i = 0; i < PTRNote::kPlaces; ++i) n += note->getDogBeat(i)->isBuilt() + note->getCatBeat(i)->isBuilt();
        return n;
    };
    EXPECT_EQ(built(), 0) << "the entry frame built the bubbles";
    EXPECT_EQ(g_CCBIDataManager.get("game_ccb/bubble_exp.ccbi"), nullptr) << "read with the first place built";
    EXPECT_FALSE(layer()->AreSoundsMade());
    layer()->PlaySFX(4);
    EXPECT_TRUE(layer()->AreSoundsMade());
    EXPECT_EQ(played("E_MISS"), 1) << "played through the table looked up for it";
    PTRBeat* last = note->getCatBeat(PTRNote::kPlaces - 1);
    // Guards the check after Show: if the fill had already reached this place, the test would
    // prove nothing about building on first use.
    ASSERT_FALSE(last->isBuilt());
    last->Show(1);
    EXPECT_TRUE(last->isBuilt());
    ASSERT_NE(last->getBlueNode(), nullptr);
    EXPECT_TRUE(last->getBlueNode()->isVisible());
    EXPECT_EQ(last->shownKind(), 1);
    last->Show(-1);

    eng::Director::getInstance()->replaceScene(PTRGameScene::create());
    m_main = startPlay();
    ASSERT_NE(m_main, nullptr);
    // startPlay runs a new scene with its own note object, so the earlier pointer must not be used
    // again.
    note = m_main->getNote();
    // startPlay returns as the lead-in begins, so a full count here means every place is ready
    // before the first demonstration.
    EXPECT_EQ(built(), 2 * PTRNote::kPlaces);
    EXPECT_NE(g_CCBIDataManager.get("game_ccb/bubble_exp.ccbi"), nullptr);
    EXPECT_TRUE(layer()->AreSoundsMade());
    for (int i = 0; i < PTRNote::kPlaces; ++i) {
        ASSERT_NE(note->getDogBeat(i)->getPinkNode(), nullptr) << i;
        EXPECT_EQ(note->getDogBeat(i)->getPinkNode()->getParent(), note->getDogBeat(i));
    }
    ASSERT_TRUE(stepUntilPhase(PTRGameMain::kAnswer));
    for (int i = 0; i < m_main->GetBeatCount(); ++i)
        EXPECT_EQ(note->getDogBeat(i)->shownKind(), m_main->getPattern(i)) << "the dog's row shows the pattern, " << i;
}
