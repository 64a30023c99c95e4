// The scrambled in-memory archive: position-keyed XOR, the index by file name, and damaged or
// hostile archives giving no data rather than undefined bytes.
#include "UtilsTestSupport.h"

#include "engine/platform/MessageBox.h"

#include <gtest/gtest.h>

#include <cstring>

using utiltest::Member;

namespace {

// Archives here carry this member because opening one without it adds an assert box to the message
// box history, as MissingCareTableShowsTheAssertBoxAndStillOpens checks.
const Member kCare = {"gamedata/s_caresystem.json", "{}", true};

// The reader and the message box history outlive a single test, so SetUp empties the history and
// TearDown closes the archive. Without both, a count of boxes or a lookup in one test would depend
// on the tests run before it.
class GameDataFileTest : public ::testing::Test {
protected:
    void SetUp() override { eng::clearMessageBoxHistory(); }
    void TearDown() override { utiltest::closeArchive(); }
    cGameDataFile* file() { return cGameDataFile::sharedGameDataFile(); }
};

// Offset of the first occurrence of needle in hay.
size_t find(const std::vector<unsigned char>& hay, const std::string& needle) {
    auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end());
    // A missing needle gives npos, so callers assert on the result before they do arithmetic with
    // it.
    return it == hay.end() ? std::string::npos : static_cast<size_t>(it - hay.begin());
}

// Writes v low byte first, the order used in zip headers: 0x7FFFFFF0 is stored as F0 FF FF 7F.
// There is no bounds check, so at + 3 must lie inside b.
void put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

TEST_F(GameDataFileTest, XorIsPositionKeyedFromAnyStart) {
    const uint32_t w = 0x44332211u;
    unsigned char one[1] = {0};
    cGameDataFile::xorData(one, 1, 6, w);   // position 6 uses byte 2 of the word
    // The input byte is zero, so the result is the key byte itself: 6 % 4 = 2, and 0x44332211 >>
    // 16 ends in 0x33.
    EXPECT_EQ(one[0], 0x33);

    // 23 bytes make five whole groups of four and a tail of three, so the end of the data falls
    // inside a key word.
    std::vector<unsigned char> plain(23);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<unsigned char>(i * 37 + 1);
    std::vector<unsigned char> whole = plain;
    cGameDataFile::xorData(whole.data(), whole.size(), 0, w);
    // The expected bytes are worked out one at a time from the position, so whole is proved first
    // and can then serve as the reference for the split runs.
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(whole[i], plain[i] ^ static_cast<unsigned char>(w >> (8 * (i % 4)))) << i;
    // Any split into pieces, each keyed by its absolute start, gives the same bytes.
    for (size_t cut1 = 0; cut1 <= plain.size(); ++cut1) {
        // cut2 starts at cut1, so the middle piece is empty on the first round; cut1 = 0 empties
        // the first piece, and cut1 = 2 with cut2 = 23 the last. A call with length 0 must
        // therefore change nothing.
        for (size_t cut2 = cut1; cut2 <= plain.size(); cut2 += 3) {
            std::vector<unsigned char> pieces = plain;
            cGameDataFile::xorData(pieces.data(), cut1, 0, w);
            // The third argument is the absolute position, not an offset in the piece. With cut1 =
            // 5 the piece starts at key byte 1; passing 0 would start at key byte 0 and give other
            // bytes.
            cGameDataFile::xorData(pieces.data() + cut1, cut2 - cut1, cut1, w);
            cGameDataFile::xorData(pieces.data() + cut2, pieces.size() - cut2, cut2, w);
            ASSERT_EQ(pieces, whole) << cut1 << "/" << cut2;
        }
    }
}

TEST_F(GameDataFileTest, UnpackDescramblesAWholeFile) {
    // unpack takes no key argument and uses the word set here, so it has to be the word that
    // utiltest::scramble works with.
    file()->setScrambleWord(utiltest::kWord);
    const std::string text = "{\"config\":[]}";   // 13 bytes: the tail is 1 byte past a group
    std::vector<unsigned char> scrambled = utiltest::scramble(std::vector<unsigned char>(text.begin(), text.end()));
    unsigned long size = 0;
    // The result is a new buffer that the caller frees with delete[]. Its length comes back only
    // through size, which is why the string below is built from pointer and length.
    unsigned char* plain = file()->unpack(scrambled.data(), scrambled.size(), &size);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), size), text);
    delete[] plain;
}

