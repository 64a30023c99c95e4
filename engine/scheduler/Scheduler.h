#pragma once
// Per-frame updates and timed selectors. Driven only by Director::mainLoop(dt): no clock is read.
//
// Timing: a timer counts the dt of every scheduler update after it was scheduled (a timer made
// during an update starts counting in the next one). It fires on the update where its
// accumulated time reaches its delay (first run) or interval, and keeps the remainder, so a 1.0 s
// timer at dt 1/60 fires every 60th frame without drift. A timer fires at most once per update:
// one shorter than the frame fires every frame. Order inside an update: the pre-update hook (the
// action manager), then per-frame updates by priority, then timers in the order they were made.
//
// Pause is a state of the target, not of its entries: a paused target keeps its timers frozen,
// and a timer scheduled on a paused target starts frozen. The mark lives until the target is
// resumed or forgotten (nodes forget themselves when destroyed). Targets are not retained; each
// callback runs with its target retained for the duration of the call.
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

#include <functional>
#include <string>

namespace eng {

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    // Advances every unpaused timer and update by dt (seconds, scaled by the time scale).
    void update(float dt);
    void setTimeScale(float s) { m_timeScale = s; }
    float getTimeScale() const { return m_timeScale; }

    // target->update(dt) every frame; lower priority first, equal priority in order of scheduling.
    void scheduleUpdateForTarget(Ref* target, int priority, bool paused);
    void unscheduleUpdateForTarget(const Ref* target);
    // interval 0 = every frame. repeat = runs after the first (Node::kRepeatForever for ever);
    // delay = time before the first run. Rescheduling an existing selector only changes its
    // interval (the first delay stands).
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    // A keyed callback for non-node code (key must be unique per target).
    void schedule(const std::function<void(float)>& callback, Ref* target, float interval,
                  unsigned int repeat, float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, Ref* target);
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    // Marks the target paused (also a target without schedules, so later schedules start paused).
    // Returns true when the target was not paused before, false when it already was: a caller
    // that resumes exactly what its pause calls returned true for leaves other pauses alone.
    bool pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;
    // Drops every entry and the pause mark of a target that is going away.
    void forgetTarget(const Ref* target);
    // True when the target has a live timer or a per-frame update.
    bool hasSchedules(const Ref* target) const;
    size_t timerCount() const;

    // Runs fn once on the main thread at the start of the next frame (used for work handed over
    // from other threads and for "after the next drawn frame" hooks). Thread-safe.
    void performFunctionInMainThread(const std::function<void()>& fn);
    // Runs the functions queued so far (the director calls this first in every frame, paused or
    // not). Functions queued while these run wait for the next call.
    void runFunctionsInMainThread();
    void discardFunctionsInMainThread();
    // Called at the start of every update with the scaled dt, before the per-frame updates
    // (the director steps the action manager here, at the system priority).
    void setPreUpdateHook(const std::function<void(float)>& hook);

    struct Impl;
private:
    Impl* m_impl;
    float m_timeScale = 1.0f;
};

} // namespace eng
