// VUMPTime, the number formats and the UTF-8 / token helpers.
#include "Classes/core/VUMPTime.h"
#include "Classes/core/cStringUtil.h"
#include "engine/platform/Clock.h"
#include "UtilsTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Checks the packed date value and the string helpers with tables of inputs and exact expected
// results. The date cases share this fixture, which sets the process time zone to UTC before each
// case, so a timestamp gives the same local date on any machine, and resets the clock afterwards,
// so a time fixed by one case does not reach the next. Its helpers build a date from numbers and
// read it back as twelve digits, so whole dates compare as text. The string cases need no fixture.
class VUMPTimeTest : public ::testing::Test {
protected:
    void SetUp() override { utiltest::useUtc(); }
    void TearDown() override { eng::Clock::reset(); }
    static VUMPTime at(int y, int mo, int d, int h, int mi) {
        VUMPTime t;
        t.set(y, mo, d, h, mi);
        return t;
    }
    static std::string text(const VUMPTime& t) {
        char buf[13];
        t.Get(buf);
        return buf;
    }
};

TEST_F(VUMPTimeTest, BitLayoutAndMasking) {
    VUMPTime t = at(2013, 5, 7, 15, 30);
    // The fields fill 32 bits from the bottom: year 12, month 4, day 5, hour 5, minute 6. The year
    // sits lowest, so the raw number does not sort by date.
    EXPECT_EQ(t.getValue(), 2013u | 5u << 12 | 7u << 16 | 15u << 21 | 30u << 26);
    t.setMinute(64 + 5);   // masked to 6 bits
    EXPECT_EQ(t.getMinute(), 5);
    // 4103 keeps its low 12 bits, 7; the month check shows that the dropped bit did not spill into
    // the next field.
    t.setYear(4096 + 7);
    EXPECT_EQ(t.getYear(), 7);
    EXPECT_EQ(t.getMonth(), 5);
    t.Clear();
    EXPECT_EQ(t.getValue(), 0u);
}

TEST_F(VUMPTimeTest, TextFormTable) {
    struct Case { int y, mo, d, h, mi; const char* text; };
    // The widths are fixed, four digits for the year and two for each other field. The last row
    // holds the largest value of each field, not a real date: packing and text do no calendar
    // check.
    const Case cases[] = {
        {2013, 5, 7, 15, 30, "201305071530"},
        {2012, 12, 31, 23, 59, "201212312359"},
        {0, 0, 0, 0, 0, "000000000000"},
        {999, 1, 1, 0, 0, "099901010000"},
        {4095, 15, 31, 31, 63, "409515313163"},
    };
    for (const Case& c : cases) {
        VUMPTime t = at(c.y, c.mo, c.d, c.h, c.mi);
        EXPECT_EQ(text(t), c.text);
        VUMPTime back;
        back.Set(c.text);
        EXPECT_TRUE(back == t) << c.text;
        EXPECT_EQ(back.getValue(), t.getValue()) << c.text;
    }
}

TEST_F(VUMPTimeTest, SetIgnoresEmptyAndNeverReadsPastShortText) {
    VUMPTime t = at(2013, 5, 7, 15, 30);
    t.Set("");
    t.Set(nullptr);
    EXPECT_EQ(text(t), "201305071530");
    t.Set("2014");   // the missing groups read as 0
    EXPECT_EQ(text(t), "201400000000");
    char small[8];
    EXPECT_EQ(at(2013, 5, 7, 15, 30).Get(small, sizeof small), 7);
    EXPECT_STREQ(small, "2013050");
}

TEST_F(VUMPTimeTest, TimestampsAndComparisons) {
    // 31 December 2012 23:59 local (UTC here).
    const long ts = 1356998340;
    VUMPTime t;
    // 59 seconds later is still 23:59, and the packed value has no field for seconds, so
    // GetTimeStamp gives back ts and not ts + 59.
    t.SetFromTimeStamp(ts + 59);   // seconds dropped
    EXPECT_EQ(text(t), "201212312359");
    EXPECT_EQ(t.GetTimeStamp(), ts);
    VUMPTime g;
    g.SetFromGmTimeStamp(ts);
    EXPECT_TRUE(g == t);

    VUMPTime morning = at(2013, 1, 2, 10, 0), night = at(2013, 1, 2, 23, 59);
    EXPECT_TRUE(morning.IsEqqualDay(night));
    EXPECT_FALSE(morning == night);
    EXPECT_TRUE(morning < night);
    EXPECT_TRUE(night > morning);
    EXPECT_FALSE(at(2013, 1, 3, 0, 0).IsEqqualDay(night));
}

