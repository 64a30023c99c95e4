// Scheduler: per-target records hold the pause mark, the timers and the per-frame update entry.
// Entries removed while an update runs are only marked and freed when it ends, so a callback may
// unschedule anything (itself included) or destroy its own target. Time is accumulated in double
// with a microsecond tolerance so float frame times add up to the interval they stand for.
#include "engine/scheduler/Scheduler.h"

#include "engine/node/Node.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace eng {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

struct Scheduler::Impl {
    struct Record;
    struct Timer {
        Record* rec = nullptr;
        Ref* target = nullptr;
        SEL_SCHEDULE selector = nullptr;
        std::function<void(float)> fn;
        std::string key;
        double interval = 0, delay = 0;
        unsigned int repeat = 0;
        bool forever = true;
        bool useDelay = false;
        double elapsed = 0;
        unsigned int fired = 0;
        bool removed = false;
    };
    struct UpdateEntry {
        Record* rec = nullptr;
        Node* target = nullptr;
        int priority = 0;
        unsigned long seq = 0;
        bool removed = false;
    };
    struct Record {
        bool paused = false;
        std::vector<Timer*> timers;
        UpdateEntry* update = nullptr;
    };

    std::unordered_map<const Ref*, Record> records;
    std::vector<Timer*> timers;          // in order of creation
    std::vector<UpdateEntry*> updates;   // sorted by priority, then seq
    unsigned long nextSeq = 0;
    bool updating = false;
    bool dirty = false;                  // removed entries wait for the end of the update

    std::mutex queueMutex;
    std::vector<std::function<void()>> queue;
    std::function<void(float)> preUpdate;

    Record& recordFor(const Ref* target, bool pausedIfNew) {
        auto it = records.find(target);
        if (it != records.end()) return it->second;
        Record& r = records[target];
        r.paused = pausedIfNew;
        return r;
    }
    Record* findRecord(const Ref* target) {
        auto it = records.find(target);
        return it == records.end() ? nullptr : &it->second;
    }
    // An unpaused record with nothing in it carries no state.
    void dropIfEmpty(const Ref* target) {
        auto it = records.find(target);
        if (it == records.end()) return;
        const Record& r = it->second;
        if (!r.paused && r.timers.empty() && !r.update) records.erase(it);
    }
    Timer* findTimer(Record& r, SEL_SCHEDULE selector) {
        for (Timer* t : r.timers)
            if (!t->fn && t->selector == selector) return t;
        return nullptr;
    }
    Timer* findTimer(Record& r, const std::string& key) {
        for (Timer* t : r.timers)
            if (t->fn && t->key == key) return t;
        return nullptr;
    }
    void killTimer(Timer* t) {
        Record& r = *t->rec;
        r.timers.erase(std::find(r.timers.begin(), r.timers.end(), t));
        t->removed = true;
        t->rec = nullptr;
        if (updating) {
            dirty = true;
        } else {
            timers.erase(std::find(timers.begin(), timers.end(), t));
            delete t;
        }
    }
    void killUpdate(Record& r) {
        UpdateEntry* e = r.update;
        if (!e) return;
        r.update = nullptr;
        e->removed = true;
        e->rec = nullptr;
        if (updating) {
            dirty = true;
        } else {
            updates.erase(std::find(updates.begin(), updates.end(), e));
            delete e;
        }
    }
    void killAllOf(Record& r) {
        while (!r.timers.empty()) killTimer(r.timers.back());
        killUpdate(r);
    }
    void compact() {
        if (!dirty) return;
        dirty = false;
        auto t = std::remove_if(timers.begin(), timers.end(), [](Timer* x) {
            if (!x->removed) return false;
            delete x;
            return true;
        });
        timers.erase(t, timers.end());
        auto u = std::remove_if(updates.begin(), updates.end(), [](UpdateEntry* x) {
            if (!x->removed) return false;
            delete x;
            return true;
        });
        updates.erase(u, updates.end());
    }

