/*
 * Applies node changes and callbacks that take no time of their own. A driver starts an action on
 * a target and calls step() or update(), which lead to execute() as long as m_target is set. The
 * time passed in is ignored, so a second update() would fire the action again; firing once per run
 * is up to the caller. Settings are stored by create() and read back by clone(), so copies are
 * configured alike but hold no running state. Callback actions hold either a retained object with
 * a method or a std::function.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/node/Node.h"

namespace eng {

namespace {
// Hands the creation reference to the autorelease pool, so a caller that wants to keep the action
// past the pool's next drain must retain it.
template <class T> T* finish(T* action) {
    action->autorelease();
    return action;
}
} // namespace

void ActionInstant::step(float) { update(1); }

// The target check makes a late update after the action has lost its target do nothing, and lets
// every execute() here use m_target unchecked.
void ActionInstant::update(float) {
    if (m_target) execute();
}

// --- visibility and placement ---

Show* Show::create() { return finish(new Show()); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::execute() { m_target->setVisible(true); }

Hide* Hide::create() { return finish(new Hide()); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::execute() { m_target->setVisible(false); }

ToggleVisibility* ToggleVisibility::create() { return finish(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// A toggle undoes itself: visible to hidden to visible, so the reverse is simply another toggle.
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }
void ToggleVisibility::execute() { m_target->setVisible(!m_target->isVisible()); }

Place* Place::create(const Point& position) {
    Place* a = new Place();
    a->m_position = position;
    return finish(a);
}
Place* Place::clone() const { return create(m_position); }
void Place::execute() { m_target->setPosition(m_position); }

FlipX* FlipX::create(bool flip) {
    FlipX* a = new FlipX();
    a->m_flip = flip;
    return finish(a);
}
FlipX* FlipX::clone() const { return create(m_flip); }
// Reversing sets the opposite value, not the one the target had before. After FlipX(true) on a
// node that was already flipped, the reverse leaves it unflipped.
FlipX* FlipX::reverse() const { return create(!m_flip); }
void FlipX::execute() {
    if (FlipTarget* f = dynamic_cast<FlipTarget*>(m_target)) f->setFlipX(m_flip);
}

FlipY* FlipY::create(bool flip) {
    FlipY* a = new FlipY();
    a->m_flip = flip;
    return finish(a);
}
FlipY* FlipY::clone() const { return create(m_flip); }
FlipY* FlipY::reverse() const { return create(!m_flip); }
void FlipY::execute() {
    if (FlipTarget* f = dynamic_cast<FlipTarget*>(m_target)) f->setFlipY(m_flip);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    RemoveSelf* a = new RemoveSelf();
    a->m_cleanup = cleanup;
    return finish(a);
}
RemoveSelf* RemoveSelf::clone() const { return create(m_cleanup); }
// Leaving the parent may drop the node's last reference, so no code that uses m_target should be
// added after this call.
void RemoveSelf::execute() { m_target->removeFromParentAndCleanup(m_cleanup); }

// --- callbacks ---

CallFunc* CallFunc::create(Ref* selectorTarget, SEL_CallFunc selector) {
    // Checked before anything is allocated or retained, so a refused call has nothing to undo.
    if (!selectorTarget || !selector) return nullptr;
    CallFunc* a = new CallFunc();
    a->m_selectorTarget = selectorTarget;
    // Paired with the safeRelease in the destructor. The function form leaves m_selectorTarget
    // null and retains nothing.
    selectorTarget->retain();
    a->m_selector = selector;
    return finish(a);
}
CallFunc* CallFunc::create(const std::function<void()>& function) {
    if (!function) return nullptr;
    CallFunc* a = new CallFunc();
    a->m_function = function;
    return finish(a);
}
CallFunc::~CallFunc() { safeRelease(m_selectorTarget); }
CallFunc* CallFunc::clone() const {
    // The two create() overloads fill one form each, so a set m_function decides which to copy. In
    // the method form the clone takes its own reference to the object.
    return m_function ? create(m_function) : create(m_selectorTarget, m_selector);
}
void CallFunc::execute() {
    if (m_function) {
        std::function<void()> f = m_function;  // the callback may destroy this action's owner
        f();
    } else if (m_selectorTarget) {
        (m_selectorTarget->*m_selector)();
    }
}

CallFuncN* CallFuncN::create(Ref* selectorTarget, SEL_CallFuncN selector) {
    if (!selectorTarget || !selector) return nullptr;
    CallFuncN* a = new CallFuncN();
    a->m_selectorTarget = selectorTarget;
    selectorTarget->retain();
    a->m_selector = selector;
    return finish(a);
}
CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    if (!function) return nullptr;
    CallFuncN* a = new CallFuncN();
    a->m_function = function;
    return finish(a);
}
CallFuncN::~CallFuncN() { safeRelease(m_selectorTarget); }
CallFuncN* CallFuncN::clone() const {
    return m_function ? create(m_function) : create(m_selectorTarget, m_selector);
}
void CallFuncN::execute() {
    if (m_function) {
        std::function<void(Node*)> f = m_function;
        // The node is passed as an argument and no member is read after the call, so the callback
        // may end this action.
        f(m_target);
    } else if (m_selectorTarget) {
        (m_selectorTarget->*m_selector)(m_target);
    }
}

CallFuncND* CallFuncND::create(Ref* selectorTarget, SEL_CallFuncND selector, void* data) {
    if (!selectorTarget || !selector) return nullptr;
    CallFuncND* a = new CallFuncND();
    a->m_selectorTarget = selectorTarget;
    selectorTarget->retain();
    a->m_selector = selector;
    // Only the pointer is stored, and clone() copies that same pointer. The caller must keep the
    // data valid for as long as this action or a clone can still fire.
    a->m_data = data;
    return finish(a);
}
CallFuncND* CallFuncND::create(const std::function<void(Node*, void*)>& function, void* data) {
    if (!function) return nullptr;
    CallFuncND* a = new CallFuncND();
    a->m_function = function;
    a->m_data = data;
    return finish(a);
}
CallFuncND::~CallFuncND() { safeRelease(m_selectorTarget); }
CallFuncND* CallFuncND::clone() const {
    return m_function ? create(m_function, m_data) : create(m_selectorTarget, m_selector, m_data);
}
void CallFuncND::execute() {
    if (m_function) {
        std::function<void(Node*, void*)> f = m_function;
        f(m_target, m_data);
    } else if (m_selectorTarget) {
        (m_selectorTarget->*m_selector)(m_target, m_data);
    }
}

CallFuncO* CallFuncO::create(Ref* selectorTarget, SEL_CallFuncO selector, Ref* object) {
    if (!selectorTarget || !selector) return nullptr;
    CallFuncO* a = new CallFuncO();
    a->m_selectorTarget = selectorTarget;
    selectorTarget->retain();
    a->m_selector = selector;
    a->m_object = object;
    // Unlike the receiver, the argument may be null; the method is then called with null.
    safeRetain(object);
    return finish(a);
}
CallFuncO::~CallFuncO() {
    safeRelease(m_object);
    safeRelease(m_selectorTarget);
}
CallFuncO* CallFuncO::clone() const { return create(m_selectorTarget, m_selector, m_object); }
void CallFuncO::execute() {
    if (m_selectorTarget) (m_selectorTarget->*m_selector)(m_object);
}

} // namespace eng
