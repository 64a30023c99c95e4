// Store-path files, the sound lookup, random ranges, view coordinates, deadlines and the key file.
#include "UtilsTestSupport.h"

#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cKeyFile.h"
#include "engine/director/GLView.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(FileUtil, StorePathFiles) {
    utiltest::ScratchDir store;
    // The store path is shared by the whole process, so the test sets it back to "" at the end.
    cFileUtil::SetStorePath(store.path());
    EXPECT_EQ(cFileUtil::GetStorePath(), store.path());
    std::string out;
    cFileUtil::AppendStorePath("setting.json", out);
    // The name is simply appended, so the store path has to bring its own closing slash.
    EXPECT_EQ(out, store.path() + "setting.json");
    // With an empty name the path would be the store directory itself, which exists; it must still
    // count as no file.
    EXPECT_FALSE(cFileUtil::IsExistStorePath(""));
    EXPECT_FALSE(cFileUtil::IsExistStorePath("setting.json"));
    store.write("setting.json", "{}");
    EXPECT_TRUE(cFileUtil::IsExistStorePath("setting.json"));
    // Empty names must not remove anything: neither the directory nor the file in it, as the next
    // check shows.
    cFileUtil::removeStorePath("");
    cFileUtil::remove("");
    EXPECT_TRUE(cFileUtil::IsExistStorePath("setting.json"));
    cFileUtil::removeStorePath("setting.json");
    EXPECT_FALSE(cFileUtil::IsExistStorePath("setting.json"));
    std::string full = store.write("x.bin", "1");
    cFileUtil::remove(full);
    EXPECT_FALSE(cFileUtil::IsExistStorePath("x.bin"));
    // The format has a %n with no matching argument, so formatting it would be undefined. The call
    // relies on saveLog not acting on the format.
    cFileUtil::saveLog("%s %n", "ignored");
    cFileUtil::saveFile("dump.txt", "ignored");
    // saveFile leaves nothing in the store either.
    EXPECT_FALSE(cFileUtil::IsExistStorePath("dump.txt"));
    cFileUtil::SetStorePath("");
}

TEST(FileUtil, SoundLookupPrefersDownloadsAndRemembersTheFirstAnswer) {
    utiltest::ScratchDir store, packaged;
    packaged.write("sound/btn.ogg", "p");
    packaged.write("sound/pop.ogg", "p");
    // btn exists as a download and as a packaged file, pop only as a packaged one, so the two
    // lookups below take different ways.
    store.write("sound_en/btn.ogg", "d");
    eng::FileUtils::getInstance()->setSearchPaths({packaged.path()});
    cFileUtil::SetStorePath(store.path());
    // Answers are remembered per sound, so those of earlier tests have to go before the first
    // lookup.
    cFileUtil::clearSoundPathCache();
    g_Config.setLaugauge("en");
    g_Config.initLanguageType();

    // With the language set to en, the download is looked for in sound_en and comes before the
    // packaged sound.
    EXPECT_EQ(cFileUtil::getSoundFilePath("btn"), store.path() + "sound_en/btn.ogg");
    EXPECT_EQ(cFileUtil::getSoundFilePath("pop"), packaged.path() + "sound/pop.ogg");
    store.write("sound_en/pop.ogg", "downloaded later");
    // The first answer for pop was remembered, so a file that arrives later is not seen until
    // clearSoundPathCache is called.
    EXPECT_EQ(cFileUtil::getSoundFilePath("pop"), packaged.path() + "sound/pop.ogg");
    // This lookup takes the name with its folder and does not consider downloads: btn has one, yet
    // the packaged file is returned.
    EXPECT_EQ(cFileUtil::getSoundFilePathLocalFullPath("sound/btn"), packaged.path() + "sound/btn.ogg");
    // Missing everywhere: still asked for by the relative name, never "".
    EXPECT_EQ(cFileUtil::getSoundFilePath("E_POPUP"), "sound/E_POPUP.ogg");
    EXPECT_EQ(cFileUtil::getSoundFilePathLocal("E_POPUP"), "sound/E_POPUP.ogg");
    EXPECT_EQ(cFileUtil::getSoundFilePathLocalFullPath("sound_line/V_X"), "sound_line/V_X.ogg");
    // Remembered paths point into the directories of this test and must not answer a later one.
    cFileUtil::clearSoundPathCache();
    cFileUtil::SetStorePath("");
    eng::FileUtils::destroyInstance();
}

