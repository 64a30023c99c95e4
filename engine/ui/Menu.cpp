/*
 * Follows one touch at a time over the child items, keeps the item under the finger selected and
 * activates it on release. m_state and m_selectedItem carry the touch from ccTouchBegan() through
 * the moves to its end or cancel. They are also reset when the menu leaves the scene or loses the
 * selected item, and later steps of that touch are then ignored.
 */
#include "engine/ui/Menu.h"

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"

#include <cstdarg>

namespace eng {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(MenuItem* item, ...) {
    std::vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    // A null first item gives an empty menu, and no further argument is read.
    for (MenuItem* i = item; i; i = va_arg(args, MenuItem*)) items.push_back(i);
    va_end(args);
    return createWithArray(items);
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* m = new Menu();
    if (!m->initWithArray(items)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    m_touchPriority = kMenuHandlerPriority;
    m_touchMode = 1;
    m_enabled = true;
    // A menu covers the window and places its items around the window's centre.
    Size win = Director::getInstance()->getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(win);
    setPosition(Point(win.width / 2, win.height / 2));
    int z = 0;
    // Later items get a higher z, so where two overlap, the later one is drawn on top and
    // itemForTouch() finds it first.
    for (MenuItem* item : items) addChild(item, z++);
    m_selectedItem = nullptr;
    m_state = kStateWaiting;
    setTouchEnabled(true);
    return true;
}

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void Menu::setHandlerPriority(int priority) {
    setTouchPriority(priority);
}

bool Menu::isShownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const Point p = touch->getLocation();
    const std::vector<Node*>& children = getChildren();
    // Children are in drawing order: the last one is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // A hidden or disabled item is passed over, so an enabled one beneath it can still take
        // the touch.
        if (item && item->isVisible() && item->isEnabled() && item->worldRect().containsPoint(p)) return item;
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch, Event* event) {
    (void)event;
    // A second finger is refused while the first is tracked. The enabled flag is read just here,
    // so disabling the menu does not stop a touch already claimed.
    if (m_state != kStateWaiting || !m_enabled || !isShownOnScreen()) return false;
    m_selectedItem = itemForTouch(touch);
    if (!m_selectedItem) return false;
    m_selectedItem->selected();
    m_state = kStateTrackingTouch;
    return true;
}

void Menu::ccTouchMoved(Touch* touch, Event* event) {
    (void)event;
    if (m_state != kStateTrackingTouch) return;
    // This may be null when the finger is between items. Tracking goes on, so sliding onto any
    // item selects it, and the release activates that one, not the one first touched.
    MenuItem* current = itemForTouch(touch);
    if (current == m_selectedItem) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = current;
    if (m_selectedItem) m_selectedItem->selected();
}

void Menu::ccTouchEnded(Touch* touch, Event* event) {
    (void)touch;
    (void)event;
    if (m_state != kStateTrackingTouch) return;
    // Cleared before the handler runs, so it finds the menu ready for a new touch.
    m_state = kStateWaiting;
    MenuItem* item = m_selectedItem;
    m_selectedItem = nullptr;
    if (!item) return;
    // The handler may tear the menu down; both stay alive until it returns.
    retain();
    item->retain();
    item->unselected();
    item->activate();
    item->release();
    release();
}

void Menu::ccTouchCancelled(Touch* touch, Event* event) {
    (void)touch;
    (void)event;
    if (m_state != kStateTrackingTouch) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = nullptr;
    m_state = kStateWaiting;
}

void Menu::onExit() {
    // A menu that left in mid-touch could otherwise come back still tracking and refuse each new
    // touch.
    if (m_state == kStateTrackingTouch) {
        if (m_selectedItem) m_selectedItem->unselected();
        m_selectedItem = nullptr;
        m_state = kStateWaiting;
    }
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Forgotten before the removal, which may free the item; with the state back at waiting, the
    // rest of the touch activates nothing.
    if (child && child == m_selectedItem) {
        m_selectedItem = nullptr;
        m_state = kStateWaiting;
    }
    Layer::removeChild(child, cleanup);
}

std::string Menu::describe() const {
    std::string base = Layer::describe();
    std::string mine = m_enabled ? "" : "disabled";
    if (mine.empty()) return base;
    return base.empty() ? mine : base + " " + mine;
}

} // namespace eng
