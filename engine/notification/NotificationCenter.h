#pragma once
// Notifications by name, delivered synchronously. A post works on a snapshot of the observers,
// and an observer removed during a post is not called after its removal; one added during a
// post is not called by it. Observers are called in the order they were added. Targets are not
// retained: an observer removes itself before it goes (as a rule in onExit or its destructor).
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

#include <string>
#include <vector>

namespace eng {

class NotificationCenter {
public:
    static NotificationCenter* getInstance();
    // Adding the same (target, selector, name) twice keeps one entry. A non-null sender limits
    // the observer to posts made with that object.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender);
    void removeObserver(Ref* target, const std::string& name);
    int removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount(const std::string& name) const;
    // Drops every observer (tests).
    void removeAllObserversOfAllTargets();
    ~NotificationCenter();
private:
    struct Observer {
        Ref* target; SEL_CallFuncO selector; std::string name; Ref* sender; bool alive;
    };
    std::vector<Observer*> m_observers;
    int m_postDepth = 0;
    void compact();
};

} // namespace eng