TEST(Random, RangesFromThePinnedSeam) {
    // A fixed seed makes the draws the same on each run, so the check that both ends turn up
    // cannot fail by chance.
    eng::Random::srand48(12345);
    bool low = false, high = false;
    for (int i = 0; i < 5000; ++i) {
        EXPECT_EQ(RandomIntRange(5, 5), 5);
        int v = RandomIntRange(0, 9);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        // Both bounds belong to the range, so 0 and 9 must each appear at least once in 5000
        // draws.
        low = low || v == 0;
        high = high || v == 9;
        float f = RandomFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        float r = RandomFloatRange(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
        // The range holds 4294967296 values, one more than a 32-bit unsigned number can hold, so a
        // span worked out in int would overflow.
        int wide = RandomIntRange(INT_MIN, INT_MAX);   // no overflow on the widest range
        (void)wide;
    }
    EXPECT_TRUE(low && high);
    // The same seed replays the same draws.
    eng::Random::srand48(99);
    int a = RandomIntRange(0, 1000);
    eng::Random::srand48(99);
    EXPECT_EQ(RandomIntRange(0, 1000), a);
}

TEST(ViewCoord, DesignRectangleToViewPixels) {
    eng::GLView* view = eng::GLView::getInstance();
    view->setFrameSize(1080, 1920);
    // The smaller scale wins: 1080 / 480 = 2.25 against 1920 / 800 = 2.4. The height then takes
    // 800 * 2.25 = 1800 pixels, and half of the remaining 120 is the margin of 60.
    view->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::SHOW_ALL);
    view->setContentScaleFactor(1);
    // Show-all: scale 2.25, the design area letterboxed by 60 pixels at top and bottom.
    eng::Rect r = getOriginalCoord(eng::Rect(200, 360, 80, 80));
    // The width is filled completely, so x has no margin: 200 * 2.25 = 450.
    EXPECT_FLOAT_EQ(r.origin.x, 450);
    // This is 870. The rectangle is centred in the design area (360 + 80 + 360 = 800), so y is the
    // same whether measured from the top or from the bottom.
    EXPECT_FLOAT_EQ(r.origin.y, 360 * 2.25f + 60);
    EXPECT_FLOAT_EQ(r.size.width, 180);
    EXPECT_FLOAT_EQ(r.size.height, 180);
    // Results are divided by the content scale: the margin of 60 becomes 30 and the full width of
    // 1080 becomes 540.
    view->setContentScaleFactor(2);
    r = getOriginalCoord(eng::Rect(0, 0, 480, 800));
    EXPECT_FLOAT_EQ(r.origin.y, 30);
    EXPECT_FLOAT_EQ(r.size.width, 540);
    // The view is shared, so the scale goes back to 1 for later tests.
    view->setContentScaleFactor(1);
}

TEST(Deadline, RemainingSeconds) {
    // The clock stands still at this second, so the differences below are exact.
    eng::Clock::setFixed(1000000);
    EXPECT_EQ(getRemainSec(0), 0u);
    // The result is unsigned, so a deadline one second in the past has to be caught before the
    // subtraction; otherwise it would wrap to a huge number.
    EXPECT_EQ(getRemainSec(999999), 0u);
    EXPECT_EQ(getRemainSec(1000000), 0u);
    EXPECT_EQ(getRemainSec(1003600), 3600u);
    // Other tests need the running clock again.
    eng::Clock::reset();
}

class KeyFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        cKeyFile::sharedKeyFile()->clear();
        eng::FileUtils::destroyInstance();
    }
    // 1024 hex digits give 512 key bytes, each of them 0xAA.
    static std::string validKey() { return std::string(1024, 'a'); }
};

