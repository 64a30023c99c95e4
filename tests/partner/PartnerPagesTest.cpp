// The partner pages: the partner game's banner (when the lobby queues it, its report and launch,
// the hide-for-today box), the bingo reward popup, the partner mission popups' kinds and their
// lobby messages, the coupon menu and the event page with its address, title and web view.
#include "Classes/core/AppDelegate.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cBingoEventLayer.h"
#include "Classes/popup/cCouponInput.h"
#include "Classes/popup/cCustomPopupLayer.h"
#include "Classes/popup/cFreeChargeLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cMissionEventPopup.h"
#include "tests/dailyevents/DailyEventsFixture.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/base/StorageWorker.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <cstdio>

namespace {

// Checks the partner banner, the reward and mission popups, the coupon menu and the event page
// from what they leave behind. Java calls are recorded in lobbytest::javaCalls, web view calls in
// web, and server requests wait for answerGame. Many handlers only start an exit and do their real
// work once it has played, so tests look right after the call and again after half a second. A
// popup that is still read after it may have closed is retained first and released at the end.
// Login data, g_Account and g_Setting decide what is shown and carry over between the cases of a
// loop.
const char* const kPartnerApp = "com.quillgames.dizidozedozur";
const char* const kQuelboApp = "com.quillgames.quelbo";

class Partner : public dailytest::DailyEvents {
protected:
    void SetUp() override {
        DailyEvents::SetUp();
        g_Config.setAppNames(kQuelboApp, kPartnerApp);
        session();
    }
    // Tells only whether the method is anywhere in the record, not when or how often. A check that
    // something has not been called must therefore come before the step that calls it.
    static bool called(const std::string& method) {
        const std::vector<std::string>& calls = lobbytest::javaCalls();
        return std::find(calls.begin(), calls.end(), method) != calls.end();
    }
    // The popup shown on the main menu, its opening played.
    template <class T>
    T* attach(T* popup) {
        // Also returns null when there is no lobby layer, so an assert on the result covers both.
        if (!popup || !g_MainmenuLayer) return nullptr;
        g_MainmenuLayer->addChild(popup);
        // Half a second lets the opening play, so that handlers are called on a popup at rest.
        eng::test::stepSeconds(0.5f);
        return popup;
    }
    // Writing these keys creates the "zadive" object in the login answer; its presence is what
    // makes the mission run. stage10 is always 0 here, so the cases vary only the other two.
    static void zadive(Json::Value& d, int stage1, int stage5) {
        d["zadive"]["stage1"] = stage1;
        d["zadive"]["stage5"] = stage5;
        d["zadive"]["stage10"] = 0;
    }
};

// --- the banner ---

TEST_F(Partner, TheBannerIsDueWhileTheMissionRunsUnclearedAndNotHiddenToday) {
    // The banner is due only if everything agrees: the mission is in the login data, neither
    // stage1 nor stage5 is at 2, and there is no hide mark. Each row after the first breaks just
    // one of these.
    struct Case {
        bool mission;
        int stage1, stage5;
        bool hidden;
        bool due;
    } const cases[] = {
        {true, 0, 0, false, true}, {false, 0, 0, false, false}, {true, 2, 0, false, false},
        {true, 0, 2, false, false}, {true, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mission << c.stage1 << c.stage5 << c.hidden);
        login([&](Json::Value& d) {
            // Without a mission the key is left out altogether, and that login must also clear the
            // mission which the previous one brought.
            if (c.mission) zadive(d, c.stage1, c.stage5);
        });
        // Written in both directions, because the mark lives in g_Setting and is not touched by a
        // new login.
        g_Setting.setTodayHideData_Client(cCustomPopupLayer::kHideTodayId, c.hidden, nullptr);
        EXPECT_EQ(cCustomPopupLayer::isBannerDue(), c.due);
    }
    // The tests show index 0, the banner, and index 1, the bingo reward. The numbers on either
    // side of them must be refused with null.
    EXPECT_EQ(cCustomPopupLayer::show(nullptr, 2), nullptr);
    EXPECT_EQ(cCustomPopupLayer::show(nullptr, -1), nullptr);
}

TEST_F(Partner, TheFirstEntryQueuesTheBannerAndALaterEntryDoesNot) {
    login([](Json::Value& d) { zadive(d, 0, 0); });
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first entry" : "later entry");
        // The flag is static and survives a change of scene, so it is set by hand to make each
        // entry count as a first or a later one.
        cMainmenuLayer::s_OnceFlag = first;
        eng::Director::getInstance()->replaceScene(cMainmenuScene::create(0));
        // A replaced scene takes over with a following frame, so g_MainmenuLayer is looked at only
        // after stepping.
        eng::test::stepFrames(2);
        ASSERT_NE(g_MainmenuLayer, nullptr);
        // The entry popups as they come up, each closed in turn.
        std::vector<std::string> seen;
        lobbytest::closeEntryPopups(&seen);
        // Counts the name instead of searching for it, so a banner queued twice would fail as
        // well.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "cCustomPopupLayer"), first ? 1 : 0);
    }
}

