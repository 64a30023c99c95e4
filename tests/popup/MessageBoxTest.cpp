// The message boxes: which button reaches which target and in what order with the close,
// touch dispatch from the press until the box is gone, the layouts before and after the
// resource download, the label forms, the three-button box, and the way back to the title.
#include "tests/popup/PopupFixture.h"

#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cPopupOkCancel2.h"
#include "Classes/popup/cPopupThreeBtn.h"

#include "engine/label/LabelTTF.h"
#include "engine/ui/ControlButton.h"

using namespace popuptest;

namespace {

// A callback that opens the next box on the same parent.
class Opener : public eng::Ref {
public:
    // The parent goes straight into show, so it has to be set before the box that calls this is
    // pressed.
    void open() { next = cPopupOk::show(parent, "next"); }
    eng::Node* parent = nullptr;
    // Stays null until open has run, which lets a test tell whether the callback came at all.
    cPopupOk* next = nullptr;
};

// Builds the smallest layout a box can load: a Layer of the given class with one unbound child
// named after the marker, and a short "exit" timeline. Two folders can then hold the same file
// name with different markers, and getChildByName on the finished box tells which copy was read.
// Text in extraChildren lands right behind the marker's closing brace, so it has to start with a
// comma.
std::string markedLayout(const char* cls, const char* marker, const char* extraChildren = "") {
    return std::string("{\"root\":{\"type\":\"Layer\",\"class\":\"") + cls +
           "\",\"children\":[{\"type\":\"Node\",\"name\":\"" + marker + "\",\"bind\":\"none\"}" + extraChildren +
           "]},\"timelines\":[{\"name\":\"exit\",\"duration\":0.1}]}";
}

// Adds the two waits these tests share: settle lets the box come in, and press taps a button and
// then waits for the box to go. A test that looks at the moment between press and close calls tap
// itself instead of press.
class MessageBoxTest : public PopupTest {
protected:
    // Presses a button of the box and lets the exit sequence run out.
    void press(eng::Node* box, const char* button) {
        // A fatal assertion leaves only the function it stands in, so after a failed tap press
        // returns early and the calling test still runs its remaining checks.
        ASSERT_TRUE(tap(box, button)) << button;
        // 0.3 seconds outlasts the 0.1 second "exit" timelines written in this file, so the
        // callback and the removal are both over when press returns.
        eng::test::stepSeconds(0.3f);
    }
    void settle() { eng::test::stepSeconds(0.3f); }
};

} // namespace

TEST_F(MessageBoxTest, OkRunsItsCallbackWhileStillAttachedThenCloses) {
    Recorder r;
    cPopupOk* box = cPopupOk::show(m_main, "Hello", &r, callfunc_selector(Recorder::onFirst));
    ASSERT_NE(box, nullptr);
    // Closing takes the box off its parent, and the checks after that still read it, so the test
    // holds a reference of its own until the release below.
    box->retain();
    // The recorder notes at each call whether this node still has its parent, so it must be set
    // before the tap.
    r.watched = box;
    EXPECT_EQ(box->getTag(), cPopupLayer::kTagPopup);
    EXPECT_EQ(box->getText(), "Hello");
    ASSERT_NE(box->GetButtonOk(), nullptr);
    EXPECT_EQ(box->GetButtonOk()->getTag(), cPopupOk::kTagButtonOk);
    settle();
    EXPECT_EQ(played("E_POPUP"), 1);
    // While the box is up its parent is not registered for touches at all; the same check turns
    // true again once the box has closed.
    EXPECT_FALSE(registration(m_main).present);

    ASSERT_TRUE(tap(box, "mOk"));
    EXPECT_FALSE(dispatcher()->isDispatchEvents());   // off from the press
    EXPECT_EQ(played("E_BUTTON_01"), 1);
    EXPECT_TRUE(r.calls.empty());                      // "exit" is still running
    settle();
    // An assertion that stops the test, because the next two checks read entry 0 of lists that are
    // empty when no call came.
    ASSERT_EQ(r.calls, std::vector<std::string>{"first"});
    EXPECT_TRUE(r.watchedAttached[0]);
    // Input is still off inside the callback, so nothing can be tapped until the close is
    // complete.
    EXPECT_FALSE(r.dispatchOn[0]);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_TRUE(dispatcher()->isDispatchEvents());
    EXPECT_TRUE(registration(m_main).present);
    box->release();

    // The second box has no callback pair; its OK must close it all the same.
    cPopupOk* plain = cPopupOk::show(m_main, "Just OK");
    plain->retain();
    settle();
    press(plain, "mOk");
    EXPECT_EQ(plain->getParent(), nullptr);
    plain->release();
}

