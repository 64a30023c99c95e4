// Conversions behind the Java bridge and the host log, without a VM.
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "host/native/engine/platform/jni/HostLog.h"
#include "engine/platform/jni/JniHelper.h"
#include "host/native/engine/platform/jni/HostNatives.h"
#include "engine/label/TextMeasure.h"
#include "engine/platform/MessageBox.h"
#include "jni/VUMPJniFunHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::utf::utf16ToUtf8;
using eng::utf::utf8ToUtf16;

// An encoder written apart from the one under test.
std::string encode(char32_t cp) {
    std::string s;
    // The lead byte carries the top bits and each later byte carries six more, so U+20AC becomes
    // E2 82 AC. Surrogates are not rejected here: they would get the three-byte form, so callers
    // must leave them out.
    if (cp < 0x80) s += char(cp);
    else if (cp < 0x800) { s += char(0xC0 | (cp >> 6)); s += char(0x80 | (cp & 63)); }
    else if (cp < 0x10000) { s += char(0xE0 | (cp >> 12)); s += char(0x80 | ((cp >> 6) & 63)); s += char(0x80 | (cp & 63)); }
    else {
        s += char(0xF0 | (cp >> 18)); s += char(0x80 | ((cp >> 12) & 63));
        s += char(0x80 | ((cp >> 6) & 63)); s += char(0x80 | (cp & 63));
    }
    return s;
}

TEST(JniText, EveryScalarValueSurvivesUtf8ToUtf16AndBack) {
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        // Surrogates are not scalar values. Their three-byte form is ill-formed UTF-8 and would
        // come back as replacement characters, so the round trip could not hold.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string s = encode(cp);
        std::u16string u = utf8ToUtf16(s);
        // Values from U+10000 up need a surrogate pair. ASSERT ends the test at the first bad
        // value instead of reporting up to a million of them.
        ASSERT_EQ(u.size(), cp < 0x10000 ? 1u : 2u) << std::hex << cp;
        ASSERT_EQ(utf16ToUtf8(u), s) << std::hex << cp;
    }
}

TEST(JniText, IllFormedUtf8BecomesOneReplacementPerMaximalPart) {
    struct Case { std::string in; std::u16string out; };
    // Bytes that begin a valid sequence are replaced together, so F0 9F 98 gives one U+FFFD. E0
    // cannot be followed by 80, so in E0 80 AF each byte gets its own. Literals are split after
    // some escapes because a hex escape would swallow a following "b" or "A" as another digit.
    const std::vector<Case> cases = {
        {"\x80", u"\uFFFD"},
        {"a\xFF" "b", u"a\uFFFDb"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                 // overlong
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},       // overlong, three bytes
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},       // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xF0\x9F\x98", u"\uFFFD"},                   // cut short at the end
        {"\xF0\x9F\x98" "A", u"\uFFFDA"},              // cut short before a character
        {"\xE2\x82", u"\uFFFD"},
        {std::string("\0", 1), std::u16string(1, u'\0')},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.in), c.out) << c.in;
}

TEST(JniText, UnpairedSurrogatesBecomeReplacementCharacters) {
    // The "b" after the lone high surrogate must survive and not be consumed as its missing half.
    EXPECT_EQ(utf16ToUtf8(u"a\xD83D" u"b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    // A proper pair is combined: 0x10000 + (0x3D << 10) + 0x200 = U+1F600, four bytes in UTF-8.
    EXPECT_EQ(utf16ToUtf8(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
}

TEST(HostLogText, QuotingAndSecretQueryValues) {
    EXPECT_EQ(eng::hostlog::quote("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
    struct Case { const char* in; const char* out; };
    // Only the value is masked; names, order and separators stay. Case is ignored (SID), and a
    // name need not match whole: "monkey" is masked, while "design" stays readable.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:8080/game/login", "http://127.0.0.1:8080/game/login"},
        {"http://h/p?a=1&access_token=xyz&b=2", "http://h/p?a=1&access_token=***&b=2"},
        {"http://h/p?sessionId=s1&SID=s2&apikey=k&key=k2&design=ok", "http://h/p?sessionId=***&SID=***&apikey=***&key=***&design=ok"},
        {"http://h/p?password=pw&signature=x&monkey=y", "http://h/p?password=***&signature=***&monkey=***"},
        {"http://h/p?flag&x=", "http://h/p?flag&x="},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::hostlog::redactUrl(c.in), c.out);
}

TEST(RendererPaths, NamePathsFindChildrenDescendantsAndTags) {
    eng::Director* director = eng::Director::getInstance();
    // The director is shared by the whole process, so the test starts from a reset one and resets
    // it again at the end.
    director->reset();
    eng::Scene* scene = eng::Scene::create();
    eng::Node* menu = eng::Node::create();
    menu->setName("menu");
    eng::Node* wrapper = eng::Node::create();      // unnamed level between the menu and the button
    eng::Node* ok = eng::Node::create();
    ok->setName("ok");
    eng::Node* popup = eng::Node::create();
    popup->setName("popup");
    scene->addChild(menu);
    menu->addChild(wrapper);
    wrapper->addChild(ok);
    // The third argument is the tag that the "#99992" path looks up.
    scene->addChild(popup, 10, 99992);
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);

    EXPECT_EQ(eng::findNodeByPath("menu"), menu);
    // A path step matches a descendant at any depth, so the unnamed wrapper needs no step of its
    // own.
    EXPECT_EQ(eng::findNodeByPath("menu/ok"), ok);
    EXPECT_EQ(eng::findNodeByPath("ok"), ok);
    EXPECT_EQ(eng::findNodeByPath("#99992"), popup);
    EXPECT_EQ(eng::findNodeByPath(""), scene);
    EXPECT_EQ(eng::findNodeByPath("menu/missing"), nullptr);
    // "ok" exists, but not below popup: each step searches only under the node found by the
    // previous one.
    EXPECT_EQ(eng::findNodeByPath("popup/ok"), nullptr);
    director->reset();
    EXPECT_EQ(eng::findNodeByPath("menu"), nullptr);
}

TEST(JniText, WithoutTheAppNamesAreCutByTheFixedAdvanceWithoutABox) {
    ASSERT_EQ(eng::JniHelper::getJavaVM(), nullptr);
    // The history outlives a single test, so it is emptied first for the final check to count only
    // boxes raised here.
    eng::clearMessageBoxHistory();
    // The expected text comes from the native fitting function, so this pins agreement between the
    // two and not a particular width.
    for (const std::string& name : {std::string("Mimi"), std::string(30, 'W'), std::string()})
        EXPECT_EQ(getStringWithEllipsisJni(name, 200, 20), eng::fitTextWithEllipsis(name, 200, 20)) << name;
    EXPECT_TRUE(eng::messageBoxHistory().empty());
}

} // namespace