TEST_F(GameDataFileTest, MembersAreFoundByFileNameFirstWins) {
    // The last field of a member is true for deflated and false for stored data. The two dup.txt
    // members differ in folder, content and storage, so a lookup shows which of them was kept.
    ASSERT_TRUE(utiltest::openArchive({
        kCare,
        {"gamedata/balance_table.json", "{\"balance_data\":[]}", true},
        {"gamedata/a/dup.txt", "first", false},
        {"gamedata/b/dup.txt", "second", true},
        {"gamedata/empty.txt", "", true},
    }));
    EXPECT_TRUE(eng::messageBoxHistory().empty());
    // Five members go in but four are counted: both dup.txt entries have the same file name and
    // share one place in the index.
    EXPECT_EQ(file()->getMemberCount(), 4u);
    EXPECT_EQ(utiltest::memberText("gamedata/balance_table.json"), "{\"balance_data\":[]}");
    EXPECT_EQ(utiltest::memberText("balance_table.json"), "{\"balance_data\":[]}");
    EXPECT_EQ(utiltest::memberText("any/other/folder/balance_table.json"), "{\"balance_data\":[]}");
    // The folder in the request is ignored even when it names the second member exactly, so the
    // first entry still answers.
    EXPECT_EQ(utiltest::memberText("b/dup.txt"), "first");
    // Names are compared with case. memberText gives "<null>" for a missing member, which keeps it
    // apart from an empty one.
    EXPECT_EQ(utiltest::memberText("gamedata/Balance_table.json"), "<null>");

    // 77 is a marker: a found member must overwrite it, even with 0, while a failed lookup must
    // leave it as it was.
    unsigned long size = 77;
    unsigned char* empty = file()->getFileData("empty.txt", "rb", &size);
    // An empty member still gives a buffer to free, so callers tell a missing member by the null
    // pointer and not by a size of 0.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(size, 0u);
    delete[] empty;
    size = 77;
    EXPECT_EQ(file()->getFileData("missing.txt", "rb", &size), nullptr);
    EXPECT_EQ(size, 77u);
    // Only the folder is removed; the extension stays, whatever the method's name suggests.
    EXPECT_EQ(cGameDataFile::getFilenameWithoutExt("gamedata/string.csv"), "string.csv");
    EXPECT_EQ(cGameDataFile::getFilenameWithoutExt("plain"), "plain");
}

TEST_F(GameDataFileTest, ASecondArchiveReplacesTheFirst) {
    ASSERT_TRUE(utiltest::openArchive({kCare, {"gamedata/only_first.txt", "1", true}}));
    // A member read before the second archive comes: nothing of the first reader stays.
    EXPECT_EQ(utiltest::memberText("only_first.txt"), "1");
    ASSERT_TRUE(utiltest::openArchive({kCare, {"gamedata/only_second.txt", "2", true}}));
    // The index is replaced and not merged, so a member that only the first archive had is gone.
    EXPECT_EQ(utiltest::memberText("only_first.txt"), "<null>");
    EXPECT_EQ(utiltest::memberText("only_second.txt"), "2");
}

TEST_F(GameDataFileTest, BeforeAnyArchiveAndForNonZipBytes) {
    unsigned long size = 5;
    EXPECT_EQ(file()->getFileData("string.csv", "rb", &size), nullptr);
    EXPECT_EQ(size, 5u);
    const unsigned char junk[] = "this is not a zip archive at all";
    EXPECT_FALSE(file()->openZipFromMemory(junk, sizeof junk));
    // A refused image leaves no entries in the index, and a null pointer with length 0 is refused
    // in the same way.
    EXPECT_EQ(file()->getMemberCount(), 0u);
    EXPECT_FALSE(file()->openZipFromMemory(nullptr, 0));
}

TEST_F(GameDataFileTest, MissingCareTableShowsTheAssertBoxAndStillOpens) {
    // This archive leaves out s_caresystem.json. The missing table is reported through the box
    // only: the open still returns true and the other members can be read.
    ASSERT_TRUE(utiltest::openArchive({{"gamedata/string.csv", "\"a\"\r\n", true}}));
    ASSERT_EQ(eng::messageBoxHistory().size(), 1u);
    EXPECT_EQ(eng::messageBoxHistory()[0].title, "Assert error");
    // The message is compared as a whole, path and line number included, so any change to that
    // text fails here.
    EXPECT_EQ(eng::messageBoxHistory()[0].message,
              "jni/../../Classes/cGameDataFile function:openZipFromMemory line:215");
    EXPECT_EQ(utiltest::memberText("string.csv"), "\"a\"\r\n");
}

