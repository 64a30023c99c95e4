#include "engine/label/LabelBMFont.h"

#include "engine/base/Number.h"
#include "engine/label/TextMeasure.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace eng {

namespace {
std::map<std::string, float>& fontCache() {
    static std::map<std::string, float> cache;
    return cache;
}
} // namespace

float LabelBMFont::lineHeightOfFont(const std::string& fntFile) {
    if (fntFile.empty()) return kBMFontDefaultLineHeight;
    auto it = fontCache().find(fntFile);
    if (it != fontCache().end()) return it->second;
    float height = kBMFontDefaultLineHeight;
    FileUtils* fu = FileUtils::getInstance();
    // A font the resources lack is reported like any missing file (once: the height is kept).
    std::string path = fu->fullPathForFilename(fntFile);
    std::string text = path.empty() ? std::string() : fu->getStringFromFile(path);
    size_t pos = text.find("lineHeight=");
    if (pos != std::string::npos) {
        const double h = number::leadingReal(text.c_str() + pos + 11);
        if (h > 0 && h < 10000) height = static_cast<float>(h);
    }
    fontCache()[fntFile] = height;
    return height;
}

void LabelBMFont::purgeCachedData() { fontCache().clear(); }

LabelBMFont::LabelBMFont() { m_anchor = Point(0.5f, 0.5f); }

LabelBMFont* LabelBMFont::create() {
    auto* l = new LabelBMFont();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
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
    m_fntFile = fntFile;
    m_lineHeight = lineHeightOfFont(fntFile);
    updateLabel();
}

void LabelBMFont::setWidth(float width) {
    m_width = width;
    updateLabel();
}

void LabelBMFont::updateLabel() {
    const float advance = m_lineHeight * 0.5f;
    bool cut = false;
    const std::string text = laidOutText(m_string, &cut);
    if (cut && !m_cutNoted) {
        m_cutNoted = true;
        log("[label] a text of %zu bytes shows only its first %zu characters", m_string.size(), kLabelMaxLaidOutChars);
    }
    if (text.empty())
        m_lines.clear();
    else
        m_lines = wrapText(text, m_width, advance);
    float widest = 0;
    for (const std::string& line : m_lines) widest = std::max(widest, float(utf8Length(line)) * advance);
    setContentSize(Size(widest, float(m_lines.size()) * m_lineHeight));
}

std::string LabelBMFont::describe() const {
    std::string base = Node::describe();
    std::string mine = "text=" + quoteForDump(m_string);
    return base.empty() ? mine : base + " " + mine;
}

} // namespace eng
