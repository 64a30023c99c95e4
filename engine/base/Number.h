#pragma once
// The one checked conversion of an outside number to an integer. Replies, downloaded and stored
// files, scene files and Java strings carry numbers as JSON reals and as decimal texts, and any of
// them can be huge, infinite or NaN: casting such a real to an int is undefined, and so is atoi
// past the int range, while strtol's long is wider than an int on the phone. So nothing else in
// the program casts a real it read, or calls the C library's text-to-number functions; every such
// number comes here (tests/jsonread checks the sources for it), and an integer read from JSON comes
// through engine/base/JsonRead.h, which converts its reals here too.
//
// Two ways of taking a number that does not fit:
//   checked  (NaN, infinite or outside the range: false, out untouched)  -> toInt, parseInt, ...
//   held     (pinned to the nearest end of the range, NaN and no digits 0) -> clampInt, leadingInt
// A real with a fraction is truncated toward zero, as a cast of a fitting real does.
#include <cstdint>
#include <string>

namespace eng {
namespace number {

// A real as an integer of the target type; false (out untouched) when it has no such value.
bool toInt(double d, int& out);
bool toInt64(double d, int64_t& out);
bool toUInt32(double d, uint32_t& out);
bool toUInt64(double d, uint64_t& out);
// A real held in the int range: NaN is 0, a real beyond an end (infinity too) is that end.
int clampInt(double d);
// A wide integer held in the int range.
int clampInt(int64_t n);

// A whole decimal text (an optional sign, then digits; nothing before or after) as an integer of
// the target type; false (out untouched) for any other text or a number outside the range.
bool parseInt(const std::string& text, int& out);
bool parseInt64(const std::string& text, int64_t& out);
bool parseUInt32(const std::string& text, uint32_t& out);
bool parseUInt64(const std::string& text, uint64_t& out);

// The leading decimal number of a text as atoi reads it (leading white space, a sign, digits; 0
// without digits or for null), held in the int range. `digits`, when given, tells whether the
// text had any.
int leadingInt(const char* text, bool* digits = nullptr);
inline int leadingInt(const std::string& text, bool* digits = nullptr) { return leadingInt(text.c_str(), digits); }

// The leading decimal real of a text as strtod reads it; `def` without one, for null, or for a
// real that is not finite.
double leadingReal(const char* text, double def = 0.0);

}  // namespace number
}  // namespace eng
