// The memory round: its scene and board, a phrase's show at a fixed dt and its answer in any
// order, a drag over boxes, misses with and without a shield, the rainbow box, the per-hit score
// and start bonus, the show's pace, the hint, the time-up grace, bought time, and a table
// without sequences.
#include "MemoryFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/platform/MessageBox.h"

#include <cmath>
#include <vector>

using namespace memorytest;

namespace {
// Plays the memory round from scene entry to its end and checks score, fever, timing, sounds and
// board after each step. A typical test enters the scene with a sequence table, steps to play with
// toPlay(), stops the round's own update with takeOver() and then lays out a known phrase with
// startPhrase(). From there showAll() runs the show, touches go through the real touch dispatcher,
// and frame() advances both the round and the engine. The order matters: startPhrase() runs the
// prepare step, which reads the timer and the fever, so those have to be set before it. Tests that
// loop over cases rebuild the fixture by hand between them.
constexpr float kDt = gameuitest::kDt;
}

TEST_F(MemoryTest, TheSceneHoldsTheHudAboveTheBoardOfSixteenBoxes) {
    cSEQLayer* game = enter(fullTable());
    ASSERT_NE(game, nullptr);
    cSEQUILayer* ui = m_scene->getUILayer();
    EXPECT_EQ(ui->getZOrder(), 1);
    EXPECT_EQ(game->getZOrder(), 0);
    ASSERT_NE(g_GameUILayer, nullptr);
    EXPECT_EQ(g_GameUILayer, ui->getHud());
    EXPECT_EQ(g_GameUILayer->getGameLayer1(), ui);
    EXPECT_EQ(g_GameUILayer->getGameLayer2(), game);
    EXPECT_EQ(g_SeqLayer, game);
    EXPECT_EQ(eng::messageBoxHistory().size(), 0u) << "every scene file of the round is there";

    struct Place {
        int box;
        float x, y;
    };
    // Sixteen boxes lie in four rows of four, numbered from the top left, with columns 117 apart
    // and rows 108 apart. Box 6 is in row 1, column 2: x = 64 + 2 * 117 = 298 and y = 444 - 108 =
    // 336.
    for (const Place& p : {Place{0, 64, 444}, Place{3, 415, 444}, Place{6, 298, 336}, Place{12, 64, 120}, Place{15, 415, 120}}) {
        SCOPED_TRACE(p.box);
        EXPECT_EQ(game->getBox(p.box)->getPosition(), eng::Point(p.x, p.y));
        EXPECT_EQ(game->getBox(p.box)->getContentSize(), eng::Size(117, 108));
    }
    // A hit is a distance strictly below half the width minus 4.
    const eng::Point at = game->getBox(6)->getPosition();
    // The limit is 117 / 2 - 4 = 54.5, so 54.4 is a hit and 54.5 is not. The same limit holds
    // downwards, although a box is less high than wide.
    EXPECT_TRUE(game->getBox(6)->IsIn(at + eng::Point(54.4f, 0)));
    EXPECT_FALSE(game->getBox(6)->IsIn(at + eng::Point(54.5f, 0)));
    EXPECT_FALSE(game->getBox(6)->IsIn(at + eng::Point(0, -54.5f)));
    EXPECT_EQ(game->getCat()->getPosition(), eng::Point(117, 516));
    EXPECT_FLOAT_EQ(game->getCat()->getScale(), 0.7f);

    EXPECT_EQ(game->getBalance().score_unit, 100);
    EXPECT_EQ(game->getBalance().getBonusValue(0), 500);
    ASSERT_NE(game->getBonusLabel(), nullptr);
    EXPECT_EQ(game->getBonusLabel()->getString(), "500");
    // This holds before play begins, so the first phrase is already waiting while the ready and go
    // displays run.
    EXPECT_EQ(game->getPhraseState(), SEQ_PHRASE_SHOW) << "the first sequence is prepared at the reset";

    toPlay(game);
    EXPECT_EQ(played("E_READY"), 1);
    EXPECT_EQ(played("E_GO"), 1);
    EXPECT_EQ(eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayBackgroundMusic).size(), 1u);
}