TEST_F(VUMPTimeTest, CalendarSteps) {
    struct Case { int y, mo, d; const char* before; int day; };
    // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and has
    // one. The return value is the new day; hour and minute stay.
    const Case cases[] = {
        {2012, 3, 1, "201202291200", 29},
        {2013, 3, 1, "201302281200", 28},
        {2013, 1, 1, "201212311200", 31},
        {2013, 5, 15, "201305141200", 14},
        {2000, 3, 1, "200002291200", 29},
        {1900, 3, 1, "190002281200", 28},
    };
    for (const Case& c : cases) {
        VUMPTime t = at(c.y, c.mo, c.d, 12, 0);
        EXPECT_EQ(t.setBeforeDay(), c.day);
        EXPECT_EQ(text(t), c.before);
    }
    EXPECT_EQ(at(1900, 2, 1, 0, 0).GetLastDayFromMonth(), 28);
    EXPECT_EQ(at(2000, 2, 1, 0, 0).GetLastDayFromMonth(), 29);
    EXPECT_EQ(at(2013, 4, 1, 0, 0).GetLastDayFromMonth(), 30);
    VUMPTime jan = at(2013, 1, 20, 8, 5);
    jan.DecreaseMonth();
    EXPECT_EQ(text(jan), "201212200805");
}

TEST_F(VUMPTimeTest, DeviceClockDrivesCurrentTime) {
    // 45 seconds into the minute: SetCurrentTime drops them, while the login text keeps them and
    // needs 19 characters plus the zero.
    eng::Clock::setFixed(1356998340 + 45);
    VUMPTime now;
    now.SetCurrentTime();
    EXPECT_EQ(text(now), "201212312359");
    char buf[20];
    EXPECT_STREQ(VUMPTime::Get_WechatLoginTime(buf), "2012-12-31 23:59:45");
}

