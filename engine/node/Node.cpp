/*
 * Keeps a tree of reference-counted nodes and carries lifecycle, opacity, colour, transforms and
 * the per-frame visit through it. Adding goes through the three-argument addChild and insertChild,
 * which keep the child list in z-order, and removal goes through detachChild. Both drive the enter
 * and exit hooks from m_running, which also decides whether new schedules and actions start
 * paused. Hooks may change the tree while it is being walked, so lifecycle walks use retained
 * copies, and visit shares m_walk with willChangeChildren to copy the list only when needed. Code
 * that edits m_children during a visit must therefore call willChangeChildren before the edit.
 */
#include "engine/node/Node.h"

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

namespace eng {
namespace {
// One counter serves all parents, so a later insertion anywhere has a higher number. The first
// inserted node gets 1, and 0 means the node has not been inserted yet.
unsigned long s_globalOrderOfArrival = 0;

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Six significant digits without trailing zeros: 100.0 gives "100", 0.5 gives "0.5" and 1234567
// gives "1.23457e+06".
std::string formatFloat(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
} // namespace

Node::Node() = default;

// A node whose init() fails is deleted here, before it is autoreleased, and the caller gets null.
// On success the caller owns no reference and must retain the node or add it to a parent to keep
// it.
Node* Node::create() {
    Node* n = new Node();
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}

// A child may outlive its parent when something else retains it, so its parent pointer is cleared
// before the release. No exit hooks, cleanup or setParent run on the children here.
Node::~Node() {
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    safeRelease(m_userObject);
    Director* director = Director::getInstance();
    director->getScheduler()->forgetTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
}

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

// --- tree ---

std::vector<Node*> Node::retainedChildren() const {
    // Keeps the current list order. The retains keep each node alive until releaseSnapshot, even
    // if a hook removes it from the tree, so the two calls must be paired.
    std::vector<Node*> copy(m_children);
    for (Node* n : copy) n->retain();
    return copy;
}

void Node::releaseSnapshot(std::vector<Node*>& nodes) {
    for (Node* n : nodes) n->release();
    nodes.clear();
}

// The null check comes first because the child's own z-order and tag are read to fill in the
// missing arguments. The work is done by the three-argument overload, so overriding that one also
// catches these calls.
void Node::addChild(Node* child) {
    if (child) addChild(child, child->m_zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->m_tag);
}

// A null child, the node itself, or a child that already has a parent leaves the tree unchanged;
// moving a node means removing it first.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) return;
    if (child->m_parent) {
        std::fprintf(stderr, "[engine] addChild: the child already has a parent\n");
        return;
    }
    // This is the reference the child list owns. detachChild or the destructor gives it back.
    child->retain();
    insertChild(child, zOrder);
    child->m_tag = tag;
    child->m_parent = this;   // also for a setParent override that forgets the base call
    child->setParent(this);
    // A parent that does not cascade passes 255, which leaves the child's own opacity as it is.
    // This happens before onEnter so that the hook already sees the final displayed values.
    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B());
    // setParent may be overridden and onEnter may remove the child again, so the parent is checked
    // before each hook. The second hook also needs the child to be still running.
    if (m_running && child->m_parent == this) {
        child->onEnter();
        if (child->m_parent == this && child->m_running) child->onEnterTransitionDidFinish();
    }
}

// Shared by addChild and reorderChild; it touches neither the reference count nor the parent
// pointer.
void Node::insertChild(Node* child, int z) {
    child->m_zOrder = z;
    child->m_orderOfArrival = ++s_globalOrderOfArrival;
    // Must come before the insertion, because a visit under way needs the list as it was.
    willChangeChildren();
    // Finds the first child with a greater z, so the new one lands after its equals, matching its
    // newer arrival number. With z values -1, 0, 0, 5, a new 0 goes in at index 3. The binary
    // search relies on the list already being in z-order.
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), z,
                                [](int zz, const Node* n) { return zz < n->m_zOrder; });
    m_children.insert(pos, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    // setParent is public and can point a node here without listing it, so the parent pointer
    // alone does not prove membership.
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end()) return;
    detachChild(child, cleanup);
}

