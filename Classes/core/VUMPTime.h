#pragma once
// A local date-time to the minute packed into one 32-bit word, the form every record and file of
// the game keeps it in. Bit fields from the least significant bit: year 0-11, month 12-15,
// day 16-20, hour 21-25, minute 26-31. Setters mask each field to its width; nothing checks ranges.
#include <cstddef>
#include <cstdint>

class VUMPTime {
public:
    VUMPTime() = default;

    void Clear() { m_value = 0; }
    void SetCurrentTime();               // from the device clock (local time)
    void SetFromTimeStamp(long t);       // local-time breakdown of t, seconds dropped
    void SetFromGmTimeStamp(long t);     // UTC breakdown of t

    // Writes the twelve digits "%04d%02d%02d%02d%02d" and a terminating zero; the buffer needs
    // 13 bytes. The sized form never writes past `size` bytes and returns the text's length.
    template <size_t N>
    void Get(char (&buffer)[N]) const {
        static_assert(N >= 13, "VUMPTime::Get needs a buffer of at least 13 bytes");
        Get(buffer, N);
    }
    int Get(char* buffer, size_t size) const;
    // Empty text (or null): no change. Otherwise the digit groups at 0-3, 4-5, 6-7, 8-9 and 10-11
    // are read like atoi and masked; a shorter text leaves the missing groups 0.
    void Set(const char* text);

    long GetTimeStamp() const;           // mktime of the value as local time, seconds 0
    bool IsEqqualDay(const VUMPTime& o) const;
    bool operator==(const VUMPTime& o) const;
    bool operator!=(const VUMPTime& o) const { return !(*this == o); }
    bool operator<(const VUMPTime& o) const { return GetTimeStamp() < o.GetTimeStamp(); }
    bool operator>(const VUMPTime& o) const { return GetTimeStamp() > o.GetTimeStamp(); }

    int GetLastDayFromMonth() const;     // 28..31 for months 1..12; 0 for a month outside 1..12
    void DecreaseMonth();
    int setBeforeDay();                  // one day back; returns the new day of month

    // "%04d-%02d-%02d %02d:%02d:%02d" of the device's local time now. Returns buffer.
    template <size_t N>
    static char* Get_WechatLoginTime(char (&buffer)[N]) {
        static_assert(N >= 20, "VUMPTime::Get_WechatLoginTime needs at least 20 bytes");
        return Get_WechatLoginTime(buffer, N);
    }
    static char* Get_WechatLoginTime(char* buffer, size_t size);

    // --- fields ---
    int getYear() const { return static_cast<int>(m_value & 0xFFFu); }
    int getMonth() const { return static_cast<int>((m_value >> 12) & 0xFu); }
    int getDay() const { return static_cast<int>((m_value >> 16) & 0x1Fu); }
    int getHour() const { return static_cast<int>((m_value >> 21) & 0x1Fu); }
    int getMinute() const { return static_cast<int>((m_value >> 26) & 0x3Fu); }
    void setYear(int v) { setField(0, 0xFFFu, v); }
    void setMonth(int v) { setField(12, 0xFu, v); }
    void setDay(int v) { setField(16, 0x1Fu, v); }
    void setHour(int v) { setField(21, 0x1Fu, v); }
    void setMinute(int v) { setField(26, 0x3Fu, v); }
    void set(int year, int month, int day, int hour, int minute);

    uint32_t getValue() const { return m_value; }
    void setValue(uint32_t v) { m_value = v; }

private:
    void setField(unsigned shift, uint32_t mask, int v) {
        m_value = (m_value & ~(mask << shift)) | ((static_cast<uint32_t>(v) & mask) << shift);
    }
    uint32_t m_value = 0;
};

static_assert(sizeof(VUMPTime) == 4, "VUMPTime is one 32-bit word");
