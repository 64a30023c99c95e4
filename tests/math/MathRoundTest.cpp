// The math round played through its scene: the start, a streak answered on the keys with its
// points and fever, misses, shields, the continue after bought time, the end of time, the
// keypad's touch rules, the shell, and tables that cannot be read.
#include "tests/math/MathFixture.h"

#include "Classes/GameUI/cScoreFont.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <functional>

namespace mathtest {
namespace {

// Plays twelve right answers and rebuilds the score beside the game, so an error in any single
// answer shows at that answer. Then the clock runs out and the HUD must hold the same total.
TEST_F(MathTest, AStreakScoresOneHundredMorePerAnswerWithTheFeverMultiplierAndEndsAtTimeUp) {
    MTGameMain* game = startPlay();
    ASSERT_NE(nullptr, game);
    ASSERT_TRUE(game->isPlaying());
    ASSERT_NE(nullptr, g_GameUILayer);
    unsigned expected = 0;
    const cBalanceTable::sBalanceData& row = game->getBalance();
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        MTQuestion* q = active();
        ASSERT_NE(nullptr, q);
        // The question's traits and the fever level are read before the touch, because the answer
        // moves on to the next question and may raise the level. The answer that fills the gauge
        // is still paid at the old level.
        const bool bonus = q->isBonus();
        // Multiplication and division lie at the top of the sign order, so one comparison covers
        // both.
        const bool sign = q->getSign() >= MTQuestion::kMul;
        const int level = game->getFeverLevel();
        ASSERT_TRUE(answer(true));
        // The ninth answer in a row, given at level 1, brings 9 x 100 x fever_mag[1]. The two
        // extras below are added after the multiplication, so fever does not enlarge them.
        expected += static_cast<unsigned>(n * 100 * row.fever_mag[level]);
        if (bonus) expected += static_cast<unsigned>(row.getBonusValue(0));
        if (sign) expected += static_cast<unsigned>(row.getBonusValue(1));
        EXPECT_EQ(expected, game->getScore());
        EXPECT_EQ(n, game->getComboCount());
        EXPECT_EQ(n, game->getComboStep());
    }
    EXPECT_GE(game->getFeverLevel(), 1) << "eight right answers fill the first gauge";
    EXPECT_EQ(expected, g_GameUILayer->getScore());
    // No more keys are touched, so the total stays as it is while the remaining time passes.
    runOut();
    EXPECT_EQ(MTGameMain::kTimeUp, game->getState());
    EXPECT_EQ(16, g_GameUILayer->getFinalGameType());
    EXPECT_EQ(expected, g_GameUILayer->getFinalScore());
}

} // namespace
} // namespace mathtest