// The extra retain keeps the child alive through its hooks, whatever they release. The order is
// exit hooks, cleanup, setParent(nullptr), then removal from the list.
void Node::detachChild(Node* child, bool cleanup) {
    child->retain();
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // The exit hooks may have taken the child out already.
    if (child->m_parent == this) {
        if (cleanup) child->cleanup();
        // The child is still listed while setParent(nullptr) runs, so observers of the detach
        // still see it among the children.
        child->setParent(nullptr);
        // Also covers a setParent override that does not call the base.
        child->m_parent = nullptr;
        // Looked up only now, because the hooks above can change the list and would invalidate an
        // earlier iterator.
        auto it = std::find(m_children.begin(), m_children.end(), child);
        if (it != m_children.end()) {
            willChangeChildren();
            m_children.erase(it);
            // Returns the reference taken in addChild; the release at the end matches the retain
            // at the top.
            child->release();
        }
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Children that a hook adds during the loop are not in the copy and stay in the tree.
    std::vector<Node*> snapshot = retainedChildren();
    for (Node* child : snapshot)
        if (child->m_parent == this) detachChild(child, cleanup);
    releaseSnapshot(snapshot);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's reference is dropped in this call, so the node may be destroyed before it
    // returns unless the caller holds one too.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// The child gets a new arrival number, so even an unchanged z moves it behind its equals: with A,
// B and C all at 0, reordering A to 0 gives B, C, A. It does not leave the tree, so no lifecycle
// hooks run.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    willChangeChildren();
    m_children.erase(it);
    insertChild(child, zOrder);
}

// Without a parent the value is only stored, and addChild(child) uses it later.
void Node::setZOrder(int z) {
    if (m_parent) m_parent->reorderChild(this, z);
    else m_zOrder = z;
}

void Node::sortChildrenIfNeeded() const {
    if (!m_reorderDirty) return;
    const_cast<Node*>(this)->willChangeChildren();
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_zOrder != b->m_zOrder) return a->m_zOrder < b->m_zOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderDirty = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return m_children;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

Node* Node::getLastChildByTag(int tag) const {
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if ((*it)->m_tag == tag) return *it;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : m_children)
        if (c->m_name == name) return c;
    return nullptr;
}

Node* Node::findDescendantByTag(int tag) const {
    for (Node* c : m_children) {
        if (c->m_tag == tag) return c;
        if (Node* found = c->findDescendantByTag(tag)) return found;
    }
    return nullptr;
}

// Visits the whole subtree, since a later match replaces an earlier one. A match below a child
// therefore wins over the child itself.
Node* Node::findLastDescendantByTag(int tag) const {
    Node* last = nullptr;
    for (Node* c : m_children) {
        if (c->m_tag == tag) last = c;
        if (Node* found = c->findLastDescendantByTag(tag)) last = found;
    }
    return last;
}

int Node::countDescendantsByTag(int tag, int cap) const {
    int count = 0;
    // Depth first with an explicit stack, stopping as soon as the cap is reached.
    std::vector<const Node*> stack(m_children.rbegin(), m_children.rend());
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        // The count is at least 1 when compared, so a cap of 0 or less never matches and the full
        // count is returned.
        if (n->m_tag == tag && ++count == cap) return count;
        stack.insert(stack.end(), n->m_children.rbegin(), n->m_children.rend());
    }
    return count;
}

Node* Node::findDescendantByName(const std::string& name) const {
    for (Node* c : m_children) {
        if (c->m_name == name) return c;
        if (Node* found = c->findDescendantByName(name)) return found;
    }
    return nullptr;
}

