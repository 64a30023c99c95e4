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
    // Runs `blocks` consecutive 64-byte blocks through the compression function.
    void Transform(const unsigned char* block, uint32_t blocks);
    static void Encode(unsigned char* out, const uint32_t* in, uint32_t length);

    uint32_t m_state[4];
    uint32_t m_count[2];   // bit count, low word first
    unsigned char m_buffer[64];
};

// The 16 digest bytes as 32 lower-case hex digits and a zero (33 bytes).
void MD5HexDigits(char* out, const unsigned char digest[16]);
// Digest of data as text into out (33 bytes: 32 digits and a zero). length -1 = strlen(data).
void MD5Hash(char* out, const char* data, int length);
// Digest of the whole file. False, with out untouched, when it cannot be read or is empty.
bool MD5Hash_File(char* out, const char* path);

} // namespace Wirz
