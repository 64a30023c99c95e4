#include "Classes/core/cCustomEncrypt.h"

#include "engine/platform/Random.h"

#include <cstdint>
#include <cstring>

namespace {

unsigned char s_key[cCustomEncrypt::KEY_SIZE];
// The key repeated: from any offset below KEY_SIZE the next kChunk bytes are the XOR stream,
// so a chunk is one flat, vectorisable XOR with no index wrap.
const int kChunk = 3 * cCustomEncrypt::KEY_SIZE; // a whole number of both Base64 groups and keys
unsigned char s_keyStream[kChunk + cCustomEncrypt::KEY_SIZE];
bool s_hasKey = false;
char s_encryptBuffer[cCustomEncrypt::BUFFER_SIZE];
char s_decryptBuffer[cCustomEncrypt::BUFFER_SIZE];

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const unsigned char kSkip = 0xff;
// Set in a decode table entry of a character outside the alphabet; no valid sum reaches it.
const uint32_t kBad = 0x01000000;

struct Tables {
    unsigned char value[256];
    // The value of a character already shifted to its place in a 24-bit group, one table per
    // place, kBad where the character is not in the alphabet.
    uint32_t place[4][256];
    // Two output characters for each 12-bit half of a group.
    char pair[4096][2];
    Tables() {
        std::memset(value, kSkip, sizeof value);
        for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
        for (int c = 0; c < 256; ++c)
            for (int k = 0; k < 4; ++k)
                place[k][c] = value[c] == kSkip ? kBad : uint32_t(value[c]) << (18 - 6 * k);
        for (int v = 0; v < 4096; ++v) {
            pair[v][0] = kAlphabet[v >> 6];
            pair[v][1] = kAlphabet[v & 63];
        }
    }
};
const Tables kTables;

// Writes the Base64 text of n bytes (4 per started group of 3, "=" padded, no terminator).
char* encodeGroups(char* out, const unsigned char* in, size_t n) {
    size_t i = 0;
    for (; i + 3 <= n; i += 3, out += 4) {
        uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        std::memcpy(out, kTables.pair[v >> 12], 2);
        std::memcpy(out + 2, kTables.pair[v & 0xfff], 2);
    }
    if (n - i == 1) {
        uint32_t v = uint32_t(in[i]) << 16;
        *out++ = kAlphabet[(v >> 18) & 63];
        *out++ = kAlphabet[(v >> 12) & 63];
        *out++ = '=';
        *out++ = '=';
    } else if (n - i == 2) {
        uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8);
        *out++ = kAlphabet[(v >> 18) & 63];
        *out++ = kAlphabet[(v >> 12) & 63];
        *out++ = kAlphabet[(v >> 6) & 63];
        *out++ = '=';
    }
    return out;
}

// Writes the 3 bytes of group a then the 3 of group b, and 2 bytes of scratch after them.
inline void storeSixBytes(unsigned char* out, uint32_t a, uint32_t b) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint64_t x = __builtin_bswap64(((uint64_t(a) << 24) | b) << 16);
    std::memcpy(out, &x, 8);
#else
    out[0] = static_cast<unsigned char>(a >> 16);
    out[1] = static_cast<unsigned char>(a >> 8);
    out[2] = static_cast<unsigned char>(a);
    out[3] = static_cast<unsigned char>(b >> 16);
    out[4] = static_cast<unsigned char>(b >> 8);
    out[5] = static_cast<unsigned char>(b);
#endif
}

// out[i] = in[i] ^ key[i] for n bytes, eight at a time (in and out may be the same buffer).
inline void xorRun(unsigned char* out, const unsigned char* in, const unsigned char* key, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t a, k;
        std::memcpy(&a, in + i, 8);
        std::memcpy(&k, key + i, 8);
        a ^= k;
        std::memcpy(out + i, &a, 8);
    }
    for (; i < n; ++i) out[i] = static_cast<unsigned char>(in[i] ^ key[i]);
}

