/*
 * Counts running background jobs under a mutex and lets a thread wait, up to a time limit, until
 * the count is zero.
 */
#include "engine/base/BackgroundWork.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace eng {

namespace {
// Never destroyed: workers may finish while the process exits.
struct Counter {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
};
Counter& counter() {
    static Counter* c = new Counter();
    return *c;
}
} // namespace

void beginBackgroundWork() {
    std::lock_guard<std::mutex> lock(counter().mutex);
    ++counter().running;
}

void endBackgroundWork() {
    Counter& c = counter();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        // A surplus end call is ignored; a negative count would never satisfy the wait for zero.
        if (c.running > 0) --c.running;
    }
    // Notified after unlocking, so a woken waiter can take the mutex at once.
    c.idle.notify_all();
}

bool waitForBackgroundWork(int timeoutMs) {
    Counter& c = counter();
    std::unique_lock<std::mutex> lock(c.mutex);
    // The predicate is tested before sleeping and after each wake-up, so a timeout of zero or less
    // simply polls.
    return c.idle.wait_for(lock, std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs),
                           [&c] { return c.running == 0; });
}

} // namespace eng