TEST_F(GameDataFileTest, CorruptMembersGiveNoData) {
    // Stored without compression, this text appears unchanged in the zip bytes, so find can locate
    // it and the damage lands at a known place.
    const std::string stored = "STORED-MEMBER-CONTENT-0123456789";
    std::string big(4000, 'q');
    // A run of one letter would deflate to very few bytes. A changing letter at every seventh
    // position makes the stream longer, so there is a middle to damage.
    for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
    std::vector<unsigned char> zip = utiltest::makeZip({
        kCare, {"gamedata/stored.txt", stored, false}, {"gamedata/deflated.txt", big, true},
        {"gamedata/intact.txt", "fine", true}});
    // A flipped byte inside the stored member: the CRC no longer matches.
    size_t at = find(zip, stored);
    ASSERT_NE(at, std::string::npos);
    // Index 5 is the D of STORED, and flipping 0x20 turns it into d. The length stays right, so
    // only the checksum can reveal the change.
    zip[at + 5] ^= 0x20;
    // Garbage in the middle of the deflate stream: it fails to inflate or its CRC fails.
    size_t name = find(zip, "gamedata/deflated.txt");
    ASSERT_NE(name, std::string::npos);
    // The first match of the name is in the local header, ahead of the data. The name has 21
    // bytes, so with no extra field after it the garbage starts 19 bytes into the deflate stream
    // and runs for 24.
    for (size_t i = 0; i < 24; ++i) zip[name + 40 + i] ^= 0xA5;

    cGameDataFile* f = file();
    f->setScrambleWord(utiltest::kWord);
    // The damage is done before scrambling, because the searches above need the plain zip bytes.
    std::vector<unsigned char> img = utiltest::scramble(zip);
    // The open succeeds despite the damage: member contents are checked when they are read, not
    // when the index is built.
    ASSERT_TRUE(f->openZipFromMemory(img.data(), img.size()));
    // Reads before, between and after the damaged ones all find their member.
    EXPECT_EQ(utiltest::memberText("intact.txt"), "fine");
    unsigned long size = 123;
    EXPECT_EQ(f->getFileData("stored.txt", "rb", &size), nullptr);
    EXPECT_EQ(utiltest::memberText("intact.txt"), "fine");
    EXPECT_EQ(f->getFileData("deflated.txt", "rb", &size), nullptr);
    // Neither failed read wrote to size, the same rule as for a missing member.
    EXPECT_EQ(size, 123u);
    EXPECT_EQ(utiltest::memberText("intact.txt"), "fine");
    EXPECT_EQ(utiltest::memberText("s_caresystem.json"), "{}");
}

