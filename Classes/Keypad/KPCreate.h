#pragma once
// The create() of the keypad games' nodes: allocates T, runs its init(), autoreleases it;
// null (the object deleted) when the initialisation fails.
template <class T>
T* kpCreate() {
    T* node = new T();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}