TEST(NumberFormat, CommaGroupsTable) {
    struct U { unsigned v; const char* text; };
    const U unsignedCases[] = {
        {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {65536, "65,536"},
        {100000, "100,000"}, {1234567, "1,234,567"}, {4294967295u, "4,294,967,295"},
    };
    for (const U& c : unsignedCases) EXPECT_EQ(cStringUtil::getStringFromUInt(c.v), c.text);
    struct I { int v; const char* text; };
    // The minus sign must not count as a digit, or -123 would come out as "-,123". The magnitude
    // of INT_MIN, 2147483648, does not fit in an int, so negating it as an int would overflow.
    const I signedCases[] = {
        {0, "0"}, {-1, "-1"}, {-100, "-100"}, {-123, "-123"}, {-999, "-999"}, {-1000, "-1,000"},
        {-100000, "-100,000"}, {-123456, "-123,456"}, {1234, "1,234"}, {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const I& c : signedCases) EXPECT_EQ(cStringUtil::getStringFromInt(c.v), c.text);
}

TEST(NumberFormat, BufferFormsNeverWritePastTheBuffer) {
    char buf[16];
    EXPECT_EQ(cStringUtil::getStringFromUInt(1234567u, buf), 9);
    EXPECT_STREQ(buf, "1,234,567");
    char tiny[5] = {'x', 'x', 'x', 'x', 'x'};
    // The limit of 4 includes the zero, so "-123,456" keeps 3 characters, and the fifth byte must
    // stay untouched.
    EXPECT_EQ(cStringUtil::getStringFromInt(-123456, tiny, 4), 3);
    EXPECT_STREQ(tiny, "-12");
    EXPECT_EQ(tiny[4], 'x');
}

TEST(Utf8, LeadByteTableAndCodePoints) {
    EXPECT_EQ(cStringUtil::utf8_strlen("abc", -1), 3);
    EXPECT_EQ(cStringUtil::utf8_strlen("\xea\xb0\x80\xeb\x82\x98", -1), 2);   // two Hangul syllables
    EXPECT_EQ(cStringUtil::utf8_strlen("\xf0\x9f\x98\x80!", -1), 2);
    // A lead byte promising more bytes than the text has stops at the terminating zero.
    EXPECT_EQ(cStringUtil::utf8_strlen("a\xf0", -1), 2);
    EXPECT_EQ(cStringUtil::utf8_strlen("\xfc", -1), 1);
    EXPECT_EQ(cStringUtil::utf8_strlen("\x80\xfe\xff", -1), 3);

    EXPECT_EQ(cStringUtil::utf8_get_char("A"), 'A');
    EXPECT_EQ(cStringUtil::utf8_get_char("\xc3\xa9"), 0xE9);
    EXPECT_EQ(cStringUtil::utf8_get_char("\xea\xb0\x80"), 0xAC00);
    EXPECT_EQ(cStringUtil::utf8_get_char("\xf0\x9f\x98\x80"), 0x1F600);
    EXPECT_EQ(cStringUtil::utf8_get_char("\x80"), -1);
    EXPECT_EQ(cStringUtil::utf8_get_char("\xfe"), -1);
    EXPECT_EQ(cStringUtil::utf8_get_char("\xe0\x41\x41"), -1);
    EXPECT_EQ(cStringUtil::utf8_get_char("\xe0\xa0"), -1);   // cut short by the zero

    std::vector<std::string> chars = {"keep"};
    cStringUtil::utf8_vec_from_utf8("a\xc3\xa9\xf0\x9f\x98\x80", chars);
    // Characters are appended: "keep" stays at index 0, followed by the three new ones.
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[2], "\xc3\xa9");
    EXPECT_EQ(chars[3], "\xf0\x9f\x98\x80");
}

TEST(Utf8, ReduceStringMaskAndPlain) {
    struct Case { const char* src; int count; bool mask; const char* out; };
    // With the mask, a count of 0 acts as 1, and seven stars follow once the text has at least
    // count characters: "abc" at 3 gets them, "ab" does not. Without it, a text longer than count
    // keeps count + 1 characters before the dots: "abcdef" at 3 gives "abcd...".
    const Case cases[] = {
        {"abc", 0, true, "a*******"},
        {"", 0, true, ""},
        {"", 3, false, ""},
        {"abc", 3, true, "abc*******"},
        {"ab", 3, true, "ab"},
        {"abcdef", 2, true, "ab*******"},
        {"\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4", 1, true, "\xea\xb0\x80*******"},
        {"abcdef", 3, false, "abcd..."},
        {"abcd", 3, false, "abcd..."},
        {"abc", 3, false, "abc"},
        {"\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4", 1, false, "\xea\xb0\x80\xeb\x82\x98..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cStringUtil::getReduceString(c.src, c.count, c.mask), c.out) << c.src << " " << c.count;
    // The buffer form cuts at a character boundary.
    char buf[6];
    cStringUtil::getReduceString("\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4", buf, 1, true);
    EXPECT_STREQ(buf, "\xea\xb0\x80**");
    char two[5];
    // Three bytes are usable; after "a" the three-byte syllable no longer fits and is left out
    // whole. The result counts bytes.
    EXPECT_EQ(cStringUtil::copyToBuffer("a\xea\xb0\x80", two, 4), 1u);
    EXPECT_STREQ(two, "a");
}

TEST(Tokens, TokenizeSetsAndTrim) {
    std::vector<std::string> out = {"old"};
    // tokenize replaces what out held, unlike utf8_vec_from_utf8, and yields no empty tokens for
    // leading, doubled or trailing delimiters.
    cStringUtil::tokenize(",1,,2,", out, ",");
    EXPECT_EQ(out, (std::vector<std::string>{"1", "2"}));
    // A delimiter byte inside a multi-byte character does not split it.
    cStringUtil::tokenize("a|\xea\xb0\x80|b", out, "|");
    EXPECT_EQ(out, (std::vector<std::string>{"a", "\xea\xb0\x80", "b"}));
    cStringUtil::tokenize("", out, ",");
    EXPECT_TRUE(out.empty());
    cStringUtil::tokenize("abc", out, "");
    EXPECT_EQ(out, (std::vector<std::string>{"abc"}));

    EXPECT_EQ(cStringUtil::toSetInt("3,1,3"), (std::set<int>{1, 3}));
    EXPECT_EQ(cStringUtil::toSetInt("x,5"), (std::set<int>{0, 5}));
    EXPECT_EQ(cStringUtil::toString({}), "");
    EXPECT_EQ(cStringUtil::toString({-2, 10, 3}), "-2,3,10");

    std::string s = "  \t pad \n";
    EXPECT_EQ(cStringUtil::trim(s), "pad");
    EXPECT_EQ(s, "  \t pad \n");   // trim works on a copy
    EXPECT_EQ(cStringUtil::ltrim(s), "pad \n");
    EXPECT_EQ(cStringUtil::rtrim(s), "pad");
}

} // namespace
