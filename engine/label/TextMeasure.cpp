#include "engine/label/TextMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

const char* const kTextEllipsis = "...";

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// How many whole characters fit in width (tolerant of float noise, at least 1).
size_t charsThatFit(float width, float advance) {
    if (advance <= 0) return static_cast<size_t>(-1);
    double n = std::floor(double(width) / double(advance) + 1e-4);
    // A width from a file can be infinite or not a number: no cast of those is defined.
    if (!(n >= 1)) return 1;
    if (n >= 1e15) return static_cast<size_t>(-1);
    return static_cast<size_t>(n);
}

// The byte after n code points from `from` (the byte at `from` always starts one), at most end.
size_t skipChars(const std::string& s, size_t from, size_t end, size_t n) {
    size_t i = from;
    for (; n > 0 && i < end; --n) {
        ++i;
        while (i < end && isContinuation(static_cast<unsigned char>(s[i]))) ++i;
    }
    return i;
}

// Code points in s[from, end), counted as utf8Length counts a string of its own.
size_t countChars(const std::string& s, size_t from, size_t end) {
    size_t n = 0;
    for (size_t i = from; i < end; ++i)
        if (i == from || !isContinuation(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

// Wraps s[begin, end), a text without '\n', into out. A line is always one stretch of the text
// (words joined by the single spaces between them, or a piece of a long word), so it is kept
// as its bounds and its length, and every byte is looked at a bounded number of times.
void wrapParagraph(const std::string& s, size_t begin, size_t end, size_t limit, std::vector<std::string>& out) {
    size_t lineBegin = begin, lineEnd = begin, lineChars = 0;
    bool lineUsed = false;
    size_t wordBegin = begin;
    while (true) {
        // Bounded to the paragraph: a search to the text's end would make many lines quadratic.
        const void* space = std::memchr(s.data() + wordBegin, ' ', end - wordBegin);
        const size_t wordEnd = space ? static_cast<size_t>(static_cast<const char*>(space) - s.data()) : end;
        const size_t wordChars = countChars(s, wordBegin, wordEnd);
        if (lineUsed && lineChars + 1 + wordChars <= limit) {
            lineEnd = wordEnd;
            lineChars += 1 + wordChars;
        } else if (!lineUsed && wordChars <= limit) {
            lineBegin = wordBegin;
            lineEnd = wordEnd;
            lineChars = wordChars;
            lineUsed = true;
        } else {
            if (lineUsed) out.push_back(s.substr(lineBegin, lineEnd - lineBegin));
            size_t at = wordBegin, left = wordChars;
            while (left > limit) {
                const size_t cut = skipChars(s, at, wordEnd, limit);
                out.push_back(s.substr(at, cut - at));
                at = cut;
                left -= limit;
            }
            lineBegin = at;
            lineEnd = wordEnd;
            lineChars = left;
            lineUsed = true;
        }
        if (wordEnd >= end) break;
        wordBegin = wordEnd + 1;
    }
    out.push_back(s.substr(lineBegin, lineEnd - lineBegin));
}
} // namespace

size_t utf8Length(const std::string& text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (!isContinuation(static_cast<unsigned char>(text[i])) || i == 0) ++n;
    return n;
}

std::string utf8Prefix(const std::string& text, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && isContinuation(static_cast<unsigned char>(text[i]))) continue;
        if (count == n) return text.substr(0, i);
        ++count;
    }
    return text;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

float measureTextWidth(const std::string& text, float advance) {
    size_t widest = 0;
    for (const std::string& line : splitLines(text)) widest = std::max(widest, utf8Length(line));
    return float(widest) * advance;
}

std::vector<std::string> wrapText(const std::string& text, float maxWidth, float advance) {
    if (maxWidth <= 0) return splitLines(text);
    const size_t limit = charsThatFit(maxWidth, advance);
    std::vector<std::string> out;
    size_t begin = 0;
    while (true) {
        const size_t nl = text.find('\n', begin);
        const size_t end = nl == std::string::npos ? text.size() : nl;
        wrapParagraph(text, begin, end, limit, out);
        if (nl == std::string::npos) break;
        begin = nl + 1;
    }
    return out;
}

std::string fitTextWithEllipsis(const std::string& text, float maxWidth, float fontSize) {
    const float advance = fontSize * kTextAdvanceRatio;
    if (measureTextWidth(text, advance) <= maxWidth + 1e-4f) return text;
    const size_t dots = utf8Length(kTextEllipsis);
    // A label narrower than its margin gives a negative width, a file any number: only a count
    // past the dots is cast.
    const double n = advance > 0 ? std::floor(double(maxWidth) / double(advance) + 1e-4) : 0;
    if (!(n > double(dots))) return kTextEllipsis;
    const size_t fit = n >= 1e15 ? static_cast<size_t>(-1) : static_cast<size_t>(n);
    return utf8Prefix(text, fit - dots) + kTextEllipsis;
}

std::string laidOutText(const std::string& text, bool* cut) {
    *cut = false;
    // No character is shorter than a byte: a text this short fits without counting.
    if (text.size() <= kLabelMaxLaidOutChars) return text;
    std::string part = utf8Prefix(text, kLabelMaxLaidOutChars);
    *cut = part.size() < text.size();
    return part;
}

std::string quoteForDump(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

} // namespace eng
