/*
 * Builds frames from a texture name and geometry, and looks the texture object up at most once,
 * when getTexture first needs it. A frame whose init fails is deleted and create gives nullptr;
 * setTexture supplies the texture directly and turns the look-up off.
 */
#include "engine/sprites/SpriteFrame.h"

#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace eng {
SpriteFrame* SpriteFrame::create(const std::string& textureName, const Rect& rect) {
    return create(textureName, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureName, const Rect& rect, bool rotated,
                                 const Point& offset, const Size& originalSize) {
    auto* f = new SpriteFrame();
    if (!f->initWithTextureName(textureName, rect, rotated, offset, originalSize)) {
        delete f;
        return nullptr;
    }
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() { safeRelease(m_texture); }

bool SpriteFrame::initWithTextureName(const std::string& textureName, const Rect& rect, bool rotated,
                                      const Point& offset, const Size& originalSize) {
    // Refused before any field is set; a zero width or height passes.
    if (rect.size.width < 0 || rect.size.height < 0) return false;
    m_textureName = textureName;
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}

Texture2D* SpriteFrame::getTexture() {
    if (!m_texture && !m_textureLooked && !m_textureName.empty()) {
        // Set before the look-up, so an image that does not exist is asked for once, not on each
        // call.
        m_textureLooked = true;
        Texture2D* t = TextureCache::getInstance()->addImage(m_textureName);
        if (t) assignRetained(m_texture, t);
    }
    return m_texture;
}

void SpriteFrame::setTexture(Texture2D* texture) {
    assignRetained(m_texture, texture);
    // A null texture counts as looked up too: getTexture then gives nullptr without asking the
    // cache.
    m_textureLooked = true;
    if (texture && m_textureName.empty()) m_textureName = texture->getPath();
}

} // namespace eng
