/*
 * Converts numbers to text, walks UTF-8 strings character by character, and splits, trims,
 * shortens and copies text. The walking functions share charLenAt, which takes the length from the
 * lead byte and clips it at the end of the text, so they agree on where characters begin. The
 * buffer forms build the full std::string first and then pass it to copyToBuffer, the one place
 * where a result is cut to size. Nothing is stored between calls.
 */
#include "Classes/core/cStringUtil.h"

#include "Classes/core/cLocaleFormat.h"
#include "engine/base/Number.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// The digits in groups of three from the right, with the language's separator between them.
std::string groupDigits(unsigned value) {
    // The largest 32-bit unsigned value, 4294967295, has ten digits, so the text and its zero fit.
    char digits[16];
    int n = std::snprintf(digits, sizeof digits, "%u", value);
    const char separator = cLocaleFormat::groupSeparator();
    std::string out;
    out.reserve(static_cast<size_t>(n) + static_cast<size_t>(n) / 3);
    for (int i = 0; i < n; ++i) {
        // A separator goes in wherever the digits left are a multiple of three: with seven digits
        // that is before i = 1 and i = 4, giving 1,234,567. The i > 0 test keeps a six-digit
        // number from starting with one.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

// Length of the character at text[pos], clipped at `end` (the text's size or its zero).
size_t charLenAt(const char* text, size_t pos, size_t end) {
    // Callers pass pos < end, so the result is at least 1 and their loops always advance. A
    // three-byte lead standing as the last byte yields 1 instead of 3.
    size_t len = static_cast<size_t>(cStringUtil::utf8_char_length(static_cast<unsigned char>(text[pos])));
    return pos + len > end ? end - pos : len;
}

} // namespace

std::string cStringUtil::getStringFromUInt(unsigned value) { return groupDigits(value); }

std::string cStringUtil::getStringFromInt(int value) {
    if (value >= 0) return groupDigits(static_cast<unsigned>(value));
    // The magnitude is taken in unsigned arithmetic so INT_MIN has one too.
    return "-" + groupDigits(0u - static_cast<unsigned>(value));
}

int cStringUtil::getStringFromUInt(unsigned value, char* out, size_t size) {
    // The returned length is counted after any cut, and is 0 when out is null or size is 0.
    return static_cast<int>(copyToBuffer(getStringFromUInt(value), out, size));
}

int cStringUtil::getStringFromInt(int value, char* out, size_t size) {
    return static_cast<int>(copyToBuffer(getStringFromInt(value), out, size));
}

std::string& cStringUtil::ltrim(std::string& s) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    s.erase(0, i);
    return s;
}

std::string& cStringUtil::rtrim(std::string& s) {
    size_t n = s.size();
    while (n > 0 && std::isspace(static_cast<unsigned char>(s[n - 1]))) --n;
    s.erase(n);
    return s;
}

std::string cStringUtil::trim(std::string& s) {
    // Works on a copy, so unlike ltrim and rtrim this leaves the caller's string unchanged.
    std::string copy = s;
    return rtrim(ltrim(copy));
}

int cStringUtil::utf8_char_length(unsigned char b) {
    if (b < 0xC0) return 1;
    if (b < 0xE0) return 2;
    if (b < 0xF0) return 3;
    if (b < 0xF8) return 4;
    if (b < 0xFC) return 5;
    if (b < 0xFE) return 6;
    return 1;
}

int cStringUtil::utf8_strlen(const char* text, int limit) {
    if (!text) return 0;
    size_t end = std::strlen(text);
    // A limit that falls inside a character still counts the part before it: two three-byte
    // characters with limit 4 give 2.
    if (limit >= 0 && static_cast<size_t>(limit) < end) end = static_cast<size_t>(limit);
    int count = 0;
    for (size_t pos = 0; pos < end; pos += charLenAt(text, pos, end)) ++count;
    return count;
}