TEST_F(KeyFileTest, ThePackagedDevelopmentKeyLoads) {
    // The build places the development key among the packaged resources.
    eng::FileUtils::getInstance()->setSearchPaths({std::string(ZUNK_BINARY_DIR) + "/resources/"});
    cKeyFile* k = cKeyFile::sharedKeyFile();
    k->clear();
    eng::ScopedLogCapture logs;
    // The cipher's table is emptied first, so hasKey below can only be true because load passed
    // the table on.
    cCustomEncrypt::setKeyTable(nullptr, 0);
    ASSERT_TRUE(k->load());
    EXPECT_TRUE(k->isLoaded());
    EXPECT_TRUE(cCustomEncrypt::hasKey());   // the cipher got the table
    std::string text = eng::FileUtils::getInstance()->getStringFromFile("keys.json");
    char word[16];
    // Eight lowercase digits with leading zeros, the form in which the key file must hold the word
    // for the search to succeed.
    std::snprintf(word, sizeof word, "0x%08x", k->getScrambleWord());
    EXPECT_NE(text.find(word), std::string::npos);
    char firstBytes[8];
    std::snprintf(firstBytes, sizeof firstBytes, "%02x%02x%02x", k->getPacketKey()[0], k->getPacketKey()[1],
                  k->getPacketKey()[2]);
    // A zero byte enciphered at offset 0 becomes the table's first byte.
    int len = 0;
    bool allocated = false;
    char* c = cCustomEncrypt::encryptWithOffset("\0", 1, 0, &len, &allocated);
    unsigned char raw[4] = {0};
    // The base64 text starts behind a prefix of three characters, and the single input byte must
    // come back as a single byte.
    ASSERT_EQ(base64_decode(c + 3, raw, 4), 1);
    EXPECT_EQ(raw[0], k->getPacketKey()[0]);
    // The six digits are looked for right behind the opening quote of packet_key, which ties the
    // start of the table to the start of the file's value.
    EXPECT_NE(text.find(std::string("\"packet_key\": \"") + firstBytes), std::string::npos);
    for (const std::string& line : logs.lines()) {
        // Skipping 0x also catches a log line that shows the bare digits.
        EXPECT_EQ(line.find(word + 2), std::string::npos) << line;
        EXPECT_EQ(line.find(firstBytes), std::string::npos) << line;
    }
}

TEST_F(KeyFileTest, MalformedFilesLoadNothingAndLogNoValues) {
    cKeyFile* k = cKeyFile::sharedKeyFile();
    k->clear();
    const std::string key = validKey();
    eng::ScopedLogCapture logs;
    // After the texts that are no JSON object, each row spoils one value: a key one byte short, a
    // key of full length ending in g, a word without 0x, a word of nine digits, the word as a
    // number (305419896 is 0x12345678) and a key that is not a string.
    const std::string bad[] = {
        "",
        "not json",
        "[]",
        R"({"packet_key": ")" + key.substr(2) + R"(", "scramble_word": "0x12345678"})",
        R"({"packet_key": ")" + key.substr(1) + R"(g", "scramble_word": "0x12345678"})",
        R"({"packet_key": ")" + key + R"(", "scramble_word": "12345678"})",
        R"({"packet_key": ")" + key + R"(", "scramble_word": "0x123456789"})",
        R"({"packet_key": ")" + key + R"(", "scramble_word": 305419896})",
        R"({"packet_key": 5, "scramble_word": "0x12345678"})",
    };
    // The message shows only the first 40 characters, since a key has over a thousand.
    for (const std::string& text : bad) EXPECT_FALSE(k->loadFromText(text)) << text.substr(0, 40);
    EXPECT_FALSE(k->isLoaded());
    EXPECT_EQ(k->getScrambleWord(), 0u);   // no key file on the search path either
    for (const std::string& line : logs.lines()) {
        // The key consists only of the letter a, so four in a row reveal any logged piece of it.
        EXPECT_EQ(line.find("aaaa"), std::string::npos) << line;
        EXPECT_EQ(line.find("12345678"), std::string::npos) << line;
    }
    // Upper and lower case digits are both accepted, and the failed attempts before do not stop a
    // good text from loading.
    ASSERT_TRUE(k->loadFromText(R"({"packet_key": ")" + key + R"(", "scramble_word": "0xA1b2C3d4"})"));
    EXPECT_EQ(k->getScrambleWord(), 0xA1B2C3D4u);
    // 511 is the last index, so the table was filled to its end.
    EXPECT_EQ(k->getPacketKey()[511], 0xAA);
}

} // namespace
