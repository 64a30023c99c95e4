// The action manager keeps one entry per target, in the order targets first got an action, so
// every frame steps targets and their actions in a fixed order (hash order would make replays
// differ between runs).
//
// Actions run callbacks that add and remove actions, stop their own target, or destroy it. So
// while update() runs nothing is erased: a removed action leaves a null slot (and is released at
// once, the stepping loop holds its own reference to the action it is stepping), an emptied
// entry stays in place, and both are compacted when the outermost update() ends. Each entry's
// length is noted when update() begins and only that many slots are stepped, so an action added
// during update() (to any target) is first stepped in the next frame: its time starts after the
// callback that made it.
//
// The manager does not keep its targets alive; it retains a target only while stepping its
// actions. A node's cleanup and its destructor remove the node's actions, so no entry outlives
// its target. Removing an action does not call its stop(): stop() belongs to an action that
// finished, and a target being destroyed must not be touched. It only clears the action's
// target, which makes a container that is removed from inside one of its own callbacks (a
// CallFunc that stops its node's actions or removes the node) run nothing more in that step.
#include "engine/actions/Action.h"

#include "engine/node/Node.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

struct ActionManager::Impl {
    struct Entry {
        Node* target = nullptr;
        std::vector<Action*> actions;  // null slots only while updating
        unsigned int live = 0;         // non-null slots
        size_t stepLimit = 0;          // slots that existed when this frame's update began
        bool paused = false;
    };

    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<const Node*, Entry*> byTarget;
    int updating = 0;
    bool dirty = false;  // null slots or empty entries wait for compact()

    Entry* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    static int indexOf(const Entry* e, const Action* action) {
        for (size_t i = 0; i < e->actions.size(); ++i)
            if (e->actions[i] == action) return static_cast<int>(i);
        return -1;
    }

    // Takes slot i out of the entry. The caller releases the returned action once the
    // manager's state is consistent again (a release can destroy nodes that call back in).
    Action* take(Entry* e, size_t i) {
        Action* a = e->actions[i];
        if (!a) return nullptr;
        a->setTarget(nullptr);
        --e->live;
        if (updating) {
            e->actions[i] = nullptr;
            dirty = true;
        } else {
            e->actions.erase(e->actions.begin() + static_cast<long>(i));
            if (e->live == 0) dropEntry(e);
        }
        return a;
    }

