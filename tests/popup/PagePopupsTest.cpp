// The page popups with a native web view (the lobby's page popup, the title banner) and the
// text pages (the lobby notice table, the title's scrolling text notice): web-view rectangles,
// addresses, hiding under popups opened above, the day marks, the scroll geometry.
#include "tests/popup/PopupFixture.h"

#include "Classes/popup/cEulaLayer.h"
#include "Classes/popup/cNoticePopupTable.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cTitleNoticeText.h"
#include "Classes/popup/cTitleNoticeWeb.h"

#include "Classes/core/cKakao.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/director/GLView.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"

#include <iterator>

using namespace popuptest;

namespace {

// Works on m_web, the list of calls the popups send to the native web view. Tests clear it to look
// at one step alone, then ask for a count, the latest call of one kind, or the whole sequence.
class PagePopupsTest : public PopupTest {
protected:
    // Long enough for the opening animation to end; web views and text tables appear only after
    // that.
    void intro() { eng::test::stepSeconds(0.3f); }
    // Adds the result of each comparison, which is 1 for a match and 0 otherwise.
    int count(const char* method) const {
        int n = 0;
        for (const WebCall& c : m_web) n += c.method == method;
        return n;
    }
    // Searches from the newest call back and gives null when there is none. The pointer leads into
    // m_web, so it must not be used after the list is cleared or grows.
    const WebCall* last(const char* method) const {
        for (auto it = m_web.rbegin(); it != m_web.rend(); ++it)
            if (it->method == method) return &*it;
        return nullptr;
    }
};

std::string lines(int lineFeeds) {
    std::string text;
    for (int i = 0; i < lineFeeds; ++i) text += "line " + std::to_string(i) + "\n";
    return text + "last line";
}

} // namespace

// --- the lobby page popup ---

TEST_F(PagePopupsTest, WebPageOpensOverItsFrameAfterTheIntroAtTheDeviceRectangle) {
    // 720 / 480 and 1200 / 800 are both 1.5, so the design fills the frame without borders and the
    // rectangle below is only scaled and turned upside down.
    eng::GLView::getInstance()->setFrameSize(720, 1200);
    eng::GLView::getInstance()->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::SHOW_ALL);
    cEulaLayer* page = cEulaLayer::loadWebNotice(m_main, cEulaLayer::TYPE_WEB);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsWeb());
    // loadWebNotice does not attach the page. The address is set before addChild, so that it is in
    // place when the intro ends and the view opens.
    page->setUrl("https://127.0.0.1/champion");
    m_main->addChild(page);
    EXPECT_EQ(count("showNoticeView"), 0);   // not before the intro has ended
    intro();
    const WebCall* open = last("showNoticeView");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->url, "https://127.0.0.1/champion");
    // (29, 163, 418, 470) at scale 1.5: y = (800 - 163 - 470) x 1.5 = 250.5, truncated.
    EXPECT_EQ(open->x, 43);
    // The x above is cut in the same way: 29 x 1.5 = 43.5 gives 43, where rounding would give 44.
    EXPECT_EQ(open->y, 250);
    // Width and height come out whole: 418 x 1.5 = 627 and 470 x 1.5 = 705.
    EXPECT_EQ(open->w, 627);
    EXPECT_EQ(open->h, 705);
    EXPECT_TRUE(page->isKeypadEnabled());
}

