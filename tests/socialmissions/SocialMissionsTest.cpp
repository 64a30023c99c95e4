// The first-entry social missions: which of them the lobby's entry queues and in what order,
// the invite mission over the number of invitations, the invite notice's box, the wake-the-cat
// steps and time left, and the recommender's rows, choice, reply and pictures.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cItemData.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cMissionListInviteNoticePopup.h"
#include "Classes/popup/cMissionListInvitePopup.h"
#include "Classes/popup/cMissionWakeCatPopup.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel2.h"
#include "Classes/popup/cRecommenderLayer.h"
#include "tests/dailyevents/DailyEventsFixture.h"
#include "tests/support/TestPng.h"

#include "engine/ccb/CCBReader.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// These four are the class names closeEntryPopups() reports; entry lists are compared by these
// texts, so a renamed class has to be renamed here as well.
const char* const kWakeCat = "cMissionWakeCatPopup";
const char* const kNotice = "cMissionListInviteNoticePopup";
const char* const kInvite = "cMissionListInvitePopup";
const char* const kRecommender = "cRecommenderLayer";

// The popups switch touch dispatching off while their exit plays, so false right after a press and
// true after the wait shows that the closing ran to its end.
bool touchOn() { return eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents(); }

class SocialMissions : public dailytest::DailyEvents {
protected:
    // The tests tick the notice's box, and that choice is a saved setting. It is put back before
    // the base class tears down, so the next test sees the notice again.
    void TearDown() override {
        g_Setting.saveHideInviteNoticePopup(false);
        DailyEvents::TearDown();
    }
    // The wake-up event of a login reply: running with the count for secondsLeft (negative:
    // ended that long ago).
    static void wakeup(Json::Value& d, int count, long long secondsLeft) {
        // Taken from the engine's clock, which tests can advance, and not from the system time.
        // The end is a sum of signed 64-bit values, so secondsLeft = -10 gives an event that ended
        // ten seconds ago.
        const long long now = static_cast<long long>(eng::Clock::now());
        Json::Value w(Json::objectValue);
        w["count"] = count;
        w["now"] = static_cast<Json::Int64>(now);
        w["enddate"] = static_cast<Json::Int64>(now + secondsLeft);
        w["addcoin"] = 0;
        d["new-wakeup"] = w;
    }
    // Enters the lobby (as the first entry after a connect when first) and closes the entry
    // popups; the classes seen, in order.
    std::vector<std::string> entry(bool first) {
        // This flag is what tells a first entry after a connect from a later one, so it must be
        // set before the scene is created.
        cMainmenuLayer::s_OnceFlag = first;
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
        eng::test::stepFrames(2);
        std::vector<std::string> seen;
        lobbytest::closeEntryPopups(&seen);
        // The lobby sends requests of its own on entry; dropping them keeps them out of the counts
        // a test makes afterwards.
        dropOpenRequests();
        return seen;
    }
    // Keeps just the four popups of this file and their order. Everything else the lobby queues,
    // such as the attendance board, is left out, so the expected lists stay short.
    static std::vector<std::string> mine(const std::vector<std::string>& seen) {
        std::vector<std::string> out;
        for (const std::string& s : seen)
            if (s == kWakeCat || s == kNotice || s == kInvite || s == kRecommender) out.push_back(s);
        return out;
    }
    static std::string labelText(eng::Node* popup, const char* name) {
        eng::Node* n = popup ? popup->findDescendantByName(name) : nullptr;
        if (auto* t = dynamic_cast<eng::LabelTTF*>(n)) return t->getString();
        if (auto* b = dynamic_cast<eng::LabelBMFont*>(n)) return b->getString();
        return "<none>";
    }
    // False means hidden or absent. A test that expects false therefore does not prove that the
    // node exists.
    static bool shown(eng::Node* popup, const char* name) {
        eng::Node* n = popup ? popup->findDescendantByName(name) : nullptr;
        return n && n->isVisible();
    }
};

// --- the entry queue ---

