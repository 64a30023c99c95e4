// Scoring: the combo's points with their cap, the fever cycle driven by full gauges, catches
// draining the gauge, misses with and without shields, the starting bonus, the score display.
#include "BreakoutFixture.h"

using namespace breakouttest;

class BreakoutScoreTest : public BreakoutTest {
protected:
    KP2HelloWorld* playing() {
        KP2HelloWorld* game = enter();
        if (!game) return nullptr;
        toPlay(game);
        park(game);
        return game;
    }
    static int hit(KP2HelloWorld* game, int* points = nullptr, int* factor = nullptr) {
        int p = 0, f = 0;
        const int score = game->AddCombo(nullptr, p, f);
        if (points) *points = p;
        if (factor) *factor = f;
        return score;
    }
};

TEST_F(BreakoutScoreTest, TheFeverCyclesOnFullGaugesAndTheFillingHitTakesTheNewFactor) {
    KP2HelloWorld* game = playing();
    ASSERT_NE(game, nullptr);
    // 7.5 per hit: the 14th hit fills the gauge. Factors 1, 2, 3, 5 by level; unit 10.
    const int factors[] = {1, 2, 3, 5};
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(game->GetFeverState(), level);
        for (int i = 1; i < 14; ++i) hit(game);
        EXPECT_FLOAT_EQ(game->getFeverGauge(), 97.5f);
        int points = 0, factor = 0;
        const int score = hit(game, &points, &factor);
        const int next = (level + 1) % 4;
        EXPECT_EQ(game->GetFeverState(), next);
        EXPECT_EQ(factor, factors[next]);
        EXPECT_EQ(score, points * factor);
        EXPECT_FLOAT_EQ(game->getFeverGauge(), 0);
    }
    EXPECT_EQ(game->GetCombo(), 56);
    EXPECT_GE(played("E_FEVER"), 1) << "the HUD's fever display came with its sound";
    // Level 3 sped the ball up; level 0 after it does not slow it down again.
    EXPECT_FLOAT_EQ(game->getBalls().front()->getScalarVel(), 570);

    // The points are capped at 3000 before the factor: combo 300 and 301 give the same.
    for (int i = game->GetCombo(); i < 299; ++i) hit(game);
    int p300 = 0, p301 = 0;
    hit(game, &p300);
    hit(game, &p301);
    EXPECT_EQ(p300, 3000);
    EXPECT_EQ(p301, 3000);
}

TEST_F(BreakoutScoreTest, CatchesDrainTheGaugeExceptAtTheTopLevel) {
    KP2HelloWorld* game = playing();
    ASSERT_NE(game, nullptr);
    hit(game);
    game->DecFeverCombo();
    EXPECT_FLOAT_EQ(game->getFeverGauge(), 6.25f);
    for (int i = 0; i < 10; ++i) game->DecFeverCombo();
    EXPECT_FLOAT_EQ(game->getFeverGauge(), 0) << "never below 0";
    game->SetFeverState(3, false);
    hit(game);
    game->DecFeverCombo();
    EXPECT_FLOAT_EQ(game->getFeverGauge(), 7.5f);
}

TEST_F(BreakoutScoreTest, AShieldTakesAMissAndAnUnshieldedMissBreaksTheComboAndTheFever) {
    g_Account.addItemEffectList(3);   // one shield
    KP2HelloWorld* game = playing();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getShieldCount(), 1);
    for (int i = 0; i < 14; ++i) hit(game);
    ASSERT_EQ(game->GetFeverState(), 1);
    hit(game);

    struct Miss {
        const char* what;
        int shieldsAfter, comboAfter, feverAfter, missSounds;
    };
    const Miss misses[] = {
        {"shielded: nothing else changes", 0, 15, 1, 0},
        {"unshielded: combo, gauge and fever end", 0, 0, 0, 1},
        {"with combo 0: no break, the fever still ends", 0, 0, 0, 1},
    };
    for (const Miss& m : misses) {
        SCOPED_TRACE(m.what);
        if (m.comboAfter == 0 && game->GetCombo() == 0) game->SetFeverState(2, false);
        game->ResetCombo();
        EXPECT_EQ(game->getShieldCount(), m.shieldsAfter);
        EXPECT_EQ(game->GetCombo(), m.comboAfter);
        EXPECT_EQ(game->GetFeverState(), m.feverAfter);
        EXPECT_EQ(played("E_MISS"), m.missSounds);
    }
    EXPECT_FLOAT_EQ(game->getFeverGauge(), 0);

    // The last ball falling out is such a miss: combo 0 again, the ball comes back.
    hit(game);
    cKP2Ball* ball = game->getBalls().front();
    ball->setPosition(eng::Point(100, -30));
    ball->setCurrentVelocity(eng::Point(0, -900));
    frames(1);
    EXPECT_EQ(game->GetCombo(), 0);
    EXPECT_EQ(played("E_MISS"), 2);
    EXPECT_EQ(game->getBalls().size(), 1u);
}

TEST_F(BreakoutScoreTest, TheStartingBonusCountsTheFirstHitAndTheDisplayCatchesUpInSteps) {
    g_Account.addItemEffectList(4);   // a starting bonus of 3
    KP2HelloWorld* game = playing();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetCombo(), 2);
    EXPECT_TRUE(game->isZunkBonus());
    int points = 0;
    hit(game, &points);
    EXPECT_EQ(points, 30) << "the first hit counts as combo 3";
    game->AddZunkEffect(points, 1, eng::Point(100, 100));
    EXPECT_FALSE(game->isZunkBonus()) << "shown once";

    const unsigned base = game->getShownScore();
    game->addScore(250000);
    const unsigned steps[] = {100000, 100000, 10000, 10000, 10000, 10000, 1000};   // d > step, not d >= step
    unsigned shown = base;
    for (unsigned step : steps) {
        game->updateScoreString(0);
        shown += step;
        EXPECT_EQ(game->getShownScore(), shown);
    }
}