int cStringUtil::utf8_get_char(const char* p) {
    if (!p) return -1;
    unsigned char lead = static_cast<unsigned char>(p[0]);
    if (lead < 0x80) return lead;
    if (lead < 0xC0 || lead >= 0xFE) return -1;
    int len = utf8_char_length(lead);
    // Indexed by sequence length, each mask keeps the code point bits of the lead byte. For E2 82
    // AC the lead leaves 2, the next byte makes it 0x82 and the last 0x20AC.
    static const unsigned char kPayload[7] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
    int cp = lead & kPayload[len];
    for (int i = 1; i < len; ++i) {
        unsigned char b = static_cast<unsigned char>(p[i]);
        if ((b & 0xC0) != 0x80) return -1;   // also stops at the terminating zero
        cp = (cp << 6) | (b & 0x3F);
    }
    return cp;
}

void cStringUtil::utf8_vec_from_utf8(const char* text, std::vector<std::string>& out) {
    if (!text) return;
    size_t end = std::strlen(text);
    for (size_t pos = 0; pos < end;) {
        size_t len = charLenAt(text, pos, end);
        out.emplace_back(text + pos, len);
        pos += len;
    }
}

std::string cStringUtil::getReduceString(const char* source, int count, bool mask) {
    if (!source) return std::string();
    size_t end = std::strlen(source);
    size_t pos = 0;
    if (!mask) {
        if (end == 0) return std::string();
        pos = charLenAt(source, 0, end);   // the first character is not counted
    }
    int walked = 0;
    bool reachedCount = false;
    for (;;) {
        // This is tested before the end of the text, so a text that ends exactly at the count
        // still gets its suffix: plain "abc" with count 2 becomes "abc...". Requiring one step
        // makes a count of zero or less act like 1.
        if (walked >= 1 && walked >= count) {
            reachedCount = true;
            break;
        }
        if (pos >= end) break;
        pos += charLenAt(source, pos, end);
        ++walked;
    }
    if (!reachedCount) return std::string(source, end);
    return std::string(source, pos) + (mask ? "*******" : "...");
}

void cStringUtil::getReduceString(const char* source, char* out, size_t size, int count, bool mask) {
    copyToBuffer(getReduceString(source, count, mask), out, size);
}

void cStringUtil::tokenize(const std::string& text, std::vector<std::string>& out,
                           const std::string& delimiter) {
    out.clear();
    const bool haveDelimiter = !delimiter.empty();
    const char delim = haveDelimiter ? delimiter[0] : '\0';
    std::string token;
    const size_t end = text.size();
    for (size_t pos = 0; pos < end;) {
        size_t len = charLenAt(text.data(), pos, end);
        // Bytes inside a longer character never match the delimiter. With an empty delimiter
        // nothing matches, and a non-empty text comes out as one piece.
        if (haveDelimiter && len == 1 && text[pos] == delim) {
            if (!token.empty()) out.push_back(token);
            token.clear();
        } else {
            token.append(text, pos, len);
        }
        pos += len;
    }
    if (!token.empty()) out.push_back(token);
}

std::string cStringUtil::toString(const std::set<int>& values) {
    std::string out;
    char buf[16];
    for (int v : values) {
        if (!out.empty()) out += ',';
        std::snprintf(buf, sizeof buf, "%d", v);
        out += buf;
    }
    return out;
}

std::set<int> cStringUtil::toSetInt(const std::string& text) {
    std::vector<std::string> pieces;
    tokenize(text, pieces, ",");
    std::set<int> out;
    // Repeated numbers collapse in the set, and an empty piece cannot turn into a number because
    // tokenize has dropped it.
    for (const std::string& p : pieces) out.insert(eng::number::leadingInt(p));
    return out;
}

size_t cStringUtil::copyToBuffer(const std::string& text, char* out, size_t size) {
    if (!out || size == 0) return 0;
    size_t n = text.size();
    if (n >= size) {
        // One byte is reserved for the zero. With size 6 and two three-byte characters n starts at
        // 5, bytes 5 and 4 are continuations, and the cut lands on 3, keeping one whole character.
        n = size - 1;
        // Step back over continuation bytes so the cut does not split a character.
        size_t cut = n;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        n = cut;
    }
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return n;
}