TEST_F(SocialMissions, TheFirstEntryQueuesTheMissionsItsAccountCallsFor) {
    struct Case {
        const char* what;
        std::function<void(Json::Value&)> edit;
        bool hideNotice;
        std::vector<std::string> want;
    };
    // A running event with fewer than 150 wake-ups queues the cat popup and holds back the invite
    // popup. At 150 the cat popup is gone but the invite popup is still held back, so the notice
    // stands alone. Once the event has ended, or without one, notice and invite come together. The
    // invite popup stops at 300 invitations: 299 still queues it.
    const std::vector<Case> cases = {
        {"wake-up running", [](Json::Value& d) { wakeup(d, 1, 86400); }, false, {kWakeCat, kNotice}},
        {"149 wake-ups", [](Json::Value& d) { wakeup(d, 149, 86400); }, false, {kWakeCat, kNotice}},
        {"150 wake-ups", [](Json::Value& d) { wakeup(d, 150, 86400); }, false, {kNotice}},
        {"wake-up ended", [](Json::Value& d) { wakeup(d, 1, -10); }, false, {kNotice, kInvite}},
        {"no wake-up event", [](Json::Value& d) { d.removeMember("new-wakeup"); }, false, {kNotice, kInvite}},
        {"notice hidden", [](Json::Value& d) { d.removeMember("new-wakeup"); }, true, {kInvite}},
        {"299 invited", [](Json::Value& d) { d.removeMember("new-wakeup"); d["invites"] = 299; }, true, {kInvite}},
        {"300 invited", [](Json::Value& d) { d.removeMember("new-wakeup"); d["invites"] = 300; }, true, {}},
        {"a new user with friends",
         [](Json::Value& d) {
             d.removeMember("new-wakeup");
             d["newuser"] = true;
         },
         true, {kRecommender, kInvite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the fixture's usual login reply and changes only the keys it is
        // about.
        login([&](Json::Value& d) {
            c.edit(d);
        });
        g_Setting.saveHideInviteNoticePopup(c.hideNotice);
        const std::vector<std::string> seen = entry(true);
        EXPECT_EQ(mine(seen), c.want);
        // The wake-the-cat popup comes before the attendance board, the invite popups after it.
        auto at = [&](const char* name) { return std::find(seen.begin(), seen.end(), name) - seen.begin(); };
        // The position checks apply only when the attendance board was queued at all; at() returns
        // the list's size for a popup that was not seen, which is why each comparison is guarded
        // as well.
        if (std::find(seen.begin(), seen.end(), "cAttendenceEventLayer") != seen.end()) {
            if (at(kWakeCat) < static_cast<long>(seen.size())) {
                EXPECT_LT(at(kWakeCat), at("cAttendenceEventLayer"));
            }
            if (at(kNotice) < static_cast<long>(seen.size())) {
                EXPECT_GT(at(kNotice), at("cAttendenceEventLayer"));
            }
        }
        // A later entry after the same connect queues none of them.
        EXPECT_EQ(mine(entry(false)), std::vector<std::string>{});
    }
}

TEST_F(SocialMissions, ANewUserWithoutAppFriendsIsNotAskedForARecommender) {
    login([](Json::Value& d) { d["newuser"] = true; });
    // A new user alone would be asked, as the last case of the table above shows. Emptying the
    // list of app friends after the login leaves that as the only difference.
    g_Kakao.onFriends(0, 200, 0, R"({"app_friends_info": [], "friends_info": []})");
    const std::vector<std::string> seen = entry(true);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), kRecommender), 0);
}

// --- the invite mission and its notice ---

TEST_F(SocialMissions, TheInvitePopupFollowsTheNumberOfInvitations) {
    struct Case {
        uint32_t invites;
        int stamps;
        const char* title;   // which of the two layouts was read
        int character;
    };
    // Stamps come at 5, 10, 20, 30 and 40 invitations. 9 still has the one of 5 and 29 the three
    // of 20, so a step is never given early, and 300 shows no more than five. The layout and the
    // character both change at 30.
    const Case cases[] = {{0, 0, "Invite friends", 21},       {5, 1, "Invite friends", 21},
                          {9, 1, "Invite friends", 21},       {10, 2, "Invite friends", 21},
                          {20, 3, "Invite friends", 21},      {29, 3, "Invite friends", 21},
                          {30, 4, "Invite more friends", 44}, {40, 5, "Invite more friends", 44},
                          {300, 5, "Invite more friends", 44}};
    cMainmenuLayer* menu = enter();
    ASSERT_NE(menu, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invites);
        login([&](Json::Value& d) { d["invites"] = c.invites; });
        // Empties the cache of loaded files, so finding the character's file there further down
        // proves that this popup loaded it and not an earlier case.
        g_CCBIDataManager.purge();
        cMissionListInvitePopup* popup = cMissionListInvitePopup::show(menu);
        ASSERT_NE(popup, nullptr);
        menu->addChild(popup);
        EXPECT_EQ(labelText(popup, "mInviteCnt"), std::to_string(c.invites));
        EXPECT_EQ(labelText(popup, "title"), c.title);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(shown(popup, ("mStamp" + std::to_string(i + 1)).c_str()), i < c.stamps) << "stamp " << i + 1;
        // Checked apart from the node, because the choice by number and the file the catalogue
        // gives for it can go wrong independently.
        EXPECT_EQ(cMissionListInvitePopup::characterFor(c.invites), c.character);
        const std::string file = g_itemdata.getCharacterCCBI(static_cast<uint32_t>(c.character));
        EXPECT_NE(g_CCBIDataManager.get(file.c_str()), nullptr) << file;
        eng::Node* holder = popup->findDescendantByName("mCharacterNode3");
        const sCCBINode& character = popup->getCharacter();
        ASSERT_NE(character.node, nullptr);
        // The character must hang in the layout's holder, since position and scale below are
        // relative to that node.
        EXPECT_EQ(character.node->getParent(), holder);
        EXPECT_FLOAT_EQ(character.node->getPositionX(), -110.0f);
        EXPECT_FLOAT_EQ(character.node->getPositionY(), -238.0f);
        EXPECT_FLOAT_EQ(character.node->getScale(), 0.5f);
        EXPECT_TRUE(shown(popup, "mCharacterExplain"));
        EXPECT_FALSE(shown(popup, "mCharacterExplainNew"));
        // Shown again after leaving the scene, it holds one character, not two.
        popup->retain();
        // Removing and adding again runs the popup's leaving and entering a second time. The
        // retain() above keeps it alive in between, when the menu no longer holds it.
        menu->removeChild(popup, true);
        menu->addChild(popup);
        popup->release();
        // If entering added a character without clearing the former one, there would be two here,
        // drawn on top of each other.
        EXPECT_EQ(holder->getChildrenCount(), 1u);
        cPopupLayer::close(popup);
        eng::test::stepFrames(1);
    }
}

