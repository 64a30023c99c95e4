/*
 * Turns finger events into calls on registered delegates, and key codes into calls on keypad
 * delegates. The batch entry points update the map of fingers that are down, then hand the touches
 * concerned to dispatchPhase, which walks copies of the targeted and then the standard list. The
 * touch lock and scroll view windows decide which handlers see a touch. A depth counter delays the
 * freeing of removed handlers until no dispatch runs. Geometry helpers find where a node is drawn,
 * so tapNode can send a tap there through the same entry points.
 */
#include "engine/touch/TouchDispatcher.h"

#include "engine/director/Director.h"
#include "engine/label/LabelProtocol.h"
#include "engine/node/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <map>

namespace eng {

namespace {
enum Phase { kBegan, kMoved, kEnded, kCancelled };

// The order number settles equal priorities: handlers with (priority, order) of (0, 5), (-1, 7)
// and (0, 2) are sorted as (-1, 7), (0, 2), (0, 5).
bool handlerBefore(const TouchHandler* a, const TouchHandler* b) {
    if (a->priority != b->priority) return a->priority < b->priority;
    return a->order < b->order;
}

// The cast gives null for a delegate that is no Ref. Such a delegate is not kept alive here, so
// its owner has to remove it before destroying it.
void retainDelegate(TouchDelegate* delegate) {
    if (Ref* r = dynamic_cast<Ref*>(delegate)) r->retain();
}
} // namespace

struct TouchDispatcher::Impl {
    std::vector<TouchHandler*> targeted;
    std::vector<TouchHandler*> standard;
    std::vector<TouchHandler*> graveyard;   // removed during a dispatch
    // A depth, not a flag, because a callback may start another dispatch, for instance by calling
    // tap.
    int dispatching = 0;
    unsigned long nextOrder = 0;
    std::map<int, Touch*> touches;          // fingers down, by id

    static void insertSorted(std::vector<TouchHandler*>& list, TouchHandler* h) {
        list.insert(std::upper_bound(list.begin(), list.end(), h, handlerBefore), h);
    }
    TouchHandler* find(TouchDelegate* d) const {
        for (TouchHandler* h : targeted)
            if (h->delegate == d) return h;
        for (TouchHandler* h : standard)
            if (h->delegate == d) return h;
        return nullptr;
    }
    // The release is left to the pool so a delegate that unregisters itself is not destroyed
    // inside its own call.
    void retire(TouchHandler* h) {
        std::vector<TouchHandler*>& list = h->kind == TouchHandler::kTargeted ? targeted : standard;
        list.erase(std::find(list.begin(), list.end(), h));
        if (Ref* r = dynamic_cast<Ref*>(h->delegate)) r->autorelease();
        if (dispatching > 0) {
            // A loop further up the stack may hold this pointer in its copy of the list, so the
            // handler is only marked, and kept until the outermost endDispatch.
            h->removed = true;
            graveyard.push_back(h);
        } else {
            delete h;
        }
    }
    void endDispatch() {
        if (--dispatching > 0) return;
        for (TouchHandler* h : graveyard) delete h;
        graveyard.clear();
    }
    // Claims are raw pointers in sets ordered by touch id, and a lookup reads the ids of stored
    // touches. Claims must therefore go while the Touch is alive, from handlers in the graveyard
    // too.
    void dropClaims(Touch* t) {
        for (TouchHandler* h : targeted) h->claimedTouches.erase(t);
        for (TouchHandler* h : graveyard) h->claimedTouches.erase(t);
    }
};

TouchDispatcher::TouchDispatcher() : m_impl(new Impl) {}

TouchDispatcher::~TouchDispatcher() {
    for (auto* h : m_impl->targeted) delete h;
    for (auto* h : m_impl->standard) delete h;
    for (auto* h : m_impl->graveyard) delete h;
    for (auto& kv : m_impl->touches) kv.second->release();
    delete m_impl;
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    // find searches both lists, so a delegate already targeted cannot become standard as well; the
    // first registration stays, with its priority.
    if (!delegate || m_impl->find(delegate)) return;
    auto* h = new TouchHandler;
    h->kind = TouchHandler::kStandard;
    h->delegate = delegate;
    h->priority = priority;
    h->order = m_impl->nextOrder++;
    retainDelegate(delegate);
    Impl::insertSorted(m_impl->standard, h);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate || m_impl->find(delegate)) return;
    auto* h = new TouchHandler;
    h->kind = TouchHandler::kTargeted;
    h->delegate = delegate;
    h->priority = priority;
    h->swallows = swallowsTouches;
    h->order = m_impl->nextOrder++;
    retainDelegate(delegate);
    Impl::insertSorted(m_impl->targeted, h);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    if (TouchHandler* h = m_impl->find(delegate)) m_impl->retire(h);
}

