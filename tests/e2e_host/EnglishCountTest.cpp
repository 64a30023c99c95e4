// The host's count of the English a reader of another language sees, against the host's own Java
// in a real JVM in this process: a table of screen texts, each counted or not in Korean, Japanese,
// Chinese and Turkish, with a small list of the pack's form; and the sessions that cannot count
// (no list, a list that cannot be read, an English session, a language the game does not know)
// saying so in the log instead of counting none.
#include "tests/support/Jvm.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kEcho = "com/quill/host/TestEcho";

std::string written(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    b["emitUTF8"] = true;
    return Json::writeString(b, v);
}

// The pack's form: the English data's texts, each language's own writing, the data's names.
const char* const kList = R"json({
  "en": ["Continue", "Bonus", "Panda", "Level  ", "presents", "Kitty", "QUILL GAMES"],
  "translated": {
    "kr": ["LINE 친구", "%s님이 하트를 보냈어요"],
    "jp": ["LINEの友だち", "タップしてもOK"],
    "cn": ["Zunk会加入你的游戏。"],
    "tr": ["Devam", "  bonus jeton", "Zunk turlarına katılır.", "Seviye  ", "  sana bir kalp gönderdi!"]
  },
  "names": ["QUILL GAMES", "Best Friend Zunk", "Kitty", "Panda", "won"]
})json";

// The platform's player and friends: their names and ids are no English.
const char* const kScenario = R"json({
  "localUser": {"user_id": "u-local", "nickname": "Player 🌟", "profile_image_url": "http://127.0.0.1/profile/u-local.png"},
  "friends": {"app_friends_info": [{"user_id": "u-mimi", "nickname": "Mimi 🐱", "friend_nickname": "Mimi"}],
              "friends_info": [{"user_id": "u-kai", "nickname": "Kai", "friend_nickname": "Kai (school)"}]}
})json";

struct Case {
    const char* language;
    const char* text;
    bool english;
};

std::string judged(const std::string& language, const std::vector<const char*>& texts) {
    Json::Value request(Json::objectValue);
    eng::parseJson(kList, request["list"]);
    eng::parseJson(kScenario, request["scenario"]);
    request["language"] = language;
    request["texts"] = Json::Value(Json::arrayValue);
    for (const char* t : texts) request["texts"].append(t);
    const std::string text = written(request);
    return testjvm::callString(kEcho, "englishCount", "(Ljava/lang/String;)Ljava/lang/String;", &text);
}

class EnglishCount : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testjvm::env(), nullptr);
        testjvm::drainHostLog();
    }
    void TearDown() override {
        for (const std::string& w : testjvm::vmWarnings()) ADD_FAILURE() << "JVM: " << w;
    }
};

