/*
 * Holds an item's enabled and selected flags, runs its handlers on activation, and adds a kind of
 * item that shows one of up to three child images. MenuItemSprite extends the three flag setters:
 * the base stores the flag, then updateImagesVisibility() shows just the node that
 * getCurrentImage() picks. MenuItemImage goes through the same init, with sprites made from frame
 * names.
 */
#include "engine/ui/MenuItem.h"

#include "engine/label/LabelProtocol.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>

namespace eng {
namespace {
// Callers run the init inside the call and pass its result as ok. obj must come straight from new
// with no other owner, because a failure deletes it outright.
template <class T> T* finish(T* obj, bool ok) {
    if (!ok) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

enum { kNormalTag = 0x1, kSelectedTag = 0x2, kDisabledTag = 0x3 };

std::string joinDescribe(const std::string& base, const std::string& mine) {
    return base.empty() ? mine : base + " " + mine;
}
} // namespace

// --- MenuItem ---

MenuItem::MenuItem() { m_anchor = Point(0.5f, 0.5f); }

bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector) {
    m_target = target;
    m_selector = selector;
    m_enabled = true;
    m_selected = false;
    return true;
}

void MenuItem::activate() {
    if (!m_enabled) return;
    // Counts each activation of an enabled item, even when no handler is set.
    ++m_activateCount;
    // The handler may remove this item; keep it alive for the rest of the call.
    retain();
    // The two kinds of handler do not exclude each other: the target's selector runs first, then
    // the callback.
    if (m_target && m_selector) (m_target->*m_selector)(this);
    if (m_callback) m_callback(this);
    release();
}

void MenuItem::selected() { m_selected = true; }
void MenuItem::unselected() { m_selected = false; }
void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }

Rect MenuItem::worldRect() const {
    // Carried into world space because Menu compares it with the touch's location.
    return nodeToWorldTransform().applyRect(Rect(Point(), m_contentSize));
}

std::string MenuItem::describe() const {
    std::string mine = m_enabled ? "" : "disabled";
    if (m_selected) mine += mine.empty() ? "selected" : " selected";
    std::string base = Node::describe();
    if (mine.empty()) return base;
    return joinDescribe(base, mine);
}

// --- MenuItemSprite ---

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    auto* item = new MenuItemSprite();
    return finish(item, item->initWithNormalSprite(normal, selected, disabled, nullptr, nullptr));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target,
                                          SEL_MenuHandler selector) {
    // Comes before the images, since each image setter chooses the visible one from the flags
    // reset here.
    initWithTarget(target, selector);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    // Without this, setting the same node again would add it a second time and then remove it.
    if (slot == image) return;
    if (image) {
        addChild(image, 0, tag);
        // Each image sits with its lower corner on the item's origin, so switching images does not
        // move the picture.
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
    }
    if (slot) removeChild(slot, true);
    // Must come before updateImagesVisibility(), which walks the three slots and would otherwise
    // still reach the node just removed.
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normalImage, image, kNormalTag);
    // The normal image alone gives the item its size, and so the area worldRect() reports for
    // touches. A null image leaves the old size.
    if (m_normalImage) setContentSize(m_normalImage->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(m_selectedImage, image, kSelectedTag); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(m_disabledImage, image, kDisabledTag); }

Node* MenuItemSprite::getCurrentImage() const {
    // Disabled wins over selected. A missing image falls back to the normal one, so an item with
    // one image looks the same in each state; with no normal image the result can be null.
    if (!m_enabled) return m_disabledImage ? m_disabledImage : m_normalImage;
    if (m_selected && m_selectedImage) return m_selectedImage;
    return m_normalImage;
}

void MenuItemSprite::updateImagesVisibility() {
    Node* current = getCurrentImage();
    for (Node* n : {m_normalImage, m_selectedImage, m_disabledImage})
        if (n) n->setVisible(n == current);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

std::string MenuItemSprite::describe() const {
    std::string base = MenuItem::describe();
    Node* current = getCurrentImage();
    // An image that is not a Sprite, or no image, adds nothing to the base text.
    if (auto* s = dynamic_cast<Sprite*>(current)) {
        std::string name = s->getDisplayFrameName();
        return joinDescribe(base, name.empty() ? "image=" + s->getTextureName() : "image=" + name);
    }
    return base;
}

// --- MenuItemImage ---

MenuItemImage* MenuItemImage::create() {
    auto* item = new MenuItemImage();
    return finish(item, item->init());
}

bool MenuItemImage::init() { return initWithNormalSprite(nullptr, nullptr, nullptr, nullptr, nullptr); }

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                                         const std::string& disabled, Ref* target,
                                                         SEL_MenuHandler selector) {
    Sprite* n = Sprite::createWithSpriteFrameName(normal);
    // If the normal sprite cannot be made there is no item at all. The other two may be null, and
    // getCurrentImage() then falls back to the normal image.
    if (!n) return nullptr;
    Sprite* s = selected.empty() ? nullptr : Sprite::createWithSpriteFrameName(selected);
    Sprite* d = disabled.empty() ? nullptr : Sprite::createWithSpriteFrameName(disabled);
    auto* item = new MenuItemImage();
    return finish(item, item->initWithNormalSprite(n, s, d, target, selector));
}

} // namespace eng