// There is no backtracking: once "a" is found, "b" is searched only below that node, even if
// another "a" has one. An empty path, or one made only of slashes, returns null.
Node* Node::findByPath(const std::string& path) const {
    const Node* current = this;
    size_t start = 0;
    // The <= is fine for substr, which accepts a start equal to the length. For "a/", start goes
    // 0, 2, 3: the segment at 2 is empty and skipped, and 3 ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string segment = path.substr(start, end - start);
        start = end + 1;
        if (segment.empty()) continue;
        const Node* found = nullptr;
        // Nodes join the back of the queue, so a whole level is checked before the next one.
        std::deque<const Node*> queue(current->m_children.begin(), current->m_children.end());
        while (!queue.empty() && !found) {
            const Node* n = queue.front();
            queue.pop_front();
            if (n->m_name == segment) found = n;
            else queue.insert(queue.end(), n->m_children.begin(), n->m_children.end());
        }
        if (!found) return nullptr;
        current = found;
    }
    return current == this ? nullptr : const_cast<Node*>(current);
}

bool Node::isVisibleInHierarchy() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

Node* Node::getRootNode() const {
    const Node* n = this;
    while (n->m_parent) n = n->m_parent;
    return const_cast<Node*>(n);
}

// --- lifecycle ---

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their hooks is entered by
    // addChild. The m_running check in the loop then keeps a child from being entered twice.
    m_running = true;
    std::vector<Node*> snapshot = retainedChildren();
    for (Node* child : snapshot) {
        // A child's hook may have made this node exit; the remaining children must not enter after
        // that.
        if (!m_running) break;
        if (child->m_parent == this && !child->m_running) child->onEnter();
    }
    releaseSnapshot(snapshot);
    if (m_running) resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> snapshot = retainedChildren();
    for (Node* child : snapshot)
        if (child->m_parent == this && child->m_running) child->onEnterTransitionDidFinish();
    releaseSnapshot(snapshot);
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> snapshot = retainedChildren();
    for (Node* child : snapshot)
        if (child->m_parent == this && child->m_running) child->onExitTransitionDidStart();
    releaseSnapshot(snapshot);
}

void Node::onExit() {
    // Schedules and actions are only paused here and resume at the next onEnter; cleanup is what
    // drops them.
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by their hooks is not entered.
    m_running = false;
    std::vector<Node*> snapshot = retainedChildren();
    for (Node* child : snapshot)
        if (child->m_parent == this && child->m_running) child->onExit();
    releaseSnapshot(snapshot);
}

// Unlike the other lifecycle walks, this one does not check the parent, so a child taken out by an
// earlier child's cleanup is still cleaned up.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Node*> snapshot = retainedChildren();
    for (Node* child : snapshot) child->cleanup();
    releaseSnapshot(snapshot);
}

// --- appearance ---

unsigned char Node::parentDisplayedOpacity() const {
    // 255 is the neutral factor, used for a root and for a parent that does not cascade.
    return (m_parent && m_parent->m_cascadeOpacity) ? m_parent->m_displayedOpacity : 255;
}

Color3B Node::parentDisplayedColor() const {
    return (m_parent && m_parent->m_cascadeColor) ? m_parent->m_displayedColor : Color3B();
}

