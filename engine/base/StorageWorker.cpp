#include "engine/base/StorageWorker.h"

#include "engine/base/BackgroundWork.h"

#include <pthread.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

struct StorageWorker::State {
    std::mutex mutex;
    std::condition_variable wake;   // a job was posted
    std::condition_variable idle;   // the queue ran empty
    std::deque<std::function<void()>> jobs;
    bool busy = false;                  // a job is running
    std::thread* thread = nullptr;      // leaked on purpose at exit and in a forked child
};

namespace {
// Every queue made, for the fork handlers (never destroyed, as the queues).
std::vector<StorageWorker::State*>& forkStates() {
    static auto* states = new std::vector<StorageWorker::State*>();
    return *states;
}
pid_t g_ownerPid = 0;   // the process whose threads run the queues

void run(StorageWorker::State* s) {
    std::unique_lock<std::mutex> lock(s->mutex);
    for (;;) {
        s->wake.wait(lock, [s] { return !s->jobs.empty(); });
        std::function<void()> job = std::move(s->jobs.front());
        s->jobs.pop_front();
        s->busy = true;
        lock.unlock();
        job();
        lock.lock();
        s->busy = false;
        // Ended under the lock, so a fork (which takes the lock first) never splits a job's
        // end from the counter's.
        endBackgroundWork();
        if (s->jobs.empty()) s->idle.notify_all();
    }
}

// A forked child has no worker thread: the locks are held across the fork and the child starts
// afresh, giving back the count of the jobs it will never run.
void beforeFork() {
    for (StorageWorker::State* s : forkStates()) s->mutex.lock();
}
void afterForkInParent() {
    for (StorageWorker::State* s : forkStates()) s->mutex.unlock();
}
void afterForkInChild() {
    for (StorageWorker::State* s : forkStates()) {
        size_t dropped = s->jobs.size() + (s->busy ? 1 : 0);
        s->jobs.clear();
        s->busy = false;
        s->thread = nullptr;
        s->mutex.unlock();
        for (size_t i = 0; i < dropped; ++i) endBackgroundWork();
    }
}
} // namespace

// The fork handlers are installed once and see every queue.
StorageWorker::StorageWorker() : m_state(new State()) {
    static std::mutex* made = new std::mutex();
    std::lock_guard<std::mutex> lock(*made);
    if (forkStates().empty()) {
        g_ownerPid = ::getpid();
        ::pthread_atfork(&beforeFork, &afterForkInParent, &afterForkInChild);
    }
    forkStates().push_back(m_state);
}

StorageWorker& StorageWorker::get() {
    static StorageWorker* worker = new StorageWorker();
    return *worker;
}

StorageWorker& StorageWorker::reads() {
    static StorageWorker* worker = new StorageWorker();
    return *worker;
}

void StorageWorker::post(std::function<void()> job) {
    if (!job) return;
    // A forked child starts no thread (a process forked from a threaded one should do no more than
    // it must): its jobs run at once, in order, on the posting thread.
    if (::getpid() != g_ownerPid) {
        job();
        return;
    }
    beginBackgroundWork();
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->jobs.push_back(std::move(job));
    if (!m_state->thread) {
        m_state->thread = new std::thread(run, m_state);
        m_state->thread->detach();
    }
    m_state->wake.notify_one();
}

void StorageWorker::flush() {
    std::unique_lock<std::mutex> lock(m_state->mutex);
    m_state->idle.wait(lock, [this] { return m_state->jobs.empty() && !m_state->busy; });
}

} // namespace eng