TEST_F(PagePopupsTest, WebPageAddressFallsBackToTheLobbyNoticeAndOnlyHttpGoesToJava) {
    // The rows cover an empty address, which is replaced by the lobby's own, a scheme in capitals,
    // which passes unchanged, foreign schemes, a scheme with no host, and a space or line feed
    // inside the address. Refused ones send nothing instead of falling back.
    const struct {
        const char* url;
        const char* sent;   // nullptr: nothing opens
    } rows[] = {
        {"", "https://127.0.0.1:9/lobby-notice"},
        {"http://127.0.0.1/page?a=1", "http://127.0.0.1/page?a=1"},
        {"HTTPS://127.0.0.1/x", "HTTPS://127.0.0.1/x"},
        {"javascript:alert(1)", nullptr},
        {"file:///data/data/app/setting.json", nullptr},
        {"intent://scan/#Intent;scheme=zxing;end", nullptr},
        {"https://", nullptr},
        {"https://host/with space", nullptr},
        {"https://host/\nnext", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        // Without this, a refused row would find the showNoticeView call of an earlier row and
        // fail.
        m_web.clear();
        cEulaLayer* page = cEulaLayer::loadWebNotice(m_main, cEulaLayer::TYPE_WEB);
        page->setUrl(row.url);
        m_main->addChild(page);
        intro();
        const WebCall* open = last("showNoticeView");
        if (row.sent) {
            ASSERT_NE(open, nullptr);
            EXPECT_EQ(open->url, row.sent);
        } else {
            EXPECT_EQ(open, nullptr);
        }
        cPopupLayer::close(page);
    }
    // The rule is also asked directly, without a page around it.
    EXPECT_TRUE(isWebAddress("https://example.com"));
    EXPECT_FALSE(isWebAddress("market://details?id=x"));

    // The browser calls follow the same rule (without a Java VM here, a call that goes out
    // shows the bridge's "Assert error" box; a refused one shows nothing).
    eng::clearMessageBoxHistory();
    openUrl("javascript:alert(1)");
    g_Kakao.openUrl("file:///sdcard/x.html");
    EXPECT_TRUE(eng::messageBoxHistory().empty());
    openUrl("https://127.0.0.1/help");
    g_Kakao.openUrl("https://127.0.0.1/help");
    // One box from each of the two calls, so both of them went out.
    EXPECT_EQ(eng::messageBoxHistory().size(), 2u);
}

// The page counts the popups opened after it. The native view is hidden when the count goes from 0
// to 1 and shown again when it falls back to 0; steps in between send nothing. A native view lies
// over everything the engine draws, so a popup above would otherwise be covered by it.
TEST_F(PagePopupsTest, WebPageHidesUnderPopupsOpenedAboveUntilTheLastOneCloses) {
    // Opened before the page is attached, so it lies below and must not be counted.
    cPopupOk* before = cPopupOk::show(m_main, "open before the page");
    cEulaLayer* page = cEulaLayer::loadWebNotice(m_main, cEulaLayer::TYPE_WEB);
    page->setUrl("https://127.0.0.1/p");
    m_main->addChild(page);
    intro();
    // Drops the opening call, so the lists compared below start with the first hide or show.
    m_web.clear();
    cPopupLayer::close(before);   // not above the page: no effect
    EXPECT_TRUE(m_web.empty());
    cPopupOk* first = cPopupOk::show(m_main, "one");
    EXPECT_EQ(webMethods(), std::vector<std::string>{"invisibleView"});
    cPopupOk* second = cPopupOk::show(m_main, "two");
    EXPECT_EQ(page->getPopupsAbove(), 2);
    cPopupLayer::close(second);
    // The count goes from 2 to 1 here, so the view stays hidden and the list is unchanged.
    EXPECT_EQ(webMethods(), std::vector<std::string>{"invisibleView"});
    cPopupLayer::close(first);
    EXPECT_EQ(webMethods(), (std::vector<std::string>{"invisibleView", "visibleView"}));
    EXPECT_EQ(page->getPopupsAbove(), 0);
}

// The removal call is sent three times in all: by the back key, by OK, and on destruction. The
// page does not skip it when the view is already gone.
TEST_F(PagePopupsTest, BackKeyRemovesOnlyThePageAndOkClosesTheFrame) {
    cEulaLayer* page = cEulaLayer::loadWebNotice(m_main, cEulaLayer::TYPE_WEB);
    page->setUrl("https://127.0.0.1/p");
    m_main->addChild(page);
    // Keeps the page alive after OK has closed it, so that its destruction falls exactly on the
    // release below and can be counted apart.
    page->retain();
    intro();
    m_web.clear();
    eng::Director::getInstance()->getKeypadDispatcher()->dispatchKeypadMSG(eng::KeypadDispatcher::kTypeBackClicked);
    EXPECT_EQ(webMethods(), std::vector<std::string>{"removeWebView"});
    // The back key takes away the web view alone; the frame with its OK button stays on the
    // parent.
    EXPECT_EQ(page->getParent(), m_main);
    ASSERT_TRUE(tap(page, "mOk"));
    EXPECT_EQ(count("removeWebView"), 2);
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(page->getParent(), nullptr);
    page->release();
    eng::test::stepFrames(1);
    EXPECT_EQ(count("removeWebView"), 3);   // once more when it is destroyed
}

TEST_F(PagePopupsTest, NoticePageShowsItsTitleNodesTickBoxAndTable) {
    cEulaLayer* page = cEulaLayer::loadNotice(m_main, "Welcome to the spring event!");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsType(cEulaLayer::TYPE_NOTICE));
    cNoticePopupTable* table = page->getTable();
    ASSERT_NE(table, nullptr);
    // Both nodes are first set the wrong way round, so the loop below passes only if attaching the
    // page sets their visibility itself.
    page->findDescendantByTag(1003)->setVisible(true);
    page->findDescendantByTag(1000)->setVisible(false);
    m_main->addChild(page);
    // Of the six tagged nodes, 1000 and 1001 are to be visible and 1002 to 1005 hidden.
    for (int tag = 1000; tag <= 1005; ++tag) EXPECT_EQ(page->findDescendantByTag(tag)->isVisible(), tag <= 1001) << tag;
    EXPECT_EQ(dynamic_cast<eng::LabelTTF*>(page->findByPath("mAgreeText"))->getString(), hideTodayText());
    EXPECT_FALSE(page->findByPath("mAgree")->isVisible());
    // The table waits for the intro just as the web view does, and OK hides it at once, before the
    // exit has run.
    EXPECT_FALSE(table->isVisible());
    intro();
    EXPECT_TRUE(table->isVisible());
    EXPECT_TRUE(m_web.empty());   // a text page has no web view

    // One line: one cell as tall as the text, at the top of the 422 x 468 table.
    EXPECT_EQ(table->getViewSize().width, 422);
    EXPECT_EQ(table->getViewSize().height, 468);
    EXPECT_EQ(table->getCellHeight(), static_cast<int>(table->getTextLabel()->getContentSize().height));
    // y grows upwards, so a cell shorter than the view has to be lifted to reach the top: a 20
    // high cell would sit at 468 - 20 = 448.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 468.0f - table->getCellHeight());
    EXPECT_FALSE(table->isBounceable());

    ASSERT_TRUE(tap(page, "mOk"));
    EXPECT_FALSE(table->isVisible());

    // 300 line feeds make a text far taller than the limit, so the cell height stops at
    // kMaxCellHeight.
    cNoticePopupTable* tall = cNoticePopupTable::create(lines(300));
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->getCellHeight(), cNoticePopupTable::kMaxCellHeight);
    // The offset is negative for a cell taller than the view: 468 - 2048 = -1580 pushes the lower
    // part out of sight and leaves the first lines showing.
    EXPECT_FLOAT_EQ(tall->getContentOffset().y, 468.0f - 2048.0f);   // opens at its beginning
    // Empty text gives no table, but the page itself is still made, so callers of getTable have to
    // expect null.
    EXPECT_EQ(cNoticePopupTable::create(""), nullptr);
    cEulaLayer* empty = cEulaLayer::loadNotice(m_main, "");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTable(), nullptr);
}