TEST_F(GameDataFileTest, DeclaredSizeIsCappedBeforeAllocation) {
    std::vector<unsigned char> zip = utiltest::makeZip({kCare, {"gamedata/liar.txt", "tiny", true}});
    // Claim 2 GiB of plain data in both headers of the member.
    size_t central = find(zip, std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    // Starting four bytes past the first signature skips it, so the match is the second entry, the
    // one for liar.txt. The offset counts from the start of the copy, so central + 4 is added back
    // below.
    size_t liarCentral = find(std::vector<unsigned char>(zip.begin() + static_cast<long>(central) + 4, zip.end()),
                              std::string("PK\x01\x02", 4));
    ASSERT_NE(liarCentral, std::string::npos);
    liarCentral += central + 4;
    // The plain size sits 24 bytes into a central directory entry.
    put32(zip, liarCentral + 24, 0x7FFFFFF0u);
    size_t liarName = find(zip, "gamedata/liar.txt");
    ASSERT_NE(liarName, std::string::npos);
    // A local header is 30 bytes long with the name right behind it, so stepping back 30 reaches
    // its start; the plain size is at offset 22. The compressed size is left as it was.
    put32(zip, liarName - 30 + 22, 0x7FFFFFF0u);

    cGameDataFile* f = file();
    f->setScrambleWord(utiltest::kWord);
    std::vector<unsigned char> img = utiltest::scramble(zip);
    ASSERT_TRUE(f->openZipFromMemory(img.data(), img.size()));
    unsigned long size = 0;
    // The open accepted the entry, so the refusal comes at the read.
    EXPECT_EQ(f->getFileData("liar.txt", "rb", &size), nullptr);
}

TEST_F(GameDataFileTest, TruncatedArchivesFailCleanly) {
    std::vector<unsigned char> zip = utiltest::makeZip({kCare, {"gamedata/a.txt", std::string(500, 'a'), true},
                                                        {"gamedata/b.txt", "bbb", true}});
    cGameDataFile* f = file();
    f->setScrambleWord(utiltest::kWord);
    // Every cut of the image either fails to open or opens an index whose reads stay safe.
    for (size_t len = 0; len < zip.size(); len += 3) {
        std::vector<unsigned char> cut(zip.begin(), zip.begin() + static_cast<long>(len));
        // Scrambling is keyed by position from 0, so a scrambled cut equals the same prefix of the
        // whole scrambled image.
        std::vector<unsigned char> img = utiltest::scramble(cut);
        bool ok = f->openZipFromMemory(img.data(), img.size());
        // The end record of a zip stands at its very end, and len stays below the full size, so
        // each cut loses at least part of it.
        EXPECT_FALSE(ok) << len;
        unsigned long size = 0;
        // A failed open can still leave entries behind, as the broken directory below shows, so
        // the read is tried anyway. Either answer will do, and delete[] accepts null.
        unsigned char* d = f->getFileData("a.txt", "rb", &size);
        delete[] d;
    }
    // A damaged central directory keeps the entries before the damage.
    size_t second = find(zip, "gamedata/b.txt");
    size_t lastCentral = std::string::npos;
    // No break here: the last match wins, which is the entry of the third member. The loop bound
    // keeps the four compared bytes inside the zip.
    for (size_t p = 0; p + 4 <= zip.size(); ++p)
        if (std::memcmp(&zip[p], "PK\x01\x02", 4) == 0) lastCentral = p;
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(lastCentral, std::string::npos);
    std::vector<unsigned char> broken = zip;
    broken[lastCentral + 1] = 'X';   // the third entry's signature
    std::vector<unsigned char> img = utiltest::scramble(broken);
    // False does not mean an empty index: the entries for the care table and a.txt, read before
    // the damage, stay and can be used.
    EXPECT_FALSE(f->openZipFromMemory(img.data(), img.size()));
    EXPECT_EQ(f->getMemberCount(), 2u);
    EXPECT_EQ(utiltest::memberText("a.txt"), std::string(500, 'a'));
}

TEST_F(GameDataFileTest, ReaderSeekRules) {
    const unsigned char bytes[10] = {0};
    cGameDataFile* f = file();
    // Ten zero bytes are no zip, so the open fails and its result is ignored. The reader still
    // takes them as its data, which gives seek and read a buffer of known size.
    f->openZipFromMemory(bytes, sizeof bytes);
    // The second argument works like SEEK_SET, SEEK_CUR and SEEK_END with 0, 1 and 2. Position 10,
    // just behind the last byte, is allowed; 11 is not.
    EXPECT_EQ(f->seek(10, 0), 0);
    EXPECT_EQ(f->tell(), 10u);
    EXPECT_EQ(f->seek(11, 0), -1);
    EXPECT_EQ(f->seek(-1, 0), -1);
    // The two refused seeks left the position at 10, so moving back by 4 gives 6.
    EXPECT_EQ(f->seek(-4, 1), 0);
    EXPECT_EQ(f->tell(), 6u);
    // From 6, going back 7 would reach -1 and going on 5 would reach 11; both are refused and the
    // position stays at 6.
    EXPECT_EQ(f->seek(-7, 1), -1);
    EXPECT_EQ(f->seek(5, 1), -1);
    EXPECT_EQ(f->seek(0, 2), 0);
    EXPECT_EQ(f->tell(), 10u);
    EXPECT_EQ(f->seek(1, 2), -1);
    EXPECT_EQ(f->seek(-10, 2), 0);
    EXPECT_EQ(f->tell(), 0u);
    EXPECT_EQ(f->seek(-11, 2), -1);
    // An origin other than 0, 1 and 2 is refused even with offset 0.
    EXPECT_EQ(f->seek(0, 3), -1);
    unsigned char out[20];
    EXPECT_EQ(f->seek(8, 0), 0);
    // From position 8 only two of the ten bytes are left, so the read is cut short; at the end it
    // returns 0.
    EXPECT_EQ(f->read(out, sizeof out), 2u);
    EXPECT_EQ(f->read(out, sizeof out), 0u);
}

} // namespace
