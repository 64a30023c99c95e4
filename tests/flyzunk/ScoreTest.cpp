// Scoring: the score step from its start value, the cap, the fever magnification, the fixed
// bonuses, the start bonus and the fever phases over a series of bonuses.
#include "tests/flyzunk/FlyFixture.h"

namespace flytest {
namespace {

class FlyScore : public FlyTest {
protected:
    void SetUp() override {
        FlyTest::SetUp();
        openNotes(noteFile({"01,0,0,0,0,0"}));
    }
    // Expected values come from the row the world itself holds, so these tests follow the shipped
    // balance without repeating its numbers. It needs enter() first, which sets m_world.
    const cBalanceTable::sBalanceData& row() const { return m_world->getBalance(); }
};

TEST_F(FlyScore, TheStepStartsAtTheStartValueGrowsByTheUnitAndIsCappedAtThreeThousand) {
    ASSERT_TRUE(enter());
    const int start = row().score_start, unit = row().score_unit;
    ASSERT_GT(start, 0);
    ASSERT_GT(unit, 0);
    EXPECT_NE(m_world->getStartNode(), nullptr);
    EXPECT_EQ(m_world->AddScore(false, 240, 250), start) << "no start bonus bought: the first bonus is worth score_start";
    EXPECT_EQ(m_world->getStartNode(), nullptr) << "the start scenery goes with the first bonus";
    EXPECT_EQ(m_world->GetStartZunk(), 0);
    EXPECT_EQ(m_world->AddScore(false, 240, 250), start + unit);
    // The sum is start + (start + unit). Nothing is multiplied yet, since the round is still in
    // phase 0.
    EXPECT_EQ(m_layer->getScore(), static_cast<unsigned>(2 * start + unit));
    int last = 0;
    // The nth bonus is worth start + (n - 1) * unit before the cap. The last of these is the 82nd,
    // at start + 81 units, which the shipped row takes past 3000.
    for (int i = 0; i < 80; ++i) last = m_world->AddScore(false, 240, 250);
    EXPECT_EQ(last, FLYGameMain::kMaxPoints);
    EXPECT_GT(m_world->getScoreStep(), FLYGameMain::kMaxPoints) << "the step goes on growing past the cap";

    // A miss: the step restarts, the next bonus adds score_start.
    m_world->Miss(FLYGamePlatform::kObstacle, eng::Point(240, 150));
    EXPECT_EQ(m_world->getScoreStep(), 0);
    // A miss sets the step to 0, not to the start value, and the next bonus adds score_start
    // again. The growth by units then begins anew.
    EXPECT_EQ(m_world->AddScore(false, 240, 250), start);
    EXPECT_EQ(m_world->AddScore(false, 240, 250), start + unit);
}

TEST_F(FlyScore, SuperpowerBonusesAreFixedUnmagnifiedAndOutsideTheCombo) {
    ASSERT_TRUE(enter());
    // Phase 1 is reached first so that there is a magnification which a superpower bonus could
    // wrongly pick up.
    for (int i = 0; i < 6; ++i) m_world->AddCombo();
    ASSERT_EQ(m_world->GetFeverPhase(), 1);
    ASSERT_EQ(m_world->GetMagPoint(), row().fever_mag[1]);
    const unsigned before = m_layer->getScore();
    EXPECT_EQ(m_world->AddScore(true, 240, 250), row().getBonusValue(3));
    EXPECT_EQ(m_layer->getScore(), before + static_cast<unsigned>(row().getBonusValue(3)));
    EXPECT_EQ(m_world->getScoreStep(), 0) << "the step is untouched";
    EXPECT_NE(m_world->GetStartZunk(), 0) << "nor is the start bonus taken";
    EXPECT_EQ(effects(FLYGameLayer::kSfxSuperBonus), 1u);
    // A normal bonus in phase 1 is magnified.
    const int points = m_world->AddScore(false, 240, 250);
    // AddScore returns the points before magnification, while the score grows by the points times
    // the phase's factor. The caller has to multiply to know what was added.
    EXPECT_EQ(m_layer->getScore(), before + static_cast<unsigned>(row().getBonusValue(3) + points * row().fever_mag[1]));
}

TEST_F(FlyScore, AlphaBonusesAndGuidesAddTheirFixedValues) {
    ASSERT_TRUE(enter());
    const unsigned before = m_layer->getScore();
    m_world->AddBonusScore(144, 300);
    EXPECT_EQ(m_layer->getScore(), before + static_cast<unsigned>(row().getBonusValue(1)));
    EXPECT_TRUE(m_world->getBonusScoreNode()->isVisible());
    EXPECT_EQ(effects(FLYGameLayer::kSfxAlpha), 1u);
    EXPECT_EQ(m_world->getScoreStep(), 0);
    // Two guides stand before the start, the first ("100M") at 4100 px: passing it moves it on.
    const unsigned mid = m_layer->getScore();
    EXPECT_EQ(m_mgr->getGuideCount(), 2);
    while (m_mgr->getScroll() <= 4100) frames(1);
    // The loop stops in the frame that passes 4100, and one more frame lets the guide be handled.
    frames(1);
    // The guide that was passed is sent ahead to a new place, and the count moves on from 2 to 3.
    EXPECT_EQ(m_mgr->getGuideCount(), 3);
    EXPECT_EQ(m_layer->getScore(), mid + static_cast<unsigned>(row().getBonusValue(0)));
}

TEST_F(FlyScore, AStartBonusOfTwoUnitsOrMoreIsTheFirstStepAndShowsTheZunkBonus) {
    // The effect must be on the account before enter(), which works out the start bonus. Three
    // units give 300, which takes the place of score_start for the first bonus and is then used
    // up.
    g_Account.addItemEffectList(4);   // three units
    ASSERT_TRUE(enter());
    EXPECT_EQ(m_world->GetStartZunk(), 300);
    EXPECT_EQ(m_world->AddScore(false, 240, 250), 300);
    EXPECT_EQ(m_world->GetStartZunk(), 0);
    EXPECT_TRUE(m_layer->isFirstScoreDone());
}

TEST_F(FlyScore, FeverPhasesAdvanceByCountsAndTheLastEndsExactlyOnItsCount) {
    ASSERT_TRUE(enter());
    const int* need = row().fever_combo;
    // One short of the count, to show that the phase changes exactly on it. The gauge starts from
    // 0 in each phase, so every entry of the row is a count of its own and not a running total.
    for (int i = 0; i < need[0] - 1; ++i) m_world->AddCombo();
    EXPECT_EQ(m_world->GetFeverPhase(), 0);
    m_world->AddCombo();
    EXPECT_EQ(m_world->GetFeverPhase(), 1);
    EXPECT_EQ(m_world->getFeverGauge(), 0);
    EXPECT_FALSE(m_mgr->isSuperItemPending());
    for (int i = 0; i < need[1]; ++i) m_world->AddCombo();
    EXPECT_EQ(m_world->GetFeverPhase(), 2);
    EXPECT_TRUE(m_mgr->isSuperItemPending()) << "no obstacle ahead: the next one laid becomes the item";
    // The waiting item is taken by the next obstacle created: it is asked for as an obstacle and
    // comes out as the superpower item, which also clears the request.
    m_mgr->CreatePlatform(1, static_cast<int>(m_mgr->getScroll() + 900), FLYGamePlatform::kObstacle, true);
    EXPECT_EQ(count(FLYGamePlatform::kSuperPower), 1);
    EXPECT_FALSE(m_mgr->isSuperItemPending());
    for (int i = 0; i < need[2]; ++i) m_world->AddCombo();
    EXPECT_EQ(m_world->GetFeverPhase(), 3);
    EXPECT_TRUE(m_world->isMaxSpeed());
    for (int i = 0; i < need[3] - 1; ++i) m_world->AddCombo();
    EXPECT_EQ(m_world->GetFeverPhase(), 3);
    m_world->AddCombo();
    EXPECT_EQ(m_world->GetFeverPhase(), 0);
    EXPECT_EQ(m_world->getFeverGauge(), 0);
    // The gauge restarts with each phase, but the combo runs on through all four and is reset by a
    // miss, not by the end of the fever.
    EXPECT_EQ(m_world->getCombo(), need[0] + need[1] + need[2] + need[3]);
    EXPECT_EQ(effects(FLYGameLayer::kSfxCombo), static_cast<size_t>(m_world->getCombo()));
}

TEST_F(FlyScore, AnObstacleAheadBecomesTheSuperpowerItemAndNoneComesWithNineSecondsLeft) {
    ASSERT_TRUE(enter());
    // Laid well ahead of the character, so that it can be turned into the item on the spot and
    // nothing is left waiting for a later obstacle.
    FLYGamePlatform* rock = m_mgr->CreatePlatform(1, static_cast<int>(m_mgr->getScroll() + 750), FLYGamePlatform::kObstacle, true);
    const int* need = row().fever_combo;
    for (int i = 0; i < need[0] + need[1]; ++i) m_world->AddCombo();
    EXPECT_EQ(rock->GetItemType(), FLYGamePlatform::kSuperPower);
    // The same object changes its type and swaps its picture: the item's node is attached and the
    // obstacle's is taken off.
    EXPECT_NE(rock->getSuperNode()->getParent(), nullptr);
    EXPECT_EQ(rock->getObstacleNode()->getParent(), nullptr);

    // The miss drops the fever to its beginning, so that phase 2 can be entered a second time, now
    // with nine seconds on the clock.
    m_world->Miss(FLYGamePlatform::kObstacle, eng::Point(240, 150));
    m_layer->initGameTimer(9, 0);
    for (int i = 0; i < need[0] + need[1]; ++i) m_world->AddCombo();
    EXPECT_EQ(m_world->GetFeverPhase(), 2);
    EXPECT_FALSE(m_mgr->isSuperItemPending());
    // This is the item from the first time. No frame has run, so it is still on the course.
    EXPECT_EQ(count(FLYGamePlatform::kSuperPower), 1);
}

TEST_F(FlyScore, AMissingRowReadsAsEmptyAndAFeverCountOfZeroCountsAsOne) {
    ASSERT_TRUE(enter());
    loadBalance(R"({"balance_data": [{"gametype": 39, "score_start": 100, "score_unit": 10, "fever_mag": [1, 2, 3, 4],
        "fever_time": [0, 0, 0, 0], "fever_combo": [0, -2, 0, 0], "bonus_value": [], "bonus_time": []}]})");
    // Loading the table does not reach the running round by itself; SetCash reads the row again.
    m_world->SetCash();
    // Counts of 0 and -2 are both taken as 1, so each bonus ends a phase: the four calls go from 0
    // to 1, 2, 3 and back to 0.
    m_world->AddCombo();
    EXPECT_EQ(m_world->GetFeverPhase(), 1);
    m_world->AddCombo();
    m_world->AddCombo();
    m_world->AddCombo();
    EXPECT_EQ(m_world->GetFeverPhase(), 0) << "one bonus ends the last phase";
    EXPECT_EQ(m_world->AddScore(true, 240, 300), 0) << "no bonus values: a superpower bonus is worth nothing";

    // Now the table has no row at all. Scores read as zero, and the fever count is again taken as
    // 1, so a single bonus still moves the phase on.
    loadBalance("{}");
    m_world->SetCash();
    EXPECT_EQ(m_world->AddScore(false, 240, 300), 0);
    m_world->AddCombo();
    EXPECT_EQ(m_world->GetFeverPhase(), 1);
}

} // namespace
} // namespace flytest