// The clock is pinned so that the day can change on demand. The mark is set on the web page and
// then read on text pages, which shows that both kinds use the same one.
TEST_F(PagePopupsTest, HideTodayTickCountsForTheDayItWasSetAndIsSharedByBothKinds) {
    pinClock(2014, 3, 15, 9);
    cEulaLayer* web = cEulaLayer::loadWebNotice(m_main, cEulaLayer::TYPE_WEB);
    web->setUrl("https://127.0.0.1/p");
    m_main->addChild(web);
    intro();
    ASSERT_TRUE(tap(web, "mAgreeBox"));
    EXPECT_TRUE(g_Setting.IsTodayNoneCheckNotice());
    EXPECT_TRUE(web->findByPath("mAgree")->isVisible());
    cPopupLayer::close(web);

    // Thirteen hours later but on the same date, so a new page comes up already ticked.
    pinClock(2014, 3, 15, 22);
    cEulaLayer* sameDay = cEulaLayer::loadNotice(m_main, "text");
    m_main->addChild(sameDay);
    EXPECT_TRUE(sameDay->findByPath("mAgree")->isVisible());
    cPopupLayer::close(sameDay);

    // Only 23 hours after the tick, yet the mark is void: the calendar date decides, not the time
    // elapsed.
    pinClock(2014, 3, 16, 8);
    cEulaLayer* nextDay = cEulaLayer::loadNotice(m_main, "text");
    m_main->addChild(nextDay);
    EXPECT_FALSE(nextDay->findByPath("mAgree")->isVisible());
    intro();
    ASSERT_TRUE(tap(nextDay, "mAgreeBox"));   // yesterday's mark does not count: ticking sets today's
    EXPECT_TRUE(g_Setting.IsTodayNoneCheckNotice());
    EXPECT_TRUE(nextDay->findByPath("mAgree")->isVisible());
    // A second tap on the same day takes the mark back, both in the settings and on the page.
    ASSERT_TRUE(tap(nextDay, "mAgreeBox"));
    EXPECT_FALSE(g_Setting.IsTodayNoneCheckNotice());
    EXPECT_FALSE(nextDay->findByPath("mAgree")->isVisible());
}

