/*
 * Scrolls a container child inside a fixed window by changing the container's position. Touch
 * handlers turn finger movement into offsets and remember the last step. On release that step
 * feeds deaccelerateScrolling, which runs once a frame and hands over to relocateContainer when it
 * ends. Timed scrolls use a second scheduled method, performedAnimatedScroll, guarded by
 * m_animating. Both motions write the same position, so most entry points cancel one before
 * starting the other.
 */
#include "engine/ui/ScrollView.h"

#include "engine/director/Director.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {
namespace {
// Animated scrolls end on the frame where the elapsed time reaches the duration, allowing for
// the rounding of summed float frame times.
constexpr float kTimeEpsilon = 1e-4f;

bool allowsX(ScrollViewDirection d) { return d == kScrollViewDirectionHorizontal || d == kScrollViewDirectionBoth; }
bool allowsY(ScrollViewDirection d) { return d == kScrollViewDirectionVertical || d == kScrollViewDirectionBoth; }

// Never destroyed: views released at exit take themselves off after other statics are gone.
std::vector<ScrollView*>& live() {
    // Allocated once and deliberately kept, so a destructor running during static teardown still
    // finds a valid vector.
    static std::vector<ScrollView*>* views = new std::vector<ScrollView*>();
    return *views;
}
} // namespace

ScrollView::ScrollView() { live().push_back(this); }

ScrollView::~ScrollView() {
    std::vector<ScrollView*>& views = live();
    // The constructor added this view, so find succeeds; erase rather than swap-and-pop keeps the
    // rest in creation order.
    views.erase(std::find(views.begin(), views.end(), this));
}

// Hands out the live vector itself: creating or destroying a view while iterating over it
// invalidates the iterators.
const std::vector<ScrollView*>& ScrollView::liveViews() { return live(); }

ScrollView* ScrollView::create() { return create(Size(200, 200), nullptr); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* v = new ScrollView();
    if (!v->initWithViewSize(viewSize, container)) {
        delete v;
        return nullptr;
    }
    v->autorelease();
    return v;
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    m_touchPriority = 0;
    m_touchMode = 1;
    // A container made here is exactly as large as the view, so both offset limits are (0, 0)
    // until setContentSize enlarges it.
    if (!container) {
        container = Layer::create();
        container->setContentSize(viewSize);
    }
    setContainer(container);
    setViewSize(viewSize);
    m_direction = kScrollViewDirectionBoth;
    m_bounceable = true;
    m_clippingToBounds = true;
    m_minScale = m_maxScale = 1;
    m_touches.clear();
    m_delegate = nullptr;
    setTouchEnabled(true);
    return true;
}

// --- offsets ---

Point ScrollView::getContentOffset() const { return m_container ? m_container->getPosition() : Point(); }

Point ScrollView::maxContainerOffset() const { return Point(0, 0); }

Point ScrollView::minContainerOffset() const {
    if (!m_container) return Point();
    const Size& c = m_container->getContentSize();
    // A 200-point view on a 500-point container gives -300, and -800 at scale 2. Content of 100
    // points gives +100, which lies above the maximum of 0.
    return Point(m_viewSize.width - c.width * m_container->getScaleX(),
                 m_viewSize.height - c.height * m_container->getScaleY());
}

Point ScrollView::clampOffset(const Point& offset) const {
    const Point lo = minContainerOffset(), hi = maxContainerOffset();
    // The outer max lets the minimum win when the limits cross: for 100-point content in a
    // 200-point view every offset becomes 100, which holds the content against the top and right
    // edges.
    return Point(std::max(std::min(offset.x, hi.x), lo.x), std::max(std::min(offset.y, hi.y), lo.y));
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kScrollAnimatedDuration);
        return;
    }
    if (!m_container) return;
    // An offset given by code is where the view stays: a fling still running would carry it on.
    unschedule(schedule_selector(ScrollView::deaccelerateScrolling));
    m_container->setPosition(m_bounceable ? offset : clampOffset(offset));
    notifyScrolled();
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float duration) {
    if (!m_container) return;
    unschedule(schedule_selector(ScrollView::deaccelerateScrolling));
    // Clamping the end point is enough when bouncing is off, because the steps in between are
    // interpolated towards it.
    const Point target = m_bounceable ? offset : clampOffset(offset);
    // Handled apart so that performedAnimatedScroll never divides by a zero duration; an animation
    // already running is dropped so it cannot overwrite the position on the next frame.
    if (duration <= 0) {
        if (m_animating) {
            m_animating = false;
            unschedule(schedule_selector(ScrollView::performedAnimatedScroll));
        }
        m_container->setPosition(target);
        notifyScrolled();
        return;
    }
    m_animating = true;
    // Starts from wherever the container is now, so a new target given in mid-scroll continues
    // without a jump.
    m_animFrom = m_container->getPosition();
    m_animTo = target;
    m_animDuration = duration;
    m_animElapsed = 0;
    schedule(schedule_selector(ScrollView::performedAnimatedScroll));
}

