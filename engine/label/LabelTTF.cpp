/*
 * Lays out a text label without drawing it: the stored text becomes a list of lines, and their
 * measured extent becomes the node's content size. Creation and the setters defined here all end
 * in updateTexture, which rebuilds both from the current fields. The full string is kept apart
 * from the lines, so a later change of size, box or mode starts again from the whole text, not
 * from an already cut one.
 */
#include "engine/label/LabelTTF.h"

#include "engine/label/TextMeasure.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace eng {

LabelTTF::LabelTTF() { m_anchor = Point(0.5f, 0.5f); }

LabelTTF* LabelTTF::create() {
    auto* l = new LabelTTF();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), kTextAlignmentCenter, kVerticalTextAlignmentTop);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment hAlignment) {
    return create(text, fontName, fontSize, dimensions, hAlignment, kVerticalTextAlignmentTop);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment) {
    auto* l = new LabelTTF();
    // Fails only for a negative font size; the label is then deleted before it is autoreleased,
    // and the caller gets null.
    if (!l->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LabelTTF::init() {
    return initWithString("", "Helvetica", 12, Size(), kTextAlignmentCenter, kVerticalTextAlignmentTop);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment) {
    // Checked before any field is written, so a refused call leaves the label as it was.
    if (fontSize < 0) return false;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    m_string = text;
    updateTexture();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    m_string = text;
    updateTexture();
}

void LabelTTF::setString(const std::string& text, int lineBreakMode) {
    // Stored without a layout of its own, since setString lays out once with both new values.
    m_lineBreakMode = lineBreakMode;
    setString(text);
}

void LabelTTF::setFontSize(float size) {
    m_fontSize = size;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& dim) {
    m_dimensions = dim;
    updateTexture();
}

void LabelTTF::setLineBreakMode(int mode) {
    m_lineBreakMode = mode;
    updateTexture();
}

std::string LabelTTF::getDisplayedString() const {
    std::string out;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (i) out += '\n';
        out += m_lines[i];
    }
    return out;
}

void LabelTTF::updateTexture() {
    const TextAdvance advance = TextAdvance::systemFont(m_fontSize);
    const float width = m_dimensions.width;
    bool cut = false;
    const std::string text = laidOutText(m_string, &cut);
    // Logged once per label, however often the text changes later.
    if (cut && !m_cutNoted) {
        m_cutNoted = true;
        log("[label] a text of %zu bytes shows only its first %zu characters", m_string.size(), kLabelMaxLaidOutChars);
    }
    // Splitting an empty text would give one empty line; with none, an automatic height is 0.
    if (text.empty()) {
        m_lines.clear();
    } else if (m_lineBreakMode == kLineBreakModeEllipsis && width > 0) {
        // Each '\n' line is cut separately. At font size 20 and width 100, ten Latin letters
        // measure 110, so the line must fit 92: the dots take 33, leaving 59, which holds five
        // letters (55).
        m_lines.clear();
        for (const std::string& line : splitLines(text)) {
            if (measureTextWidth(line, advance) > width + 1e-4f)
                m_lines.push_back(fitTextWithEllipsis(line, width - kEllipsisMargin, m_fontSize));
            else
                m_lines.push_back(line);
        }
    } else {
        // Also taken in ellipsis mode when the width is 0: there is no box to cut to, so the text
        // only splits at '\n'.
        m_lines = wrapText(text, width, advance);
    }
    float textWidth = 0;
    for (const std::string& line : m_lines) textWidth = std::max(textWidth, measureTextWidth(line, advance));
    // A positive dimension wins over the measured one, even if the lines overflow it. Two lines at
    // size 20 with height 0 give 2 * 20 * 1.2 = 48.
    Size size(width > 0 ? width : textWidth,
              m_dimensions.height > 0 ? m_dimensions.height
                                      : float(m_lines.size()) * m_fontSize * kTextLineHeightRatio);
    setContentSize(size);
}

std::string LabelTTF::describe() const {
    std::string base = Node::describe();
    std::string mine = "text=" + quoteForDump(getDisplayedString());
    return base.empty() ? mine : base + " " + mine;
}

} // namespace eng
