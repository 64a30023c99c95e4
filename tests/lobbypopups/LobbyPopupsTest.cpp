// The popups of the lobby's settings and rewards: the settings popup's switches, what it sends
// when it closes and its log-out and leave chains; the rank reward popups; the brag choice; the
// newcomer's guide over item selection.
#include "Classes/core/cResumeDelegate.h"
#include "Classes/layer/cItemSelectLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cBoastSelectLayer.h"
#include "Classes/popup/cCreditsLayer.h"
#include "Classes/popup/cDataUsageLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cRankBonusPopup.h"
#include "Classes/popup/cRankRewardInfoLayer.h"
#include "Classes/popup/cSettingLayer.h"
#include "Classes/tutorial/cLobbyTutorialLayer.h"
#include "Classes/data/cItemData.h"
#include "tests/lobby/LobbyFixture.h"

#include "engine/base/StorageWorker.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

using lobbytest::javaCount;
using lobbytest::parse;

// The last child of the kind directly under the parent, or nullptr.
template <class T>
T* childOf(eng::Node* parent) {
    // The loop does not stop at a match: a later child overwrites an earlier one, so with two
    // toasts under one parent the later one is returned. Nodes further down are not searched, and
    // a null parent skips the loop.
    T* found = nullptr;
    if (parent)
        for (eng::Node* child : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) found = t;
    return found;
}

// The tests start with a local user and two played rounds. Those about the newcomer's guide set
// their own round count before they enter, because the lobby decides on the guide from it.
class LobbyPopups : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        g_Kakao.onLocalUser(0, 200, 0, localUserJson());
        playedRounds(2);
    }
    // The entry's frames: the scene's, the one that frees the scene before, the ranking's rows',
    // the one that shows the lobby.
    cMainmenuLayer* enter(int mode = 0) {
        // The mode picks the panel the lobby opens on; the guide tests pass 2 for item selection.
        // The returned layer belongs to the running scene, so after resetEngine a test has to
        // enter again and drop the old pointer.
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(mode));
        eng::test::stepFrames(4);
        return g_MainmenuLayer;
    }
    // The settings popup opened from the main menu, its intro played.
    cSettingLayer* openSettings() {
        g_MainmenuLayer->onSetting(nullptr);
        eng::test::stepSeconds(0.3f);
        return childOf<cSettingLayer>(g_MainmenuLayer);
    }
    // onOk starts the closing and the 0.3 seconds let it finish. The popup is gone afterwards, so
    // a caller must not use its pointer again.
    static void closeSettings(cSettingLayer* popup) {
        popup->onOk(nullptr, 0);
        eng::test::stepSeconds(0.3f);
    }
    // The flag requests carry their value ("Y" or "N") as their tag.
    int flagRequests() const { return sentCount("Y") + sentCount("N"); }
    // The size check comes first because the subtraction is unsigned: a 3-character text with a
    // 5-character end would wrap to a huge offset instead of giving -2.
    static bool endsWith(const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
    // The start button did its work: a request went out or a box came up.
    bool startReacted(cMainmenuLayer* menu) const { return !sentTags().empty() || eng::test::topBox(menu).shown; }
    // This is the dispatcher's global switch, not one popup's state. If a closing popup left it
    // off, the whole lobby would stay deaf to touches.
    static bool touchesOn() { return eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents(); }
    // Counts the events recorded so far, so callers take a number before the action and compare
    // against it afterwards.
    static size_t audio(eng::AudioEvent::Kind kind) {
        return eng::SimpleAudioEngine::getInstance()->getEvents(kind).size();
    }
};

// --- the settings popup ---

