// The fast codecs against plain, obviously-correct forms of the same algorithms (and the URL
// escape against libcurl itself) on random inputs of every length class: block and group
// boundaries, the 64 KiB fixed buffers, and the cipher's chunk size.
#include "Classes/core/MD5.h"
#include "Classes/core/cCustomEncrypt.h"
#include "engine/network/HttpClient.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// --- reference forms ---------------------------------------------------------------

// RFC 1321 as written: per-round function table, message padded up front.
std::string referenceMd5(const std::string& data) {
    static const uint32_t k[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    static const int r[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                              5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                              4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                              6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    std::vector<unsigned char> m(data.begin(), data.end());
    const uint64_t bits = uint64_t(data.size()) * 8;
    m.push_back(0x80);
    while (m.size() % 64 != 56) m.push_back(0);
    for (int i = 0; i < 8; ++i) m.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (size_t off = 0; off < m.size(); off += 64) {
        uint32_t w[16];
        for (int i = 0; i < 16; ++i)
            w[i] = uint32_t(m[off + 4 * i]) | uint32_t(m[off + 4 * i + 1]) << 8 | uint32_t(m[off + 4 * i + 2]) << 16 |
                   uint32_t(m[off + 4 * i + 3]) << 24;
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
        for (int i = 0; i < 64; ++i) {
            uint32_t f;
            int g;
            if (i < 16) { f = (b & c) | (~b & d); g = i; }
            else if (i < 32) { f = (d & b) | (~d & c); g = (5 * i + 1) % 16; }
            else if (i < 48) { f = b ^ c ^ d; g = (3 * i + 5) % 16; }
            else { f = c ^ (b | ~d); g = (7 * i) % 16; }
            uint32_t t = d;
            d = c;
            c = b;
            uint32_t x = a + f + k[i] + w[g];
            b = b + ((x << r[i]) | (x >> (32 - r[i])));
            a = t;
        }
        h[0] += a; h[1] += b; h[2] += c; h[3] += d;
    }
    std::string hex;
    char two[3];
    for (uint32_t v : h)
        for (int i = 0; i < 4; ++i) {
            std::snprintf(two, sizeof two, "%02x", (v >> (8 * i)) & 0xff);
            hex += two;
        }
    return hex;
}

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Six bits at a time from a bit queue.
std::string referenceBase64(const std::string& bytes) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        acc = (acc << 8) | c;
        bits += 8;
        while (bits >= 6) {
            out += kAlphabet[(acc >> (bits - 6)) & 63];
            bits -= 6;
        }
    }
    if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 63];
    while (out.size() % 4) out += '=';
    return out;
}

// Characters outside the alphabet are skipped, a zero ends the text, output stops at maximum.
std::string referenceBase64Decode(const std::string& text, size_t maximum) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (char ch : text) {
        if (ch == 0) break;
        const char* at = std::strchr(kAlphabet, ch);
        if (!at) continue;
        acc = (acc << 6) | uint32_t(at - kAlphabet);
        bits += 6;
        if (bits >= 8) {
            if (out.size() < maximum) out += static_cast<char>((acc >> (bits - 8)) & 0xff);
            bits -= 8;
        }
    }
    return out;
}

std::string randomBytes(std::mt19937& rng, size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

// The lengths worth covering: small ones around block and group edges, the fixed buffers'
// limits, several cipher chunks, and a large one.
const std::vector<size_t> kLengths = {0,    1,     2,     3,     4,     55,    56,    63,    64,
                                      65,   119,   120,   127,   128,   1535,  1536,  1537,  4607,
                                      4608, 49149, 49150, 49151, 49152, 65533, 65536, 200001};

} // namespace

TEST(CodecReference, Md5MatchesTheReferenceWholeAndInPieces) {
    std::mt19937 rng(17);
    for (size_t n : kLengths) {
        const std::string data = randomBytes(rng, n);
        const std::string want = referenceMd5(data);
        char got[33];
        Wirz::MD5Hash(got, data.data(), static_cast<int>(n));
        EXPECT_EQ(got, want) << "length " << n;
        // Fed in random pieces: the buffered tail and whole-block paths meet.
        Wirz::CMD5Context ctx;
        for (size_t at = 0; at < n;) {
            size_t piece = std::min<size_t>(n - at, rng() % 200);
            ctx.Update(reinterpret_cast<const unsigned char*>(data.data() + at), static_cast<uint32_t>(piece));
            at += piece;
        }
        unsigned char digest[16];
        ctx.Final(digest);
        Wirz::MD5HexDigits(got, digest);
        EXPECT_EQ(got, want) << "pieces, length " << n;
    }
}