TEST_F(SocialMissions, TheInvitePopupClosesThroughItsExitWithTouchesOffMeanwhile) {
    cMainmenuLayer* menu = enter();
    cMissionListInvitePopup* popup = cMissionListInvitePopup::show(menu);
    ASSERT_NE(popup, nullptr);
    menu->addChild(popup);
    eng::test::stepSeconds(0.4f);
    // The handler is called directly with a null sender, so it must not rely on the button that
    // was pressed.
    popup->onOk(nullptr, 0);
    EXPECT_FALSE(touchOn());
    // The popup stays attached while its exit plays. Removing it at once would cut the animation
    // short.
    EXPECT_EQ(popup->getParent(), menu);
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(lobbytest::shownEntryPopup(), nullptr);
    EXPECT_TRUE(touchOn());
}

TEST_F(SocialMissions, TheNoticeBoxFlipsTheSavedFlagAndTheButtonsOnlyClose) {
    cMainmenuLayer* menu = enter();
    for (bool no : {false, true}) {
        SCOPED_TRACE(no ? "No" : "OK");
        // The round before ends with the flag set, so it is cleared here; otherwise the first tick
        // of this round would switch it off instead of on.
        g_Setting.saveHideInviteNoticePopup(false);
        cMissionListInviteNoticePopup* popup = cMissionListInviteNoticePopup::show(menu);
        ASSERT_NE(popup, nullptr);
        menu->addChild(popup);
        ASSERT_NE(popup->getAgree(), nullptr);
        eng::test::stepSeconds(0.4f);
        popup->onNonToday(nullptr);
        // The flag is saved with the tick itself, before either button is pressed, and the mark
        // has to follow it.
        EXPECT_TRUE(g_Setting.isHideInviteNoticePopup());
        EXPECT_TRUE(popup->getAgree()->isVisible());
        popup->onNonToday(nullptr);   // ticked twice: off again
        EXPECT_FALSE(g_Setting.isHideInviteNoticePopup());
        EXPECT_FALSE(popup->getAgree()->isVisible());
        // A third tick leaves the flag on before the popup is closed, so the last check of the
        // round can show that neither No nor OK changes it back.
        popup->onNonToday(nullptr);
        if (no)
            popup->onNo(nullptr, 0);
        else
            popup->onOk(nullptr, 0);
        EXPECT_EQ(popup->getParent(), menu);   // its "Exit" plays first
        eng::test::stepSeconds(0.4f);
        EXPECT_EQ(lobbytest::shownEntryPopup(), nullptr);
        EXPECT_TRUE(touchOn());
        EXPECT_TRUE(g_Setting.isHideInviteNoticePopup());
    }
    // The flag holds at the next connect: the notice is not queued.
    login([](Json::Value& d) { d.removeMember("new-wakeup"); });
    // The event is removed because a running one would keep the invite popup out of the list. With
    // it gone the invite alone remains, so the missing notice is due to the flag that survived the
    // login.
    EXPECT_EQ(mine(entry(true)), std::vector<std::string>{kInvite});
}

// --- wake the cat ---

TEST_F(SocialMissions, TimeLeftIsWholeDaysAndHoursAndNothingPastTheEnd) {
    struct Case {
        long long left;
        int days, hours;
    };
    const uint32_t now = 1800000000u;
    // 90000 seconds are one day (86400) and one hour (3600). 3599 seconds give no hour, as parts
    // are cut off and not rounded, and the 59 odd seconds after three days and five hours vanish
    // the same way. Zero and negative values must give zero for both.
    for (const Case& c : {Case{90000, 1, 1}, Case{3599, 0, 0}, Case{3600, 0, 1}, Case{86400 * 3 + 5 * 3600 + 59, 3, 5},
                          Case{0, 0, 0}, Case{-1, 0, 0}, Case{-90000, 0, 0}}) {
        SCOPED_TRACE(c.left);
        // Started at -1, a value no case expects, so a call that returned early without writing
        // its results would be noticed.
        int days = -1, hours = -1;
        // Both times are unsigned. For a left of -1 the end is smaller than now, and a plain
        // subtraction would wrap around to an enormous number of days.
        cMissionWakeCatPopup::timeLeft(static_cast<uint32_t>(now + c.left), now, days, hours);
        EXPECT_EQ(days, c.days);
        EXPECT_EQ(hours, c.hours);
    }
}