TEST_F(LobbyPopups, SettingsShowTheStoredStateAndClosingUnchangedSendsNothing) {
    // The state is set before the lobby and the popup are built, since the test is about what the
    // popup reads when it opens.
    g_Setting.SetEffect(false);
    g_Kakao.getLocalUser().blockSave = true;
    cMainmenuLayer* menu = enter();
    cSettingLayer* popup = openSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->isOn(cSettingLayer::kSwitchBgm), g_Setting.IsBgm());
    EXPECT_FALSE(popup->isOn(cSettingLayer::kSwitchEffect));
    EXPECT_FALSE(popup->getSwitchSprite(cSettingLayer::kSwitchEffect)->isVisible());
    // The server flags are stored the other way round from the switches: blockSave is true, so the
    // begging switch shows off, while the unblocked message flag shows its switch on.
    EXPECT_FALSE(popup->isOn(cSettingLayer::kSwitchBegging));
    EXPECT_TRUE(popup->isOn(cSettingLayer::kSwitchKakao));
    EXPECT_TRUE(popup->getEveryNode()->isVisible());
    EXPECT_FALSE(popup->getRegionNode()->isVisible());
    // With the old file deleted, whatever is read back at the end must have been written by this
    // close.
    std::filesystem::remove(m_root + "setting.json");
    closeSettings(popup);
    EXPECT_EQ(childOf<cSettingLayer>(menu), nullptr);
    EXPECT_TRUE(touchesOn());
    EXPECT_EQ(flagRequests(), 0);
    // Closing saved the settings once, through the storage worker (the frame did not wait on it).
    EXPECT_FALSE(g_Setting.isSavePending());
    // The write happens on the worker, so it has to be drained before the file is read. A fresh
    // cSetting is used because g_Setting would show the value in memory whether or not it was
    // saved.
    eng::StorageWorker::get().flush();
    cSetting reread;
    reread.Load();
    EXPECT_FALSE(reread.IsEffect());
}

TEST_F(LobbyPopups, OnlyServerSwitchesThatNoLongerMatchTheirFlagAreSentOnClose) {
    struct Case {
        const char* name;
        int toggles;   // presses of the switch before closing
        int sent;
    };
    // Two presses bring the switch back to its flag, so closing sends 0 requests; one press leaves
    // them different and sends 1.
    const Case cases[] = {{"blockmessage", 2, 0}, {"blockmessage", 1, 1}, {"blocksave", 2, 0}, {"blocksave", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " x" + std::to_string(c.toggles));
        dropOpenRequests();
        // The baseline keeps requests from earlier cases out of this case's count.
        const int before = flagRequests();
        enter();
        cSettingLayer* popup = openSettings();
        ASSERT_NE(popup, nullptr);
        const bool message = std::string(c.name) == "blockmessage";
        for (int i = 0; i < c.toggles; ++i)
            message ? popup->onKakao(nullptr, 0) : popup->onBegging(nullptr, 0);
        closeSettings(popup);
        ASSERT_EQ(flagRequests() - before, c.sent);
        if (c.sent) {
            ASSERT_NE(lastSent("Y"), nullptr);
            // Both flags send their request under the tag "Y", so the end of the URL is what tells
            // them apart.
            EXPECT_TRUE(endsWith(lastSent("Y")->getUrl(), std::string("/") + c.name));
            // The press turned the switch off, which asks the server to block, hence "Y".
            EXPECT_EQ(paramsOf(lastSent("Y"))["block"].asString(), "Y");
            // The reply's request tag, not its payload, sets the flag.
            ASSERT_TRUE(answerGame("Y", 0, parse(R"({"block": "N"})")));
            EXPECT_TRUE(message ? g_Kakao.getLocalUser().blockMessage : g_Kakao.getLocalUser().blockSave);
            // The answer has just set one flag on the shared local user. Both are cleared so that
            // the next case starts with its switches on again.
            g_Kakao.getLocalUser().blockMessage = false;
            g_Kakao.getLocalUser().blockSave = false;
        }
        eng::test::resetEngine();
    }
}

