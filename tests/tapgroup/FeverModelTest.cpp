// The combo-fever arithmetic of the board games, as one table of cases, and the unit's growth.
#include "Classes/games/boardshell/cBoardGameLayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BoardFever, LevelsAndGaugeFollowTheCountAndTheStoredLevel) {
    const int steps[4] = {5, 10, 15, 99};
    struct Case {
        int count;
        int level;        // from the count
        float percent;    // of that level's gauge
    };
    const Case cases[] = {{0, -1, 0.0f},  {4, -1, 0.8f},  {5, 0, 0.0f},  {7, 0, 0.2f},   {14, 0, 0.9f},
                          {15, 1, 0.0f},  {29, 1, 14.0f / 15}, {30, 2, 1.0f}, {99, 2, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(boardfever::levelFromCount(c.count, steps), c.level) << "count " << c.count;
        EXPECT_NEAR(boardfever::percentFromLevel(c.level, c.count, steps), c.percent, 1e-5) << "count " << c.count;
    }
    // The gauge reads the stored level, not the count: a level kept past its steps overfills.
    EXPECT_NEAR(boardfever::percentFromLevel(-1, 7, steps), 7.0f / 5, 1e-5);
    // A step of 0 in a broken row shows an empty gauge instead of dividing by zero.
    const int broken[4] = {0, 0, 0, 0};
    EXPECT_EQ(boardfever::levelFromCount(0, broken), 2);
    EXPECT_EQ(boardfever::percentFromLevel(-1, 3, broken), 0.0f);
    EXPECT_EQ(boardfever::percentFromLevel(0, 3, broken), 0.0f);
    EXPECT_EQ(boardfever::percentFromLevel(1, 3, broken), 0.0f);
    // The gauges: level -1 and 0 share none; -1 -> 0, 0 -> 1, 1 and 2 -> 2.
    EXPECT_EQ(boardfever::gaugeOfLevel(-1), 0);
    EXPECT_EQ(boardfever::gaugeOfLevel(0), 1);
    EXPECT_EQ(boardfever::gaugeOfLevel(1), 2);
    EXPECT_EQ(boardfever::gaugeOfLevel(2), 2);
}

TEST(BoardFever, TheUnitGrowsByItsStepAndStopsAt3000) {
    const auto run = [](unsigned unit, int step, int acts) {
        std::vector<unsigned> units;
        for (int i = 0; i < acts; ++i) {
            units.push_back(unit);
            unit = boardfever::nextUnit(unit, step);
        }
        return units;
    };
    std::vector<unsigned> by100 = run(100, 100, 32);
    EXPECT_EQ(by100[0], 100u);
    EXPECT_EQ(by100[28], 2900u);
    EXPECT_EQ(by100[29], 3000u);
    EXPECT_EQ(by100[31], 3000u);
    std::vector<unsigned> by300 = run(100, 300, 12);
    EXPECT_EQ(by300[9], 2800u);
    EXPECT_EQ(by300[10], 3000u) << "the last step lands exactly on the cap";
    EXPECT_EQ(by300[11], 3000u);
    // A start bonus above the cap stays as it is; a unit of 2999 still grows to the cap.
    EXPECT_EQ(boardfever::nextUnit(3500, 100), 3500u);
    EXPECT_EQ(boardfever::nextUnit(2999, 1), 3000u);
    EXPECT_EQ(boardfever::nextUnit(2998, 1), 2999u);
}

} // namespace