void ScrollView::performedAnimatedScroll(float dt) {
    if (!m_animating || !m_container) {
        unschedule(schedule_selector(ScrollView::performedAnimatedScroll));
        return;
    }
    m_animElapsed += dt;
    if (m_animElapsed + kTimeEpsilon >= m_animDuration) {
        // Lands on the exact target instead of an interpolated value; stoppedAnimatedScroll then
        // sends the final notification.
        m_container->setPosition(m_animTo);
        stoppedAnimatedScroll();
        return;
    }
    // From 0 to -300 in 0.3 s, an elapsed time of 0.1 s puts the container at -100.
    const float t = m_animElapsed / m_animDuration;
    m_container->setPosition(m_animFrom + (m_animTo - m_animFrom) * t);
    notifyScrolled();
}

void ScrollView::stoppedAnimatedScroll() {
    unschedule(schedule_selector(ScrollView::performedAnimatedScroll));
    if (!m_animating) return;
    // Cleared before the delegate is told, so a new animated scroll started from that callback
    // stays in force.
    m_animating = false;
    notifyScrolled();
}

// --- motion ---

bool ScrollView::isDecelerating() const { return isScheduled(schedule_selector(ScrollView::deaccelerateScrolling)); }

// Unlike stoppedAnimatedScroll this tells the delegate nothing, and it leaves the container where
// it is, even outside the limits.
void ScrollView::stopScroll() {
    unschedule(schedule_selector(ScrollView::deaccelerateScrolling));
    unschedule(schedule_selector(ScrollView::performedAnimatedScroll));
    m_animating = false;
}

void ScrollView::beginScrolling() {
    stoppedAnimatedScroll();
    schedule(schedule_selector(ScrollView::deaccelerateScrolling));
}

void ScrollView::relocateContainer(bool animated) {
    if (!m_container) return;
    const Point old = m_container->getPosition();
    const Point inside = clampOffset(old);
    // clampOffset returns an inside offset unchanged, so the exact comparison is reliable and a
    // container within its limits gets no animation.
    if (inside != old) {
        if (animated)
            setContentOffsetInDuration(inside, kScrollBounceDuration);
        else
            setContentOffset(inside, false);
    }
}

// Counts frames, not time: dt is ignored. A release at 20 points per frame falls to 1 point or
// less on the 59th frame, unless an inset ends it sooner.
void ScrollView::deaccelerateScrolling(float dt) {
    (void)dt;
    if (m_dragging || !m_container) {
        unschedule(schedule_selector(ScrollView::deaccelerateScrolling));
        return;
    }
    m_container->setPosition(m_container->getPosition() + m_scrollDistance);
    if (!m_bounceable) m_container->setPosition(clampOffset(m_container->getPosition()));
    m_scrollDistance = m_scrollDistance * kScrollDecelerationRate;
    notifyScrolled();

    const Point pos = getContentOffset();
    const Point lo = minContainerOffset(), hi = maxContainerOffset();
    // For a 200-point view on 500-point content the insets are 40, so the fling ends at 40 or
    // -340; without bouncing it ends at 0 or -300.
    const float insetX = m_bounceable ? m_viewSize.width * kScrollInsetRatio : 0;
    const float insetY = m_bounceable ? m_viewSize.height * kScrollInsetRatio : 0;
    // Stays true when no axis may scroll, which ends the motion after a single frame.
    bool stop = true;
    bool atInset = false;
    if (allowsX(m_direction)) {
        if (std::fabs(m_scrollDistance.x) > kScrollDecelerationStop) stop = false;
        // Taking the larger limit covers content smaller than the view, whose resting place is lo
        // and not hi.
        if (pos.x >= std::max(hi.x, lo.x) + insetX || pos.x <= lo.x - insetX) atInset = true;
    }
    if (allowsY(m_direction)) {
        if (std::fabs(m_scrollDistance.y) > kScrollDecelerationStop) stop = false;
        if (pos.y >= std::max(hi.y, lo.y) + insetY || pos.y <= lo.y - insetY) atInset = true;
    }
    if (stop || atInset) {
        unschedule(schedule_selector(ScrollView::deaccelerateScrolling));
        relocateContainer(true);
    }
}

