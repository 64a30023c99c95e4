#pragma once
// Action bases and the manager that steps them. Interval actions keep exact timing: an action
// of duration d started at time 0 is done at the frame where elapsed >= d, and its last update
// is update(1.0) so end values are exact.
#include "engine/base/Ref.h"

#include <functional>

namespace eng {

class Node;

class Action : public Ref {
public:
    virtual Action* clone() const = 0;
    virtual Action* reverse() const { return nullptr; }
    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target) { m_originalTarget = m_target = target; }
    virtual void stop() { m_target = nullptr; }
    // dt since the last step (seconds).
    virtual void step(float dt) { (void)dt; }
    // t in [0, 1].
    virtual void update(float t) { (void)t; }
    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTarget(Node* t) { m_target = t; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    static constexpr int kInvalidTag = -1;

protected:
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }
    // Brings the action to `seconds` after its start. Containers (Sequence, Spawn, Repeat) drive
    // their children through this so that boundaries are decided in seconds, not in rounded
    // ratios; update(duration) is update(1.0) exactly. The default maps to update(seconds / d)
    // (update(1) for a zero duration).
    virtual void updateToTime(double seconds) {
        update(m_duration > 0 ? static_cast<float>(seconds / m_duration) : 1.0f);
    }
protected:
    float m_duration = 0;
};

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // Removes the first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    // Removes every action of the target with the tag.
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    unsigned int numberOfRunningActionsInTarget(Node* target) const;
    // Every action of every target (tests and debug dumps).
    unsigned int numberOfRunningActions() const;
    // Returns true when the target had actions (running or not) that are now paused.
    bool pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;
    void update(float dt);

    struct Impl;
private:
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    void removeMatching(Node* target, const std::function<bool(const Action*)>& match, bool firstOnly);
    Impl* m_impl;
};

} // namespace eng
