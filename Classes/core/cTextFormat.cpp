/*
 * Fills printf-style texts without ever passing the text itself to printf. parse turns the text
 * into a list of conversions, check pairs that list with the arguments, and apply copies the
 * literal stretches and renders each conversion from a specifier that specOf rebuilds. formatNamed
 * runs this on the text, then on the fallback, and finally joins the arguments on with appendArgs.
 * Mismatches go to report, whose record of logged lines is the only state shared between calls and
 * is guarded by a mutex.
 */
#include "Classes/core/cTextFormat.h"

#include "Classes/core/cKoreanParticles.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cStringUtil.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

namespace {

// Tested after each digit for both width and precision, so a long run of digits is refused before
// the int can overflow.
const int kMaxWidth = 255;

struct Conversion {
    size_t begin = 0, end = 0;   // the conversion's bytes in the text, '%' to the conversion letter
    // Holds up to five flags plus the terminating zero, which lets specOf append the array as a C
    // string.
    char flags[6] = {0};
    // Here and in precision, -1 means the text gave none. A bare "." is stored as precision 0,
    // which printf treats the same way.
    int width = -1;
    int precision = -1;
    char conv = 0;               // d i u x X o c f F e E g G a A s, or '%'
};

enum class Need { NONE, INTEGER, REAL, TEXT };

// NONE is how parse learns that a letter is refused. The "%%" pair never gets here, because parse,
// check and apply each handle it first.
Need needOf(char conv) {
    switch (conv) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c': return Need::INTEGER;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A': return Need::REAL;
    case 's': return Need::TEXT;
    default: return Need::NONE;
    }
}

// Parses every conversion of text; false when one of them is not allowed.
bool parse(const char* text, std::vector<Conversion>& out) {
    out.clear();
    const size_t n = std::strlen(text);
    size_t p = 0;
    while (p < n) {
        if (text[p] != '%') { ++p; continue; }
        Conversion c;
        c.begin = p++;
        // Only an immediate second '%' is a literal percent. "%5%" carries on below and is refused
        // by needOf, and a lone '%' at the end of the text fails the end test before the
        // conversion letter.
        if (p < n && text[p] == '%') {
            c.conv = '%';
            c.end = p++;
            out.push_back(c);
            continue;
        }
        int nf = 0;
        // Zeros before the width are taken here as flags, so "%05d" gives flag "0" and width 5.
        while (p < n && std::strchr("-+ #0", text[p])) {
            if (nf >= 5) return false;
            c.flags[nf++] = text[p++];
        }
        if (p < n && text[p] >= '0' && text[p] <= '9') {
            int w = 0;
            while (p < n && text[p] >= '0' && text[p] <= '9') {
                w = w * 10 + (text[p++] - '0');
                if (w > kMaxWidth) return false;
            }
            c.width = w;
        }
        if (p < n && text[p] == '.') {
            ++p;
            int pr = 0;
            while (p < n && text[p] >= '0' && text[p] <= '9') {
                pr = pr * 10 + (text[p++] - '0');
                if (pr > kMaxWidth) return false;
            }
            c.precision = pr;
        }
        // Length modifiers: remembered only to check that they suit the conversion.
        std::string len;
        while (p < n && std::strchr("hlLjzt", text[p]) && len.size() < 2) len += text[p++];
        if (p >= n) return false;
        c.conv = text[p];
        c.end = p++;
        Need need = needOf(c.conv);
        if (need == Need::NONE) return false;   // %n, %p, '*', '$', unknown letters
        if (!len.empty()) {
            // With 'c' and 's' ok stays false for any modifier, since "%lc" and "%ls" would expect
            // wide character arguments.
            static const char* const kIntMods[] = {"h", "hh", "l", "ll", "j", "z", "t"};
            bool ok = false;
            if (need == Need::INTEGER && c.conv != 'c') {
                for (const char* m : kIntMods) ok = ok || len == m;
            } else if (need == Need::REAL) {
                ok = len == "l" || len == "L";
            }
            if (!ok) return false;
        }
        out.push_back(c);
    }
    return true;
}

bool argFits(Need need, const cTextFormat::Arg& a) {
    switch (need) {
    case Need::INTEGER: return a.kind == cTextFormat::Arg::INT || a.kind == cTextFormat::Arg::UINT;
    case Need::REAL: return a.kind == cTextFormat::Arg::REAL;
    case Need::TEXT: return a.kind == cTextFormat::Arg::TEXT;
    default: return false;
    }
}

