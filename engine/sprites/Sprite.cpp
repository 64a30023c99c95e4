/*
 * Shows either a texture with a rectangle or a sprite frame, holding a reference to one of the two
 * at a time. The factories allocate, run an init method and pass the result through finish, so a
 * failed init gives nullptr. The init methods that take a picture go through setTexture or
 * setDisplayFrame, which swap the held reference and the names, and setTextureRect, which also
 * sets the content size. Names are looked up in SpriteFrameCache, image files in TextureCache.
 */
#include "engine/sprites/Sprite.h"

#include "engine/platform/Log.h"
#include "engine/actions/Animation.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace eng {
namespace {
// An object whose init failed has no other holder yet, so it is deleted directly. A finished one
// goes out autoreleased: a caller that wants to keep it must retain it.
template <class T> T* finish(T* obj, bool ok) {
    if (!ok) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}
} // namespace

Sprite::Sprite() { m_anchor = Point(0.5f, 0.5f); }

Sprite::~Sprite() {
    safeRelease(m_texture);
    safeRelease(m_frame);
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    return finish(s, s->init());
}

Sprite* Sprite::create(const std::string& fileName) {
    auto* s = new Sprite();
    return finish(s, s->initWithFile(fileName));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // Tested here as well as in the overload, because the texture is asked for its size before
    // that call.
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    auto* s = new Sprite();
    return finish(s, s->initWithTexture(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* s = new Sprite();
    return finish(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

bool Sprite::init() {
    m_rect = Rect();
    setContentSize(Size());
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return false;
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    if (fileName.empty()) return false;
    Texture2D* tex = TextureCache::getInstance()->addImage(fileName);
    if (!tex) return false;
    return initWithTexture(tex, Rect(Point(), tex->getContentSize()));
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    assignRetained(m_frame, frame);
    safeRelease(m_texture);
    // Every frame the cache holds carries its name; a nameless one (a map tile's) is asked of the
    // cache only when its name is wanted (getDisplayFrameName), not on each assignment.
    m_frameName = frame->getName();
    m_textureName = frame->getTextureName();
    m_offsetPosition = frame->getOffset();
    // The content size is the untrimmed size, not the rectangle's: a 40x20 rect trimmed from a
    // 50x30 picture gives a 50x30 sprite.
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setDisplayFrameName(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName)) setDisplayFrame(frame);
}

std::string Sprite::getDisplayFrameName() const {
    if (!m_frame) return "";
    if (!m_frameName.empty()) return m_frameName;
    // This walks the whole cache, so it is left to frames that carry no name of their own.
    return SpriteFrameCache::getInstance()->nameOfSpriteFrame(m_frame);
}

SpriteFrame* Sprite::displayFrame() {
    if (m_frame) return m_frame;
    // The content size serves as the frame's original size. Each call on a texture sprite makes a
    // new frame, so pointers from two calls differ.
    SpriteFrame* f = SpriteFrame::create(m_textureName, m_rect, m_rectRotated, m_offsetPosition, m_contentSize);
    if (f && m_texture) f->setTexture(m_texture);
    return f;
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame) return false;
    if (frame == m_frame) return true;
    // Another frame object counts as displayed when it names the same texture and area; rotation,
    // offset and original size are not compared.
    return frame->getTextureName() == m_textureName && frame->getRect() == m_rect;
}

void Sprite::setTexture(Texture2D* texture) {
    // The new texture is retained before the frame goes, since that frame may be what holds it.
    assignRetained(m_texture, texture);
    safeRelease(m_frame);
    m_frameName.clear();
    m_textureName = texture ? texture->getPath() : std::string();
}

Texture2D* Sprite::getTexture() {
    if (m_texture) return m_texture;
    return m_frame ? m_frame->getTexture() : nullptr;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    setContentSize(untrimmedSize);
}

std::string Sprite::describe() const {
    std::string base = Node::describe();
    std::string mine;
    const std::string frameName = getDisplayFrameName();
    if (m_frame && !frameName.empty())
        mine = "frame=" + frameName;
    else if (!m_textureName.empty())
        mine = "texture=" + m_textureName;
    else
        mine = "empty";
    if (m_flipX) mine += " flipX";
    if (m_flipY) mine += " flipY";
    // Only a blend other than the default is written, in decimal: kBlendSrcAlpha with kBlendOne
    // gives "blend=770,1".
    if (m_blend != BlendFunc()) mine += " blend=" + std::to_string(m_blend.src) + "," + std::to_string(m_blend.dst);
    return base.empty() ? mine : base + " " + mine;
}

} // namespace eng
