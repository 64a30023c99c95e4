#pragma once
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <set>

namespace eng {

class Event;

// One finger. Locations are in design points (origin bottom-left); the GL view converts.
class Touch : public Ref {
public:
    Touch(int id, const Point& p) : m_id(id), m_point(p), m_prevPoint(p), m_startPoint(p) {}
    int getID() const { return m_id; }
    Point getLocation() const { return m_point; }
    Point getPreviousLocation() const { return m_prevPoint; }
    Point getStartLocation() const { return m_startPoint; }
    Point getDelta() const { return m_point - m_prevPoint; }
    Point getLocationInView() const { return m_point; }
    void setTouchInfo(int id, const Point& p) { m_id = id; m_prevPoint = m_point; m_point = p; }
private:
    int m_id;
    Point m_point, m_prevPoint, m_startPoint;
};

// Ordered by touch id, so multi-touch handlers see the fingers in a fixed order.
struct TouchIdLess {
    bool operator()(const Touch* a, const Touch* b) const { return a->getID() < b->getID(); }
};
using TouchSet = std::set<Touch*, TouchIdLess>;

// Receives a single touch. Return true from ccTouchBegan to claim the touch; the claimed touch's
// moved/ended/cancelled then come to this delegate, and when the handler swallows, to nobody else.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool ccTouchBegan(Touch* touch, Event* event) { (void)touch; (void)event; return false; }
    virtual void ccTouchMoved(Touch* touch, Event* event) { (void)touch; (void)event; }
    virtual void ccTouchEnded(Touch* touch, Event* event) { (void)touch; (void)event; }
    virtual void ccTouchCancelled(Touch* touch, Event* event) { (void)touch; (void)event; }
};

// Receives every touch set that no targeted handler swallowed.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void ccTouchesBegan(TouchSet* touches, Event* event) { (void)touches; (void)event; }
    virtual void ccTouchesMoved(TouchSet* touches, Event* event) { (void)touches; (void)event; }
    virtual void ccTouchesEnded(TouchSet* touches, Event* event) { (void)touches; (void)event; }
    virtual void ccTouchesCancelled(TouchSet* touches, Event* event) { (void)touches; (void)event; }
};

// Both kinds in one, as the engine's layers are.
class TouchDelegate : public TargetedTouchDelegate, public StandardTouchDelegate {};

} // namespace eng
