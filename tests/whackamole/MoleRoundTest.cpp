// The whack-a-mole round: its scene, the holes' hit test and phases, the spawn pass, each kind
// of mole, fever up to the big hole and hyper fever, the start big hole, shields, bought time,
// and a whole round with a fixed seed.
#include "MoleFixture.h"

#include "Classes/GameUI/cTimePurchaseLayer.h"

#include "engine/label/LabelBMFont.h"

#include <algorithm>
#include <vector>

using namespace moletest;

namespace {
using Slot = cMOPSlot;
const eng::Point kAnywhere(5, 5);

// Taps hole i n times after putting a note of the type up there.
void hitNote(cMOPLayer* game, int hole, int type, int taps = 1) {
    game->putNote(hole, type);
    for (int i = 0; i < taps; ++i) tapHole(hole);
}
void hitNors(cMOPLayer* game, int n) {
    for (int i = 0; i < n; ++i) hitNote(game, i % cMOPLayer::kHoles, Slot::kNor);
}
} // namespace

TEST_F(MoleTest, TheSceneHoldsTheHudAboveTheGameAndPlacesTheHoles) {
    cMOPLayer* game = enter();
    ASSERT_NE(game, nullptr);
    cMOPUILayer* ui = m_moleScene->getUILayer();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getZOrder(), 1);
    EXPECT_EQ(game->getZOrder(), 0);
    ASSERT_NE(g_GameUILayer, nullptr);
    EXPECT_EQ(g_GameUILayer, ui->getHud());
    EXPECT_EQ(g_GameUILayer->getGameLayer1(), ui);
    EXPECT_EQ(g_GameUILayer->getGameLayer2(), game);
    EXPECT_EQ(g_GameUILayer->getGameTimer(), static_cast<cGameTimer*>(game));

    struct Place {
        int hole;
        float x, y;
    };
    for (const Place& p : {Place{0, 80, 521}, Place{2, 400, 521}, Place{4, 240, 391}, Place{9, 80, 131}, Place{11, 400, 131}}) {
        SCOPED_TRACE(p.hole);
        EXPECT_EQ(game->getHole(p.hole)->getPosition(), eng::Point(p.x, p.y));
        EXPECT_EQ(game->getHole(p.hole)->getContentSize(), eng::Size(140, 130));
    }
    EXPECT_EQ(game->getBigHole()->getPosition(), eng::Point(250, 150));
    EXPECT_FALSE(game->getBigHole()->GetNode()->isVisible());
    EXPECT_EQ(game->getTuning().scoreUnit, 30);
    EXPECT_EQ(eng::messageBoxHistory().size(), 0u) << "every scene file of the round is there";

    // Before play a touch is taken and changes nothing; play starts 1.4 s after ready.
    eng::test::stepFrames(1, gameuitest::kDt);   // the round-start offers' turn, then ready
    EXPECT_TRUE(game->IsGameState(MOP_STATE_READY));
    EXPECT_EQ(played("E_READY"), 1);
    tapHole(4);
    EXPECT_EQ(game->getScore(), 0u);
    toPlay(game);
    EXPECT_EQ(played("E_GO"), 1);
    EXPECT_EQ(eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayBackgroundMusic).size(), 1u);
    eng::Director::getInstance()->reset();
    m_moleScene = nullptr;
    eng::test::stepFrames(1);
    EXPECT_EQ(g_GameUILayer, nullptr);
}

