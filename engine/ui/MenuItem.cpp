#include "engine/ui/MenuItem.h"

#include "engine/label/LabelProtocol.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>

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

enum { kNormalTag = 0x1, kSelectedTag = 0x2, kDisabledTag = 0x3 };

std::string joinDescribe(const std::string& base, const std::string& mine) {
    return base.empty() ? mine : base + " " + mine;
}
} // namespace

// --- MenuItem ---

MenuItem::MenuItem() { m_anchor = Point(0.5f, 0.5f); }

MenuItem* MenuItem::create() { return create(nullptr, nullptr); }

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    auto* item = new MenuItem();
    return finish(item, item->initWithTarget(target, selector));
}

bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector) {
    m_target = target;
    m_selector = selector;
    m_enabled = true;
    m_selected = false;
    return true;
}

void MenuItem::activate() {
    if (!m_enabled) return;
    ++m_activateCount;
    // The handler may remove this item; keep it alive for the rest of the call.
    retain();
    if (m_target && m_selector) (m_target->*m_selector)(this);
    if (m_callback) m_callback(this);
    release();
}

void MenuItem::selected() { m_selected = true; }
void MenuItem::unselected() { m_selected = false; }
void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }

Rect MenuItem::worldRect() const {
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
    return create(normal, selected, disabled, nullptr, nullptr);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    auto* item = new MenuItemSprite();
    return finish(item, item->initWithNormalSprite(normal, selected, disabled, target, selector));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target,
                                          SEL_MenuHandler selector) {
    initWithTarget(target, selector);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    if (slot == image) return;
    if (image) {
        addChild(image, 0, tag);
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
    }
    if (slot) removeChild(slot, true);
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normalImage, image, kNormalTag);
    if (m_normalImage) setContentSize(m_normalImage->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(m_selectedImage, image, kSelectedTag); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(m_disabledImage, image, kDisabledTag); }

Node* MenuItemSprite::getCurrentImage() const {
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

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile) {
    return create(normalFile, selectedFile, "", nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile) {
    return create(normalFile, selectedFile, disabledFile, nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Ref* target, SEL_MenuHandler selector) {
    return create(normalFile, selectedFile, "", target, selector);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Ref* target, SEL_MenuHandler selector) {
    Sprite* normal = Sprite::create(normalFile);
    if (!normal) {
        log("[MenuItemImage] image not found: %s", normalFile.c_str());
        return nullptr;
    }
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    if (!selectedFile.empty() && !selected) log("[MenuItemImage] image not found: %s", selectedFile.c_str());
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    if (!disabledFile.empty() && !disabled) log("[MenuItemImage] image not found: %s", disabledFile.c_str());
    auto* item = new MenuItemImage();
    return finish(item, item->initWithNormalSprite(normal, selected, disabled, target, selector));
}

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                                         const std::string& disabled, Ref* target,
                                                         SEL_MenuHandler selector) {
    Sprite* n = Sprite::createWithSpriteFrameName(normal);
    if (!n) return nullptr;
    Sprite* s = selected.empty() ? nullptr : Sprite::createWithSpriteFrameName(selected);
    Sprite* d = disabled.empty() ? nullptr : Sprite::createWithSpriteFrameName(disabled);
    auto* item = new MenuItemImage();
    return finish(item, item->initWithNormalSprite(n, s, d, target, selector));
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    if (frame) setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    if (frame) setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    if (frame) setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

// --- MenuItemLabel ---

MenuItemLabel* MenuItemLabel::create(Node* label) { return create(label, nullptr, nullptr); }

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
    auto* item = new MenuItemLabel();
    return finish(item, item->initWithLabel(label, target, selector));
}

bool MenuItemLabel::initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector) {
    initWithTarget(target, selector);
    m_originalScale = 1;
    m_colorBackup = m_color;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == m_label) return;
    if (label) {
        addChild(label);
        label->setAnchorPoint(Point(0, 0));
        label->setPosition(Point(0, 0));
        setContentSize(label->getContentSize());
    }
    if (m_label) removeChild(m_label, true);
    m_label = label;
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* l = dynamic_cast<LabelProtocol*>(m_label)) {
        l->setString(text);
        setContentSize(m_label->getContentSize());
    }
}

void MenuItemLabel::selected() {
    if (!m_enabled) return;
    if (!m_selected) m_originalScale = getScale();
    MenuItem::selected();
    setScale(m_originalScale * 1.2f);
}

void MenuItemLabel::unselected() {
    if (!m_enabled) return;
    if (m_selected) setScale(m_originalScale);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (m_enabled != enabled && m_label) {
        if (!enabled) {
            m_colorBackup = m_label->getColor();
            m_label->setColor(m_disabledColor);
        } else {
            m_label->setColor(m_colorBackup);
        }
    }
    MenuItem::setEnabled(enabled);
}

std::string MenuItemLabel::describe() const {
    std::string base = MenuItem::describe();
    if (auto* l = dynamic_cast<const LabelProtocol*>(m_label)) return joinDescribe(base, "label=\"" + l->getString() + "\"");
    return base;
}

// --- MenuItemToggle ---

MenuItemToggle* MenuItemToggle::create(Ref* target, SEL_MenuHandler selector, const std::vector<MenuItem*>& items) {
    auto* t = new MenuItemToggle();
    t->initWithTarget(target, selector);
    for (MenuItem* item : items) t->addSubItem(item);
    t->setSelectedIndex(0);
    t->autorelease();
    return t;
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item) { return create(nullptr, nullptr, {item}); }

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : m_subItems) item->release();
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    item->retain();
    m_subItems.push_back(item);
    if (m_subItems.size() == 1) setSelectedIndex(0);
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= m_subItems.size()) return;
    MenuItem* old = selectedItem();
    if (old && old->getParent() == this) removeChild(old, false);
    m_selectedIndex = index;
    MenuItem* item = m_subItems[index];
    addChild(item, 0);
    item->setAnchorPoint(Point(0, 0));
    item->setPosition(Point(0, 0));
    setContentSize(item->getContentSize());
}

MenuItem* MenuItemToggle::selectedItem() const {
    return m_selectedIndex < m_subItems.size() ? m_subItems[m_selectedIndex] : nullptr;
}

void MenuItemToggle::activate() {
    if (!m_enabled || m_subItems.empty()) return;
    setSelectedIndex((m_selectedIndex + 1) % unsigned(m_subItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : m_subItems) item->setEnabled(enabled);
}

} // namespace eng