TEST_F(PagePopupsTest, AWrongOrMissingMemberShowsTheAssertBoxAndThePageGoesOn) {
    // Two members are there with the wrong type and two are left out, one report being expected
    // for each of the four.
    m_dir.write("title_eng/title_ccb/noticepopup.ccbi",
                R"({"root":{"type":"Layer","class":"cEulaLayer","children":[
                  {"type":"Sprite","name":"mAgreeText","bind":"root"},
                  {"type":"LabelTTF","name":"mOk","bind":"root"}]}})");
    cEulaLayer* page = cEulaLayer::loadNotice(m_main, "still shown");
    ASSERT_NE(page, nullptr);
    std::vector<std::string> messages;
    // This test does not clear the history, so the count of four also relies on it being empty at
    // the start.
    for (const eng::MessageBoxRecord& r : eng::messageBoxHistory()) {
        EXPECT_EQ(r.title, "Assert error");
        messages.push_back(r.message);
    }
    // The wrong types are reported first, in the order of the layout's children, and the absent
    // members after them. The checks below compare source positions inside cEulaLayer, so moving
    // those statements there means updating the expected texts here.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_NE(messages[0].find("Classes/popup/cEulaLayer"), std::string::npos);
    EXPECT_NE(messages[0].find("line:84"), std::string::npos);   // mAgreeText, wrong kind
    EXPECT_NE(messages[1].find("line:86"), std::string::npos);   // mOk, wrong kind
    EXPECT_NE(messages[2].find("line:85"), std::string::npos);   // mAgreeTextUnder, missing
    EXPECT_NE(messages[3].find("line:87"), std::string::npos);   // mAgree, missing
    m_main->addChild(page);   // no intro: the table shows at once
    ASSERT_NE(page->getTable(), nullptr);
    EXPECT_TRUE(page->getTable()->isVisible());
}

// --- the title's text notice ---

TEST_F(PagePopupsTest, TextNoticeGrowsOneLineForEachLineFeedBeyondTheFourteenth) {
    // The overflow is the number of line feeds less 14, and not below 0: lines(20) gives 6. A
    // trailing line feed counts as well, so lines(15) plus one more has 16 and gives 2.
    const struct {
        std::string text;
        int overflow;
    } rows[] = {
        {"no line feed at all", 0}, {lines(14), 0}, {lines(15), 1}, {lines(20), 6}, {lines(15) + "\n", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.overflow);
        cTitleNoticeText* notice = cTitleNoticeText::show(m_main, row.text);
        ASSERT_NE(notice, nullptr);
        // show only builds the notice; the caller attaches it.
        m_main->addChild(notice);
        EXPECT_EQ(notice->getBoxSize().width, 408);   // the label's size in the layout
        EXPECT_EQ(notice->getBoxSize().height, 480);
        EXPECT_EQ(notice->getOverflowLineCount(), row.overflow);
        // Each extra line adds 18 + 2.9 = 20.9, so 6 of them add 125.4.
        EXPECT_FLOAT_EQ(notice->getExtraHeight(), (18 + 2.9f) * row.overflow);
        eng::ScrollView* scroll = notice->getScrollView();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->getViewSize().height, 480);
        // Only the container grows, to 480 + 125.4 = 605.4 for six extra lines, while the visible
        // window keeps its 480.
        EXPECT_FLOAT_EQ(notice->getContainer()->getContentSize().height, 480 + notice->getExtraHeight());
        // With y growing upwards an offset of 0 would show the bottom of the text. Moving the
        // container down by the extra height, -125.4 for six lines, brings its beginning into
        // view.
        EXPECT_FLOAT_EQ(scroll->getContentOffset().y, -notice->getExtraHeight());   // the top shows first
        EXPECT_EQ(scroll->getDirection(), eng::kScrollViewDirectionVertical);
        EXPECT_EQ(notice->getScrollLabel()->getString(), row.text);
        cPopupLayer::close(notice);
    }
}