TEST_F(Partner, TheBannerReportsTheInstallStateAndLaunchesOnlyOnSuccess) {
    login([](Json::Value& d) { zadive(d, 0, 0); });
    enter();
    cCustomPopupLayer* banner = attach(cCustomPopupLayer::show(g_MainmenuLayer, 0));
    ASSERT_NE(banner, nullptr);
    // The launch at the end takes the scene down, and the test still holds this pointer until its
    // release.
    banner->retain();
    EXPECT_FALSE(banner->getAgree()->isVisible());
    banner->onButton1(nullptr, 0);
    EXPECT_TRUE(called("isInstalledApp"));
    ASSERT_EQ(openCount("zadive-banner"), 1);
    const Json::Value p = paramsOf(lastSent("zadive-banner"));
    // No Java side here: the partner game counts as absent.
    EXPECT_EQ(p["game-installed"].asString(), "N");
    EXPECT_EQ(p["banner-id"].asString(), "1");

    // A failure leaves the banner up for another try, with the error in a toast.
    ASSERT_TRUE(answerGame("zadive-banner", 500));
    eng::test::stepSeconds(0.5f);
    EXPECT_NE(banner->getParent(), nullptr);
    EXPECT_NE(lastChild<cHintLayer>(g_MainmenuLayer), nullptr);
    EXPECT_FALSE(called("excuteApp"));

    // Pressed again on the same banner: the failed request must not have used up the button.
    banner->onButton1(nullptr, 0);
    // The answer's detail is an empty object and not null; success needs no values from it.
    ASSERT_TRUE(answerGame("zadive-banner", 0, Json::Value(Json::objectValue)));
    EXPECT_TRUE(called("excuteApp"));
    // The end of the app is looked for one frame after the answer that started the launch.
    eng::test::stepFrames(1);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded()) << "the launch ends this app";
    banner->release();
}

// Follows the mark from memory to the disk: set at once, written at the end of the frame, and
// found by a separate settings object.
TEST_F(Partner, TheCheckBoxClosesTheBannerAndHidesItForTheDayAtOnce) {
    login([](Json::Value& d) { zadive(d, 0, 0); });
    g_Setting.LoadGamePlayData();   // the settings file is written once the game list is known
    enter();
    cCustomPopupLayer* banner = attach(cCustomPopupLayer::show(g_MainmenuLayer, 0));
    ASSERT_NE(banner, nullptr);
    banner->retain();
    const std::string file = eng::FileUtils::getInstance()->getWritablePath() + cSetting::getSettingFileName();
    // Removes a file saved earlier, so that finding none right after the tap proves the write was
    // put off.
    std::remove(file.c_str());
    banner->onCheckToday(nullptr, 0);
    EXPECT_TRUE(banner->getAgree()->isVisible());
    EXPECT_TRUE(g_Setting.isTodayHide_Client(cCustomPopupLayer::kHideTodayId));
    // The tap leaves the write to the storage worker at the frame's end: it does not wait on the disk.
    EXPECT_TRUE(g_Setting.isSavePending());
    EXPECT_FALSE(eng::FileUtils::getInstance()->isFileExist(file));
    eng::test::stepFrames(1);
    // The frame only hands the save to the worker. Waiting for the worker here keeps the read
    // below from running ahead of the write.
    eng::StorageWorker::get().flush();
    // Saved: the settings file read again holds the mark.
    cSetting reread;
    // Loads into an object of its own; g_Setting already has the mark in memory and would prove
    // nothing.
    reread.Load();
    EXPECT_TRUE(reread.isTodayHide_Client(cCustomPopupLayer::kHideTodayId));
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(banner->getParent(), nullptr);
    // The mission still runs uncleared, so only the hide mark can make the banner not due.
    EXPECT_FALSE(cCustomPopupLayer::isBannerDue());
    banner->release();
}

// --- the bingo reward ---

