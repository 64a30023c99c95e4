#include "Classes/core/MD5.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace Wirz {

CMD5Context::CMD5Context() {
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    m_count[0] = m_count[1] = 0;
    std::memset(m_buffer, 0, sizeof m_buffer);
}

void CMD5Context::Update(const unsigned char* data, uint32_t length) {
    uint32_t index = (m_count[0] >> 3) & 0x3f;
    if ((m_count[0] += length << 3) < (length << 3)) ++m_count[1];
    m_count[1] += length >> 29;
    uint32_t partLen = 64 - index;
    uint32_t i = 0;
    if (length >= partLen) {
        std::memcpy(&m_buffer[index], data, partLen);
        Transform(m_buffer);
        for (i = partLen; i + 63 < length; i += 64) Transform(&data[i]);
        index = 0;
    }
    if (length > i) std::memcpy(&m_buffer[index], &data[i], length - i);
}

void CMD5Context::Final(unsigned char digest[16]) {
    static const unsigned char kPadding[64] = {0x80};
    unsigned char bits[8];
    Encode(bits, m_count, 8);
    uint32_t index = (m_count[0] >> 3) & 0x3f;
    uint32_t padLen = index < 56 ? 56 - index : 120 - index;
    Update(kPadding, padLen);
    Update(bits, 8);
    Encode(digest, m_state, 16);
}

void CMD5Context::Transform(const unsigned char block[64]) {
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3], x[16];
    Decode(x, block, 64);
    // Round 1
    FF(a, b, c, d, x[0], 7, 0xd76aa478);   FF(d, a, b, c, x[1], 12, 0xe8c7b756);
    FF(c, d, a, b, x[2], 17, 0x242070db);  FF(b, c, d, a, x[3], 22, 0xc1bdceee);
    FF(a, b, c, d, x[4], 7, 0xf57c0faf);   FF(d, a, b, c, x[5], 12, 0x4787c62a);
    FF(c, d, a, b, x[6], 17, 0xa8304613);  FF(b, c, d, a, x[7], 22, 0xfd469501);
    FF(a, b, c, d, x[8], 7, 0x698098d8);   FF(d, a, b, c, x[9], 12, 0x8b44f7af);
    FF(c, d, a, b, x[10], 17, 0xffff5bb1); FF(b, c, d, a, x[11], 22, 0x895cd7be);
    FF(a, b, c, d, x[12], 7, 0x6b901122);  FF(d, a, b, c, x[13], 12, 0xfd987193);
    FF(c, d, a, b, x[14], 17, 0xa679438e); FF(b, c, d, a, x[15], 22, 0x49b40821);
    // Round 2
    GG(a, b, c, d, x[1], 5, 0xf61e2562);   GG(d, a, b, c, x[6], 9, 0xc040b340);
    GG(c, d, a, b, x[11], 14, 0x265e5a51); GG(b, c, d, a, x[0], 20, 0xe9b6c7aa);
    GG(a, b, c, d, x[5], 5, 0xd62f105d);   GG(d, a, b, c, x[10], 9, 0x02441453);
    GG(c, d, a, b, x[15], 14, 0xd8a1e681); GG(b, c, d, a, x[4], 20, 0xe7d3fbc8);
    GG(a, b, c, d, x[9], 5, 0x21e1cde6);   GG(d, a, b, c, x[14], 9, 0xc33707d6);
    GG(c, d, a, b, x[3], 14, 0xf4d50d87);  GG(b, c, d, a, x[8], 20, 0x455a14ed);
    GG(a, b, c, d, x[13], 5, 0xa9e3e905);  GG(d, a, b, c, x[2], 9, 0xfcefa3f8);
    GG(c, d, a, b, x[7], 14, 0x676f02d9);  GG(b, c, d, a, x[12], 20, 0x8d2a4c8a);
    // Round 3
    HH(a, b, c, d, x[5], 4, 0xfffa3942);   HH(d, a, b, c, x[8], 11, 0x8771f681);
    HH(c, d, a, b, x[11], 16, 0x6d9d6122); HH(b, c, d, a, x[14], 23, 0xfde5380c);
    HH(a, b, c, d, x[1], 4, 0xa4beea44);   HH(d, a, b, c, x[4], 11, 0x4bdecfa9);
    HH(c, d, a, b, x[7], 16, 0xf6bb4b60);  HH(b, c, d, a, x[10], 23, 0xbebfbc70);
    HH(a, b, c, d, x[13], 4, 0x289b7ec6);  HH(d, a, b, c, x[0], 11, 0xeaa127fa);
    HH(c, d, a, b, x[3], 16, 0xd4ef3085);  HH(b, c, d, a, x[6], 23, 0x04881d05);
    HH(a, b, c, d, x[9], 4, 0xd9d4d039);   HH(d, a, b, c, x[12], 11, 0xe6db99e5);
    HH(c, d, a, b, x[15], 16, 0x1fa27cf8); HH(b, c, d, a, x[2], 23, 0xc4ac5665);
    // Round 4
    II(a, b, c, d, x[0], 6, 0xf4292244);   II(d, a, b, c, x[7], 10, 0x432aff97);
    II(c, d, a, b, x[14], 15, 0xab9423a7); II(b, c, d, a, x[5], 21, 0xfc93a039);
    II(a, b, c, d, x[12], 6, 0x655b59c3);  II(d, a, b, c, x[3], 10, 0x8f0ccc92);
    II(c, d, a, b, x[10], 15, 0xffeff47d); II(b, c, d, a, x[1], 21, 0x85845dd1);
    II(a, b, c, d, x[8], 6, 0x6fa87e4f);   II(d, a, b, c, x[15], 10, 0xfe2ce6e0);
    II(c, d, a, b, x[6], 15, 0xa3014314);  II(b, c, d, a, x[13], 21, 0x4e0811a1);
    II(a, b, c, d, x[4], 6, 0xf7537e82);   II(d, a, b, c, x[11], 10, 0xbd3af235);
    II(c, d, a, b, x[2], 15, 0x2ad7d2bb);  II(b, c, d, a, x[9], 21, 0xeb86d391);
    m_state[0] += a; m_state[1] += b; m_state[2] += c; m_state[3] += d;
}