// --- settings ---

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    // Calls the Node version directly because this class's setContentSize would resize the
    // container instead.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == m_container) return;
    // The child list is what keeps the container alive, so the old pointer must be replaced
    // straight after this.
    if (m_container) removeChild(m_container, true);
    m_container = container;
    // The offset arithmetic needs the position to mean the container's bottom-left corner, and
    // scaling to grow up and right from it.
    m_container->ignoreAnchorPointForPosition(false);
    m_container->setAnchorPoint(Point(0, 0));
    addChild(m_container);
    m_container->setPosition(Point(0, 0));
}

void ScrollView::setContentSize(const Size& size) {
    // Called by Layer::init before any container exists: that size is the view's.
    if (!m_container) {
        Node::setContentSize(size);
        return;
    }
    m_container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const { return m_container ? m_container->getContentSize() : m_contentSize; }

// The range keeps the release factor (100 - slowness) / 100 between 0 and 1, so a fling is never
// reversed or sped up.
void ScrollView::setSlowness(float slowness) { m_slowness = std::clamp(slowness, 0.0f, 100.0f); }

// --- zoom ---

Rect ScrollView::getViewRect() const { return nodeToWorldTransform().applyRect(Rect(Point(), m_viewSize)); }

bool ScrollView::clipsTouchAt(const Point& worldPoint) const {
    return m_clippingToBounds && !getViewRect().containsPoint(worldPoint);
}

void ScrollView::notifyScrolled() {
    if (m_delegate) m_delegate->scrollViewDidScroll(this);
}

// --- touch ---

void ScrollView::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, false);
}

bool ScrollView::hasTouch(Touch* touch) const {
    return std::find(m_touches.begin(), m_touches.end(), touch->getID()) != m_touches.end();
}

void ScrollView::removeTouch(Touch* touch) {
    m_touches.erase(std::remove(m_touches.begin(), m_touches.end(), touch->getID()), m_touches.end());
}

