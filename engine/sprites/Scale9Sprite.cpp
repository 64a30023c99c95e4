/*
 * Holds what a stretchable picture shows: a retained sprite frame or just a texture path, with the
 * picture's own size and its cap insets. The create functions look the picture up first and return
 * nullptr when it is not found, then run an init function and pass the result through finish().
 * The picture's size is kept apart from the node's content size, so the node can be stretched
 * while the insets still refer to the picture.
 */
#include "engine/sprites/Scale9Sprite.h"

#include "engine/platform/Log.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

#include <cstdio>

namespace eng {
namespace {
// Shared end of the create functions. A failed object has not been autoreleased yet, so it is
// deleted directly; a good one goes to the caller autoreleased.
Scale9Sprite* finish(Scale9Sprite* s, bool ok) {
    if (!ok) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}
} // namespace

Scale9Sprite::Scale9Sprite() { m_anchor = Point(0.5f, 0.5f); }

Scale9Sprite::~Scale9Sprite() { safeRelease(m_frame); }

Scale9Sprite* Scale9Sprite::create() {
    auto* s = new Scale9Sprite();
    return finish(s, s->init());
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName) {
    Texture2D* tex = fileName.empty() ? nullptr : TextureCache::getInstance()->addImage(fileName);
    if (!tex) return nullptr;
    // The whole image is the picture, and the empty Rect means no cap insets were given.
    return create(fileName, Rect(Point(), tex->getContentSize()), Rect());
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& rect, const Rect& capInsets) {
    Texture2D* tex = fileName.empty() ? nullptr : TextureCache::getInstance()->addImage(fileName);
    if (!tex) return nullptr;
    auto* s = new Scale9Sprite();
    return finish(s, s->initWithTexture(tex, rect, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWithSpriteFrame(frame, Rect());
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return nullptr;
    auto* s = new Scale9Sprite();
    return finish(s, s->initWithSpriteFrame(frame, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrameName(frameName, Rect());
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    return frame ? createWithSpriteFrame(frame, capInsets) : nullptr;
}

bool Scale9Sprite::init() { return true; }

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return false;
    // Must come before the content size is set, because it fills in m_originalSize from the frame.
    setSpriteFrame(frame);
    m_capInsets = capInsets;
    Node::setContentSize(m_originalSize);
    return true;
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    if (!texture) return false;
    safeRelease(m_frame);
    m_frameName.clear();
    // Only the path is stored here, not the texture pointer.
    m_textureName = texture->getPath();
    m_originalSize = rect.size;
    m_capInsets = capInsets;
    Node::setContentSize(m_originalSize);
    return true;
}

// Swaps the picture but leaves content size and cap insets alone, so a node already stretched
// keeps its size. A null frame keeps the current picture.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    assignRetained(m_frame, frame);
    m_frameName = frame->getName();
    // The frame's own name comes first and the cache is asked only when that is empty, the reverse
    // of Animation::addSpriteFrame().
    if (m_frameName.empty()) m_frameName = SpriteFrameCache::getInstance()->nameOfSpriteFrame(frame);
    m_textureName = frame->getTextureName();
    m_originalSize = frame->getOriginalSize();
}

bool Scale9Sprite::setSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    // An unknown name leaves the current picture in place, and the caller learns of it from the
    // result.
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

void Scale9Sprite::setContentSize(const Size& size) { Node::setContentSize(size); }

void Scale9Sprite::updateCapInsetsFromInsets() {
    // Insets measured from the picture's edges, as the UI builder stores them.
    m_capInsets = Rect(m_insetLeft, m_insetTop, m_originalSize.width - m_insetLeft - m_insetRight,
                       m_originalSize.height - m_insetTop - m_insetBottom);
}

std::string Scale9Sprite::describe() const {
    std::string base = Node::describe();
    char size[64];
    std::snprintf(size, sizeof size, " size=%gx%g", double(m_contentSize.width), double(m_contentSize.height));
    // A frame takes precedence over a texture path, and "empty" stands for neither: a 120x40 node
    // without a picture adds "empty size=120x40".
    std::string mine = (m_frame ? "frame=" + m_frameName : m_textureName.empty() ? std::string("empty")
                                                                                 : "texture=" + m_textureName) +
                       size;
    return base.empty() ? mine : base + " " + mine;
}

} // namespace eng
