// Combo, score and the fever gauge as the round counts them: one table of hits, balloons and
// misses, with and without shields and a start bonus, on the real balance row (start and step
// 100, multipliers 1 2 3 5, gauge steps of 10, 12, 15 hits).
#include "tests/cannon/CannonFixture.h"
#include "tests/support/HostAimProbe.h"

#include <gtest/gtest.h>

using namespace cannontest;

namespace {
// H a cat-bubble hit (combo, then a gauge step), Y / Z a balloon of type 3 / 5, M a miss.
struct Step {
    char what;
    unsigned combo;
    unsigned score;
    float gauge;
    int level;
};
struct Case {
    const char* name;
    std::vector<int> effects;   // the round's item effects (3: a shield, 6: two, 4: a start bonus of 3)
    int hitsFirst;              // plain hits before the steps (only their total is checked by the steps)
    std::vector<Step> steps;
};
} // namespace

class CannonScoreTest : public CannonTest {
protected:
    void apply(char what) {
        switch (what) {
        case 'H':
            m_game->increaseCombo(eng::Point(100, 100), 1);
            m_game->increateFever();
            break;
        case 'Y': m_game->increaseBonus(eng::Point(100, 100), CNBubbleLayer::kBalloon); break;
        case 'Z': m_game->increaseBonus(eng::Point(100, 100), CNBubbleLayer::kBalloonB); break;
        case 'M': m_game->breakCombo(); break;
        }
    }
};

TEST_F(CannonScoreTest, HitsBalloonsAndMissesCountTowardComboScoreAndGauge) {
    const Case cases[] = {
        {"the combo counts 1, 2, 3 and each hit scores 100 times it",
         {}, 0, {{'H', 1, 100, 10, 0}, {'H', 2, 300, 20, 0}, {'H', 3, 600, 30, 0}}},
        {"a balloon adds to the combo silently and scores its bonus",
         {}, 0, {{'H', 1, 100, 10, 0}, {'Y', 2, 600, 10, 0}, {'H', 3, 900, 20, 0}, {'Z', 4, 1900, 20, 0}}},
        {"a miss breaks the combo and keeps three quarters of the gauge",
         {}, 0, {{'H', 1, 100, 10, 0}, {'H', 2, 300, 20, 0}, {'M', 0, 300, 15, 0}, {'H', 1, 400, 25, 0}}},
        {"a miss with nothing to lose uses no shield; one with a combo does and counts a step",
         {3}, 0, {{'M', 0, 0, 0, 0}, {'H', 1, 100, 10, 0}, {'M', 1, 100, 20, 0}, {'M', 0, 100, 15, 0}}},
        {"the start bonus counts once, on the first hit",
         {4}, 0, {{'H', 3, 300, 10, 0}, {'H', 4, 700, 20, 0}}},
        {"ten hits fill the gauge: fever level 1 doubles the points",
         {}, 10, {{'H', 11, 7700, 100.0f / 12, 1}}},
        {"a miss in a fever empties and locks the gauge",
         {}, 10, {{'M', 0, 5500, 0, 1}, {'H', 1, 5700, 0, 1}}},
        {"a shielded miss can itself start the next level",
         {6}, 9, {{'M', 9, 4500, 0, 1}, {'H', 10, 6500, 100.0f / 12, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Account.clearItemEffectList();
        for (int e : c.effects) g_Account.addItemEffectList(e);
        ASSERT_NE(enter(), nullptr);
        for (int i = 0; i < c.hitsFirst; ++i) apply('H');
        for (const Step& s : c.steps) {
            apply(s.what);
            EXPECT_EQ(m_game->getCombo(), s.combo) << s.what;
            EXPECT_EQ(m_game->getScore(), s.score) << s.what;
            EXPECT_NEAR(m_game->getGauge(), s.gauge, 0.01f) << s.what;
            EXPECT_EQ(m_game->getFeverLevel(), s.level) << s.what;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(CannonScoreTest, PointsStopAt3000TimesTheLevelsMultiplier) {
    ASSERT_NE(enter(), nullptr);
    for (int i = 0; i < 29; ++i) m_game->increaseCombo(eng::Point(), 1);
    const unsigned before = m_game->getScore();
    m_game->increaseCombo(eng::Point(), 1);
    EXPECT_EQ(m_game->getScore() - before, 3000u);
    m_game->increaseCombo(eng::Point(), 1);
    EXPECT_EQ(m_game->getScore() - before, 6000u) << "combo 31 scores no more than combo 30";
}

TEST_F(CannonScoreTest, TheLastSecondsEmptyTheGaugeOnAMissAndLevelThreeHoldsIt) {
    ASSERT_NE(enter(), nullptr);
    m_game->increaseCombo(eng::Point(), 1);
    m_game->increateFever();
    seconds(54.2f);
    ASSERT_TRUE(m_game->isFinal());
    m_game->breakCombo();
    EXPECT_EQ(m_game->getGauge(), 0);
    EXPECT_TRUE(m_game->isGaugeLocked());
    // At level 3 the gauge moves no more, and a miss leaves it.
    while (m_game->getFeverLevel() < 3) m_game->excuteFever();
    m_game->increateFever();
    EXPECT_EQ(m_game->getGauge(), 0);
}

TEST_F(CannonScoreTest, WithoutItsRowTheGamePlaysByTheBuiltInRowAndAZeroGaugeStepDisablesTheGauge) {
    loadBalance("{\"balance_data\": [{\"gametype\": 5, \"score_start\": 100, \"score_unit\": 100, "
                "\"fever_mag\": [1, 2, 3, 5], \"fever_combo\": [0, 12, 15, 1], \"bonus_value\": [500, 1000]}]}");
    ASSERT_NE(enter(), nullptr);
    for (int i = 0; i < 30; ++i) m_game->increateFever();
    EXPECT_EQ(m_game->getGauge(), 0);
    EXPECT_EQ(m_game->getFeverLevel(), 0);
    TearDown();
    SetUp();
    loadBalance("{}");
    ASSERT_NE(enter(), nullptr);
    m_game->increaseCombo(eng::Point(), 1);
    m_game->increaseCombo(eng::Point(), 1);
    EXPECT_EQ(m_game->getScore(), 300u);
    m_game->increaseBonus(eng::Point(), CNBubbleLayer::kBalloon);
    EXPECT_EQ(m_game->getScore(), 800u);
}

// What a scripted player reads off the round is named only when the host asks, never by the
// round's frames.
TEST_F(CannonScoreTest, FramesOfPlayNameNothingForTheHostUntilItAsks) {
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(eng::test::onlyTheAskNames({"cn_cross", "cn_cat", "cn_group", "cn_carrier", "cn_ball"}));
}
