// The bridge against a real JVM in this process (checked JNI on): text in both directions,
// every Java method of the library's list called by its name and signature, and the
// failure paths (no class yet, a missing method, a Java exception, a null answer).
#include "tests/support/Jvm.h"

#include "jni/VUMPJniFunHelper.h"
#include "jni/VUMPJniValueHelper.h"

#include "engine/base/Json.h"
#include "engine/director/GLView.h"
#include "engine/label/TextMeasure.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/jni/JniHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Class names go to the look-ups in JNI form, with slashes in place of dots. The look-up tests
// below use this class too, so its methods must keep the names and signatures spelled there.
const char* const kEcho = "com/quill/host/TestEcho";

// Sends the text to Java and brings the answer back, so both conversions run in one call. A fault
// in one direction that the other undoes would not show here, which is why codePoints has Java
// describe what it received.
std::string echo(const std::string& s) {
    return testjvm::callString(kEcho, "echo", "(Ljava/lang/String;)Ljava/lang/String;", &s);
}

std::string codePoints(const std::string& s) {
    return testjvm::callString(kEcho, "codePoints", "(Ljava/lang/String;)Ljava/lang/String;", &s);
}

// The arguments of the last call of that method, as JSON array text. Tests compare it literally,
// so spacing and number form count: an int 7 is [7], while a number sent as a string keeps its
// quotes.
std::string lastArgs(const std::string& method) {
    return testjvm::callString("com/quill/host/Scenario", "lastArgs", "(Ljava/lang/String;)Ljava/lang/String;",
                               &method);
}

// The "java" events of the drained host log, as "name sig".
std::vector<std::string> javaCalls() {
    // Reading drains the log, so each call returns just the events since the previous drain, in
    // order. A test that wants a fresh start can call this and drop the result.
    std::vector<std::string> out;
    for (const std::string& line : testjvm::drainHostLog()) {
        if (line.find("\"ev\":\"java\"") == std::string::npos) continue;
        // 10 and 7 are the lengths of the two search keys, so m and s point at the first character
        // of each value. A value ends at the next quote, which suits names and signatures because
        // they hold none. A line with method login and signature ()V gives "login ()V".
        size_t m = line.find("\"method\":\"") + 10;
        size_t s = line.find("\"sig\":\"") + 7;
        out.push_back(line.substr(m, line.find('"', m) - m) + " " + line.substr(s, line.find('"', s) - s));
    }
    return out;
}

// Gives each test an initialised bridge, an empty scenario, an empty log and no recorded boxes.
// The bridge and the box history outlive a test, so without this one test's leftovers would change
// the next one's counts.
class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        env = testjvm::env();
        ASSERT_NE(env, nullptr);
        // Reset comes first because the bridge may still be initialised from the test before, and
        // one test leaves it reset on purpose. The log is drained after the scenario is loaded, so
        // nothing recorded up to then is counted.
        VUMPJniFunHelper::Reset();
        VUMPJniFunHelper::Init(env);
        testjvm::loadScenario("{}");
        testjvm::drainHostLog();
        eng::clearMessageBoxHistory();
    }
    void TearDown() override {
        // Most JNI calls are not allowed while an exception is pending, so one left behind would
        // disturb whatever runs next on this thread.
        EXPECT_FALSE(env->ExceptionCheck());
        for (const std::string& w : testjvm::vmWarnings()) ADD_FAILURE() << "JVM: " << w;
    }
    JNIEnv* env = nullptr;
};

TEST_F(Bridge, TextSurvivesTheRoundTripThroughJava) {
    // The text with a NUL needs its length given (3 + 1 + 6 = 10), since a string built from the
    // bare literal would end at the NUL.
    const std::vector<std::string> texts = {
        "",
        "plain ASCII",
        "\xED\x95\x9C\xEA\xB8\x80 \xE3\x81\x8B\xE3\x81\xAA",         // Hangul and kana
        "Mimi \xF0\x9F\x90\xB1 and \xF0\x9F\x98\x80",                   // emoji outside the BMP
        std::string("nul\0inside", 10),                               // modified UTF-8 writes NUL as two bytes
        "\xEF\xBF\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF",                   // U+FFFF, U+E000, U+10FFFF
    };
    for (const std::string& t : texts) EXPECT_EQ(echo(t), t) << t;
}

