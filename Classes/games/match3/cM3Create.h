#pragma once
// The create() of every node class of the match-3 board: a new T, initialised and
// autoreleased; null (the object deleted) when its set-up step fails.
template <class T>
T* m3Create() {
    T* node = new T();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}
