/*
 * Computes MD5 digests of memory buffers and regular files and writes them as hex text. Both entry
 * points share one path: a fresh context takes the bytes through Update, which passes full 64-byte
 * blocks to Transform and keeps the remainder, then Final pads and emits 16 bytes that
 * MD5HexDigits turns into text. The context holds the running state, so pieces must arrive in
 * message order and Final comes last. Nothing resets a context, so each digest needs a new one.
 */
#include "Classes/core/MD5.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstring>

namespace Wirz {

CMD5Context::CMD5Context() {
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    m_count[0] = m_count[1] = 0;
    std::memset(m_buffer, 0, sizeof m_buffer);
}

// Between calls m_buffer holds fewer than 64 pending bytes. Their number is not stored but derived
// from the bit count: after 70 bytes the count is 560, and 560 >> 3 = 70, & 0x3f = 6.
void CMD5Context::Update(const unsigned char* data, uint32_t length) {
    uint32_t index = (m_count[0] >> 3) & 0x3f;
    // The sum is smaller than its addend exactly when the low word wrapped, which is the carry.
    // The shift by 3 also drops the top three bits of length, which the next line adds to the high
    // word.
    if ((m_count[0] += length << 3) < (length << 3)) ++m_count[1];
    m_count[1] += length >> 29;
    uint32_t partLen = 64 - index;
    uint32_t i = 0;
    if (length >= partLen) {
        if (index != 0) {
            std::memcpy(&m_buffer[index], data, partLen);
            Transform(m_buffer, 1);
            i = partLen;
        }
        // Whole blocks straight from the caller's buffer, the state kept in registers.
        uint32_t blocks = (length - i) / 64;
        if (blocks) Transform(&data[i], blocks);
        i += blocks * 64;
        index = 0;
    }
    // Reached with index 0 after full blocks, or with the old index when the input did not fill
    // the buffer; then the bytes are appended to those already waiting.
    if (length > i) std::memcpy(&m_buffer[index], &data[i], length - i);
}

void CMD5Context::Final(unsigned char digest[16]) {
    static const unsigned char kPadding[64] = {0x80};
    unsigned char bits[8];
    // The count is taken before padding, because the Update calls below add to m_count and the
    // trailer must give the message's own length.
    Encode(bits, m_count, 8);
    uint32_t index = (m_count[0] >> 3) & 0x3f;
    // Padding ends 8 bytes short of a block, so that the count completes it. With 3 bytes pending
    // it is 53 (3 + 53 + 8 = 64); with 56 pending the count no longer fits, so 64 bytes run into a
    // further block. It is always 1 to 64, within kPadding.
    uint32_t padLen = index < 56 ? 56 - index : 120 - index;
    Update(kPadding, padLen);
    Update(bits, 8);
    Encode(digest, m_state, 16);
}

namespace {

inline uint32_t load32(const unsigned char* p) {
    uint32_t v;
    // Copied rather than read through a cast pointer, since blocks taken straight from the
    // caller's buffer may have any alignment.
    std::memcpy(&v, p, 4);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    v = __builtin_bswap32(v);
#endif
    return v;
}

// n must be 1 to 31, as a shift by 32 is undefined; the rounds use 4 to 23.
inline uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

} // namespace

// The four rounds in the forms that keep the dependency chain short: F and G as a select
// through XOR, G's two halves added rather than ORed (they never share a bit), so the
// additions can start before the boolean function is done.
#define MD5_F(a, b, c, d, k, s, t) a = rotl(a + (d ^ (b & (c ^ d))) + x[k] + t, s) + b
#define MD5_G(a, b, c, d, k, s, t) a = rotl(a + x[k] + t + (~d & c) + (d & b), s) + b
#define MD5_H(a, b, c, d, k, s, t) a = rotl(a + (b ^ c ^ d) + x[k] + t, s) + b
#define MD5_I(a, b, c, d, k, s, t) a = rotl(a + (c ^ (b | ~d)) + x[k] + t, s) + b

void CMD5Context::Transform(const unsigned char* block, uint32_t blocks) {
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (; blocks > 0; --blocks, block += 64) {
        uint32_t x[16];
        for (int k = 0; k < 16; ++k) x[k] = load32(block + 4 * k);
        const uint32_t a0 = a, b0 = b, c0 = c, d0 = d;
        // The variables change roles from step to step, so no values are moved between them. This
        // round reads the words in order.
        MD5_F(a, b, c, d, 0, 7, 0xd76aa478);   MD5_F(d, a, b, c, 1, 12, 0xe8c7b756);
        MD5_F(c, d, a, b, 2, 17, 0x242070db);  MD5_F(b, c, d, a, 3, 22, 0xc1bdceee);
        MD5_F(a, b, c, d, 4, 7, 0xf57c0faf);   MD5_F(d, a, b, c, 5, 12, 0x4787c62a);
        MD5_F(c, d, a, b, 6, 17, 0xa8304613);  MD5_F(b, c, d, a, 7, 22, 0xfd469501);
        MD5_F(a, b, c, d, 8, 7, 0x698098d8);   MD5_F(d, a, b, c, 9, 12, 0x8b44f7af);
        MD5_F(c, d, a, b, 10, 17, 0xffff5bb1); MD5_F(b, c, d, a, 11, 22, 0x895cd7be);
        MD5_F(a, b, c, d, 12, 7, 0x6b901122);  MD5_F(d, a, b, c, 13, 12, 0xfd987193);
        MD5_F(c, d, a, b, 14, 17, 0xa679438e); MD5_F(b, c, d, a, 15, 22, 0x49b40821);
        // The word index now advances by 5 modulo 16 (1, 6, 11, 0), in the next round by 3 from 5,
        // and in the last by 7 from 0.
        MD5_G(a, b, c, d, 1, 5, 0xf61e2562);   MD5_G(d, a, b, c, 6, 9, 0xc040b340);
        MD5_G(c, d, a, b, 11, 14, 0x265e5a51); MD5_G(b, c, d, a, 0, 20, 0xe9b6c7aa);
        MD5_G(a, b, c, d, 5, 5, 0xd62f105d);   MD5_G(d, a, b, c, 10, 9, 0x02441453);
        MD5_G(c, d, a, b, 15, 14, 0xd8a1e681); MD5_G(b, c, d, a, 4, 20, 0xe7d3fbc8);
        MD5_G(a, b, c, d, 9, 5, 0x21e1cde6);   MD5_G(d, a, b, c, 14, 9, 0xc33707d6);
        MD5_G(c, d, a, b, 3, 14, 0xf4d50d87);  MD5_G(b, c, d, a, 8, 20, 0x455a14ed);
        MD5_G(a, b, c, d, 13, 5, 0xa9e3e905);  MD5_G(d, a, b, c, 2, 9, 0xfcefa3f8);
        MD5_G(c, d, a, b, 7, 14, 0x676f02d9);  MD5_G(b, c, d, a, 12, 20, 0x8d2a4c8a);
        MD5_H(a, b, c, d, 5, 4, 0xfffa3942);   MD5_H(d, a, b, c, 8, 11, 0x8771f681);
        MD5_H(c, d, a, b, 11, 16, 0x6d9d6122); MD5_H(b, c, d, a, 14, 23, 0xfde5380c);
        MD5_H(a, b, c, d, 1, 4, 0xa4beea44);   MD5_H(d, a, b, c, 4, 11, 0x4bdecfa9);
        MD5_H(c, d, a, b, 7, 16, 0xf6bb4b60);  MD5_H(b, c, d, a, 10, 23, 0xbebfbc70);
        MD5_H(a, b, c, d, 13, 4, 0x289b7ec6);  MD5_H(d, a, b, c, 0, 11, 0xeaa127fa);
        MD5_H(c, d, a, b, 3, 16, 0xd4ef3085);  MD5_H(b, c, d, a, 6, 23, 0x04881d05);
        MD5_H(a, b, c, d, 9, 4, 0xd9d4d039);   MD5_H(d, a, b, c, 12, 11, 0xe6db99e5);
        MD5_H(c, d, a, b, 15, 16, 0x1fa27cf8); MD5_H(b, c, d, a, 2, 23, 0xc4ac5665);
        MD5_I(a, b, c, d, 0, 6, 0xf4292244);   MD5_I(d, a, b, c, 7, 10, 0x432aff97);
        MD5_I(c, d, a, b, 14, 15, 0xab9423a7); MD5_I(b, c, d, a, 5, 21, 0xfc93a039);
        MD5_I(a, b, c, d, 12, 6, 0x655b59c3);  MD5_I(d, a, b, c, 3, 10, 0x8f0ccc92);
        MD5_I(c, d, a, b, 10, 15, 0xffeff47d); MD5_I(b, c, d, a, 1, 21, 0x85845dd1);
        MD5_I(a, b, c, d, 8, 6, 0x6fa87e4f);   MD5_I(d, a, b, c, 15, 10, 0xfe2ce6e0);
        MD5_I(c, d, a, b, 6, 15, 0xa3014314);  MD5_I(b, c, d, a, 13, 21, 0x4e0811a1);
        MD5_I(a, b, c, d, 4, 6, 0xf7537e82);   MD5_I(d, a, b, c, 11, 10, 0xbd3af235);
        MD5_I(c, d, a, b, 2, 15, 0x2ad7d2bb);  MD5_I(b, c, d, a, 9, 21, 0xeb86d391);
        // Adding the values from before the block chains it to all earlier ones.
        a += a0; b += b0; c += c0; d += d0;
    }
    m_state[0] = a; m_state[1] = b; m_state[2] = c; m_state[3] = d;
}

#undef MD5_F
#undef MD5_G
#undef MD5_H
#undef MD5_I

// Writes the low byte first whatever the host's byte order: 0x67452301 becomes 01 23 45 67. length
// counts bytes and must be a multiple of 4.
void CMD5Context::Encode(unsigned char* out, const uint32_t* in, uint32_t length) {
    for (uint32_t i = 0, j = 0; j < length; ++i, j += 4) {
        out[j] = in[i] & 0xff;
        out[j + 1] = (in[i] >> 8) & 0xff;
        out[j + 2] = (in[i] >> 16) & 0xff;
        out[j + 3] = (in[i] >> 24) & 0xff;
    }
}

void MD5HexDigits(char* out, const unsigned char digest[16]) {
    static const char kPairs[] =
        "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"
        "202122232425262728292a2b2c2d2e2f303132333435363738393a3b3c3d3e3f"
        "404142434445464748494a4b4c4d4e4f505152535455565758595a5b5c5d5e5f"
        "606162636465666768696a6b6c6d6e6f707172737475767778797a7b7c7d7e7f"
        "808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9f"
        "a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbdbebf"
        "c0c1c2c3c4c5c6c7c8c9cacbcccdcecfd0d1d2d3d4d5d6d7d8d9dadbdcdddedf"
        "e0e1e2e3e4e5e6e7e8e9eaebecedeeeff0f1f2f3f4f5f6f7f8f9fafbfcfdfeff";
    // Each byte value indexes its own pair: 0x1f is 31, so the two characters at offset 62, "1f",
    // are copied.
    for (int i = 0; i < 16; ++i) std::memcpy(out + 2 * i, kPairs + 2 * digest[i], 2);
    out[32] = 0;
}

void MD5Hash(char* out, const char* data, int length) {
    // Null data with -1 counts as empty text. An explicit length lets the data contain zero bytes.
    if (length == -1) length = data ? static_cast<int>(std::strlen(data)) : 0;
    CMD5Context ctx;
    if (length > 0) ctx.Update(reinterpret_cast<const unsigned char*>(data), static_cast<uint32_t>(length));
    unsigned char digest[16];
    ctx.Final(digest);
    MD5HexDigits(out, digest);
}

bool MD5Hash_File(char* out, const char* path) {
    if (!path) return false;
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // A folder opens for reading on Linux; only regular files count.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return false;
    }
    // Streamed through one buffer the size of a cache-friendly read; no copy of the whole file.
    static thread_local unsigned char chunk[64 * 1024];
    CMD5Context ctx;
    bool ok = true;
    for (;;) {
        // A short read is harmless, since Update accepts pieces of any size. The loop runs to the
        // end of the file, not to the size seen by fstat.
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            // An interrupted read delivered nothing, so repeating it neither skips nor doubles
            // bytes.
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (got == 0) break;
        ctx.Update(chunk, static_cast<uint32_t>(got));
    }
    ::close(fd);
    // Leaves before out is written, so a digest of only part of the file never reaches the caller.
    if (!ok) return false;
    unsigned char digest[16];
    ctx.Final(digest);
    MD5HexDigits(out, digest);
    return true;
}

} // namespace Wirz
