#pragma once
// The engine's one log function. Lines go to stderr; a hook lets the host and the
// tests see every line (the host forwards them to its own log, tests assert on them).
#include <cstdarg>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// printf-style; one call is one line (a trailing newline is not needed).
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* fmt, va_list args);

using LogHook = std::function<void(const std::string& line)>;
// Installs the hook called with every line (from the thread that logged);
// returns the previous one. An empty function removes it.
LogHook setLogHook(LogHook hook);
// Turns the stderr echo on or off (on by default). The hook is called either way.
void setLogToStderr(bool on);

// Drops the lines logged on the constructing thread while it lives (neither echoed nor passed to
// the hook): for work done ahead, off the moment its lines would mean something. Nests.
class ScopedLogMute {
public:
    ScopedLogMute();
    ~ScopedLogMute();
    ScopedLogMute(const ScopedLogMute&) = delete;
    ScopedLogMute& operator=(const ScopedLogMute&) = delete;
};

// Collects every line logged while it lives (still echoing them and passing them to the
// hook installed before it); restores that hook on destruction. For tests.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    std::vector<std::string> lines() const;
    // True when some line contains the text.
    bool contains(const std::string& text) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    LogHook m_previous;
};

} // namespace eng
