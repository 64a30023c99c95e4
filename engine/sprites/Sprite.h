#pragma once
// Sprites: a node that shows a texture rectangle, either a sprite frame of the frame cache or
// a whole image. Nothing is drawn; the sprite keeps what it shows (frame name or texture
// path, rectangle, flips, blend function) so tests and the scene dump read it back.
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/node/Node.h"
#include "engine/sprites/SpriteFrame.h"

#include <string>

namespace eng {

class Texture2D;

// GL blend factors the games use, by their GL values.
enum : unsigned int {
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendSrcAlpha = 0x0302,
    kBlendOneMinusSrcAlpha = 0x0303,
    kBlendDstAlpha = 0x0304,
    kBlendOneMinusDstAlpha = 0x0305,
};

struct BlendFunc {
    unsigned int src = kBlendOne;
    unsigned int dst = kBlendOneMinusSrcAlpha;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

// FrameTarget and FlipTarget let frame animations and flip actions drive a sprite.
class Sprite : public Node, public FrameTarget, public FlipTarget {
public:
    // An empty sprite (no texture, zero rect).
    static Sprite* create();
    // The whole image, loaded through the texture cache; nullptr when it is no image.
    static Sprite* create(const std::string& fileName);
    // nullptr for a null texture.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // nullptr for a null frame / a name the frame cache lacks (logged).
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithFile(const std::string& fileName);

    // --- frames ---
    // Shows the frame: texture name, rect and original size (the content size) come from it.
    // A null frame is ignored.
    virtual void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    // Shows the frame of that name; a name the cache lacks is logged and the sprite keeps its
    // picture.
    void setDisplayFrameName(const std::string& frameName) override;
    // The registered name of the frame shown ("" when the sprite shows a plain texture).
    std::string getDisplayFrameName() const override;
    // False for a sprite that draws nothing: neither a frame nor an image (the dump's "empty").
    bool showsPicture() const { return m_frame || !m_textureName.empty(); }
    // The frame shown; for a texture sprite an autoreleased frame of its texture and rect.
    SpriteFrame* displayFrame();
    SpriteFrame* getSpriteFrame() { return displayFrame(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // --- texture ---
    // Shows the texture (the frame shown so far is dropped); keeps the rect until
    // setTextureRect. A null texture leaves an empty sprite.
    virtual void setTexture(Texture2D* texture);
    // The texture set or the shown frame's texture (looked up by name; may be nullptr headless).
    Texture2D* getTexture();
    // The path of the image shown (the texture's path or the frame's texture name).
    const std::string& getTextureName() const { return m_textureName; }
    // Content size = rect size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    const Point& getOffsetPosition() const { return m_offsetPosition; }

    // --- looks ---
    void setFlipX(bool flip) override { m_flipX = flip; }
    void setFlipY(bool flip) override { m_flipY = flip; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    void setBlendFunc(const BlendFunc& b) { m_blend = b; }
    void setBlendFunc(unsigned int src, unsigned int dst) { m_blend.src = src; m_blend.dst = dst; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    std::string describe() const override;
    const char* getClassName() const override { return "Sprite"; }

protected:
    Sprite();

    Texture2D* m_texture = nullptr;      // retained; set for texture sprites only
    SpriteFrame* m_frame = nullptr;      // retained; the frame shown, when it is one
    std::string m_frameName;
    std::string m_textureName;
    Rect m_rect;
    bool m_rectRotated = false;
    Point m_offsetPosition;
    bool m_flipX = false, m_flipY = false;
    BlendFunc m_blend;
};

} // namespace eng