std::string allScalarValuesAsUtf8() {
    std::string s;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        // Surrogates are not characters and have no UTF-8 form, so they are left out. Everything
        // else goes in by ascending value, starting with NUL.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::u16string one;
        if (cp < 0x10000) one.push_back(char16_t(cp));
        else {
            // Splits the value above 0xFFFF into two halves of ten bits. U+1F431 less 0x10000 is
            // 0xF431: the upper bits 0x3D give 0xD83D and the lower bits 0x31 give 0xDC31.
            one.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
            one.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
        s += eng::utf::utf16ToUtf8(one);
    }
    return s;
}

TEST_F(Bridge, EveryUnicodeCharacterCrossesInBothDirections) {
    const std::string all = allScalarValuesAsUtf8();
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on a failure, and
    // each is over four million bytes long.
    EXPECT_TRUE(echo(all) == all);
    EXPECT_TRUE(testjvm::callString(kEcho, "allScalarValues", "()Ljava/lang/String;", nullptr) == all);
}

TEST_F(Bridge, JavaSeesTheCodePointsOfUtf8Text) {
    EXPECT_EQ(codePoints("A\xF0\x9F\x90\xB1"), "U+0041 U+1F431");
    EXPECT_EQ(codePoints("\xF4\x8F\xBF\xBF"), "U+10FFFF");
    EXPECT_EQ(codePoints(std::string("\0", 1)), "U+0000");
}

TEST_F(Bridge, InvalidUtf8ReachesJavaAsReplacementCharacters) {
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    EXPECT_EQ(codePoints("a\xFF" "b"), "U+0061 U+FFFD U+0062");
    // A byte that cannot begin or continue a sequence is replaced by itself, so two bad bytes give
    // two marks. In the next case 0xA0 may not follow 0xED, so all six bytes are replaced singly.
    EXPECT_EQ(codePoints("\xC0\xAF"), "U+FFFD U+FFFD");               // overlong '/'
    EXPECT_EQ(codePoints("\xED\xA0\xBD\xED\xB8\x80"),                  // surrogates encoded one by one
              "U+FFFD U+FFFD U+FFFD U+FFFD U+FFFD U+FFFD");
    // These three bytes are a valid beginning of a four-byte character, so together they become
    // one mark, not three.
    EXPECT_EQ(codePoints("\xF0\x9F\x98"), "U+FFFD");                   // cut short
}

TEST_F(Bridge, JavaTextReachesCppAsUtf8) {
    jint cps[] = {0x1F600, 0x41, 0x10FFFF, 0xAC00};
    jintArray arr = env->NewIntArray(4);
    env->SetIntArrayRegion(arr, 0, 4, cps);
    eng::JniMethodInfo info;
    ASSERT_TRUE(eng::JniHelper::getStaticMethodInfo(info, kEcho, "fromCodePoints", "([I)Ljava/lang/String;"));
    auto s = static_cast<jstring>(env->CallStaticObjectMethod(info.classID, info.methodID, arr));
    ASSERT_FALSE(eng::JniHelper::checkException(env));
    // Starts with other text, so the comparison below also proves that the old content is
    // replaced.
    std::string text = "left alone?";
    VUMPJniValueHelper::GetString(env, s, text);
    EXPECT_EQ(text, "\xF0\x9F\x98\x80" "A" "\xF4\x8F\xBF\xBF" "\xEA\xB0\x80");
    env->DeleteLocalRef(s);
    env->DeleteLocalRef(arr);

    // A lone surrogate has no UTF-8 form.
    EXPECT_EQ(testjvm::callString(kEcho, "loneSurrogate", "()Ljava/lang/String;", nullptr), "a\xEF\xBF\xBD" "b");
    // A null string leaves the text as it was.
    text = "kept";
    // This differs from CallReturnString, which empties its output when Java answers null.
    VUMPJniValueHelper::GetString(env, nullptr, text);
    EXPECT_EQ(text, "kept");
}