TEST_F(MoleTest, TheHitRectangleStandsAboveTheHoleWithItsEdgesIn) {
    cMOPSlot* hole = cMOPSlot::create();
    ASSERT_NE(hole, nullptr);
    hole->setContentSize(eng::Size(140, 130));
    hole->setPosition(eng::Point(240, 391));
    struct Case {
        float dx, dy;
        bool in;
    };
    const Case cases[] = {{0, -55, false}, {0, 75, true}, {-69, -50, true}, {-70, -50, false}, {69, 78, true},
                          {0, 79, false},  {0, -51, false}, {70, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(hole->IsIn(eng::Point(240 + c.dx, 391 + c.dy)), c.in);
    }
}

TEST_F(MoleTest, HidingAHoleFirstOnlyArmsItLaterItHidesTheNote) {
    cMOPSlot* hole = cMOPSlot::create();
    ASSERT_NE(hole, nullptr);
    hole->Reset(Slot::kNor);
    EXPECT_EQ(sequenceOf(hole->GetNode()), "hole");
    hole->HideNote();
    EXPECT_FLOAT_EQ(hole->GetCheckTime(), 0.5f);
    EXPECT_FALSE(hole->IsHide());
    EXPECT_FALSE(hole->GetIsShow());

    struct Case {
        int type;
        int taps;
        bool hiding;          // goes through the 0.25 s phase
        const char* sequence; // the hide it plays
    };
    const Case cases[] = {{Slot::kNor, 0, true, "nor_hide"}, {Slot::kRed, 0, true, "red_hide"},
                          {Slot::kGreen, 0, true, "green_hide"}, {Slot::kHat, 0, false, "hat_hide"},
                          {Slot::kHat, 1, true, "nor_hide"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        hole->Reset(Slot::kNor);
        hole->HideNote();
        hole->ShowNote(1, c.type);
        EXPECT_EQ(sequenceOf(hole->GetNode()), std::string(hole->GetPrefix()) + "_appear");
        for (int i = 0; i < c.taps; ++i) EXPECT_FALSE(hole->CheckClickCount());
        hole->HideNote();
        EXPECT_EQ(sequenceOf(hole->GetNode()), c.sequence);
        EXPECT_FLOAT_EQ(hole->GetCheckTime(), -1.5f);
        EXPECT_EQ(hole->IsHide(), c.hiding);
        EXPECT_EQ(hole->GetIsShow(), c.hiding);
    }
    // A red note failed in its hiding phase stays in it, no longer up.
    hole->Fail();
    EXPECT_TRUE(hole->IsHide());
    EXPECT_FALSE(hole->GetIsShow());
}

TEST_F(MoleTest, TheSpawnChanceFollowsTheNotesUpAndDoublesInHyperFever) {
    const int normal[12] = {96, 22, 20, 18, 8, 7, 6, 5, 4, 3, 2, 1};
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        for (int level = 0; level <= 2; ++level) EXPECT_EQ(cMOPLayer::spawnChance(n, level), normal[n]);
        EXPECT_EQ(cMOPLayer::spawnChance(n, 3), 2 * normal[n]);
    }
}

TEST_F(MoleTest, ASpawnPassWalksTheHolesInOrderAndStopsAtTheThirdNoteOrTwelveUp) {
    cMOPLayer* game = enter();
    ASSERT_NE(game, nullptr);
    toPlay(game);
    takeOver(game);
    game->setFeverState(3, false);
    for (int i = 0; i < cMOPLayer::kHoles; ++i) game->getHole(i)->SetCheckTime(0.5f);

    // What the pass must do with the numbers the pinned seed gives, worked out from the chance
    // table and the type ranges of hyper fever.
    const long seed = 2026;
    eng::Random::srand48(seed);
    const int normal[12] = {96, 22, 20, 18, 8, 7, 6, 5, 4, 3, 2, 1};
    std::vector<int> wantType(12, -1);
    std::vector<bool> rolled(12, false);
    int count = 0, started = 0;
    bool hat = false, green = false, red = false;
    for (int i = 0; i < 12 && started < 3; ++i) {
        rolled[i] = true;
        if (RandomIntRange(1, 100) > 2 * normal[count]) continue;
        const int r2 = RandomIntRange(1, 100);
        int type = Slot::kNor;
        if (r2 <= 10 && !hat) type = Slot::kHat, hat = true;
        else if (r2 >= 11 && r2 <= 60 && !green) type = Slot::kGreen, green = true;
        else if (r2 >= 61 && r2 <= 80 && !red) type = Slot::kRed, red = true;
        wantType[i] = type;
        ++count;
        ++started;
    }
    ASSERT_EQ(started, 3) << "pick a seed whose pass reaches three notes";
    eng::Random::srand48(seed);
    const float dt = 0.01f;
    game->Update(dt);
    EXPECT_EQ(game->getNoteCount(), 3);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        cMOPSlot* hole = game->getHole(i);
        EXPECT_EQ(hole->GetIsShow(), wantType[i] >= 0);
        if (wantType[i] >= 0) EXPECT_EQ(hole->GetType(), wantType[i]);
        else if (rolled[i]) EXPECT_FLOAT_EQ(hole->GetCheckTime(), 0.0f);   // a failed roll waits again
        else EXPECT_FLOAT_EQ(hole->GetCheckTime(), 0.5f);                  // after the stop: untouched
    }

    // With twelve up the pass stops before any hole; with eleven the free one counts on.
    for (int i = 0; i < 12; ++i) game->putNote(i, Slot::kNor);
    ASSERT_EQ(game->getNoteCount(), 12);
    const float before = game->getHole(0)->GetCheckTime();
    game->Update(dt);
    EXPECT_FLOAT_EQ(game->getHole(0)->GetCheckTime(), before);
    tapHole(5);
    ASSERT_EQ(game->getNoteCount(), 11);
    game->getHole(5)->SetCheckTime(-1.0f);
    game->Update(dt);
    EXPECT_FLOAT_EQ(game->getHole(5)->GetCheckTime(), -1.0f + dt);
}

