// The mission popups of the other editions, opened by their show: the detail texts of each
// mission key, the recommend marks, the older mission popup's texts and its claim, the pet
// invite mission with its friend list (rows, filter, gap, the message and "invite" with the
// boxes of its reply) and the new-user guide.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cKakao.h"
#include "Classes/data/cItemData.h"
#include "Classes/popup/cFreshmanTutorialLayer.h"
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cMissionInvitePopup.h"
#include "Classes/popup/cMissionLayer.h"
#include "Classes/popup/cMissionListCell.h"
#include "Classes/popup/cMissionListInvitePopupNew.h"
#include "Classes/popup/cMissionListPopup.h"
#include "Classes/popup/cMissionListPopupLayer.h"
#include "Classes/popup/cMissionRecommandPopup.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cRecomTipLayer.h"
#include "Classes/popup/cRequestingLayer.h"
#include "Classes/pet/cPet.h"
#include "tests/dailyevents/DailyEventsFixture.h"

#include "engine/ccb/CCBReader.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/MessageBox.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"

#include <filesystem>
#include <fstream>

namespace {

// Popups that play an exit switch dispatch off until they are gone, so a false value right after a
// close call means the exit is still running.
bool touchOn() { return eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents(); }

std::string text(eng::Node* popup, const char* name) {
    eng::Node* n = popup ? popup->findDescendantByName(name) : nullptr;
    if (auto* t = dynamic_cast<eng::LabelTTF*>(n)) return t->getString();
    if (auto* b = dynamic_cast<eng::LabelBMFont*>(n)) return b->getString();
    return "<none>";
}

// A null popup or a missing node reads as not shown. A false expectation therefore does not prove
// that the layout has the node; the true expectations do that.
bool shown(eng::Node* popup, const char* name) {
    eng::Node* n = popup ? popup->findDescendantByName(name) : nullptr;
    return n && n->isVisible();
}

// Looks at direct children only and keeps the parent's order, so the parent passed in is part of
// each check: a layer attached to a popup is not found through the menu. A null parent gives an
// empty list.
template <class T>
std::vector<T*> children(eng::Node* parent) {
    std::vector<T*> out;
    if (parent)
        for (eng::Node* child : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
    return out;
}

// Enters the main menu before each test and uses it as the parent for the popups. Their show
// functions return a popup that has no parent yet, so a test either inspects it as it is or adds
// it to the menu itself.
class MissionPopups : public dailytest::DailyEvents {
protected:
    void SetUp() override {
        DailyEvents::SetUp();
        m_menu = enter();
        ASSERT_NE(m_menu, nullptr);
        // Cleared after entering the menu, so that asserted() answers for the boxes the test
        // itself raises.
        eng::clearMessageBoxHistory();
    }
    // Adds a popup to the main menu and lets its opening play.
    template <class T>
    T* open(T* popup) {
        // ASSERT macros return nothing and cannot be used in a function with a result, so a null
        // popup is recorded as a failure here and handed back to the caller.
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        m_menu->addChild(popup);
        eng::test::stepSeconds(0.4f);
        return popup;
    }
    // Searches the whole history since the last clear, so one assert box anywhere in a loop is
    // enough to make it true. Clear the history first when a single step is to be judged.
    static bool asserted() {
        for (const eng::MessageBoxRecord& box : eng::messageBoxHistory())
            if (box.title == "Assert error") return true;
        return false;
    }
    cMainmenuLayer* m_menu = nullptr;
};

// --- the mission details ---

TEST_F(MissionPopups, DetailTextsFollowTheMissionKeyAndTheAccount) {
    // A reference into the account, so the assignments below change the very record the popup
    // reads, without a login or a server reply.
    cAccount::sMission& m = g_Account.GetMission();
    m.todayGame = 1;
    m.todayTarget = 50000;
    m.playGame = 1;
    // The expected counts follow from these values: one play of three leaves 2, two cares of five
    // leave 3, three days of seven leave 4. Eight games played leave 4 of twelve, while the
    // six-game mission would come to 6 - 8 = -2 and shows 0.
    m.playCount = 1;
    m.careDayAct = 0;
    m.careDayTarget = 5;
    m.careDayCount = 2;
    m.gamesPlayed = 8;
    m.attendDays = 3;
    const std::string game = cMainmenuLayer::getGameName(1);
    const std::string care = g_Account.getCareTodayActString(0);
    struct Case {
        const char* key;
        std::string title;
        std::string status;
        bool daily;
    };
    const std::vector<Case> cases = {
        // The English locale takes the score before the game.
        {"today_score", "Today's mission: Score 50,000 points in " + game, "", true},
        {"today_gm_cnt", "Mission: Play " + game + " x3 today", "Plays to go: 2", true},
        {"today_care", "Mission: " + care + " your cat x5 today", "3 more to go", true},
        {"week_care", "Mission: Care for your cat every day this week", "Keep caring for your cat until the week ends", false},
        {"week_all_game", "Mission: Play every game this week", "Games to go: 4", false},
        {"week_attend", "Mission: Come to the game every day this week", "Days to go: 4", false},
        // Eight games played: nothing left, not a negative count.
        {"week_sixgame", "Mission: Different games to play this week: 6", "Games to go: 0", false},
        {"everyrank_score", "Every-ranking mission", g_Account.getEveryRankMission().getDescText(), true},
        {"no_such_mission", "", "", false},
        {"", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The popup is not added to the menu: show() has already filled the texts and marks by the
        // time it returns.
        cMissionListPopup* popup = cMissionListPopup::show(m_menu, c.key);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(text(popup, "mTitle"), c.title);
        EXPECT_EQ(text(popup, "mStatus"), c.status);
        EXPECT_EQ(shown(popup, "mDayMission"), c.daily);
        // Exactly one of the two marks shows for each key. An unknown or empty key has empty texts
        // and falls on the weekly side.
        EXPECT_EQ(shown(popup, "mWeekMission"), !c.daily);
    }
    // The pet missions take their step from the account's pet mission records.
    for (const char* key : {"pet_gotcha_cnt", "pet_maxLevel_cnt", "pet_coin_cnt"}) {
        SCOPED_TRACE(key);
        // textsFor() works out the texts without building a popup. The numbers depend on the pet
        // mission records, so just the prefix, a non-empty status and the weekly kind are checked;
        // rfind with position 0 is a test for a prefix.
        const cMissionListPopup::sTexts t = cMissionListPopup::textsFor(key);
        EXPECT_EQ(t.title.rfind("Mission: ", 0), 0u) << t.title;
        EXPECT_FALSE(t.status.empty());
        EXPECT_FALSE(t.daily);
    }
    // Neither the unknown key nor the empty one may raise the assert box; they are ordinary input
    // that yields empty texts.
    EXPECT_FALSE(asserted());
}

TEST_F(MissionPopups, TheDetailClosesThroughItsExitWithTouchesOffMeanwhile) {
    cMissionListPopup* popup = open(cMissionListPopup::show(m_menu, "week_care"));
    // Closing takes two stages. The call starts the exit and turns touches off while the popup is
    // still a child of the menu; when the exit has played, the popup is removed and touches come
    // back.
    popup->onOk(nullptr, 0);
    EXPECT_FALSE(touchOn());
    EXPECT_EQ(popup->getParent(), m_menu);
    eng::test::stepSeconds(0.4f);
    EXPECT_TRUE(children<cMissionListPopup>(m_menu).empty());
    EXPECT_TRUE(touchOn());

    // The list popup's own detail opens with empty texts.
    cMissionListPopupLayer* list = cMissionListPopupLayer::load(m_menu);
    ASSERT_NE(list, nullptr);
    m_menu->addChild(list);
    list->ShowPopup();
    // ShowPopup() attaches the detail to the list itself, so it is looked up there and not in the
    // menu.
    std::vector<cMissionListPopup*> details = children<cMissionListPopup>(list);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(text(details[0], "mTitle"), "");
    cPopupLayer::close(list);
}

TEST_F(MissionPopups, OnThisEditionARowsDetailButtonOpensNothing) {
    // The expectations below hold for this social target, so the test stops here if the build
    // reports another one.
    ASSERT_EQ(cKakao::getSocialTarget(), 1);
    for (const char* key : {"week_care", "event_recomment", "event_invite", "event_bingo", "today_score"}) {
        SCOPED_TRACE(key);
        cMissionListCell* row = cMissionListCell::create();
        ASSERT_NE(row, nullptr);
        row->onRefresh(0, 0, 0, "title", "progress", "reward", key);
        // The row is never added to the menu, so the menu's child count moves only if onDetail()
        // opens something there.
        const size_t before = m_menu->getChildrenCount();
        row->onDetail(nullptr, 0);
        EXPECT_EQ(m_menu->getChildrenCount(), before);
    }
}

// --- recommend marks ---

TEST_F(MissionPopups, RecommendMarksLightAtTenAndThirty) {
    struct Case {
        int count;
        bool marks[3];   // mComple4, mComple5, mComple3
    };
    // The counts sit on both sides of each threshold. 10 lights mComple4 alone; 30 lights mComple5
    // and mComple3 together, so mComple3 never shows before the last mark. 400 checks that a count
    // far above the threshold keeps all the marks and is printed in full.
    const Case cases[] = {{0, {false, false, false}},
                          {9, {false, false, false}},
                          {10, {true, false, false}},
                          {29, {true, false, false}},
                          {30, {true, true, true}},
                          {400, {true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Each case logs in again with its own count, and the popups are built after that, so both
        // read the same account value.
        login([&](Json::Value& d) { d["recom-event"]["new-recomcount"] = c.count; });
        cMissionRecommandPopup* popup = cMissionRecommandPopup::show(m_menu);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(text(popup, "mRecommanCnt"), std::to_string(c.count));
        EXPECT_EQ(text(popup, "mRecommanCntUnder"), std::to_string(c.count));
        EXPECT_EQ(shown(popup, "mComple4"), c.marks[0]);
        EXPECT_EQ(shown(popup, "mComple5"), c.marks[1]);
        EXPECT_EQ(shown(popup, "mComple3"), c.marks[2]);
        // The older popup shows the same marks.
        cMissionLayer* older = cMissionLayer::show(m_menu);
        ASSERT_NE(older, nullptr);
        m_menu->addChild(older);
        EXPECT_EQ(text(older, "mRecommanCnt"), std::to_string(c.count));
        EXPECT_EQ(shown(older, "mComple5"), c.marks[1]);
        cPopupLayer::close(older);
    }
}

TEST_F(MissionPopups, RecommendShowsOneCharacterAndItsTipLeavesTouchesAlone) {
    cMissionRecommandPopup* popup = open(cMissionRecommandPopup::show(m_menu));
    ASSERT_NE(popup, nullptr);
    // The exit removes the popup from the menu, which would otherwise drop the last reference. The
    // test adds the same object again further down, so it holds a reference until the release at
    // the end.
    popup->retain();
    eng::Node* holder = popup->findDescendantByName("mCharacterNode");
    eng::Node* character = popup->getCharacter();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->getParent(), holder);
    EXPECT_FLOAT_EQ(character->getPositionX(), -115.0f);
    EXPECT_FLOAT_EQ(character->getPositionY(), -213.0f);
    EXPECT_FLOAT_EQ(character->getScale(), 0.5f);
    EXPECT_EQ(g_CCBIDataManager.get("pc_ccb/pc_011.ccbi"), nullptr);   // read fresh, not cached

    popup->onRecomman(nullptr, 0);
    // The tip is a child of the popup, so it has to be closed before the popup's own exit is
    // tried.
    std::vector<cRecomTipLayer*> tips = children<cRecomTipLayer>(popup);
    ASSERT_EQ(tips.size(), 1u);
    eng::test::stepSeconds(0.4f);
    tips[0]->onOk(nullptr, 0);
    // Checked while the tip's exit is still playing: unlike the popup's own exit below, it does
    // not switch touch dispatch off.
    EXPECT_TRUE(touchOn());
    eng::test::stepSeconds(0.4f);
    EXPECT_TRUE(children<cRecomTipLayer>(popup).empty());
    EXPECT_TRUE(touchOn());

    popup->onOk(nullptr, 0);
    EXPECT_FALSE(touchOn());
    eng::test::stepSeconds(0.4f);
    EXPECT_TRUE(children<cMissionRecommandPopup>(m_menu).empty());
    EXPECT_TRUE(touchOn());

    // Shown again after leaving the scene: still one character; its exit step gave the timelines
    // back, so it closes at once.
    m_menu->addChild(popup);
    // Entering the scene puts a character in the holder. A second entry has to replace the first
    // one, or the count would be 2.
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    popup->onOk(nullptr, 0);
    // With no exit to play, the popup is removed within the call, so touches are never switched
    // off. Its parent can still be read because of the reference taken above.
    EXPECT_TRUE(touchOn());
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();
}

// --- the older mission popup ---

TEST_F(MissionPopups, TheOlderPopupsDailyTextAndButtonsFollowTheMission) {
    const std::string game = cMainmenuLayer::getGameName(2);
    const std::string done = "Today's score mission is done. Come back tomorrow!";
    struct Case {
        int game, target, state;
        std::string text;
        bool complete, reward;
    };
    // State 1 is complete and claimable, state 2 is complete and already claimed, and any other
    // state, such as 7, reads as still to be played. Having no game today gives the done text
    // without the complete tag. A large target is rounded down, 123456 to 120,000, while 9,999 is
    // printed exactly and a negative target prints as 0.
    const std::vector<Case> cases = {
        {2, 9999, 0, "Play " + game + " and reach a score of 9,999 today", false, false},
        {2, 10000, 0, "Play " + game + " and reach a score of 10,000 today", false, false},
        {2, 123456, 1, "Play " + game + " and reach a score of 120,000 today", true, true},
        {2, 0, 0, "Play " + game + " and reach a score of 0 today", false, false},
        {2, 5000, 2, done, true, false},
        {0, 5000, 0, done, false, false},   // no game today
        {2, -5, 7, "Play " + game + " and reach a score of 0 today", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cAccount::sMission& m = g_Account.GetMission();
        m.todayGame = c.game;
        m.todayTarget = c.target;
        m.todayState = c.state;
        cMissionLayer* popup = cMissionLayer::show(m_menu);
        ASSERT_NE(popup, nullptr);
        m_menu->addChild(popup);
        EXPECT_EQ(text(popup, "mText"), c.text);
        EXPECT_EQ(shown(popup, "mCompleteTag"), c.complete);
        EXPECT_EQ(shown(popup, "mReward"), c.reward);
        // Closed without its exit so that the next case starts with no older popup left in the
        // menu.
        cPopupLayer::close(popup);
    }
    EXPECT_FALSE(asserted());
}

TEST_F(MissionPopups, TheOlderPopupClaimsTheDailyScore) {
    cAccount::sMission& m = g_Account.GetMission();
    m.todayGame = 2;
    m.todayTarget = 30000;
    m.todayState = 1;
    cMissionLayer* popup = open(cMissionLayer::show(m_menu));
    // Needed because the popup is used after its exit has removed it: the last part sends a claim
    // from it and lets the reply arrive while it has no parent.
    popup->retain();
    ASSERT_EQ(popup->getCharacter()->getParent(), popup->findDescendantByName("mCharacterNode"));

    // A failure leaves the mission claimable and tells why.
    popup->onReward(nullptr, 0);
    ASSERT_EQ(openCount("getreward"), 1);
    ASSERT_TRUE(answerGame("getreward", 500));
    // The state has to stay at 1, since the next press of the reward button relies on it to claim
    // again.
    EXPECT_EQ(m.todayState, 1);
    EXPECT_FALSE(children<cHintLayer>(m_menu).empty());
    EXPECT_TRUE(children<cGiftCoinLayer>(popup).empty());

    int changes = 0;
    // Created after the failed claim, so the single change expected below belongs to the
    // successful one.
    dailytest::NotificationCounter counter("changecash", &changes);
    popup->onReward(nullptr, 0);
    Json::Value d(Json::objectValue);
    // The two amounts have different uses: addcoin is what the gift layer announces, while coin is
    // the new balance, which replaces the account's value and is not added to it.
    d["addcoin"] = 300;
    d["coin"] = 4321;
    ASSERT_TRUE(answerGame("getreward", 0, d));
    EXPECT_EQ(m.todayState, 2);
    EXPECT_EQ(g_Account.getCoin(), 4321u);
    EXPECT_EQ(changes, 1);
    std::vector<cGiftCoinLayer*> gifts = children<cGiftCoinLayer>(popup);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0]->getText(), "Coins received: 300!");
    // The open popup redraws itself from the new state 2: the done text and the complete tag are
    // shown, and the reward button goes away.
    EXPECT_EQ(text(popup, "mText"), "Today's score mission is done. Come back tomorrow!");
    EXPECT_TRUE(shown(popup, "mCompleteTag"));
    EXPECT_FALSE(shown(popup, "mReward"));

    // A reply of the wrong shape pays nothing and breaks nothing.
    m.todayState = 1;
    popup->onReward(nullptr, 0);
    // The text takes the place of the number in the same reply object, so coin is still valid and
    // only the announced amount has the wrong type.
    d["addcoin"] = "lots";
    ASSERT_TRUE(answerGame("getreward", 0, d));
    // The gift layers are added in order, so the last one belongs to this reply, whether or not
    // the earlier one is still there.
    EXPECT_EQ(children<cGiftCoinLayer>(popup).back()->getText(), "Coins received: 0!");

    // Its exit leaves touch dispatch as it was.
    popup->onOk(nullptr, 0);
    EXPECT_TRUE(touchOn());
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(popup->getParent(), nullptr);
    // A reply that lands after it left pays the account and adds nothing to it.
    m.todayState = 1;
    popup->onReward(nullptr, 0);
    const size_t before = children<cGiftCoinLayer>(popup).size();
    d["addcoin"] = 100;
    ASSERT_TRUE(answerGame("getreward", 0, d));
    EXPECT_EQ(m.todayState, 2);
    // The layers already attached to the popup may still be there, so the count is compared with
    // the one before the reply and not with zero.
    EXPECT_EQ(children<cGiftCoinLayer>(popup).size(), before);
    popup->release();
}

// --- the guide ---

TEST_F(MissionPopups, TheGuideReplaysItsSecondPageAndClosesAfterItsExit) {
    cFreshmanTutorialLayer* guide = open(cFreshmanTutorialLayer::show(m_menu));
    ASSERT_NE(guide, nullptr);
    eng::CCBAnimationManager* manager = guide->getAnimationManager();
    ASSERT_NE(manager, nullptr);
    // The second press starts sequence "2" again; it neither goes further nor closes the guide.
    // The name is read before time is stepped, while the sequence is still running.
    for (int press = 0; press < 2; ++press) {
        guide->onNext(nullptr, 0);
        EXPECT_EQ(manager->getRunningSequenceName(), std::string("2")) << press;
        eng::test::stepSeconds(0.4f);
        EXPECT_EQ(guide->getParent(), m_menu);
    }
    guide->onClose(nullptr, 0);
    // Touches stay on during this exit, so a press on the next button can still arrive. The late
    // onNext() below must not restart the page and keep the guide open.
    EXPECT_TRUE(touchOn());
    guide->onNext(nullptr, 0);   // too late: the exit goes on
    eng::test::stepSeconds(0.4f);
    EXPECT_TRUE(children<cFreshmanTutorialLayer>(m_menu).empty());
}

TEST_F(MissionPopups, LayoutsWithoutTheirExitOrMembersCloseAtOnceOrRaiseTheAssertBox) {
    // Packaged layouts without their members, in a folder before the app's own; a stored file
    // lacking them would give way to the app's own.
    const std::string dir = m_dir + "/shipped/";
    const std::string stored = m_root + "override/";
    for (const std::string& folder : {dir, stored}) {
        std::filesystem::create_directories(folder + "lb_ccb");
        eng::FileUtils::getInstance()->addSearchPath(folder, true);
    }
    // Parsed layouts are cached by the reader. Without the purge, a show() after the write could
    // still use the document read earlier from another folder.
    auto write = [&](const std::string& folder, const char* name, const std::string& body) {
        std::ofstream(folder + name, std::ios::binary) << body;
        eng::CCBReader::purgeDocuments();
    };
    // A layout with nothing but its root: no named members and no sequences. The class must be the
    // one the popup expects in its file, which is not always its own name; the daily mission
    // popup, for example, expects cGiftTableLayer.
    auto bare = [](const char* cls) {
        return std::string(R"({"root": {"type": "Layer", "class": ")") + cls + R"(", "name": "p", "bind": "none"}})";
    };
    struct Case {
        const char* file;
        const char* cls;
        // True for the popups that need members from their layout. The guide does without them and
        // only loses its exit.
        bool assertBox;
        // Kept as a function so that the popup is built inside the loop, after its bare layout has
        // been written.
        std::function<cSequencePopup*()> show;
        // The close handlers have different names and are not reached through the common base, so
        // each case casts to the type its own show function returned.
        std::function<void(cSequencePopup*)> close;
    };
    const std::vector<Case> cases = {
        {"lb_ccb/freshtutorial.ccbi", "cFreshmanTutorialLayer", false,
         [&] { return cFreshmanTutorialLayer::show(m_menu); },
         [](cSequencePopup* p) { static_cast<cFreshmanTutorialLayer*>(p)->onClose(nullptr, 0); }},
        {"lb_ccb/dailymisson_popup.ccbi", "cGiftTableLayer", true,
         [&] { return cMissionListPopup::show(m_menu, "week_care"); },
         [](cSequencePopup* p) { static_cast<cMissionListPopup*>(p)->onOk(nullptr, 0); }},
        {"lb_ccb/mission.ccbi", "cMissionLayer", true, [&] { return cMissionLayer::show(m_menu); },
         [](cSequencePopup* p) { static_cast<cMissionLayer*>(p)->onOk(nullptr, 0); }},
        {"lb_ccb/dailymission_invite_pet.ccbi", "cFriendInviteLayer", true,
         [&] { return cMissionListInvitePopupNew::show(m_menu); },
         [](cSequencePopup* p) { static_cast<cMissionListInvitePopupNew*>(p)->onOk(nullptr, 0); }},
        {"lb_ccb/friendinvite.ccbi", "cFriendInviteLayer", true, [&] { return cMissionInvitePopup::show(m_menu); },
         [](cSequencePopup* p) { static_cast<cMissionInvitePopup*>(p)->onBack(nullptr, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write(dir, c.file, bare(c.cls));
        // Each case has its own expectation about the assert box, so a box from the case before
        // must not count.
        eng::clearMessageBoxHistory();
        cSequencePopup* popup = c.show();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(asserted(), c.assertBox);
        // Closing removes the popup at once, and its parent is read afterwards.
        popup->retain();
        m_menu->addChild(popup);
        eng::test::stepSeconds(0.2f);
        c.close(popup);
        // Without an exit sequence there is nothing to wait for: the popup leaves within the call,
        // and touches must not be left off with no exit to turn them on again.
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_TRUE(touchOn());
        popup->release();
        std::remove((dir + c.file).c_str());
    }
    // A stored file that is not a scene file gives way to the packaged layout.
    write(stored, "lb_ccb/mission_recommend.ccbi", "<html>");
    EXPECT_NE(cMissionRecommandPopup::show(m_menu), nullptr);
    std::remove((stored + "lb_ccb/mission_recommend.ccbi").c_str());
    // Drops the documents parsed from the files written here, so that a later test reads the app's
    // own layouts.
    eng::CCBReader::purgeDocuments();
}

// --- the pet invite mission and its friend list ---

class InviteMission : public MissionPopups {
protected:
    // Platform friends f0.. f(n-1) on supported devices taking messages, after the extra ones.
    static void friends(int n, const std::string& extra = "") {
        // The extra entries are JSON objects separated by commas, without one at the end; the loop
        // adds the comma before its first friend. With n = 0 and no extras the platform reports an
        // empty list.
        std::string list = extra;
        for (int i = 0; i < n; ++i) {
            if (!list.empty()) list += ",";
            list += R"({"user_id": "f)" + std::to_string(i) + R"(", "nickname": "Friend )" + std::to_string(i) +
                    R"(", "profile_image_url": "http://127.0.0.1/p/f)" + std::to_string(i) +
                    R"(.png", "supported_device": true, "message_blocked": false})";
        }
        // Delivered as a successful platform reply. Call this before show(), because the popup
        // takes its list from the friends known at that moment.
        g_Kakao.onFriends(0, 200, 0, R"({"app_friends_info": [], "friends_info": [)" + list + "]}");
    }
    // Two friends share a row. The index gives the row by halving and the node's tag by its
    // remainder: friend 5 is in row 2 under tag 1. The result is null if there is no table or the
    // table has no cell for that row at the moment.
    static eng::Node* entryNode(cMissionInvitePopup* popup, int index) {
        eng::TableView* table = popup->getTable();
        eng::TableViewCell* cell = table ? table->cellAtIndex(static_cast<unsigned>(index / 2)) : nullptr;
        return cell ? cell->getChildByTag(index % 2) : nullptr;
    }
    static eng::ControlButton* inviteButton(cMissionInvitePopup* popup, int index) {
        eng::Node* node = entryNode(popup, index);
        return node ? dynamic_cast<eng::ControlButton*>(node->findDescendantByTag(cMissionInvitePopup::kButtonTag)) : nullptr;
    }
};

TEST_F(InviteMission, TheListTakesSupportedFriendsWhoTakeMessagesInThePlatformsOrder) {
    // "old" fails on the device and "quiet" on the blocked messages. "zed" has no message_blocked
    // field at all, which counts as taking messages, so it is kept and comes first, ahead of f0
    // and f1.
    friends(2, R"({"user_id": "old", "nickname": "Old Phone", "supported_device": false},
                  {"user_id": "quiet", "nickname": "Quiet", "supported_device": true, "message_blocked": true},
                  {"user_id": "zed", "nickname": "Zed", "supported_device": true})");
    cMissionInvitePopup* popup = cMissionInvitePopup::show(m_menu);
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> ids;
    for (const sMissionFriendInvite& e : popup->getList()) ids.push_back(e.userId);
    EXPECT_EQ(ids, (std::vector<std::string>{"zed", "f0", "f1"}));   // not sorted
    open(popup);
    eng::TableView* table = popup->getTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_FLOAT_EQ(table->getPositionX(), 30.0f);
    EXPECT_FLOAT_EQ(table->getPositionY(), 123.0f);
    EXPECT_FLOAT_EQ(table->getViewSize().width, 418.0f);
    EXPECT_FLOAT_EQ(table->getViewSize().height, 482.0f);
    EXPECT_FALSE(table->isBounceable());
    eng::Node* first = entryNode(popup, 0);
    ASSERT_NE(first, nullptr);
    // The entries stand at a quarter and three quarters of the 418 wide view, each moved 3 towards
    // the middle: 104.5 + 3 = 107.5 and 313.5 - 3 = 310.5.
    EXPECT_FLOAT_EQ(first->getPositionX(), 418.0f / 4 + 3);
    EXPECT_FLOAT_EQ(first->getPositionY(), 37.5f);
    EXPECT_FLOAT_EQ(entryNode(popup, 1)->getPositionX(), 418.0f * 3 / 4 - 3);
    EXPECT_EQ(dynamic_cast<eng::LabelTTF*>(first->getChildByTag(cMissionInvitePopup::kNameTag))->getString(), "Zed");
    EXPECT_FALSE(shown(popup, "mNothing"));
    EXPECT_EQ(text(popup, "mInviteCnt"), std::to_string(g_Account.getInvites()));
}

TEST_F(InviteMission, RowsPairTheFriendsAndAnEmptyListSaysSo) {
    struct Case {
        int friends;
        unsigned rows;
        bool bounces;
    };
    // Rows are half the friends, rounded up: 17 gives 9 and 9 gives 5. Bouncing starts between 8
    // friends in four rows and 9 friends in five.
    for (const Case& c : {Case{17, 9, true}, Case{8, 4, false}, Case{9, 5, true}, Case{1, 1, false}}) {
        SCOPED_TRACE(c.friends);
        friends(c.friends);
        cMissionInvitePopup* popup = open(cMissionInvitePopup::show(m_menu));
        ASSERT_NE(popup->getTable(), nullptr);
        EXPECT_EQ(popup->numberOfCellsInTableView(popup->getTable()), c.rows);
        EXPECT_EQ(popup->getTable()->isBounceable(), c.bounces);
        if (c.friends % 2 == 1) {
            // The second node of the last row stands for no one.
            popup->getTable()->setContentOffset(eng::Point(0, 0), false);
            eng::Node* last = entryNode(popup, c.friends);
            ASSERT_NE(last, nullptr);
            EXPECT_FALSE(last->isVisible());
            EXPECT_TRUE(entryNode(popup, c.friends - 1)->isVisible());
        }
        cPopupLayer::close(popup);
        eng::test::stepFrames(1);
    }
    friends(0);
    cMissionInvitePopup* empty = open(cMissionInvitePopup::show(m_menu));
    // With no friends the table is not created at all, so code that uses getTable() has to allow
    // for null.
    EXPECT_EQ(empty->getTable(), nullptr);
    EXPECT_TRUE(shown(empty, "mNothing"));
    empty->onBack(nullptr, 0);
    eng::test::stepSeconds(0.4f);
    EXPECT_TRUE(children<cMissionInvitePopup>(m_menu).empty());
    EXPECT_TRUE(touchOn());
}

TEST_F(InviteMission, AFriendInvitedWithinTheGapWaitsWithTheTimeLeft) {
    friends(3);
    // The same moment serves as the list's "now" and as the base of both time stamps, so the ages
    // are exactly one hour and the gap plus ten seconds.
    const uint32_t now = static_cast<uint32_t>(eng::Clock::now());
    Json::Value list(Json::objectValue);
    list["now"] = now;
    list["invites"] = 4;
    Json::Value recent(Json::objectValue), longAgo(Json::objectValue);
    recent["fusn"] = "f0";
    recent["ts"] = now - 3600;
    longAgo["fusn"] = "f2";
    longAgo["ts"] = now - cAccount::getInviteGap() - 10;
    list["invitees"].append(recent);
    list["invitees"].append(longAgo);
    // f0 is still inside the gap, f2 is just past it and f1 was never invited. Only f0 may be
    // blocked, so an old entry in the list has to count the same as none.
    g_Account.setInviteList(list);
    cMissionInvitePopup* popup = open(cMissionInvitePopup::show(m_menu));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        eng::Node* node = entryNode(popup, i);
        ASSERT_NE(node, nullptr);
        const bool enabled = i != 0;
        EXPECT_EQ(inviteButton(popup, i)->isEnabled(), enabled);
        // These two nodes belong to the button's enabled look; in a blocked entry they give way to
        // the label with the remaining time.
        EXPECT_EQ(node->findDescendantByTag(2005)->isVisible(), enabled);
        EXPECT_EQ(node->findDescendantByTag(2006)->isVisible(), enabled);
        auto* remain = dynamic_cast<eng::LabelTTF*>(node->findDescendantByTag(cMissionInvitePopup::kRemainTag));
        EXPECT_EQ(remain->isVisible(), !enabled);
        if (!enabled) {
            char buffer[128];
            // The expected text comes from the account, since the time left depends on the clock
            // and on the configured gap.
            EXPECT_EQ(remain->getString(), g_Account.getInviteRemainTime("f0", buffer));
        }
    }
}

TEST_F(InviteMission, InviteRepliesShowTheirBoxesInOrder) {
    struct Case {
        const char* what;
        const char* detail;
        std::vector<std::string> boxes;
    };
    // Names are taken from the item data, so the expected sentences follow the table and not a
    // fixed spelling.
    const std::string name7 = g_itemdata.getName(7), name21 = g_itemdata.getName(21), name44 = g_itemdata.getName(44);
    // The toast already announces 500 coins, so a box covers just what exceeds them: 700 gives
    // 200, 600 gives 100, and 500 or fewer gives no box. Values of the wrong type and a negative
    // character code are left out without stopping the rest.
    const std::vector<Case> cases = {
        {"the coins the toast announces", R"({"addcoin": 500})", {}},
        {"more coins", R"({"addcoin": 700})", {"Coins received: 200."}},
        {"fewer coins", R"({"addcoin": 100})", {}},
        {"cash", R"({"addcash": 5})", {"Rubies received: 5."}},
        {"one character", R"({"newcharacter": 7})", {"Thanks for inviting! " + name7 + " is now yours."}},
        {"two characters", R"({"newcharacter": 21, "newcharacter2": 44})",
         {"You got two new characters: " + name21 + " and " + name44 + "!"}},
        {"everything", R"({"addcoin": 600, "addcash": 3, "premium-pet-coupon": true, "pet": {"itemcode": 71, "serial": 9}})",
         {"Coins received: 100.", "Rubies received: 3.", "You received a premium pet coupon.", "You received a new pet!"}},
        {"wrong types", R"({"addcoin": "many", "addcash": [1], "newcharacter": -3})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cMissionInvitePopup::rewardTexts(lobbytest::parse(c.detail)), c.boxes);
    }
}

TEST_F(InviteMission, AFriendIsInvitedThroughTheMessageAndInvite) {
    friends(2);
    cMissionInvitePopup* popup = open(cMissionInvitePopup::show(m_menu));
    // The observer check at the end needs the popup after its exit has removed it from the menu.
    popup->retain();
    const uint32_t invitesBefore = g_Account.getInvites();
    const size_t petsBefore = g_Account.getPetInventory().size();
    int changes = 0;
    dailytest::NotificationCounter counter("changecash", &changes);

    // The button of the second friend asks first; the platform's message comes on OK.
    popup->onInvite(inviteButton(popup, 1), 0);
    // The choice is remembered in the popup. onInviteOk() takes no argument and works on this id,
    // also in the retries below.
    EXPECT_EQ(popup->getChosen(), "f1");
    cPopupOkCancel* ask = lastChild<cPopupOkCancel>(m_menu);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->getText(), "Invite Friend 1 to play Zunk Zunk?");
    // Forgets earlier platform calls, so the count below covers this confirmation alone.
    lobbytest::javaCalls().clear();
    popup->onInviteOk();
    EXPECT_EQ(lobbytest::javaCount("messageCurPopup"), 1);
    // The server hears of an invitation only after the platform has reported the message as sent;
    // otherwise a failed message could still earn a reward.
    EXPECT_EQ(sentCount("invite"), 0);
    EXPECT_EQ(children<cRequestingLayer>(m_menu).size(), 1u);   // until the platform answers

    // A failed message tells the platform's status and sends nothing.
    g_Kakao.onMessageCurPopup(1, 200, -5, "");
    // The second check on the sent count: a failed platform answer ends the attempt, and the
    // player has to confirm again for a new one.
    EXPECT_EQ(sentCount("invite"), 0);
    cPopupOk* box = lastChild<cPopupOk>(m_menu);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "The message could not be sent(-5)");
    EXPECT_TRUE(children<cRequestingLayer>(m_menu).empty());

    popup->onInviteOk();
    g_Kakao.onMessageCurPopup(0, 200, 0, "");
    ASSERT_EQ(openCount("invite"), 1);
    const Json::Value params = paramsOf(lastSent("invite"));
    EXPECT_EQ(params["fusn"], "f1");
    EXPECT_FALSE(params.isMember("usn"));   // the request layer keeps the player id out

    // One reply drives everything checked below: the invite count, the coin balance, the character
    // and pet boxes, and the new pet in the inventory.
    ASSERT_TRUE(answerGame("invite", 0, lobbytest::parse(R"({"invites": 9, "addcoin": 700, "coin": 1000,
        "newcharacter": 7, "pet": {"itemcode": 71, "serial": 77}})")));
    EXPECT_EQ(g_Account.getInvites(), 9u);
    EXPECT_NE(g_Account.getInvites(), invitesBefore);
    EXPECT_EQ(text(popup, "mInviteCnt"), "9");
    EXPECT_EQ(changes, 1);
    // Success marks f1 as invited in the account, and the visible row is refreshed from that. f0
    // stays enabled, so the whole list is not blocked.
    EXPECT_FALSE(g_Account.isInviteEnable("f1"));
    EXPECT_FALSE(inviteButton(popup, 1)->isEnabled());
    EXPECT_TRUE(inviteButton(popup, 0)->isEnabled());
    EXPECT_EQ(g_Account.getPetInventory().size(), petsBefore + 1);
    // Reads the boxes in the order they were added. Those of this reply come last: 700 - 500 = 200
    // coins, then the character, then the pet.
    std::vector<std::string> boxes;
    for (cPopupOk* b : children<cPopupOk>(m_menu)) boxes.push_back(b->getText());
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(boxes.end() - 3, boxes.end()),
              (std::vector<std::string>{"Coins received: 200.", "Thanks for inviting! " + g_itemdata.getName(7) + " is now yours.",
                                        "You received a new pet!"}));
    EXPECT_FALSE(children<cHintLayer>(m_menu).empty());
    EXPECT_TRUE(children<cRequestingLayer>(m_menu).empty());

    // The server's refusals: 4 and 11 in a box, others in the toast.
    for (int result : {4, 11, 500}) {
        SCOPED_TRACE(result);
        const size_t boxesBefore = children<cPopupOk>(m_menu).size();
        popup->onInviteOk();
        g_Kakao.onMessageCurPopup(0, 200, 0, "");
        ASSERT_TRUE(answerGame("invite", result));
        EXPECT_EQ(children<cPopupOk>(m_menu).size(), boxesBefore + (result == 500 ? 0 : 1));
    }
    // A refusal must not change the count from the last successful reply.
    EXPECT_EQ(g_Account.getInvites(), 9u);

    // Once left, it hears no platform answer meant for someone else.
    popup->onBack(nullptr, 0);
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(touchOn());
    EXPECT_FALSE(g_Kakao.IsObserver(popup));
    popup->release();
}

TEST_F(InviteMission, ThePetPopupFetchesTheListOnceAndRefreshesItsCount) {
    friends(3);
    cMissionListInvitePopupNew* popup = open(cMissionListInvitePopupNew::show(m_menu));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup, "mInviteCnt"), std::to_string(g_Account.getInvites()));
    // The login's new-invitation flag shows the pet; without it, character 7.
    EXPECT_EQ(g_Account.isNewInvite(), popup->getPet() != nullptr);