// On success convs describes text and matches args one to one in order, which apply relies on. Too
// few arguments fail inside the loop and left-over ones at the final comparison. A false result
// can leave convs partly filled, but parse clears it at the next use.
bool check(const char* text, std::initializer_list<cTextFormat::Arg> args, std::vector<Conversion>& convs) {
    if (!text || !parse(text, convs)) return false;
    size_t used = 0;
    for (const Conversion& c : convs) {
        if (c.conv == '%') continue;
        if (used >= args.size()) return false;
        if (!argFits(needOf(c.conv), args.begin()[used])) return false;
        ++used;
    }
    return used == args.size();
}

std::string printOne(const char* spec, ...) __attribute__((format(printf, 1, 2)));
// spec must come from specOf or be a constant, and the argument must have exactly the type it
// names. A failed conversion gives an empty string.
std::string printOne(const char* spec, ...) {
    char small[128];
    va_list ap;
    va_start(ap, spec);
    int n = std::vsnprintf(small, sizeof small, spec, ap);
    va_end(ap);
    if (n < 0) return std::string();
    // vsnprintf returns the length the whole text needs, so a result of 128 or more did not fit
    // with its zero. The second attempt allocates n + 1 bytes and restarts the argument list,
    // because the first pass used it up.
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::vector<char> big(static_cast<size_t>(n) + 1);
    va_start(ap, spec);
    std::vsnprintf(big.data(), big.size(), spec, ap);
    va_end(ap);
    return std::string(big.data(), static_cast<size_t>(n));
}

// The conversion rebuilt from parsed parts only, with the length modifier of the value's type.
std::string specOf(const Conversion& c, const char* lengthModifier) {
    // The modifier written in the text is dropped and the caller's is used, so "%-5hd" becomes
    // "%-5lld" and agrees with the long long that render passes.
    std::string s = "%";
    s += c.flags;
    if (c.width >= 0) s += std::to_string(c.width);
    if (c.precision >= 0) s += "." + std::to_string(c.precision);
    s += lengthModifier;
    s += c.conv;
    return s;
}

std::string render(const Conversion& c, const cTextFormat::Arg& a) {
    using Arg = cTextFormat::Arg;
    switch (needOf(c.conv)) {
    case Need::TEXT:
        return printOne(specOf(c, "").c_str(), a.s);
    case Need::REAL: {
        // A number the player reads, with the decimal mark of the player's language.
        std::string out = printOne(specOf(c, "").c_str(), a.d);
        const char mark = cLocaleFormat::decimalMark();
        // The string holds just this one number, so no full stop of the surrounding text is
        // touched.
        if (mark != '.') std::replace(out.begin(), out.end(), '.', mark);
        return out;
    }
    case Need::INTEGER: {
        // The value is reduced to one byte and passed as int, the type printf expects for %c,
        // hence no length modifier.
        if (c.conv == 'c') {
            int ch = a.kind == Arg::INT ? static_cast<int>(static_cast<unsigned char>(a.i))
                                        : static_cast<int>(static_cast<unsigned char>(a.u));
            return printOne(specOf(c, "").c_str(), ch);
        }
        if (c.conv == 'd' || c.conv == 'i') {
            long long v = a.kind == Arg::INT ? a.i : static_cast<long long>(a.u);
            return printOne(specOf(c, "ll").c_str(), v);
        }
        // Unsigned conversions of a negative value print it the way a 32-bit argument would.
        unsigned long long v = a.u;
        // With %x an int of -1 goes through unsigned and prints ffffffff, while a 64-bit -1 keeps
        // its full width and prints sixteen f's.
        if (a.kind == Arg::INT)
            v = a.narrow ? static_cast<unsigned long long>(static_cast<unsigned>(static_cast<int>(a.i)))
                         : static_cast<unsigned long long>(a.i);
        return printOne(specOf(c, "ll").c_str(), v);
    }
    default:
        return std::string();
    }
}

