#include "engine/label/TextMeasure.h"

#include <algorithm>
#include <cmath>

namespace eng {

const char* const kTextEllipsis = "...";

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Widths from a file can be anything: within a few parts in a million of the box still fits.
float fitLimit(float maxWidth) { return maxWidth + std::fabs(maxWidth) * 1e-6f + 1e-4f; }
bool fits(float width, float maxWidth) { return width <= fitLimit(maxWidth); }

// decodeUtf8At with the common case first: an ASCII byte not followed by a stray continuation.
inline char32_t decode(const std::string& s, size_t i, size_t* next) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80 && (i + 1 >= s.size() || !isContinuation(static_cast<unsigned char>(s[i + 1])))) {
        *next = i + 1;
        return c;
    }
    return decodeUtf8At(s, i, next);
}

inline float advanceOf(const TextAdvance& advance, char32_t cp) {
    return cp < 0x1100 ? advance.narrow : advance.of(cp);
}

// The start of the character before `at` (at > from), as decodeUtf8At counts characters.
size_t previousCharStart(const std::string& s, size_t from, size_t at) {
    size_t i = at - 1;
    while (i > from && isContinuation(static_cast<unsigned char>(s[i]))) --i;
    return i;
}

bool isHangul(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xA960 && cp <= 0xA97F) ||
           (cp >= 0xAC00 && cp <= 0xD7FF);
}

// A character a line may break before or after: a wide one of a script written without spaces
// (kana, Han, their punctuation, the full-width forms). Korean puts spaces between its words and
// breaks there, as Latin does.
bool breaksAround(char32_t cp) { return isWideChar(cp) && !isHangul(cp); }

bool forbiddenAt(const std::string& s, size_t i, size_t end) {
    size_t next = 0;
    return i < end && isLineStartForbidden(decode(s, i, &next));
}

// Lines of one paragraph, s[begin, end) without '\n'. The text is read as segments between
// break points; a segment is never split but when it alone is wider than a line. A line is
// always one stretch of the text (its segments and the spaces between them), kept as its bounds
// while it grows, so every byte is looked at a bounded number of times.
class ParagraphWrap {
public:
    ParagraphWrap(const std::string& s, float maxWidth, const TextAdvance& advance, std::vector<std::string>& out)
        : m_s(s), m_limit(fitLimit(maxWidth)), m_advance(advance), m_out(out) {}

    void run(size_t begin, size_t end) {
        m_lineBegin = m_lineEnd = begin;
        m_lineWidth = 0;
        m_lineUsed = false;
        bool spaceBefore = false;
        size_t i = begin;
        while (true) {
            // One segment: up to a space, or to a break before or after a kana or Han character
            // (never before closing punctuation).
            // A text from outside can be one word of a megabyte: ASCII takes the short way.
            const char* const s = m_s.data();
            const float narrow = m_advance.narrow;
            size_t j = i;
            float width = 0;
            bool previousBreaks = false;
            while (j < end) {
                if (width > m_limit && !previousBreaks) {
                    // Too wide for any line, so it is cut by characters: only its end is still
                    // wanted, at a space or past a kana or Han character.
                    while (j < end && static_cast<unsigned char>(s[j]) < 0x80 && s[j] != ' ') ++j;
                    if (j >= end) break;
                }
                const unsigned char c = static_cast<unsigned char>(s[j]);
                if (c == ' ') break;
                if (c < 0x80 && (j + 1 >= end || (static_cast<unsigned char>(s[j + 1]) & 0xC0) != 0x80)) {
                    if (previousBreaks && !isLineStartForbidden(c)) break;
                    width += narrow;
                    previousBreaks = false;
                    ++j;
                    continue;
                }
                size_t next = 0;
                const char32_t cp = decodeUtf8At(m_s, j, &next);
                const bool breaks = breaksAround(cp);
                if (j > i && (breaks || previousBreaks) && !isLineStartForbidden(cp)) break;
                width += m_advance.of(cp);
                previousBreaks = breaks;
                j = std::min(next, end);
            }
            place(i, j, width, spaceBefore, end);
            if (j >= end) break;
            spaceBefore = m_s[j] == ' ';
            i = spaceBefore ? j + 1 : j;
        }
        m_out.push_back(m_s.substr(m_lineBegin, m_lineEnd - m_lineBegin));
    }

private:
    void place(size_t begin, size_t end, float width, bool spaceBefore, size_t paragraphEnd) {
        const float gap = spaceBefore ? m_advance.narrow : 0;
        if (m_lineUsed && m_lineWidth + gap + width <= m_limit) {
            m_lineEnd = end;
            m_lineWidth += gap + width;
            return;
        }
        if (m_lineUsed) m_out.push_back(m_s.substr(m_lineBegin, m_lineEnd - m_lineBegin));
        if (width <= m_limit) {
            startLine(begin, end, width);
            return;
        }
        cut(begin, end, paragraphEnd);
    }