    // Advances one timer; returns after at most one run.
    void tick(Timer* t, double dt) {
        t->elapsed += dt;
        double due = t->useDelay ? t->delay : t->interval;
        if (t->elapsed + kTimeEpsilon < due) return;
        float passed = static_cast<float>(t->elapsed);
        if (due <= 0) {
            t->elapsed = 0;
        } else {
            t->elapsed -= due;
            // A timer shorter than the frame runs once per frame; its backlog does not pile up.
            if (t->elapsed > t->interval) t->elapsed = t->interval;
            if (t->elapsed < 0) t->elapsed = 0;
        }
        t->useDelay = false;
        ++t->fired;
        bool last = !t->forever && t->fired > t->repeat;
        Ref* target = t->target;
        SEL_SCHEDULE selector = t->selector;
        std::function<void(float)> fn = last ? t->fn : std::function<void(float)>();
        const std::function<void(float)>& call = last ? fn : t->fn;
        if (last) killTimer(t);   // before the call, so the callback may schedule it again
        if (target) target->retain();
        if (call) call(passed);
        else if (target && selector) (target->*selector)(passed);
        if (target) target->release();
    }
};

Scheduler::Scheduler() : m_impl(new Impl) {}

Scheduler::~Scheduler() {
    for (auto* t : m_impl->timers) delete t;
    for (auto* u : m_impl->updates) delete u;
    delete m_impl;
}

void Scheduler::update(float dtIn) {
    Impl& d = *m_impl;
    if (d.updating) return;   // no nested frames
    double dt = static_cast<double>(dtIn) * m_timeScale;
    float fdt = static_cast<float>(dt);
    d.updating = true;
    if (d.preUpdate) {
        auto hook = d.preUpdate;
        hook(fdt);
    }
    std::vector<Impl::UpdateEntry*> ups(d.updates);
    for (Impl::UpdateEntry* e : ups) {
        if (e->removed || e->rec->paused) continue;
        Node* target = e->target;
        target->retain();
        target->update(fdt);
        target->release();
    }
    size_t n = d.timers.size();   // timers made during this update start in the next one
    for (size_t i = 0; i < n; ++i) {
        Impl::Timer* t = d.timers[i];
        if (t->removed || t->rec->paused) continue;
        d.tick(t, dt);
    }
    d.updating = false;
    d.compact();
}

void Scheduler::scheduleUpdateForTarget(Ref* target, int priority, bool paused) {
    Node* node = dynamic_cast<Node*>(target);
    if (!node) {
        std::fprintf(stderr, "[engine] scheduleUpdateForTarget: target is not a node\n");
        return;
    }
    Impl& d = *m_impl;
    Impl::Record& r = d.recordFor(target, paused);
    if (r.update) {
        if (r.update->priority == priority) return;
        d.killUpdate(r);
    }
    auto* e = new Impl::UpdateEntry;
    e->rec = &r;
    e->target = node;
    e->priority = priority;
    e->seq = d.nextSeq++;
    r.update = e;
    auto pos = std::upper_bound(d.updates.begin(), d.updates.end(), e,
                                [](const Impl::UpdateEntry* a, const Impl::UpdateEntry* b) {
                                    if (a->priority != b->priority) return a->priority < b->priority;
                                    return a->seq < b->seq;
                                });
    d.updates.insert(pos, e);
}

void Scheduler::unscheduleUpdateForTarget(const Ref* target) {
    Impl::Record* r = m_impl->findRecord(target);
    if (!r) return;
    m_impl->killUpdate(*r);
    m_impl->dropIfEmpty(target);
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                                 float delay, bool paused) {
    if (!selector || !target) return;
    Impl& d = *m_impl;
    Impl::Record& r = d.recordFor(target, paused);
    if (Impl::Timer* t = d.findTimer(r, selector)) {
        t->interval = interval;
        return;
    }
    auto* t = new Impl::Timer;
    t->rec = &r;
    t->target = target;
    t->selector = selector;
    t->interval = interval;
    t->delay = delay;
    t->repeat = repeat;
    t->forever = repeat == Node::kRepeatForever;
    t->useDelay = delay > 0;
    r.timers.push_back(t);
    d.timers.push_back(t);
}

