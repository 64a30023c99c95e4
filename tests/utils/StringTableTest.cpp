// String tables: the CSV rules, the packaged fallback, the patch-off switch and the side tables.
#include "UtilsTestSupport.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

using utiltest::Member;
using namespace std::string_literals;

namespace {

// Added to the archives below so that opening them shows no assert box about a missing care table.
const Member kCare = {"gamedata/s_caresystem.json", "{}", true};

// The length is passed on its own, so input with zero bytes inside arrives whole. The rows are
// copied into plain strings and compared by content.
std::vector<std::string> parse(const std::string& bytes) {
    VUMPString::Table t;
    VUMPString::Parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), t);
    return std::vector<std::string>(t.begin(), t.end());
}

TEST(StringTableParse, CsvRules) {
    using V = std::vector<std::string>;
    // CR LF ends a row, and an empty line is still a row; otherwise "three" would move from number
    // 2 to number 1.
    EXPECT_EQ(parse("\"one\"\r\n\r\n\"three\"\r\n"), (V{"one", "", "three"}));
    // A UTF-8 byte order mark in front of the first quote is skipped.
    EXPECT_EQ(parse("\xef\xbb\xbf\"one\"\r\n\"two\"\r\n"), parse("\"one\"\r\n\"two\"\r\n"));
    // Inner quotes are kept as they are, because the text runs up to the last quote of its line.
    EXPECT_EQ(parse("\"say \"hi\" now\"\r\n"), (V{"say \"hi\" now"}));
    // A last line without CR LF is dropped, even though its quotes are complete.
    EXPECT_EQ(parse("\"one\"\r\n\"no line end\""), (V{"one"}));
    // The s suffix keeps the zero byte in the input; the text ends in front of it.
    EXPECT_EQ(parse("\"cut\0here\"\r\n"s), (V{"cut"}));
    // A row without its closing quote becomes empty but keeps its place, so "next" is still number
    // 1.
    EXPECT_EQ(parse("\"unclosed\r\n\"next\"\r\n"), (V{"", "next"}));
    EXPECT_EQ(parse("\"\"\r\n\"x\"\r\n"), (V{"", "x"}));
    EXPECT_EQ(parse("\"\r\n\"x\"\r\n"), (V{"", "x"}));   // a lone quote is no text
    EXPECT_EQ(parse("\"a\"\n\"b\"\r\n"), (V{"a\"\n\"b"}));   // LF alone does not end a line
    // Input without a quote gives no rows, not even an empty one.
    EXPECT_EQ(parse("no quote at all\r\n"), V{});
    EXPECT_EQ(parse(""), V{});
    EXPECT_EQ(parse("\"\r\n"), (V{""}));
    EXPECT_EQ(parse("\"a\"\r\n\r\n"), (V{"a", ""}));
    EXPECT_EQ(parse("\"%d of %d\"\r\n"), (V{"%d of %d"}));   // texts stay exactly as read
}

// The fixture starts with four packaged rows, no archive and the switch at 0. Tables stay loaded
// across archives, so they are dropped before and after each test.
class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        packaged.write("string_en/string.csv",
                       "\"packaged 0\"\r\n\"packaged 1\"\r\n\"packaged 2\"\r\n\"Level %d of %d\"\r\n");
        eng::FileUtils::getInstance()->setSearchPaths({packaged.path()});
        g_Config.setLaugauge("en");
        g_Config.initLanguageType();
        g_Setting.SetPatchSwitch(0);
        VUMPString::ResetForTest();
        utiltest::closeArchive();
    }
    void TearDown() override {
        VUMPString::ResetForTest();
        utiltest::closeArchive();
        g_Setting.SetPatchSwitch(0);
        eng::FileUtils::destroyInstance();
    }
    utiltest::ScratchDir packaged;
};