TEST_F(MemoryTest, APhraseShowsItsStepsOneIntervalApartAndClearsInAnyOrder) {
    cSEQLayer* game = enter(fullTable());
    toPlay(game);
    takeOver(game);
    startPhrase(game, noteOf({{5, 1, 0}, {10, 2, 0}, {3, 3, 0}}));
    // This is the pace at fever 0. Step k opens k intervals after the prepare, and the answer
    // begins one interval after the last step: 3 * 0.4 + 0.4 = 1.6 s.
    ASSERT_FLOAT_EQ(game->getShowInterval(), 0.4f);

    // The time from the prepare at which each box opens, and at which the answer begins.
    std::vector<float> opened(16, -1);
    float answer = -1;
    // The limit of 200 frames, a little over three seconds, makes a show that does not end fail
    // the checks below instead of hanging the test.
    for (int f = 1; f <= 200 && answer < 0; ++f) {
        frame(game);
        for (int b = 0; b < 16; ++b)
            if (opened[b] < 0 && game->getBox(b)->IsNote()) opened[b] = f * kDt;
        if (game->getPhraseState() == SEQ_PHRASE_ANSWER) answer = f * kDt;
    }
    EXPECT_NEAR(opened[5], 0.4f, kDt);
    EXPECT_NEAR(opened[10], 0.8f, kDt);
    EXPECT_NEAR(opened[3], 1.2f, kDt);
    EXPECT_NEAR(answer, 1.6f, kDt);
    // These boxes are not part of the sequence, so their entry keeps its starting value of -1.
    for (int b : {0, 1, 2, 4, 15}) EXPECT_LT(opened[b], 0);
    EXPECT_EQ(played("Pang_12"), 1);
    EXPECT_EQ(played("Pang_13"), 1);
    EXPECT_EQ(played("Pang_14"), 1);
    EXPECT_EQ(sequenceOf(game->getBox(3)->GetBoxNode()), "red_disappear") << "every box is closed for the answer";

    // Touched in another order than shown: the third real note clears the phrase.
    touchBox(3);
    touchBox(5);
    EXPECT_EQ(game->getPhraseState(), SEQ_PHRASE_ANSWER);
    EXPECT_EQ(game->getScore(), 100u + 200u);
    touchBox(10);
    EXPECT_EQ(game->getPhraseState(), SEQ_PHRASE_CHANGE);
    // The value of a hit grows by 100 with each hit: 100, 200 and 300, then 500 for the clear,
    // 1100 in total. The fever rises to 1 with this same clear, yet the last hit is still counted
    // at rate 1.
    EXPECT_EQ(game->getScore(), 100u + 200u + 300u + 500u) << "three hits at rate 1 and the clear bonus";
    EXPECT_EQ(game->getLevel(), 1);
    EXPECT_EQ(game->GetFeverState(), 1);
    EXPECT_EQ(g_GameUILayer->getScore(), game->getScore());
    EXPECT_EQ(played("E_FRIEND_02_03"), 1);
    // The three names are counted together because a hit may play any one of them; the sum has to
    // match the three hits.
    EXPECT_EQ(played("Pang-01") + played("Pang-02") + played("Pang-03"), 3);
    EXPECT_EQ(sequenceOf(game->getBox(10)->GetBoxNode()), "red_turn_clear");

    // The next sequence comes 0.45 s later, in the fever's colour from its first timeline on.
    frames(game, 26);
    EXPECT_EQ(game->getPhraseState(), SEQ_PHRASE_CHANGE);
    frames(game, 2);
    EXPECT_EQ(game->getPhraseState(), SEQ_PHRASE_SHOW);
    EXPECT_EQ(sequenceOf(game->getBox(10)->GetBoxNode()), "box_close");
    EXPECT_EQ(game->getBox(10)->GetColour(), "yellow");
    EXPECT_FLOAT_EQ(game->getShowInterval(), 0.35f);
}

