#pragma once
// Text helpers. UTF-8 is walked with the classic lead-byte length table (0x00-0xBF one byte,
// 0xC0-0xDF two, 0xE0-0xEF three, 0xF0-0xF7 four, 0xF8-0xFB five, 0xFC-0xFD six, 0xFE-0xFF one),
// always clipped at the text's end, so a broken sequence never reads past the terminating zero.
// Results are std::string, or are written into a caller buffer whose size is passed (the array
// overloads take it from the array) and are cut at a character boundary when they do not fit.
#include <cstddef>
#include <set>
#include <string>
#include <vector>

class cStringUtil {
public:
    // Decimal digits with the player's thousands separator between groups of three from the
    // right (1234567 -> "1,234,567", in Turkish "1.234.567"; cLocaleFormat).
    static std::string getStringFromUInt(unsigned value);
    // The same for a signed value; the minus sign is never followed by a comma.
    static std::string getStringFromInt(int value);
    // Buffer forms: write the text (cut to size - 1 bytes) and return the length written.
    static int getStringFromUInt(unsigned value, char* out, size_t size);
    static int getStringFromInt(int value, char* out, size_t size);
    template <size_t N>
    static int getStringFromUInt(unsigned value, char (&out)[N]) { return getStringFromUInt(value, out, N); }
    template <size_t N>
    static int getStringFromInt(int value, char (&out)[N]) { return getStringFromInt(value, out, N); }

    static std::string& ltrim(std::string& s);
    static std::string& rtrim(std::string& s);
    static std::string trim(std::string& s);

    // Bytes of the character whose lead byte is b, by the table above.
    static int utf8_char_length(unsigned char b);
    // Characters up to the terminating zero (limit < 0), or within the first `limit` bytes.
    static int utf8_strlen(const char* text, int limit);
    // Code point of the sequence at p; -1 for a continuation or 0xFE/0xFF lead byte, or when a
    // following byte is not 10xxxxxx (the terminating zero included).
    static int utf8_get_char(const char* p);
    // Appends one string per character of text to out (out is not cleared).
    static void utf8_vec_from_utf8(const char* text, std::vector<std::string>& out);

    // Shortened display copy of source. Mask mode: the first `count` characters (at least one)
    // and seven "*" when the text has at least that many, else the text unchanged. Plain mode:
    // the first count + 1 characters and "..." when the text has at least that many.
    static std::string getReduceString(const char* source, int count, bool mask);
    static void getReduceString(const char* source, char* out, size_t size, int count, bool mask);
    template <size_t N>
    static void getReduceString(const char* source, char (&out)[N], int count, bool mask) {
        getReduceString(source, out, N, count, mask);
    }

    // Clears out and splits text at the first byte of delimiter (only where it stands as a
    // one-byte character); empty pieces are dropped.
    static void tokenize(const std::string& text, std::vector<std::string>& out,
                         const std::string& delimiter);
    // Ascending values joined with ","; "" for an empty set.
    static std::string toString(const std::set<int>& values);
    // tokenize at "," and atoi each piece.
    static std::set<int> toSetInt(const std::string& text);

    // Copies text into out (size bytes, terminated), cutting at a UTF-8 character boundary when
    // it does not fit. Returns the bytes written without the terminator.
    static size_t copyToBuffer(const std::string& text, char* out, size_t size);
};