TEST_F(StringTableTest, PackagedTextsShowBeforeTheArchive) {
    EXPECT_STREQ(VUMPString::Get(0), "packaged 0");
    EXPECT_STREQ(VUMPString::Get(3), "Level %d of %d");
    // Numbers outside the table, here below 0 and just past row 3, give an empty string and never
    // null.
    EXPECT_STREQ(VUMPString::Get(-1), "");
    EXPECT_STREQ(VUMPString::Get(4), "");
    // The side tables have no packaged copy here, so they are empty until an archive is open.
    EXPECT_EQ(VUMPString::GetDailyMissionSize(), 0);
    EXPECT_STREQ(VUMPString::GetPetString(0), "");

    // The archive arrives: the main table is loaded at the next call, the side tables too.
    ASSERT_TRUE(utiltest::openArchive({kCare,
        {"gamedata/string.csv", "\"main 0\"\r\n\r\n\"main 2\"\r\n", true},
        {"gamedata/s_dailymission.txt", "\"d0\"\r\n\"d1\"\r\n\"d2\"\r\n", true},
        {"gamedata/s_petstring.txt", "\"pet %s got %d\"\r\n", true},
        {"gamedata/s_gameupdate.txt", "\"201401010000\"\r\n", true},
        {"gamedata/s_tutorial.txt", "\"tap\"\r\n", true},
        {"gamedata/s_mission.txt", "\"m0\"\r\n\"m1\"\r\n", true}}));
    // The earlier calls found no archive, and that was not remembered as a final answer: the next
    // call looks again and loads the table.
    EXPECT_STREQ(VUMPString::Get(0), "main 0");
    EXPECT_STREQ(VUMPString::Get(1), "packaged 1");   // empty line: the packaged text shows through
    EXPECT_STREQ(VUMPString::Get(2), "main 2");
    EXPECT_STREQ(VUMPString::Get(3), "Level %d of %d");   // beyond the main table
    // Neither table has a row 99, so the answer is empty.
    EXPECT_STREQ(VUMPString::Get(99), "");
    EXPECT_EQ(VUMPString::GetDailyMissionSize(), 3);
    EXPECT_STREQ(VUMPString::GetDailyMissionString(2), "d2");
    EXPECT_STREQ(VUMPString::GetDailyMissionString(3), "");
    EXPECT_STREQ(VUMPString::GetUpdateString(0), "201401010000");
    EXPECT_STREQ(VUMPString::GetTutorialString(0), "tap");
    EXPECT_STREQ(VUMPString::GetMissionString(1), "m1");
    EXPECT_STREQ(VUMPString::GetMissionString(-1), "");
    EXPECT_EQ(VUMPString::FormatPet(0, "Coco", 12), "pet Coco got 12");
}

TEST_F(StringTableTest, PointersStayValidAndTablesAreNotReloaded) {
    ASSERT_TRUE(utiltest::openArchive({kCare, {"gamedata/string.csv", "\"first\"\r\n", true}}));
    const char* p = VUMPString::Get(0);
    ASSERT_STREQ(p, "first");
    ASSERT_TRUE(utiltest::openArchive({kCare, {"gamedata/string.csv", "\"second\"\r\n", true}}));
    // The addresses are compared, not the texts: the loaded table must stay in place, since
    // callers keep such pointers.
    EXPECT_EQ(VUMPString::Get(0), p);   // a patch takes effect at the next start
    VUMPString::Table other;
    // Loading into another table again and again must not move or overwrite the text that p points
    // to.
    for (int i = 0; i < 100; ++i) VUMPString::LoadByPatchData("gamedata/string.csv", other);
    EXPECT_STREQ(p, "first");
}

TEST_F(StringTableTest, PatchOffUsesOnlyThePackagedTable) {
    ASSERT_TRUE(utiltest::openArchive({kCare, {"gamedata/string.csv", "\"main 0\"\r\n", true}}));
    // 4096 switches the archive's table off although it is open. 4095, one less and with all lower
    // bits set, leaves it in use.
    g_Setting.SetPatchSwitch(4096);
    EXPECT_STREQ(VUMPString::Get(0), "packaged 0");
    g_Setting.SetPatchSwitch(4095);
    EXPECT_STREQ(VUMPString::Get(0), "main 0");   // the switch is read at every call
}

TEST_F(StringTableTest, HostileFormatTextFallsBackToThePackagedText) {
    // The downloaded table's text 3 asks for texts and writes through %n; the caller passes two ints.
    ASSERT_TRUE(utiltest::openArchive({kCare,
        {"gamedata/string.csv", "\"\"\r\n\"\"\r\n\"\"\r\n\"%s%s%s%n level\"\r\n\"%d %s %d\"\r\n", true}}));
    // Get hands out the raw text; the check against the arguments happens in Format.
    EXPECT_STREQ(VUMPString::Get(3), "%s%s%s%n level");
    // %s does not fit an int, so the downloaded text is refused and the packaged "Level %d of %d",
    // which takes two ints, is filled in.
    EXPECT_EQ(VUMPString::Format(3, 4, 9), "Level 4 of 9");
    // No packaged text 4: the downloaded text is shown as it stands, with the numbers after it.
    EXPECT_EQ(VUMPString::Format(4, 4, 9), "%d %s %d 4 9");
    // Row 0 is empty in the downloaded table, so Format falls through to the packaged text just as
    // Get does.
    EXPECT_EQ(VUMPString::Format(0), "packaged 0");
}