void TouchDispatcher::removeAllDelegates() {
    while (!m_impl->targeted.empty()) m_impl->retire(m_impl->targeted.back());
    while (!m_impl->standard.empty()) m_impl->retire(m_impl->standard.back());
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    TouchHandler* h = m_impl->find(delegate);
    if (!h || h->priority == priority) return;
    std::vector<TouchHandler*>& list = h->kind == TouchHandler::kTargeted ? m_impl->targeted : m_impl->standard;
    // Taken out before its priority changes, because insertSorted needs a list that is in order.
    // The order number is kept, so among equals the handler stands by registration, not by when it
    // was moved.
    list.erase(std::find(list.begin(), list.end(), h));
    h->priority = priority;
    Impl::insertSorted(list, h);
}

TouchHandler* TouchDispatcher::findHandler(TouchDelegate* delegate) { return m_impl->find(delegate); }

const std::vector<TouchHandler*>& TouchDispatcher::getTargetedHandlers() const { return m_impl->targeted; }
const std::vector<TouchHandler*>& TouchDispatcher::getStandardHandlers() const { return m_impl->standard; }

// --- touch lock ---

void TouchDispatcher::setTouchLock(Node* layer, const std::vector<Node*>& exempt) {
    m_lockLayer = layer;
    m_lockExempt = layer ? exempt : std::vector<Node*>();
}

void TouchDispatcher::addTouchLockExempt(Node* node) {
    if (!m_lockLayer || !node) return;
    if (std::find(m_lockExempt.begin(), m_lockExempt.end(), node) == m_lockExempt.end())
        m_lockExempt.push_back(node);
}

// Walks from the delegate's node up to the root and accepts at the first one that is the lock
// layer or exempt. A delegate that is no Node gives null, skips the loop and is refused.
bool TouchDispatcher::isAllowedByLock(TouchDelegate* delegate) const {
    if (!m_lockLayer) return true;
    const Node* node = dynamic_cast<const Node*>(delegate);
    for (const Node* n = node; n; n = n->getParent()) {
        if (n == m_lockLayer) return true;
        if (std::find(m_lockExempt.begin(), m_lockExempt.end(), n) != m_lockExempt.end()) return true;
    }
    return false;
}

// --- dispatch ---

namespace {
// A handler inside a scroll view does not see a touch outside the view's window: what is drawn
// there is cut off, so it cannot be touched there either.
bool clippedAway(TouchDelegate* delegate, const Point& p) {
    const Node* node = dynamic_cast<const Node*>(delegate);
    // The walk starts at the parent, so a scroll view that is itself a delegate is cut off only by
    // views around it, not by its own window.
    for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
        if (const auto* view = dynamic_cast<const ScrollView*>(n); view && view->clipsTouchAt(p)) return true;
    return false;
}

struct DispatchGuard {
    explicit DispatchGuard(TouchDispatcher::Impl* impl) : m(impl) { ++m->dispatching; }
    ~DispatchGuard() { m->endDispatch(); }
    TouchDispatcher::Impl* m;
};
} // namespace