void Node::setOpacity(unsigned char o) {
    m_opacity = o;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::setColor(const Color3B& c) {
    m_color = c;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::updateDisplayedOpacity(unsigned char parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division rounds down: 200
    // under a parent at 100 gives 20000 / 255 = 78. The own value in m_opacity is kept, so
    // repeated updates lose no precision.
    m_displayedOpacity = static_cast<unsigned char>(m_opacity * parentOpacity / 255);
    if (m_cascadeOpacity)
        for (Node* c : m_children) c->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    m_displayedColor.r = static_cast<unsigned char>(m_color.r * parentColor.r / 255);
    m_displayedColor.g = static_cast<unsigned char>(m_color.g * parentColor.g / 255);
    m_displayedColor.b = static_cast<unsigned char>(m_color.b * parentColor.b / 255);
    if (m_cascadeColor)
        for (Node* c : m_children) c->updateDisplayedColor(m_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool e) {
    m_cascadeOpacity = e;
    unsigned char own = m_displayedOpacity;
    // Switching off passes 255, so the children go back to their own opacity instead of keeping
    // the last cascaded value.
    for (Node* c : m_children) c->updateDisplayedOpacity(e ? own : 255);
}

void Node::setCascadeColorEnabled(bool e) {
    m_cascadeColor = e;
    Color3B own = m_displayedColor;
    for (Node* c : m_children) c->updateDisplayedColor(e ? own : Color3B());
}

// --- transforms ---

AffineTransform Node::nodeToParentTransform() const {
    // A point is moved by minus the anchor, then skewed, scaled, rotated and finally moved to the
    // position, so rotation and scale pivot on the anchor.
    Point anchor = getAnchorPointInPoints();
    float x = m_position.x, y = m_position.y;
    // Adding the anchor here cancels the shift below for an unrotated, unscaled node, which puts
    // its origin at the position. With size 100x50, anchor (0.5, 0.5) and position (10, 10), the
    // translation is (60, 35), and the corner, shifted by (-50, -25), lands on (10, 10).
    if (m_ignoreAnchor) {
        x += anchor.x;
        y += anchor.y;
    }
    // Clockwise degrees: rotate by -angle in the y-up plane.
    float rad = m_rotation * kDegToRad;
    float cr = std::cos(rad), sr = std::sin(rad);
    AffineTransform rs;
    // At 90 degrees and unit scale this gives a = 0, b = -1, c = 1, d = 0, so the node's x axis
    // points down.
    rs.a = cr * m_scaleX;
    rs.b = -sr * m_scaleX;
    rs.c = sr * m_scaleY;
    rs.d = cr * m_scaleY;
    rs.tx = x;
    rs.ty = y;
    AffineTransform t = rs;
    if (m_skewX != 0 || m_skewY != 0) {
        AffineTransform skew;
        skew.b = std::tan(m_skewY * kDegToRad);
        skew.c = std::tan(m_skewX * kDegToRad);
        t = rs.concat(skew);
    }
    if (anchor.x != 0 || anchor.y != 0) {
        AffineTransform shift;
        shift.tx = -anchor.x;
        shift.ty = -anchor.y;
        t = t.concat(shift);
    }
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform applies first and the root's
    // last. Nothing is cached; every call walks up to the root.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Point Node::convertToNodeSpace(const Point& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    // Measured from the anchor instead of the node's origin: with size 100x40 and a centred
    // anchor, node point (70, 20) becomes (20, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::boundingBox() const {
    // Covers this node's content size only; children do not widen it.
    return nodeToParentTransform().applyRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // A node that is not running gets its action paused; onEnter resumes it. The same flag is
    // passed when scheduling.
    getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) { return getActionManager()->getActionByTag(tag, this); }

unsigned int Node::numberOfRunningActions() const {
    return getActionManager()->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// --- scheduling ---

void Node::scheduleUpdateWithPriority(int priority) {
    getScheduler()->scheduleUpdateForTarget(this, priority, !m_running);
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdateForTarget(this); }

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0, kRepeatForever, 0); }

void Node::schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, kRepeatForever, 0); }

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    getScheduler()->scheduleSelector(selector, this, interval, repeat, delay, !m_running);
}

// The repeat argument counts extra runs, so 0 means the selector fires once.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0, 0, delay); }

void Node::unschedule(SEL_SCHEDULE selector) { getScheduler()->unscheduleSelector(selector, this); }

void Node::unscheduleAllSelectors() { getScheduler()->unscheduleAllForTarget(this); }