bool ScrollView::ccTouchBegan(Touch* touch, Event* event) {
    (void)event;
    if (!isVisibleInHierarchy()) return false;
    // A finger id we still track lost its end (the handler was taken away meanwhile): start over.
    if (hasTouch(touch)) {
        // Without this reset a stale m_touchMoved would make the check below refuse every new
        // touch.
        m_touches.clear();
        m_dragging = m_touchMoved = false;
    }
    // Once a drag has passed the slop, further fingers are refused, so a second one can join only
    // before that.
    if (m_touches.size() > 2 || m_touchMoved || !getViewRect().containsPoint(touch->getLocation())) return false;
    m_touches.push_back(touch->getID());
    if (m_touches.size() == 1) {
        m_touchPoint = convertToNodeSpace(touch->getLocation());
        m_touchMoved = false;
        m_dragging = true;
        m_scrollDistance = Point();
        m_touchLength = 0;
        m_pulledPastMin = m_pulledPastMax = false;
        // A finger put down catches a running fling. An animated scroll goes on until the drag
        // really moves the content.
        unschedule(schedule_selector(ScrollView::deaccelerateScrolling));
    } else if (m_touches.size() == 2) {
        // A second finger starts a pinch; the stub keeps the scale.
        m_dragging = false;
    }
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch, Event* event) {
    (void)event;
    if (!hasTouch(touch) || m_touches.size() != 1 || !m_dragging) return;
    // Measured in the view's own space, which does not shift as the container moves beneath the
    // finger.
    const Point newPoint = convertToNodeSpace(touch->getLocation());
    Point move = newPoint - m_touchPoint;
    if (!allowsX(m_direction)) move.x = 0;
    if (!allowsY(m_direction)) move.y = 0;
    if (!m_touchMoved) {
        // m_touchPoint is still the starting point here, so small moves add up: 3 and then 5
        // points the same way make 8 and pass. Barred axes were zeroed above, so a sideways swipe
        // never starts a drag in a vertical view.
        if (move.length() < kScrollTouchSlop) return;
        // The slop itself is not scrolled: the content follows the finger from here on.
        m_touchMoved = true;
        m_touchPoint = newPoint;
        return;
    }
    // Updated even when the move is ignored below, so a finger that leaves the view and returns
    // elsewhere causes no jump.
    m_touchPoint = newPoint;
    if (m_scrollLocked || !getViewRect().containsPoint(touch->getLocation())) return;
    // setContentOffset cancels only the deceleration, so a running animation would otherwise
    // overwrite the dragged position.
    if (m_animating) stoppedAnimatedScroll();
    const Point wanted = getContentOffset() + move;
    const Point lo = minContainerOffset(), hi = maxContainerOffset();
    // Tests the offset before clamping, so pulls past an end are noticed with bouncing off too.
    if ((allowsY(m_direction) && wanted.y < lo.y) || (allowsX(m_direction) && wanted.x < lo.x))
        m_pulledPastMin = true;
    else if ((allowsY(m_direction) && wanted.y > std::max(hi.y, lo.y)) ||
             (allowsX(m_direction) && wanted.x > std::max(hi.x, lo.x)))
        m_pulledPastMax = true;
    m_scrollDistance = move;
    setContentOffset(wanted, false);
}

void ScrollView::ccTouchEnded(Touch* touch, Event* event) {
    (void)event;
    if (!hasTouch(touch)) return;
    // Must be read before removeTouch and the resets below change the state it depends on.
    const bool dragEnded = m_touches.size() == 1 && m_touchMoved && !m_scrollLocked;
    removeTouch(touch);
    if (m_touches.empty()) {
        m_dragging = false;
        m_touchMoved = false;
    }
    if (!dragEnded) return;
    // Slowness 50 turns a last step of 20 points into 10.
    m_scrollDistance = m_scrollDistance * ((100.0f - m_slowness) / 100.0f);
    // Scheduled even at zero speed, since its first frame is what springs an overpulled container
    // back. It comes before the delegate calls so that a callback can still cancel it.
    schedule(schedule_selector(ScrollView::deaccelerateScrolling));
    // The delegate may remove this view; stay alive for the calls.
    retain();
    if (m_delegate && m_pulledPastMin) m_delegate->scrollMinInset(this);
    // The delegate is tested again because the first callback may have cleared it.
    if (m_delegate && m_pulledPastMax) m_delegate->scrollMaxInset(this);
    m_pulledPastMin = m_pulledPastMax = false;
    release();
}

void ScrollView::ccTouchCancelled(Touch* touch, Event* event) {
    (void)event;
    if (!hasTouch(touch)) return;
    removeTouch(touch);
    if (m_touches.empty()) {
        m_dragging = false;
        m_touchMoved = false;
        // A cancelled touch starts no fling and sends no inset calls, so the container is brought
        // back here directly.
        relocateContainer(true);
    }
}

void ScrollView::onExit() {
    // Ends for these touches may not arrive after leaving the scene, and stale ids would block
    // later drags.
    m_touches.clear();
    m_dragging = m_touchMoved = false;
    Layer::onExit();
}

std::string ScrollView::describe() const {
    std::string base = Layer::describe();
    const Point off = getContentOffset();
    const Size& c = getContentSize();
    char buf[160];
    std::snprintf(buf, sizeof buf, "view=%gx%g content=%gx%g offset=(%g,%g)%s", double(m_viewSize.width),
                  double(m_viewSize.height), double(c.width), double(c.height), double(off.x), double(off.y),
                  m_scrollLocked ? " locked" : "");
    return base.empty() ? buf : base + " " + buf;
}

} // namespace eng
