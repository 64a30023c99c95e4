#pragma once
// Deterministic text measuring for a build without fonts. A system-font character advances by
// its script's width: Hangul, kana, Han and the full-width forms one font size (a square, as every
// CJK font draws them), every other character 0.55 font sizes (a proportional Latin font's
// average); a line is 1.2 font sizes high. A bitmap-font label advances every character by one
// fixed step. Labels, the ellipsis fitting, the button titles' fit and the platform's
// text-fitting stand-in all measure this way, so a test can compute any label's size by hand.
//
// Lines break at spaces (Korean too, which spaces its words) and, in Japanese and Chinese text,
// before or after any kana or Han character, but never before closing punctuation ("。", "、",
// "」", "！", "ー", small kana...), which stays with the character before it.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

constexpr float kTextNarrowRatio = 0.55f;    // a Latin letter, digit, sign or space, in font sizes
constexpr float kTextWideRatio = 1.0f;       // a Hangul, kana, Han or full-width character
constexpr float kTextLineHeightRatio = 1.2f; // line height, in font sizes
extern const char* const kTextEllipsis;     // "..."
// Labels lay out at most this many characters of their text: a page of notice text is a few
// thousand, and a text from outside (a nickname, a server message) can be megabytes long. The
// label keeps the whole text; only what it shows stops there.
constexpr size_t kLabelMaxLaidOutChars = 16384;

// True for a character drawn one em wide: Hangul, kana, Han, CJK symbols and punctuation, the
// full-width forms (East Asian Wide and Fullwidth).
bool isWideChar(char32_t cp);
// True for a character no line may start with: closing brackets and quotes, the ideographic
// and full-width stops, commas and marks ("。", "、", "，", "！", "？", "）", "」", "』", "】"),
// their ASCII forms (")", ",", ".", "!", "?", ":", ";"), the ellipsis, the middle dot, the
// prolonged sound mark "ー", the iteration marks and the small kana.
bool isLineStartForbidden(char32_t cp);

// How far a character advances, by kind.
struct TextAdvance {
    float narrow = 0;
    float wide = 0;
    // The system font at a size.
    static TextAdvance systemFont(float fontSize) { return {fontSize * kTextNarrowRatio, fontSize * kTextWideRatio}; }
    // One step for every character (a bitmap font).
    static TextAdvance fixed(float advance) { return {advance, advance}; }
    float of(char32_t cp) const { return isWideChar(cp) ? wide : narrow; }
};

// Code points in the text (a stray continuation byte counts as part of the character before it).
size_t utf8Length(const std::string& text);
// The first n code points.
std::string utf8Prefix(const std::string& text, size_t n);
// Splits at '\n'.
std::vector<std::string> splitLines(const std::string& text);
// Width of the widest line.
float measureTextWidth(const std::string& text, const TextAdvance& advance);
// Greedy wrapping into lines no wider than maxWidth at the break points above: words (split at
// spaces; a run of Latin letters or digits inside Japanese or Chinese text) stay whole where they
// fit, and the space at a break is dropped; a word wider than a line is cut by characters (at
// least one a line). maxWidth <= 0 (or not a number) only splits at '\n'.
std::vector<std::string> wrapText(const std::string& text, float maxWidth, const TextAdvance& advance);
// The text when it fits maxWidth in the system font at the size; otherwise its longest prefix
// that fits together with "..." after it ("..." alone when nothing fits).
std::string fitTextWithEllipsis(const std::string& text, float maxWidth, float fontSize);

// The part of a label's text that is laid out: the text itself, or its first
// kLabelMaxLaidOutChars characters (then *cut is set).
std::string laidOutText(const std::string& text, bool* cut);

// The text quoted on one line for the scene dump ('\n' written as \n).
std::string quoteForDump(const std::string& text);

// The code point that starts at text[i] (i < text.size()) and, in *next, the index after it: the
// lead byte and every continuation byte after it, as utf8Length counts a character; a broken
// sequence reads as U+FFFD.
char32_t decodeUtf8At(const std::string& text, size_t i, size_t* next);

} // namespace eng
