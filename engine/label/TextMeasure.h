#pragma once
// Deterministic text measuring for a build without fonts. Every UTF-8 character (a code point,
// whatever its script) advances half the font size; a line is 1.2 font sizes high. Labels,
// the ellipsis fitting and the platform's text-fitting stand-in all measure this way, so a
// test can compute any label's size by hand.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

constexpr float kTextAdvanceRatio = 0.5f;   // advance per character, in font sizes
constexpr float kTextLineHeightRatio = 1.2f; // line height, in font sizes
extern const char* const kTextEllipsis;     // "..."
// Labels lay out at most this many characters of their text: a page of notice text is a few
// thousand, and a text from outside (a nickname, a server message) can be megabytes long. The
// label keeps the whole text; only what it shows stops there.
constexpr size_t kLabelMaxLaidOutChars = 16384;

// Code points in the text (a stray continuation byte counts as part of the character before it).
size_t utf8Length(const std::string& text);
// The first n code points.
std::string utf8Prefix(const std::string& text, size_t n);
// Splits at '\n'.
std::vector<std::string> splitLines(const std::string& text);
// Width of the widest line at the given advance per character.
float measureTextWidth(const std::string& text, float advance);
// Greedy wrapping into lines no wider than maxWidth: words (split at spaces) stay whole where
// they fit; a word wider than a line is cut by characters. maxWidth <= 0 only splits at '\n'.
std::vector<std::string> wrapText(const std::string& text, float maxWidth, float advance);
// The text when it fits maxWidth at the font size; otherwise its longest prefix that fits
// together with "..." after it ("..." alone when nothing fits).
std::string fitTextWithEllipsis(const std::string& text, float maxWidth, float fontSize);

// The part of a label's text that is laid out: the text itself, or its first
// kLabelMaxLaidOutChars characters (then *cut is set).
std::string laidOutText(const std::string& text, bool* cut);

// The text quoted on one line for the scene dump ('\n' written as \n).
std::string quoteForDump(const std::string& text);

} // namespace eng
