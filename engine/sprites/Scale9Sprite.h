#pragma once
// A stretchable (9-slice) image: a picture with cap insets, shown at a preferred size. Headless
// it keeps the picture (frame name or texture path), the insets and the preferred size, which
// is its content size.
#include "engine/node/Node.h"
#include "engine/sprites/SpriteFrame.h"

#include <string>

namespace eng {
class Texture2D;

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // The whole image through the texture cache; nullptr when it is no image.
    static Scale9Sprite* create(const std::string& fileName);
    static Scale9Sprite* create(const std::string& fileName, const Rect& rect, const Rect& capInsets);
    // nullptr for a null frame / a name the frame cache lacks (logged).
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
    ~Scale9Sprite() override;

    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    bool initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets);

    // Changes the picture; the preferred size stays.
    void setSpriteFrame(SpriteFrame* frame);
    // false (logged, picture kept) when the cache lacks the name.
    bool setSpriteFrameName(const std::string& frameName);
    // The registered name of the frame shown ("" for an image file).
    const std::string& getSpriteFrameName() const { return m_frameName; }
    const std::string& getTextureName() const { return m_textureName; }
    SpriteFrame* getSpriteFrame() const { return m_frame; }
    // False for an image that draws nothing: neither a frame nor an image file (the dump's "empty").
    bool showsPicture() const { return m_frame || !m_textureName.empty(); }

    // The preferred size is the content size; setting either sets both.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return m_contentSize; }
    void setContentSize(const Size& size) override;
    // The picture's own size.
    const Size& getOriginalSize() const { return m_originalSize; }

    void setCapInsets(const Rect& insets) { m_capInsets = insets; }
    const Rect& getCapInsets() const { return m_capInsets; }
    // The four inset widths (left, top, right, bottom) as the UI builder gives them.
    void setInsetLeft(float v) { m_insetLeft = v; updateCapInsetsFromInsets(); }
    void setInsetTop(float v) { m_insetTop = v; updateCapInsetsFromInsets(); }
    void setInsetRight(float v) { m_insetRight = v; updateCapInsetsFromInsets(); }
    void setInsetBottom(float v) { m_insetBottom = v; updateCapInsetsFromInsets(); }
    float getInsetLeft() const { return m_insetLeft; }
    float getInsetTop() const { return m_insetTop; }
    float getInsetRight() const { return m_insetRight; }
    float getInsetBottom() const { return m_insetBottom; }

    std::string describe() const override;
    const char* getClassName() const override { return "Scale9Sprite"; }

protected:
    Scale9Sprite();
    void updateCapInsetsFromInsets();

    SpriteFrame* m_frame = nullptr;   // retained
    std::string m_frameName;
    std::string m_textureName;
    Size m_originalSize;
    Rect m_capInsets;
    float m_insetLeft = 0, m_insetTop = 0, m_insetRight = 0, m_insetBottom = 0;
};

} // namespace eng
