// Popups against the real Java stand-in in this process: what the host's session log records
// of popups (class, tag, visible texts), and the web-view calls reaching Java with their
// signatures, address and rectangle.
#include "tests/support/Jvm.h"
#include "tests/popup/PopupFixture.h"

#include "Classes/popup/cEulaLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cRequestingLayer.h"

#include "jni/VUMPJniFunHelper.h"

using namespace popuptest;

namespace {

// Draining empties the whole log, so lines of other kinds are lost as well: a test gets one call
// for what has happened so far, and a second call sees only what was logged since. The match is on
// raw text such as "ev":"popup", without parsing the line, so it depends on the log having no
// space after the colon.
std::vector<std::string> events(const char* kind) {
    std::vector<std::string> out;
    const std::string key = std::string("\"ev\":\"") + kind + "\"";
    for (const std::string& line : testjvm::drainHostLog())
        if (line.find(key) != std::string::npos) out.push_back(line);
    return out;
}

std::string lastArgs(const std::string& method) {
    return testjvm::callString("com/quill/host/Scenario", "lastArgs", "(Ljava/lang/String;)Ljava/lang/String;",
                               &method);
}

class PopupJvmTest : public PopupTest {
protected:
    // The JNI helper is bound to this process's JVM before the popup fixture sets up. The log is
    // drained last, so that lines written during setup do not count as a test's own events.
    void SetUp() override {
        JNIEnv* env = testjvm::env();
        ASSERT_NE(env, nullptr);
        VUMPJniFunHelper::Reset();
        VUMPJniFunHelper::Init(env);
        testjvm::loadScenario("{}");
        PopupTest::SetUp();
        cWebView::setSink(nullptr);   // the calls go to Java
        testjvm::drainHostLog();
    }
    void TearDown() override {
        PopupTest::TearDown();
        // Read after the base teardown, so a JVM warning raised while the popups are being taken
        // down fails the test too.
        for (const std::string& w : testjvm::vmWarnings()) ADD_FAILURE() << "JVM: " << w;
    }
};

} // namespace

TEST_F(PopupJvmTest, PopupsOnScreenAreLoggedWithClassTagAndTexts) {
    cPopupOk::show(m_main, "Not enough coins");
    cRequestingLayer::show(m_main, true, false);
    cHintLayer::show(m_main, "a toast is no popup");
    std::vector<std::string> popups = events("popup");
    // Three layers were shown but two events are expected, since the hint must leave no popup
    // line. The check is fatal because the lines below index both entries.
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_NE(popups[0].find("\"class\":\"cPopupOk\""), std::string::npos) << popups[0];
    EXPECT_NE(popups[0].find("\"tag\":99990"), std::string::npos);
    EXPECT_NE(popups[0].find("Not enough coins"), std::string::npos);
    EXPECT_NE(popups[1].find("\"class\":\"cRequestingLayer\""), std::string::npos) << popups[1];
    EXPECT_NE(popups[1].find("\"tag\":99993"), std::string::npos);
}

TEST_F(PopupJvmTest, TheWebPageReachesJavaWithItsAddressAndRectangle) {
    cEulaLayer* page = cEulaLayer::loadWebNotice(m_main, cEulaLayer::TYPE_WEB);
    ASSERT_NE(page, nullptr);
    page->setUrl("https://127.0.0.1/champion");
    m_main->addChild(page);
    eng::test::stepSeconds(0.3f);
    // Opening a box over the page and then closing it accounts for the middle two expected calls:
    // the web view is hidden while the box is up and shown again afterwards. Closing the page
    // itself gives the last one, removeWebView.
    cPopupOk* box = cPopupOk::show(m_main, "over the page");
    cPopupLayer::close(box);
    cPopupLayer::close(page);
    eng::test::stepFrames(1);

    std::vector<std::string> calls;
    for (const std::string& line : events("java")) {
        // The prefix "method":" is 10 characters long, so m is where the name starts and the next
        // quote ends it.
        const size_t m = line.find("\"method\":\"") + 10;
        calls.push_back(line.substr(m, line.find('"', m) - m));
    }
    const std::vector<std::string> expected = {"showNoticeView", "invisibleView", "visibleView", "removeWebView"};
    // At least four calls are needed before begin() + 4 may be formed. Calls after the fourth are
    // tolerated; the first four must match in order.
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4), expected);
    // The arguments are asked of the Java side, because events() has already emptied the log.
    EXPECT_EQ(lastArgs("showNoticeView"), "[\"https://127.0.0.1/champion\",29,167,418,470]");
    EXPECT_TRUE(eng::messageBoxHistory().empty());   // every method was found with its signature
}
