#include "engine/base/Number.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace eng {
namespace number {

namespace {

// 2^31 and 2^63 as reals: a truncated real fits a signed type of that width when it lies strictly
// between -(2^n + 1) and 2^n, and an unsigned one of n bits when it lies strictly between -1 and 2^n.
constexpr double kTwo31 = 2147483648.0;
constexpr double kTwo32 = 4294967296.0;
constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

// The digits of [p, end) after an optional sign, as a magnitude; false for no digits, a stray
// character or a magnitude above `limit`.
bool magnitude(const char* p, const char* end, uint64_t limit, bool& negative, uint64_t& out) {
    negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p == end) return false;
    uint64_t m = 0;
    for (; p < end; ++p) {
        if (*p < '0' || *p > '9') return false;
        const unsigned digit = static_cast<unsigned>(*p - '0');
        if (m > (limit - digit) / 10) return false;
        m = m * 10 + digit;
    }
    out = m;
    return true;
}

bool signedOf(const std::string& text, uint64_t maxPositive, int64_t& out) {
    bool negative = false;
    uint64_t m = 0;
    if (!magnitude(text.data(), text.data() + text.size(), maxPositive + 1, negative, m)) return false;
    if (!negative && m > maxPositive) return false;
    out = negative ? (m == maxPositive + 1 ? -static_cast<int64_t>(maxPositive) - 1 : -static_cast<int64_t>(m))
                   : static_cast<int64_t>(m);
    return true;
}

bool unsignedOf(const std::string& text, uint64_t limit, uint64_t& out) {
    bool negative = false;
    uint64_t m = 0;
    if (!magnitude(text.data(), text.data() + text.size(), limit, negative, m)) return false;
    if (negative && m != 0) return false;
    out = m;
    return true;
}

}  // namespace

bool toInt(double d, int& out) {
    if (!(d > -kTwo31 - 1 && d < kTwo31)) return false;   // NaN fails both
    out = static_cast<int>(d);
    return true;
}

bool toInt64(double d, int64_t& out) {
    // -2^63 - 1 is not a double: the reals just above -2^63 truncate inside the range.
    if (!(d >= -kTwo63 && d < kTwo63)) return false;
    out = static_cast<int64_t>(d);
    return true;
}

bool toUInt32(double d, uint32_t& out) {
    if (!(d > -1.0 && d < kTwo32)) return false;
    out = static_cast<uint32_t>(d);
    return true;
}

bool toUInt64(double d, uint64_t& out) {
    if (!(d > -1.0 && d < kTwo64)) return false;
    out = static_cast<uint64_t>(d);
    return true;
}

int clampInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (d <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

int clampInt(int64_t n) {
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(n);
}

bool parseInt(const std::string& text, int& out) {
    int64_t n = 0;
    if (!signedOf(text, static_cast<uint64_t>(std::numeric_limits<int>::max()), n)) return false;
    out = static_cast<int>(n);
    return true;
}

bool parseInt64(const std::string& text, int64_t& out) {
    return signedOf(text, static_cast<uint64_t>(std::numeric_limits<int64_t>::max()), out);
}

bool parseUInt32(const std::string& text, uint32_t& out) {
    uint64_t n = 0;
    if (!unsignedOf(text, std::numeric_limits<uint32_t>::max(), n)) return false;
    out = static_cast<uint32_t>(n);
    return true;
}

bool parseUInt64(const std::string& text, uint64_t& out) {
    return unsignedOf(text, std::numeric_limits<uint64_t>::max(), out);
}

int leadingInt(const char* text, bool* digits) {
    if (digits) *digits = false;
    if (!text) return 0;
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (digits) *digits = *p >= '0' && *p <= '9';
    // Past 2^31 the value is pinned; the digits after it change nothing.
    int64_t m = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (m <= 2147483648LL) m = m * 10 + (*p - '0');
    return clampInt(negative ? -m : m);
}

double leadingReal(const char* text, double def) {
    if (!text) return def;
    char* end = nullptr;
    const double d = std::strtod(text, &end);
    return end != text && std::isfinite(d) ? d : def;
}

}  // namespace number
}  // namespace eng
