#include "engine/label/TextMeasure.h"

#include <algorithm>
#include <cmath>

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

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t start = 0;
    while (true) {
        size_t sp = line.find(' ', start);
        words.push_back(line.substr(start, sp == std::string::npos ? std::string::npos : sp - start));
        if (sp == std::string::npos) break;
        start = sp + 1;
    }
    return words;
}

// The text after the first n code points.
std::string utf8Suffix(const std::string& text, size_t n) { return text.substr(utf8Prefix(text, n).size()); }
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
    std::vector<std::string> out;
    if (maxWidth <= 0) return splitLines(text);
    const size_t limit = charsThatFit(maxWidth, advance);
    for (const std::string& paragraph : splitLines(text)) {
        std::string line;
        bool lineUsed = false;
        for (const std::string& word : splitWords(paragraph)) {
            std::string candidate = lineUsed ? line + " " + word : word;
            if (utf8Length(candidate) <= limit) {
                line = candidate;
                lineUsed = true;
                continue;
            }
            if (lineUsed) out.push_back(line);
            line = word;
            while (utf8Length(line) > limit) {
                out.push_back(utf8Prefix(line, limit));
                line = utf8Suffix(line, limit);
            }
            lineUsed = true;
        }
        out.push_back(line);
    }
    return out;
}

std::string fitTextWithEllipsis(const std::string& text, float maxWidth, float fontSize) {
    const float advance = fontSize * kTextAdvanceRatio;
    if (measureTextWidth(text, advance) <= maxWidth + 1e-4f) return text;
    const size_t dots = utf8Length(kTextEllipsis);
    size_t fit = advance > 0 ? static_cast<size_t>(std::floor(double(maxWidth) / double(advance) + 1e-4)) : 0;
    if (fit <= dots) return kTextEllipsis;
    return utf8Prefix(text, fit - dots) + kTextEllipsis;
}

std::string quoteForDump(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

} // namespace eng
