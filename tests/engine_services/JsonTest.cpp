/*
 * Pins down what eng::parseJson promises its callers through its return value, the output value
 * and the optional error text. A refused text must give false and a null output, whatever the
 * output held before. The cases move from plain syntax errors to extreme nesting and then to a
 * mixed sequence of good and bad texts, which is replayed to expose state carried from one parse
 * to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/base/Json.h"

namespace {

std::string nested(int depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(Json, ParsesObjectsAndRefusesWhatIsNotJson) {
    Json::Value v;
    ASSERT_TRUE(eng::parseJson(std::string("{\"a\":[1,2]}"), v));
    EXPECT_EQ(2, v["a"][1].asInt());

    struct Case { const char* text; } bad[] = {{""}, {"{"}, {"{\"a\":}"}, {"nul"}, {"[1,,2]"}};
    // On the first round v still holds the object parsed above, so the null check proves that
    // failure clears old content.
    for (const Case& c : bad) {
        std::string error;
        EXPECT_FALSE(eng::parseJson(std::string(c.text), v, &error)) << c.text;
        EXPECT_TRUE(v.isNull()) << c.text;
        EXPECT_FALSE(error.empty()) << c.text;
    }
    EXPECT_FALSE(eng::parseJson(nullptr, 3, v));
}

TEST(Json, DeepNestingFailsInsteadOfThrowing) {
    Json::Value v;
    for (int depth : {1200, 100000}) {
        for (char open : {'[', '{'}) {
            // Arrays nest without content, so depth 2 gives "[[]]". Objects need a key and a
            // value, so the loop below builds {"a":{"a":1}} for depth 2.
            std::string text = open == '[' ? nested(depth, '[', ']') : std::string();
            if (open == '{') {
                for (int i = 0; i < depth; ++i) text += "{\"a\":";
                text += "1" + std::string(depth, '}');
            }
            std::string error;
            EXPECT_FALSE(eng::parseJson(text, v, &error)) << depth << open;
            EXPECT_TRUE(v.isNull());
        }
    }
    // Within the cap nesting is fine.
    ASSERT_TRUE(eng::parseJson(nested(static_cast<int>(eng::kJsonMaxDepth) - 2, '[', ']'), v));
}

TEST(Json, CommentsAreAllowed) {
    Json::Value v;
    ASSERT_TRUE(eng::parseJson(std::string("{\"a\":1 /* note */}"), v));
    EXPECT_EQ(1, v["a"].asInt());
}

// The parser is kept between calls (per thread); nothing of one parse, failed, thrown or cut
// short, may show in the next.
TEST(Json, EachParseStartsClean) {
    const std::string deep = nested(5000, '[', ']');
    // Failing steps come right before good ones, so leftovers would spoil the next result. "7
    // trailing" counts as good: text after the first complete value is ignored.
    struct Step {
        std::string text;
        bool ok;
        const char* expect;   // the value written back compactly, for the good ones
    } steps[] = {
        {"{\"a\":[1,2", false, ""},
        {"{\"b\":3}", true, "{\"b\":3}"},
        {deep, false, ""},
        {"[true, /* c */ null]", true, "[true,null]"},
        {"{\"x\":", false, ""},
        {"7 trailing", true, "7"},
        {"\"text\"", true, "\"text\""},
    };
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    auto run = [&] {
        for (const Step& step : steps) {
            // Filled beforehand so that a failed parse has something to clear and a good one
            // something to replace.
            Json::Value v(Json::objectValue);
            v["left"] = "over";
            std::string error;
            EXPECT_EQ(eng::parseJson(step.text, v, &error), step.ok) << step.text.substr(0, 20);
            if (step.ok) {
                EXPECT_EQ(Json::writeString(writer, v), step.expect);
            } else {
                EXPECT_TRUE(v.isNull());
            }
        }
    };
    run();
    // This round starts with the parser as the last step left it; the thread below starts with a
    // new one.
    run();
    std::thread other(run);
    other.join();
}

}  // namespace
