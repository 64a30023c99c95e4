#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/MD5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> testKey() {
    std::vector<unsigned char> key(512);
    for (int i = 0; i < 512; ++i) key[i] = static_cast<unsigned char>((i * 131 + 7) ^ (i >> 3));
    return key;
}

class Cipher : public ::testing::Test {
protected:
    void SetUp() override {
        m_key = testKey();
        cCustomEncrypt::setKeyTable(m_key.data(), m_key.size());
    }
    std::string enc(const std::string& plain, int offset, bool* allocated = nullptr) {
        bool alloc = false;
        int len = 0;
        char* out = cCustomEncrypt::encryptWithOffset(plain.data(), static_cast<int>(plain.size()), offset, &len, &alloc);
        std::string s(out, len);
        if (alloc) delete[] out;
        if (allocated) *allocated = alloc;
        return s;
    }
    std::vector<unsigned char> m_key;
};

std::vector<unsigned char> b64decode(const std::string& text) {
    std::vector<unsigned char> out(text.size());
    int n = base64_decode(text.c_str(), out.data(), static_cast<int>(out.size()));
    out.resize(n);
    return out;
}

} // namespace

TEST_F(Cipher, OffsetIsThreeLowerCaseHexDigits) {
    EXPECT_EQ(enc("x", 10).substr(0, 3), "00a");
    EXPECT_EQ(enc("x", 511).substr(0, 3), "1ff");
    EXPECT_EQ(enc("x", 0).substr(0, 3), "000");
}

TEST_F(Cipher, XorRunsFromTheOffsetAndWrapsAfter511) {
    std::string plain(600, '\0');
    for (int i = 0; i < 600; ++i) plain[i] = static_cast<char>(i * 7);
    std::string c = enc(plain, 300);
    std::vector<unsigned char> x = b64decode(c.substr(3));
    ASSERT_EQ(x.size(), 600u);
    for (int i = 0; i < 600; ++i) {
        int k = i < 212 ? 300 + i : i - 212;   // 300..511, then 0..387
        ASSERT_EQ(x[i], static_cast<unsigned char>(plain[i]) ^ m_key[k]) << "byte " << i;
    }
    int len = 0;
    bool alloc = false;
    char* back = cCustomEncrypt::decrypt(c.data(), static_cast<int>(c.size()), &len, &alloc);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(back, len), plain);
    EXPECT_FALSE(alloc);
}

TEST_F(Cipher, EmptyTextAndShortCipherTexts) {
    std::string c = enc("", 5);
    EXPECT_EQ(c, "005");
    int len = -1;
    bool alloc = false;
    EXPECT_NE(cCustomEncrypt::decrypt("005", 3, &len, &alloc), nullptr);
    EXPECT_EQ(len, 0);
    EXPECT_EQ(cCustomEncrypt::decrypt("00", 2, &len, &alloc), nullptr);
    EXPECT_EQ(cCustomEncrypt::decrypt("", 0, &len, &alloc), nullptr);
}

TEST_F(Cipher, PrefixOutside0To511OrNotHexFails) {
    struct Case { const char* text; bool ok; };
    const Case cases[] = {
        {"1ffAAAA", true}, {"200AAAA", false}, {"fffAAAA", false}, {"512AAAA", false},
        {"zz0AAAA", false}, {"-01AAAA", false}, {"0g0AAAA", true},   // leading digits "0" -> 0
    };
    for (const Case& c : cases) {
        int len = 0;
        bool alloc = false;
        char* out = cCustomEncrypt::decrypt(c.text, static_cast<int>(std::string(c.text).size()), &len, &alloc);
        EXPECT_EQ(out != nullptr, c.ok) << c.text;
    }
}

TEST_F(Cipher, LargeMessagesAreAllocatedAndRoundTrip) {
    std::string plain(100000, 'a');
    bool alloc = false;
    std::string c = enc(plain, 77, &alloc);
    EXPECT_TRUE(alloc);
    int len = 0;
    bool dalloc = false;
    char* back = cCustomEncrypt::decrypt(c.data(), static_cast<int>(c.size()), &len, &dalloc);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(dalloc);
    EXPECT_EQ(std::string(back, len), plain);
    delete[] back;
}

TEST_F(Cipher, RandomOffsetRoundTrips) {
    std::string plain = "{\"bsid\" : \"\", \"cmd\" : \"login\"}";
    int len = 0;
    bool alloc = false;
    char* c = cCustomEncrypt::encrypt(plain.data(), static_cast<int>(plain.size()), &len, &alloc);
    std::string text(c, len);
    int off = cCustomEncrypt::parse_hex(text.substr(0, 3).c_str());
    EXPECT_GE(off, 0);
    EXPECT_LT(off, 512);
    char* back = cCustomEncrypt::decrypt(text.data(), len, &len, &alloc);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(back, len), plain);
}

TEST(Base64, PaddingAndSkippedCharacters) {
    struct Case { std::string in, out; };
    const Case cases[] = {{"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        char* out = nullptr;
        int n = base64_encode(reinterpret_cast<const unsigned char*>(c.in.data()), c.in.size(), &out);
        EXPECT_EQ(std::string(out, n), c.out);
        delete[] out;
    }
    unsigned char buf[16];
    int n = base64_decode("Zm9v\r\nYmFy", buf, sizeof buf);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), n), "foobar");
    n = base64_decode("Zm9vYmFy", buf, 4);   // never past the maximum
    EXPECT_EQ(n, 4);
}

TEST(MD5, Rfc1321VectorsAndFiles) {
    struct Case { const char* in; const char* digest; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    char out[33];
    for (const Case& c : cases) {
        Wirz::MD5Hash(out, c.in, -1);
        EXPECT_STREQ(out, c.digest) << c.in;
    }
    Wirz::MD5Hash(out, "abc\0def", 7);
    EXPECT_STRNE(out, "900150983cd24fb0d6963f7d28e17f72");
    Wirz::MD5Hash(out, "abc\0def", -1);   // -1 stops at the zero byte
    EXPECT_STREQ(out, "900150983cd24fb0d6963f7d28e17f72");

    std::string dir = ::testing::TempDir();
    std::string empty = dir + "/md5_empty", full = dir + "/md5_full";
    std::fclose(std::fopen(empty.c_str(), "wb"));
    FILE* f = std::fopen(full.c_str(), "wb");
    std::fputs("message digest", f);
    std::fclose(f);
    char keep[33] = "untouched";
    EXPECT_FALSE(Wirz::MD5Hash_File(keep, empty.c_str()));
    EXPECT_FALSE(Wirz::MD5Hash_File(keep, (dir + "/md5_missing").c_str()));
    EXPECT_FALSE(Wirz::MD5Hash_File(keep, dir.c_str()));   // a folder is not a file
    EXPECT_STREQ(keep, "untouched");
    EXPECT_TRUE(Wirz::MD5Hash_File(out, full.c_str()));
    EXPECT_STREQ(out, "f96b697d7cb7938d525a2f31aaf161d0");
}