TEST_F(MoleTest, EachKindOfMoleScoresItsOwnWay) {
    struct Case {
        const char* what;
        std::vector<int> effects;
        int level;
        std::vector<std::pair<int, int>> notes;   // (type, taps), each on hole 4
        unsigned score;
        int perHit;
        int combo;
        const char* sound;   // heard once
    };
    const Case cases[] = {
        {"a normal mole: the step", {}, 0, {{Slot::kNor, 1}}, 30, 30, 1, "E_MOUSE1"},
        {"a second one: twice the step", {}, 0, {{Slot::kNor, 1}, {Slot::kNor, 1}}, 30 + 60, 60, 2, nullptr},
        {"a hat tapped once: its hat is off, no points", {}, 0, {{Slot::kHat, 1}}, 0, 0, 0, "E_MOUSE5"},
        {"a hat tapped twice: the hit and the hat bonus", {}, 0, {{Slot::kHat, 2}}, 30 + 300, 30, 1, "E_FRIEND_02_03"},
        {"a green: the hit and the same bonus", {}, 0, {{Slot::kGreen, 1}}, 30 + 300, 30, 1, "E_MOUSE1"},
        {"a red: the combo breaks", {}, 0, {{Slot::kNor, 1}, {Slot::kRed, 1}}, 30, 0, 0, "E_MISS"},
        {"super fever: three times", {}, 2, {{Slot::kNor, 1}}, 90, 30, 1, "E_MOUSE1"},
        {"a start item of 3: 300 - 50 once, then the step", {4}, 0, {{Slot::kNor, 1}, {Slot::kNor, 1}}, 280 + 310, 310, 2,
         nullptr},
        {"a hat leaves the start bonus for later", {4}, 0, {{Slot::kHat, 2}, {Slot::kNor, 1}}, 330 + 310, 310, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        for (int e : c.effects) g_Account.addItemEffectList(e);
        cMOPLayer* game = enter();
        ASSERT_NE(game, nullptr);
        toPlay(game);
        takeOver(game);
        if (c.level) game->setFeverState(c.level, false);
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        for (const auto& note : c.notes) hitNote(game, 4, note.first, note.second);
        EXPECT_EQ(game->getScore(), c.score);
        EXPECT_EQ(g_GameUILayer->getScore(), c.score);
        EXPECT_EQ(game->getPerHitScore(), c.perHit);
        EXPECT_EQ(game->getCombo(), c.combo);
        if (c.sound) {
            EXPECT_EQ(played(c.sound), 1);
        }
        // Only a hat tapped once is still up.
        const bool halfHat = c.notes.back() == std::make_pair(int(Slot::kHat), 1);
        EXPECT_EQ(game->getNoteCount(), halfHat ? 1 : 0);
        EXPECT_EQ(game->isHatUp(), halfHat);
        if (halfHat) {
            EXPECT_EQ(sequenceOf(game->getHole(4)->GetNode()), "hat_broken");
        }
    }
    EXPECT_EQ(cMOPLayer::soundName(13), std::string("E_FRIEND_02_03"));
}

TEST_F(MoleTest, NotesTimeOutHideAndCanStillBeHitWhileHiding) {
    cMOPLayer* game = enter();
    ASSERT_NE(game, nullptr);
    toPlay(game);
    takeOver(game);
    hitNote(game, 0, Slot::kNor);   // combo 1
    eng::SimpleAudioEngine::getInstance()->clearEvents();

    // A normal mole stays its 1.2 s, then hides for 0.25 s; the time-out costs nothing.
    game->putNote(2, Slot::kNor);
    frame(game, 1.19f);
    EXPECT_FALSE(game->getHole(2)->IsHide());
    frame(game, 0.02f);
    EXPECT_TRUE(game->getHole(2)->IsHide());
    EXPECT_EQ(game->getNoteCount(), 0);
    EXPECT_EQ(game->getCombo(), 1);
    // Hit in its hiding phase it scores, counted off once.
    tapHole(2);
    EXPECT_EQ(game->getScore(), 30u + 60u);
    EXPECT_EQ(game->getNoteCount(), 0);

    // Left alone, the hiding ends after 0.25 s with its sound, and the hole waits 2 s in all.
    game->putNote(3, Slot::kNor);
    frame(game, 1.21f);
    frame(game, 0.26f);
    EXPECT_FALSE(game->getHole(3)->GetIsShow());
    EXPECT_FALSE(game->getHole(3)->IsHide());
    EXPECT_EQ(played("E_MOUSE_RAT_03"), 1);

    // A hat never tapped leaves at once and silently; one tapped once hides as a normal mole.
    game->setFeverState(2, false);   // 0.9 s stays; greens half of level 0's 1.2 s
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    game->putNote(5, Slot::kHat);
    frame(game, 0.91f);
    EXPECT_FALSE(game->getHole(5)->GetIsShow());
    EXPECT_FALSE(game->getHole(5)->IsHide());
    EXPECT_FALSE(game->isHatUp());
    game->putNote(6, Slot::kHat);
    tapHole(6);
    frame(game, 0.89f);
    EXPECT_FALSE(game->getHole(6)->IsHide());
    frame(game, 0.02f);
    EXPECT_TRUE(game->getHole(6)->IsHide());
    EXPECT_EQ(sequenceOf(game->getHole(6)->GetNode()), "nor_hide");
    frame(game, 0.26f);
    EXPECT_EQ(played("E_MOUSE_RAT_03"), 1);

    game->putNote(7, Slot::kGreen);
    frame(game, 0.59f);
    EXPECT_FALSE(game->getHole(7)->IsHide());
    frame(game, 0.02f);
    EXPECT_TRUE(game->getHole(7)->IsHide());
    EXPECT_FALSE(game->isGreenUp());
    EXPECT_EQ(game->getNoteCount(), 0);
}

TEST_F(MoleTest, FeverClimbsThroughTheBigHoleToHyperFeverAndRunsOut) {
    cMOPLayer* game = enter();
    ASSERT_NE(game, nullptr);
    toPlay(game);
    takeOver(game);
    // Level 0: ten hits of 30 to 300.
    hitNors(game, 10);
    EXPECT_EQ(game->getScore(), 1650u);
    EXPECT_EQ(game->GetFeverState(), 1);
    EXPECT_EQ(game->getFeverGaugeHits(), 0);
    // Level 1: twelve hits of 330 to 660, twice.
    hitNors(game, 12);
    EXPECT_EQ(game->getScore(), 1650u + 11880u);
    EXPECT_EQ(game->GetFeverState(), 2);
    // Level 2: fifteen hits of 690 to 1110, three times; the full gauge brings the big hole.
    hitNors(game, 15);
    EXPECT_EQ(game->getScore(), 13530u + 40500u);
    EXPECT_TRUE(game->isBigHoleMode());
    EXPECT_EQ(game->getNoteCount(), 0);
    EXPECT_EQ(game->getFeverGaugeHits(), 15);
    EXPECT_FALSE(game->getBigHole()->GetIsShow());
    tap(kAnywhere);   // not up yet: ignored
    EXPECT_EQ(game->getScore(), 54030u);

    eng::SimpleAudioEngine::getInstance()->clearEvents();
    frame(game, 0.3f);
    ASSERT_TRUE(game->getBigHole()->GetIsShow());
    EXPECT_EQ(played("E_BLOCK_CHANGE_04"), 1);
    for (int i = 0; i < cMOPLayer::kHoles; ++i) EXPECT_FALSE(game->getHole(i)->GetNode()->isVisible());
    // Fourteen taps anywhere at level 0's rate, 1140 to 1530; the fever does not run out.
    for (int i = 0; i < 14; ++i) tap(kAnywhere);
    frame(game, 9.0f);
    EXPECT_EQ(game->GetFeverState(), 2);
    EXPECT_EQ(game->getScore(), 54030u + 18690u);
    EXPECT_EQ(game->getCombo(), 37);
    EXPECT_EQ(sequenceOf(game->getBigHole()->GetNode()), "big_hit");
    // The fifteenth pays the bonus and raises the fever to hyper fever.
    tap(kAnywhere);
    EXPECT_EQ(game->getScore(), 72720u + 3000u);
    EXPECT_EQ(game->getBigBonusLabel()->getString(), "3000");
    EXPECT_EQ(sequenceOf(game->getBigHole()->GetNode()), "big_disappear");
    EXPECT_EQ(game->GetFeverState(), 3);
    EXPECT_EQ(game->getTopLevelHits(), 1);
    EXPECT_EQ(game->getFeverGaugeHits(), 0);
    tap(kAnywhere);
    EXPECT_EQ(game->getScore(), 75720u);
    frame(game, 0.3f);
    EXPECT_FALSE(game->isBigHoleMode());
    EXPECT_FALSE(game->getBigHole()->GetIsShow());
    EXPECT_TRUE(game->getHole(0)->GetNode()->isVisible());

    // Hyper fever ends at its tenth hit, the big hole's last tap counted: nine more at four times.
    quiet(game);
    hitNors(game, 9);
    EXPECT_EQ(game->getScore(), 75720u + 60480u);
    EXPECT_EQ(game->GetFeverState(), 0);
    EXPECT_EQ(game->getLastEndedFever(), 3);

    // A fever runs out after its time: fever lasts 8 s.
    hitNors(game, 10);
    ASSERT_EQ(game->GetFeverState(), 1);
    frame(game, 7.9f);
    EXPECT_EQ(game->GetFeverState(), 1);
    frame(game, 0.2f);
    EXPECT_EQ(game->GetFeverState(), 0);
    EXPECT_EQ(game->getLastEndedFever(), 1);
}

TEST_F(MoleTest, TheStartBigHoleFromItsItemPaysItsBonusAndKeepsTheLevel) {
    g_Account.addItemEffectList(cMOPLayer::kBigHoleEffect);
    cMOPLayer* game = enter();
    ASSERT_NE(game, nullptr);
    toPlay(game);
    takeOver(game);
    EXPECT_EQ(game->getStartBigHole(), 1);
    ASSERT_TRUE(game->isBigHoleMode());
    EXPECT_TRUE(game->getBigHole()->GetIsShow());
    EXPECT_FALSE(game->getHole(4)->GetNode()->isVisible());
    for (int i = 0; i < 15; ++i) tap(kAnywhere);
    EXPECT_EQ(game->getScore(), 3150u + 3000u);
    EXPECT_EQ(game->GetFeverState(), 0);
    EXPECT_EQ(game->getStartBigHole(), 0);
    EXPECT_EQ(game->getTopLevelHits(), 0);
    frame(game, 0.3f);
    EXPECT_FALSE(game->isBigHoleMode());
    EXPECT_TRUE(game->getHole(4)->GetNode()->isVisible());
    // The holes were armed by their first hide.
    EXPECT_FALSE(game->getHole(4)->IsFirst());
}

TEST_F(MoleTest, AShieldTakesARedTapThenTheComboAndFeverBreak) {
    g_Account.addItemEffectList(3);   // one shield
    cMOPLayer* game = enter();
    ASSERT_NE(game, nullptr);
    toPlay(game);
    takeOver(game);
    EXPECT_EQ(game->getShields(), 1);
    hitNors(game, 10);
    ASSERT_EQ(game->GetFeverState(), 1);
    const unsigned score = game->getScore();
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    hitNote(game, 4, Slot::kRed);
    EXPECT_EQ(game->getShields(), 0);
    EXPECT_EQ(game->getCombo(), 10);
    EXPECT_EQ(game->getPerHitScore(), 300);
    EXPECT_EQ(game->GetFeverState(), 1);
    EXPECT_EQ(played("E_MISS"), 0);
    EXPECT_FALSE(game->isRedUp());
    hitNote(game, 4, Slot::kNor);
    hitNote(game, 4, Slot::kRed);
    EXPECT_EQ(played("E_MISS"), 1);
    EXPECT_EQ(game->getCombo(), 0);
    EXPECT_EQ(game->getPerHitScore(), 0);
    EXPECT_EQ(game->GetFeverState(), 0);
    EXPECT_EQ(game->getFeverGaugeHits(), 0);
    EXPECT_EQ(game->getScore(), score + 330u * 2);
    EXPECT_EQ(g_GameUILayer->getCombo(), 0);
}

TEST_F(MoleTest, BoughtTimeInTheBigHoleRestartsEmptyAtHyperFeverKeepingTheScore) {
    g_Account.addItemEffectList(cMOPLayer::kBigHoleEffect);
    cMOPLayer* game = enter();
    ASSERT_NE(game, nullptr);
    toPlay(game);
    takeOver(game);
    for (int i = 0; i < 3; ++i) tap(kAnywhere);
    ASSERT_EQ(game->getScore(), 180u);
    game->onTimePurchased();
    EXPECT_TRUE(game->isGameExtended());
    EXPECT_TRUE(game->IsGameState(MOP_STATE_READY));
    EXPECT_EQ(game->GetFeverState(), 3);
    EXPECT_FALSE(game->isBigHoleMode());
    EXPECT_FALSE(game->getBigHole()->GetIsShow());
    EXPECT_EQ(game->getNoteCount(), 0);
    for (int i = 0; i < cMOPLayer::kHoles; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(game->getHole(i)->GetIsShow());
        EXPECT_FALSE(game->getHole(i)->IsFirst());
        EXPECT_FLOAT_EQ(game->getHole(i)->GetCheckTime(), 0.5f);
        EXPECT_TRUE(game->getHole(i)->GetNode()->isVisible());
    }
    EXPECT_EQ(game->getScore(), 180u);
    EXPECT_EQ(game->getPerHitScore(), 90);
    EXPECT_EQ(game->getStartBigHole(), 1);
    // Ready and go again, then moles rise at once, twice as often.
    toPlay(game, false);
    eng::test::stepFrames(1, gameuitest::kDt);
    EXPECT_TRUE(game->getHole(0)->GetIsShow());
    EXPECT_EQ(game->GetFeverState(), 3);
    EXPECT_EQ(played("E_READY"), 2);
}

TEST_F(MoleTest, AWholeRoundWithAFixedSeedAndScriptedTapsIsScoredAndEndsThroughTheHud) {
    auto play = [this](unsigned* sentScore) {
        restart();
        m_sent.clear();
        cMOPLayer* game = enter();
        if (!game) return 0u;
        int frames = 0;
        bool seeded = false;
        // A player who taps the first mole up that is not red, ten times a second.
        while (!game->IsGameOver() && frames < 80 * 60) {
            declineOffers();
            // The draws of play come from one seed, whatever the round-start offers drew.
            if (!seeded && game->IsGameState(MOP_STATE_GO)) {
                eng::Random::srand48(34);
                seeded = true;
                frames = 0;
            }
            if (++frames % 6 == 0 && game->IsGameState(MOP_STATE_PLAY)) {
                if (game->isBigHoleMode()) tap(kAnywhere);
                for (int i = 0; i < cMOPLayer::kHoles; ++i) {
                    cMOPSlot* hole = game->getHole(i);
                    if (hole->GetIsShow() && hole->GetType() != Slot::kRed) {
                        tapHole(i);
                        break;
                    }
                }
            }
            eng::test::stepFrames(1, gameuitest::kDt);
        }
        EXPECT_TRUE(game->IsGameOver());
        EXPECT_NEAR(frames / 60.0f, 60.7f, 0.2f);   // go, then the minute
        EXPECT_EQ(g_GameUILayer->getScore(), game->getScore());
        const unsigned score = game->getScore();
        eng::test::stepSeconds(6.0f, gameuitest::kDt);
        // The time offer comes first for a player without a best score; declined, the round ends.
        if (cTimePurchaseLayer* offer = findOnScene<cTimePurchaseLayer>()) offer->onDecline(nullptr, 0);
        eng::test::stepSeconds(0.5f, gameuitest::kDt);
        *sentScore = g_GameUILayer ? g_GameUILayer->getFinalScore() : 0;
        EXPECT_EQ(std::count(m_sent.begin(), m_sent.end(), "gameover"), 1);
        return score;
    };
    unsigned sentA = 0, sentB = 0;
    const unsigned a = play(&sentA);
    const unsigned b = play(&sentB);
    EXPECT_GT(a, 5000u);
    EXPECT_EQ(a, b) << "one seed, one script, one score";
    EXPECT_EQ(sentA, a);
}
