/*
 * Converts the packed date to and from timestamps and digit text, and steps it back by days or
 * months. Timestamps and text both end in set, which rebuilds the whole word from five numbers.
 * Going back to a timestamp runs through mktime in the device's time zone; the header's < and >
 * compare those results, while == compares the fields themselves.
 */
#include "Classes/core/VUMPTime.h"

#include "engine/base/Number.h"
#include "engine/platform/Clock.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
void fromTm(VUMPTime& v, const std::tm& tm) {
    v.set(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min);
}

// The leading number of the characters [from, from + len) of text, as atoi reads it; stops at
// the text's end.
int groupAtoi(const char* text, size_t textLen, size_t from, size_t len) {
    if (from >= textLen) return 0;
    // Callers ask for at most four characters, so the zero fill leaves a terminator behind the
    // copied digits.
    char buf[8] = {0};
    // A group cut short by the text's end keeps what is there: "2024051" gives day 1 from its
    // single last digit.
    size_t n = textLen - from < len ? textLen - from : len;
    std::memcpy(buf, text + from, n);
    return eng::number::leadingInt(buf);
}

} // namespace

void VUMPTime::set(int year, int month, int day, int hour, int minute) {
    m_value = 0;
    setYear(year);
    setMonth(month);
    setDay(day);
    setHour(hour);
    setMinute(minute);
}

void VUMPTime::SetCurrentTime() { SetFromTimeStamp(eng::Clock::now()); }

void VUMPTime::SetFromTimeStamp(long t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    // When the breakdown fails, the old value stays.
    if (localtime_r(&tt, &tm)) fromTm(*this, tm);
}

void VUMPTime::SetFromGmTimeStamp(long t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    if (gmtime_r(&tt, &tm)) fromTm(*this, tm);
}

int VUMPTime::Get(char* buffer, size_t size) const {
    if (!buffer || size == 0) return 0;
    int n = std::snprintf(buffer, size, "%04d%02d%02d%02d%02d", getYear(), getMonth(), getDay(),
                          getHour(), getMinute());
    // snprintf returns the length it wanted, not what it wrote: with size 5 it reports 12, and 4
    // is returned.
    return n < 0 ? 0 : (static_cast<size_t>(n) < size ? n : static_cast<int>(size - 1));
}

void VUMPTime::Set(const char* text) {
    if (!text || !*text) return;
    size_t len = std::strlen(text);
    set(groupAtoi(text, len, 0, 4), groupAtoi(text, len, 4, 2), groupAtoi(text, len, 6, 2),
        groupAtoi(text, len, 8, 2), groupAtoi(text, len, 10, 2));
}

long VUMPTime::GetTimeStamp() const {
    std::tm tm{};
    tm.tm_year = getYear() - 1900;
    tm.tm_mon = getMonth() - 1;
    tm.tm_mday = getDay();
    tm.tm_hour = getHour();
    tm.tm_min = getMinute();
    tm.tm_sec = 0;
    // A negative flag makes mktime work out itself whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return static_cast<long>(std::mktime(&tm));
}

bool VUMPTime::IsEqqualDay(const VUMPTime& o) const {
    return getYear() == o.getYear() && getMonth() == o.getMonth() && getDay() == o.getDay();
}

bool VUMPTime::operator==(const VUMPTime& o) const {
    return IsEqqualDay(o) && getHour() == o.getHour() && getMinute() == o.getMinute();
}

int VUMPTime::GetLastDayFromMonth() const {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int m = getMonth();
    if (m < 1 || m > 12) return 0;
    if (m == 2) {
        int y = getYear();
        // Century years need divisibility by 400: February has 29 days in 2000 but 28 in 2100.
        if ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) return 29;
    }
    return kDays[m - 1];
}

void VUMPTime::DecreaseMonth() {
    if (getMonth() == 1) {
        setMonth(12);
        setYear(getYear() - 1);
    } else {
        setMonth(getMonth() - 1);
    }
}

int VUMPTime::setBeforeDay() {
    if (getDay() > 1) {
        setDay(getDay() - 1);
    } else {
        // The month must step back first, because the last day is looked up for the new month: 1
        // March 2024 becomes 29 February, and 1 January 2024 becomes 31 December 2023.
        DecreaseMonth();
        setDay(GetLastDayFromMonth());
    }
    return getDay();
}

char* VUMPTime::Get_WechatLoginTime(char* buffer, size_t size) {
    if (!buffer || size == 0) return buffer;
    std::time_t tt = static_cast<std::time_t>(eng::Clock::now());
    std::tm tm{};
    localtime_r(&tt, &tm);
    std::snprintf(buffer, size, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buffer;
}
