#pragma once
// Touch dispatch: targeted handlers first in priority order (lower value first; equal priority,
// the one added later first), then standard handlers. Changes made by handlers during a
// dispatch take effect after it.
#include "engine/base/Geometry.h"
#include "engine/touch/Touch.h"

#include <vector>

namespace eng {

class Node;

class TouchHandler {
public:
    enum Kind { kTargeted, kStandard };
    Kind kind;
    TouchDelegate* delegate;
    int priority;
    bool swallows;              // targeted only
    TouchSet claimedTouches;    // targeted only
};

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    // The handler registered for the delegate, or nullptr.
    TouchHandler* findHandler(TouchDelegate* delegate);
    const std::vector<TouchHandler*>& getTargetedHandlers() const;
    const std::vector<TouchHandler*>& getStandardHandlers() const;

    bool isDispatchEvents() const { return m_dispatchEvents; }
    void setDispatchEvents(bool on) { m_dispatchEvents = on; }
    void setMultiTouchEnabled(bool on) { m_multiTouch = on; }
    bool isMultiTouchEnabled() const { return m_multiTouch; }

    // Touch lock: while a layer holds it, only touches for handlers belonging to that layer's
    // subtree or to an exempt node's subtree are dispatched. setTouchLock(nullptr, {}) releases it.
    void setTouchLock(Node* layer, const std::vector<Node*>& exempt);
    Node* getTouchLockLayer() const { return m_lockLayer; }
    const std::vector<Node*>& getTouchLockExempt() const { return m_lockExempt; }

    // Entry points from the platform (points in design coordinates).
    void touchesBegan(int n, const int* ids, const float* xs, const float* ys);
    void touchesMoved(int n, const int* ids, const float* xs, const float* ys);
    void touchesEnded(int n, const int* ids, const float* xs, const float* ys);
    void touchesCancelled(int n, const int* ids, const float* xs, const float* ys);

    // Test and host helper: a tap (began then ended) at a design point.
    void tap(const Point& p, int id = 0);
    // Test and host helper: taps the centre of a node (by its world bounding box).
    // Returns false when the node is not on the running scene or not visible.
    bool tapNode(Node* node);

    struct Impl;
private:
    Impl* m_impl;
    bool m_dispatchEvents = true;
    bool m_multiTouch = false;
    Node* m_lockLayer = nullptr;
    std::vector<Node*> m_lockExempt;
};

// The back and menu keys go to every keypad delegate that is enabled, most recently added first.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* d);
    void removeDelegate(KeypadDelegate* d);
    // Delivers the key; returns true when some delegate received it.
    bool dispatchKeypadMSG(int key);
    enum { kTypeBackClicked = 1, kTypeMenuClicked = 2 };
private:
    std::vector<KeypadDelegate*> m_delegates;
    bool m_dispatching = false;
    std::vector<std::pair<KeypadDelegate*, bool>> m_pending;
};

} // namespace eng
