#pragma once
// Per-frame updates and timed selectors. Driven only by Director::mainLoop(dt): no clock is read.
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

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // Runs fn once on the main thread at the start of the next frame (used for work handed over
    // from other threads and for "after the next drawn frame" hooks). Thread-safe.
    void performFunctionInMainThread(const std::function<void()>& fn);

    struct Impl;
private:
    Impl* m_impl;
    float m_timeScale = 1.0f;
};

} // namespace eng