TEST_F(LobbyPopups, AFailedFlagReplyShowsItsToastOnTheMainMenuAfterThePopupHasGone) {
    struct Case {
        const char* name;
        int result;
        bool toast;
    };
    // Result 500 gives a toast for both flags. Result 99 separates them: the message flag still
    // shows one, the save flag stays silent.
    const Case cases[] = {{"blockmessage", 500, true}, {"blockmessage", 99, true}, {"blocksave", 500, true},
                          {"blocksave", 99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.result));
        // The test owns the reference from new. At the end of the case the global is cleared
        // before the release, so it does not keep pointing at a freed delegate.
        cResumeDelegate* session = new cResumeDelegate();
        g_ResumeDelegate = session;
        cMainmenuLayer* menu = enter();
        cSettingLayer* popup = openSettings();
        std::string(c.name) == "blockmessage" ? popup->onKakao(nullptr, 0) : popup->onBegging(nullptr, 0);
        closeSettings(popup);
        // The popup has already closed when the reply arrives, so the toast is looked for on the
        // main menu.
        ASSERT_TRUE(answerGame("Y", c.result));
        cHintLayer* toast = childOf<cHintLayer>(menu);
        ASSERT_EQ(toast != nullptr, c.toast);
        if (toast) {
            EXPECT_EQ(toast->getResponseResult(), c.result);
            // The message flag has its own string for the failure, while the save flag's toast
            // reads "failed".
            EXPECT_EQ(toast->getText()->getString(),
                      std::string(c.name) == "blockmessage" ? VUMPString::Get(cSettingLayer::kTextBlockFailed) : "failed");
        }
        // A refused request leaves the flags as they were, although the switch had been pressed.
        EXPECT_FALSE(g_Kakao.getLocalUser().blockMessage);
        EXPECT_FALSE(g_Kakao.getLocalUser().blockSave);
        g_ResumeDelegate = nullptr;
        session->release();
        eng::test::resetEngine();
    }
}

TEST_F(LobbyPopups, MessagesBlockedOnThePlatformKeepTheSwitchOff) {
    // messageBlocked is the platform's own setting, separate from the blockMessage flag that the
    // switch sends to the server.
    g_Kakao.getLocalUser().messageBlocked = true;
    cMainmenuLayer* menu = enter();
    cSettingLayer* popup = openSettings();
    EXPECT_FALSE(popup->isOn(cSettingLayer::kSwitchKakao));
    // The press is answered with a box and the switch does not move, so closing finds nothing
    // changed and sends no request.
    popup->onKakao(nullptr, 0);
    EXPECT_FALSE(popup->isOn(cSettingLayer::kSwitchKakao));
    EXPECT_EQ(eng::test::topBox(menu).text, VUMPString::Get(cSettingLayer::kTextMessageBlocked));
    // The box is taken off the menu directly, so the settings popup can be closed without pressing
    // it.
    menu->removeChild(eng::test::topBoxNode(menu), true);
    closeSettings(popup);
    EXPECT_EQ(flagRequests(), 0);
}

TEST_F(LobbyPopups, TheMusicSwitchStopsAndStartsTheLobbyMusicAtOnce) {
    // Music is set on explicitly so that the first press is known to be a stop and the second a
    // start.
    g_Setting.SetBgm(true);
    enter();
    cSettingLayer* popup = openSettings();
    const size_t stops = audio(eng::AudioEvent::Kind::StopBackgroundMusic);
    const size_t plays = audio(eng::AudioEvent::Kind::PlayBackgroundMusic);
    // The setting and the player both change on the press itself; the popup is still open when
    // they are checked.
    popup->onBgm(nullptr, 0);
    EXPECT_FALSE(g_Setting.IsBgm());
    EXPECT_EQ(audio(eng::AudioEvent::Kind::StopBackgroundMusic), stops + 1);
    popup->onBgm(nullptr, 0);
    EXPECT_TRUE(g_Setting.IsBgm());
    EXPECT_EQ(audio(eng::AudioEvent::Kind::PlayBackgroundMusic), plays + 1);
    // The starting value of the effect switch is not fixed here, so the check is that switch and
    // setting agree, not which way they point.
    popup->onEffect(nullptr, 0);
    EXPECT_EQ(g_Setting.IsEffect(), popup->isOn(cSettingLayer::kSwitchEffect));
}