TEST_F(EnglishCount, AReaderOfEachLanguageReadsTheseTextsAsEnglishOrNot) {
    const Case cases[] = {
        // Words in Latin letters that no Korean text writes: English, also in a Korean line.
        {"kr", "presents", true},
        {"kr", "2 COMBO", true},
        {"kr", "The tournament has finished. Enter your address for the prize.", true},
        {"kr", "playerai님이 선물을 부탁해요.", true},
        {"kr", "Friend", true},
        // Korean, numbers, times and signs, a lone letter.
        {"kr", "제공", false},
        {"kr", "1,000", false},
        {"kr", "00:00:56", false},
        {"kr", "+10%", false},
        {"kr", "x2", false},
        // Codes: a run with a digit, a version, two or three capitals.
        {"kr", "LV1", false},
        {"kr", "Lv15", false},
        {"kr", "ver.1.68.1.261230.1123", false},
        {"kr", "100M", false},
        // Small letters after a number: an English ending or unit.
        {"kr", "1st", true},
        {"kr", "23rd", true},
        {"kr", "10sec", true},
        {"kr", "VS", false},
        {"kr", "VIP 보너스", false},
        {"kr", "MAX", false},
        // Names: the data's, whole; the platform's, their words, ids and a name cut to its box.
        {"kr", "QUILL GAMES", false},
        {"kr", "Best Friend Zunk", false},
        {"kr", "Mimi 🐱님이 하트를 보냈어요!", false},
        {"kr", "Kai", false},
        {"kr", "Kai.", false},
        {"kr", "Kai (sc...", false},
        {"kr", "u-mimi", false},
        {"kr", "u-mi...", false},
        {"kr", "플레이어ai님이 선물을 부탁해요.", false},
        // A word the Korean texts write themselves.
        {"kr", "LINE 친구 초대", false},
        {"jp", "OK", false},
        {"jp", "presents", true},
        {"jp", "LINEの友だち", false},
        {"cn", "超级Zunk", false},
        {"cn", "Super Zunk", true},
        {"cn", "2连击", false},
        // Turkish: what the English session shows the same.
        {"tr", "Devam", false},
        {"tr", "Continue", true},
        {"tr", "presents", true},
        {"tr", "Level 5", true},
        {"tr", "The tournament has finished.", true},
        {"tr", "Seviye 5", false},
        {"tr", "1.000 bonus jeton", false},
        {"tr", "Bonus", true},
        {"tr", "Kitty", false},
        // A name inside a longer word is no name ("Kitty" in "Kittys").
        {"tr", "Kittys", true},
        {"tr", "Panda", false},
        {"tr", "1.100 won", false},
        {"tr", "Mimi sana bir kalp gönderdi!", false},
        {"tr", "%10", false},
    };
    for (const char* language : {"kr", "jp", "cn", "tr"}) {
        std::vector<const char*> texts;
        std::string want;
        for (const Case& c : cases)
            if (std::string(c.language) == language) {
                texts.push_back(c.text);
                want += c.english ? '1' : '0';
            }
        const std::string got = judged(language, texts);
        ASSERT_EQ(got.size(), texts.size()) << got;
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(got[i], want[i]) << language << " \"" << texts[i] << "\" " << (want[i] == '1' ? "is" : "is not")
                                       << " English to its reader";
    }
}

TEST_F(EnglishCount, ASessionThatCannotCountSaysWhyAndCountsNothing) {
    const std::string list = std::string(ZUNK_BINARY_DIR) + "/english-count-test-list.json";
    std::ofstream(list) << kList;
    const std::string unreadable = std::string(ZUNK_BINARY_DIR) + "/english-count-test-broken.json";
    std::ofstream(unreadable) << "{\"en\": [";
    struct Start {
        const char* what;
        std::string file;
        const char* code;
        const char* why;   // nullptr: it counts
    } starts[] = {
        {"a Korean session with its list", list, "ko", nullptr},
        {"a Turkish session with its list", list, "tr", nullptr},
        {"no list given", "", "ko", "no list of English texts given"},
        {"a list that is not there", list + ".missing", "ja", "cannot be read"},
        {"a list that is no JSON object", unreadable, "ja", "cannot be read"},
        {"an English session", list, "en", "the session is in English"},
        {"a language the game does not know", list, "fr", "is none the game knows"},
        {"no language at all", list, nullptr, "is none the game knows"},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        Json::Value request(Json::objectValue);
        if (!s.file.empty()) request["file"] = s.file;
        if (s.code) request["code"] = s.code;
        const std::string text = written(request);
        const std::string answer =
            testjvm::callString(kEcho, "englishCountStarts", "(Ljava/lang/String;)Ljava/lang/String;", &text);
        EXPECT_EQ(answer, s.why ? "not counted" : "counts");
        Json::Value event;
        for (const std::string& line : testjvm::drainHostLog())
            if (line.find("\"englishcount\"") != std::string::npos) eng::parseJson(line, event);
        ASSERT_TRUE(event.isObject());
        EXPECT_EQ(event["counted"].asBool(), s.why == nullptr);
        if (s.why) {
            EXPECT_NE(event["why"].asString().find(s.why), std::string::npos) << event["why"].asString();
        }
    }
    std::remove(list.c_str());
    std::remove(unreadable.c_str());
}

} // namespace
