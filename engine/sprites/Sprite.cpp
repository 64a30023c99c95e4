#include "engine/sprites/Sprite.h"

#include "engine/platform/Log.h"
#include "engine/actions/Animation.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace eng {

namespace {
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

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    Texture2D* tex = fileName.empty() ? nullptr : TextureCache::getInstance()->addImage(fileName);
    if (!tex) return nullptr;
    auto* s = new Sprite();
    return finish(s, s->initWithTexture(tex, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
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
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setDisplayFrameName(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName)) setDisplayFrame(frame);
}

std::string Sprite::getDisplayFrameName() const {
    if (!m_frame) return "";
    if (!m_frameName.empty()) return m_frameName;
    return SpriteFrameCache::getInstance()->nameOfSpriteFrame(m_frame);
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& animationName, int index) {
    Animation* anim = AnimationCache::getInstance()->animationByName(animationName);
    if (!anim || index < 0 || size_t(index) >= anim->getFrames().size()) {
        log("[Sprite] no frame %d in animation %s", index, animationName.c_str());
        return;
    }
    setDisplayFrameName(anim->getFrames()[size_t(index)].name);
}

SpriteFrame* Sprite::displayFrame() {
    if (m_frame) return m_frame;
    SpriteFrame* f = SpriteFrame::create(m_textureName, m_rect, m_rectRotated, m_offsetPosition, m_contentSize);
    if (f && m_texture) f->setTexture(m_texture);
    return f;
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame) return false;
    if (frame == m_frame) return true;
    return frame->getTextureName() == m_textureName && frame->getRect() == m_rect;
}

void Sprite::setTexture(Texture2D* texture) {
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
    if (m_blend != BlendFunc()) mine += " blend=" + std::to_string(m_blend.src) + "," + std::to_string(m_blend.dst);
    return base.empty() ? mine : base + " " + mine;
}

// --- SpriteBatchNode ---

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileName, unsigned int capacity) {
    Texture2D* tex = fileName.empty() ? nullptr : TextureCache::getInstance()->addImage(fileName);
    return tex ? createWithTexture(tex, capacity) : nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned int capacity) {
    if (!texture) return nullptr;
    auto* b = new SpriteBatchNode();
    return finish(b, b->initWithTexture(texture, capacity));
}

SpriteBatchNode::~SpriteBatchNode() { safeRelease(m_texture); }

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned int capacity) {
    if (!texture) return false;
    setTexture(texture);
    m_capacity = capacity;
    return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    assignRetained(m_texture, texture);
    m_textureName = texture ? texture->getPath() : std::string();
}

namespace {
void adopt(SpriteBatchNode* batch, Node* child) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log("[SpriteBatchNode] child %s is not a sprite", child ? child->getClassName() : "null");
        return;
    }
    if (!sprite->getTextureName().empty() && sprite->getTextureName() != batch->getTextureName())
        log("[SpriteBatchNode] sprite of %s added to the batch of %s", sprite->getTextureName().c_str(),
            batch->getTextureName().c_str());
    sprite->setBatchNode(batch);
}
} // namespace

void SpriteBatchNode::addChild(Node* child) {
    adopt(this, child);
    Node::addChild(child);
}

void SpriteBatchNode::addChild(Node* child, int zOrder) {
    adopt(this, child);
    Node::addChild(child, zOrder);
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    adopt(this, child);
    Node::addChild(child, zOrder, tag);
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    if (auto* sprite = dynamic_cast<Sprite*>(child))
        if (sprite->getBatchNode() == this) sprite->setBatchNode(nullptr);
    Node::removeChild(child, cleanup);
}

std::string SpriteBatchNode::describe() const {
    std::string base = Node::describe();
    std::string mine = "texture=" + m_textureName;
    return base.empty() ? mine : base + " " + mine;
}

} // namespace eng
