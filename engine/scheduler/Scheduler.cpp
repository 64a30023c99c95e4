// Scheduler: per-target records hold the pause mark, the timers and the per-frame update entry.
// Entries removed while an update runs are only marked and freed when it ends, so a callback may
// unschedule anything (itself included) or destroy its own target. Time is accumulated in double
// with a microsecond tolerance so float frame times add up to the interval they stand for.
//
// Every node that leaves the stage is paused here and every one destroyed is forgotten: a scene's
// exit and teardown touch thousands of targets in one frame. So the targets' records are found
// through a flat table keyed by address (open addressing, one multiply to hash, no allocation per
// target once it has grown), the records themselves kept in places that are reused, and a target
// paused with nothing scheduled holds no record at all, only a mark in that table. A removed
// timer or update entry leaves the frame's ordered lists at the next update's compaction, all at
// once, instead of by a search through the lists on each removal.
#include "engine/scheduler/Scheduler.h"

#include "engine/node/Node.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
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
        const Ref* target = nullptr;
        unsigned int place = 0;
        bool paused = false;
        std::vector<Timer*> timers;
        UpdateEntry* update = nullptr;
    };

    // Targets to their records: the value is the record's place plus one, or kPausedOnly for a
    // target paused with nothing scheduled. Linear probing in a power-of-two table at most half
    // full; a removal shifts the cells after it back, so no tombstones build up. The null target
    // (keyed callbacks may have none) has a value of its own.
    class TargetTable {
    public:
        unsigned int get(const Ref* key) const {
            if (!key) return nullValue;
            if (cells.empty()) return 0;
            for (size_t i = home(key);; i = (i + 1) & mask) {
                const Cell& c = cells[i];
                if (c.key == key) return c.value;
                if (!c.key) return 0;
            }
        }
        // The key's value, a new cell of value 0 made for it when it has none: the caller sets
        // it to something else at once (a cell of 0 reads as no key, but is not removed).
        unsigned int& emplace(const Ref* key) {
            if (!key) return nullValue;
            if ((used + 1) * 2 > cells.size()) grow();
            size_t i = home(key);
            for (;; i = (i + 1) & mask) {
                Cell& c = cells[i];
                if (c.key == key) return c.value;
                if (!c.key) break;
            }
            cells[i].key = key;
            cells[i].value = 0;
            ++used;
            return cells[i].value;
        }
        // A value of 0 removes the key.
        void set(const Ref* key, unsigned int value) {
            if (value == 0) {
                if (key) erase(key);
                else nullValue = 0;
                return;
            }
            emplace(key) = value;
        }
        void clear() {
            std::fill(cells.begin(), cells.end(), Cell{});
            used = 0;
            nullValue = 0;
        }

    private:
        struct Cell {
            const Ref* key = nullptr;
            unsigned int value = 0;
        };
        size_t home(const Ref* key) const {
            const uint64_t x = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
            return static_cast<size_t>((x * 0x9E3779B97F4A7C15ull) >> shift);
        }
        void erase(const Ref* key) {
            if (cells.empty()) return;
            size_t i = home(key);
            for (;; i = (i + 1) & mask) {
                if (cells[i].key == key) break;
                if (!cells[i].key) return;
            }
            // Shift back every later cell of the run that may sit in the freed one.
            size_t hole = i;
            for (size_t j = (i + 1) & mask; cells[j].key; j = (j + 1) & mask) {
                const size_t want = home(cells[j].key);
                // The cell at j may move to the hole when its home is not in (hole, j].
                const bool between = hole <= j ? (want > hole && want <= j) : (want > hole || want <= j);
                if (!between) {
                    cells[hole] = cells[j];
                    hole = j;
                }
            }
            cells[hole] = Cell{};
            --used;
        }
        void grow() {
            std::vector<Cell> old;
            old.swap(cells);
            size_t size = old.empty() ? 4096 : old.size() * 2;
            cells.assign(size, Cell{});
            mask = size - 1;
            shift = 64;
            while (size > 1) {
                size >>= 1;
                --shift;
            }
            used = 0;
            for (const Cell& c : old)
                if (c.key) set(c.key, c.value);
        }

        std::vector<Cell> cells;
        size_t used = 0;
        size_t mask = 0;
        unsigned int shift = 64;
        unsigned int nullValue = 0;
    };
    static constexpr unsigned int kPausedOnly = ~0u;

    TargetTable byTarget;
    std::vector<Record*> places;         // records by place; freed places are reused
    std::vector<unsigned int> freePlaces;
    std::vector<Timer*> timers;          // in order of creation (removed ones until compact())
    std::vector<UpdateEntry*> updates;   // sorted by priority, then seq (likewise)
    unsigned long nextSeq = 0;
    bool updating = false;
    bool dirty = false;                  // removed entries wait for compact()

    std::mutex queueMutex;
    std::vector<std::function<void()>> queue;
    std::function<void(float)> preUpdate;

    ~Impl() {
        for (Timer* t : timers) delete t;
        for (UpdateEntry* u : updates) delete u;
        for (Record* r : places) delete r;
    }

    Record* recordAt(unsigned int value) const {
        return value == 0 || value == kPausedOnly ? nullptr : places[value - 1];
    }
    Record* findRecord(const Ref* target) const { return recordAt(byTarget.get(target)); }
    Record& recordFor(const Ref* target, bool pausedIfNew) {
        const unsigned int value = byTarget.get(target);
        if (Record* r = recordAt(value)) return *r;
        unsigned int place;
        if (!freePlaces.empty()) {
            place = freePlaces.back();
            freePlaces.pop_back();
        } else {
            place = static_cast<unsigned int>(places.size());
            places.push_back(new Record);
        }
        Record& r = *places[place];
        r.target = target;
        r.place = place;
        r.paused = pausedIfNew || value == kPausedOnly;
        byTarget.set(target, place + 1);
        return r;
    }
    // The record's place back (its timers and update entry already gone), the target unlisted.
    void freeRecord(Record& r) {
        byTarget.set(r.target, 0);
        r.target = nullptr;
        r.paused = false;
        r.timers.clear();
        r.update = nullptr;
        freePlaces.push_back(r.place);
    }
    // An unpaused record with nothing in it carries no state.
    void dropIfEmpty(Record& r) {
        if (!r.paused && r.timers.empty() && !r.update) freeRecord(r);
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
        dirty = true;
    }
    void killUpdate(Record& r) {
        UpdateEntry* e = r.update;
        if (!e) return;
        r.update = nullptr;
        e->removed = true;
        e->rec = nullptr;
        dirty = true;
    }
    void killAllOf(Record& r) {
        while (!r.timers.empty()) killTimer(r.timers.back());
        killUpdate(r);
    }
    // Takes removed entries out of the ordered lists, then frees them: a freed callback may let
    // go of what it held, and that may remove more (which waits for the next compact()).
    template <class T>
    static void takeRemoved(std::vector<T*>& list, std::vector<T*>& dead) {
        size_t kept = 0;
        for (T* x : list) {
            if (x->removed) dead.push_back(x);
            else list[kept++] = x;
        }
        list.resize(kept);
    }
    void compact() {
        if (!dirty) return;
        dirty = false;
        std::vector<Timer*> deadTimers;
        std::vector<UpdateEntry*> deadUpdates;
        takeRemoved(timers, deadTimers);
        takeRemoved(updates, deadUpdates);
        for (UpdateEntry* x : deadUpdates) delete x;
        for (Timer* x : deadTimers) delete x;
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

Scheduler::~Scheduler() { delete m_impl; }

void Scheduler::update(float dtIn) {
    Impl& d = *m_impl;
    if (d.updating) return;   // no nested frames
    double dt = static_cast<double>(dtIn) * m_timeScale;
    float fdt = static_cast<float>(dt);
    d.compact();   // what was removed since the last update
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
    m_impl->dropIfEmpty(*r);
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
    m_impl->dropIfEmpty(*r);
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
    m_impl->dropIfEmpty(*r);
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    Impl::Record* r = m_impl->findRecord(target);
    if (!r) return;
    m_impl->killAllOf(*r);
    m_impl->dropIfEmpty(*r);
}

void Scheduler::unscheduleAll() {
    Impl& d = *m_impl;
    for (Impl::Record* r : d.places) d.killAllOf(*r);   // nothing for a free place
    d.byTarget.clear();
    d.freePlaces.clear();
    for (size_t place = d.places.size(); place-- > 0;) {
        Impl::Record* r = d.places[place];
        r->target = nullptr;
        r->paused = false;
        r->timers.clear();
        r->update = nullptr;
        d.freePlaces.push_back(static_cast<unsigned int>(place));
    }
}

bool Scheduler::pauseTarget(Ref* target) {
    Impl& d = *m_impl;
    unsigned int& value = d.byTarget.emplace(target);
    if (value == Impl::kPausedOnly) return false;
    if (value == 0) {
        value = Impl::kPausedOnly;
        return true;
    }
    Impl::Record* r = d.recordAt(value);
    if (r->paused) return false;
    r->paused = true;
    return true;
}

void Scheduler::resumeTarget(Ref* target) {
    Impl& d = *m_impl;
    const unsigned int value = d.byTarget.get(target);
    if (value == Impl::kPausedOnly) {
        d.byTarget.set(target, 0);
    } else if (Impl::Record* r = d.recordAt(value)) {
        r->paused = false;
        d.dropIfEmpty(*r);
    }
}

bool Scheduler::isTargetPaused(Ref* target) const {
    const unsigned int value = m_impl->byTarget.get(target);
    if (value == Impl::kPausedOnly) return true;
    const Impl::Record* r = m_impl->recordAt(value);
    return r && r->paused;
}

void Scheduler::forgetTarget(const Ref* target) {
    Impl& d = *m_impl;
    const unsigned int value = d.byTarget.get(target);
    if (value == 0) return;
    if (Impl::Record* r = d.recordAt(value)) {
        d.killAllOf(*r);
        d.freeRecord(*r);
    } else {
        d.byTarget.set(target, 0);
    }
}

bool Scheduler::hasSchedules(const Ref* target) const {
    const Impl::Record* r = m_impl->findRecord(target);
    return r && (!r->timers.empty() || r->update);
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const Impl::Record* r : m_impl->places) n += r->timers.size();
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
