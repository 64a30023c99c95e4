// Words that follow a language's own forms once a text is filled: a Korean particle after the word
// put in takes the form that word needs ("100코인을", "루비 3개를"), and the shop bonus reads as a
// bonus in each language's words and order ("%50 daha fazla", "多送50%", "2배").
#include "Classes/core/cKoreanParticles.h"
#include "tests/texts/TextTables.h"

#include <regex>
#include <string>
#include <vector>

namespace {

using texttest::fill;
using texttest::load;

TEST(LanguageForms, AKoreanDoubleParticleTakesTheFormOfTheWordBeforeIt) {
    const struct {
        const char* text;
        const char* expected;
    } kCases[] = {
        {"100코인을(를) 받았어요.", "100코인을 받았어요."},       // a final consonant
        {"루비 3개을(를) 받았어요.", "루비 3개를 받았어요."},      // a vowel
        {"펫이(가) 왔어요", "펫이 왔어요"},
        {"미미이(가) 왔어요", "미미가 왔어요"},
        {"쭌은(는) 고양이", "쭌은 고양이"},
        {"나나은(는) 고양이", "나나는 고양이"},
        {"서울(으)로 옮길까요?", "서울로 옮길까요?"},          // the final ㄹ takes 로
        {"부산(으)로 옮길까요?", "부산으로 옮길까요?"},
        {"대구(으)로 옮길까요?", "대구로 옮길까요?"},
        {"코인와(과) 루비을(를)", "코인과 루비를"},
        {"x3이(가) 추가됐어요", "x3이 추가됐어요"},            // numbers as they are read
        {"x2이(가) 추가됐어요", "x2가 추가됐어요"},
        {"보상 10을(를) 완성", "보상 10을 완성"},
        {"7(으)로", "7로"},
        {"Kitty을(를) 살까요?", "Kitty을(를) 살까요?"},      // a reading not known: both forms stay
        {"Mimi가(이) 왔어요", "Mimi가(이) 왔어요"},
        {"(이)", "(이)"},
        {"Shop bonus (2) x3", "Shop bonus (2) x3"},
    };
    for (const auto& c : kCases) EXPECT_EQ(cKoreanParticles::resolve(c.text), c.expected) << c.text;
}

// The Korean tables write a double particle only after a word put in by its caller, never after
// a word of their own: that one is fixed, so its particle is written in its one form.
TEST(LanguageForms, TheKoreanTablesWriteADoubleParticleOnlyAfterAWordPutIn) {
    const std::regex doubled("(을\\(를\\)|를\\(을\\)|이\\(가\\)|가\\(이\\)|은\\(는\\)|는\\(은\\)|와\\(과\\)|과\\(와\\)|\\(으\\)로|\\(이\\))");
    for (const char* file : {"string.csv", "s_mission.txt", "s_petstring.txt", "s_tutorial.txt", "s_dailymission.txt"}) {
        const VUMPString::Table table = load("kr", file);
        for (size_t i = 0; i < table.size(); ++i) {
            const std::string& text = table[i];
            for (auto it = std::sregex_iterator(text.begin(), text.end(), doubled); it != std::sregex_iterator(); ++it) {
                const std::string before = text.substr(0, static_cast<size_t>(it->position()));
                EXPECT_TRUE(std::regex_search(before, std::regex("%[0-9.]*[sdu]$")))
                    << file << " row " << i << ": " << text;
            }
        }
    }
}

// A particle right after a word put in depends on that word, so the Korean tables write it double
// for the formatter to resolve ("%d이(가)"): a fixed one reads wrong for some words ("레벨 15이").
TEST(LanguageForms, NoKoreanTextFixesAParticleAfterAWordPutIn) {
    const std::regex putIn("%[-+ #0]*[0-9]*(\\.[0-9]+)?[sdu]");
    const std::regex doubled("^(을\\(를\\)|를\\(을\\)|이\\(가\\)|가\\(이\\)|은\\(는\\)|는\\(은\\)|와\\(과\\)|과\\(와\\))");
    // The syllables a particle after a word starts with: 이/가, 을/를, 은/는, 과/와, (으)로, 이에요/예요,
    // 야/아, 랑.
    const std::regex particle("^(이|가|을|를|은|는|과|와|로|으|예|야|아|랑)");
    for (const char* file : {"string.csv", "s_mission.txt", "s_petstring.txt", "s_tutorial.txt", "s_dailymission.txt"}) {
        const VUMPString::Table table = load("kr", file);
        for (size_t i = 0; i < table.size(); ++i) {
            const std::string& text = table[i];
            for (auto it = std::sregex_iterator(text.begin(), text.end(), putIn); it != std::sregex_iterator(); ++it) {
                const std::string after = text.substr(static_cast<size_t>(it->position() + it->length()));
                EXPECT_FALSE(std::regex_search(after, particle) && !std::regex_search(after, doubled))
                    << file << " row " << i << ": " << text;
            }
        }
    }
}

// The level-up post names the character and the level, each followed by its particle.
TEST(LanguageForms, TheKoreanLevelUpPostTakesTheParticleOfEveryLevel) {
    const VUMPString::Table kr = load("kr", "string.csv");
    const struct {
        const char* name;
        int level;
        const char* expected;
    } kCases[] = {
        {"나나", 15, "나나가 레벨 15가 됐어요."}, {"쭌", 12, "쭌이 레벨 12가 됐어요."},  {"나나", 14, "나나가 레벨 14가 됐어요."},
        {"나나", 9, "나나가 레벨 9가 됐어요."},   {"나나", 10, "나나가 레벨 10이 됐어요."}, {"나나", 11, "나나가 레벨 11이 됐어요."},
        {"나나", 13, "나나가 레벨 13이 됐어요."}, {"나나", 6, "나나가 레벨 6이 됐어요."},   {"나나", 7, "나나가 레벨 7이 됐어요."},
    };
    for (const auto& c : kCases) {
        bool matched = false;
        const std::string post = fill(kr[690].c_str(), {c.name, c.level}, &matched);
        EXPECT_TRUE(matched);
        EXPECT_EQ(post.substr(0, post.find(". ") + 1), c.expected) << post;
    }
}

// The friends' reward line as the mission code fills it, with the amount texts of the tables.
TEST(LanguageForms, AFilledKoreanRewardReadsWithTheRightParticle) {
    const VUMPString::Table kr = load("kr", "string.csv");
    bool matched = false;
    const std::string coins = fill(kr[497].c_str(), {100}, &matched);
    EXPECT_EQ(fill(kr[193].c_str(), {2, coins}, &matched), "친구 2명이 가입했어요! 100코인을 받았어요.");
    EXPECT_TRUE(matched);
    const std::string rubies = fill(kr[496].c_str(), {3}, &matched);
    EXPECT_EQ(fill(kr[190].c_str(), {2, rubies}, &matched), "친구 2명이 가입했어요! 루비 3개를 받았어요.");
    EXPECT_TRUE(matched);
}

TEST(LanguageForms, TheShopBonusReadsAsABonusInEveryLanguage) {
    const struct {
        const char* lang;
        const char* percent;   // 50 %
        const char* times;     // twice, and two and a half times
        const char* timesHalf;
    } kCases[] = {
        {"en", "50% more", "2 times as much", "2.5 times as much"},
        {"kr", "50% 추가", "2배", "2.5배"},
        {"jp", "50%増量", "2倍", "2.5倍"},
        {"tr", "%50 daha fazla", "2 kat", "2.5 kat"},
        {"cn", "多送50%", "2倍", "2.5倍"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.lang);
        const VUMPString::Table table = load(c.lang, "string.csv");
        bool matched = false;
        EXPECT_EQ(fill(table[422].c_str(), {50}, &matched), c.percent);
        EXPECT_TRUE(matched);
        EXPECT_EQ(fill(table[423].c_str(), {"2"}, &matched), c.times);
        EXPECT_EQ(fill(table[423].c_str(), {"2.5"}, &matched), c.timesHalf);
        EXPECT_TRUE(matched);
    }
}

} // namespace