    void startLine(size_t begin, size_t end, float width) {
        m_lineBegin = begin;
        m_lineEnd = end;
        m_lineWidth = width;
        m_lineUsed = true;
    }

    // A segment wider than a line, by characters: as many as fit a line (at least one), the next
    // line never starting with closing punctuation while the line can give it a character.
    void cut(size_t begin, size_t end, size_t paragraphEnd) {
        const char* const s = m_s.data();
        const float narrow = m_advance.narrow, limit = m_limit;
        size_t at = begin;
        while (true) {
            size_t k = at;
            float width = 0;
            unsigned char c = static_cast<unsigned char>(s[k]);
            while (k < end) {
                size_t next = k + 1;
                unsigned char after = next < end ? static_cast<unsigned char>(s[next]) : 0;
                float w = narrow;
                if (c >= 0x80 || (after & 0xC0) == 0x80) {
                    w = advanceOf(m_advance, decodeUtf8At(m_s, k, &next));
                    next = std::min(next, end);
                    after = next < end ? static_cast<unsigned char>(s[next]) : 0;
                }
                if (k > at && !(width + w <= limit)) break;
                width += w;
                k = next;
                c = after;
            }
            if (k >= end) {
                startLine(at, end, width);
                return;
            }
            size_t back = k;
            while (back > at && forbiddenAt(m_s, back, paragraphEnd)) back = previousCharStart(m_s, at, back);
            if (back > at) k = back;   // else the line is all closing marks: nothing better exists
            m_out.push_back(m_s.substr(at, k - at));
            at = k;
        }
    }

    const std::string& m_s;
    const float m_limit;   // the widest a line may be
    const TextAdvance m_advance;
    std::vector<std::string>& m_out;
    size_t m_lineBegin = 0, m_lineEnd = 0;
    float m_lineWidth = 0;
    bool m_lineUsed = false;
};
} // namespace

bool isWideChar(char32_t cp) {
    if (cp < 0x1100) return false;
    return (cp <= 0x115F) ||                      // Hangul Jamo, leading consonants
           (cp >= 0x2E80 && cp <= 0x303E) ||      // CJK radicals, ideographic space and punctuation
           (cp >= 0x3041 && cp <= 0x33FF) ||      // kana, Bopomofo, Hangul compatibility Jamo, CJK letters
           (cp >= 0x3400 && cp <= 0x4DBF) ||      // Han, extension A
           (cp >= 0x4E00 && cp <= 0x9FFF) ||      // Han
           (cp >= 0xA000 && cp <= 0xA4CF) ||      // Yi
           (cp >= 0xA960 && cp <= 0xA97F) ||      // Hangul Jamo extended A
           (cp >= 0xAC00 && cp <= 0xD7A3) ||      // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||      // Han compatibility
           (cp >= 0xFE10 && cp <= 0xFE19) ||      // vertical forms
           (cp >= 0xFE30 && cp <= 0xFE6F) ||      // CJK compatibility and small forms
           (cp >= 0xFF01 && cp <= 0xFF60) ||      // full-width forms
           (cp >= 0xFFE0 && cp <= 0xFFE6) ||      // full-width signs
           (cp >= 0x1F300 && cp <= 0x1F64F) ||    // pictographs and emoticons
           (cp >= 0x1F900 && cp <= 0x1F9FF) ||    // supplemental pictographs
           (cp >= 0x20000 && cp <= 0x3FFFD);      // Han, planes 2 and 3
}

