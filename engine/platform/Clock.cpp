/*
 * Reads time as a base, either the system clock or a pinned value, plus a separate offset, all
 * held in process-wide atomics in milliseconds. Calls in seconds convert on the way in and round
 * down on the way out.
 */
#include "engine/platform/Clock.h"

#include <atomic>
#include <chrono>

namespace eng {

namespace {
std::atomic<bool> g_fixed{false};
std::atomic<int64_t> g_fixedMillis{0};
std::atomic<int64_t> g_offsetMillis{0};

int64_t systemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Floor division, so a time before the epoch still rounds towards the past.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // C++ division truncates towards zero: -1500 / 1000 gives -1, and the step down makes it -2.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
} // namespace

int64_t Clock::nowMillis() {
    int64_t base = g_fixed.load() ? g_fixedMillis.load() : systemMillis();
    return base + g_offsetMillis.load();
}

time_t Clock::now() { return static_cast<time_t>(floorDiv(nowMillis(), 1000)); }

void Clock::setFixed(time_t seconds) { setFixedMillis(static_cast<int64_t>(seconds) * 1000); }

void Clock::setFixedMillis(int64_t millis) {
    // The value is stored before the flag, so a thread that sees the clock pinned does not read
    // the value from before this call.
    g_fixedMillis.store(millis);
    g_fixed.store(true);
}

void Clock::advance(int64_t seconds) {
    // Advancing a pinned clock moves its base and leaves getOffset() unchanged.
    if (g_fixed.load())
        g_fixedMillis.fetch_add(seconds * 1000);
    else
        g_offsetMillis.fetch_add(seconds * 1000);
}

void Clock::setOffset(int64_t seconds) { g_offsetMillis.store(seconds * 1000); }

int64_t Clock::getOffset() { return floorDiv(g_offsetMillis.load(), 1000); }

bool Clock::isFixed() { return g_fixed.load(); }

void Clock::reset() {
    g_fixed.store(false);
    g_fixedMillis.store(0);
    g_offsetMillis.store(0);
}

std::tm Clock::localtime(time_t t) {
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::tm Clock::localNow() { return localtime(now()); }

} // namespace eng