TEST_F(MessageBoxTest, OkWithExitCommandOneGoesBackToTheTitleScene) {
    cPopupOk* box = cPopupOk::show(m_main, "Your session ended");
    // Set after show and before the press: the command is looked at when the box closes, and this
    // box has no callback that could lead to the title instead.
    box->setExitCommand(1);
    settle();
    press(box, "mOk");
    // One more frame gives the director the chance to make the new scene the running one before it
    // is asked for.
    eng::test::stepFrames(1);
    ASSERT_NE(eng::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_STREQ(eng::Director::getInstance()->getRunningScene()->getClassName(), "cCiScene");
}

TEST_F(MessageBoxTest, OkCancelReportsTheChosenButtonAfterClosing) {
    // Each row names the button to press, whether the Cancel pair has a target, and the calls
    // expected. The last row presses Cancel without a target and expects an empty list, while the
    // box still has to close.
    const struct {
        const char* button;
        bool cancelTarget;
        std::vector<std::string> calls;
    } rows[] = {{"mOk", true, {"first"}}, {"mCancel", true, {"second"}}, {"mCancel", false, {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.button) + (row.cancelTarget ? "" : " without a target"));
        Recorder r;
        // The Cancel selector is passed in every row and only the target varies, so the last row
        // shows that a null target alone is enough to suppress the call.
        cPopupOkCancel* box = cPopupOkCancel::show(m_main, &r, callfunc_selector(Recorder::onFirst),
                                                   row.cancelTarget ? &r : nullptr,
                                                   callfunc_selector(Recorder::onSecond), "Sure?");
        ASSERT_NE(box, nullptr);
        r.watched = box;
        box->retain();
        settle();
        press(box, row.button);
        EXPECT_EQ(r.calls, row.calls);
        // The body does not run for the row without calls. For the others it checks the opposite
        // of the OK box above, whose callback runs while the box is still attached.
        for (size_t i = 0; i < r.calls.size(); ++i)
            EXPECT_FALSE(r.watchedAttached[i]);   // closed first, so it may open the next box
        EXPECT_EQ(box->getParent(), nullptr);
        EXPECT_TRUE(dispatcher()->isDispatchEvents());
        EXPECT_TRUE(registration(m_main).present);
        box->release();
    }
}

// With input off after the first press the second tap could not arrive anyway. Turning dispatch
// back on takes that protection away, so the box itself has to ignore the second button.
TEST_F(MessageBoxTest, OkAndCancelNeverBothFire) {
    Recorder r;
    cPopupOkCancel* box = cPopupOkCancel::show(m_main, &r, callfunc_selector(Recorder::onFirst), &r,
                                               callfunc_selector(Recorder::onSecond), "Buy?");
    settle();
    ASSERT_TRUE(tap(box, "mOk"));
    dispatcher()->setDispatchEvents(true);   // something else turned input back on meanwhile
    // The result of this tap is not checked: whether the button takes the touch does not matter,
    // only that the recorder ends with the single call from OK.
    tap(box, "mCancel");
    settle();
    EXPECT_EQ(r.calls, std::vector<std::string>{"first"});
}

// The box is still attached when its callback opens the next box on the same parent; when the
// first one closes, what it took from the parent goes to the second, so nothing under it wakes.
TEST_F(MessageBoxTest, AnOkCallbackThatOpensTheNextBoxKeepsTheScreenBlocked) {
    Opener opener;
    opener.parent = m_main;
    cPopupOk* first = cPopupOk::show(m_main, "first", &opener, callfunc_selector(Opener::open));
    settle();
    // When this returns, the first box has run its callback and closed. The callback has put the
    // second box on m_main, so both were attached for a moment.
    press(first, "mOk");
    ASSERT_NE(opener.next, nullptr);
    EXPECT_EQ(opener.next->getParent(), m_main);
    EXPECT_FALSE(registration(m_main).present);
    // The counter is compared before and after a tap in the corner, so touches the parent received
    // earlier do not matter.
    const int before = m_main->touches;
    dispatcher()->tap(eng::Point(20, 780));   // a corner outside the box
    EXPECT_EQ(m_main->touches, before);
    // Only the last box gives the parent its registration back. If the first box had restored it,
    // or the second had found nothing to take over, one of the two registration checks would fail.
    press(opener.next, "mOk");
    EXPECT_TRUE(registration(m_main).present);
    EXPECT_TRUE(cPopupLayer::getAttachedPopups().empty());
}

// The press turns input off and the end of the exit normally turns it on again. Here the parent
// removes the box in between, so the removal itself has to restore input, or the whole screen
// would stay dead.
TEST_F(MessageBoxTest, TouchDispatchComesBackWhenTheParentRemovesTheBoxDuringItsExit) {
    Recorder r;
    cPopupOk* box = cPopupOk::show(m_main, "bye", &r, callfunc_selector(Recorder::onFirst));
    settle();
    ASSERT_TRUE(tap(box, "mOk"));
    EXPECT_FALSE(dispatcher()->isDispatchEvents());
    m_main->removeChild(box);
    // No frame is stepped between the removal and this check, so input must be back by the time
    // removeChild returns.
    EXPECT_TRUE(dispatcher()->isDispatchEvents());
    settle();
    // Time runs on past the end of the interrupted exit, to show that the callback is dropped for
    // good and does not arrive late.
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(MessageBoxTest, TwoLabelFormsEmptyLabelsThreeAndFourAndTheColourFormTintsOnlyTheSecond) {
    // The texts x3 and x4 and the colour 1,2,3 are marks: whatever the box fails to overwrite or
    // clear shows up as one of them. The file names the class cPopupOkCancel, yet the box made
    // from it has to report cPopupOkCancel2, as checked below.
    m_dir.write("result_ccb/okcancel2.ccbi",
                R"({"root":{"type":"Layer","class":"cPopupOkCancel","children":[
                  {"type":"LabelTTF","name":"mText","bind":"root","text":"x1","color":[1,2,3]},
                  {"type":"LabelTTF","name":"mText2","bind":"root","text":"x2","color":[1,2,3]},
                  {"type":"LabelTTF","name":"mText3","bind":"root","text":"x3"},
                  {"type":"LabelTTF","name":"mText4","bind":"root","text":"x4"},
                  {"type":"ControlButton","name":"mOk","bind":"none","size":[100,60],"position":[100,100],
                   "selector":"onOk","selectorTarget":"root"},
                  {"type":"ControlButton","name":"mCancel","bind":"none","size":[100,60],"position":[300,100],
                   "selector":"onNo","selectorTarget":"root"}]},
                  "timelines":[{"name":"exit","duration":0.1}]})");
    Recorder r;
    cPopupOkCancel2* two = cPopupOkCancel2::show(m_main, &r, callfunc_selector(Recorder::onFirst), &r,
                                                 callfunc_selector(Recorder::onSecond), "Title", "Detail");
    ASSERT_NE(two, nullptr);
    EXPECT_STREQ(two->getClassName(), "cPopupOkCancel2");
    EXPECT_EQ(two->getLabel(1)->getString(), "Title");
    EXPECT_EQ(two->getLabel(2)->getString(), "Detail");
    EXPECT_EQ(two->getLabel(3)->getString(), "");
    EXPECT_EQ(two->getLabel(4)->getString(), "");
    // Pressed without settle, since this layout has no timeline but "exit" and so nothing to wait
    // for.
    press(two, "mCancel");
    EXPECT_EQ(r.calls, std::vector<std::string>{"second"});

    // This form takes an OK pair only, followed by the two texts and a colour for the second.
    cPopupOkCancel2* tinted = cPopupOkCancel2::show(m_main, &r, callfunc_selector(Recorder::onFirst), "Title",
                                                    "Red line", eng::Color3B(200, 10, 10));
    ASSERT_NE(tinted, nullptr);
    tinted->retain();
    EXPECT_EQ(tinted->getLabel(2)->getColor(), eng::Color3B(200, 10, 10));
    EXPECT_EQ(tinted->getLabel(1)->getColor(), eng::Color3B(1, 2, 3));
    press(tinted, "mCancel");   // no Cancel pair: only closes
    // The list still holds the one entry from the first box, so the tinted box added nothing to
    // it.
    EXPECT_EQ(r.calls, std::vector<std::string>{"second"});
    EXPECT_EQ(tinted->getParent(), nullptr);
    tinted->release();
}

