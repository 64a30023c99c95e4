// The checked conversion of outside numbers: reals at and past each end of the int range, NaN and
// infinity, and decimal texts with stray characters, signs and too many digits.
#include "engine/base/Number.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

namespace num = eng::number;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Each real goes through both conversions. toInt reports whether the value fits and writes only
// then, while clampInt has no failure result and gives the nearer end instead, or 0 for NaN, which
// is neither above nor below the range.
TEST(Number, RealsBecomeIntsOnlyInsideTheRangeAndHeldOnesKeepToItsEnds) {
    struct Case {
        double d;
        bool fits;
        int checked;   // when it fits
        int held;
    };
    // The fraction is dropped before the range counts: 2147483647.99 truncates to 2147483647 and
    // fits, while 2147483648.0 does not. At the low end -2147483648.99 still fits and
    // -2147483649.0 is the first whole value out. The minimum is spelled -2147483647 - 1 because
    // 2147483648 by itself is too big for an int literal.
    const Case cases[] = {
        {0.0, true, 0, 0},
        {-0.0, true, 0, 0},
        {41.9, true, 41, 41},
        {-41.9, true, -41, -41},
        {2147483647.0, true, 2147483647, 2147483647},
        {2147483647.99, true, 2147483647, 2147483647},
        {2147483648.0, false, 0, 2147483647},
        {-2147483648.0, true, -2147483647 - 1, -2147483647 - 1},
        {-2147483648.99, true, -2147483647 - 1, -2147483647 - 1},
        {-2147483649.0, false, 0, -2147483647 - 1},
        {1e300, false, 0, 2147483647},
        {-1e300, false, 0, -2147483647 - 1},
        {kInf, false, 0, 2147483647},
        {-kInf, false, 0, -2147483647 - 1},
        {kNaN, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        // No row expects 77, so finding it afterwards shows that a failed toInt wrote nothing.
        int out = 77;
        EXPECT_EQ(num::toInt(c.d, out), c.fits);
        EXPECT_EQ(out, c.fits ? c.checked : 77) << "a real that does not fit leaves the target as it was";
        EXPECT_EQ(num::clampInt(c.d), c.held);
    }
    EXPECT_EQ(num::clampInt(int64_t{5000000000}), 2147483647);
    EXPECT_EQ(num::clampInt(int64_t{-5000000000}), -2147483647 - 1);
    EXPECT_EQ(num::clampInt(int64_t{-12}), -12);
}

TEST(Number, WideAndUnsignedRealsKeepToTheirRanges) {
    struct Case {
        double d;
        bool u32, i64, u64;
    };
    // A double holds 2^63 and 2^64 exactly but not the integers one below them, which round up to
    // those powers. The upper limits therefore have to exclude the power itself:
    // 9223372036854775808.0 is no int64_t yet still a uint64_t, while -9223372036854775808.0 is
    // exactly the int64_t minimum and fits.
    const Case cases[] = {
        {-0.99, true, true, true},       // truncates to 0
        {-1.0, false, true, false},
        {4294967295.5, true, true, true},
        {4294967296.0, false, true, true},
        {9223372036854775808.0, false, false, true},
        {-9223372036854775808.0, false, true, false},
        {18446744073709551616.0, false, false, false},
        {kNaN, false, false, false},
        {kInf, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        // Only the returned flags are compared here, not the converted values.
        uint32_t u32 = 0;
        int64_t i64 = 0;
        uint64_t u64 = 0;
        EXPECT_EQ(num::toUInt32(c.d, u32), c.u32);
        EXPECT_EQ(num::toInt64(c.d, i64), c.i64);
        EXPECT_EQ(num::toUInt64(c.d, u64), c.u64);
    }
}

TEST(Number, WholeTextsParseOnlyWhenEveryCharacterIsTheNumber) {
    struct Case {
        const char* text;
        bool isInt;
        int value;
        bool isU32;
    };
    // The two targets part ways on sign and size: "2147483648" is too big for int but fits
    // uint32_t, and "-17" does the reverse. "-0" suits both, as its value is 0. Leading zeros do
    // not count towards the size, so a limit on text length would wrongly refuse the long text
    // that means 12.
    const Case cases[] = {
        {"0", true, 0, true},
        {"+17", true, 17, true},
        {"-17", true, -17, false},
        {"-0", true, 0, true},
        {"2147483647", true, 2147483647, true},
        {"2147483648", false, 0, true},
        {"-2147483648", true, -2147483647 - 1, false},
        {"-2147483649", false, 0, false},
        {"4294967295", false, 0, true},
        {"4294967296", false, 0, false},
        {"00000000000000000000012", true, 12, true},
        {"99999999999999999999999", false, 0, false},
        {"", false, 0, false},
        {"-", false, 0, false},
        {" 12", false, 0, false},
        {"12 ", false, 0, false},
        {"12abc", false, 0, false},
        {"1e3", false, 0, false},
        {"0x10", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row parses to 5, so a refused text must leave i at its starting value.
        int i = 5;
        uint32_t u = 5;
        EXPECT_EQ(num::parseInt(c.text, i), c.isInt);
        EXPECT_EQ(i, c.isInt ? c.value : 5);
        EXPECT_EQ(num::parseUInt32(c.text, u), c.isU32);
    }
    int64_t wide = 0;
    // The minimum's magnitude is one more than the int64_t maximum, so its digits cannot be
    // gathered as a positive int64_t and negated afterwards.
    EXPECT_TRUE(num::parseInt64("-9223372036854775808", wide));
    EXPECT_EQ(wide, std::numeric_limits<int64_t>::min());
    EXPECT_FALSE(num::parseInt64("9223372036854775808", wide));
    uint64_t big = 0;
    EXPECT_TRUE(num::parseUInt64("18446744073709551615", big));
    EXPECT_EQ(big, std::numeric_limits<uint64_t>::max());
    EXPECT_FALSE(num::parseUInt64("18446744073709551616", big));
}

// Unlike parseInt, leadingInt skips leading spaces and stops at the first character that is no
// digit, so "  -42abc" gives -42. A sign must touch its digits: "- 5" counts as having none.
TEST(Number, LeadingNumbersReadAsAtoiDoesButHeldInTheRange) {
    struct Case {
        const char* text;
        int value;
        bool digits;
    };
    const Case cases[] = {
        {"42", 42, true},
        {"  -42abc", -42, true},
        {"+7,8", 7, true},
        {"202406", 202406, true},
        {"99999999999999999999", 2147483647, true},
        {"-99999999999999999999", -2147483647 - 1, true},
        {"2147483648", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"abc", 0, false},
        {"- 5", 0, false},
        {"", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from the opposite of the expected flag means the check passes only if
        // leadingInt writes it, both with and without digits.
        bool digits = !c.digits;
        EXPECT_EQ(num::leadingInt(c.text, &digits), c.value);
        EXPECT_EQ(digits, c.digits);
    }
    // A null text reads as 0, and the digits pointer may be left out.
    EXPECT_EQ(num::leadingInt(static_cast<const char*>(nullptr)), 0);
    EXPECT_DOUBLE_EQ(num::leadingReal("42.5px"), 42.5);
    // 1e999 is beyond the largest double, about 1.8e308, so the given default comes back.
    EXPECT_DOUBLE_EQ(num::leadingReal("1e999", 3.0), 3.0) << "an infinite real is no real";
    EXPECT_DOUBLE_EQ(num::leadingReal("nan", 3.0), 3.0);
    EXPECT_DOUBLE_EQ(num::leadingReal("px", 3.0), 3.0);
}

// The JSON reader's integers come through the same conversion: a parsed real past the range is no int.
TEST(Number, TheJsonReaderConvertsItsRealsTheSameWay) {
    Json::Value root;
    // The reads below depend on these members, so a failed parse ends the test here.
    ASSERT_TRUE(eng::parseJson(R"({"a": 2147483648.0, "b": 1e300, "c": -2147483648.5, "d": 9.2e18, "f": 9.3e18, "e": 12.7})", root));
    int i = 3;
    EXPECT_FALSE(eng::jsonread::getI(root, "a", i));
    EXPECT_FALSE(eng::jsonread::getI(root, "b", i));
    // -2147483648.5 truncates to the int minimum, which is in range.
    EXPECT_TRUE(eng::jsonread::getI(root, "c", i));
    EXPECT_EQ(i, -2147483647 - 1);
    EXPECT_TRUE(eng::jsonread::getI(root, "e", i));
    EXPECT_EQ(i, 12);
    EXPECT_EQ(eng::jsonread::int64Of(eng::jsonread::field(root, "b"), -1), -1);
    uint32_t u = 4;
    EXPECT_FALSE(eng::jsonread::getU(root, "c", u));
    EXPECT_EQ(u, 4u);
    // 2^63 is about 9.223e18, so 9.2e18 fits and 9.3e18 falls back to -1. The double holds 9.2e18
    // exactly, which lets the result be compared with a whole literal.
    EXPECT_EQ(eng::jsonread::int64Of(eng::jsonread::field(root, "d"), -1), 9200000000000000000LL);
    EXPECT_EQ(eng::jsonread::int64Of(eng::jsonread::field(root, "f"), -1), -1) << "past 2^63";
}

}  // namespace