TEST_F(LobbyPopups, ThePublicProfileTakesTheServersAnswer) {
    struct Case {
        bool before;
        const char* detail;
        bool after;
    };
    // A reply without "on?" leaves the value that was asked for: from false the popup asks for "1"
    // and ends on. A boolean in the reply overrides it: asked for "1" but told false, it ends off,
    // and asked for "0" but told true, it stays on. The string "yes" in answer to "1" also ends
    // on.
    const Case cases[] = {{false, "{}", true}, {false, R"({"on?": false})", false}, {true, R"({"on?": true})", true},
                          {false, R"({"on?": "yes"})", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        g_Setting.setPublicProfile(c.before);
        enter();
        cSettingLayer* popup = openSettings();
        popup->onShowInfo(nullptr, 0);
        // This request goes out on the press, unlike the block flags, which wait for the popup to
        // close. It carries the opposite of the stored value.
        EXPECT_EQ(paramsOf(lastSent("every/showInfo"))["on"].asString(), c.before ? "0" : "1");
        ASSERT_TRUE(answerGame("every/showInfo", 0, parse(c.detail)));
        EXPECT_EQ(popup->isOn(cSettingLayer::kSwitchShowInfo), c.after);
        EXPECT_EQ(g_Setting.getPublicProfile(), c.after);
        eng::test::resetEngine();
    }
}

TEST_F(LobbyPopups, LeavingAsksTwiceAndReachesTheServerOnlyAfterThePlatform) {
    cMainmenuLayer* menu = enter();
    cSettingLayer* popup = openSettings();
    // Cancel on the first box, then on the second: nothing asked of anyone.
    popup->onBye(nullptr, 0);
    EXPECT_EQ(eng::test::topBox(menu).text, VUMPString::Get(cSettingLayer::kTextByeAsk));
    // pressBox takes true for OK and false for cancel.
    ASSERT_TRUE(eng::test::pressBox(menu, false));
    popup->onBye(nullptr, 0);
    // OK on the first box opens the second one, whose text differs, and the platform has still not
    // been called.
    ASSERT_TRUE(eng::test::pressBox(menu, true));
    EXPECT_EQ(eng::test::topBox(menu).text, VUMPString::Get(cSettingLayer::kTextByeReconfirm));
    ASSERT_TRUE(eng::test::pressBox(menu, false));
    EXPECT_EQ(javaCount("unregister"), 0);
    // Both OK: the platform is asked; its refusal is a toast on the popup and nothing is sent.
    popup->onBye(nullptr, 0);
    ASSERT_TRUE(eng::test::pressBox(menu, true));
    ASSERT_TRUE(eng::test::pressBox(menu, true));
    EXPECT_EQ(javaCount("unregister"), 1);
    // A non-zero first argument is a refusal. The settings popup is still open, so its toast
    // appears there and not on the menu.
    g_Kakao.onUnregister(1, 500, -1, "");
    ASSERT_NE(childOf<cHintLayer>(popup), nullptr);
    EXPECT_EQ(childOf<cHintLayer>(popup)->getText()->getString(), VUMPString::Get(cSettingLayer::kTextByeFailed));
    EXPECT_EQ(sentCount("delaccount"), 0);
    // Agreed: "delaccount", and its success goes back to the title scene.
    g_Kakao.onUnregister(0, 200, 0, "");
    // The agreement arrives without another press, so the popup must still be listening after the
    // refusal. The account request follows the platform's yes, not the player's.
    ASSERT_EQ(sentCount("delaccount"), 1);
    // Emptied so that the last entry can only be a scene entered after the server's reply.
    scenes.clear();
    ASSERT_TRUE(answerGame("delaccount", 0, parse("{}")));
    // The scene change needs the following frames to take effect.
    eng::test::stepFrames(2);
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "cCiScene");
}