    // The first press goes to the server only because this flag marks the list as not yet fetched.
    ASSERT_TRUE(g_Account.isUpdateInviteList());
    popup->onInvite(nullptr, 0);
    popup->onInvite(nullptr, 0);   // the overlay covers it in the app; here it asks again
    EXPECT_GE(openCount("invitees"), 1);
    // The friend list must not open before the reply, since its rows depend on who was invited and
    // when.
    EXPECT_EQ(popup->getFriendList(), nullptr);
    ASSERT_TRUE(answerGame("invitees", 0, lobbytest::parse(R"({"invites": 12, "new-invitation": false,
        "invitees": [{"fusn": "f0", "ts": 100}]})")));
    // Discards the request of the second press, so it cannot be mistaken for a new one in the
    // counts below.
    dropOpenRequests();
    ASSERT_NE(popup->getFriendList(), nullptr);
    EXPECT_EQ(popup->getFriendList()->getParent(), popup);
    // The successful reply clears the fetch flag, and its "new-invitation": false ends the event
    // in the account.
    EXPECT_FALSE(g_Account.isUpdateInviteList());
    EXPECT_TRUE(g_Account.isInviteUnActive());

    // The count follows the account within a second.
    eng::test::stepSeconds(1.2f);
    EXPECT_EQ(text(popup, "mInviteCnt"), "12");

    cPopupLayer::close(popup->getFriendList());
    // The fetched list is kept in the account, so opening the friend list again has to work
    // without another request. The earlier one was closed first, hence a single child.
    const int sent = sentCount("invitees");
    popup->onInvite(nullptr, 0);
    EXPECT_EQ(sentCount("invitees"), sent);
    EXPECT_EQ(children<cMissionInvitePopup>(popup).size(), 1u);

    // Entered again without the event: one character, in the third holder.
    popup->retain();
    m_menu->removeChild(popup, true);
    // The account changes while the popup is out of the scene, so the new look has to come from
    // entering again and not from a refresh.
    g_Account.setInviteList(lobbytest::parse(R"({"invites": 12, "new-invitation": false})"));
    m_menu->addChild(popup);
    popup->release();
    EXPECT_EQ(popup->getPet(), nullptr);
    ASSERT_NE(popup->getCharacter(0).node, nullptr);
    EXPECT_EQ(popup->getCharacter(0).node->getParent(), popup->findDescendantByName("mCharacterNode3"));
    EXPECT_FLOAT_EQ(popup->getCharacter(0).node->getPositionX(), -110.0f);
    EXPECT_FLOAT_EQ(popup->getCharacter(0).node->getScale(), 0.5f);
    // A single child shows that the second entry did not stack a character on an earlier one.
    EXPECT_EQ(popup->findDescendantByName("mCharacterNode3")->getChildrenCount(), 1u);
    EXPECT_TRUE(shown(popup, "mCharacterExplain"));
    EXPECT_FALSE(shown(popup, "mCharacterExplainNew"));

    // Its exit step gave its timelines back: it closes at once now.
    popup->onOk(nullptr, 0);
    EXPECT_TRUE(children<cMissionListInvitePopupNew>(m_menu).empty());
    EXPECT_TRUE(touchOn());
}

TEST_F(InviteMission, AFailedInviteesKeepsTheListUnfetched) {
    cMissionListInvitePopupNew* popup = open(cMissionListInvitePopupNew::show(m_menu));
    popup->onInvite(nullptr, 0);
    ASSERT_TRUE(answerGame("invitees", 500));
    EXPECT_EQ(popup->getFriendList(), nullptr);
    EXPECT_TRUE(g_Account.isUpdateInviteList());
    EXPECT_FALSE(children<cHintLayer>(m_menu).empty());
    popup->onInvite(nullptr, 0);
    // The failed request has been answered, so the one open request comes from the second press:
    // the flag is still set and the fetch is tried again.
    EXPECT_EQ(openCount("invitees"), 1);
    dropOpenRequests();

    popup->onOk(nullptr, 0);
    // This popup was never taken out of the scene, so it still has its exit sequence and closes in
    // two stages, with touches off in between.
    EXPECT_FALSE(touchOn());
    EXPECT_EQ(popup->getParent(), m_menu);
    eng::test::stepSeconds(0.4f);
    EXPECT_TRUE(children<cMissionListInvitePopupNew>(m_menu).empty());
    EXPECT_TRUE(touchOn());
}

} // namespace
