/*
 * Keeps observers as heap entries in one list owned by the singleton and calls the matching ones
 * on a post. Removal only clears an entry's alive flag. The memory goes in compact(), which waits
 * until no post is running, so pointers held by a post stay valid while callbacks add or remove
 * observers.
 */
#include "engine/notification/NotificationCenter.h"

#include <algorithm>

namespace eng {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter center;
    return &center;
}

NotificationCenter::~NotificationCenter() {
    for (Observer* o : m_observers) delete o;
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender) {
    if (!target || !selector) return;
    // The sender is not compared: adding the same triple again with another sender keeps the first
    // entry and its filter.
    for (const Observer* o : m_observers)
        if (o->alive && o->target == target && o->selector == selector && o->name == name) return;
    m_observers.push_back(new Observer{target, selector, name, sender, true});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (Observer* o : m_observers)
        if (o->alive && o->target == target && o->name == name) o->alive = false;
    compact();
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int n = 0;
    for (Observer* o : m_observers)
        if (o->alive && o->target == target) {
            o->alive = false;
            ++n;
        }
    compact();
    return n;
}

void NotificationCenter::removeAllObserversOfAllTargets() {
    for (Observer* o : m_observers) o->alive = false;
    compact();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<Observer*> snapshot;
    for (Observer* o : m_observers)
        if (o->alive && o->name == name) snapshot.push_back(o);
    ++m_postDepth;
    for (Observer* o : snapshot) {
        // An earlier callback in this loop may have removed this observer, whose target may
        // already be gone.
        if (!o->alive) continue;
        if (o->sender && o->sender != object) continue;
        (o->target->*(o->selector))(object);
    }
    --m_postDepth;
    compact();
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    size_t n = 0;
    for (const Observer* o : m_observers)
        if (o->alive && o->name == name) ++n;
    return n;
}

// Entries stay (marked dead) while a post may still hold them.
void NotificationCenter::compact() {
    // Posts can nest: an inner post returns with the depth still at 1, so only the outermost one
    // frees entries.
    if (m_postDepth > 0) return;
    auto end = std::remove_if(m_observers.begin(), m_observers.end(), [](Observer* o) {
        if (o->alive) return false;
        delete o;
        return true;
    });
    m_observers.erase(end, m_observers.end());
}

} // namespace eng