TEST_F(MemoryTest, ADragOverThreeBoxesTouchesEachOnce) {
    cSEQLayer* game = enter(fullTable());
    toPlay(game);
    takeOver(game);
    // Two notes open together at step 1, the third at step 2; the bottom row, left to right.
    startPhrase(game, noteOf({{12, 1, 0}, {13, 1, 0}, {14, 2, 0}}));
    showAll(game);

    const eng::Point from = cSEQLayer::boxPosition(12), to = cSEQLayer::boxPosition(14);
    touches()->touchBegan(0, from);
    EXPECT_EQ(game->getCombo(), 1);
    for (int i = 1; i <= 20; ++i) {
        // The way from box 12 to box 14 is 234 units, so one move covers 11.7. Three moves reach
        // 35.1, still inside the 54.5 of the first box. Move 5 ends at 58.5, in the gap between
        // two boxes, and must not count as a miss.
        touches()->touchMoved(0, from + (to - from) * (i / 20.0f));
        if (i < 4) {
            EXPECT_EQ(game->getCombo(), 1) << "moves within the first box count once";
        }
    }
    touches()->touchEnded(0, to);
    for (int b : {12, 13, 14}) EXPECT_TRUE(game->getBox(b)->IsSuccess()) << b;
    EXPECT_EQ(game->getCombo(), 3);
    EXPECT_EQ(game->getLevel(), 1) << "the drag cleared the phrase";
    EXPECT_EQ(played("E_MISS"), 0);
}

TEST_F(MemoryTest, AMissTakesAShieldOrStartsTheComboOver) {
    struct Case {
        int shields;
    };
    for (const Case& c : {Case{1}, Case{0}}) {
        SCOPED_TRACE(c.shields);
        if (c.shields == 0) {
            // The test framework calls SetUp() and TearDown() once per test, so the second case
            // needs its own clean account and scene. The framework's final TearDown() then closes
            // the fixture opened here.
            TearDown();
            SetUp();
        }
        // The item is put on the account before the scene is entered, and the check after
        // takeOver() shows that the round has counted it as a shield.
        for (int i = 0; i < c.shields; ++i) g_Account.addItemEffectList(3);
        cSEQLayer* game = enter(fullTable());
        toPlay(game);
        takeOver(game);
        EXPECT_EQ(game->getShieldCount(), c.shields);
        // A raised fever makes the difference visible: with a shield it stays at 2, without one it
        // falls to 0.
        game->setFeverState(2, false);
        // The dog is not part of the note count, so boxes 5 and 6 alone clear this phrase.
        startPhrase(game, noteOf({{5, 1, 0}, {6, 1, 0}, {9, 2, 1}}));
        showAll(game);
        touchBox(5);
        const int levelBefore = game->getLevel();

        touchBox(9);   // the dog
        EXPECT_NE(game->getBox(9)->GetDogNode(), nullptr);
        EXPECT_FALSE(game->getBox(9)->IsClicked()) << "a failed box stays touchable";
        if (c.shields == 1) {
            EXPECT_EQ(game->getShieldCount(), 0);
            EXPECT_EQ(game->GetFeverState(), 2);
            EXPECT_EQ(game->getCombo(), 1);
            EXPECT_EQ(game->getHitScore(), 100);
            EXPECT_EQ(game->getPhraseState(), SEQ_PHRASE_ANSWER) << "the phrase goes on";
            EXPECT_EQ(played("E_MISS"), 0);
            // The shield is used up by now, so a second touch on the dog would be a real miss if
            // the box touched last were not ignored. This protects a finger that rests on or moves
            // within a failed box.
            touchBox(9);
            EXPECT_EQ(game->getLastTouched(), 9) << "the box touched last takes no second touch";
            EXPECT_EQ(played("E_MISS"), 0);
            touchBox(6);
            EXPECT_EQ(game->getLevel(), levelBefore + 1);
            EXPECT_EQ(game->GetFeverState(), 3);
        } else {
            EXPECT_EQ(played("E_MISS"), 1);
            EXPECT_EQ(game->GetFeverState(), 0);
            EXPECT_EQ(game->getCombo(), 0);
            EXPECT_EQ(game->getHitScore(), 0);
            // A miss without a shield resets the whole run: fever, combo, value of a hit and level
            // go back to 0, and the show returns to its slowest pace of 0.4 s.
            EXPECT_EQ(game->getLevel(), 0);
            EXPECT_EQ(g_GameUILayer->getCombo(), 0);
            EXPECT_EQ(sequenceOf(game->getCat()->GetNode()), "rhythm_fail");
            EXPECT_EQ(game->getPhraseState(), SEQ_PHRASE_CHANGE);
            frames(game, 28);
            EXPECT_EQ(game->getPhraseState(), SEQ_PHRASE_SHOW) << "a new sequence 0.45 s later";
            EXPECT_FLOAT_EQ(game->getShowInterval(), 0.4f);
        }
    }
}

