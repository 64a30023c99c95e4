/*
 * Drops references, deleting an object at zero, either directly or when the shared pool is
 * cleared.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace eng {
Ref::~Ref() = default;

void Ref::release() {
    assert(m_refCount > 0);
    if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::clear() {
    // Swapped out first, as a destructor run below may autorelease and grow m_objects mid-loop.
    std::vector<Ref*> objects;
    objects.swap(m_objects);
    for (Ref* object : objects) object->release();
}

} // namespace eng
