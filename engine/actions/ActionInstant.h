#pragma once
// Actions that happen at one moment: zero duration, done in the step that runs them. Inside a
// Sequence, Spawn or Repeat an instant action fires exactly once per run, in the step where its
// time is reached. Callback actions retain the object whose method they call (and CallFuncO its
// argument) until they are destroyed. Every create() returns an autoreleased action, nullptr when
// the callback is missing.
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Selectors.h"

#include <functional>

namespace eng {

// A node that can be mirrored (the sprite).
class FlipTarget {
public:
    virtual ~FlipTarget() = default;
    virtual void setFlipX(bool flip) = 0;
    virtual void setFlipY(bool flip) = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    bool isDone() const override { return true; }
    void step(float dt) override;
    void update(float t) override;

protected:
    // What the action does; called once per run.
    virtual void execute() = 0;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;
protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;
protected:
    void execute() override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
protected:
    void execute() override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    Place* clone() const override;
protected:
    void execute() override;
    Point m_position;
};

// Sets the flip of a FlipTarget; other targets are left alone.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flip);
    FlipX* clone() const override;
    FlipX* reverse() const override;
protected:
    void execute() override;
    bool m_flip = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flip);
    FlipY* clone() const override;
    FlipY* reverse() const override;
protected:
    void execute() override;
    bool m_flip = false;
};

// Removes the target from its parent (with cleanup by default, which stops its actions).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
protected:
    void execute() override;
    bool m_cleanup = true;
};

// Calls target->selector() or a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* selectorTarget, SEL_CallFunc selector);
    static CallFunc* create(const std::function<void()>& function);
    ~CallFunc() override;
    Ref* getTargetCallback() const { return m_selectorTarget; }
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }
protected:
    void execute() override;
    Ref* m_selectorTarget = nullptr;
    SEL_CallFunc m_selector = nullptr;
    std::function<void()> m_function;
};

// Calls target->selector(node) or function(node), node being the action's target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Ref* selectorTarget, SEL_CallFuncN selector);
    static CallFuncN* create(const std::function<void(Node*)>& function);
    ~CallFuncN() override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }
protected:
    void execute() override;
    Ref* m_selectorTarget = nullptr;
    SEL_CallFuncN m_selector = nullptr;
    std::function<void(Node*)> m_function;
};

// Calls target->selector(node, data); the data pointer is passed through untouched.
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(Ref* selectorTarget, SEL_CallFuncND selector, void* data);
    static CallFuncND* create(const std::function<void(Node*, void*)>& function, void* data);
    ~CallFuncND() override;
    CallFuncND* clone() const override;
    CallFuncND* reverse() const override { return clone(); }
protected:
    void execute() override;
    Ref* m_selectorTarget = nullptr;
    SEL_CallFuncND m_selector = nullptr;
    std::function<void(Node*, void*)> m_function;
    void* m_data = nullptr;
};

// Calls target->selector(object); the object is retained by the action.
class CallFuncO : public ActionInstant {
public:
    static CallFuncO* create(Ref* selectorTarget, SEL_CallFuncO selector, Ref* object);
    ~CallFuncO() override;
    Ref* getObject() const { return m_object; }
    CallFuncO* clone() const override;
    CallFuncO* reverse() const override { return clone(); }
protected:
    void execute() override;
    Ref* m_selectorTarget = nullptr;
    SEL_CallFuncO m_selector = nullptr;
    Ref* m_object = nullptr;
};

} // namespace eng