TEST_F(MemoryTest, TheRainbowBoxClearsThePhraseWithEveryOpenBoxAndKeepsTheFever) {
    cSEQLayer* game = enter(fullTable());
    toPlay(game);
    takeOver(game);
    game->setFeverState(3, false);
    EXPECT_TRUE(game->isRainbowPending());
    startPhrase(game, noteOf({{0, 1, 0}, {15, 1, 0}, {6, 2, 1}, {9, 3, 0}}));
    EXPECT_FALSE(game->isRainbowPending()) << "only the first sequence after hyper fever began";
    // The step at which the rainbow appears is fixed to 1 so the result does not depend on the
    // random draw. Two boxes open at that step, and just the first of them becomes the rainbow.
    game->setRainbowOrder(1);
    showAll(game);
    ASSERT_TRUE(game->getBox(0)->IsRainbowBubble()) << "the first box opened at the drawn step";
    EXPECT_FALSE(game->getBox(15)->IsRainbowBubble());
    const unsigned before = game->getScore();
    const int goodBefore = played("Pang-fever_03");

    touchBox(0);
    for (int b : {0, 6, 9, 15}) EXPECT_TRUE(game->getBox(b)->IsSuccess()) << b;
    EXPECT_EQ(game->getCombo(), 4) << "the dog is scored too";
    EXPECT_EQ(played("Pang-fever_03") - goodBefore, 1) << "one hit sound for the whole clear";
    // Four boxes are scored one after another at rate 4, which is the fever state plus one. The
    // clear bonus is added without the rate: 1000 * 4 + 500 = 4500.
    EXPECT_EQ(game->getScore() - before, (100u + 200u + 300u + 400u) * 4u + 500u);
    EXPECT_EQ(game->GetFeverState(), 3);
    EXPECT_EQ(game->getLevel(), 1);
    EXPECT_EQ(game->getPhraseState(), SEQ_PHRASE_CHANGE);
    EXPECT_EQ(sequenceOf(game->getBox(0)->GetBoxNode()), "rainbow_disappear") << "its turn clear";
}

