/*
 * Keeps the enabled, selected and highlighted flags of a touchable layer, and a table from event
 * bit to (target, action) pairs. Each flag setter stores its flag and then calls the virtual
 * needsLayout(), where a subclass can restyle itself from getState(). Event masks go to
 * sendActionsForControlEvents(), which looks up each bit in the table; the add and remove methods
 * split a mask in the same way, so each key they use is a single bit.
 */
#include "engine/ui/Control.h"

#include "engine/director/Director.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>

namespace eng {
bool Control::init() {
    if (!Layer::init()) return false;
    // registerWithTouchDispatcher() passes this on, so it is set before touches are turned on
    // below.
    m_touchPriority = kControlDefaultTouchPriority;
    m_touchMode = 1;
    m_enabled = true;
    m_selected = false;
    m_highlighted = false;
    setAnchorPoint(Point(0.5f, 0.5f));
    ignoreAnchorPointForPosition(false);
    setTouchEnabled(true);
    return true;
}

void Control::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void Control::setDefaultTouchPriority(int priority) {
    setTouchPriority(priority);
}

void Control::setEnabled(bool enabled) {
    m_enabled = enabled;
    needsLayout();
}

void Control::setSelected(bool selected) {
    m_selected = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    needsLayout();
}

// Several flags can be set at once, but one state comes out: disabled and highlighted together
// give 4, highlighted and selected give 2.
unsigned int Control::getState() const {
    if (!m_enabled) return kControlStateDisabled;
    if (m_highlighted) return kControlStateHighlighted;
    if (m_selected) return kControlStateSelected;
    return kControlStateNormal;
}

void Control::sendActionsForControlEvents(unsigned int events) {
    // A handler may remove this control or change the targets; work on copies.
    retain();
    // A mask of 33 runs bit 0 (touch down), then bit 5 (up inside); bits from 9 up are ignored.
    for (unsigned int i = 0; i < kControlEventTotalNumber; ++i) {
        unsigned int event = 1u << i;
        if (!(events & event)) continue;
        auto it = m_dispatchTable.find(event);
        if (it == m_dispatchTable.end()) continue;
        // Copied when this event's turn comes, so a handler of an earlier bit can still change who
        // is called for a later one.
        std::vector<Invocation> calls = it->second;
        for (const Invocation& inv : calls)
            if (inv.target && inv.action) (inv.target->*inv.action)(this, event);
    }
    release();
}

void Control::addTargetWithActionForControlEvents(Ref* target, SEL_CCControlHandler action, unsigned int events) {
    for (unsigned int i = 0; i < kControlEventTotalNumber; ++i) {
        unsigned int event = 1u << i;
        if (!(events & event)) continue;
        std::vector<Invocation>& list = m_dispatchTable[event];
        bool present = std::any_of(list.begin(), list.end(), [&](const Invocation& inv) {
            return inv.target == target && inv.action == action;
        });
        if (!present) list.push_back({target, action});
    }
}

void Control::removeTargetWithActionForControlEvents(Ref* target, SEL_CCControlHandler action, unsigned int events) {
    for (unsigned int i = 0; i < kControlEventTotalNumber; ++i) {
        unsigned int event = 1u << i;
        if (!(events & event)) continue;
        auto it = m_dispatchTable.find(event);
        if (it == m_dispatchTable.end()) continue;
        std::vector<Invocation>& list = it->second;
        // An emptied list stays in the table under its key; sending and counting treat it like a
        // missing one.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Invocation& inv) {
                                      if (!target) return true;
                                      if (inv.target != target) return false;
                                      return !action || inv.action == action;
                                  }),
                   list.end());
    }
}

void Control::removeAllTargets() { m_dispatchTable.clear(); }

size_t Control::getTargetCountForControlEvent(unsigned int event) const {
    auto it = m_dispatchTable.find(event);
    return it == m_dispatchTable.end() ? 0 : it->second.size();
}

bool Control::isTouchInside(Touch* touch) const {
    // The touch location is in world space, so the control's own rectangle is carried there first.
    Rect box = nodeToWorldTransform().applyRect(Rect(Point(), m_contentSize));
    return box.containsPoint(touch->getLocation());
}

bool Control::hasVisibleParents() const {
    // Starts at the parent: the control's own visibility is a separate test for the caller.
    for (const Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

std::string Control::describe() const {
    std::string base = Layer::describe();
    std::string mine = "state=" + std::to_string(getState());
    return base.empty() ? mine : base + " " + mine;
}

} // namespace eng
