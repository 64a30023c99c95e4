/*
 * Formats a message once, then hands the finished line to stderr and to at most one installed
 * hook. setLogHook swaps that hook under a global mutex, and ScopedLogCapture builds on the swap:
 * it takes the slot, keeps each line it receives and passes it on to the hook it displaced. Muting
 * is a per-thread counter tested before anything is formatted.
 */
#include "engine/platform/Log.h"
#include "engine/platform/Missing.h"

#include <atomic>
#include <cstdio>

namespace eng {

namespace {
std::mutex& hookMutex() {
    static std::mutex m;
    return m;
}
// Read or replaced only with hookMutex held.
LogHook& hookSlot() {
    static LogHook hook;
    return hook;
}
std::atomic<bool> g_toStderr{true};
thread_local unsigned t_muted = 0;   // ScopedLogMutes alive on this thread
} // namespace

ScopedLogMute::ScopedLogMute() { ++t_muted; }
ScopedLogMute::~ScopedLogMute() { --t_muted; }

void logv(const char* fmt, va_list args) {
    if (!fmt) return;
    if (t_muted) return;
    std::string line;
    va_list copy;
    // The measuring pass uses up its va_list, so it gets a copy and args stays fresh for the
    // writing pass. For "%d" with 42, n is 2, the buffer gets 3 bytes to hold the terminator, and
    // the last resize drops it.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n > 0) {
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&line[0], line.size(), fmt, args);
        line.resize(static_cast<size_t>(n));
    }
    while (!line.empty() && line.back() == '\n') line.pop_back();

    if (g_toStderr.load()) std::fprintf(stderr, "%s\n", line.c_str());
    LogHook hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex());
        hook = hookSlot();
    }
    // Called outside the lock so a hook may log itself.
    if (hook) hook(line);
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    logv(fmt, args);
    va_end(args);
}

void logMissing(const char* kind, const std::string& name, const std::string& where) {
    if (where.empty()) log("[missing] %s %s", kind, name.c_str());
    else log("[missing] %s %s (in %s)", kind, name.c_str(), where.c_str());
}

LogHook setLogHook(LogHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex());
    LogHook previous = std::move(hookSlot());
    hookSlot() = std::move(hook);
    return previous;
}

void setLogToStderr(bool on) { g_toStderr.store(on); }

ScopedLogCapture::ScopedLogCapture() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // m_mutex is still held here, so a line logged by another thread waits inside the new hook
    // until m_previous is set.
    m_previous = setLogHook([this](const std::string& line) {
        LogHook previous;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_lines.push_back(line);
            previous = m_previous;
        }
        // Whoever listened before (the host) still hears every line.
        if (previous) previous(line);
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    LogHook previous;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Nested captures must end in reverse order of their start, or the hook of one already
        // gone would be put back.
        previous = m_previous;
    }
    setLogHook(std::move(previous));
}

std::vector<std::string> ScopedLogCapture::lines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

bool ScopedLogCapture::contains(const std::string& text) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const std::string& line : m_lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void ScopedLogCapture::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

} // namespace eng