// A table stored in the storage root (a download or a patch) shadows the packaged one of its name;
// every text is asked for by its row, so it is taken only when it has the packaged rows and a text
// wherever the packaged table has one.
TEST_F(StringTableTest, AStoredTableIsTakenOnlyWhenItIsWhole) {
    // This replaces the fixture's table by one of five rows in which row 2 has no text, so the
    // cases can treat that row differently from the others.
    packaged.write("string_en/string.csv",
                   "\"packaged 0\"\r\n\"packaged 1\"\r\n\r\n\"Level %d of %d\"\r\n\"packaged 4\"\r\n");
    utiltest::ScratchDir stored;
    eng::FileUtils::getInstance()->setWritablePath(stored.path());
    // The storage root comes first, so its file is found before the packaged one of the same name.
    eng::FileUtils::getInstance()->setSearchPaths({stored.path(), packaged.path()});
    std::string noise;
    // A fixed start value gives the same 3000 bytes on each run. The shift takes higher bits,
    // because the low bits of such a generator repeat quickly.
    for (unsigned x = 7, i = 0; i < 3000; ++i) noise += static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
    // A table needs five rows and a text in rows 0, 1, 3 and 4; row 2 may hold anything. Spaces,
    // tabs and ideographic spaces count as no text. A zero byte in a needed row is refused even
    // when text remains in front of it: "sto" is not empty, but the row was cut. A second column
    // is refused because a text runs to the last quote and would read as stored 0","zero, while
    // the comma after "hi" belongs to one text.
    const struct {
        const char* what;
        std::string table;
        bool taken;
    } cases[] = {
        {"whole, in other words", "\"stored 0\"\r\n\"stored 1\"\r\n\r\n\"Stage %d of %d\"\r\n\"stored 4\"\r\n", true},
        {"whole, with a text where the packaged row has none",
         "\"stored 0\"\r\n\"stored 1\"\r\n\"stored 2\"\r\n\"Stage %d of %d\"\r\n\"stored 4\"\r\n", true},
        {"empty", "", false},
        {"random bytes", noise, false},
        {"texts without quotes", "stored 0\r\nstored 1\r\n\r\nStage %d of %d\r\nstored 4\r\n", false},
        {"rows removed", "\"stored 0\"\r\n\"stored 1\"\r\n\r\n", false},
        {"a row added", "\"stored 0\"\r\n\"stored 1\"\r\n\r\n\"Stage %d of %d\"\r\n\"stored 4\"\r\n\"5\"\r\n", false},
        {"a text emptied", "\"stored 0\"\r\n\r\n\r\n\"Stage %d of %d\"\r\n\"stored 4\"\r\n", false},
        {"a text cut by a zero byte", "\"stored 0\"\r\n\"sto\0red 1\"\r\n\r\n\"Stage %d of %d\"\r\n\"stored 4\"\r\n"s, false},
        {"every text cut after three bytes",
         "\"sto\0red 0\"\r\n\"sto\0red 1\"\r\n\r\n\"Sta\0ge %d of %d\"\r\n\"sto\0red 4\"\r\n"s, false},
        {"a zero byte where the packaged row has no text",
         "\"stored 0\"\r\n\"stored 1\"\r\n\"\0\"\r\n\"Stage %d of %d\"\r\n\"stored 4\"\r\n"s, true},
        {"a text left blank", "\"stored 0\"\r\n\"  \t \"\r\n\r\n\"Stage %d of %d\"\r\n\"stored 4\"\r\n", false},
        {"a text of ideographic spaces",
         "\"stored 0\"\r\n\"\xE3\x80\x80\xE3\x80\x80\"\r\n\r\n\"Stage %d of %d\"\r\n\"stored 4\"\r\n", false},
        {"a blank where the packaged row has no text",
         "\"stored 0\"\r\n\"stored 1\"\r\n\"  \"\r\n\"Stage %d of %d\"\r\n\"stored 4\"\r\n", true},
        {"a second column", "\"stored 0\",\"zero\"\r\n\"stored 1\"\r\n\r\n\"Stage %d of %d\"\r\n\"stored 4\"\r\n", false},
        {"a second column after a blank",
         "\"stored 0\" , \"\"\r\n\"stored 1\"\r\n\r\n\"Stage %d of %d\"\r\n\"stored 4\"\r\n", false},
        {"inner quotes before a comma, one column",
         "\"stored 0\"\r\n\"Say \"hi\", then go\"\r\n\r\n\"Stage %d of %d\"\r\n\"stored 4\"\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stored.write("string_en/string.csv", c.table);
        // Without the reset the table of the previous case would still answer and the new file
        // would not be read.
        VUMPString::ResetForTest();
        eng::ScopedLogCapture logs;
        // Rows 0, 3 and 4 are read by three different calls and must all come from the same table:
        // it is taken whole or not at all, never row by row.
        EXPECT_STREQ(VUMPString::Get(0), c.taken ? "stored 0" : "packaged 0");
        EXPECT_EQ(VUMPString::Format(3, 4, 9), c.taken ? "Stage 4 of 9" : "Level 4 of 9");
        EXPECT_STREQ(VUMPString::GetFixedString(4), c.taken ? "stored 4" : "packaged 4");
        size_t told = 0;
        for (const std::string& line : logs.lines())
            if (line.find("[text] string_en/string.csv: the stored table") != std::string::npos) ++told;
        // Three lookups were made, but a refused table is reported only by the first; a table that
        // was taken is not reported.
        EXPECT_EQ(told, c.taken ? 0u : 1u) << "said once";
    }
}

TEST_F(StringTableTest, MissingPackagedFileIsRetried) {
    eng::FileUtils::getInstance()->setSearchPaths({"/nonexistent-zunk/"});
    // A missing file gives an empty text and is not remembered, unlike a loaded table, so the next
    // call finds the file once the search path is right.
    EXPECT_STREQ(VUMPString::GetFixedString(0), "");
    eng::FileUtils::getInstance()->setSearchPaths({packaged.path()});
    EXPECT_STREQ(VUMPString::GetFixedString(0), "packaged 0");
}

} // namespace