void xorWithKey(unsigned char* bytes, size_t length, int offset) {
    const unsigned char* key = s_keyStream + offset;
    while (length > 0) {
        size_t n = length < size_t(kChunk) ? length : size_t(kChunk);
        xorRun(bytes, bytes, key, n);
        bytes += n;
        length -= n;
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

void cCustomEncrypt::setKeyTable(const unsigned char* key, size_t length) {
    std::memset(s_key, 0, sizeof s_key);
    if (key && length > 0) std::memcpy(s_key, key, length < sizeof s_key ? length : sizeof s_key);
    for (size_t i = 0; i < sizeof s_keyStream; ++i) s_keyStream[i] = s_key[i % KEY_SIZE];
    s_hasKey = key && length == sizeof s_key;
}

bool cCustomEncrypt::hasKey() { return s_hasKey; }

int cCustomEncrypt::parse_hex(const char* text) {
    int value = 0;
    for (const char* p = text; p && *p; ++p) {
        int d = hexDigit(*p);
        if (d < 0) break;
        // Only three digits are ever read by decrypt; cap so a long run cannot overflow.
        if (value > 0x7ffffff) break;
        value = value * 16 + d;
    }
    return value;
}

char* cCustomEncrypt::encrypt(const char* text, int length, int* outLength, bool* allocated) {
    int offset = static_cast<int>(eng::Random::lrand48() % KEY_SIZE);
    return encryptWithOffset(text, length, offset, outLength, allocated);
}

char* cCustomEncrypt::encryptWithOffset(const char* text, int length, int offset, int* outLength,
                                        bool* allocated) {
    if (length < 0 || !text) length = 0;
    offset = ((offset % KEY_SIZE) + KEY_SIZE) % KEY_SIZE;
    const size_t n = static_cast<size_t>(length);
    const int total = 3 + static_cast<int>((n + 2) / 3 * 4);
    char* out = s_encryptBuffer;
    if (total > BUFFER_SIZE - 1) {
        out = new char[total + 1];
        if (allocated) *allocated = true;
    }
    static const char kHex[] = "0123456789abcdef";
    out[0] = kHex[offset >> 8];
    out[1] = kHex[(offset >> 4) & 15];
    out[2] = kHex[offset & 15];

    // XOR a chunk into a small buffer that stays in cache and encode it straight into the
    // result: one pass over the text, no allocation for the intermediate forms.
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* key = s_keyStream + offset;
    unsigned char work[kChunk];
    char* p = out + 3;
    for (size_t done = 0; done < n;) {
        size_t m = n - done < size_t(kChunk) ? n - done : size_t(kChunk);
        xorRun(work, in + done, key, m);
        p = encodeGroups(p, work, m);
        done += m;
    }
    *p = 0;
    if (outLength) *outLength = total;
    return out;
}

namespace {
// The offset of a cipher text, or -1 when it is too short or its prefix is not an offset.
int cipherOffset(const char* cipherText, int length) {
    if (!cipherText || length <= 2) return -1;
    // The offset is exactly the first three characters; the digits after them are Base64.
    char prefix[4] = {cipherText[0], cipherText[1], cipherText[2], 0};
    if (hexDigit(prefix[0]) < 0) return -1;
    int offset = cCustomEncrypt::parse_hex(prefix);
    return offset >= 0 && offset < cCustomEncrypt::KEY_SIZE ? offset : -1;
}

// Deciphers into out, which has room for length - 2 bytes; one of them stays free so the
// caller can terminate the text. The byte count.
int decipher(const char* cipherText, int length, int offset, char* out) {
    int decoded = base64_decode(cipherText + 3, static_cast<size_t>(length - 3), reinterpret_cast<unsigned char*>(out),
                                length - 3);
    xorWithKey(reinterpret_cast<unsigned char*>(out), static_cast<size_t>(decoded), offset);
    return decoded;
}
} // namespace

char* cCustomEncrypt::decrypt(const char* cipherText, int length, int* outLength, bool* allocated) {
    const int offset = cipherOffset(cipherText, length);
    if (offset < 0) return nullptr;
    int capacity = length - 2;
    char* out = s_decryptBuffer;
    if (capacity > BUFFER_SIZE - 1) {
        out = new char[capacity];
        if (allocated) *allocated = true;
    }
    int decoded = decipher(cipherText, length, offset, out);
    if (outLength) *outLength = decoded;
    return out;
}

int cCustomEncrypt::decryptInto(const char* cipherText, int length, std::vector<char>& out) {
    const int offset = cipherOffset(cipherText, length);
    if (offset < 0) return -1;
    // Grown only: a buffer reused from an earlier reply is not cleared again.
    const size_t capacity = static_cast<size_t>(length - 2);
    if (out.size() < capacity) out.resize(capacity);
    return decipher(cipherText, length, offset, out.data());
}

size_t base64_encode_to(char* out, const unsigned char* bytes, size_t length) {
    return static_cast<size_t>(encodeGroups(out, bytes, length) - out);
}

int base64_encode(const unsigned char* bytes, unsigned int length, char** out) {
    char* text = new char[(length + 2) / 3 * 4 + 1];
    size_t n = base64_encode_to(text, bytes, length);
    text[n] = 0;
    *out = text;
    return static_cast<int>(n);
}

int base64_decode(const char* text, unsigned char* out, int maximum) {
    return text ? base64_decode(text, std::strlen(text), out, maximum) : 0;
}

int base64_decode(const char* text, size_t length, unsigned char* out, int maximum) {
    if (!text || maximum <= 0) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* const end = p + length;
    const size_t most = static_cast<size_t>(maximum);
    size_t written = 0;
    for (;;) {
        // Two groups of four alphabet characters at a time: one lookup each, one check for all
        // eight, the six bytes written by one 8-byte store (the two extra bytes are scratch
        // inside the room checked for and overwritten next).
        while (end - p >= 8 && most - written >= 8) {
            uint32_t v1 = kTables.place[0][p[0]] | kTables.place[1][p[1]] | kTables.place[2][p[2]] |
                          kTables.place[3][p[3]];
            uint32_t v2 = kTables.place[0][p[4]] | kTables.place[1][p[5]] | kTables.place[2][p[6]] |
                          kTables.place[3][p[7]];
            if ((v1 | v2) & kBad) break;
            storeSixBytes(out + written, v1, v2);
            written += 6;
            p += 8;
        }
        while (end - p >= 4 && most - written >= 3) {
            uint32_t v = kTables.place[0][p[0]] | kTables.place[1][p[1]] | kTables.place[2][p[2]] |
                         kTables.place[3][p[3]];
            if (v & kBad) break;
            out[written] = static_cast<unsigned char>(v >> 16);
            out[written + 1] = static_cast<unsigned char>(v >> 8);
            out[written + 2] = static_cast<unsigned char>(v);
            written += 3;
            p += 4;
        }
        // One group character by character: characters outside the alphabet (padding, line
        // breaks, anything) are skipped, a zero ends the text, the maximum ends the output.
        int phase = 0;
        unsigned int held = 0;
        do {
            if (p == end || *p == 0 || written >= most) return static_cast<int>(written);
            unsigned char v = kTables.value[*p++];
            if (v == kSkip) continue;
            switch (phase) {
            case 0: held = v; break;
            case 1: out[written++] = static_cast<unsigned char>((held << 2) | (v >> 4)); held = v; break;
            case 2: out[written++] = static_cast<unsigned char>((held << 4) | (v >> 2)); held = v; break;
            case 3: out[written++] = static_cast<unsigned char>((held << 6) | v); break;
            }
            phase = (phase + 1) & 3;
        } while (phase != 0);
    }
}
