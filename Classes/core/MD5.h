#pragma once
// MD5 (RFC 1321) of a buffer or a whole file, written as 32 lower-case hex digits: the form
// the patch list carries, so digests compare as plain text.
#include <cstdint>

namespace Wirz {

class CMD5Context {
public:
    CMD5Context();
    void Update(const unsigned char* data, uint32_t length);
    // Pads, appends the bit count and writes the 16-byte digest.
    void Final(unsigned char digest[16]);

private:
    static uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }
    static uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }
    static uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
    static uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }
    static uint32_t ROTATE_LEFT(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
    static void FF(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t ac) {
        a = ROTATE_LEFT(a + F(b, c, d) + x + ac, s) + b;
    }
    static void GG(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t ac) {
        a = ROTATE_LEFT(a + G(b, c, d) + x + ac, s) + b;
    }
    static void HH(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t ac) {
        a = ROTATE_LEFT(a + H(b, c, d) + x + ac, s) + b;
    }
    static void II(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t ac) {
        a = ROTATE_LEFT(a + I(b, c, d) + x + ac, s) + b;
    }
    void Transform(const unsigned char block[64]);
    static void Encode(unsigned char* out, const uint32_t* in, uint32_t length);
    static void Decode(uint32_t* out, const unsigned char* in, uint32_t length);

    uint32_t m_state[4];
    uint32_t m_count[2];   // bit count, low word first
    unsigned char m_buffer[64];
};

// Digest of data as text into out (33 bytes: 32 digits and a zero). length -1 = strlen(data).
void MD5Hash(char* out, const char* data, int length);
// Digest of the whole file. False, with out untouched, when it cannot be read or is empty.
bool MD5Hash_File(char* out, const char* path);

} // namespace Wirz
