// The data the build packs for the local server, read the way the client reads it: the
// scrambled archive opened with the key file's word, its string table, balance table and side
// tables, and the scrambled configuration.
#include "UtilsTestSupport.h"

#include "Classes/core/cKeyFile.h"
#include "Classes/data/cBalanceTable.h"

#include <gtest/gtest.h>

namespace {

// SetUp follows the order the data depends on: key file, scramble word, archive, language, then
// fresh string tables. These are shared objects, so TearDown resets the tables, the archive, the
// key and the file lookup for the next test.
class PackedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string archive = std::string(ZUNK_CONTENT_DIR) + "/1.0.8/gamedata_en.bin";
        image = utiltest::readAll(archive);
        // The build packs the content before this test (the content target); without it the
        // packed data is what is broken.
        ASSERT_FALSE(image.empty()) << "no packed content at " << archive;
        // The key file is found through the search path, so this has to come before load.
        eng::FileUtils::getInstance()->setSearchPaths({std::string(ZUNK_BINARY_DIR) + "/resources/"});
        cKeyFile::sharedKeyFile()->clear();
        ASSERT_TRUE(cKeyFile::sharedKeyFile()->load());
        // Opening descrambles the image with this word, so it must be set first; with another word
        // the bytes would not read as a zip.
        cGameDataFile::sharedGameDataFile()->setScrambleWord(cKeyFile::sharedKeyFile()->getScrambleWord());
        ASSERT_TRUE(cGameDataFile::sharedGameDataFile()->openZipFromMemory(image.data(), image.size()));
        g_Config.setLaugauge("en");
        g_Config.initLanguageType();
        // With the switch at 4096 only the packaged table would be used, and the tests would never
        // look at the texts of the archive.
        g_Setting.SetPatchSwitch(0);
        // A string table once loaded is kept even when another archive is opened, so tables from
        // an earlier test have to be dropped here.
        VUMPString::ResetForTest();
    }
    void TearDown() override {
        VUMPString::ResetForTest();
        utiltest::closeArchive();
        cKeyFile::sharedKeyFile()->clear();
        eng::FileUtils::destroyInstance();
    }
    // As a member, the image lives until after TearDown has closed the archive.
    std::vector<unsigned char> image;
};

TEST_F(PackedDataTest, StringTableTextsTakeTheirCallersArguments) {
    EXPECT_EQ(VUMPString::Format(152, 3, 12), "Downloading updates 3/12");
    // The arguments stand for the types the callers pass: a string here, integers in the next
    // group. Each loop covers the rows that share one list of arguments, so a changed placeholder
    // in a row fails with its number.
    for (int n : {0, 1, 2}) EXPECT_TRUE(cTextFormat::matchesArgs(VUMPString::Get(n), "text")) << n;
    for (int n : {12, 13, 87, 181, 249, 250, 255, 321, 486, 505, 506, 507, 508, 574, 575, 595, 620, 621, 622, 658})
        EXPECT_TRUE(cTextFormat::matchesArgs(VUMPString::Get(n), 1)) << n;
    // These rows receive a number already written out with separators, so their placeholder must
    // be one for text, not for an integer.
    for (int n : {554, 555}) EXPECT_TRUE(cTextFormat::matchesArgs(VUMPString::Get(n), "1,234")) << n;
    for (int n : {20, 21, 152, 619, 624}) EXPECT_TRUE(cTextFormat::matchesArgs(VUMPString::Get(n), 1, 2)) << n;
    for (int n : {190, 193}) EXPECT_TRUE(cTextFormat::matchesArgs(VUMPString::Get(n), 1, "x")) << n;
    for (int n : {184}) EXPECT_TRUE(cTextFormat::matchesArgs(VUMPString::Get(n), "a", "b")) << n;
    for (int n : {234, 634}) EXPECT_TRUE(cTextFormat::matchesArgs(VUMPString::Get(n), "a", 1, 2)) << n;
    // Order counts as well as type: two strings first, then two integers.
    EXPECT_TRUE(cTextFormat::matchesArgs(VUMPString::Get(235), "a", "b", 1, 2));
    EXPECT_TRUE(cTextFormat::matchesArgs(VUMPString::Get(614), 1, 2, 3, 4));
    for (int n : {615, 616, 617, 630, 631, 632, 633}) EXPECT_TRUE(cTextFormat::matchesArgs(VUMPString::Get(n), 1, 2, 3)) << n;
    for (int n : {269}) EXPECT_TRUE(cTextFormat::matchesArgs(VUMPString::Get(n), "a", 3)) << n;
    // An empty string is still an argument, so these rows need one text placeholder.
    for (int n : {275, 277, 279, 290, 317, 532, 533, 534, 535, 578, 579})
        EXPECT_TRUE(cTextFormat::matchesArgs(VUMPString::Get(n), "")) << n;
    // Every game type has a name, and texts without arguments need no formatting at all.
    for (int n : {110, 111, 112, 113, 114, 115, 116, 214, 120, 232, 121, 241, 247, 248, 251, 265, 337, 338, 351,
                  353, 354, 373, 377, 383, 392, 401, 409, 414, 416, 426, 458, 460, 468, 490, 510, 524, 536, 543,
                  564, 612, 34, 83, 93, 97, 98, 99, 143, 145, 146, 150, 151, 153, 156, 165, 187, 188, 196, 212, 239,
                  376, 384, 385, 386, 387, 388, 389, 565, 602, 618, 623})
        EXPECT_TRUE(cTextFormat::matchesArgs(VUMPString::Get(n))) << n << ": " << VUMPString::Get(n);
}