namespace mathtest {
namespace {

TEST_F(MathTest, MissesBreakTheComboOnlyAfterARightAnswerAndAShieldTurnsOneRight) {
    // Items are put on the account before the round starts, since the round takes its shields from
    // there when it begins.
    g_Account.addItemEffectList(3);   // one shield
    MTGameMain* game = startPlay();
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(1, game->getShieldLeft());

    // The shield takes the first wrong key: the answer's key shows "o" and the answer counts.
    MTQuestion* q = active();
    ASSERT_NE(nullptr, q);
    ASSERT_TRUE(waitForKeys());
    // Taken before the touch: afterwards another question is active, and keyFor(true) would look
    // for that one's answer. The wait above makes sure that the keys belong to the current set.
    MTKeyLayer* answerKey = keyFor(true);
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(0, game->getShieldLeft());
    EXPECT_EQ(100u, game->getScore());
    EXPECT_EQ(1, game->getComboCount());
    EXPECT_EQ(MTKeyLayer::kRight, answerKey->getStatus());

    // A wrong answer after a right one breaks the combo and ends the fever.
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(0, game->getComboStep());
    EXPECT_EQ(0, game->getComboCount());
    EXPECT_EQ(100u, game->getScore());
    const int missesShown = g_GameUILayer->getCombo();

    // At step 0 another miss changes nothing: no combo break, the fever timer untouched.
    const float decay = game->getFeverDecreaseTime();
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(0, game->getComboStep());
    EXPECT_EQ(100u, game->getScore());
    EXPECT_EQ(missesShown, g_GameUILayer->getCombo());
    EXPECT_LE(game->getFeverDecreaseTime(), decay);

    // The next right answer starts again at 100.
    ASSERT_TRUE(answer(true));
    // 100 from the shielded answer plus 100 for a new first step. Had the combo survived the
    // misses, this answer would have been worth 200.
    EXPECT_EQ(200u, game->getScore());
}

TEST_F(MathTest, TheStartBonusGoesIntoTheFirstRightAnswerAndTheOwnItemGivesThreeOneKeySets) {
    g_Account.addItemEffectList(4);    // start bonus 3: two steps more
    g_Account.addItemEffectList(29);   // the math game's own item
    MTGameMain* game = startPlay();
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(2, game->getZunkBonus());
    // Three sets with a single key come from the item, and the fourth is back to the normal two.
    // The fourth popup's place is not checked, because with two keys the answer may stand on
    // either side.
    for (int set = 1; set <= 4; ++set) {
        SCOPED_TRACE(set);
        ASSERT_TRUE(waitForKeys());
        EXPECT_EQ(set <= 3 ? 1u : 2u, shownKeys().size());
        if (set <= 3) {
            // Position 1 is the middle of the keypad; the popup below is fetched by the same
            // position.
            EXPECT_EQ(keyboard()->getKey(1), shownKeys()[0]) << "one key stands in the middle";
        }
        ASSERT_TRUE(answer(true));
        // The points rise from the key: the start-bonus answer's in the middle of the window.
        cScoreFont* popup = keyboard()->getPointsPopup(1);
        ASSERT_NE(nullptr, popup);
        if (set == 1) {
            EXPECT_EQ(eng::Point(240, 800.0f / 3), popup->getPosition());
            EXPECT_FLOAT_EQ(1.0f, popup->getScale());
        } else if (set <= 3) {
            // The popup is compared with the key's placeholder, shifted by a fixed offset of 130
            // and 370. Only the first answer, which carries the start bonus, uses the middle of
            // the window and the smaller scale.
            const eng::Point key = keyboard()->getPlaceholder(1)->getPosition();
            EXPECT_EQ(key + eng::Point(130, 370), popup->getPosition());
            EXPECT_FLOAT_EQ(1.5f, popup->getScale());
        }
    }
    // Steps 3, 4, 5, 6.
    EXPECT_EQ(static_cast<unsigned>((3 + 4 + 5 + 6) * 100), game->getScore());
    EXPECT_EQ(0, game->getZunkBonus());
}

TEST_F(MathTest, TheFeverRisesWithTheGaugeAndDecaysAfterItsWait) {
    MTGameMain* game = startPlay();
    ASSERT_NE(nullptr, game);
    const cBalanceTable::sBalanceData& row = game->getBalance();
    // The number of answers comes from the balance row, so the test follows the table when its
    // threshold changes. The last one fills the gauge, which is emptied as level 1 begins.
    for (int i = 0; i < row.fever_combo[0]; ++i) ASSERT_TRUE(answer(true));
    EXPECT_EQ(1, game->getFeverLevel());
    EXPECT_FLOAT_EQ(0.0f, game->getFeverGauge());
    // The wait runs fever_time[1] + 1 s from the last answer; then one decay of an empty
    // gauge ends the fever.
    const float wait = static_cast<float>(row.fever_time[1]) + 1.0f;
    EXPECT_FLOAT_EQ(wait, game->getFeverDecreaseTime());
    // answer() returns right after the touch, so the wait starts here. Level 1 still holds 0.2 s
    // before its end and is gone 0.2 s after it.
    eng::test::stepSeconds(wait - 0.2f, kDt);
    EXPECT_EQ(1, game->getFeverLevel());
    eng::test::stepSeconds(0.4f, kDt);
    EXPECT_EQ(0, game->getFeverLevel());
}

TEST_F(MathTest, HyperFeverEndsItsOwnWaitAfterItWasReachedWhateverTheAnswers) {
    MTGameMain* game = startPlay();
    ASSERT_NE(nullptr, game);
    const cBalanceTable::sBalanceData& row = game->getBalance();
    int answers = 0;
    // Limited to 60 answers, so a fever that does not reach level 3 fails at the assertion below
    // and does not loop forever.
    while (game->getFeverLevel() < 3 && answers < 60) {
        ASSERT_TRUE(answer(true));
        ++answers;
    }
    ASSERT_EQ(3, game->getFeverLevel());
    const float wait = game->getFeverDecreaseTime();
    EXPECT_FLOAT_EQ(static_cast<float>(row.fever_time[3]) + 1.0f, wait);
    const float before = game->getFeverDecreaseTime();
    // Waiting for the keys takes some frames, so the timer must now be lower than before. At level
    // 3 the right answer leaves it running, unlike at the lower levels, where the wait counts from
    // the last answer.
    ASSERT_TRUE(answer(true));
    EXPECT_LT(game->getFeverDecreaseTime(), before) << "an answer at level 3 does not restart the wait";
    EXPECT_EQ(3, game->getFeverLevel());
    // Part of the wait has already passed, so a full one is surely enough. The fever then drops
    // from 3 straight to 0, not level by level.
    eng::test::stepSeconds(wait, kDt);
    EXPECT_EQ(0, game->getFeverLevel());
}

TEST_F(MathTest, AContinueResumesInHyperFeverAtComboCountTwentyAfterTheStartAgain) {
    MTGameMain* game = startPlay();
    ASSERT_NE(nullptr, game);
    // One right answer first, so that the combo step stands at 1 when the round is extended. The
    // points checked at the end depend on it.
    ASSERT_TRUE(answer(true));
    // What the round shell calls once bought time has been added.
    game->onGameExtended();
    // Extending sets the level and the shown count directly, whatever the player had reached: here
    // the count jumps from 1 to 20.
    EXPECT_EQ(3, game->getFeverLevel());
    EXPECT_EQ(20, game->getComboCount());
    EXPECT_EQ(MTGameMain::kWaiting, game->getState());
    const float left = game->getGameTime();
    eng::test::stepSeconds(1.0f, kDt);
    EXPECT_FLOAT_EQ(left, game->getGameTime()) << "the clock waits for the start sequence";
    // Up to 300 frames, 5 s, for ready and go; the assertion below reports a start sequence that
    // does not finish.
    for (int i = 0; i < 300 && !game->isPlaying(); ++i) eng::test::stepFrames(1, kDt);
    ASSERT_TRUE(game->isPlaying()) << "the start sequence runs again";
    const unsigned before = game->getScore();
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(21, game->getComboCount());
    // The points follow the combo step, not the shown count. The step goes from 1 to 2, so the
    // answer brings 200 x fever_mag[3], while the count goes from 20 to 21.
    EXPECT_EQ(before + static_cast<unsigned>(200 * game->getBalance().fever_mag[3]), game->getScore());
    EXPECT_LT(game->getGameTime(), left);
}

TEST_F(MathTest, KeysTakeATouchOnlyWhenEnabledVisibleAndUnderVisibleParents) {
    MTGameMain* game = startPlay();
    ASSERT_NE(nullptr, game);
    ASSERT_TRUE(waitForKeys());
    eng::TouchDispatcher* touch = eng::Director::getInstance()->getTouchDispatcher();
    MTKeyLayer* key = keyFor(true);
    ASSERT_NE(nullptr, key);
    // The point is worked out once, while the key is shown and enabled, so every touch below lands
    // on the same spot and only the key's state differs.
    const eng::Point at = eng::TouchDispatcher::nodeCentreInWorld(key);
    struct Case { const char* what; std::function<void(bool)> set; };
    // Each entry blocks the key in one way when called with true and undoes it with false. The
    // last one leaves the key alone and blocks it through the HUD.
    const Case cases[] = {
        {"disabled", [key](bool on) { key->setEnableKey(!on); }},
        {"hidden", [key](bool on) { key->setVisible(!on); }},
        {"hidden parent", [key](bool on) { key->getParent()->setVisible(!on); }},
        {"pause tutorial", [](bool on) { g_GameUILayer->setPauseTutorial(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(true);
        touch->tap(at);
        EXPECT_EQ(0u, game->getScore());
        // Undone before the next case, so that each obstacle is tested by itself and the key is
        // free again after the loop.
        c.set(false);
    }
    // The same touch now scores, which shows that the earlier ones failed because of the obstacles
    // and not because the point missed the key.
    touch->tap(at);
    EXPECT_EQ(100u, game->getScore());
    // Right after an answer no key takes a touch until the next set is shown.
    for (MTKeyLayer* k : shownKeys()) EXPECT_FALSE(k->isEnableKey());
    // Touching a key of the answered set must not score a second time: the total stays at 100
    // until new keys are shown.
    MTKeyLayer* next = keyboard()->getKey(0);
    touch->tap(eng::TouchDispatcher::nodeCentreInWorld(next));
    EXPECT_EQ(100u, game->getScore());
}

TEST_F(MathTest, TheHintMarksTheAnswerThreeSecondsAfterTheKeysChange) {
    MTGameMain* game = startPlay();
    ASSERT_NE(nullptr, game);
    ASSERT_TRUE(waitForKeys());
    // Waiting for the keys has already used part of the three seconds, and the key is still
    // unmarked after two more. Another 1.2 s takes the total past three.
    eng::test::stepSeconds(2.0f, kDt);
    MTKeyLayer* key = keyFor(true);
    ASSERT_NE(nullptr, key);
    EXPECT_EQ(MTKeyLayer::kNormal, key->getStatus());
    eng::test::stepSeconds(1.2f, kDt);
    EXPECT_EQ(MTKeyLayer::kHint, key->getStatus());
    eng::Node* mark = key->getChildByName("hint");
    ASSERT_NE(nullptr, mark);
    EXPECT_TRUE(mark->isVisible()) << "the hint mark shows on the answer's key";
    ASSERT_TRUE(answer(true));
    // The next set must be up before its answer's key is looked for; its fresh kNormal status
    // shows that the old hint has not carried over.
    ASSERT_TRUE(waitForKeys());
    MTKeyLayer* nextKey = keyFor(true);
    EXPECT_EQ(MTKeyLayer::kNormal, nextKey->getStatus()) << "an answer restarts the wait";
}

TEST_F(MathTest, TheBlackboardRotatesItsLinesAndDrawsWithTheComboAfterTheAnswer) {
    MTGameMain* game = startPlay();
    ASSERT_NE(nullptr, game);
    MTBlackboardLayer* board = game->getBlackboard();
    ASSERT_NE(nullptr, board);
    ASSERT_EQ(3u, board->getLines().size());
    const std::vector<MTQuesionLayer*>& lines = board->getLines();
    // The three lines take turns in the roles of gone, waiting and active, and each answer moves
    // every line on by one role.
    EXPECT_EQ(MTQuesionLayer::kGone, lines[0]->getStatus());
    EXPECT_EQ(MTQuesionLayer::kWaiting, lines[1]->getStatus());
    EXPECT_EQ(MTQuesionLayer::kActive, lines[2]->getStatus());
    EXPECT_EQ(lines[2]->getQuesion()->getExpress(), lines[2]->getText()->getString());
    // Kept as a pointer to show that the waiting line's own question becomes the active one, not a
    // newly made question with the same text.
    MTQuestion* waiting = lines[1]->getQuesion();
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(MTQuesionLayer::kActive, lines[1]->getStatus());
    EXPECT_EQ(waiting, board->getActiveQuesion()) << "the waiting question is answered next";
    EXPECT_EQ(MTQuesionLayer::kWaiting, lines[0]->getStatus());
    EXPECT_EQ(MTQuesionLayer::kGone, lines[2]->getStatus());
    EXPECT_TRUE(board->getTickCross()->isVisible());
    // A wrong answer moves the lines on as well. After three answers in all, right, wrong and
    // right, every line is back in the role it had at the start.
    ASSERT_TRUE(answer(false));
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(MTQuesionLayer::kGone, lines[0]->getStatus());
    EXPECT_EQ(MTQuesionLayer::kWaiting, lines[1]->getStatus());
    EXPECT_EQ(MTQuesionLayer::kActive, lines[2]->getStatus());
}

TEST_F(MathTest, TheShellPlaysOnlyItsTwentyEffectsAndStopsTheFrameFunctionAtTimeOut) {
    MTGameMain* game = startPlay();
    ASSERT_NE(nullptr, game);
    auto* shell = dynamic_cast<MTGameLayer*>(game->GetGameLayer());
    ASSERT_NE(nullptr, shell);
    EXPECT_EQ(std::string("V_BONUS"), shell->getEffectName(19));
    EXPECT_EQ(nullptr, shell->getEffectName(20));
    auto* audio = eng::SimpleAudioEngine::getInstance();
    // The start of the round has already played sounds, so the list is emptied before the counts
    // are checked.
    audio->clearEvents();
    // The valid numbers are 0 to 19. One past the end and one below the start must both be ignored
    // without a sound.
    shell->PlaySFX(20, 1);
    shell->PlaySFX(-1, 1);
    EXPECT_TRUE(audio->getEvents(eng::AudioEvent::Kind::PlayEffect).empty());
    shell->PlaySFX(19, 1);
    ASSERT_EQ(1u, audio->getEvents(eng::AudioEvent::Kind::PlayEffect).size());
    EXPECT_NE(std::string::npos, audio->getEvents(eng::AudioEvent::Kind::PlayEffect)[0].path.find("V_BONUS"));

    // The HUD leaves for the lobby some frames after the end: look within them.
    shell->TimeOut(1234);
    EXPECT_EQ(1234u, g_GameUILayer->getFinalScore());
    // Two frames without change show that the clock has stopped. setMainScheduler then starts it
    // again, so the stop is not final for the layer.
    const float left = game->getGameTime();
    eng::test::stepFrames(2, kDt);
    EXPECT_FLOAT_EQ(left, game->getGameTime());
    shell->setMainScheduler();
    eng::test::stepFrames(2, kDt);
    EXPECT_LT(game->getGameTime(), left);

    // Leaving the scene takes the HUD's global with it.
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    eng::test::stepFrames(2, kDt);
    EXPECT_EQ(nullptr, g_GameUILayer);
    EXPECT_EQ(nullptr, g_mtGameMain);
}

TEST_F(MathTest, ATableWithNoUsableQuestionGivesARoundWithoutKeysThatEndsWithZero) {
    // The only question is 1 / 0, which has no answer and is left out, so the pool stays empty.
    // useArchive also drops the pool that SetUp had prepared, so this table is read afresh.
    useArchive(R"({"levelTable": [5], "question": [{"level": 1, "agr1": 1, "agr2": 0, "sign": 3, "trap": [1]}]})");
    // The capture starts before startPlay, because the message is written while the round is being
    // set up.
    eng::ScopedLogCapture log;
    MTGameMain* game = startPlay();
    ASSERT_NE(nullptr, game);
    EXPECT_TRUE(log.contains("division by zero"));
    EXPECT_TRUE(game->isPlaying());
    EXPECT_TRUE(shownKeys().empty());
    EXPECT_EQ(nullptr, active());
    // With no keys and no active question the clock must still run to its end, and the HUD must
    // still get a result, here 0.
    runOut();
    EXPECT_EQ(0u, g_GameUILayer->getFinalScore());
    EXPECT_EQ(16, g_GameUILayer->getFinalGameType());
}

TEST_F(MathTest, AMissingPatternFileOrBalanceRowGivesTheSafeDefaults) {
    openArchive({{"gamedata/string.csv", signStrings()}});
    // Drops any questions already loaded, so that the generator has to look for its file in the
    // new archive, where it is absent.
    questionGenerator_.destroy();
    // A well-formed table that holds only a row for game 8. It serves twice: game 16 finds no row
    // and falls back to defaults, and row 8 itself is read at the end.
    const char* noRow = R"({"balance_data": [{"gametype": 8, "score_start": 100, "score_unit": 100,
        "fever_mag": [1, 2, 3, 4], "fever_combo": [0, 10, 0, 1], "fever_time": [3, 3, 3, 5]}]})";
    g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(noRow), std::strlen(noRow));
    eng::ScopedLogCapture log;
    MTGameMain* game = startPlay();
    ASSERT_NE(nullptr, game);
    EXPECT_TRUE(log.contains("mathzunk_pattern.json is missing"));
    EXPECT_TRUE(log.contains("no row for game 16"));
    EXPECT_EQ(100, game->getBalance().score_start);
    EXPECT_EQ(100, game->getBalance().score_unit);
    // Multipliers of 1 mean that fever brings no extra points, and thresholds of at least 1 mean
    // that a level always takes at least one right answer.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(1, game->getBalance().fever_mag[i]);
        EXPECT_GE(game->getBalance().fever_combo[i], 1);
    }
    runOut();
    EXPECT_EQ(0u, g_GameUILayer->getFinalScore());

    // A row with a fever_combo of 0 keeps its values and mends only that entry.
    cBalanceTable::sBalanceData mended = g_BalanceTable.getQuizData(8);
    EXPECT_EQ(10, mended.fever_combo[1]);
    EXPECT_GE(mended.fever_combo[0], 1);
    EXPECT_GE(mended.fever_combo[2], 1);
    EXPECT_EQ(4, mended.fever_mag[3]);
}

} // namespace
} // namespace mathtest
