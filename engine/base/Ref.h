#pragma once
// Reference counting as the game code assumes it: an object starts with one
// reference owned by its creator; autorelease() hands that reference to the
// pool, which the director drains after every frame.
#include <cstddef>
#include <vector>

namespace eng {
class Ref {
public:
    virtual ~Ref();
    void retain() { ++m_refCount; }
    // Deletes the object when the last reference goes.
    void release();
    // Gives one reference to the current pool; returns this for chaining.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return m_refCount; }

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    unsigned int m_refCount = 1;
};

// Objects handed over by autorelease(); drained once per frame by the director.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* object) { m_objects.push_back(object); }
    // Releases every object added so far (objects added while draining wait for the next drain).
    void clear();
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

// Helpers for members that hold a reference.
template <class T> inline void safeRetain(T* p) { if (p) p->retain(); }
template <class T> inline void safeRelease(T*& p) { if (p) { p->release(); p = nullptr; } }
// Replaces *slot with value, retaining the new and releasing the old.
template <class T> inline void assignRetained(T*& slot, T* value) {
    if (slot == value) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

} // namespace eng
