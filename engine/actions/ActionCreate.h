#pragma once
// The end of every action's create(): autoreleased on success, deleted and nullptr on failure.
// Internal to the action sources.
namespace eng {
namespace detail {

template <class T> T* finishCreate(T* action, bool ok) {
    if (!ok) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

} // namespace detail
} // namespace eng
