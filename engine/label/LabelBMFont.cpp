/*
 * Works out the size and lines of a bitmap-font label from the font's text description, without
 * drawing glyphs. Font files are parsed on first use into a cache shared by all labels and keyed
 * by file name. Changes to text, font or width end in updateLabel, which limits the text, checks
 * it against the font's characters, wraps it and sets the content size from the result. Widths are
 * estimates from the line height, not the glyphs' own advances.
 */
#include "engine/label/LabelBMFont.h"

#include "engine/base/Number.h"
#include "engine/label/TextMeasure.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Missing.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace eng {

namespace {
// What the label reads of a font file: its line height and its characters, and the characters
// it lacks that were logged already.
struct FontInfo {
    float lineHeight = kBMFontDefaultLineHeight;
    bool read = false;                // the file was found and read (or no font was named)
    std::vector<char32_t> glyphs;     // sorted
    std::set<char32_t> noted;         // lacked characters already logged
};

// Map entries do not move when others are added, so a FontInfo reference stays good until
// purgeCachedData clears the cache.
std::map<std::string, FontInfo>& fontCache() {
    static std::map<std::string, FontInfo> cache;
    return cache;
}

FontInfo readFont(const std::string& fntFile) {
    FontInfo font;
    if (fntFile.empty()) {
        font.read = true;   // no font: no characters
        return font;
    }
    FileUtils* fu = FileUtils::getInstance();
    // A font the resources lack is reported like any missing file (once: the result is kept).
    std::string path = fu->fullPathForFilename(fntFile);
    std::string text = path.empty() ? std::string() : fu->getStringFromFile(path);
    // An absent or empty file leaves read false, no characters and the default line height. fontOf
    // caches that result as well, so the file is not tried again until a purge.
    if (text.empty()) return font;
    font.read = true;
    size_t pos = text.find("lineHeight=");
    if (pos != std::string::npos) {
        // The 11 skips the length of "lineHeight=". A value outside the open range 0 to 10000
        // leaves the default in place.
        const double h = number::leadingReal(text.c_str() + pos + 11);
        if (h > 0 && h < 10000) font.lineHeight = static_cast<float>(h);
    }
    // One "char id=N ..." line per character ("chars count=N" is not one).
    for (size_t line = 0; line < text.size();) {
        size_t end = text.find('\n', line);
        if (end == std::string::npos) end = text.size();
        if (text.compare(line, 5, "char ") == 0) {
            const size_t id = text.find("id=", line);
            // The search for "id=" can run past this line, so a hit at or beyond its end belongs
            // to a later line and is not used.
            if (id != std::string::npos && id < end) {
                bool digits = false;
                const int cp = number::leadingInt(text.c_str() + id + 3, &digits);
                // The digits flag tells a real id of 0 from an "id=" with no number after it; the
                // upper bound is the last Unicode code point.
                if (digits && cp >= 0 && cp <= 0x10FFFF) font.glyphs.push_back(static_cast<char32_t>(cp));
            }
        }
        line = end + 1;
    }
    // has() uses a binary search, which needs the list sorted whatever the order in the file.
    std::sort(font.glyphs.begin(), font.glyphs.end());
    return font;
}

FontInfo& fontOf(const std::string& fntFile) {
    auto it = fontCache().find(fntFile);
    if (it == fontCache().end()) it = fontCache().emplace(fntFile, readFont(fntFile)).first;
    return it->second;
}

bool has(const FontInfo& font, char32_t cp) { return std::binary_search(font.glyphs.begin(), font.glyphs.end(), cp); }

// How a lacked character is named in its line: its code and, when printable, itself.
std::string glyphName(const std::string& text, size_t begin, size_t end, char32_t cp) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    // Control characters and U+FFFD are named by code alone, keeping their raw bytes out of the
    // log line. An "A" becomes U+0041 "A".
    if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) return code;
    return std::string(code) + " \"" + text.substr(begin, end - begin) + "\"";
}
} // namespace

float LabelBMFont::lineHeightOfFont(const std::string& fntFile) { return fontOf(fntFile).lineHeight; }

bool LabelBMFont::fontHasGlyph(const std::string& fntFile, char32_t cp) { return has(fontOf(fntFile), cp); }