void CMD5Context::Encode(unsigned char* out, const uint32_t* in, uint32_t length) {
    for (uint32_t i = 0, j = 0; j < length; ++i, j += 4) {
        out[j] = in[i] & 0xff;
        out[j + 1] = (in[i] >> 8) & 0xff;
        out[j + 2] = (in[i] >> 16) & 0xff;
        out[j + 3] = (in[i] >> 24) & 0xff;
    }
}

void CMD5Context::Decode(uint32_t* out, const unsigned char* in, uint32_t length) {
    for (uint32_t i = 0, j = 0; j < length; ++i, j += 4)
        out[i] = uint32_t(in[j]) | (uint32_t(in[j + 1]) << 8) | (uint32_t(in[j + 2]) << 16) |
                 (uint32_t(in[j + 3]) << 24);
}

namespace {
void writeHex(char* out, const unsigned char digest[16]) {
    for (int i = 0; i < 16; ++i) std::snprintf(out + i * 2, 3, "%02x", digest[i]);
    out[32] = 0;
}
} // namespace

void MD5Hash(char* out, const char* data, int length) {
    if (length == -1) length = data ? static_cast<int>(std::strlen(data)) : 0;
    CMD5Context ctx;
    if (length > 0) ctx.Update(reinterpret_cast<const unsigned char*>(data), static_cast<uint32_t>(length));
    unsigned char digest[16];
    ctx.Final(digest);
    writeHex(out, digest);
}

bool MD5Hash_File(char* out, const char* path) {
    if (!path) return false;
    // A folder opens for reading on Linux and reports a nonsense size; only regular files count.
    struct stat st;
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    if (size <= 0) { std::fclose(f); return false; }
    std::fseek(f, 0, SEEK_SET);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (got != bytes.size()) return false;
    CMD5Context ctx;
    ctx.Update(bytes.data(), static_cast<uint32_t>(bytes.size()));
    unsigned char digest[16];
    ctx.Final(digest);
    writeHex(out, digest);
    return true;
}

} // namespace Wirz
