#pragma once
// The scene-graph node. Nothing is drawn: a node keeps its whole visible state so that
// tests and the host read what a player would see.
//
// Tree changes made from inside lifecycle hooks and updates are safe: the walks over children
// work on retained snapshots and skip nodes that left the tree meanwhile. The frame's visit, which
// runs over every node every frame, takes its snapshot only when the child list is about to change
// under it (and so never while nothing changes). A node's schedules and
// actions go through the director's scheduler and action manager; the node forgets itself in both
// when it is destroyed, so neither holds a dangling target.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Action;
class Scheduler;
class ActionManager;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;
    virtual bool init() { return true; }

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);
    // Children sorted by z-order, then arrival order.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // Called with the new parent before onEnter on add, and with nullptr after onExit on remove.
    virtual void setParent(Node* parent) { m_parent = parent; }
    Node* getChildByTag(int tag) const;          // first direct child with the tag
    Node* getLastChildByTag(int tag) const;      // last direct child (in child order) with the tag
    Node* getChildByName(const std::string& name) const;
    // Depth-first, each node checked before its children, children in child order.
    Node* findDescendantByTag(int tag) const;
    Node* getChildByTagByChildren(int tag) const { return findDescendantByTag(tag); }
    // The last match of the same depth-first walk.
    Node* findLastDescendantByTag(int tag) const;
    // Descendants with the tag, counting stops at cap (cap <= 0: no cap).
    int countDescendantsByTag(int tag, int cap = 0) const;
    Node* findDescendantByName(const std::string& name) const;
    // Name path "a/b/c" from this node. Each segment names a node below the one the previous
    // segment found: a direct child when there is one, otherwise the shallowest descendant with
    // that name (breadth first, children in child order). Empty segments are skipped.
    Node* findByPath(const std::string& path) const;
    // This node and all its ancestors are visible.
    bool isVisibleInHierarchy() const;
    // The topmost ancestor (this node when it has no parent).
    Node* getRootNode() const;

    // --- lifecycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's actions and schedules and those of its subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- appearance ---
    virtual void setPosition(const Point& p) { m_position = p; }
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }
    virtual void setAnchorPoint(const Point& p) { m_anchor = p; }
    const Point& getAnchorPoint() const { return m_anchor; }
    Point getAnchorPointInPoints() const { return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height}; }
    void ignoreAnchorPointForPosition(bool ignore) { m_ignoreAnchor = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    virtual void setContentSize(const Size& s) { m_contentSize = s; }
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setScale(float s) { m_scaleX = m_scaleY = s; }
    void setScale(float sx, float sy) { m_scaleX = sx; m_scaleY = sy; }
    float getScale() const { return m_scaleX; }
    virtual void setScaleX(float s) { m_scaleX = s; }
    virtual void setScaleY(float s) { m_scaleY = s; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float deg) { m_rotation = deg; }
    float getRotation() const { return m_rotation; }
    virtual void setSkewX(float s) { m_skewX = s; }
    virtual void setSkewY(float s) { m_skewY = s; }
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }
    virtual void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    int getZOrder() const { return m_zOrder; }
    void setZOrder(int z);
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* d) { m_userData = d; }
    // The node's grid effect (a shake over a grid of its picture). Nothing is drawn, so the
    // grid is state: the effect's name, its size, and the largest vertex offset of the last step.
    struct Grid {
        bool active = false;
        std::string effect;
        int columns = 0, rows = 0;
        float lastOffset = 0;
        int steps = 0;
    };
    const Grid& getGrid() const { return m_grid; }
    Grid& grid() { return m_grid; }
    void removeGrid() { m_grid = Grid(); }
    Ref* getUserObject() const { return m_userObject; }
    void setUserObject(Ref* o) { assignRetained(m_userObject, o); }
    // Opacity and colour live on every node so any node can cascade them.
    virtual void setOpacity(unsigned char o);
    unsigned char getOpacity() const { return m_opacity; }
    unsigned char getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return m_color; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    void setCascadeOpacityEnabled(bool e);
    void setCascadeColorEnabled(bool e);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    virtual void updateDisplayedOpacity(unsigned char parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- transforms ---
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Rect boundingBox() const;   // in the parent's space
    Rect getBoundingBox() const { return boundingBox(); }

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    unsigned int numberOfRunningActions() const;

    // --- scheduling ---
    // Per-frame update(dt) at a priority (lower runs first).
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // interval 0 = every frame; repeat = extra runs after the first (kRepeatForever for ever).
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    // This node's schedules (update included), then those of every descendant.
    void unscheduleAllSelectorsRecure();
    bool isScheduled(SEL_SCHEDULE selector) const;
    // Pause or resume this node's schedules and actions.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

    // --- drawing ---
    // The director visits the running scene once per frame (also while paused), after the scene
    // swap. visit() skips a hidden node and its subtree; otherwise it visits the children with a
    // negative z, calls draw(), then visits the others. Nothing is drawn by the engine: draw()
    // is a hook for nodes that compute what they would draw. A hook that changes the tree gets
    // the walk of a snapshot taken at the start: the children listed then, those that left
    // skipped, those added from the next frame on, none freed while the walk is under way.
    virtual void visit();
    virtual void draw() {}

    // A debug dump of this subtree as indented text (class, name, tag, position, visible, text or frame).
    std::string dump() const;
    // Written into dump(); subclasses add their text or frame.
    virtual std::string describe() const;
    virtual const char* getClassName() const { return "Node"; }

    static const unsigned int kRepeatForever = 0xfffffffe;

protected:
    Node();
    void sortChildrenIfNeeded() const;
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    // The children, each retained; release with releaseSnapshot.
    std::vector<Node*> retainedChildren() const;
    static void releaseSnapshot(std::vector<Node*>& nodes);
    // A visit of this node under way: the retained child list as it was before the first change
    // made during the visit (none taken while nothing changes).
    struct VisitWalk {
        std::vector<Node*> snapshot;
        bool taken = false;
        VisitWalk* outer = nullptr;   // a visit of this node that this one runs inside of
    };
    // Called before every change of m_children: the first one during a visit takes its snapshot.
    void willChangeChildren() {
        if (m_walk && !m_walk->taken) takeWalkSnapshot();
    }
    void takeWalkSnapshot();
    // The rest of a visit from position `from` of its snapshot; `drawn` whether draw() ran.
    void visitSnapshotFrom(const VisitWalk& walk, size_t from, bool drawn);
    unsigned char parentDisplayedOpacity() const;
    Color3B parentDisplayedColor() const;

    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;
    mutable bool m_reorderDirty = false;
    VisitWalk* m_walk = nullptr;
    unsigned long m_orderOfArrival = 0;
    Point m_position;
    Point m_anchor;
    Size m_contentSize;
    bool m_ignoreAnchor = false;
    float m_scaleX = 1, m_scaleY = 1, m_rotation = 0, m_skewX = 0, m_skewY = 0;
    bool m_visible = true;
    int m_zOrder = 0;
    int m_tag = -1;
    std::string m_name;
    void* m_userData = nullptr;
    Grid m_grid;
    Ref* m_userObject = nullptr;
    unsigned char m_opacity = 255, m_displayedOpacity = 255;
    Color3B m_color, m_displayedColor;
    bool m_cascadeOpacity = false, m_cascadeColor = false;
    bool m_running = false;
};

// kCCNodeTagInvalid
constexpr int kNodeTagInvalid = -1;

} // namespace eng
