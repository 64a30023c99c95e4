#pragma once
// Controls: layers that take touches as one targeted, swallowing handler and report what the
// finger did as control events to (target, selector) pairs. States and events are bit values.
#include "engine/base/Selectors.h"
#include "engine/node/Layer.h"

#include <map>
#include <vector>

namespace eng {
class Touch;

typedef void (Ref::*SEL_CCControlHandler)(Ref* sender, unsigned int controlEvent);
#define cccontrol_selector(_SELECTOR) static_cast<eng::SEL_CCControlHandler>(&_SELECTOR)

enum ControlEvent : unsigned int {
    kControlEventTouchDown = 1 << 0,          // 1: a touch began inside
    kControlEventTouchDragInside = 1 << 1,    // 2: moved, still inside
    kControlEventTouchDragOutside = 1 << 2,   // 4: moved, still outside
    kControlEventTouchDragEnter = 1 << 3,     // 8: moved from outside to inside
    kControlEventTouchDragExit = 1 << 4,      // 16: moved from inside to outside
    kControlEventTouchUpInside = 1 << 5,      // 32: ended inside
    kControlEventTouchUpOutside = 1 << 6,     // 64: ended outside
    kControlEventTouchCancel = 1 << 7,        // 128: the system cancelled the touch
    kControlEventValueChanged = 1 << 8,       // 256: a value control changed
};
constexpr unsigned int kControlEventTotalNumber = 9;

enum ControlState : unsigned int {
    kControlStateNormal = 1 << 0,        // 1
    kControlStateHighlighted = 1 << 1,   // 2: pressed
    kControlStateDisabled = 1 << 2,      // 4
    kControlStateSelected = 1 << 3,      // 8
};

// Default handler priority: after menus (-128), scroll views (0) see a touch first and do not
// swallow it, so a button inside a scroll view still takes taps.
constexpr int kControlDefaultTouchPriority = 1;

class Control : public Layer {
public:
    bool init() override;

    void registerWithTouchDispatcher() override;
    // Changes the handler's priority, also while registered.
    void setDefaultTouchPriority(int priority);
    int getDefaultTouchPriority() const { return m_touchPriority; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    // Disabled wins, then highlighted, then selected, else normal.
    unsigned int getState() const;

    // Calls every (target, action) registered for each event bit set in `events`, event by
    // event in bit order, pairs in the order they were added. Targets are not retained.
    void sendActionsForControlEvents(unsigned int events);
    // Adding a pair already registered for an event does nothing for that event.
    void addTargetWithActionForControlEvents(Ref* target, SEL_CCControlHandler action, unsigned int events);
    // A null target removes every pair of the events; a null action every pair of the target.
    void removeTargetWithActionForControlEvents(Ref* target, SEL_CCControlHandler action, unsigned int events);
    void removeAllTargets();
    size_t getTargetCountForControlEvent(unsigned int event) const;

    // The touch inside the control's world bounding box (edges count).
    bool isTouchInside(Touch* touch) const;
    bool hasVisibleParents() const;
    // Re-applies the looks for the current state.
    virtual void needsLayout() {}

    std::string describe() const override;
    const char* getClassName() const override { return "Control"; }

protected:
    Control() = default;
    struct Invocation {
        Ref* target;
        SEL_CCControlHandler action;
    };
    std::map<unsigned int, std::vector<Invocation>> m_dispatchTable;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
};

} // namespace eng