TEST_F(SocialMissions, WakeUpStepsAreTintedAndTickedOnceReached) {
    // The two name lists run in step with each other and with kStepCounts: the same index is the
    // cell, its check mark and its count. A new step needs an entry in all three and a larger loop
    // limit.
    const char* cells[] = {"mThirtyCell", "mSixtyCell", "mNinetyCell", "mOHATwentyCell", "mHAFiftyCell"};
    const char* checks[] = {"mThirtyCheck", "mSixtyCheck", "mNinetyCheck", "mOHATwentyCheck", "mHAFiftyCheck"};
    cMainmenuLayer* menu = enter();
    // The counts lie on both sides of several steps (29 and 30, 89 and 90, 149 and 150), with 0
    // below the first and 400 far above the last.
    for (int count : {0, 29, 30, 89, 90, 149, 150, 400}) {
        SCOPED_TRACE(count);
        // The login comes before show(), because the popup reads the event's count while it is
        // being built. It is never attached here; the labels and tints are in place as soon as
        // show() returns.
        login([&](Json::Value& d) { wakeup(d, count, 90000); });
        cMissionWakeCatPopup* popup = cMissionWakeCatPopup::show(menu);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(labelText(popup, "mWakeupCnt"), std::to_string(count));
        for (int i = 0; i < 5; ++i) {
            // The limit itself counts as reached, so 30 wake-ups tick a step of 30. The counts are
            // taken from the class, so a changed table moves the expectation along with the popup.
            const bool reached = count >= cMissionWakeCatPopup::kStepCounts[i];
            auto* cell = dynamic_cast<eng::Scale9Sprite*>(popup->findDescendantByName(cells[i]));
            ASSERT_NE(cell, nullptr);
            const eng::Color3B want = reached ? eng::Color3B(252, 254, 160) : eng::Color3B(255, 255, 255);
            EXPECT_EQ(cell->getColor().r, want.r) << cells[i];
            EXPECT_EQ(cell->getColor().g, want.g) << cells[i];
            EXPECT_EQ(cell->getColor().b, want.b) << cells[i];
            EXPECT_EQ(shown(popup, checks[i]), reached) << checks[i];
        }
    }
}

TEST_F(SocialMissions, WakeCatRedrawsTheTimeLeftEveryTenSecondsAndShowsItsCharacter) {
    cMainmenuLayer* menu = enter();
    // 90000 seconds left read as one day and one hour, shown with two digits each.
    login([](Json::Value& d) { wakeup(d, 31, 90000); });
    cMissionWakeCatPopup* popup = cMissionWakeCatPopup::show(menu);
    ASSERT_NE(popup, nullptr);
    menu->addChild(popup);
    EXPECT_EQ(labelText(popup, "mDay"), "01");
    EXPECT_EQ(labelText(popup, "mHour"), "01");
    // Two hours less leave 82800 seconds, which is exactly 23 hours and no whole day. The labels
    // do not change by moving the clock alone; the popup redraws them on its own timer.
    eng::Clock::advance(7200);
    // Half a second more than the interval, so that one redraw has certainly happened.
    eng::test::stepSeconds(10.5f);
    EXPECT_EQ(labelText(popup, "mDay"), "00");
    EXPECT_EQ(labelText(popup, "mHour"), "23");
    // Together with the first step this is 97200 of the 90000 seconds, two hours past the end.
    eng::Clock::advance(90000);   // past the end: nothing left, not a wrapped-around count
    eng::test::stepSeconds(10.5f);
    EXPECT_EQ(labelText(popup, "mDay"), "00");
    EXPECT_EQ(labelText(popup, "mHour"), "00");

    eng::Node* character = popup->getCharacter();
    ASSERT_NE(character, nullptr);
    // The character is placed under the layout's node as in the invite popup, but with an offset
    // and a scale of its own.
    EXPECT_EQ(character->getParent(), popup->findDescendantByName("mCharacterNode"));
    EXPECT_FLOAT_EQ(character->getPositionX(), -65.0f);
    EXPECT_FLOAT_EQ(character->getPositionY(), -158.0f);
    EXPECT_FLOAT_EQ(character->getScale(), 0.7f);
    EXPECT_EQ(g_CCBIDataManager.get("pc_ccb/pc_022.ccbi"), nullptr);   // loaded fresh, not cached

    // The help page opens over it on the main layer and closes through its exit.
    popup->onHelper(nullptr, 0);
    // The help page becomes a child of the main layer and not of the popup, so it is searched for
    // there, and closing it leaves the popup underneath in place.
    cSleepingTipLayer* tip = lastChild<cSleepingTipLayer>(menu);
    ASSERT_NE(tip, nullptr);
    eng::test::stepSeconds(0.4f);
    tip->onOk(nullptr, 0);
    EXPECT_FALSE(touchOn());
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(lastChild<cSleepingTipLayer>(menu), nullptr);
    EXPECT_TRUE(touchOn());

    // The popup itself is closed only after the help page has gone. Each exit switches the touches
    // off and on again, so the two must not overlap if the checks are to tell them apart.
    popup->onOk(nullptr, 0);
    EXPECT_FALSE(touchOn());
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(lastChild<cMissionWakeCatPopup>(menu), nullptr);
    EXPECT_TRUE(touchOn());
}

// --- broken layouts ---