TEST_F(PagePopupsTest, TextNoticeTruncatesTheFontSizeAndShowsItsTextOnlyBetweenIntroAndOk) {
    // The font size has a fraction to show that it is cut before the line height is worked out.
    // The autoplay timeline serves as the intro; it and "exit" are both shorter than the 0.3
    // seconds the test waits.
    m_dir.write("title_eng/title_ccb/title_notice.ccbi",
                R"({"root":{"type":"Layer","class":"cTitleNoticeText","children":[
                  {"type":"LabelTTF","name":"mText","bind":"root","fontSize":18.6,"dimensions":[400,300],
                   "position":[36,250],"anchor":[0,0]},
                  {"type":"ControlButton","name":"mOk","bind":"none","size":[150,60],"position":[240,150],
                   "selector":"onOk","selectorTarget":"root"}]},
                  "timelines":[{"name":"Default Timeline","duration":0.2,"autoplay":true},
                               {"name":"exit","duration":0.15}]})");
    // Counts the touches that the notice lets through.
    Pad* below = Pad::create("below", false, 5, true);
    m_scene->addChild(below);
    cTitleNoticeText* notice = cTitleNoticeText::show(m_main, lines(16));
    ASSERT_NE(notice, nullptr);
    notice->retain();
    m_main->addChild(notice);
    // 16 line feeds are two too many. With the size cut to 18 that is 2 x (18 + 2.9) = 41.8; the
    // full 18.6 would give 43.
    EXPECT_FLOAT_EQ(notice->getExtraHeight(), 2 * 20.9f);
    EXPECT_EQ(played("E_POPUP"), 1);
    EXPECT_FALSE(notice->getScrollLabel()->isVisible());
    intro();
    EXPECT_TRUE(notice->getScrollLabel()->isVisible());

    // The notice claims touches on its whole text area (priority 1), nothing else.
    EXPECT_EQ(registration(notice), (Registration{true, false, 1, true}));
    // The text area runs from (36, 250) to (436, 550). (200, 500) lies inside and stays with the
    // notice, while (200, 100) is below it and reaches the pad.
    dispatcher()->tap(eng::Point(200, 500));
    EXPECT_EQ(below->touches, 0);
    dispatcher()->tap(eng::Point(200, 100));
    EXPECT_EQ(below->touches, 1);

    ASSERT_TRUE(tap(notice, "mOk"));
    // The text disappears at the press and not at the end of the exit, which is why this is
    // checked before any time passes.
    EXPECT_FALSE(notice->getScrollLabel()->isVisible());
    EXPECT_FALSE(dispatcher()->isDispatchEvents());
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(notice->getParent(), nullptr);
    EXPECT_TRUE(dispatcher()->isDispatchEvents());
    EXPECT_FALSE(registration(notice).present);
    notice->release();
}

