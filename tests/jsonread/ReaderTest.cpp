// The checked reader: every value of the wrong type, or outside the target's range, gives the
// default instead of throwing; fitting values convert as jsoncpp would.
#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

namespace {

using namespace eng::jsonread;

Json::Value parsed(const char* text) {
    Json::Value v;
    EXPECT_TRUE(eng::parseJson(std::string(text), v)) << text;
    return v;
}

TEST(JsonRead, EveryTypeThroughEveryReaderTakesTheDefault) {
    const char* const values[] = {"null", "true", "0", "-1", "4294967296", "-9223372036854775808",
                                  "18446744073709551615", "0.5", "1e308", "\"x\"", "\"7\"", "[]", "[1,2]",
                                  "{}", "{\"k\":1}"};
    for (const char* text : values) {
        const Json::Value v = parsed(text);
        // Member and element access on any type: never throws.
        EXPECT_NO_THROW({
            (void)field(v, "k");
            (void)at(v, 0);
            (void)at(v, 5);
            (void)keys(v);
            (void)U(v, "k", 3);
            (void)S(v, "k", "d");
            (void)B(v, "k", true);
            (void)uintOf(v, 7);
            (void)intOf(v, 7);
            (void)int64Of(v, 7);
            (void)uint64Of(v, 7);
            (void)doubleOf(v, 7);
            (void)floatOf(v, 7);
            (void)boolOf(v, true);
            (void)textOf(v, "d");
        }) << text;
    }
}

TEST(JsonRead, ConversionsKeepToTheirRanges) {
    struct Case {
        const char* text;
        int asInt;          // with default 7
        uint32_t asUInt;    // with default 7
        float asFloat;      // with default 7
        std::string text_;  // with default "d"
    };
    const Case cases[] = {
        {"5", 5, 5, 5.0f, "d"},
        {"-1", -1, 7, -1.0f, "d"},
        {"2147483648", 7, 2147483648u, 2147483648.0f, "d"},
        {"-2147483648", INT_MIN, 7, -2147483648.0f, "d"},
        {"4294967296", 7, 7, 4294967296.0f, "d"},
        {"2.9", 2, 2, 2.9f, "d"},
        {"1e308", 7, 7, 7.0f, "d"},
        {"true", 7, 7, 7.0f, "d"},
        {"\"12\"", 7, 7, 7.0f, "12"},
        {"null", 7, 7, 7.0f, "d"},
        {"[3]", 7, 7, 7.0f, "d"},
    };
    for (const Case& c : cases) {
        const Json::Value v = parsed(c.text);
        EXPECT_EQ(intOf(v, 7), c.asInt) << c.text;
        EXPECT_EQ(uintOf(v, 7), c.asUInt) << c.text;
        EXPECT_FLOAT_EQ(floatOf(v, 7), c.asFloat) << c.text;
        EXPECT_EQ(textOf(v, "d"), c.text_) << c.text;
    }
}

// A bounded read: the ends are inside, anything past them, of the wrong type or beyond the int
// range is the default.
TEST(JsonRead, BoundedIntsTakeTheDefaultOutsideTheirRange) {
    const std::pair<const char*, int> cases[] = {
        {"0", 0}, {"12", 12}, {"-1", 7}, {"13", 7}, {"2147483647", 7}, {"2147483648", 7},
        {"-2147483648", 7}, {"11.5", 11}, {"\"3\"", 7}, {"true", 7}, {"null", 7},
    };
    for (const auto& c : cases) {
        const Json::Value v = parsed(c.first);
        EXPECT_EQ(intIn(v, 0, 12, 7), c.second) << c.first;
        Json::Value o(Json::objectValue);
        o["m"] = v;
        EXPECT_EQ(IIn(o, "m", 0, 12, 7), c.second) << c.first;
    }
    EXPECT_EQ(IIn(parsed("{}"), "m", 0, 12, 7), 7);
    EXPECT_EQ(intIn(parsed("2147483647"), INT_MIN, INT_MAX, 7), INT_MAX);
}

TEST(JsonRead, MembersAndElements) {
    const Json::Value v = parsed(R"({"a": [10, "x", {"b": true}], "n": null})");
    EXPECT_TRUE(has(v, "n"));
    EXPECT_FALSE(has(v, "m"));
    EXPECT_EQ(array(v, "a"), &v["a"]);
    EXPECT_EQ(object(v, "a"), nullptr);
    EXPECT_EQ(intOf(at(field(v, "a"), 0)), 10);
    EXPECT_EQ(textOf(at(field(v, "a"), 1)), "x");
    EXPECT_TRUE(B(at(field(v, "a"), 2), "b"));
    EXPECT_TRUE(at(field(v, "a"), 3).isNull());
    EXPECT_TRUE(field(at(field(v, "a"), 0), "b").isNull());   // a member of a number
    EXPECT_EQ(keys(v), (std::vector<std::string>{"a", "n"}));
    EXPECT_TRUE(keys(field(v, "a")).empty());
}

}  // namespace