TEST_F(SocialMissions, BrokenLayoutsRaiseTheAssertBoxOrGiveWayToThePackagedOneNeverACrash) {
    cMainmenuLayer* menu = enter();
    ASSERT_NE(menu, nullptr);
    // Layouts of the player's storage root stand before the packaged ones, and a packaged folder
    // of layouts that lack members before the app's own.
    const std::string stored = m_root + "override/";
    const std::string shipped = m_dir + "/shipped/";
    // Each folder is put in front of the search paths, so the one added last is searched first:
    // the player's storage before the shipped folder, and both before the app's own layouts.
    // Swapping the two would turn the precedence round.
    for (const std::string& dir : {shipped, stored}) {
        std::filesystem::create_directories(dir + "lb_ccb");
        eng::FileUtils::getInstance()->addSearchPath(dir, true);
    }
    auto write = [&](const std::string& dir, const char* name, const std::string& text) {
        std::ofstream(dir + name, std::ios::binary) << text;
        // The reader keeps parsed layouts. Without dropping them the next show() would use the
        // document read earlier and never see the file just written.
        eng::CCBReader::purgeDocuments();
    };
    struct Case {
        const char* what;
        bool inStorage;
        const char* file;
        std::string text;
        bool made;
        bool assertBox;
        std::function<eng::Node*()> show;
    };
    auto wakeCat = [&]() -> eng::Node* { return cMissionWakeCatPopup::show(menu); };
    auto invite = [&]() -> eng::Node* { return cMissionListInvitePopup::show(menu); };
    auto notice = [&]() -> eng::Node* { return cMissionListInviteNoticePopup::show(menu); };
    const std::string layer = R"({"root": {"type": "Layer", "class": "%s", "name": "p", "bind": "none", "children": [%s]}})";
    auto doc = [&](const char* cls, const std::string& children) {
        std::string out = layer;
        // The template is filled by replacing the first remaining %s twice, class first and
        // children second, not by a format function. A class name that itself held %s would take
        // the children in the wrong place.
        out.replace(out.find("%s"), 2, cls);
        out.replace(out.find("%s"), 2, children);
        return out;
    };
    // The same fault has two outcomes. In the storage folder the file is passed over for the
    // packaged layout, without an assert box. In the shipped folder there is nothing to give way
    // to: the popup is still made, but the assert box is raised. In each case show() must return a
    // popup.
    const std::vector<Case> cases = {
        // A stored file that is no scene file, or lacks the packaged one's members, gives way to
        // the packaged layout.
        {"not a scene file", true, "lb_ccb/sleeping_mission.ccbi", "<html>", true, false, wakeCat},
        {"stored without members", true, "lb_ccb/dailymission_invite.ccbi", doc("cFriendInviteLayer", ""), true, false,
         invite},
        {"the count as a text label", false, "lb_ccb/sleeping_mission.ccbi",
         doc("cSleepingLayer", R"({"type": "LabelTTF", "name": "mWakeupCnt", "bind": "root"})"), true, true, wakeCat},
        {"no members at all", false, "lb_ccb/dailymission_invite.ccbi", doc("cFriendInviteLayer", ""), true, true,
         invite},
        {"the box mark as a label", false, "lb_ccb/dailymisson_popup2.ccbi",
         doc("cMissionListInviteNoticePopup", R"({"type": "LabelTTF", "name": "mAgree", "bind": "root"})"), true, true,
         notice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string& dir = c.inStorage ? stored : shipped;
        // A running event gives the cat popup something to show; 40 wake-ups are past the first
        // step, so its marks are touched as well.
        login([](Json::Value& d) { wakeup(d, 40, 90000); });
        write(dir, c.file, c.text);
        // Clears the boxes of the cases before, since the loop below looks through the whole
        // history and one old assert would count for this case.
        eng::clearMessageBoxHistory();
        eng::Node* popup = c.show();
        EXPECT_EQ(popup != nullptr, c.made);
        bool asserted = false;
        for (const eng::MessageBoxRecord& box : eng::messageBoxHistory()) asserted = asserted || box.title == "Assert error";
        EXPECT_EQ(asserted, c.assertBox);
        // The storage cases end here. Their file has to go, because that folder is searched first:
        // the leftover sleeping_mission.ccbi would stand in front of the shipped one that a later
        // case writes.
        if (!popup || c.inStorage) {   // the packaged layout, whole
            std::remove((dir + c.file).c_str());
            continue;
        }
        // Shown and closed with what it has: no exit timeline, so it closes at once.
        popup->retain();
        menu->addChild(popup);
        eng::test::stepSeconds(0.2f);
        // The popup is one of three classes, and each cast that does not fit gives null, so only
        // the matching handler runs.
        if (auto* w = dynamic_cast<cMissionWakeCatPopup*>(popup)) w->onOk(nullptr, 0);
        if (auto* i = dynamic_cast<cMissionListInvitePopup*>(popup)) i->onOk(nullptr, 0);
        if (auto* n = dynamic_cast<cMissionListInviteNoticePopup*>(popup)) {
            // In this layout the mark is a label and not the expected kind of node, so ticking the
            // box must cope with a member it did not get.
            n->onNonToday(nullptr);
            n->onOk(nullptr, 0);
        }
        // A layout without an exit timeline has nothing to wait for, so the popup must be gone
        // straight after the press, with the touches on again.
        EXPECT_EQ(popup->getParent(), nullptr);
        popup->release();
        EXPECT_TRUE(touchOn());
        std::remove((dir + c.file).c_str());
    }
    // The last broken document may still be in the reader's cache although its file is deleted;
    // dropping it lets later tests read the real layouts.
    eng::CCBReader::purgeDocuments();
}

// --- the recommender ---

class Recommender : public SocialMissions {
protected:
    // App friends f0.. fn-1 with pictures on the local picture host; the ones listed in
    // noPicture without a picture address.
    static void friends(int n, std::vector<int> noPicture = {}) {
        // Builds the friends reply as text. For a friend listed in noPicture the picture key is
        // left out altogether, not sent empty, and a comma goes in front of each entry but the
        // first. friends(3, {1}) gives f0 and f2 with a picture and f1 without.
        std::string list;
        for (int i = 0; i < n; ++i) {
            const std::string id = "f" + std::to_string(i);
            const bool none = std::find(noPicture.begin(), noPicture.end(), i) != noPicture.end();
            list += (i ? "," : "") + std::string(R"({"user_id": ")") + id + R"(", "nickname": "Nick )" + id + "\"" +
                    (none ? std::string() : R"(, "profile_image_url": "http://127.0.0.1:9/profile/)" + id + R"(.png")") +
                    "}";
        }
        g_Kakao.onFriends(0, 200, 0, R"({"app_friends_info": [)" + list + R"(], "friends_info": []})");
    }
    cRecommenderLayer* open() {
        // Uses the lobby that is already there and enters a new one only when there is none, so a
        // second open() in the same test puts the popup on the same main layer.
        cMainmenuLayer* menu = g_MainmenuLayer ? g_MainmenuLayer : enter();
        if (!menu) return nullptr;
        // Must come before show(): afterwards the only open downloads are those the popup itself
        // asked for, which is what the picture counts rely on.
        dropOpenRequests();   // the ranking's own picture downloads
        cRecommenderLayer* popup = cRecommenderLayer::show(menu);
        if (popup) menu->addChild(popup);
        // The table becomes visible only when the opening has played, so the popup is handed out
        // after that.
        eng::test::stepSeconds(0.4f);
        return popup;
    }
    static eng::Node* slot(cRecommenderLayer* popup, unsigned cell, int slotTag) {
        // Goes from the table to the row and from the row to the slot, tagged 0 on the left and 1
        // on the right. Null comes back when one of them is missing.
        eng::TableViewCell* c = popup->getTable() ? popup->getTable()->cellAtIndex(cell) : nullptr;
        return c ? c->getChildByTag(slotTag) : nullptr;
    }
    static eng::Sprite* picture(eng::Node* slotNode) {
        // Inside a slot, tag 1000 is the picture, 1001 the nickname and 1002 the button that
        // chooses the friend.
        return slotNode ? dynamic_cast<eng::Sprite*>(slotNode->findDescendantByTag(1000)) : nullptr;
    }
};

TEST_F(Recommender, FriendsFillTwoPerRowAndTheListBouncesOnlyAboveEight) {
    struct Case {
        int friends;
        unsigned rows;
        bool bounces;
    };
    // Rows are half the friends, rounded up: five friends need three rows, nine need five. Eight
    // friends fill four rows and still do not bounce; the ninth is the first that does.
    for (const Case& c : {Case{1, 1, false}, Case{5, 3, false}, Case{8, 4, false}, Case{9, 5, true}}) {
        SCOPED_TRACE(c.friends);
        friends(c.friends);
        cRecommenderLayer* popup = open();
        ASSERT_NE(popup, nullptr);
        eng::TableView* table = popup->getTable();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(popup->numberOfCellsInTableView(table), c.rows);
        EXPECT_EQ(table->isBounceable(), c.bounces);
        EXPECT_FLOAT_EQ(table->getViewSize().width, 426.0f);
        EXPECT_FLOAT_EQ(table->getViewSize().height, 318.0f);
        EXPECT_FLOAT_EQ(table->getPositionX(), 32.0f);
        EXPECT_FLOAT_EQ(table->getPositionY(), 233.0f);
        EXPECT_TRUE(table->isVisible());   // shown once the opening has played
        eng::Node* last = slot(popup, c.rows - 1, 1);
        ASSERT_NE(last, nullptr);
        // With an odd number the last row has one friend too few. Its right slot still exists but
        // is hidden, as in the third row for five friends.
        EXPECT_EQ(last->isVisible(), c.friends % 2 == 0);
        EXPECT_FLOAT_EQ(slot(popup, 0, 0)->getPositionX(), 106.0f);
        // The two slots are 213 apart, half of the table's width of 426, so the two columns share
        // the row evenly.
        EXPECT_FLOAT_EQ(last->getPositionX(), 319.0f);
        EXPECT_FLOAT_EQ(last->getPositionY(), 36.0f);
        auto* nick = dynamic_cast<eng::LabelTTF*>(slot(popup, 0, 0)->findDescendantByTag(1001));
        ASSERT_NE(nick, nullptr);
        EXPECT_EQ(nick->getString(), "Nick f0");
        cPopupLayer::close(popup);
        eng::test::stepFrames(1);
        // Discards the picture downloads of this round, which belong to a popup that is now
        // closed.
        dropOpenRequests();
    }
}

TEST_F(Recommender, TheChosenFriendIsTheSlotTagPlusTwiceTheCellTag) {
    friends(5);
    cRecommenderLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    struct Case {
        unsigned cell;
        int slot;
        int want;
    };
    // Cell 1 with slot 1 gives 1 + 2 * 1 = 3. Cell 2 with slot 1 gives 5, one past the last of
    // five friends, so it must come back as -1: the button in the hidden slot exists and would
    // otherwise point behind the list.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 1, 1}, Case{1, 1, 3}, Case{2, 0, 4}, Case{2, 1, -1}}) {
        SCOPED_TRACE(testing::Message() << c.cell << "/" << c.slot);
        eng::Node* s = slot(popup, c.cell, c.slot);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(cRecommenderLayer::friendIndexOf(s->findDescendantByTag(1002), 5), c.want);
    }
    // A button outside a table cell, or too shallow, stands for nobody.
    auto* loose = eng::ControlButton::create();
    // The friend is found by climbing from the button to its slot and on to its cell, so a button
    // without parents, and null as well, have to end in -1 and not in an access through null.
    EXPECT_EQ(cRecommenderLayer::friendIndexOf(loose, 5), -1);
    EXPECT_EQ(cRecommenderLayer::friendIndexOf(nullptr, 5), -1);
    eng::Node* s = slot(popup, 0, 0);
    // The slot itself is one level too high: the climb that fits a button goes past the cell when
    // it starts here.
    EXPECT_EQ(cRecommenderLayer::friendIndexOf(s, 5), -1);
}

TEST_F(Recommender, AConfirmedChoiceSendsRecomAndTheRewardBoxClosesThePopup) {
    friends(3);
    cRecommenderLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    // Row 1, left slot: index 0 + 2 * 1 = 2, the third friend, f2.
    popup->onRecommen(slot(popup, 1, 0)->findDescendantByTag(1002), 0);
    cPopupOkCancel2* ask = lastChild<cPopupOkCancel2>(g_MainmenuLayer);
    ASSERT_NE(ask, nullptr);
    ASSERT_NE(ask->getLabel(1), nullptr);
    EXPECT_EQ(ask->getLabel(1)->getString(), VUMPString::Format(cRecommenderLayer::kTextChoice, "Nick f2"));
    // The comparison above uses the same format call as the popup. If the text entry were missing
    // or lacked its placeholder, both sides would agree and prove nothing, so the name is looked
    // for as well.
    EXPECT_NE(ask->getLabel(1)->getString().find("Nick f2"), std::string::npos);
    EXPECT_EQ(ask->getLabel(2)->getString(), VUMPString::Get(cRecommenderLayer::kTextChoiceNote));
    // The choice is kept by user id and not by index, which is what lets the popup notice later
    // that the friend has left the list.
    EXPECT_EQ(popup->getChosen(), "f2");
    EXPECT_EQ(sentCount("recom"), 0);   // nothing before the OK
    // Stands for the OK of the question box; the request goes out here and carries the chosen id
    // as "fusn".
    popup->onRecommandOk();
    ASSERT_EQ(sentCount("recom"), 1);
    const Json::Value params = paramsOf(lastSent("recom"));
    // The player travels as the session; the request layer keeps "usn" to the login.
    EXPECT_FALSE(params.isMember("usn"));
    EXPECT_EQ(params["bsid"], "bsid-1");
    EXPECT_EQ(params["fusn"], "f2");
    int changecash = 0;
    // Counts from here on, so only the balance change caused by the answer is seen.
    dailytest::NotificationCounter counter("changecash", &changecash);
    Json::Value d(Json::objectValue);
    d["coin"] = 12345;
    d["addcoin"] = 500;
    ASSERT_TRUE(answerGame("recom", 0, d));
    // The balance is set to the reply's total in "coin". "addcoin" is not added to it; its 500
    // appears only in the text of the box.
    EXPECT_EQ(g_Account.getCoin(), 12345u);
    EXPECT_EQ(changecash, 1);
    cPopupOk* box = lastChild<cPopupOk>(g_MainmenuLayer);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), VUMPString::Format(cRecommenderLayer::kTextReward, "Nick f2", 500u));
    EXPECT_NE(box->getText().find("500"), std::string::npos);
    popup->onRewardOk();
    EXPECT_FALSE(touchOn());
    // The table is hidden as soon as the closing starts, while the popup itself stays until its
    // exit has played.
    EXPECT_FALSE(popup->getTable()->isVisible());
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(lastChild<cRecommenderLayer>(g_MainmenuLayer), nullptr);
    EXPECT_TRUE(touchOn());
}

