// The checked formatter: texts from the tables and the server are data, filled only when their
// conversions are exactly the caller's arguments.
#include "Classes/core/cTextFormat.h"
#include "Classes/core/VUMPString.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(TextFormat, FillsMatchingConversions) {
    EXPECT_EQ(cTextFormat::formatText("Downloading %d/%d", 3, 5), "Downloading 3/5");
    EXPECT_EQ(cTextFormat::formatText("%s won %s coins", std::string("Ann"), "1,000"), "Ann won 1,000 coins");
    EXPECT_EQ(cTextFormat::formatText("100%% sure, %u left", 7u), "100% sure, 7 left");
    EXPECT_EQ(cTextFormat::formatText("[%5s|%-4d|%05.1f]", "ab", 42, 3.14159), "[   ab|42  |003.1]");
    EXPECT_EQ(cTextFormat::formatText("%x %X %o %c", 255, 255u, 8, 'z'), "ff FF 10 z");
    EXPECT_EQ(cTextFormat::formatText("%ld and %lld", 5L, 6LL), "5 and 6");
    // A negative int under an unsigned conversion prints as a 32-bit argument would.
    EXPECT_EQ(cTextFormat::formatText("%u %x", -1, -1), "4294967295 ffffffff");
    EXPECT_EQ(cTextFormat::formatText("%d", INT_MIN), "-2147483648");
    EXPECT_EQ(cTextFormat::formatText("%.3s", "abcdef"), "abc");
    EXPECT_EQ(cTextFormat::formatText("plain"), "plain");
    EXPECT_EQ(cTextFormat::formatText("%d", true), "1");
}

TEST(TextFormat, HostileTextsFallBackToThePackagedText) {
    const char* packaged = "Level %d reached";
    struct Case { const char* text; };
    const Case hostile[] = {
        {"%n%n%n"},          // writes through a pointer
        {"%s%s%s%s"},        // reads four texts from one integer
        {"%d %d"},           // one conversion too many
        {"no number"},       // one too few
        {"%s"},              // wrong kind
        {"%f"},              // wrong kind
        {"%p"},
        {"%*d"},             // width taken from the arguments
        {"%.*d"},
        {"%1$d"},            // positional
        {"%99999d"},         // absurd width
        {"%.99999d"},
        {"%ld%"},            // unfinished
        {"%"},
        {"%ls"},
        {"%hhs"},
        {"%lf%lc"},
        {"%y"},
        {"%'d"},
    };
    for (const Case& c : hostile) {
        EXPECT_FALSE(cTextFormat::matchesArgs(c.text, 7)) << c.text;
        EXPECT_EQ(cTextFormat::format(c.text, packaged, 7), "Level 7 reached") << c.text;
    }
}

TEST(TextFormat, WithoutAUsableTextTheArgumentsAreAppended) {
    EXPECT_EQ(cTextFormat::format("Gift from %s: %n", "also %q", "Bo", 3), "Gift from %s: %n Bo 3");
    EXPECT_EQ(cTextFormat::format(nullptr, "%s%s", 1.5), "%s%s 1.5");
    EXPECT_EQ(cTextFormat::format(nullptr, nullptr, "x", -2), "x -2");
    EXPECT_EQ(cTextFormat::formatText("", 4), "4");
}

TEST(TextFormat, AMismatchOrAnEmptyTextIsLoggedOnceByName) {
    eng::ScopedLogCapture log;
    EXPECT_EQ(cTextFormat::formatNamed("UI 9001", "Rank %s", nullptr, 5), "Rank %s 5");
    EXPECT_EQ(cTextFormat::formatNamed("UI 9001", "Rank %s", nullptr, 5), "Rank %s 5");
    EXPECT_EQ(cTextFormat::formatNamed("UI 9002", "Rank %d", "Rank %s", "x"), "Rank x");
    EXPECT_EQ(cTextFormat::formatNamed("UI 9003", "Rank %d", nullptr, 5), "Rank 5");
    int mismatches = 0;
    for (const std::string& line : log.lines())
        if (line.find("[text] format mismatch UI 9001") != std::string::npos) ++mismatches;
    EXPECT_EQ(mismatches, 1);
    EXPECT_TRUE(log.contains("[text] format mismatch UI 9001 \"Rank %s\" given (int)"));
    // The downloaded text is at fault even when the packaged one stands in.
    EXPECT_TRUE(log.contains("[text] format mismatch UI 9002 \"Rank %d\" given (text)"));
    EXPECT_FALSE(log.contains("UI 9003"));

    // A text asked for that the tables do not have.
    EXPECT_STREQ(VUMPString::Get(99999), "");
    EXPECT_STREQ(VUMPString::GetPetString(99999), "");
    EXPECT_TRUE(log.contains("[text] empty UI 99999"));
    EXPECT_TRUE(log.contains("[text] empty pet 99999"));
    // Its mismatch line is the table's "empty" line, not a second one.
    EXPECT_EQ(VUMPString::FormatPet(99999, 3), "3");
    EXPECT_FALSE(log.contains("format mismatch pet 99999"));
}

// Texts from downloads and replies can each be a mismatch of their own: what is remembered to
// log each line once is dropped at its cap rather than kept growing, so a line comes again then.
TEST(TextFormat, TheLinesRememberedForLoggingOnceAreCapped) {
    eng::ScopedLogCapture log;
    auto count = [&log](const std::string& text) {
        int n = 0;
        for (const std::string& line : log.lines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    };
    (void)cTextFormat::formatNamed("UI 9100", "Coins %s", nullptr, 7);
    (void)cTextFormat::formatNamed("UI 9100", "Coins %s", nullptr, 7);
    EXPECT_EQ(count("[text] format mismatch UI 9100"), 1);
    for (int i = 0; i < 4096; ++i)
        (void)cTextFormat::formatNamed("notice", ("From outside " + std::to_string(i) + " %s").c_str(), nullptr, 1);
    (void)cTextFormat::formatNamed("UI 9100", "Coins %s", nullptr, 7);
    EXPECT_EQ(count("[text] format mismatch UI 9100"), 2);
}

TEST(TextFormat, BufferFormIsBoundedAndKeepsCharactersWhole) {
    char buf[8] = {0};
    size_t n = cTextFormat::formatTo(buf, sizeof buf, "%s!", nullptr, "\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80");
    EXPECT_EQ(n, 6u);
    EXPECT_STREQ(buf, "\xea\xb0\x80\xea\xb0\x80");
    char big[64];
    cTextFormat::formatTo(big, sizeof big, "%s\nfile(%s)\nerrorCode(%d)", nullptr, "Failed", "a.png", 3);
    EXPECT_STREQ(big, "Failed\nfile(a.png)\nerrorCode(3)");
}

TEST(TextFormat, WideValuesAreNotTruncated) {
    std::string longText(300, 'x');
    EXPECT_EQ(cTextFormat::formatText("<%s>", longText), "<" + longText + ">");
    EXPECT_EQ(cTextFormat::formatText("%255d", 1).size(), 255u);
    EXPECT_EQ(cTextFormat::formatText("%.255f", 1e300).size(), 301u + 1u + 255u);
}

} // namespace