// A patch in the storage root whose notice layout builds another popup (the OK box's file under
// the notice's name) would drop every text notice: the packaged layout is used instead, logged.
TEST_F(PagePopupsTest, APatchedNoticeLayoutOfAnotherClassGivesWayToThePackagedOne) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // The order sets the outcome: the store folder is asked first and answers with the wrong
    // layout, the test folder has no such file, and the packaged one comes last.
    files->setSearchPaths({m_dir.path() + "store/", m_dir.path(), std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
    // Copied through stream buffer iterators, which keep white space, so the stored file is the OK
    // box's layout byte for byte.
    std::ifstream okBox(std::string(ZUNK_SOURCE_DIR) + "/Resources/title_eng/title_ccb/okpopup.ccbi");
    m_dir.write("store/title_eng/title_ccb/title_notice.ccbi",
                std::string(std::istreambuf_iterator<char>(okBox), std::istreambuf_iterator<char>()));
    eng::ScopedLogCapture logs;
    // Shown twice because the notice must come up each time, while the log line may appear only
    // once.
    for (int shown = 0; shown < 2; ++shown) {
        cTitleNoticeText* notice = cTitleNoticeText::show(m_main, lines(3));
        ASSERT_NE(notice, nullptr);
        m_main->addChild(notice);
        ASSERT_NE(notice->getScrollLabel(), nullptr);
        EXPECT_EQ(notice->getScrollLabel()->getString(), lines(3));
        cPopupLayer::close(notice);
    }
    size_t told = 0;
    for (const std::string& line : logs.lines())
        if (line.find("title_notice.ccbi: the stored file builds cPopupOk, the packaged one cTitleNoticeText") !=
            std::string::npos)
            ++told;
    EXPECT_EQ(told, 1u);
}

// A notice without its text label or its OK could be neither read nor closed, and the connect
// sequence waits for it to close: such a layout gives no popup (a missing label also raises the
// assertion box), and the sequence goes on without it.
TEST_F(PagePopupsTest, ATitleNoticeLayoutWithoutItsTextOrItsOkGivesNoPopup) {
    // Text and tick are bound to members of the popup and the OK button is not. That is why
    // leaving out one of the first two raises the assertion box, and leaving out OK only writes to
    // the log.
    const std::string text = R"({"type":"LabelTTF","name":"mText","bind":"root","fontSize":18,"dimensions":[400,300]})";
    const std::string ok = R"({"type":"ControlButton","name":"mOk","bind":"none","size":[150,60],"selector":"onOk",
                              "selectorTarget":"root"})";
    const std::string tick = R"({"type":"Menu","children":[{"type":"MenuItemImage","name":"mNonTodayBox","bind":"none",
        "size":[200,56],"selector":"onNonToday","selectorTarget":"root",
        "children":[{"type":"Sprite","name":"mCheck","bind":"root"}]}]})";
    // Joins the children with commas and adds no timelines, so these popups have neither an intro
    // nor an exit animation.
    auto layout = [](const char* className, const std::vector<std::string>& children) {
        std::string list;
        for (const std::string& c : children) list += (list.empty() ? "" : ",") + c;
        return std::string(R"({"root":{"type":"Layer","class":")") + className + R"(","children":[)" + list + "]}}";
    };
    // Each kind of popup is tried whole, without its bound member and without its OK. The two
    // flags are separate because a refused popup does not always come with an assertion box.
    const struct {
        const char* what;
        const char* file;
        std::string layout;
        bool shown;
        bool asserted;
    } cases[] = {
        {"a whole notice", "title_notice.ccbi", layout("cTitleNoticeText", {text, ok}), true, false},
        {"a notice without its text", "title_notice.ccbi", layout("cTitleNoticeText", {ok}), false, true},
        {"a notice without its OK", "title_notice.ccbi", layout("cTitleNoticeText", {text}), false, false},
        {"a whole banner", "title_banner.ccbi", layout("cTitleNoticeImage", {tick, ok}), true, false},
        {"a banner without its tick", "title_banner.ccbi", layout("cTitleNoticeImage", {ok}), false, true},
        {"a banner without its OK", "title_banner.ccbi", layout("cTitleNoticeImage", {tick}), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_dir.write(std::string("title_eng/title_ccb/") + c.file, c.layout);
        // The same two file names are rewritten from case to case, so the file layer is told about
        // it before the next popup looks its layout up.
        eng::FileUtils::noteFilesChanged();
        // Cleared for each case, so that a box raised by one layout is not counted for the next.
        eng::clearMessageBoxHistory();
        eng::ScopedLogCapture logs;
        // The two show functions return unrelated pointer types, and the conditional needs one, so
        // both are cast to their common base.
        cPopupLayer* popup = std::string(c.file) == "title_notice.ccbi"
                                 ? static_cast<cPopupLayer*>(cTitleNoticeText::show(m_main, "a notice"))
                                 : static_cast<cPopupLayer*>(cTitleNoticeWeb::show(m_main, "https://127.0.0.1/b"));
        EXPECT_EQ(popup != nullptr, c.shown);
        EXPECT_EQ(!eng::messageBoxHistory().empty(), c.asserted);
        // Each refusal is logged, including the ones that also raise the assertion box.
        EXPECT_EQ(logs.contains("; not shown"), !c.shown);
        // A popup that did come up is closed here, so the next case does not start with it still
        // attached.
        if (popup) {
            m_main->addChild(popup);
            cPopupLayer::close(popup);
        }
    }
}

// --- the title banner ---

TEST_F(PagePopupsTest, BannerOpensItsWebViewAfterTheIntroWithInputOffUntilThen) {
    cTitleNoticeWeb* banner = cTitleNoticeWeb::show(m_main, "https://127.0.0.1/banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getTag(), cPopupLayer::kTagPopup);
    m_main->addChild(banner);
    // Input goes off when the banner is attached and returns once the intro is over; the text
    // notice above takes touches on its own area instead.
    EXPECT_FALSE(dispatcher()->isDispatchEvents());
    ASSERT_NE(banner->getCheck(), nullptr);
    EXPECT_FALSE(banner->getCheck()->isVisible());
    EXPECT_EQ(played("E_POPUP"), 0);
    intro();
    EXPECT_TRUE(dispatcher()->isDispatchEvents());
    const WebCall* open = last("showWebView");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->url, "https://127.0.0.1/banner");
    EXPECT_EQ(open->x, 29);
    // At scale 1 nothing but the direction of y changes: 800 less the lower edge at 122 and the
    // height of 640 leaves 38 from the top.
    EXPECT_EQ(open->y, 800 - 122 - 640);
    EXPECT_EQ(open->w, 420);
    EXPECT_EQ(open->h, 640);

    m_web.clear();
    cPopupOk* box = cPopupOk::show(m_main, "over the banner");
    cPopupOk* box2 = cPopupOk::show(m_main, "and another");
    // The lower box goes first this time. One popup is still above the banner, so the view stays
    // hidden: the number left counts, not which one closes.
    cPopupLayer::close(box);
    EXPECT_EQ(webMethods(), std::vector<std::string>{"invisibleView"});
    cPopupLayer::close(box2);
    EXPECT_EQ(webMethods(), (std::vector<std::string>{"invisibleView", "visibleView"}));
}

// The tick also closes the banner, with no OK needed. It removes the web view and turns input off
// at once, and sets the mark before the exit has run.
TEST_F(PagePopupsTest, BannerNotTodayHoldsForTheRestOfTheDayAndIsSaved) {
    pinClock(2014, 3, 15, 10);
    cTitleNoticeWeb* banner = cTitleNoticeWeb::show(m_main, "https://127.0.0.1/banner");
    banner->retain();
    m_main->addChild(banner);
    intro();
    // Also makes sure that the later search for showWebView can't find the call of this first
    // banner.
    m_web.clear();
    ASSERT_TRUE(tap(banner, "mNonTodayBox"));
    EXPECT_TRUE(banner->getCheck()->isVisible());
    EXPECT_EQ(webMethods(), std::vector<std::string>{"removeWebView"});
    EXPECT_FALSE(dispatcher()->isDispatchEvents());
    EXPECT_TRUE(g_Setting.IsNoTodayTitleBanner());
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(banner->getParent(), nullptr);
    EXPECT_TRUE(dispatcher()->isDispatchEvents());
    banner->release();

    // After a restart the same day the mark still counts; the next day it does not.
    g_Setting = cSetting();
    // The settings object was replaced by a new one just before, so a mark found after this can
    // only have come from storage.
    g_Setting.Load();
    pinClock(2014, 3, 15, 23);
    EXPECT_TRUE(g_Setting.IsNoTodayTitleBanner());
    // One hour after the last check, but on a new date, and the mark no longer counts.
    pinClock(2014, 3, 16, 0);
    EXPECT_FALSE(g_Setting.IsNoTodayTitleBanner());

    // A refused address still gives a banner, only without a web view. Input has to come back
    // after the intro all the same, or the title would stay blocked.
    cTitleNoticeWeb* bad = cTitleNoticeWeb::show(m_main, "javascript:void(0)");
    m_main->addChild(bad);
    intro();
    EXPECT_EQ(last("showWebView"), nullptr);
    EXPECT_TRUE(dispatcher()->isDispatchEvents());
}