TEST_F(Partner, TheBingoRewardClaimsThenOpensTheBoardAndAFailureKeepsTheFlag) {
    enter();
    // A reference to the account's own record, so the checks below see what the server's answers
    // change.
    cAccount::sBingoEvent& bingo = g_Account.getBingoEvent();
    bingo.completions = 2;
    bingo.reward = true;
    cCustomPopupLayer* popup = attach(cCustomPopupLayer::show(g_MainmenuLayer, 1));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getText(), nullptr);
    // The text must carry the number of completions set above, 2.
    EXPECT_EQ(popup->getText()->getString(), VUMPString::Format(cCustomPopupLayer::kTextBingoReward, 2));

    popup->onBingoGetReward(nullptr, 0);
    EXPECT_EQ(paramsOf(lastSent("event"))["type"].asString(), "bingo");
    ASSERT_TRUE(answerGame("event", 7));
    eng::test::stepSeconds(0.5f);
    // After a refusal the reward can still be claimed: the flag is up, the popup stays, and the
    // board has not been opened.
    EXPECT_TRUE(bingo.isReward());
    EXPECT_NE(popup->getParent(), nullptr);
    EXPECT_EQ(lastChild<cBingoEventLayer>(g_MainmenuLayer), nullptr);

    popup->onBingoGetReward(nullptr, 0);
    ASSERT_TRUE(answerGame("event", 0, Json::Value(Json::objectValue)));
    // The flag falls with the answer itself, before the popup has left.
    EXPECT_FALSE(bingo.isReward());
    EXPECT_EQ(lastChild<cBingoEventLayer>(g_MainmenuLayer), nullptr) << "the board waits for the exit";
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(lastChild<cCustomPopupLayer>(g_MainmenuLayer), nullptr);
    EXPECT_NE(lastChild<cBingoEventLayer>(g_MainmenuLayer), nullptr);
}

// --- the partner mission popups ---

TEST_F(Partner, EachKindHasItsLayoutTextAndOneTimeFlags) {
    enter();
    cAccount::sMission& m = g_Account.GetMission();
    // This amount goes into string 11, which kinds 3 and 5 share.
    m.quelboBonus = 300;
    m.quelboBonusCash = false;
    m.rewardBonusTimeType = 5;   // none of the three: the text is hidden
    m.rewardedBonusTimeType = 2;
    struct Case {
        int kind;
        std::string text;   // empty: the layout's own text
        bool textShown;
        // The flags that the kind must have saved. They build up: kind 0 saves 1, kind 1 saves 1
        // and 2, kind 2 saves all three; the other kinds save none.
        std::vector<int> flags;
    } const cases[] = {
        {0, "", true, {1}},
        {1, "", true, {1, 2}},
        {2, "", true, {1, 2, 3}},
        {3, VUMPString::FormatMission(11, 300), true, {}},
        {4, "", false, {}},
        {5, VUMPString::FormatMission(11, 300), true, {}},
        {6, VUMPString::GetMissionString(10), true, {}},
        {7, VUMPString::GetMissionString(4), true, {}},
        {8, VUMPString::GetMissionString(5), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Fresh settings for each kind, otherwise the flags saved by kind 2 would still be set for
        // those that must save none.
        g_Setting = cSetting();
        cMissionEventPopup* popup = attach(cMissionEventPopup::showQuelbo(g_MainmenuLayer, c.kind));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getKind(), c.kind);
        ASSERT_NE(popup->getText(), nullptr);
        // Kind 4 is the one whose text is hidden, through the time type 5 set above.
        EXPECT_EQ(popup->getText()->isVisible(), c.textShown);
        if (!c.text.empty()) {
            EXPECT_EQ(popup->getText()->getString(), c.text);
        }
        // Each flag is checked both ways, so one saved too many fails just like a missing one. For
        // kind 1 that means 1 and 2 set and 3 not.
        for (int flag = 1; flag <= 3; ++flag)
            EXPECT_EQ(g_Setting.isSavedFlag(flag), std::count(c.flags.begin(), c.flags.end(), flag) == 1) << flag;
        cPopupLayer::close(popup);
    }
    // The numbers just outside the valid range 0 to 8 must give no popup.
    for (int kind : {-1, 9}) EXPECT_EQ(cMissionEventPopup::showQuelbo(g_MainmenuLayer, kind), nullptr) << kind;
}

