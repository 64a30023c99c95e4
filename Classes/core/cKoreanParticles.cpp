#include "Classes/core/cKoreanParticles.h"

#include <cstddef>
#include <cstdint>

namespace {

enum class Ending { Unknown, Vowel, Consonant, Rieul };   // Rieul: the final ㄹ

// The ending of the character that ends out (UTF-8), as a particle after it sees it.
Ending endingOf(const std::string& out) {
    if (out.empty()) return Ending::Unknown;
    const unsigned char last = static_cast<unsigned char>(out.back());
    if (last >= '0' && last <= '9') {
        // How the last digit is read: 0 (영, or 십 백 천 만 for a round number) 1 일 2 이 3 삼
        // 4 사 5 오 6 육 7 칠 8 팔 9 구.
        static const Ending kDigits[10] = {Ending::Consonant, Ending::Rieul, Ending::Vowel, Ending::Consonant,
                                           Ending::Vowel,     Ending::Vowel, Ending::Consonant, Ending::Rieul,
                                           Ending::Rieul,     Ending::Vowel};
        return kDigits[last - '0'];
    }
    // A Hangul syllable is three bytes: 1110xxxx 10xxxxxx 10xxxxxx.
    if (out.size() < 3) return Ending::Unknown;
    const unsigned char b0 = static_cast<unsigned char>(out[out.size() - 3]);
    const unsigned char b1 = static_cast<unsigned char>(out[out.size() - 2]);
    if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (last & 0xC0) != 0x80) return Ending::Unknown;
    const uint32_t cp = (static_cast<uint32_t>(b0 & 0x0F) << 12) | (static_cast<uint32_t>(b1 & 0x3F) << 6) | (last & 0x3F);
    if (cp < 0xAC00 || cp > 0xD7A3) return Ending::Unknown;
    const uint32_t final = (cp - 0xAC00) % 28;
    if (final == 0) return Ending::Vowel;
    return final == 8 ? Ending::Rieul : Ending::Consonant;
}

struct Pair {
    const char* written;     // the double form as the tables write it
    const char* consonant;   // after a final consonant
    const char* vowel;       // after a vowel
    const char* rieul;       // after the final ㄹ
};

// Longer forms first: "이(가)" before the bare "(이)".
const Pair kPairs[] = {
    {"을(를)", "을", "를", "을"}, {"를(을)", "을", "를", "을"},
    {"이(가)", "이", "가", "이"}, {"가(이)", "이", "가", "이"},
    {"은(는)", "은", "는", "은"}, {"는(은)", "은", "는", "은"},
    {"과(와)", "과", "와", "과"}, {"와(과)", "과", "와", "과"},
    {"(으)로", "으로", "로", "로"}, {"(이)", "이", "", "이"},
};

bool startsWith(const std::string& s, size_t at, const char* p) { return s.compare(at, std::char_traits<char>::length(p), p) == 0; }

} // namespace

std::string cKoreanParticles::resolve(const std::string& text) {
    if (text.find('(') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const Pair* hit = nullptr;
        for (const Pair& p : kPairs)
            if (startsWith(text, i, p.written)) {
                hit = &p;
                break;
            }
        if (!hit) {
            out += text[i++];
            continue;
        }
        // Unknown reading: the double form is kept whole (its inner part is no particle of its own).
        const Ending ending = endingOf(out);
        out += ending == Ending::Unknown ? hit->written
             : ending == Ending::Vowel   ? hit->vowel
             : ending == Ending::Rieul   ? hit->rieul
                                         : hit->consonant;
        i += std::char_traits<char>::length(hit->written);
    }
    return out;
}
