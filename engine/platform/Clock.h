#pragma once
// The device's date and time for everything that shows or compares dates (countdowns,
// day flags, server-time offsets, alarms). Game time never comes from here: frames are
// stepped by the director. The host and the tests pin this clock so a run replays.
#include <cstdint>
#include <ctime>

namespace eng {

class Clock {
public:
    // Seconds since the epoch: the pinned time when one is set, else the system time,
    // plus the offset either way.
    static time_t now();
    // The same in milliseconds (a pinned clock has no fraction unless set in ms).
    static int64_t nowMillis();

    // Pins the clock; it stays at that time until advanced, re-pinned or reset.
    static void setFixed(time_t seconds);
    static void setFixedMillis(int64_t millis);
    // Moves a pinned clock forward (or back, for negative values); on a running
    // clock it adds to the offset.
    static void advance(int64_t seconds);
    // Shifts whatever the clock reads by this many seconds (replaces the previous offset).
    static void setOffset(int64_t seconds);
    static int64_t getOffset();
    static bool isFixed();
    // Back to the system time with no offset.
    static void reset();

    // Broken-down local time (the process time zone) of a time, or of now().
    static std::tm localtime(time_t t);
    static std::tm localNow();
};

} // namespace eng