// Covers both ends: how stored messages turn into queued popups, and what closing such a popup in
// the lobby leaves alone.
TEST_F(Partner, InTheLobbyAQuelboPopupComesFromItsMessageAndLeavesTheOthers) {
    enter();
    g_Account.addMessage(21, "");
    g_Account.addMessage(22, "");
    g_MainmenuLayer->exeStoredMessage();
    // Both messages leave the account's list and return as stored popups, so 0 is left on one side
    // and 2 are waiting on the other.
    EXPECT_EQ(g_Account.getLobbyMessageCount(), 0u);
    EXPECT_EQ(g_MainmenuLayer->getStoredPopupCount(), 2u);

    // Closed in the lobby, not over the round's HUD: no lobby message is taken.
    g_Account.addMessage(21, "");
    cMissionEventPopup* popup = attach(cMissionEventPopup::showQuelbo(g_MainmenuLayer, 7));
    ASSERT_NE(popup, nullptr);
    popup->onOk(nullptr, 0);
    EXPECT_FALSE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents()) << "off during its exit";
    eng::test::stepSeconds(0.5f);
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    // The message added before the popup was shown must still be there: closing in the lobby takes
    // none.
    EXPECT_EQ(g_Account.getLobbyMessageCount(), 1u);

    // The Quelbo button launches the Quelbo game once the popup has closed.
    popup = attach(cMissionEventPopup::showQuelbo(g_MainmenuLayer, 8));
    ASSERT_NE(popup, nullptr);
    popup->onQuelbo(nullptr, 0);
    // The press only starts the exit. A launch at this point would come while the popup is still
    // up, so it is expected after the step.
    EXPECT_FALSE(called("excuteApp"));
    eng::test::stepSeconds(0.5f);
    EXPECT_TRUE(called("excuteApp"));
}

// --- the coupon menu and the event pages ---

TEST_F(Partner, EachCouponButtonOpensItsPageAndOkNone) {
    enter();
    using Handler = void (cCouponInput::*)(eng::Ref*, unsigned int);
    // Member function pointers let one loop press every button. The page numbers do not follow the
    // button numbers: the second button opens page 4 and the fifth page 8. OK must leave kNoPage.
    const std::pair<Handler, int> buttons[] = {
        {&cCouponInput::onOk, cCouponInput::kNoPage}, {&cCouponInput::onCoupon1, 0}, {&cCouponInput::onCoupon2, 4},
        {&cCouponInput::onCoupon3, 5}, {&cCouponInput::onCoupon4, 6}, {&cCouponInput::onCoupon5, 8},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.second);
        cCouponInput* coupon = attach(cCouponInput::show(g_MainmenuLayer));
        ASSERT_NE(coupon, nullptr);
        EXPECT_EQ(coupon->getIndex(), cCouponInput::kNoPage) << "before any button";
        (coupon->*b.first)(nullptr, 0);
        eng::test::stepSeconds(0.5f);
        EXPECT_EQ(lastChild<cCouponInput>(g_MainmenuLayer), nullptr);
        // Looked up on the lobby layer, because the page becomes a child of the lobby and not of
        // the menu that asked for it.
        cFreeChargeLayer* page = lastChild<cFreeChargeLayer>(g_MainmenuLayer);
        if (b.second == cCouponInput::kNoPage) {
            EXPECT_EQ(page, nullptr);
            continue;
        }
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getType(), b.second);
        cPopupLayer::close(page);
    }
}

TEST_F(Partner, ThePageShowsOnlyItsTitle) {
    enter();
    for (int type = 0; type < cFreeChargeLayer::kPageTypes; ++type) {
        SCOPED_TRACE(type);
        // The page is not added to the lobby here: loading alone must settle which title is
        // visible.
        cFreeChargeLayer* page = cFreeChargeLayer::load(g_MainmenuLayer, type);
        ASSERT_NE(page, nullptr);
        // All four titles are in the layout for every type. The one named by kTitleTags must be
        // visible and the other three hidden.
        for (int tag = 1001; tag <= 1004; ++tag) {
            eng::Node* title = page->findDescendantByTag(tag);
            ASSERT_NE(title, nullptr) << tag;
            EXPECT_EQ(title->isVisible(), tag == cFreeChargeLayer::kTitleTags[type]) << tag;
        }
    }
}

