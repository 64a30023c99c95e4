#pragma once
// The request/reply cipher: a repeating XOR with the 512-byte deployment key, started at a
// random offset that travels in front of the message as three lower-case hex digits, then
// Base64 so the result is plain text.
//
// Buffers: two fixed 64 KiB outputs (one per direction) serve ordinary messages without heap
// traffic; a result that does not fit is allocated with new[] and the caller frees it with
// delete[], which the `allocated` out-flag tells. A result in a fixed buffer is overwritten by
// the next call in the same direction, so the cipher is main-thread only and not re-entrant.
#include <cstddef>
#include <vector>

class cCustomEncrypt {
public:
    static const int KEY_SIZE = 512;
    static const int BUFFER_SIZE = 65536;

    // The deployment key table; every request and reply uses it. Until it is set the table is
    // all zero bytes (so nothing is enciphered) and hasKey() is false. Set on the main thread at
    // launch, before the first request: from then on the network thread reads it to decipher
    // replies (decryptInto), so it is not set again while requests are out.
    static void setKeyTable(const unsigned char* key, size_t length);
    static bool hasKey();

    // Returns the zero-terminated cipher text; *outLength = 3 + Base64 length. Sets *allocated
    // to true (never to false) when the result was allocated. Never fails.
    static char* encrypt(const char* text, int length, int* outLength, bool* allocated);
    // Returns the deciphered bytes (with room for one terminating byte after them) or nullptr
    // for a text of 2 characters or fewer or a prefix outside 0..511. *outLength = byte count.
    static char* decrypt(const char* cipherText, int length, int* outLength, bool* allocated);
    // The same into the caller's buffer, grown as needed and never shrunk, so a buffer kept
    // across messages costs no allocation once it is large enough: the byte count (out has room
    // for one more), or -1 where decrypt gives nullptr. Any thread.
    static int decryptInto(const char* cipherText, int length, std::vector<char>& out);
    // The leading hexadecimal digits of text as an integer (0 when there are none).
    static int parse_hex(const char* text);

    // Same work with the offset chosen by the caller (the random draw is the only difference).
    static char* encryptWithOffset(const char* text, int length, int offset, int* outLength, bool* allocated);
};

// Standard Base64 (RFC 4648), "=" padding, no line breaks. *out receives a new[]'d,
// zero-terminated text the caller frees with delete[]; returns its length.
int base64_encode(const unsigned char* bytes, unsigned int length, char** out);
// The same text written to out (room for 4 characters per started 3 bytes), no terminator;
// returns the number of characters.
size_t base64_encode_to(char* out, const unsigned char* bytes, size_t length);
// Decodes a zero-terminated text, skipping every character outside the alphabet; writes at
// most `maximum` bytes to out and returns the number written.
int base64_decode(const char* text, unsigned char* out, int maximum);
// The same over the first `length` characters of text (a zero among them still ends it).
int base64_decode(const char* text, size_t length, unsigned char* out, int maximum);