// This also forgets which lacked characters were logged, so they can be logged again. Existing
// labels keep their m_lineHeight until their font is set again.
void LabelBMFont::purgeCachedData() { fontCache().clear(); }

LabelBMFont::LabelBMFont() { m_anchor = Point(0.5f, 0.5f); }

LabelBMFont* LabelBMFont::create() {
    auto* l = new LabelBMFont();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    // The autorelease pool takes over the creation reference, so a caller that wants the label to
    // outlast the pool's drain must retain it or add it to a parent.
    l->autorelease();
    return l;
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    return create(text, fntFile, 0, kTextAlignmentLeft, Point());
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment, const Point& imageOffset) {
    auto* l = new LabelBMFont();
    if (!l->initWithString(text, fntFile, width, alignment, imageOffset)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LabelBMFont::init() { return initWithString("", "", 0, kTextAlignmentLeft, Point()); }

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment, const Point& imageOffset) {
    // The fields are set directly and laid out once at the end; going through the setters would
    // repeat the layout for each.
    m_string = text;
    m_fntFile = fntFile;
    m_lineHeight = lineHeightOfFont(fntFile);
    m_width = width;
    m_alignment = alignment;
    m_imageOffset = imageOffset;
    updateLabel();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    m_string = text;
    updateLabel();
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    // The line height is a copy held by the label, so it must be refreshed with the file name
    // before the layout uses it.
    m_fntFile = fntFile;
    m_lineHeight = lineHeightOfFont(fntFile);
    updateLabel();
}

void LabelBMFont::setWidth(float width) {
    m_width = width;
    updateLabel();
}

void LabelBMFont::updateLabel() {
    // Each character advances by half the line height: with a line height of 32 that is 16, and
    // two lines make a content height of 64.
    const TextAdvance advance = TextAdvance::fixed(m_lineHeight * 0.5f);
    bool cut = false;
    const std::string text = laidOutText(m_string, &cut);
    // The flag belongs to the label, so a label whose long text changes often logs the cut once.
    if (cut && !m_cutNoted) {
        m_cutNoted = true;
        log("[label] a text of %zu bytes shows only its first %zu characters", m_string.size(), kLabelMaxLaidOutChars);
    }
    checkGlyphs(text);
    // Empty text has no lines, which makes the content size 0 by 0.
    if (text.empty())
        m_lines.clear();
    else
        m_lines = wrapText(text, m_width, advance);
    float widest = 0;
    for (const std::string& line : m_lines) widest = std::max(widest, measureTextWidth(line, advance));
    setContentSize(Size(widest, float(m_lines.size()) * m_lineHeight));
}

// Recomputes m_lacksGlyph for the present text, so it goes back to false once the lacking
// characters are gone. The flag is set even when the font file could not be read; only the logging
// is held back then. With no font named, every character other than a line break counts as
// lacking.
void LabelBMFont::checkGlyphs(const std::string& text) {
    m_lacksGlyph = false;
    FontInfo& font = fontOf(m_fntFile);
    size_t next = 0;
    for (size_t i = 0; i < text.size(); i = next) {
        // A line break is layout, not a glyph, so it is stepped over before the font is asked.
        if (text[i] == '\n') {
            next = i + 1;
            continue;
        }
        // Decoding sets next to the start of the following character, which drives the loop and
        // bounds the bytes quoted in the log.
        const char32_t cp = decodeUtf8At(text, i, &next);
        if (has(font, cp)) continue;
        // This comes before the logging test because noted is shared by all labels of the font: a
        // second label lacking the same character logs nothing but must still be flagged.
        m_lacksGlyph = true;
        // A missing font file was logged as such; its characters are not named one by one.
        if (font.read && font.noted.insert(cp).second)
            logMissing("glyph", glyphName(text, i, next, cp), m_fntFile.empty() ? "a label without a font" : m_fntFile);
    }
}

std::string LabelBMFont::describe() const {
    std::string base = Node::describe();
    std::string mine = "text=" + quoteForDump(m_string);
    return base.empty() ? mine : base + " " + mine;
}

} // namespace eng