TEST_F(Bridge, FailedLookUpsLeaveNoPendingException) {
    eng::JniMethodInfo info;
    // A JNI look-up that finds nothing leaves a Java exception pending, and the next look-up must
    // not run with it. The three failures are an unknown class, an unknown name, and a known name
    // with the wrong signature.
    EXPECT_FALSE(eng::JniHelper::getStaticMethodInfo(info, "com/quill/NoSuchClass", "x", "()V"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(eng::JniHelper::getStaticMethodInfo(info, kEcho, "noSuchMethod", "()V"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(eng::JniHelper::getStaticMethodInfo(info, kEcho, "echo", "(I)Ljava/lang/String;"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(eng::JniHelper::getStaticMethodInfo(info, kEcho, "echo", "(Ljava/lang/String;)Ljava/lang/String;"));
    EXPECT_EQ(info.env, env);
}

TEST_F(Bridge, EveryJavaMethodOfTheListIsCalledByItsNameAndSignature) {
    std::vector<std::string> expected;
    // The signature picks the overload of Call and the argument types. A method with a new
    // signature ends in the last branch and fails the test until a call form is added here.
    for (const sJavaMethod& m : VUMPJniFunHelper::JavaMethods()) {
        const std::string sig = m.signature;
        const std::string s1 = "one", s2 = "two", s3 = "three", s4 = "four";
        if (sig == "()V") VUMPJniFunHelper::Call(m.name);
        else if (sig == "(Ljava/lang/String;)V") VUMPJniFunHelper::Call(m.name, s1);
        else if (sig == "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")
            VUMPJniFunHelper::Call(m.name, s1, s2, s3, s4);
        else if (sig == "(Ljava/lang/String;IIII)V") VUMPJniFunHelper::Call(m.name, s1, 1, 2, 3, 4);
        else if (sig == "(IIIIIIII)V") VUMPJniFunHelper::Call(m.name, 1, 2, 3, 4, 5, 6, 7, 8);
        else if (sig == "(IIIIIIIIIIII)V") VUMPJniFunHelper::Call(m.name, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
        else if (sig == "(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")
            VUMPJniFunHelper::Call(m.name, int64_t(-5000000000LL), s1, s2, s3, s4);
        else if (sig == "(I)V") VUMPJniFunHelper::Call(m.name, 7);
        else if (sig == "()Z") VUMPJniFunHelper::CallReturnBool(m.name);
        else if (sig == "(Ljava/lang/String;)Z") VUMPJniFunHelper::CallReturnBool(m.name, s1);
        else if (sig == "()Ljava/lang/String;") {
            std::string out;
            VUMPJniFunHelper::CallReturnString(m.name, out);
        } else if (sig == "(Ljava/lang/String;FF)Ljava/lang/String;") {
            getStringWithEllipsisJni(s1, 200, 20);
        } else {
            ADD_FAILURE() << "no call form for " << m.name << " " << sig;
            // Nothing was called, so the method must not be expected in the log either.
            continue;
        }
        expected.push_back(std::string(m.name) + " " + sig);
    }
    EXPECT_EQ(javaCalls(), expected);
    EXPECT_TRUE(eng::messageBoxHistory().empty());
    // The arguments arrive in order and unchanged.
    EXPECT_EQ(lastArgs("registerTimeline"), "[-5000000000,\"one\",\"two\",\"three\",\"four\"]");
    EXPECT_EQ(lastArgs("addLoading"), "[1,2,3,4,5,6,7,8,9,10,11,12]");
    EXPECT_EQ(lastArgs("showWebView"), "[\"one\",1,2,3,4]");
    EXPECT_EQ(lastArgs("openTerms"), "[7]");
}

TEST_F(Bridge, NamesAreShortenedByTheAppsRealFontAndTheFixedCutOnlyStandsIn) {
    // Eighteen narrow letters fit 200 points at size 20 in a proportional font; twenty wide ones
    // do not. The engine's measure (11 points a Latin letter at size 20) treats both alike.
    const std::string narrow(18, 'i'), wide(20, 'W');
    // 18 letters at 11 points make 198, just inside 200. Twenty make 220, so the engine would cut
    // the wide text by count alone.
    EXPECT_EQ(eng::fitTextWithEllipsis(narrow, 200, 20), narrow);
    EXPECT_EQ(getStringWithEllipsisJni(narrow, 200, 20), narrow);
    const std::string cut = getStringWithEllipsisJni(wide, 200, 20);
    // The lines below subtract 3 from an unsigned size, which would wrap for a shorter text, so
    // the test stops here instead.
    ASSERT_GT(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_EQ(cut.substr(0, cut.size() - 3), std::string(cut.size() - 3, 'W'));
    EXPECT_NE(cut, eng::fitTextWithEllipsis(wide, 200, 20));   // measured, not counted
    // A character outside the BMP is never split.
    const std::string cats = "\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1";
    const std::string shortCats = getStringWithEllipsisJni(cats, 30, 20);
    EXPECT_EQ(shortCats.substr(shortCats.size() - 3), "...");
    // Each cat takes four bytes, so what remains before the dots must be a multiple of four. A
    // split character would leave a remainder.
    EXPECT_EQ((shortCats.size() - 3) % 4, 0u);
    const std::string args = lastArgs("getStringWithEllipsis");   // the width and size arrive as given
    EXPECT_EQ(args.substr(args.size() - 7), ",30,20]") << args;
    EXPECT_TRUE(eng::messageBoxHistory().empty());

    // An answer the app gave is kept: asked again, the same text does not cross into Java.
    javaCalls();
    // The log was emptied just before, so an empty log afterwards means the answer came from the
    // kept one.
    EXPECT_EQ(getStringWithEllipsisJni(wide, 200, 20), cut);
    EXPECT_TRUE(javaCalls().empty());

    // When the app fails, the engine's fixed-advance cut stands in, quietly, and is not kept.
    testjvm::loadScenario(R"({"throw": ["getStringWithEllipsis"]})");
    // Must be a text not asked before. The twenty-letter one already has a kept answer and would
    // never reach the failing method.
    const std::string other(21, 'W');
    EXPECT_EQ(getStringWithEllipsisJni(other, 200, 20), eng::fitTextWithEllipsis(other, 200, 20));
    EXPECT_EQ(getStringWithEllipsisJni(other, 200, 20), eng::fitTextWithEllipsis(other, 200, 20));
    EXPECT_EQ(javaCalls().size(), 2u);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(eng::messageBoxHistory().empty());
}

TEST_F(Bridge, ACallBeforeInitShowsTheAssertBoxAndCallsNothing) {
    VUMPJniFunHelper::Reset();
    VUMPJniFunHelper::Call("login");
    EXPECT_FALSE(VUMPJniFunHelper::CallReturnBool("isAlpha"));
    std::string out = "stale";
    VUMPJniFunHelper::CallReturnString("getGameServerUrl", out);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(javaCalls().empty());
    const auto& boxes = eng::messageBoxHistory();
    // Must stop the test on a mismatch, because boxes[1] is read below.
    ASSERT_EQ(boxes.size(), 3u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.title, "Assert error");
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(box.message.rfind("jni/VUMPJniFunHelper.cpp function:", 0), 0u) << box.message;
        EXPECT_NE(box.message.find(" line:"), std::string::npos);
    }
    EXPECT_NE(boxes[1].message.find("function:CallReturnBool"), std::string::npos);
}

TEST_F(Bridge, AMissingMethodIsSkippedWithTheBoxAndForThreeFormsALogLine) {
    eng::ScopedLogCapture log;
    VUMPJniFunHelper::Call("noSuchA");
    VUMPJniFunHelper::Call("noSuchB", std::string("x"));
    VUMPJniFunHelper::Call("noSuchC", std::string("x"), 1, 2, 3, 4);
    VUMPJniFunHelper::Call("noSuchD", 1);
    VUMPJniFunHelper::Call("noSuchE", "a", "b", "c", "d");
    EXPECT_FALSE(VUMPJniFunHelper::CallReturnBool("noSuchF"));
    // A right name with a wrong signature is missing too.
    VUMPJniFunHelper::Call("login", std::string("x"));
    // All seven calls show a box, whatever their form. The log line appears for no arguments, one
    // string, and a string with four ints, so the login call with one string has it too.
    EXPECT_EQ(eng::messageBoxHistory().size(), 7u);
    EXPECT_TRUE(log.contains("error call - noSuchA"));
    EXPECT_TRUE(log.contains("error call - noSuchB"));
    EXPECT_TRUE(log.contains("error call - noSuchC"));
    EXPECT_FALSE(log.contains("error call - noSuchD"));
    EXPECT_FALSE(log.contains("error call - noSuchE"));
    EXPECT_FALSE(log.contains("error call - noSuchF"));
    EXPECT_TRUE(log.contains("error call - login"));
    EXPECT_TRUE(javaCalls().empty());
}

TEST_F(Bridge, AJavaExceptionIsClearedAndCountsAsAFailedCall) {
    // The throw list holds method names, while hasToken is a scenario key with its own spelling.
    // It is true here, so the false result can come only from the exception.
    testjvm::loadScenario(R"({"hasToken": true, "throw": ["hasTocken", "getGameServerUrl", "openNotice"]})");
    EXPECT_FALSE(VUMPJniFunHelper::CallReturnBool("hasTocken"));
    EXPECT_FALSE(env->ExceptionCheck());
    std::string out = "stale";
    VUMPJniFunHelper::CallReturnString("getGameServerUrl", out);
    EXPECT_EQ(out, "");
    VUMPJniFunHelper::Call("openNotice");
    EXPECT_FALSE(env->ExceptionCheck());
    // The bridge goes on working.
    testjvm::loadScenario(R"({"hasToken": true})");
    EXPECT_TRUE(VUMPJniFunHelper::CallReturnBool("hasTocken"));
}

TEST_F(Bridge, ReturnedTextsAndNull) {
    // In the raw string the escapes reach the JSON parser as written. The pair stands for U+1F600,
    // expected below as four UTF-8 bytes.
    testjvm::loadScenario(R"({"gameServerUrl": "http://127.0.0.1:1234/\ud83d\ude00"})");
    std::string out;
    VUMPJniFunHelper::CallReturnString("getGameServerUrl", out);
    EXPECT_EQ(out, "http://127.0.0.1:1234/\xF0\x9F\x98\x80");
    testjvm::loadScenario(R"({"gameServerUrl": null})");
    out = "held text";
    VUMPJniFunHelper::CallReturnString("getGameServerUrl", out);
    EXPECT_EQ(out, "");
    EXPECT_EQ(javaCalls().size(), 2u);
}

TEST_F(Bridge, PlatformCallFunctionsAndTheirEmptyArgumentRules) {
    testjvm::loadScenario(R"({"installedApps": ["com.example.other"]})");
    // Empty arguments are turned away on the C++ side: the log stays empty, and the question
    // answers false.
    openUrl("");
    EXPECT_FALSE(isInstalledApp(""));
    excuteApp("");
    EXPECT_TRUE(javaCalls().empty());

    EXPECT_TRUE(isInstalledApp("com.example.other"));
    EXPECT_FALSE(isInstalledApp("com.example.none"));
    openUrl("http://127.0.0.1/notice");
    startAlram(3600, "title", "text \xF0\x9F\x90\xB1", "1");
    keepScreenOn();
    keepScreenOff();
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{
                               "isInstalledApp (Ljava/lang/String;)Z",
                               "isInstalledApp (Ljava/lang/String;)Z",
                               "openUrl (Ljava/lang/String;)V",
                               "startAlram (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                               "keepScreenOn ()V",
                               "keepScreenOff ()V",
                           }));
    // The delay is passed as a number but reaches Java as decimal text, hence the quotes around
    // 3600.
    EXPECT_EQ(lastArgs("startAlram"), "[\"3600\",\"title\",\"text \xF0\x9F\x90\xB1\",\"1\"]");
    EXPECT_EQ(lastArgs("openUrl"), "[\"http://127.0.0.1/notice\"]");
}

TEST_F(Bridge, JavaCallsAreLoggedWithTheirArgumentsAndSecretsMasked) {
    testjvm::loadScenario(R"({"token": "zlt1.cafe"})");
    struct Case { std::string sent, logged; };
    // Covers secret parameters in an address whatever their case, the scenario's own token inside
    // free text, and JSON fields at any depth. JSON is written anew without spaces, and an empty
    // secret stays empty. Text that is no address keeps its ?token= part.
    const Case cases[] = {
        {"http://127.0.0.1/notice?page=2", "http://127.0.0.1/notice?page=2"},
        {"http://127.0.0.1/x?access_token=abc&page=2&sid=9", "http://127.0.0.1/x?access_token=***&page=2&sid=***"},
        {"https://127.0.0.1/y?Session=abc", "https://127.0.0.1/y?Session=***"},
        {"see zlt1.cafe here", "see *** here"},
        {R"({"user": "u1", "refreshToken": "r-1", "inner": {"password": "p"}, "empty_token": ""})",
         R"({"user":"u1","refreshToken":"***","inner":{"password":"***"},"empty_token":""})"},
        {"not a url ?token=abc", "not a url ?token=abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        // The alarm's text is free text, taken as it comes (the browser call takes addresses only).
        startAlram(60, "title", c.sent, "1");
        // Exactly one line is expected, so the log has to be drained on every pass.
        std::vector<std::string> lines = testjvm::drainHostLog();
        ASSERT_EQ(lines.size(), 1u);
        Json::Value e;
        ASSERT_TRUE(eng::parseJson(lines[0], e)) << lines[0];
        ASSERT_EQ(e["args"].size(), 4u) << lines[0];
        EXPECT_EQ(e["args"][0].asString() + " " + e["args"][1].asString() + " " + e["args"][3].asString(), "60 title 1");
        EXPECT_EQ(e["args"][2].asString(), c.logged);
        Json::Value got;
        ASSERT_TRUE(eng::parseJson(lastArgs("startAlram"), got));
        EXPECT_EQ(got[2].asString(), c.sent) << "Java itself gets the text as sent";
    }
}

TEST_F(Bridge, OfferWallRectanglesAreInViewPixels) {
    // A 960 x 1600 frame shows the 480 x 800 design at scale 2 with no border.
    eng::GLView* view = eng::GLView::getInstance();
    view->setFrameSize(960, 1600);
    view->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::SHOW_ALL);
    openAdpopcornIgaw();
    // At scale 2 the first rectangle is 80 design units wide and centred: 400 + 160 / 2 = 480,
    // half of 960. The second lies 24 pixels inside it on every side: 400 + 24 = 424 and 160 - 48
    // = 112.
    EXPECT_EQ(lastArgs("openAdpopcornIgaw"), "[400,720,160,160,424,744,112,112]");
}

TEST_F(Bridge, AThreadOfItsOwnIsAttachedOnDemand) {
    testjvm::loadScenario(R"({"alpha": true})");
    // Both start with values the calls must change, so a thread that did nothing would fail the
    // test.
    bool alpha = false;
    std::string url = "stale";
    std::thread worker([&] {
        alpha = VUMPJniFunHelper::CallReturnBool("isAlpha");
        VUMPJniFunHelper::CallReturnString("getGameServerUrl", url);
    });
    worker.join();   // the thread detaches itself as it ends
    EXPECT_TRUE(alpha);
    EXPECT_EQ(url, "");
    EXPECT_EQ(javaCalls().size(), 2u);
}

TEST_F(Bridge, ManyCallsInOneNativeFrameLeakNoLocalReferences) {
    // This thread never returns to Java, so every reference left behind would pile up and
    // checked JNI would warn about the local reference capacity.
    for (int i = 0; i < 300; ++i) {
        // The three calls cover string arguments, a returned string and a returned bool. JNI
        // promises room for only 16 local references, so one left per round would soon pass that.
        VUMPJniFunHelper::Call("startAlram", "1", "2", "3", "4");
        std::string out;
        VUMPJniFunHelper::CallReturnString("getGameServerUrl", out);
        VUMPJniFunHelper::CallReturnBool("isInstalledApp", std::string("x"));
    }
    testjvm::drainHostLog();
    EXPECT_TRUE(testjvm::vmWarnings().empty());
}

} // namespace