// One recorder serves both boxes, so the final list also proves the order: OK on the three-label
// box, then Cancel on the four-label one.
TEST_F(MessageBoxTest, ThreeAndFourLabelFormsFillTheirLabels) {
    Recorder r;
    cPopupOkCancel2* three = cPopupOkCancel2::show(m_main, &r, callfunc_selector(Recorder::onFirst), "a", "b", "c");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->getLabel(3)->getString(), "c");
    EXPECT_EQ(three->getLabel(4), nullptr);   // okcancel3 has no fourth label
    settle();
    press(three, "mOk");
    cPopupOkCancel2* four = cPopupOkCancel2::show_cancel(m_main, &r, callfunc_selector(Recorder::onFirst), &r,
                                                         callfunc_selector(Recorder::onSecond), "a", "b", "c", "d");
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->getLabel(4)->getString(), "d");
    settle();
    press(four, "mCancel");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"first", "second"}));
}

// The middle pair is null, so its button closes the box without a call, while the first and third
// pairs are real and would show up in the recorder if the wrong one fired.
TEST_F(MessageBoxTest, ThreeButtonBoxHidesItsThirdButtonAndAnEmptyPairOnlyCloses) {
    Recorder r;
    const char* layout = "result_ccb/popup_footstamp.ccbi";
    cPopupThreeBtn* box = cPopupThreeBtn::show(m_main, &r, callfunc_selector(Recorder::onFirst), nullptr, nullptr,
                                               &r, callfunc_selector(Recorder::onThird), "Out of lives", layout);
    ASSERT_NE(box, nullptr);
    box->retain();
    EXPECT_EQ(box->getText(), "Out of lives");
    box->setVisibleThirdButton(false);
    settle();
    // tap reports failure for a hidden button, so hiding it also stops it from being pressed.
    EXPECT_FALSE(tap(box, "mThird"));
    press(box, "mSecond");
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(box->getParent(), nullptr);
    box->release();

    // A fresh box from the same layout has its third button again: hiding applies to one box and
    // not to those opened later.
    cPopupThreeBtn* again = cPopupThreeBtn::show(m_main, &r, callfunc_selector(Recorder::onFirst), nullptr, nullptr,
                                                 &r, callfunc_selector(Recorder::onThird), "Out of lives", layout);
    r.watched = again;
    settle();
    press(again, "mThird");
    EXPECT_EQ(r.calls, std::vector<std::string>{"third"});
    EXPECT_FALSE(r.watchedAttached[0]);
    // With a layout that can't be found this box returns null, whereas the OK and OK/Cancel boxes
    // still come up without theirs.
    EXPECT_EQ(cPopupThreeBtn::show(m_main, &r, nullptr, nullptr, nullptr, nullptr, nullptr, "", "no/such.ccbi"),
              nullptr);
}

