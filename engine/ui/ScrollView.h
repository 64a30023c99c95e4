#pragma once
// A window (the view size, the node's own content size) onto a larger container node that the
// finger drags. The content offset is the container's position: (0, 0) puts the container's
// bottom-left at the view's bottom-left, the minimum offset (view - container size) puts its
// top-right at the view's top-right. Everything moves per frame through the scheduler, so a
// scroll replays exactly for the same frames:
// - a drag moves the container by the finger's movement once it has passed a 7-point slop;
// - a release after a drag keeps the last movement and loses 5 % of it each frame until it is
//   under 1 point or the container reaches the bounce insets (20 % of the view beyond either
//   end when bouncing, the ends themselves when not), then springs back inside in 0.15 s;
// - an animated offset runs linearly to its end in the given time (0.3 s by default).
// With bouncing off every offset given (by code or by dragging) is clamped into the limits at
// once. The scroll lock (an addition of ours) ignores drags while code offsets still apply.
#include "engine/node/Layer.h"

#include <vector>

namespace eng {
class ScrollView;

enum ScrollViewDirection {
    kScrollViewDirectionNone = -1,
    kScrollViewDirectionHorizontal = 0,
    kScrollViewDirectionVertical = 1,
    kScrollViewDirectionBoth = 2
};

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset.
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
    // At the end of a drag that pulled the container past its minimum offset (the top of the
    // content for a vertical view: row 0 of a top-down table) or past its maximum offset (the
    // bottom: the last row of a top-down table). Once per drag.
    virtual void scrollMinInset(ScrollView* view) { (void)view; }
    virtual void scrollMaxInset(ScrollView* view) { (void)view; }
};

constexpr float kScrollAnimatedDuration = 0.3f;   // setContentOffset(offset, true)
constexpr float kScrollBounceDuration = 0.15f;    // springing back inside the limits
constexpr float kScrollDecelerationRate = 0.95f;  // per frame
constexpr float kScrollDecelerationStop = 1.0f;   // points per frame
constexpr float kScrollTouchSlop = 7.0f;          // points before a touch counts as a drag
constexpr float kScrollInsetRatio = 0.2f;         // bounce inset, of the view size

class ScrollView : public Layer {
public:
    // A 200 x 200 view with a container of its own.
    static ScrollView* create();
    // A container of null makes one (a layer of the view's size).
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // --- offsets ---
    void setContentOffset(const Point& offset, bool animated = false);
    Point getContentOffset() const;
    // Runs linearly to the offset in `duration` seconds (clamped first when not bouncing);
    // a duration <= 0 sets it at once.
    void setContentOffsetInDuration(const Point& offset, float duration);
    // (0, 0), and view - container size * container scale.
    Point maxContainerOffset() const;
    Point minContainerOffset() const;
    Point getMaxContainerOffset() const { return maxContainerOffset(); }
    Point getMinContainerOffset() const { return minContainerOffset(); }
    // The offset clamped into the limits (on both axes; the minimum wins for content smaller
    // than the view).
    Point clampOffset(const Point& offset) const;

    // --- motion ---
    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }
    bool isAnimatedScrolling() const { return m_animating; }
    bool isDecelerating() const;
    // Ends an animated scroll where it stands (the delegate hears of the offset once).
    void stoppedAnimatedScroll();
    // Stops an animated scroll and the deceleration at once.
    void stopScroll();
    // The per-frame movement a release carries on with.
    const Point& getScrollDistance() const { return m_scrollDistance; }
    void setScrollDistance(const Point& d) { m_scrollDistance = d; }
    // Starts the per-frame deceleration from the current scroll distance (with a zero distance it
    // springs the container back inside its limits).
    void beginScrolling();
    // Springs the container back inside its limits (over 0.15 s when animated).
    void relocateContainer(bool animated);
    // Scheduled selectors (public so the scheduler can take them).
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);

    // --- settings ---
    const Size& getViewSize() const { return m_viewSize; }
    void setViewSize(const Size& size);
    Node* getContainer() const { return m_container; }
    void setContainer(Node* container);
    // The container's size (the node's own content size is the view size).
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;
    ScrollViewDirection getDirection() const { return m_direction; }
    virtual void setDirection(ScrollViewDirection d) { m_direction = d; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(ScrollViewDelegate* d) { m_delegate = d; }   // not retained
    bool isBounceable() const { return m_bounceable; }
    void setBounceable(bool b) { m_bounceable = b; }
    void setScrollLock(bool locked) { m_scrollLocked = locked; }
    bool isScrollLocked() const { return m_scrollLocked; }
    bool isClippingToBounds() const { return m_clippingToBounds; }
    void setClippingToBounds(bool c) { m_clippingToBounds = c; }
    // Slowness 0..100: the share of a release's speed that is lost at once (0 keeps it all);
    // drags follow the finger whatever the value.
    void setSlowness(float slowness);
    float getSlowness() const { return m_slowness; }

    // --- zoom (scales the container; no pinch animation) ---
    void setMinScale(float s) { m_minScale = s; }
    void setMaxScale(float s) { m_maxScale = s; }
    float getMinScale() const { return m_minScale; }
    float getMaxScale() const { return m_maxScale; }

    // Every scroll view alive now, in the order they were made (frame thread only): a popup
    // stops those under the node it covers without walking that node's whole tree.
    static const std::vector<ScrollView*>& liveViews();

    // The view in world coordinates.
    Rect getViewRect() const;
    // Content drawn outside the window takes no touches while the view clips to it.
    bool clipsTouchAt(const Point& worldPoint) const;

    // --- touch: a targeted handler at the touch priority (0), not swallowing ---
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

    std::string describe() const override;
    const char* getClassName() const override { return "ScrollView"; }

protected:
    ScrollView();
    void notifyScrolled();
    bool hasTouch(Touch* touch) const;
    void removeTouch(Touch* touch);

    Node* m_container = nullptr;   // a child
    Size m_viewSize;
    ScrollViewDirection m_direction = kScrollViewDirectionBoth;
    ScrollViewDelegate* m_delegate = nullptr;
    bool m_bounceable = true;
    bool m_clippingToBounds = true;
    bool m_scrollLocked = false;
    float m_slowness = 0;
    float m_minScale = 1, m_maxScale = 1;

    std::vector<int> m_touches;      // ids of the claimed touches
    bool m_dragging = false;
    bool m_touchMoved = false;
    Point m_touchPoint;               // last finger position, in this node's space
    Point m_scrollDistance;
    float m_touchLength = 0;
    bool m_pulledPastMin = false, m_pulledPastMax = false;

    bool m_animating = false;
    Point m_animFrom, m_animTo;
    float m_animDuration = 0, m_animElapsed = 0;
};

} // namespace eng
