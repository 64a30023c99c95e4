#pragma once
// A bitmap-font label. The font file need not exist headless: the label reads the line height
// from the ".fnt" file when it can ("common lineHeight=N"), else uses 32, and measures every
// character with a fixed advance of half the line height; a line is one line height high.
// A bitmap font draws only the characters it has ("char id=N" lines): a character of the text
// that the font lacks draws nothing on a device, so it is logged once per font and character as
// "[missing] glyph U+004D "M" (in font/all.fnt)", and the label says it lacks a glyph. A label
// without a font has no characters at all; one whose font file is missing draws nothing either
// (the file is logged as missing, its characters are not).
#include "engine/label/LabelProtocol.h"
#include "engine/label/LabelTTF.h"
#include "engine/node/Node.h"

#include <string>
#include <vector>

namespace eng {

constexpr float kBMFontDefaultLineHeight = 32.0f;

class LabelBMFont : public Node, public LabelProtocol {
public:
    static LabelBMFont* create();
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    // width 0 = no wrapping.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width,
                               TextAlignment alignment = kTextAlignmentLeft, const Point& imageOffset = Point());
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fntFile, float width,
                        TextAlignment alignment, const Point& imageOffset);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return m_string; }
    const std::vector<std::string>& getLines() const { return m_lines; }

    // True when a character of the text as laid out is one the font lacks, or the font is missing
    // or not named: a device draws nothing there.
    bool lacksAGlyph() const { return m_lacksGlyph; }

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fntFile; }
    float getLineHeight() const { return m_lineHeight; }
    void setWidth(float width);
    float getWidth() const { return m_width; }
    void setAlignment(TextAlignment a) { m_alignment = a; }
    TextAlignment getAlignment() const { return m_alignment; }
    void setLineBreakWithoutSpace(bool on) { m_breakWithoutSpace = on; }

    std::string describe() const override;
    const char* getClassName() const override { return "LabelBMFont"; }

    // Line height of a font file as this label reads it (cached per file, with its characters).
    static float lineHeightOfFont(const std::string& fntFile);
    // Whether the font has the character: false for a font not named or whose file is missing.
    static bool fontHasGlyph(const std::string& fntFile, char32_t cp);
    static void purgeCachedData();

protected:
    LabelBMFont();
    void updateLabel();
    // Sets m_lacksGlyph and logs each character the font lacks the first time it is seen.
    void checkGlyphs(const std::string& text);

    std::string m_string;
    std::string m_fntFile;
    float m_lineHeight = kBMFontDefaultLineHeight;
    float m_width = 0;
    TextAlignment m_alignment = kTextAlignmentLeft;
    Point m_imageOffset;
    bool m_breakWithoutSpace = false;
    std::vector<std::string> m_lines;
    bool m_cutNoted = false;   // a text past the layout cap was logged
    bool m_lacksGlyph = false;
};

} // namespace eng