// Actions keep running, unlike in cleanup.
void Node::unscheduleAllSelectorsRecure() {
    unscheduleAllSelectors();
    std::vector<Node*> snapshot = retainedChildren();
    for (Node* child : snapshot) child->unscheduleAllSelectorsRecure();
    releaseSnapshot(snapshot);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const { return getScheduler()->isScheduled(selector, this); }

void Node::pauseSchedulerAndActions() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

// --- drawing ---

void Node::visit() {
    if (!m_visible) return;
    // Most nodes are leaves; children a leaf's draw() adds are visited from the next frame on.
    if (m_children.empty()) {
        draw();
        return;
    }
    // Nothing is retained while the child list stays as it is: this runs for every node every
    // frame. A change made during the walk (by a child's visit or by draw()) first takes a
    // retained snapshot of the list as it was, and the walk goes on over that.
    VisitWalk walk;
    // draw() or a child can visit this node again, so walks are linked from inner to outer and
    // m_walk points to the innermost.
    walk.outer = m_walk;
    m_walk = &walk;
    size_t i = 0;
    // Relies on z-order: the loop ends at the first child with z of 0 or more, and i stays there
    // for the second loop.
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) {
        m_children[i]->visit();
        // The break skips ++i, so i is still the child just visited and the snapshot continues at
        // i + 1.
        if (walk.taken) break;
    }
    if (walk.taken) {
        visitSnapshotFrom(walk, i + 1, false);
    } else {
        draw();
        // Here ++i runs before the test. With children A(-1), B(0), C(1), if B's visit adds a
        // node, i goes from 1 to 2 and the snapshot continues at C.
        for (; !walk.taken && i < m_children.size(); ++i) m_children[i]->visit();
        // After the child at i - 1, or (i unchanged) after draw().
        if (walk.taken) visitSnapshotFrom(walk, i, true);
    }
    // The walk is a local, so m_walk must stop pointing to it before this returns.
    m_walk = walk.outer;
    if (walk.taken) releaseSnapshot(walk.snapshot);
}

void Node::takeWalkSnapshot() {
    // Outer visits that have no snapshot have seen no change yet, so the current list is right for
    // them too. The loop can stop at the first one that has its own, because the change that made
    // it also served all those outside it.
    for (VisitWalk* walk = m_walk; walk && !walk->taken; walk = walk->outer) {
        walk->snapshot = retainedChildren();
        walk->taken = true;
    }
}

void Node::visitSnapshotFrom(const VisitWalk& walk, size_t from, bool drawn) {
    for (size_t k = from; k < walk.snapshot.size(); ++k) {
        Node* c = walk.snapshot[k];
        // draw() belongs between negative and other z values, so it runs just before the first
        // remaining child at 0 or above.
        if (!drawn && c->m_zOrder >= 0) {
            drawn = true;
            draw();
        }
        // Taken out by an earlier one's hooks (or this node's draw).
        if (c->m_parent == this) c->visit();
    }
    // No remaining child had a z of 0 or more, so draw() is still due.
    if (!drawn) draw();
}

// --- debug ---

std::string Node::describe() const { return std::string(); }

// Each level indents by two spaces, so a direct child prints as two spaces, then Node "a" tag=-1
// pos=(10,5) visible=true. The explicit stack avoids recursion on deep trees.
std::string Node::dump() const {
    std::string out;
    struct Item { const Node* node; int depth; };
    std::vector<Item> stack{{this, 0}};
    while (!stack.empty()) {
        Item it = stack.back();
        stack.pop_back();
        const Node* n = it.node;
        out.append(static_cast<size_t>(it.depth) * 2, ' ');
        out += n->getClassName();
        out += " \"" + n->m_name + "\"";
        out += " tag=" + std::to_string(n->m_tag);
        out += " pos=(" + formatFloat(n->m_position.x) + "," + formatFloat(n->m_position.y) + ")";
        out += n->m_visible ? " visible=true" : " visible=false";
        std::string extra = n->describe();
        if (!extra.empty()) out += " " + extra;
        if (n->m_grid.active)
            out += " grid=" + n->m_grid.effect + " " + std::to_string(n->m_grid.columns) + "x" +
                   std::to_string(n->m_grid.rows);
        out += "\n";
        // Reverse order again, so that the children print in list order, each followed by its own
        // subtree.
        for (auto c = n->m_children.rbegin(); c != n->m_children.rend(); ++c) stack.push_back({*c, it.depth + 1});
    }
    return out;
}

} // namespace eng