// A plain TEST without the fixture, so the test itself resets g_Config at its start and again at
// its end.
TEST(PartnerAddress, EachTypeFillsItsQueryValuesEncodedAndALongOneIsRefused) {
    g_Config = cConfig();
    g_Config.setEventPageBase("");
    struct Case {
        int type;
        const char* address;
        bool keyboard;
    } const cases[] = {
        {0, "https://events.quillgames.com/coupon.html?userid=u%201%26x%3Dy", true},
        {1, "https://events.quillgames.com/freecharge.html", false},
        {2, "https://events.quillgames.com/offerwall.html?id=u%201%26x%3Dy", false},
        {3, "https://events.quillgames.com/friends.html?userid=u%201%26x%3Dy&nickname=M%C3%AEmi%23", false},
        {4, "https://events.quillgames.com/serial.html?userid=u%201%26x%3Dy", true},
        {5, "https://events.quillgames.com/present.html?userid=u%201%26x%3Dy", true},
        {6, "https://events.quillgames.com/season.html?userid=u%201%26x%3Dy", true},
        {7, "https://events.quillgames.com/season.html?userid=u%201%26x%3Dy", true},
        {8, "https://events.quillgames.com/partner.html?userid=u%201%26x%3Dy", true},
        {9, "", false},
        {-1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The user id holds a space, an ampersand and an equals sign on purpose. Unescaped, its
        // "&x=y" would be read as a second query value; encoded, it stays part of the id.
        EXPECT_EQ(cFreeChargeLayer::makeAddress(c.type, "u 1&x=y", "M\xC3\xAEmi#"), c.address);
        EXPECT_EQ(cFreeChargeLayer::IsKeyboardInputPage(c.type), c.keyboard);
    }
    // Exactly 255 characters go; one more is refused, not cut.
    const std::string head = "https://events.quillgames.com/coupon.html?userid=";
    // The padding is plain letters, which encoding leaves at one character each, so the address
    // comes to exactly 255.
    EXPECT_EQ(cFreeChargeLayer::makeAddress(0, std::string(255 - head.size(), 'a'), "").size(), 255u);
    // A cut address would carry a wrong user id, so one character too many yields an empty result.
    EXPECT_EQ(cFreeChargeLayer::makeAddress(0, std::string(256 - head.size(), 'a'), ""), "");
    // Rebased on the local server's pages, the query stays.
    g_Config.setEventPageBase("http://127.0.0.1:9/web/event/");
    EXPECT_EQ(cFreeChargeLayer::makeAddress(1, "u", ""), "http://127.0.0.1:9/web/event/freecharge.html");
    // Puts the default configuration back, as the changed base would otherwise reach the tests
    // that run after this one.
    g_Config = cConfig();
}

// Watches the order of web view calls against the popup's life: none during the opening, one to
// show it, one to remove it on back, and one on OK.
TEST_F(Partner, TheWebViewComesAfterTheOpeningTheBackKeyTakesOnlyItAndOkCloses) {
    g_Kakao.getLocalUser().userId = "u1";
    g_Config.setEventPageBase("");
    enter();
    // Drops what was recorded while entering the lobby, so the list can be compared as a whole
    // below.
    web.clear();
    cFreeChargeLayer* page = cFreeChargeLayer::load(g_MainmenuLayer, 4);
    ASSERT_NE(page, nullptr);
    // Retained because the page is still asked for its parent after it has closed.
    page->retain();
    g_MainmenuLayer->addChild(page);
    eng::test::stepFrames(2);
    EXPECT_TRUE(web.empty()) << "not over the frame before its opening ends";
    eng::test::stepSeconds(0.5f);
    // Type 4 is a page with keyboard input, hence the KeyInput variant of the call. Comparing the
    // whole list also proves that it was made only once.
    EXPECT_EQ(web, (std::vector<std::string>{"showWebViewKeyInput https://events.quillgames.com/serial.html?userid=u1"}));
    EXPECT_FALSE(g_MainmenuLayer->isBackKeyEnabled()) << "the lobby's back key would take the whole page";

    // Sent through the keypad dispatcher like a real key. With the lobby's own handling off, the
    // page gets it and gives up only the web view.
    eng::Director::getInstance()->getKeypadDispatcher()->dispatchKeypadMSG(eng::KeypadDispatcher::kTypeBackClicked);
    EXPECT_EQ(web.back(), "removeWebView ");
    EXPECT_NE(page->getParent(), nullptr) << "the frame stays";

    web.clear();
    page->onOk(nullptr, 0);
    // Back has already removed the web view, yet OK makes the call again before the page leaves,
    // and makes it exactly once.
    EXPECT_EQ(web, (std::vector<std::string>{"removeWebView "}));
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(page->getParent(), nullptr);
    // The lobby takes the back key again only when the page is gone.
    EXPECT_TRUE(g_MainmenuLayer->isBackKeyEnabled());
    page->release();
}

} // namespace
