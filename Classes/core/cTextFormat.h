#pragma once
// The one formatter for texts that come from the string tables or the server. Those texts are
// data: a downloaded table may hold any bytes, yet many of its entries are printf formats that
// the caller fills. Handing such a text to printf would let it read arguments that were never
// passed (or write through %n). So the text is parsed first and used only when its conversions
// are exactly the arguments the caller passes, in number and in kind:
//   %d %i %u %x %X %o %c  <- an integer argument (any integer type, bool included)
//   %f %F %e %E %g %G %a %A <- a floating-point argument
//   %s                    <- a text argument (const char* or std::string)
//   %%                    <- a literal percent sign, takes no argument
// with the flags "-+ #0", a width and a precision of at most 255, and the length modifiers
// hh h l ll j z t (integers) or l L (floating point), which are accepted and ignored because the
// value is printed from its real type. Anything else (%n, %p, "*" widths, positional "%1$d", an
// unknown or unfinished conversion, %ls) makes the text unusable.
//
// When the text does not match, the fallback (for a UI text: the packaged copy of that text) is
// tried the same way; when that does not match either, the text is shown as it stands with the
// arguments appended, separated by spaces. The result is never built from an unchecked format.
//
// A real number is written with the decimal mark of the player's language ("2,5" in Turkish,
// cLocaleFormat); integers are written as they are, never grouped.
//
// A filled Korean text has its double particles ("%s을(를)") resolved after the word put in
// (cKoreanParticles).
//
// A text that does not take its arguments is a fault of a table or of its caller, so it is logged
// as one line starting "[text] format mismatch" with the text's name (e.g. "UI 554"), the text and
// the argument kinds passed; each name and set of kinds is logged once per process so that a text
// filled every frame does not flood the log (the memory of which lines were logged is dropped
// whenever it reaches 4096 lines, so texts from outside cannot grow it without end).
#include <cstddef>
#include <initializer_list>
#include <string>
#include <type_traits>

class cTextFormat {
public:
    struct Arg {
        enum Kind { INT, UINT, REAL, TEXT };
        Kind kind;
        long long i = 0;
        unsigned long long u = 0;
        double d = 0;
        const char* s = "";
        bool narrow = true;   // the integer came from a type of at most 32 bits

        template <typename T, typename std::enable_if<std::is_integral<T>::value && std::is_signed<T>::value, int>::type = 0>
        Arg(T v) : kind(INT), i(static_cast<long long>(v)), narrow(sizeof(T) <= 4) {}
        template <typename T, typename std::enable_if<std::is_integral<T>::value && !std::is_signed<T>::value, int>::type = 0>
        Arg(T v) : kind(UINT), u(static_cast<unsigned long long>(v)), narrow(sizeof(T) <= 4) {}
        template <typename T, typename std::enable_if<std::is_floating_point<T>::value, int>::type = 0>
        Arg(T v) : kind(REAL), d(static_cast<double>(v)) {}
        Arg(const char* v) : kind(TEXT), s(v ? v : "") {}
        Arg(char* v) : kind(TEXT), s(v ? v : "") {}
        // The pointer is kept: the string must outlive the call (temporaries do).
        Arg(const std::string& v) : kind(TEXT), s(v.c_str()) {}
    };

    // Formats text with the arguments; see the file comment for the fallbacks. A null text or
    // fallback counts as absent.
    static std::string format(const char* text, const char* fallback, std::initializer_list<Arg> args);
    template <typename... A>
    static std::string format(const char* text, const char* fallback, const A&... args) {
        return format(text, fallback, {Arg(args)...});
    }
    // The same for a text of a table: name says which one in the mismatch line ("UI 554").
    static std::string formatNamed(const char* name, const char* text, const char* fallback,
                                   std::initializer_list<Arg> args);
    template <typename... A>
    static std::string formatNamed(const char* name, const char* text, const char* fallback, const A&... args) {
        return formatNamed(name, text, fallback, {Arg(args)...});
    }
    // The same without a fallback.
    template <typename... A>
    static std::string formatText(const char* text, const A&... args) {
        return format(text, nullptr, {Arg(args)...});
    }
    // Writes the result into out (size bytes, terminated, cut at a character boundary) and
    // returns the bytes written.
    template <typename... A>
    static size_t formatTo(char* out, size_t size, const char* text, const char* fallback, const A&... args) {
        return copyOut(format(text, fallback, {Arg(args)...}), out, size);
    }

    // True when text can be formatted with arguments of these kinds.
    static bool matches(const char* text, std::initializer_list<Arg> args);
    template <typename... A>
    static bool matchesArgs(const char* text, const A&... args) {
        return matches(text, {Arg(args)...});
    }

    // The kinds of the arguments as the mismatch line writes them: "(int, text)".
    static std::string kindsOf(std::initializer_list<Arg> args);
    // Logs "[text] <what> <name>" (plus detail when given) once per process for each distinct
    // line (the lines remembered for that are forgotten together at 4096); the one place every
    // text diagnostic goes through, so they all read alike.
    static void report(const char* what, const std::string& name, const std::string& detail = std::string());

private:
    static size_t copyOut(const std::string& s, char* out, size_t size);
};