static void dispatchPhase(TouchDispatcher* self, TouchDispatcher::Impl* d, Phase phase, const TouchSet& touches) {
    if (touches.empty() || !self->isDispatchEvents()) return;
    DispatchGuard guard(d);
    TouchSet remaining(touches);
    // Copied because callbacks may add, remove or reorder handlers, which would upset a loop over
    // the live list. The graveyard keeps the copied pointers valid.
    std::vector<TouchHandler*> targeted(d->targeted);
    for (TouchHandler* h : targeted) {
        if (remaining.empty()) break;
        // The lock is asked anew for each handler, so a callback that sets it affects the handlers
        // still to come.
        if (h->removed || !self->isAllowedByLock(h->delegate)) continue;
        TouchSet current(remaining);
        for (Touch* t : current) {
            if (h->removed) break;
            bool claimed = false;
            if (phase == kBegan) {
                // Targeted handlers meet the window test only here: once claimed, a drag is still
                // reported outside the window.
                if (clippedAway(h->delegate, t->getLocation())) continue;
                if (h->delegate->ccTouchBegan(t, nullptr)) {
                    claimed = true;
                    // A handler that removed itself in this call gets no claim, yet claimed stays
                    // true, so a swallowing one still hides the touch from the rest.
                    if (!h->removed) h->claimedTouches.insert(t);
                }
            } else if (h->claimedTouches.count(t)) {
                claimed = true;
                if (phase == kMoved) {
                    h->delegate->ccTouchMoved(t, nullptr);
                } else {
                    h->claimedTouches.erase(t);
                    if (phase == kEnded) h->delegate->ccTouchEnded(t, nullptr);
                    else h->delegate->ccTouchCancelled(t, nullptr);
                }
            }
            // With fingers 1 and 2 in the set and 1 claimed by a swallowing handler, later
            // handlers get only 2. Without swallows, several handlers can claim the same touch.
            if (claimed && h->swallows) remaining.erase(t);
        }
    }
    if (remaining.empty()) return;
    std::vector<TouchHandler*> standard(d->standard);
    for (TouchHandler* h : standard) {
        if (h->removed || !self->isAllowedByLock(h->delegate)) continue;
        // Built afresh for each handler, so changes a delegate makes to the set do not reach the
        // next one.
        TouchSet seen;
        for (Touch* t : remaining)
            if (!clippedAway(h->delegate, t->getLocation())) seen.insert(t);
        if (seen.empty()) continue;
        switch (phase) {
        case kBegan: h->delegate->ccTouchesBegan(&seen, nullptr); break;
        case kMoved: h->delegate->ccTouchesMoved(&seen, nullptr); break;
        case kEnded: h->delegate->ccTouchesEnded(&seen, nullptr); break;
        case kCancelled: h->delegate->ccTouchesCancelled(&seen, nullptr); break;
        }
    }
}

void TouchDispatcher::touchesBegan(int n, const int* ids, const float* xs, const float* ys) {
    TouchSet began;
    for (int i = 0; i < n; ++i) {
        if (m_impl->touches.count(ids[i])) continue;
        // This also works within a batch: if ids 3, 4 and 5 arrive together with no finger down,
        // only 3 is taken.
        if (!m_multiTouch && !m_impl->touches.empty()) continue;
        Touch* t = new Touch(ids[i], Point(xs[i], ys[i]));
        m_impl->touches[ids[i]] = t;
        began.insert(t);
        if (m_beganObserver && m_dispatchEvents) m_beganObserver();
    }
    dispatchPhase(this, m_impl, kBegan, began);
}

void TouchDispatcher::touchesMoved(int n, const int* ids, const float* xs, const float* ys) {
    TouchSet moved;
    for (int i = 0; i < n; ++i) {
        auto it = m_impl->touches.find(ids[i]);
        if (it == m_impl->touches.end()) continue;
        it->second->setTouchInfo(ids[i], Point(xs[i], ys[i]));
        moved.insert(it->second);
    }
    dispatchPhase(this, m_impl, kMoved, moved);
}

static void finishTouches(TouchDispatcher* self, TouchDispatcher::Impl* d, Phase phase, int n, const int* ids,
                          const float* xs, const float* ys) {
    TouchSet ending;
    for (int i = 0; i < n; ++i) {
        auto it = d->touches.find(ids[i]);
        if (it == d->touches.end()) continue;
        it->second->setTouchInfo(ids[i], Point(xs[i], ys[i]));
        ending.insert(it->second);
        // The finger leaves the map before the callbacks, so activeTouchCount no longer counts it
        // there. Its reference is held through ending until the release below.
        d->touches.erase(it);
    }
    dispatchPhase(self, d, phase, ending);
    for (Touch* t : ending) {
        // Needed even after dispatchPhase: with dispatch off, or the lock refusing the handler,
        // the claim was not erased there. It must come before release.
        d->dropClaims(t);
        t->release();
    }
}

