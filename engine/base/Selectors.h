/*
 * Defines callback types as pointers to Ref's methods, and macros that cast a method to them.
 */
#pragma once
// Target/selector pairs as the game code passes them ("call this method of that object").
namespace eng {

class Ref;
class Node;

typedef void (Ref::*SEL_CallFunc)();
typedef void (Ref::*SEL_CallFuncN)(Node*);
typedef void (Ref::*SEL_CallFuncND)(Node*, void*);
typedef void (Ref::*SEL_CallFuncO)(Ref*);
typedef void (Ref::*SEL_MenuHandler)(Ref*);
typedef void (Ref::*SEL_SCHEDULE)(float);

// The cast compiles only for a matching signature in Ref or a class derived from it; the pointer
// must then be called on an object of that class.
#define callfunc_selector(_SELECTOR) static_cast<eng::SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<eng::SEL_CallFuncN>(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) static_cast<eng::SEL_CallFuncND>(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) static_cast<eng::SEL_CallFuncO>(&_SELECTOR)
#define menu_selector(_SELECTOR) static_cast<eng::SEL_MenuHandler>(&_SELECTOR)
#define schedule_selector(_SELECTOR) static_cast<eng::SEL_SCHEDULE>(&_SELECTOR)

} // namespace eng