void Scheduler::unscheduleSelector(SEL_SCHEDULE selector, Ref* target) {
    Impl::Record* r = m_impl->findRecord(target);
    if (!r) return;
    if (Impl::Timer* t = m_impl->findTimer(*r, selector)) m_impl->killTimer(t);
    m_impl->dropIfEmpty(target);
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    const Impl::Record* r = m_impl->findRecord(target);
    if (!r) return false;
    for (const Impl::Timer* t : r->timers)
        if (!t->fn && t->selector == selector) return true;
    return false;
}

void Scheduler::schedule(const std::function<void(float)>& callback, Ref* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
    if (!callback) return;
    Impl& d = *m_impl;
    Impl::Record& r = d.recordFor(target, paused);
    if (Impl::Timer* t = d.findTimer(r, key)) {
        t->interval = interval;
        return;
    }
    auto* t = new Impl::Timer;
    t->rec = &r;
    t->target = target;
    t->fn = callback;
    t->key = key;
    t->interval = interval;
    t->delay = delay;
    t->repeat = repeat;
    t->forever = repeat == Node::kRepeatForever;
    t->useDelay = delay > 0;
    r.timers.push_back(t);
    d.timers.push_back(t);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    Impl::Record* r = m_impl->findRecord(target);
    if (!r) return;
    if (Impl::Timer* t = m_impl->findTimer(*r, key)) m_impl->killTimer(t);
    m_impl->dropIfEmpty(target);
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    Impl::Record* r = m_impl->findRecord(target);
    if (!r) return;
    m_impl->killAllOf(*r);
    m_impl->dropIfEmpty(target);
}

void Scheduler::unscheduleAll() {
    Impl& d = *m_impl;
    for (auto& kv : d.records) d.killAllOf(kv.second);
    d.records.clear();
}

bool Scheduler::pauseTarget(Ref* target) {
    Impl::Record& r = m_impl->recordFor(target, false);
    if (r.paused) return false;
    r.paused = true;
    return true;
}

void Scheduler::resumeTarget(Ref* target) {
    Impl::Record* r = m_impl->findRecord(target);
    if (!r) return;
    r->paused = false;
    m_impl->dropIfEmpty(target);
}

bool Scheduler::isTargetPaused(Ref* target) const {
    const Impl::Record* r = m_impl->findRecord(target);
    return r && r->paused;
}

void Scheduler::forgetTarget(const Ref* target) {
    Impl::Record* r = m_impl->findRecord(target);
    if (!r) return;
    m_impl->killAllOf(*r);
    m_impl->records.erase(target);
}

bool Scheduler::hasSchedules(const Ref* target) const {
    const Impl::Record* r = m_impl->findRecord(target);
    return r && (!r->timers.empty() || r->update);
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const auto& kv : m_impl->records) n += kv.second.timers.size();
    return n;
}

void Scheduler::performFunctionInMainThread(const std::function<void()>& fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(m_impl->queueMutex);
    m_impl->queue.push_back(fn);
}

void Scheduler::runFunctionsInMainThread() {
    std::vector<std::function<void()>> fns;
    {
        std::lock_guard<std::mutex> lock(m_impl->queueMutex);
        fns.swap(m_impl->queue);
    }
    for (auto& fn : fns) fn();
}

void Scheduler::discardFunctionsInMainThread() {
    std::lock_guard<std::mutex> lock(m_impl->queueMutex);
    m_impl->queue.clear();
}

void Scheduler::setPreUpdateHook(const std::function<void(float)>& hook) { m_impl->preUpdate = hook; }

} // namespace eng