TEST_F(MemoryTest, TheHitScoreGrowsToItsCapAndTheStartBonusComesOnce) {
    g_Account.addItemEffectList(4);   // a start bonus of 3
    cSEQLayer* game = enter(fullTable());
    toPlay(game);
    takeOver(game);
    EXPECT_EQ(game->getStartBonus(), 150);
    cSEQSlot* box = game->getBox(5);
    std::vector<int> perHit;
    for (int i = 0; i < 32; ++i) {
        // Calling addScore() directly leaves phrases out of it, so no clear bonus and no fever
        // rise mixes into the numbers.
        game->addScore(box);
        perHit.push_back(game->getHitScore());
    }
    EXPECT_EQ(perHit[0], 250) << "the first hit takes the bonus on top";
    EXPECT_EQ(perHit[1], 350);
    // The start bonus of 150 is added to the stored value of a hit, not just to the first score,
    // so later hits carry it too: hit i is worth 250 + 100 * i. Index 27 gives 2950, and index 28
    // would give 3050 but is held at 3000.
    EXPECT_EQ(perHit[27], 2950);
    EXPECT_EQ(perHit[28], 3000);
    EXPECT_EQ(perHit[31], 3000);
    EXPECT_EQ(game->getStartBonus(), 0);

    // The per-hit score is multiplied by the fever's rate.
    const unsigned before = game->getScore();
    game->setFeverState(2, false);
    game->addScore(box);
    EXPECT_EQ(game->getScore() - before, 3000u * 3u);
}

TEST_F(MemoryTest, TheShowPaceAndTheKindOfSequenceFollowTimeAndFever) {
    // Group 1 opens box 5 (or its mirror 10), the specials box 6 (or 9).
    const std::string table = record("1", noteOf({{5, 1, 0}})) + record("s", noteOf({{6, 1, 0}}));
    struct Case {
        const char* what;
        float left, pending;
        int fever;
        float interval;
        bool special;
    };
    // The time that counts is the time left plus the pending time: 5 + 10 = 15 is above ten
    // seconds, 4 + 6 = 10 is not. The last ten seconds go before the fever's pace. The hyper fever
    // case has to stay last, because it leaves a mark that holds the pace at 0.25 s for later
    // phrases at fever 0.
    const std::vector<Case> cases = {
        {"fever 0", 60, 0, 0, 0.4f, false},
        {"fever 1", 60, 0, 1, 0.35f, false},
        {"fever 2", 60, 0, 2, 0.3f, false},
        {"ten seconds left", 10, 0, 0, 0.18f, true},
        {"pending time counts", 5, 10, 1, 0.35f, false},
        {"pending time counts to the last ten", 4, 6, 0, 0.18f, true},
        {"hyper fever", 60, 0, 3, 0.25f, true},
    };
    cSEQLayer* game = enter(table);
    toPlay(game);
    takeOver(game);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->initGameTimer(c.left, c.pending);
        game->setFeverState(c.fever, false);
        // An empty sequence is enough here, since pace and kind are settled in the prepare step,
        // before the note is replaced.
        startPhrase(game, sSEQNote());
        EXPECT_FLOAT_EQ(game->getShowInterval(), c.interval);
        EXPECT_EQ(game->IsSpecialNote(), c.special);
        game->SetNextPhrase(0);   // the show ends
    }
    // Once hyper fever was reached, the pace stays at 0.25 s until a broken combo.
    game->initGameTimer(60, 0);
    game->setFeverState(0, false);
    EXPECT_GT(game->getHyperCount(), 0);
    startPhrase(game, sSEQNote());
    EXPECT_FLOAT_EQ(game->getShowInterval(), 0.25f);

    // The dealt sequence: a special one at hyper fever, from the level's group otherwise.
    game->initGameTimer(60, 0);
    game->setFeverState(3, false);
    while (game->getPhraseState() != SEQ_PHRASE_CHANGE) game->SetNextPhrase(0);
    // The phrase is advanced by hand instead of with startPhrase(), which would overwrite the
    // dealt sequence that is examined here.
    game->SetNextPhrase(0);
    ASSERT_NE(game->getNote(), nullptr);
    EXPECT_TRUE(game->getNote()->order[6] || game->getNote()->order[9]);
    game->setFeverState(1, false);
    while (game->getPhraseState() != SEQ_PHRASE_CHANGE) game->SetNextPhrase(0);
    game->SetNextPhrase(0);
    EXPECT_TRUE(game->getNote()->order[5] || game->getNote()->order[10]);
}

