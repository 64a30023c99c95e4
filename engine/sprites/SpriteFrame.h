#pragma once
// A named rectangle of a texture. Headless, a frame needs no pixels: it keeps the texture's
// name (as the sheet gives it) and the geometry, and resolves the texture object lazily
// through the texture cache only when someone asks for it.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <string>

namespace eng {
class Texture2D;

class SpriteFrame : public Ref {
public:
    // rect in texture pixels; original size = rect size, no offset, not rotated.
    static SpriteFrame* create(const std::string& textureName, const Rect& rect);
    static SpriteFrame* create(const std::string& textureName, const Rect& rect, bool rotated,
                               const Point& offset, const Size& originalSize);
    ~SpriteFrame() override;

    bool initWithTextureName(const std::string& textureName, const Rect& rect, bool rotated,
                             const Point& offset, const Size& originalSize);

    // The name the frame was registered under in the frame cache ("" for a frame made in code).
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getTextureName() const { return m_textureName; }
    const Rect& getRect() const { return m_rect; }
    void setRect(const Rect& r) { m_rect = r; }
    Rect getRectInPixels() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    void setRotated(bool r) { m_rotated = r; }
    const Point& getOffset() const { return m_offset; }
    void setOffset(const Point& o) { m_offset = o; }
    // The untrimmed size of the picture (what a sprite showing the frame measures).
    const Size& getOriginalSize() const { return m_originalSize; }
    void setOriginalSize(const Size& s) { m_originalSize = s; }
    Size getOriginalSizeInPixels() const { return m_originalSize; }

    // The texture object: the one given at creation, else looked up by name in the texture
    // cache (nullptr when no such image exists; a sheet's image need not exist headless).
    Texture2D* getTexture();
    void setTexture(Texture2D* texture);

private:
    SpriteFrame() = default;
    std::string m_name;
    std::string m_textureName;
    Rect m_rect;
    bool m_rotated = false;
    Point m_offset;
    Size m_originalSize;
    Texture2D* m_texture = nullptr;   // retained
    bool m_textureLooked = false;
};

} // namespace eng