void TouchDispatcher::touchesEnded(int n, const int* ids, const float* xs, const float* ys) {
    finishTouches(this, m_impl, kEnded, n, ids, xs, ys);
}

void TouchDispatcher::touchesCancelled(int n, const int* ids, const float* xs, const float* ys) {
    finishTouches(this, m_impl, kCancelled, n, ids, xs, ys);
}

void TouchDispatcher::touchBegan(int id, const Point& p) { touchesBegan(1, &id, &p.x, &p.y); }
void TouchDispatcher::touchMoved(int id, const Point& p) { touchesMoved(1, &id, &p.x, &p.y); }
void TouchDispatcher::touchEnded(int id, const Point& p) { touchesEnded(1, &id, &p.x, &p.y); }
void TouchDispatcher::touchCancelled(int id, const Point& p) { touchesCancelled(1, &id, &p.x, &p.y); }

size_t TouchDispatcher::activeTouchCount() const { return m_impl->touches.size(); }

void TouchDispatcher::tap(const Point& p, int id) {
    touchBegan(id, p);
    touchEnded(id, p);
}

Point TouchDispatcher::nodeCentreInWorld(const Node* node) {
    const Size& cs = node->getContentSize();
    Rect world = node->nodeToWorldTransform().applyRect(Rect(0, 0, cs.width, cs.height));
    return Point(world.getMidX(), world.getMidY());
}

namespace {
// What the node itself draws, in its own space.
bool ownPicture(const Node* node, Rect& out) {
    const Size& cs = node->getContentSize();
    if (const auto* sprite = dynamic_cast<const Sprite*>(node)) {
        const Rect& r = sprite->getTextureRect();
        // A Sprite is settled in this branch: without a texture its content box does not stand in.
        if (sprite->getTextureName().empty() || r.size.width <= 0 || r.size.height <= 0) return false;
        // A trimmed frame sits off the untrimmed box's centre by its offset, mirrored by a flip.
        Point off = sprite->getOffsetPosition();
        if (sprite->isFlipX()) off.x = -off.x;
        if (sprite->isFlipY()) off.y = -off.y;
        // For a 100 x 80 box, a 60 x 40 texture rect and offset (5, -3), the corner is (20 + 5, 20
        // - 3) = (25, 17); with flipX it is (15, 17).
        out = Rect((cs.width - r.size.width) / 2 + off.x, (cs.height - r.size.height) / 2 + off.y, r.size.width,
                   r.size.height);
        return true;
    }
    const auto* label = dynamic_cast<const LabelProtocol*>(node);
    const bool box = (label && !label->getString().empty()) || dynamic_cast<const Scale9Sprite*>(node) ||
                     dynamic_cast<const LayerColor*>(node);
    if (!box || cs.width <= 0 || cs.height <= 0) return false;
    out = Rect(0, 0, cs.width, cs.height);
    return true;
}

// While any is false, into holds nothing yet and must not be mixed in. Uniting (10, 10, 20, 20)
// with (40, 0, 10, 15) gives edges 10 to 50 and 0 to 30, so (10, 0, 40, 30).
void unite(Rect& into, bool& any, const Rect& r) {
    if (!any) {
        into = r;
        any = true;
        return;
    }
    const float minX = std::min(into.getMinX(), r.getMinX()), minY = std::min(into.getMinY(), r.getMinY());
    const float maxX = std::max(into.getMaxX(), r.getMaxX()), maxY = std::max(into.getMaxY(), r.getMaxY());
    into = Rect(minX, minY, maxX - minX, maxY - minY);
}

// Goes on into the children even when the node has a picture of its own or is transparent. The
// caller has to check that the node itself is visible.
void collectDrawn(const Node* node, Rect& into, bool& any) {
    Rect own;
    if (node->getDisplayedOpacity() > 0 && ownPicture(node, own))
        unite(into, any, node->nodeToWorldTransform().applyRect(own));
    for (const Node* child : node->getChildren())
        if (child->isVisible()) collectDrawn(child, into, any);
}
} // namespace