TEST_F(PackedDataTest, PackagedFallbackEqualsTheShippedTable) {
    // Get prefers the table of the archive and GetFixedString reads the packaged one, so a text
    // changed in only one of them is caught. The first differing row ends the test and is named.
    for (int n = 0; n < 640; ++n) ASSERT_STREQ(VUMPString::Get(n), VUMPString::GetFixedString(n)) << n;
    // Two missing tables would both answer "" and pass the loop, so one row is required to have a
    // text.
    EXPECT_STRNE(VUMPString::GetFixedString(196), "");
}

TEST_F(PackedDataTest, BalanceRowForEveryGameType) {
    cBalanceTable t;
    t.init();
    // Types 1 to 40 each need a row with a positive score_unit, and 41 must have none. A new game
    // type needs both a row in the table and higher limits here.
    for (int type = 1; type <= 40; ++type) {
        const cBalanceTable::sBalanceData* row = t.getData(type);
        ASSERT_NE(row, nullptr) << type;
        EXPECT_GT(row->score_unit, 0) << type;
    }
    EXPECT_EQ(t.getData(41), nullptr);
}

TEST_F(PackedDataTest, SideTablesAndConfiguration) {
    EXPECT_GT(VUMPString::GetDailyMissionSize(), 0);
    // The row takes the name first and then the amount, so 7, "Coco" and 30 give the sentence
    // below.
    EXPECT_EQ(VUMPString::FormatPet(7, "Coco", 30), "Coco brought you coins: 30!");
    // Row 5 * 40 + 2 = 202 has no text, and the answer is an empty string, not null.
    EXPECT_STREQ(VUMPString::GetUpdateString(5 * 40 + 2), "");

    std::vector<unsigned char> scrambled = utiltest::readAll(std::string(ZUNK_CONTENT_DIR) + "/config.bin");
    ASSERT_FALSE(scrambled.empty());
    unsigned long size = 0;
    // The configuration lies outside the archive but is scrambled with the same word, so unpack
    // relies on the word set in SetUp. The text is copied out and the buffer freed before it is
    // parsed.
    unsigned char* plain = cGameDataFile::sharedGameDataFile()->unpack(scrambled.data(), scrambled.size(), &size);
    std::string text(reinterpret_cast<char*>(plain), size);
    delete[] plain;
    // A configuration of its own keeps g_Config, which the string lookups use, out of this test.
    cConfig cfg;
    // Both platform questions are answered by lambdas, so the result does not depend on the
    // machine. The second one hands over a local address and returns true.
    cfg.setPlatformAnswers({[] { return false; }, [](std::string& out) {
                                out = "http://127.0.0.1:1/game/";
                                return true;
                            }});
    cfg.setLaugauge("en");
    cfg.initLanguageType();
    // load returns 0 on success.
    EXPECT_EQ(cfg.load(text, 1, 68), 0);
    EXPECT_FALSE(cfg.getPatchUrl().empty());
    EXPECT_FALSE(cfg.getNotifyUrl().empty());
}

} // namespace