TEST_F(MemoryTest, AnUnansweredPhraseShowsTheHintEveryTwoSecondsButNotAfterTimeUp) {
    cSEQLayer* game = enter(fullTable());
    toPlay(game);
    takeOver(game);
    startPhrase(game, noteOf({{5, 1, 0}, {6, 1, 1}}));
    showAll(game);
    // The hint is due at 2 s, which is frame 120. The test looks after 119 and after 121 frames
    // and so stays clear of rounding at the exact moment; 122 more frames then pass the second
    // hint.
    frames(game, 119);
    EXPECT_EQ(played("V_guidecat"), 0);
    frames(game, 2);
    EXPECT_EQ(played("V_guidecat"), 1);
    EXPECT_EQ(sequenceOf(game->getBox(5)->GetBoxNode()), "box_hint");
    frames(game, 122);
    EXPECT_EQ(played("V_guidecat"), 2);

    // Time is up: three seconds of grace with no hint, then the phrase is pushed to the end.
    game->initGameTimer(0.5f, 0);
    const unsigned score = game->getScore();
    for (int f = 0; f < 30 + 170; ++f) frame(game);   // 0.5 s to time-up, then 2.83 s
    EXPECT_EQ(played("V_guidecat"), 2);
    EXPECT_TRUE(game->IsGameState(SEQ_STATE_PLAY));
    EXPECT_EQ(game->getPhraseState(), SEQ_PHRASE_ANSWER);
    // The grace ends at 3 s, and 170 frames have used 2.83 s of it. Fifteen more frames lead to
    // 3.08 s, which is enough to cross the limit.
    for (int f = 0; f < 15 && !game->IsGameOver(); ++f) frame(game);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), cSEQLayer::kGameType);
    // The phrase pushed to the end brings no hits and no clear bonus, so the final score equals
    // the one noted before time-up.
    EXPECT_EQ(g_GameUILayer->getFinalScore(), score);
}

TEST_F(MemoryTest, BoughtTimeRestartsPlayAtHyperFeverAndLevelSix) {
    cSEQLayer* game = enter(fullTable());
    toPlay(game);
    game->onGameExtended();
    EXPECT_EQ(game->GetFeverState(), 3);
    EXPECT_EQ(game->getLevel(), 6);
    EXPECT_TRUE(game->IsGameState(SEQ_STATE_READY));
    EXPECT_EQ(game->getPhraseState(), SEQ_PHRASE_SHOW) << "a new sequence is prepared";
    // The first sound came from the start of the round and the second from the extension, which
    // goes through the ready display again before play resumes.
    EXPECT_EQ(played("E_READY"), 2);
    toPlay(game);
}

TEST_F(MemoryTest, ATableWithoutSequencesEndsTheRoundAtItsFirstPrepare) {
    // The first phrase is prepared while the scene is entered, so the round is already over when
    // enter() returns; the layer itself still exists and can be asked.
    cSEQLayer* game = enter("no marker here\r\n");
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), cSEQLayer::kGameType);
    EXPECT_EQ(g_GameUILayer->getFinalScore(), 0u);
    // Two seconds are longer than the 1.4 s of the ready and go displays, so a start that was
    // still scheduled would show up here.
    eng::test::stepFrames(120, kDt);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(played("E_READY"), 0) << "no start follows";
}

