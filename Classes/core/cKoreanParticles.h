#pragma once
// Korean particles after a filled-in word. A Korean text that is filled with a word it cannot
// know in advance (a name, an amount, an item) writes both forms of the particle that follows it,
// "%s을(를)": the form depends on whether the word's last syllable ends in a consonant. Once the
// text is filled the word is known, so the double form is resolved to the one a Korean writer
// would use ("100코인을", "루비를", "3개를"). The last character decides: a Hangul syllable by its
// final consonant, a digit by how the number is read ("1" 일, "3" 삼, "10" 십...). After anything
// else (a Latin name, a closing mark) the double form stays, as a Korean text writes it for a word
// whose reading is not known.
#include <string>

namespace cKoreanParticles {

// text with every double particle ("을(를)", "이(가)", "은(는)", "와(과)", "(으)로", "(이)" and
// their reversed forms) that follows a Hangul syllable or a digit replaced by its one right form.
// Texts without a double particle come back unchanged.
std::string resolve(const std::string& text);

} // namespace cKoreanParticles
