// The balance table: rows by game type from "balance_data", the first row of a type winning,
// missing members reading 0, and getters that stay inside their lists.
#include "UtilsTestSupport.h"

#include "Classes/data/cBalanceTable.h"

#include <gtest/gtest.h>

namespace {

// Loads balance tables from an archive through init(), or from text in memory through fill(), and
// reads the rows back with getData(). Reading is forgiving: a member that is missing or of the
// wrong type becomes 0 or an empty list, and numbers beyond the int range stop at its limits. A
// file without a usable row list leaves the table empty, so a caller meets problems as null rows
// or zeros and not as exceptions.
void fill(cBalanceTable& t, const std::string& json) {
    t.initFromData(reinterpret_cast<const unsigned char*>(json.data()), json.size());
}

TEST(BalanceTable, RowsFromTheArchive) {
    ASSERT_TRUE(utiltest::openArchive({{"gamedata/s_caresystem.json", "{}", true},
        {"gamedata/balance_table.json", R"({"balance_data": [
            {"gametype": 1, "score_start": 10, "score_unit": 5, "fever_mag": [1, 2, 3, 4],
             "fever_time": [0, 5, 6, 7], "fever_combo": [0, 10, 20, 30], "bonus_value": [100, 200],
             "bonus_time": [1.5, 2.25]},
            {"gametype": 12, "score_start": 1},
            {"gametype": 12, "score_start": 999},
            {"gametype": 36, "fever_mag": [1, 2]}]})", true}}));
    cBalanceTable t;
    t.init();
    // Four rows are given, but the second of type 12 is dropped, which leaves three.
    ASSERT_EQ(t.size(), 3u);
    const cBalanceTable::sBalanceData* r = t.getData(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->score_start, 10);
    EXPECT_EQ(r->score_unit, 5);
    EXPECT_EQ(r->fever_mag[3], 4);
    EXPECT_EQ(r->fever_time[1], 5);
    EXPECT_EQ(r->fever_combo[2], 20);
    EXPECT_EQ(r->getBonusValue(1), 200);
    // The list has two values, so index 2 is past its end and reads 0.
    EXPECT_EQ(r->getBonusValue(2), 0);
    EXPECT_FLOAT_EQ(r->getBonusTime(1), 2.25f);
    EXPECT_EQ(t.getData(12)->score_start, 1);   // the first row of a type stays
    const cBalanceTable::sBalanceData* short36 = t.getData(36);
    ASSERT_NE(short36, nullptr);
    EXPECT_EQ(short36->fever_mag[1], 2);
    // The row gives two multipliers; the rest of the fixed array is 0, while the absent bonus list
    // is simply empty.
    EXPECT_EQ(short36->fever_mag[2], 0);
    EXPECT_EQ(short36->fever_mag[3], 0);
    EXPECT_TRUE(short36->bonus_value.empty());
    // A type without a row gives null, and so does a negative one.
    EXPECT_EQ(t.getData(41), nullptr);
    EXPECT_EQ(t.getData(-1), nullptr);

    utiltest::closeArchive();
    // The table still holds three rows here, so this also shows that a failed load clears the old
    // ones.
    t.init();   // no member: the table stays empty
    EXPECT_TRUE(t.empty());
}

TEST(BalanceTable, BadFilesLeaveTheTableEmptyAndNeverThrow) {
    cBalanceTable t;
    fill(t, "not json");
    EXPECT_TRUE(t.empty());
    fill(t, "[1, 2]");
    EXPECT_TRUE(t.empty());
    // A single object in place of the row array is not taken as one row.
    fill(t, R"({"balance_data": {"gametype": 1}})");
    EXPECT_TRUE(t.empty());
    fill(t, R"({"balance_data": [
        {"gametype": "7", "score_start": 1e300, "score_unit": -99999999999, "fever_mag": "no",
         "fever_time": [true, {"a": 1}, 2.9, -1e20], "bonus_value": [1, "2", 3e12], "bonus_time": [1, "x", null]},
        5, "x", null]})");
    // A game type that is no number reads 0; elements that are not objects are rows of type 0
    // too, dropped behind the first one.
    EXPECT_EQ(t.size(), 1u);
    const cBalanceTable::sBalanceData* zero = t.getData(0);
    ASSERT_NE(zero, nullptr);
    // 1e300 is far beyond an int and is held at the largest value.
    EXPECT_EQ(zero->score_start, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be written as one negated int literal.
    EXPECT_EQ(zero->score_unit, -2147483647 - 1);
    EXPECT_EQ(zero->fever_mag[0], 0);
    // true reads as 1, and 2.9 is cut to 2, not rounded.
    EXPECT_EQ(zero->fever_time[0], 1);
    EXPECT_EQ(zero->fever_time[2], 2);
    EXPECT_EQ(zero->fever_time[3], -2147483647 - 1);
    // A bad element reads 0 but keeps its place, so the later values do not move to another index.
    EXPECT_EQ(zero->bonus_value, (std::vector<int>{1, 0, 2147483647}));
    EXPECT_EQ(zero->bonus_time, (std::vector<float>{1.0f, 0.0f, 0.0f}));
}

TEST(BalanceTable, GettersAndCopy) {
    cBalanceTable::sBalanceData row;
    row.bonus_value = {1, 2, 3};
    EXPECT_EQ(row.getBonusValue(5), 0);
    EXPECT_EQ(row.getBonusValue(-1), 0);
    EXPECT_EQ(row.getBonusTime(-1), 0.0f);
    // The list of times was never filled, so even index 0 is past its end.
    EXPECT_EQ(row.getBonusTime(0), 0.0f);

    cBalanceTable::sBalanceData game;
    game.bonus_time = {9.5f};
    game.bonus_value = {7};
    row.score_unit = 3;
    row.fever_combo[2] = 8;
    // Copy() writes from the object it is called on into its argument, so game is the target.
    row.Copy(game);
    EXPECT_EQ(game.score_unit, 3);
    EXPECT_EQ(game.fever_combo[2], 8);
    EXPECT_EQ(game.bonus_value, (std::vector<int>{1, 2, 3}));   // replaced
    EXPECT_EQ(game.bonus_time, (std::vector<float>{9.5f}));     // an empty list leaves the target's
    // A copy-constructed row takes over the list contents as well.
    cBalanceTable::sBalanceData copy(row);
    EXPECT_EQ(copy.bonus_value, row.bonus_value);
}

} // namespace