TEST_F(MessageBoxTest, BoxesComeFromTheTitleFolderUntilTheDownloadHasCompleted) {
    m_dir.write("title_eng/title_ccb/okpopup.ccbi", markedLayout("cPopupOk", "from-title"));
    m_dir.write("result_ccb/okpopup.ccbi", markedLayout("cPopupOk", "from-result"));
    m_dir.write("title_eng/title_ccb/okcancel.ccbi", markedLayout("cPopupOkCancel", "from-title"));
    m_dir.write("result_ccb/okcancel.ccbi", markedLayout("cPopupOkCancel", "from-result"));
    m_dir.write("title_eng/title_ccb/okcancel2.ccbi", markedLayout("cPopupOkCancel", "from-title"));
    m_dir.write("result_ccb/okcancel2.ccbi", markedLayout("cPopupOkCancel", "from-result"));
    // The flag is set before the boxes are made in each pass, because it decides the folder at the
    // moment a box loads its layout.
    for (bool downloaded : {false, true}) {
        SCOPED_TRACE(downloaded ? "after the download" : "before the download");
        g_Config.setResourceDownloadCompleted(downloaded);
        const char* expected = downloaded ? "from-result" : "from-title";
        cPopupOk* ok = cPopupOk::get(m_main, "t");
        ASSERT_NE(ok, nullptr);
        EXPECT_NE(ok->getChildByName(expected), nullptr);
        cPopupOkCancel* okCancel = cPopupOkCancel::create(m_main, nullptr, nullptr, nullptr, nullptr, "t");
        ASSERT_NE(okCancel, nullptr);
        EXPECT_NE(okCancel->getChildByName(expected), nullptr);
        // Both folders hold a copy of this layout too, so finding "from-result" in both passes
        // shows that the two-label box takes the result folder whatever the flag says.
        cPopupOkCancel2* two = cPopupOkCancel2::show(m_main, nullptr, nullptr, nullptr, nullptr, "a", "b");
        ASSERT_NE(two, nullptr);
        EXPECT_NE(two->getChildByName("from-result"), nullptr);
        cPopupLayer::close(two);
    }
}