TEST_F(MemoryTest, WithoutItsSceneFilesTheRoundStillPlaysAndScores) {
    // Broken copies in front of the packaged files: every piece of the board fails to load.
    for (const char* file : {"game_ccb/memory_cat_red.ccbi", "game_ccb/memory_dog.ccbi", "game_ccb/memory_bg.ccbi",
                             "game_ccb/turn_clear.ccbi", "game_ccb/game_bonusscore.ccbi", "game_ccb/memory_touch_eff.ccbi",
                             "game_ccb/memory_clear_eff.ccbi", "pc_ccb/pc_000.ccbi", "pc_ccb/pc_001.ccbi"})
        m_dir.write(file, "not a scene file");
    // The broken copies have to be written before this call, because the board is built from those
    // files while the scene is entered.
    cSEQLayer* game = enter(fullTable());
    ASSERT_NE(game, nullptr);
    EXPECT_GT(eng::messageBoxHistory().size(), 0u) << "each missing piece shows the assert box";
    EXPECT_EQ(game->getBox(0)->GetBoxNode(), nullptr);
    EXPECT_EQ(game->getBonusLabel(), nullptr);
    toPlay(game);
    takeOver(game);
    startPhrase(game, noteOf({{5, 1, 0}, {9, 1, 1}, {10, 2, 0}}));
    showAll(game);
    touchBox(5);
    touchBox(10);
    EXPECT_EQ(game->getLevel(), 1);
    // Two notes and the clear bonus make 800. The dog in box 9 is left alone and, as it is not a
    // counted note, does not hold the clear back.
    EXPECT_EQ(game->getScore(), 100u + 200u + 500u);
    frames(game, 30);
    EXPECT_EQ(game->getPhraseState(), SEQ_PHRASE_SHOW);
    touchBox(0);   // a miss during the show does nothing; the round goes on
    EXPECT_EQ(played("E_MISS"), 0);
}

// The entry frame looks no sound up: the sounds follow two frames after it, behind the item
// offer; a sound asked for before that looks them up first and plays.
TEST_F(MemoryTest, TheSoundsAreLookedUpBehindTheItemOfferOrAtTheFirstSound) {
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "a sound before the lookup" : "the lookup's own frame");
        if (early) {
            TearDown();
            SetUp();
        }
        cSEQLayer* game = enter(fullTable());
        ASSERT_NE(game, nullptr);
        // enter() has already run one frame, so this covers the creation of the scene and its
        // first frame together.
        EXPECT_FALSE(game->areSoundsMade()) << "the entry frame looked the sounds up";
        if (early) {
            const std::string miss = cSEQLayer::soundName(4);
            // A sound asked for early must not be lost: the call first looks the sounds up and
            // then plays, which the count of one below confirms.
            game->playSound(4, 1);
            EXPECT_TRUE(game->areSoundsMade());
            EXPECT_EQ(played(miss.c_str()), 1);
        } else {
            eng::test::stepFrames(3, kDt);
            EXPECT_TRUE(game->areSoundsMade());
            toPlay(game);
            EXPECT_EQ(played("E_GO"), 1);
        }
    }
}

// The entry frame makes none of the clear effects: they follow two a frame behind the ready
// screen, all by go, and a clear before that makes the rest at once.
TEST_F(MemoryTest, TheClearEffectsAreMadeBehindTheReadyScreenOrAtTheFirstClear) {
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "a clear before the fill's end" : "the fill's own frames");
        if (early) {
            TearDown();
            SetUp();
        }
        cSEQLayer* game = enter(fullTable());
        ASSERT_NE(game, nullptr);
        const int atEntry = game->clearEffectsMade();
        EXPECT_LE(atEntry, 2) << "the entry frame made the clear effects";
        if (early) {
            game->ensureClearEffects();
            EXPECT_EQ(game->clearEffectsMade(), cSEQLayer::kClearEffects);
            continue;
        }
        eng::test::stepFrames(1, kDt);
        EXPECT_GT(game->clearEffectsMade(), atEntry);
        // After one more frame the number has grown but is not complete, which shows that the work
        // is spread over frames and not done in one go.
        EXPECT_LT(game->clearEffectsMade(), cSEQLayer::kClearEffects);
        toPlay(game);
        EXPECT_EQ(game->clearEffectsMade(), cSEQLayer::kClearEffects);
        int onTheirLevel = 0;
        for (eng::Node* child : game->getChildren())
            if (child->getZOrder() == 11) ++onTheirLevel;
        // Counting the children at z-order 11 checks the counter against the real scene: each
        // effect is attached to the layer, and nothing else lies on that level.
        EXPECT_EQ(onTheirLevel, cSEQLayer::kClearEffects);
    }
}