bool TouchDispatcher::drawnRectInWorld(const Node* node, Rect& out) {
    if (!node) return false;
    Rect own;
    // A node's own picture is what it shows; its children (a bubble's shine, a badge) only
    // stand in when it shows none.
    if (node->getDisplayedOpacity() > 0 && ownPicture(node, own)) {
        out = node->nodeToWorldTransform().applyRect(own);
        return true;
    }
    bool any = false;
    for (const Node* child : node->getChildren())
        if (child->isVisible()) collectDrawn(child, out, any);
    return any;
}

Point TouchDispatcher::drawnCentreInWorld(const Node* node) {
    Rect drawn;
    if (!drawnRectInWorld(node, drawn)) return nodeCentreInWorld(node);
    return Point(drawn.getMidX(), drawn.getMidY());
}

namespace {
// Scrolls every scroll view holding the node (innermost first) just far enough for the node's
// centre to stand inside its window, as a player drags a list before pressing what it holds:
// tapNode's touch would otherwise land outside the window, where nothing inside it is touched.
void bringIntoViews(Node* node) {
    for (Node* n = node->getParent(); n; n = n->getParent()) {
        auto* view = dynamic_cast<ScrollView*>(n);
        if (!view) continue;
        // Worked out anew for each view, since scrolling an inner one moves the node.
        const Point centre = TouchDispatcher::drawnCentreInWorld(node);
        if (!view->clipsTouchAt(centre)) continue;
        const Rect window = view->getViewRect();
        const float inset = 1;
        // std::clamp needs a lower bound no greater than the upper; std::max ensures that for a
        // window narrower than two units.
        const float x = std::clamp(centre.x, window.getMinX() + inset, std::max(window.getMinX() + inset, window.getMaxX() - inset));
        const float y = std::clamp(centre.y, window.getMinY() + inset, std::max(window.getMinY() + inset, window.getMaxY() - inset));
        // With a window from x = 0 to 100 and the centre at 150, x is 99 and the offset shifts by
        // -51. clampOffset may then allow less, leaving the centre outside.
        view->setContentOffset(view->clampOffset(view->getContentOffset() + Point(x - centre.x, y - centre.y)), false);
    }
}
} // namespace

bool TouchDispatcher::tapNode(Node* node) {
    if (!node || !node->isVisibleInHierarchy()) return false;
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running || node->getRootNode() != running) return false;
    bringIntoViews(node);
    // touchesBegan skips an id that is already down, so a free one is sought: with 0 and 1 held,
    // the tap uses 2.
    int id = 0;
    while (m_impl->touches.count(id)) ++id;
    // The centre is taken after bringIntoViews, which can move the node. Returning true means the
    // tap was sent, not that a handler took it.
    tap(drawnCentreInWorld(node), id);
    return true;
}

// --- keypad ---

void KeypadDispatcher::addDelegate(KeypadDelegate* d) {
    if (!d || hasDelegate(d)) return;
    if (Ref* r = dynamic_cast<Ref*>(d)) r->retain();
    m_delegates.push_back(d);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* d) {
    auto it = std::find(m_delegates.begin(), m_delegates.end(), d);
    if (it == m_delegates.end()) return;
    m_delegates.erase(it);
    // Autoreleased, not released, so a delegate that removes itself in its key callback is not
    // destroyed inside that call.
    if (Ref* r = dynamic_cast<Ref*>(d)) r->autorelease();
}

void KeypadDispatcher::removeAllDelegates() {
    while (!m_delegates.empty()) removeDelegate(m_delegates.back());
}

bool KeypadDispatcher::hasDelegate(KeypadDelegate* d) const {
    return std::find(m_delegates.begin(), m_delegates.end(), d) != m_delegates.end();
}

bool KeypadDispatcher::dispatchKeypadMSG(int key) {
    if (key != kTypeBackClicked && key != kTypeMenuClicked) return false;
    // The copy keeps the loop valid while delegates come and go. hasDelegate compares addresses
    // only, so a removed delegate is skipped without being touched.
    std::vector<KeypadDelegate*> snapshot(m_delegates);
    bool delivered = false;
    ++m_dispatching;
    for (KeypadDelegate* d : snapshot) {
        if (!hasDelegate(d)) continue;
        delivered = true;
        if (key == kTypeBackClicked) d->keyBackClicked();
        else d->keyMenuClicked();
    }
    --m_dispatching;
    return delivered;
}

} // namespace eng