TEST_F(MessageBoxTest, AMissingLayoutStillGivesABoxThatReportsItsButtonAndAWrongMemberIsReported) {
    // The only search path is a folder that was never made, so no layout is found and the box has
    // to provide its text and buttons itself.
    eng::FileUtils::getInstance()->setSearchPaths({m_dir.path() + "nothing/"});
    Recorder r;
    cPopupOk* box = cPopupOk::show(m_main, "No layout", &r, callfunc_selector(Recorder::onFirst));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "No layout");
    press(box, "mOk");
    EXPECT_EQ(r.calls, std::vector<std::string>{"first"});
    cPopupOkCancel* okCancel =
        cPopupOkCancel::show(m_main, &r, callfunc_selector(Recorder::onFirst), &r, callfunc_selector(Recorder::onSecond), "?");
    press(okCancel, "mCancel");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"first", "second"}));

    // The test's own folder comes first in the search order, so the layout written next wins over
    // the packaged one of the same name.
    eng::FileUtils::getInstance()->setSearchPaths({m_dir.path(), std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
    m_dir.write("result_ccb/okpopup.ccbi",
                R"({"root":{"type":"Layer","class":"cPopupOk","children":[{"type":"Sprite","name":"mText","bind":"root"}]}})");
    // The boxes above may have left records of their own; from here the history counts only what
    // the wrong member causes.
    eng::clearMessageBoxHistory();
    cPopupOk* wrong = cPopupOk::get(m_main, "still shown");
    ASSERT_NE(wrong, nullptr);
    ASSERT_EQ(eng::messageBoxHistory().size(), 1u);
    EXPECT_EQ(eng::messageBoxHistory()[0].title, "Assert error");
    // rfind with start position 0 can match only at the beginning, so this checks how the message
    // starts.
    EXPECT_EQ(eng::messageBoxHistory()[0].message.rfind("Classes/popup/cPopupOk function:", 0), 0u)
        << eng::messageBoxHistory()[0].message;
    EXPECT_EQ(wrong->getText(), "still shown");   // a plain label stands in for the wrong one
}