// Call this only after check has succeeded with the same text and args: the argument index is not
// tested here.
std::string apply(const char* text, const std::vector<Conversion>& convs,
                  std::initializer_list<cTextFormat::Arg> args) {
    std::string out;
    size_t pos = 0, used = 0;
    for (const Conversion& c : convs) {
        out.append(text + pos, c.begin - pos);
        if (c.conv == '%')
            out += '%';
        else
            out += render(c, args.begin()[used++]);
        // end is the position of the conversion's last byte, so copying resumes one past it. In
        // "x%dy" begin is 1, end is 2 and pos becomes 3.
        pos = c.end + 1;
    }
    out.append(text + pos);
    return out;
}

// Here the text is plain characters, so its percent signs stay visible: "%d" with 5 and "a" gives
// "%d 5 a". A null text gives the arguments alone.
std::string appendArgs(const char* text, std::initializer_list<cTextFormat::Arg> args) {
    using Arg = cTextFormat::Arg;
    std::string out = text ? text : "";
    for (const Arg& a : args) {
        if (!out.empty()) out += ' ';
        switch (a.kind) {
        case Arg::INT: out += std::to_string(a.i); break;
        case Arg::UINT: out += std::to_string(a.u); break;
        case Arg::REAL: out += printOne("%g", a.d); break;
        case Arg::TEXT: out += a.s; break;
        }
    }
    return out;
}

} // namespace

std::string cTextFormat::format(const char* text, const char* fallback, std::initializer_list<Arg> args) {
    return formatNamed("literal", text, fallback, args);
}

std::string cTextFormat::formatNamed(const char* name, const char* text, const char* fallback,
                                     std::initializer_list<Arg> args) {
    std::vector<Conversion> convs;
    // An empty text with no arguments passes this check and returns an empty result, so the
    // fallback is not consulted. With arguments it fails and the fallback is tried.
    if (check(text, args, convs)) return cKoreanParticles::resolve(apply(text, convs, args));
    // An absent or empty text is reported by the table that was asked for it, not here.
    const bool hasText = text && *text;
    if (hasText)
        report("format mismatch", name ? name : "literal", "\"" + std::string(text) + "\" given " + kindsOf(args));
    if (fallback && check(fallback, args, convs)) return cKoreanParticles::resolve(apply(fallback, convs, args));
    // A fallback that does not fit is reported only when there was no text; otherwise the text's
    // own mismatch has already been logged above.
    if (!hasText && fallback && *fallback)
        report("format mismatch", name ? name : "literal", "\"" + std::string(fallback) + "\" given " + kindsOf(args));
    // This last resort skips the particle step that both successful paths go through.
    return appendArgs(hasText ? text : fallback, args);
}

std::string cTextFormat::kindsOf(std::initializer_list<Arg> args) {
    std::string out = "(";
    for (const Arg& a : args) {
        // A size above 1 means something already follows the opening parenthesis, so the first
        // kind gets no comma.
        if (out.size() > 1) out += ", ";
        switch (a.kind) {
        // Signed and unsigned share one word because argFits accepts either for every integer
        // conversion.
        case Arg::INT: case Arg::UINT: out += "int"; break;
        case Arg::REAL: out += "real"; break;
        case Arg::TEXT: out += "text"; break;
        }
    }
    return out + ")";
}

void cTextFormat::report(const char* what, const std::string& name, const std::string& detail) {
    static std::mutex mutex;
    static std::set<std::string> seen;
    // Texts from downloads and replies can make new lines without end; the memory of which
    // were logged starts afresh at the cap rather than grow with them.
    constexpr size_t kRemembered = 4096;
    std::string line = std::string("[text] ") + what + " " + name;
    if (!detail.empty()) line += " " + detail;
    {
        // The lock covers only the set and is released before logging. After a clear at the cap, a
        // line logged earlier can appear once more.
        std::lock_guard<std::mutex> lock(mutex);
        if (seen.size() >= kRemembered) seen.clear();
        if (!seen.insert(line).second) return;
    }
    // The line can contain a raw table text with its percent signs, so it is passed as an argument
    // and not as the format.
    eng::log("%s", line.c_str());
}

// Runs the same check as formatNamed but logs nothing, so a caller can test a text without leaving
// a mismatch line.
bool cTextFormat::matches(const char* text, std::initializer_list<Arg> args) {
    std::vector<Conversion> convs;
    return check(text, args, convs);
}

size_t cTextFormat::copyOut(const std::string& s, char* out, size_t size) {
    return cStringUtil::copyToBuffer(s, out, size);
}
