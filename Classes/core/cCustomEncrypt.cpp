#include "Classes/core/cCustomEncrypt.h"

#include "engine/platform/Random.h"

#include <cstdio>
#include <cstring>

namespace {

unsigned char s_key[cCustomEncrypt::KEY_SIZE];
bool s_hasKey = false;
char s_encryptBuffer[cCustomEncrypt::BUFFER_SIZE];
char s_decryptBuffer[cCustomEncrypt::BUFFER_SIZE];

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const unsigned char kSkip = 0xff;

struct DecodeTable {
    unsigned char value[256];
    DecodeTable() {
        std::memset(value, kSkip, sizeof value);
        for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
    }
};
const DecodeTable kDecode;

void xorWithKey(unsigned char* bytes, int length, int offset) {
    int k = offset;
    for (int i = 0; i < length; ++i) {
        bytes[i] ^= s_key[k];
        if (++k == cCustomEncrypt::KEY_SIZE) k = 0;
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
    if (length < 0) length = 0;
    offset = ((offset % KEY_SIZE) + KEY_SIZE) % KEY_SIZE;
    unsigned char* work = new unsigned char[length + 1];
    if (length > 0) std::memcpy(work, text, length);
    work[length] = 0;
    xorWithKey(work, length, offset);

    char* b64 = nullptr;
    int b64Length = base64_encode(work, static_cast<unsigned int>(length), &b64);
    int total = b64Length + 3;
    char* out = s_encryptBuffer;
    if (total > BUFFER_SIZE - 1) {
        out = new char[total + 1];
        if (allocated) *allocated = true;
    }
    std::snprintf(out, 4, "%03x", offset);
    std::memcpy(out + 3, b64, b64Length + 1);
    if (outLength) *outLength = total;
    delete[] work;
    delete[] b64;
    return out;
}

char* cCustomEncrypt::decrypt(const char* cipherText, int length, int* outLength, bool* allocated) {
    if (!cipherText || length <= 2) return nullptr;
    char* copy = new char[length + 1];
    std::memcpy(copy, cipherText, length);
    copy[length] = 0;

    // The offset is exactly the first three characters; the digits after them are Base64.
    char prefix[4] = {copy[0], copy[1], copy[2], 0};
    if (hexDigit(prefix[0]) < 0) { delete[] copy; return nullptr; }
    int offset = parse_hex(prefix);
    if (offset < 0 || offset >= KEY_SIZE) { delete[] copy; return nullptr; }

    int capacity = length - 2;
    char* out = s_decryptBuffer;
    if (capacity > BUFFER_SIZE - 1) {
        out = new char[capacity];
        if (allocated) *allocated = true;
    }
    // Leave one byte free so the caller can terminate the text.
    int decoded = base64_decode(copy + 3, reinterpret_cast<unsigned char*>(out), capacity - 1);
    xorWithKey(reinterpret_cast<unsigned char*>(out), decoded, offset);
    if (outLength) *outLength = decoded;
    delete[] copy;
    return out;
}

int base64_encode(const unsigned char* bytes, unsigned int length, char** out) {
    unsigned int groups = (length + 2) / 3;
    char* text = new char[groups * 4 + 1];
    char* p = text;
    unsigned int i = 0;
    for (; i + 3 <= length; i += 3) {
        unsigned int v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        *p++ = kAlphabet[(v >> 18) & 63];
        *p++ = kAlphabet[(v >> 12) & 63];
        *p++ = kAlphabet[(v >> 6) & 63];
        *p++ = kAlphabet[v & 63];
    }
    if (length - i == 1) {
        unsigned int v = bytes[i] << 16;
        *p++ = kAlphabet[(v >> 18) & 63];
        *p++ = kAlphabet[(v >> 12) & 63];
        *p++ = '=';
        *p++ = '=';
    } else if (length - i == 2) {
        unsigned int v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        *p++ = kAlphabet[(v >> 18) & 63];
        *p++ = kAlphabet[(v >> 12) & 63];
        *p++ = kAlphabet[(v >> 6) & 63];
        *p++ = '=';
    }
    *p = 0;
    *out = text;
    return static_cast<int>(p - text);
}

int base64_decode(const char* text, unsigned char* out, int maximum) {
    int written = 0;
    int phase = 0;
    unsigned int held = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; ++p) {
        unsigned char v = kDecode.value[*p];
        if (v == kSkip) continue;
        switch (phase) {
        case 0: held = v; break;
        case 1:
            if (written < maximum) out[written] = static_cast<unsigned char>((held << 2) | (v >> 4));
            ++written; held = v; break;
        case 2:
            if (written < maximum) out[written] = static_cast<unsigned char>((held << 4) | (v >> 2));
            ++written; held = v; break;
        case 3:
            if (written < maximum) out[written] = static_cast<unsigned char>((held << 6) | v);
            ++written; break;
        }
        phase = (phase + 1) & 3;
    }
    return written < maximum ? written : maximum;
}