TEST_F(LobbyPopups, LoggingOutAsksThenLeavesToTheTitleOrToastsARefusal) {
    cMainmenuLayer* menu = enter();
    cSettingLayer* popup = openSettings();
    // Logging out asks once, where leaving asks twice: a single OK already calls the platform.
    popup->onLogout(nullptr, 0);
    EXPECT_EQ(eng::test::topBox(menu).text, VUMPString::Get(cSettingLayer::kTextLogoutAsk));
    ASSERT_TRUE(eng::test::pressBox(menu, true));
    EXPECT_EQ(javaCount("logout"), 1);
    g_Kakao.onLogout(1, 500, -1, "");
    ASSERT_NE(childOf<cHintLayer>(popup), nullptr);
    EXPECT_EQ(childOf<cHintLayer>(popup)->getText()->getString(), VUMPString::Get(cSettingLayer::kTextLogoutFailed));
    scenes.clear();
    g_Kakao.onLogout(0, 200, 0, "");
    eng::test::stepFrames(2);
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "cCiScene");
    // Logging out ends at the same title scene as leaving, but must not ask the server to delete
    // the account.
    EXPECT_EQ(sentCount("delaccount"), 0);
}

TEST_F(LobbyPopups, BalancesAndDataUsageOpenFromTheSettings) {
    cMainmenuLayer* menu = enter();
    cSettingLayer* popup = openSettings();
    popup->onCredits(nullptr, 0);
    // The balances open from the reply and not from the press, and they are laid on the main menu,
    // not on the settings popup.
    ASSERT_TRUE(answerGame("linecredit", 0, parse(R"({"paid-cash": 120, "free-cash": 30})")));
    cCreditsLayer* credits = childOf<cCreditsLayer>(menu);
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->getCount(cCreditsLayer::kPaidCash), 120);
    // The reply names no free coins, and a missing entry counts as 0.
    EXPECT_EQ(credits->getCount(cCreditsLayer::kFreeCoin), 0);
    // Removed so that the failing request starts from a menu without the balances.
    menu->removeChild(credits, true);
    popup->onCredits(nullptr, 0);
    // A failed reply brings a toast carrying the result code in place of the balances.
    ASSERT_TRUE(answerGame("linecredit", 99));
    ASSERT_NE(childOf<cHintLayer>(menu), nullptr);
    EXPECT_EQ(childOf<cHintLayer>(menu)->getResponseResult(), 99);
    popup->on3Gdata(nullptr, 0);
    // The data usage popup hangs under the settings popup itself, unlike the balances.
    EXPECT_NE(childOf<cDataUsageLayer>(popup), nullptr);
}

TEST_F(LobbyPopups, TheHiddenButtonShowsTheUserIdForTheRestOfTheRun) {
    enter();
    cSettingLayer* popup = openSettings();
    EXPECT_TRUE(popup->getVersionNode()->isVisible());
    EXPECT_FALSE(popup->getVersionUserIdNode()->isVisible());
    auto* version = dynamic_cast<eng::LabelTTF*>(popup->getVersionNode()->findDescendantByTag(cSettingLayer::kTagVersion));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->getString(), g_Version);
    popup->onShowUserId(nullptr, 0);
    closeSettings(popup);
    // The first popup is gone, so this is a newly built one. It shows the id at once, which proves
    // that the choice is kept outside the popup.
    popup = openSettings();
    EXPECT_FALSE(popup->getVersionNode()->isVisible());
    EXPECT_TRUE(popup->getVersionUserIdNode()->isVisible());
    auto* id = dynamic_cast<eng::LabelTTF*>(popup->getVersionUserIdNode()->findDescendantByTag(cSettingLayer::kTagUserId));
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->getString(), "u-local");
}

// --- the rank reward popups ---