TEST(CodecReference, Md5OfAFileMatchesTheReference) {
    std::mt19937 rng(5);
    char path[] = "/tmp/md5_ref_XXXXXX";
    int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    for (size_t n : {size_t(1), size_t(65536), size_t(65537), size_t(300000)}) {
        const std::string data = randomBytes(rng, n);
        FILE* f = std::fopen(path, "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(data.data(), 1, data.size(), f);
        std::fclose(f);
        char got[33];
        ASSERT_TRUE(Wirz::MD5Hash_File(got, path));
        EXPECT_EQ(got, referenceMd5(data)) << "length " << n;
    }
    std::remove(path);
}

TEST(CodecReference, Base64MatchesTheReference) {
    std::mt19937 rng(3);
    for (size_t n : kLengths) {
        const std::string data = randomBytes(rng, n);
        const std::string want = referenceBase64(data);
        char* text = nullptr;
        int len = base64_encode(reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned>(n), &text);
        EXPECT_EQ(std::string(text, len), want) << "length " << n;
        delete[] text;

        std::vector<unsigned char> out(n + 3);
        int got = base64_decode(want.c_str(), out.data(), static_cast<int>(out.size()));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data()), got), data) << "length " << n;
    }
}

// Text with foreign characters sprinkled in (line breaks, padding in the middle, bytes above
// 127, a zero) and every output limit decodes as the character-by-character reference does.
TEST(CodecReference, Base64DecodeOfNoisyTextMatchesTheReference) {
    std::mt19937 rng(11);
    const std::string noise = std::string("\r\n =*-\x80\xff", 9);
    for (int round = 0; round < 400; ++round) {
        std::string text = referenceBase64(randomBytes(rng, rng() % 300));
        const int inserts = static_cast<int>(rng() % 6);
        for (int i = 0; i < inserts && !text.empty(); ++i)
            text.insert(text.begin() + rng() % text.size(), noise[rng() % noise.size()]);
        if (round % 10 == 0 && !text.empty()) text[rng() % text.size()] = '\0';
        const size_t maximum = rng() % 2 ? text.size() : rng() % (text.size() + 1);
        const std::string want = referenceBase64Decode(text, maximum);
        std::vector<unsigned char> out(maximum + 1, 0xee);
        int got = base64_decode(text.data(), text.size(), out.data(), static_cast<int>(maximum));
        ASSERT_EQ(std::string(reinterpret_cast<char*>(out.data()), got), want) << "round " << round;
        EXPECT_EQ(out[maximum], 0xee) << "wrote past the maximum, round " << round;
    }
}

TEST(CodecReference, CipherMatchesXorThenBase64) {
    std::mt19937 rng(29);
    const std::string key = randomBytes(rng, cCustomEncrypt::KEY_SIZE);
    cCustomEncrypt::setKeyTable(reinterpret_cast<const unsigned char*>(key.data()), key.size());
    std::vector<char> kept;
    std::vector<size_t> lengths(kLengths.rbegin(), kLengths.rend());   // longest first
    for (size_t n : lengths) {
        const std::string plain = randomBytes(rng, n);
        const int offset = static_cast<int>(rng() % cCustomEncrypt::KEY_SIZE);
        std::string mixed = plain;
        for (size_t i = 0; i < n; ++i) mixed[i] = static_cast<char>(mixed[i] ^ key[(offset + i) % key.size()]);
        char prefix[4];
        std::snprintf(prefix, sizeof prefix, "%03x", offset);
        const std::string want = prefix + referenceBase64(mixed);

        bool allocated = false;
        int len = 0;
        char* out = cCustomEncrypt::encryptWithOffset(plain.data(), static_cast<int>(n), offset, &len, &allocated);
        ASSERT_EQ(std::string(out, len), want) << "length " << n;
        EXPECT_EQ(out[len], '\0');
        EXPECT_EQ(allocated, want.size() > cCustomEncrypt::BUFFER_SIZE - 1) << "length " << n;

        bool backAllocated = false;
        int backLen = 0;
        char* back = cCustomEncrypt::decrypt(out, len, &backLen, &backAllocated);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(std::string(back, backLen), plain) << "length " << n;
        if (backAllocated) delete[] back;
        // Into one buffer kept across the lengths: what a longer message left must not show.
        int intoLen = cCustomEncrypt::decryptInto(out, len, kept);
        ASSERT_EQ(intoLen, static_cast<int>(n));
        EXPECT_GT(kept.size(), n) << "no room for the terminating byte";
        EXPECT_EQ(std::string(kept.data(), n), plain) << "into a kept buffer, length " << n;
        if (allocated) delete[] out;
    }
    EXPECT_EQ(cCustomEncrypt::decryptInto("00", 2, kept), -1);
    EXPECT_EQ(cCustomEncrypt::decryptInto("x00abcd", 7, kept), -1);
    cCustomEncrypt::setKeyTable(nullptr, 0);
}

TEST(CodecReference, UrlEscapeMatchesLibcurl) {
    std::mt19937 rng(7);
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    std::vector<std::string> inputs = {all};
    for (size_t n : {1, 2, 3, 100, 4099, 70000}) inputs.push_back(randomBytes(rng, n));
    for (const std::string& in : inputs) {
        char* escaped = curl_easy_escape(nullptr, in.data(), static_cast<int>(in.size()));
        ASSERT_NE(escaped, nullptr);
        EXPECT_EQ(eng::HttpClient::urlEscape(in), escaped) << "length " << in.size();
        std::string body = "ep=";
        eng::HttpClient::appendUrlEscaped(body, in.data(), in.size());
        EXPECT_EQ(body, std::string("ep=") + escaped);
        curl_free(escaped);
    }
}