    void dropEntry(Entry* e) {
        byTarget.erase(e->target);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].get() == e) {
                entries.erase(entries.begin() + static_cast<long>(i));
                return;
            }
        }
    }

    void compact() {
        dirty = false;
        for (size_t i = 0; i < entries.size();) {
            Entry* e = entries[i].get();
            e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
            if (e->live == 0) {
                byTarget.erase(e->target);
                entries.erase(entries.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
};

ActionManager::ActionManager() : m_impl(new Impl) {}

ActionManager::~ActionManager() {
    // Releasing actions can destroy nodes whose destructors call back into this manager, and
    // (rarely) a dying node's callback adds an action: repeat until nothing is left.
    for (int round = 0; round < 8 && !m_impl->entries.empty(); ++round) removeAllActions();
    delete m_impl;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction with a null %s ignored", action ? "target" : "action");
        return;
    }
    // An action runs on one target at a time; a second add would step it twice per frame.
    if (Node* current = action->getOriginalTarget()) {
        if (Impl::Entry* e = m_impl->find(current)) {
            if (Impl::indexOf(e, action) >= 0) {
                log("ActionManager: action %p is already running, add ignored", static_cast<void*>(action));
                return;
            }
        }
    }
    Impl::Entry* e = m_impl->find(target);
    if (!e) {
        auto owned = std::make_unique<Impl::Entry>();
        e = owned.get();
        e->target = target;
        m_impl->entries.push_back(std::move(owned));
        m_impl->byTarget[target] = e;
        e->paused = paused;
    } else if (e->live == 0) {
        // An entry emptied during this update is a new start for the target.
        e->paused = paused;
    }
    action->retain();
    e->actions.push_back(action);
    ++e->live;
    action->startWithTarget(target);
}

void ActionManager::removeMatching(Node* target, const std::function<bool(const Action*)>& match,
                                   bool firstOnly) {
    Impl::Entry* e = m_impl->find(target);
    if (!e) return;
    std::vector<Action*> released;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        Action* a = e->actions[i];
        if (!a || !match(a)) continue;
        a->setTarget(nullptr);
        released.push_back(a);
        e->actions[i] = nullptr;
        --e->live;
        if (firstOnly) break;
    }
    if (!m_impl->updating) {
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
        if (e->live == 0) m_impl->dropEntry(e);
    } else if (!released.empty()) {
        m_impl->dirty = true;
    }
    for (Action* a : released) a->release();  // may destroy nodes, which call back in
}

void ActionManager::removeAllActions() {
    std::vector<Action*> released;
    for (auto& owned : m_impl->entries) {
        for (Action*& a : owned->actions) {
            if (a) {
                a->setTarget(nullptr);
                released.push_back(a);
            }
            a = nullptr;
        }
        owned->live = 0;
    }
    if (!m_impl->updating) {
        m_impl->entries.clear();
        m_impl->byTarget.clear();
    } else {
        m_impl->dirty = true;
    }
    for (Action* a : released) a->release();  // may destroy nodes, which call back in
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    removeMatching(target, [](const Action*) { return true; }, false);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Impl::Entry* e = m_impl->find(action->getOriginalTarget());
    int i = e ? Impl::indexOf(e, action) : -1;
    if (i < 0) {
        // The original target is known to the action; search everywhere only as a fallback.
        e = nullptr;
        for (auto& owned : m_impl->entries) {
            i = Impl::indexOf(owned.get(), action);
            if (i >= 0) { e = owned.get(); break; }
        }
    }
    if (!e || i < 0) return;
    if (Action* a = m_impl->take(e, static_cast<size_t>(i))) a->release();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::kInvalidTag) return;
    removeMatching(target, [tag](const Action* a) { return a->getTag() == tag; }, true);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (tag == Action::kInvalidTag) return;
    removeMatching(target, [tag](const Action* a) { return a->getTag() == tag; }, false);
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    if (tag == Action::kInvalidTag) return nullptr;
    const Impl::Entry* e = m_impl->find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    const Impl::Entry* e = m_impl->find(target);
    return e ? e->live : 0;
}

unsigned int ActionManager::numberOfRunningActions() const {
    unsigned int n = 0;
    for (const auto& e : m_impl->entries) n += e->live;
    return n;
}

bool ActionManager::pauseTarget(Node* target) {
    Impl::Entry* e = m_impl->find(target);
    if (!e || e->live == 0 || e->paused) return false;
    e->paused = true;
    return true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Impl::Entry* e = m_impl->find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
    const Impl::Entry* e = m_impl->find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    const bool outermost = m_impl->updating == 0;
    ++m_impl->updating;
    const size_t targetCount = m_impl->entries.size();
    if (outermost)
        for (auto& owned : m_impl->entries) owned->stepLimit = owned->actions.size();
    for (size_t t = 0; t < targetCount; ++t) {
        Impl::Entry* e = m_impl->entries[t].get();  // entries are not freed while updating
        if (e->paused || e->live == 0) continue;
        Node* target = e->target;
        target->retain();
        for (size_t i = 0; i < e->stepLimit && i < e->actions.size(); ++i) {
            if (e->paused) break;  // an action of this target paused it
            Action* a = e->actions[i];
            if (!a) continue;
            a->retain();
            a->step(dt);
            if (e->actions[i] == a && a->isDone()) {
                a->stop();
                // stop() may itself have removed the action.
                if (e->actions[i] == a) {
                    m_impl->take(e, i);
                    a->release();
                }
            }
            a->release();
        }
        target->release();  // may destroy the target; its destructor empties the entry
    }
    if (--m_impl->updating == 0 && m_impl->dirty) m_impl->compact();
}

} // namespace eng