TEST_F(LobbyPopups, TheRankBonusAppliesANewBalanceOnlyWhenItDoesNotLowerTheCoins) {
    struct Case {
        unsigned coins, balance, after;
        int posts;
    };
    // Coins of 1000 with a balance of 3000 end at 3000. An equal balance still counts as applied
    // and posts once. Coins of 4000 stay at 4000 and nothing is posted, since 3000 would lower
    // them.
    const Case cases[] = {{1000, 3000, 3000, 1}, {3000, 3000, 3000, 1}, {4000, 3000, 4000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        cMainmenuLayer* menu = enter();
        int posts = 0;
        // A stack object that lives for one case, which is why it is taken off the notification
        // center before the case ends.
        struct Counter : eng::Ref {
            int* n;
            void on(eng::Ref*) { ++*n; }
        } counter;
        counter.n = &posts;
        eng::NotificationCenter::getInstance()->addObserver(&counter, callfuncO_selector(Counter::on), "changecash", nullptr);
        // The observer is already registered here and the third case expects 0 posts, so setting
        // the coins must not post by itself.
        g_Account.setCoin(c.coins);
        // show returns the popup without adding it to the menu. The coins must still be unchanged
        // at this point and change once the popup is on the menu and running.
        cRankBonusPopup* popup = cRankBonusPopup::show(menu, 2000, c.balance);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(g_Account.getCoin(), c.coins);   // nothing before it shows
        menu->addChild(popup);
        eng::test::stepSeconds(0.4f);
        EXPECT_EQ(g_Account.getCoin(), c.after);
        EXPECT_EQ(posts, c.posts);
        eng::NotificationCenter::getInstance()->removeObserver(&counter, "changecash");
        // OK: no touch anywhere until it has left.
        popup->onOk(nullptr, 0);
        // Checked before any frame runs: the press itself turns touches off.
        EXPECT_FALSE(touchesOn());
        eng::test::stepSeconds(0.3f);
        EXPECT_EQ(childOf<cRankBonusPopup>(menu), nullptr);
        EXPECT_TRUE(touchesOn());
        eng::test::resetEngine();
    }
}

TEST_F(LobbyPopups, TheRewardInformationClosesOnItsExitWithInputOn) {
    cMainmenuLayer* menu = enter();
    cRankRewardInfoLayer* info = cRankRewardInfoLayer::show(menu);
    ASSERT_NE(info, nullptr);
    menu->addChild(info);
    eng::test::stepSeconds(0.3f);
    info->onOk(nullptr, 0);
    // Unlike the rank bonus, this popup leaves touches on while it plays its exit.
    EXPECT_TRUE(touchesOn());
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(childOf<cRankRewardInfoLayer>(menu), nullptr);
}

// --- the brag choice ---

// The opener stands for the level-up popup: itself modal over the lobby.
struct Choices : cPopupLayer {
    int timeline = 0, message = 0;
    // Starts true so that the close button, which runs no callback, passes the same check as the
    // others.
    bool removedFirst = true;
    void onTimelineOk() {
        ++timeline;
        // Looked up at the moment of the callback: the choice must already have left the opener,
        // so that what the callback opens does not share the screen with it.
        removedFirst = childOf<cBoastSelectLayer>(this) == nullptr;
    }
    void onMessageOk() { ++message; }
};

TEST_F(LobbyPopups, TheBragChoiceRunsTheChosenCallbackOnceAfterClosing) {
    struct Case {
        const char* button;
        int timeline, message;
    };
    // The close button is the case where neither counter moves.
    const Case cases[] = {{"timeline", 1, 0}, {"message", 0, 1}, {"close", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        enter();
        auto* opener = new Choices();
        opener->init();
        // Handed to the autorelease pool, so after addChild the menu keeps the opener alive and
        // the test has nothing to release.
        opener->autorelease();
        g_MainmenuLayer->addChild(opener);
        cBoastSelectLayer* popup =
            cBoastSelectLayer::create(opener, opener, callfunc_selector(Choices::onTimelineOk), opener,
                                      callfunc_selector(Choices::onMessageOk));
        ASSERT_NE(popup, nullptr);
        opener->addChild(popup, 0);
        eng::test::stepSeconds(0.3f);
        // The tap goes through the dispatcher instead of calling the handler, so it also proves
        // that the choice gets its touches above an opener that is modal itself.
        ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(
            popup->findByPath(std::string("panel/") + c.button)));
        // Touches are off during the exit, so a second tap cannot choose again before the callback
        // has run.
        EXPECT_FALSE(touchesOn());
        eng::test::stepSeconds(0.3f);
        EXPECT_TRUE(touchesOn());
        EXPECT_EQ(childOf<cBoastSelectLayer>(opener), nullptr);
        EXPECT_EQ(opener->timeline, c.timeline);
        EXPECT_EQ(opener->message, c.message);
        EXPECT_TRUE(opener->removedFirst);
        eng::test::resetEngine();
    }
}

TEST_F(LobbyPopups, ABragChoiceTakenAwayWithItsOpenerCallsNothing) {
    enter();
    auto* opener = new Choices();
    // Not autoreleased here: the test keeps its own reference, because the counters are read after
    // the menu has dropped the opener. The release at the end gives it back.
    opener->init();
    g_MainmenuLayer->addChild(opener);
    cBoastSelectLayer* popup = cBoastSelectLayer::create(opener, opener, callfunc_selector(Choices::onTimelineOk), opener,
                                                         callfunc_selector(Choices::onMessageOk));
    opener->addChild(popup, 0);
    eng::test::stepSeconds(0.3f);
    popup->onTimeline(nullptr, 0);
    // The choice has been made but its exit is still playing when the opener is removed, so the
    // callback is pending at this moment.
    g_MainmenuLayer->removeChild(opener, true);
    eng::test::stepSeconds(0.3f);
    // The press had turned touches off. They must come back even though the exit was cut short.
    EXPECT_TRUE(touchesOn());
    EXPECT_EQ(opener->timeline + opener->message, 0);
    opener->release();
}

// --- the newcomer's guide over item selection ---

TEST_F(LobbyPopups, TheGuideTakesTheFirstTouchAndClosesWhenItEnds) {
    // No rounds played makes this player a newcomer; it has to be set before the lobby is entered
    // on item selection.
    playedRounds(0);
    cMainmenuLayer* menu = enter(2);
    cLobbyTutorialLayer* guide = childOf<cLobbyTutorialLayer>(menu);
    ASSERT_NE(guide, nullptr);
    EXPECT_NE(guide->getAnimationManager(), nullptr);
    // A touch on the start button reaches the guide, not the button.
    ASSERT_TRUE(eng::test::tapPath("main/mRoot/itemselect/mStart"));
    // This one tap also ends the guide, so the same tap repeated below lands on the button.
    EXPECT_EQ(childOf<cLobbyTutorialLayer>(menu), nullptr);
    EXPECT_FALSE(startReacted(menu));
    // Afterwards the panel's buttons work again; the guide comes once per panel.
    ASSERT_TRUE(eng::test::tapPath("main/mRoot/itemselect/mStart"));
    EXPECT_TRUE(startReacted(menu));
    // Leaves item selection and comes back. The round count is still 0, so what keeps the guide
    // away is that it has been shown.
    menu->setMode(1);
    menu->setMode(2);
    EXPECT_EQ(childOf<cLobbyTutorialLayer>(menu), nullptr);
}

// The grid reads the guide ahead once it has built the item screen, for a player who will be
// shown it; the screen's opening lays that one over it, and it closes as a guide read then does.
TEST_F(LobbyPopups, TheGuideReadBehindTheGridIsTheOneLaidOverTheScreen) {
    for (int rounds : {0, 20}) {
        SCOPED_TRACE(rounds);
        // Done at the top of the loop because the case with rounds leaves early through continue.
        eng::test::resetEngine();
        playedRounds(rounds);
        cMainmenuLayer* menu = enter(1);
        // The item screen is built over a number of frames that is not fixed, so the loop polls
        // for its widgets and gives up after 240.
        for (int i = 0; i < 240 && !(menu->getItemSelectLayer() && menu->getItemSelectLayer()->hasWidgets()); ++i)
            eng::test::stepFrames(1);
        cItemSelectLayer* screen = menu->getItemSelectLayer();
        ASSERT_NE(screen, nullptr);
        // The guide is read after the widgets are there, so it gets two more frames.
        eng::test::stepFrames(2);
        cLobbyTutorialLayer* ahead = screen->getPreparedGuide();
        // A player with 20 rounds will not be shown the guide, so nothing may be read ahead for
        // him.
        if (rounds > 0) {
            EXPECT_EQ(ahead, nullptr);
            continue;
        }
        ASSERT_NE(ahead, nullptr);
        // Read but not yet on stage: the screen holds the guide without a parent.
        EXPECT_EQ(ahead->getParent(), nullptr);
        menu->setMode(2);
        eng::test::stepFrames(1);
        // The same pointer shows that the prepared guide was used and no second one was read. The
        // screen gives it up in the same step, so it cannot be laid out twice.
        EXPECT_EQ(childOf<cLobbyTutorialLayer>(menu), ahead);
        EXPECT_EQ(screen->getPreparedGuide(), nullptr);
        ASSERT_TRUE(eng::test::tapPath("main/mRoot/itemselect/mStart"));
        EXPECT_EQ(childOf<cLobbyTutorialLayer>(menu), nullptr);
        EXPECT_FALSE(startReacted(menu));
    }
}

TEST_F(LobbyPopups, ACancelledTouchLeavesTheGuideAndTheBackKeyRemovesIt) {
    playedRounds(0);
    cMainmenuLayer* menu = enter(2);
    ASSERT_NE(childOf<cLobbyTutorialLayer>(menu), nullptr);
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    // A touch that begins, moves and is cancelled is not a tap, so it must not close the guide.
    touches->touchBegan(3, eng::Point(100, 100));
    touches->touchMoved(3, eng::Point(300, 500));
    touches->touchCancelled(3, eng::Point(300, 500));
    EXPECT_NE(childOf<cLobbyTutorialLayer>(menu), nullptr);
    // The guide takes the back key for itself: it goes away, and the lobby stays on item selection
    // instead of stepping back a panel.
    eng::Director::getInstance()->getKeypadDispatcher()->dispatchKeypadMSG(eng::KeypadDispatcher::kTypeBackClicked);
    EXPECT_EQ(childOf<cLobbyTutorialLayer>(menu), nullptr);
    EXPECT_EQ(menu->getMode(), 2);
    ASSERT_TRUE(eng::test::tapPath("main/mRoot/itemselect/mStart"));
    EXPECT_TRUE(startReacted(menu));
}

TEST_F(LobbyPopups, TheGuideWaitsInTheQueueAndStaysAwayWhileAPopupIsOpen) {
    playedRounds(0);
    // A box waiting in the queue: the guide joins the queue behind it.
    cMainmenuLayer* menu = enter(0);
    // Storing queues the box without showing it, which is enough to hold the guide back.
    menu->storePopup(cPopupOk::get(menu, "waiting"));
    menu->setMode(2);
    eng::test::stepFrames(2);
    EXPECT_EQ(childOf<cLobbyTutorialLayer>(menu), nullptr);
    // The two entries are the box and the guide behind it.
    EXPECT_EQ(menu->getStoredPopupCount(), 2u);
    menu->showStorePopup();
    // Closing the box brings up the next entry by itself; the test does not call showStorePopup
    // again.
    ASSERT_TRUE(eng::test::pressBox(menu, true));
    EXPECT_NE(childOf<cLobbyTutorialLayer>(menu), nullptr);
    eng::test::resetEngine();
    // A box open on the menu: no guide for this panel.
    g_Account.addMessage(0, "open");
    menu = enter(2);
    eng::test::stepSeconds(0.3f);
    EXPECT_TRUE(eng::test::topBox(menu).shown);
    ASSERT_TRUE(eng::test::pressBox(menu, true));
    EXPECT_EQ(childOf<cLobbyTutorialLayer>(menu), nullptr);
    // The guide was skipped and not queued, so closing the box leaves nothing that could bring it
    // up later.
    EXPECT_EQ(menu->getStoredPopupCount(), 0u);
}

} // namespace
