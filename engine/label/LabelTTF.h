#pragma once
// A system-font text label. No font is rasterised: the label measures its text with the
// deterministic rule of TextMeasure.h (a Hangul, kana or Han character advances fontSize, any
// other fontSize * 0.55, a line is fontSize * 1.2 high) and takes its content size from that, so
// layouts and hit tests behave as on a device.
#include "engine/label/LabelProtocol.h"
#include "engine/node/Node.h"

#include <string>
#include <vector>

namespace eng {

enum TextAlignment { kTextAlignmentLeft = 0, kTextAlignmentCenter = 1, kTextAlignmentRight = 2 };
enum VerticalTextAlignment {
    kVerticalTextAlignmentTop = 0,
    kVerticalTextAlignmentCenter = 1,
    kVerticalTextAlignmentBottom = 2
};
// Line-break modes: 0 wraps at words inside the label width; 1 keeps one line and cuts text
// wider than the label, ending it with "..." so that it fits the label width less 8 points.
enum LineBreakMode { kLineBreakModeWordWrap = 0, kLineBreakModeEllipsis = 1 };
constexpr float kEllipsisMargin = 8.0f;

class LabelTTF : public Node, public LabelProtocol {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    // dimensions: width 0 = as wide as the text; height 0 = as high as the lines need.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment hAlignment);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment);
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment);

    void setString(const std::string& text) override;
    // Sets the line-break mode, then the text.
    void setString(const std::string& text, int lineBreakMode);
    const std::string& getString() const override { return m_string; }
    // The text as shown: wrapped lines joined by '\n', or the ellipsis-cut line in mode 1.
    std::string getDisplayedString() const;
    const std::vector<std::string>& getLines() const { return m_lines; }
    size_t getLineCount() const { return m_lines.size(); }

    void setFontName(const std::string& name) { m_fontName = name; }
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setDimensions(const Size& dim);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextAlignment a) { m_hAlignment = a; }
    TextAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(VerticalTextAlignment a) { m_vAlignment = a; }
    VerticalTextAlignment getVerticalAlignment() const { return m_vAlignment; }
    void setLineBreakMode(int mode);
    int getLineBreakMode() const { return m_lineBreakMode; }
    // Outline and shadow are recorded only.
    void enableStroke(const Color3B& color, float size) { m_strokeEnabled = true; m_strokeColor = color; m_strokeSize = size; }
    void disableStroke() { m_strokeEnabled = false; }
    bool isStrokeEnabled() const { return m_strokeEnabled; }
    const Color3B& getStrokeColor() const { return m_strokeColor; }
    float getStrokeSize() const { return m_strokeSize; }
    void enableShadow(const Size& offset, float opacity, float blur) { m_shadowEnabled = true; m_shadowOffset = offset; m_shadowOpacity = opacity; m_shadowBlur = blur; }
    void disableShadow() { m_shadowEnabled = false; }
    bool isShadowEnabled() const { return m_shadowEnabled; }
    // Text colour is the node colour.
    void setFontFillColor(const Color3B& c) { setColor(c); }

    std::string describe() const override;
    const char* getClassName() const override { return "LabelTTF"; }

protected:
    LabelTTF();
    void updateTexture();

    std::string m_string;
    std::string m_fontName = "Helvetica";
    float m_fontSize = 12;
    Size m_dimensions;
    TextAlignment m_hAlignment = kTextAlignmentCenter;
    VerticalTextAlignment m_vAlignment = kVerticalTextAlignmentTop;
    int m_lineBreakMode = kLineBreakModeWordWrap;
    std::vector<std::string> m_lines;
    bool m_cutNoted = false;   // a text past the layout cap was logged
    bool m_strokeEnabled = false;
    Color3B m_strokeColor;
    float m_strokeSize = 0;
    bool m_shadowEnabled = false;
    Size m_shadowOffset;
    float m_shadowOpacity = 0, m_shadowBlur = 0;
};

} // namespace eng