TEST_F(Recommender, ClosingAsksFirstAndThenPlaysTheExit) {
    friends(2);
    cRecommenderLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    // The frame is looked up by its tag and kept, because it has to disappear together with the
    // table when the exit begins.
    eng::Node* frame = popup->getChildByTag(cRecommenderLayer::kFrameTag);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    popup->onOk(nullptr, 0);
    cPopupOkCancel* ask = lastChild<cPopupOkCancel>(g_MainmenuLayer);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->getText(), VUMPString::Get(cRecommenderLayer::kTextClose));
    // The press only asks. Until the question is confirmed the popup stays attached and nothing of
    // it is hidden.
    EXPECT_EQ(popup->getParent(), g_MainmenuLayer);
    // Called in place of the question box's OK. From here the frame and the table are hidden at
    // once, the touches are off, and the popup leaves after its exit.
    popup->onCloseOk();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(popup->getTable()->isVisible());
    EXPECT_FALSE(touchOn());
    EXPECT_EQ(popup->getParent(), g_MainmenuLayer);
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(lastChild<cRecommenderLayer>(g_MainmenuLayer), nullptr);
    EXPECT_TRUE(touchOn());
}

TEST_F(Recommender, WithoutCoinsARefusalOddRepliesOrAFriendGoneThePopupStays) {
    struct Case {
        const char* what;
        int result;
        const char* detail;
        bool friendGone;
        int sent;
        bool toast;
        bool box;
    };
    session();
    // An empty object and a detail that is an array both end without a box. When "addcoin" is
    // present but no number, the box does appear and names 0 coins, and the balance stays. A
    // refusal gives just a toast. With the friend gone nothing is sent, so there is no answer
    // either.
    const Case cases[] = {
        {"paid without coins", 0, "{}", false, 1, false, false},
        {"a detail that is no object", 0, "[500]", false, 1, false, false},
        {"coins as a text", 0, R"({"addcoin": "lots", "coin": "many"})", false, 1, false, true},
        {"refused", 3, "{}", false, 1, true, false},
        {"friend gone", 0, "{}", true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        friends(2);
        cRecommenderLayer* popup = open();
        ASSERT_NE(popup, nullptr);
        popup->onRecommen(slot(popup, 0, 1)->findDescendantByTag(1002), 0);
        EXPECT_EQ(popup->getChosen(), "f1");
        // The list shrinks to f0 between the choice and the OK, while the popup still holds "f1".
        // The OK has to look the friend up again and send nothing.
        if (c.friendGone) friends(1);
        const uint32_t coins = g_Account.getCoin();
        // Requests of earlier cases are in the count as well, so the check below uses the
        // difference.
        const int before = sentCount("recom");
        popup->onRecommandOk();
        EXPECT_EQ(sentCount("recom") - before, c.sent);
        // Taken after the OK and before the answer, so the growth measured below comes from the
        // answer alone: one child for a toast or a box, none otherwise.
        const int childrenBefore = static_cast<int>(g_MainmenuLayer->getChildrenCount());
        if (c.sent) {
            ASSERT_TRUE(answerGame("recom", c.result, lobbytest::parse(c.detail)));
        }
        // Covers the case with "coin": "many" as well: a total that cannot be read must leave the
        // old balance and not turn it into zero.
        EXPECT_EQ(g_Account.getCoin(), coins);
        EXPECT_EQ(lastChild<cHintLayer>(g_MainmenuLayer) != nullptr, c.toast);
        cPopupOk* box = lastChild<cPopupOk>(g_MainmenuLayer);
        EXPECT_EQ(box != nullptr, c.box);
        if (box) {
            EXPECT_EQ(box->getText(), VUMPString::Format(cRecommenderLayer::kTextReward, "Nick f1", 0u));
        }
        EXPECT_EQ(static_cast<int>(g_MainmenuLayer->getChildrenCount()) - childrenBefore, c.toast || c.box ? 1 : 0);
        eng::test::stepSeconds(0.4f);
        // In none of these cases may the popup close by itself; the wait before this check would
        // be long enough for an exit to finish.
        EXPECT_EQ(popup->getParent(), g_MainmenuLayer);
        cPopupLayer::close(popup);
        // Clears what this case left on the main layer, so lastChild() in the next one cannot find
        // an old toast or box. The loop uses a copy because removing children changes the list.
        for (eng::Node* child : std::vector<eng::Node*>(g_MainmenuLayer->getChildren()))
            if (dynamic_cast<cHintLayer*>(child) || dynamic_cast<cPopupOkCancel*>(child) || dynamic_cast<cPopupOk*>(child))
                child->removeFromParent();
        eng::test::stepFrames(1);
    }
}

TEST_F(Recommender, PicturesComeFromTheStoreOnceAndABadOneIsDropped) {
    friends(3, {1});
    cRecommenderLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    // The friend without a picture shows "none.png" and is never fetched.
    EXPECT_EQ(picture(slot(popup, 0, 1))->getDisplayFrameName(), "none.png");
    // Without a picture address there is nothing to fetch, so the friend must not even be marked
    // as requested. The other two have one download each.
    EXPECT_FALSE(popup->isRequested(1));
    EXPECT_EQ(openCount("f0.png"), 1);
    EXPECT_EQ(openCount("f2.png"), 1);
    // A picture arrives; another is not a picture and leaves nothing behind.
    ASSERT_TRUE(answer("f0.png", true, eng::test::pngOf(80, 80)));
    // The transfer itself succeeds and only the content is wrong, so the check has to look at the
    // data. The slot keeps "none.png" and the store stays without the file.
    ASSERT_TRUE(answer("f2.png", true, "<html>not a picture</html>"));
    EXPECT_NE(picture(slot(popup, 0, 0))->getTexture(), nullptr);
    EXPECT_TRUE(cProfileImageStore::has("f0.png"));
    EXPECT_EQ(picture(slot(popup, 1, 0))->getDisplayFrameName(), "none.png");
    // A bad file kept in the store would be found at the next opening and never be asked for
    // again.
    EXPECT_FALSE(cProfileImageStore::has("f2.png"));
    // Built again: the stored picture shows at once, the bad one is asked again.
    cPopupLayer::close(popup);
    eng::test::stepFrames(1);
    popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(picture(slot(popup, 0, 0))->getTexture(), nullptr);
    // No download for f0, as its picture comes from the store. f2 left nothing there, so one new
    // request is open for it. Both counts belong to this popup, because open() drops the older
    // requests first.
    EXPECT_EQ(openCount("f0.png"), 0);
    EXPECT_EQ(openCount("f2.png"), 1);
    // A download that ends after the popup has gone only stores the picture.
    cPopupLayer::close(popup);
    eng::test::stepFrames(2);
    // The popup is gone when the answer arrives, so its handling must not reach for the slot that
    // asked; the picture still goes into the store for the next opening.
    ASSERT_TRUE(answer("f2.png", true, eng::test::pngOf(64, 64)));
    EXPECT_TRUE(cProfileImageStore::has("f2.png"));
}

} // namespace
