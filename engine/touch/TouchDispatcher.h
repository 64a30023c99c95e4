#pragma once
// Touch dispatch: targeted handlers first in priority order (lower value first; equal priority,
// the one added earlier first, a stable order), then standard handlers in the same order with
// the touches no targeted handler swallowed. A targeted handler that returns true from
// ccTouchBegan claims the touch: its moved/ended/cancelled then go to that handler, and when it
// swallows, to no handler after it.
//
// Registration changes made during a dispatch show at once in the lists and queries, but the
// dispatch in progress keeps the handlers it started with: one added meanwhile is not called by
// it, one removed meanwhile gets no further call from it. Removed handlers are freed after the
// dispatch. The dispatcher retains delegates that are Refs while they are registered.
// A delegate is registered at most once: adding one that is already registered does nothing.
//
// Touches are tracked (and claims end with them) even while dispatch is off. With multi-touch
// off only one finger is tracked: a touch that begins while another is down is ignored.
#include "engine/base/Geometry.h"
#include "engine/touch/Touch.h"

#include <functional>
#include <vector>

namespace eng {

class Node;

// Owned by the dispatcher and freed when removed: keep the delegate and kind, not the handler.
class TouchHandler {
public:
    enum Kind { kTargeted, kStandard };
    Kind kind = kTargeted;
    TouchDelegate* delegate = nullptr;
    int priority = 0;
    bool swallows = false;      // targeted only
    TouchSet claimedTouches;    // targeted only
    bool removed = false;       // removed during a dispatch, freed after it
    unsigned long order = 0;    // registration order, for equal priorities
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
    bool isTouchLocked() const { return m_lockLayer != nullptr; }
    // Adds one more exempt node to the lock in force (ignored when there is no lock).
    void addTouchLockExempt(Node* node);
    // Whether the lock in force lets touches reach this delegate.
    bool isAllowedByLock(TouchDelegate* delegate) const;
    void setMultiTouchEnabled(bool on) { m_multiTouch = on; }
    bool isMultiTouchEnabled() const { return m_multiTouch; }

    // Touch lock: while a layer holds it, only touches for handlers belonging to that layer's
    // subtree or to an exempt node's subtree are dispatched (a delegate that is not a node gets
    // none). setTouchLock(nullptr, {}) releases it. Nodes are compared by address only.
    void setTouchLock(Node* layer, const std::vector<Node*>& exempt);
    Node* getTouchLockLayer() const { return m_lockLayer; }
    const std::vector<Node*>& getTouchLockExempt() const { return m_lockExempt; }

    // Entry points from the platform (points in design coordinates).
    void touchesBegan(int n, const int* ids, const float* xs, const float* ys);
    void touchesMoved(int n, const int* ids, const float* xs, const float* ys);
    void touchesEnded(int n, const int* ids, const float* xs, const float* ys);
    void touchesCancelled(int n, const int* ids, const float* xs, const float* ys);
    // One finger at a time.
    void touchBegan(int id, const Point& p);
    void touchMoved(int id, const Point& p);
    void touchEnded(int id, const Point& p);
    void touchCancelled(int id, const Point& p);
    // Fingers currently down.
    size_t activeTouchCount() const;
    // Told of every finger that goes down and is taken as a new touch (the round's tally counts
    // the player's taps by it).
    void setBeganObserver(const std::function<void()>& observer) { m_beganObserver = observer; }

    // Test and host helper: a tap (began then ended) at a design point.
    void tap(const Point& p, int id = 0);
    // Test and host helper: taps the centre of what a node draws (drawnCentreInWorld), with a
    // touch id no finger holds. Returns false when the node, or one of its ancestors, is not
    // visible, or when it is not on the running scene.
    bool tapNode(Node* node);
    // The centre of the node's content box in world space. A full-window layer that holds one
    // small picture has its box centre in the middle of the window, far from the picture.
    static Point nodeCentreInWorld(const Node* node);
    // What a player sees of the node, in world space: its own picture (a sprite's texture rect
    // where its frame's trim offset puts it; a label with a text, a nine-slice sprite or a colour
    // layer: its box), else the union of what its visible descendants draw. False when nothing
    // of it is drawn (hidden pictures and fully transparent ones do not count).
    static bool drawnRectInWorld(const Node* node, Rect& out);
    // The centre of drawnRectInWorld, else (nothing drawn) the content box's centre: where a
    // player aims at the node.
    static Point drawnCentreInWorld(const Node* node);

    struct Impl;
private:
    Impl* m_impl;
    std::function<void()> m_beganObserver;
    bool m_dispatchEvents = true;
    bool m_multiTouch = false;
    Node* m_lockLayer = nullptr;
    std::vector<Node*> m_lockExempt;
};

// The back and menu keys go to every registered keypad delegate, in order of registration.
// A delegate removed during a delivery gets nothing more from it; one added during it waits for
// the next key. Delegates that are Refs are retained while registered.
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
    void removeAllDelegates();
    bool hasDelegate(KeypadDelegate* d) const;
    size_t delegateCount() const { return m_delegates.size(); }
    // Delivers the key; returns true when some delegate received it.
    bool dispatchKeypadMSG(int key);
    enum { kTypeBackClicked = 1, kTypeMenuClicked = 2 };
private:
    std::vector<KeypadDelegate*> m_delegates;
    int m_dispatching = 0;
};

} // namespace eng