bool isLineStartForbidden(char32_t cp) {
    switch (cp) {
    case ')': case ']': case '}': case ',': case '.': case ':': case ';': case '!': case '?':
    case 0x2019: case 0x201D:                     // ’ ”
    case 0x2025: case 0x2026:                     // ‥ …
    case 0x3001: case 0x3002:                     // 、 。
    case 0x3005: case 0x303B:                     // 々 〻
    case 0x3009: case 0x300B: case 0x300D: case 0x300F: case 0x3011:   // 〉 》 」 』 】
    case 0x3015: case 0x3017: case 0x3019: case 0x301B:                // 〕 〗 〙 〛
    case 0x301E: case 0x301F:                     // 〞 〟
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049:   // ぁ ぃ ぅ ぇ ぉ
    case 0x3063: case 0x3083: case 0x3085: case 0x3087: case 0x308E:   // っ ゃ ゅ ょ ゎ
    case 0x3095: case 0x3096:                     // ゕ ゖ
    case 0x309D: case 0x309E:                     // ゝ ゞ
    case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7: case 0x30A9:   // ァ ィ ゥ ェ ォ
    case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE:   // ッ ャ ュ ョ ヮ
    case 0x30F5: case 0x30F6:                     // ヵ ヶ
    case 0x30FB: case 0x30FC: case 0x30FD: case 0x30FE:                // ・ ー ヽ ヾ
    case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E:                // ！ ） ， ．
    case 0xFF1A: case 0xFF1B: case 0xFF1F:        // ： ； ？
    case 0xFF3D: case 0xFF5D: case 0xFF60:        // ］ ｝ ｠
    case 0xFF61: case 0xFF63: case 0xFF64: case 0xFF65: case 0xFF70:   // ｡ ｣ ､ ･ ｰ
        return true;
    default:
        return (cp >= 0x31F0 && cp <= 0x31FF) ||  // small katakana for Ainu
               (cp >= 0xFF67 && cp <= 0xFF6F);    // small half-width katakana
    }
}

char32_t decodeUtf8At(const std::string& text, size_t i, size_t* next) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t j = i + 1;
    while (j < text.size() && isContinuation(static_cast<unsigned char>(text[j]))) ++j;
    *next = j;
    const size_t tail = j - i - 1;
    if (lead < 0x80) return tail == 0 ? lead : 0xFFFD;
    size_t want = 0;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) { want = 1; cp = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { want = 2; cp = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { want = 3; cp = lead & 0x07; }
    if (want == 0 || tail != want) return 0xFFFD;
    for (size_t k = i + 1; k < j; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
    return cp;
}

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

float measureTextWidth(const std::string& text, const TextAdvance& advance) {
    // An advance that is no number gives a width that is none (std::max would drop it).
    const auto wider = [](float a, float b) { return b <= a ? a : b; };
    float widest = 0, line = 0;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); i = next) {
        if (text[i] == '\n') {
            widest = wider(widest, line);
            line = 0;
            next = i + 1;
            continue;
        }
        line += advanceOf(advance, decode(text, i, &next));
    }
    return wider(widest, line);
}

std::vector<std::string> wrapText(const std::string& text, float maxWidth, const TextAdvance& advance) {
    if (!(maxWidth > 0)) return splitLines(text);
    std::vector<std::string> out;
    ParagraphWrap wrap(text, maxWidth, advance, out);
    size_t begin = 0;
    while (true) {
        const size_t nl = text.find('\n', begin);
        wrap.run(begin, nl == std::string::npos ? text.size() : nl);
        if (nl == std::string::npos) break;
        begin = nl + 1;
    }
    return out;
}

std::string fitTextWithEllipsis(const std::string& text, float maxWidth, float fontSize) {
    const TextAdvance advance = TextAdvance::systemFont(fontSize);
    if (fits(measureTextWidth(text, advance), maxWidth)) return text;
    // What the prefix may take: the box less the dots. A box or size from a file can be any
    // number; nothing fits one that is not.
    const float room = maxWidth - measureTextWidth(kTextEllipsis, advance);
    if (!(room > 0)) return kTextEllipsis;
    const float limit = fitLimit(room);
    float width = 0;
    size_t end = 0, next = 0;
    for (size_t i = 0; i < text.size(); i = next) {
        width += advanceOf(advance, decode(text, i, &next));
        if (!(width <= limit)) break;
        end = next;
    }
    return text.substr(0, end) + kTextEllipsis;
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
