// The invitation list: who is listed and how two friends share a row, the week between two
// invitations of one friend (button, ready mark and the wait text at its bounds), the close
// button gated by the delayed start that opens the invitation-mission popup (a layout without
// "exit" closing at once), and the invitation itself: the confirmation, the message under the
// waiting overlay, a failed message, and "invite" with its answer turning the row to its wait.
#include "tests/invite/InviteFixture.h"

#include "Classes/data/cSetting.h"

#include "engine/touch/TouchDispatcher.h"

using namespace invitetest;

namespace {
eng::TouchDispatcher* dispatcher() { return eng::Director::getInstance()->getTouchDispatcher(); }
} // namespace

TEST_F(Invite, OnlyFriendsWithASupportedDeviceWhoTakeMessagesAreListedInThePlatformsOrder) {
    const size_t before = sentTags().size();
    cFriendInviteLayer* popup = openList();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> ids;
    for (const sFriendInvite& e : popup->getList()) ids.push_back(e.id + "/" + e.name);
    EXPECT_EQ(ids, (std::vector<std::string>{"p-zed/Zed", "p-amy/Amy", "p-max/Max"}));
    EXPECT_TRUE(g_Kakao.IsObserver(popup));
    EXPECT_EQ(labelText(popup, 0, cFriendInviteLayer::kNameTag), "Zed");
    EXPECT_EQ(labelText(popup, 2, cFriendInviteLayer::kNameTag), "Max");
    // The friend's button finds its entry again: row tag x 2 + half tag.
    EXPECT_EQ(cFriendTable::rowIndexOf(button(popup, 2), 2), 2);
    // One picture download per listed friend with a picture address, none for the others.
    std::vector<std::string> sent = sentTags();
    sent.erase(sent.begin(), sent.begin() + static_cast<long>(before));
    EXPECT_EQ(sent, (std::vector<std::string>{"invitees", "p-zed.png"}));
    EXPECT_EQ(half(popup, 0)->getPosition(), eng::Point(107, 37));
    EXPECT_EQ(half(popup, 1)->getPosition(), eng::Point(310, 37));
}

TEST_F(Invite, TheTableHoldsTwoFriendsARowAndBouncesOnlyPastEight) {
    const struct {
        int friends;
        unsigned rows;
        bool bounces;
    } cases[] = {{0, 0, false}, {3, 2, false}, {8, 4, false}, {9, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.friends);
        invitableFriends(c.friends);
        cFriendInviteLayer* popup = openReady();
        ASSERT_NE(popup, nullptr);
        auto* nothing = dynamic_cast<eng::Node*>(popup->getChildByName("mNothing"));
        ASSERT_NE(nothing, nullptr);
        EXPECT_EQ(nothing->isVisible(), c.friends == 0);
        if (c.friends == 0) {
            EXPECT_EQ(popup->getTable(), nullptr);
        } else {
            ASSERT_NE(popup->getTable(), nullptr);
            EXPECT_TRUE(popup->getTable()->isVisible());
            EXPECT_EQ(popup->numberOfCellsInTableView(popup->getTable()), c.rows);
            EXPECT_EQ(popup->getTable()->isBounceable(), c.bounces);
            const int lastRight = static_cast<int>(c.rows) * 2 - 1;
            ASSERT_NE(half(popup, lastRight), nullptr);
            EXPECT_EQ(half(popup, lastRight)->isVisible(), lastRight < c.friends);
            ASSERT_NE(popup->getChildByTag(cFriendInviteLayer::kCoverTag), nullptr);
            EXPECT_TRUE(popup->getChildByTag(cFriendInviteLayer::kCoverTag)->isVisible());
        }
        // The close button works with or without friends once the delayed start has run.
        popup->onBack(nullptr, 0);
        eng::test::stepSeconds(0.3f);
        EXPECT_EQ(lastChild<cFriendInviteLayer>(g_MainmenuLayer), nullptr);
    }
}

TEST_F(Invite, AFriendWaitsAWeekBetweenInvitationsAndTheWaitIsWordedByItsSize) {
    // Seconds since the friend's last invitation -> invitable, and the wait text otherwise.
    const struct {
        int ago;
        bool invitable;
        std::string wait;
    } cases[] = {
        {-1, true, ""},                                       // never invited
        {kWeek + 1, true, ""},
        {kWeek, false, VUMPString::Format(13, 1)},            // at least a minute
        {kWeek - 59, false, VUMPString::Format(13, 1)},
        {kWeek - 3600, false, VUMPString::Format(13, 60)},
        {kWeek - 3601, false, VUMPString::Format(12, 1)},
        {kWeek - 5400, false, VUMPString::Format(12, 2)},     // hours round at the half hour
        {kWeek - 86400, false, VUMPString::Format(12, 24)},
        {kWeek - 86401, false, VUMPString::Format(87, 1)},
        {kWeek - 170999, false, VUMPString::Format(87, 1)},   // days round at the half hour too
        {kWeek - 171000, false, VUMPString::Format(87, 2)},
        {1, false, VUMPString::Format(87, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ago);
        g_Account.clear();
        std::vector<std::pair<std::string, int>> invited;
        if (c.ago >= 0) invited.push_back({"p-zed", c.ago});
        cFriendInviteLayer* popup = openReady(invited);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(button(popup, 0), nullptr);
        EXPECT_EQ(button(popup, 0)->isEnabled(), c.invitable);
        EXPECT_EQ(shown(popup, 0, cFriendInviteLayer::kInvitableTag), c.invitable);
        EXPECT_EQ(shown(popup, 0, cFriendInviteLayer::kWaitTag), !c.invitable);
        if (!c.invitable) {
            EXPECT_EQ(labelText(popup, 0, cFriendInviteLayer::kWaitTag), c.wait);
        }
        // The others were never invited.
        EXPECT_TRUE(button(popup, 1)->isEnabled());
        cPopupLayer::close(popup);
        eng::test::stepFrames(1);
    }
}

TEST_F(Invite, TheCloseButtonWaitsForTheDelayedStartThenLeavesThroughExit) {
    cFriendInviteLayer* popup = openList();
    ASSERT_NE(popup, nullptr);
    popup->retain();
    EXPECT_FALSE(popup->isReady());
    EXPECT_EQ(missionPopups(), 0);
    popup->onBack(nullptr, 0);
    EXPECT_TRUE(dispatcher()->isDispatchEvents());
    eng::test::stepSeconds(0.15f);
    EXPECT_EQ(popup->getParent(), g_MainmenuLayer);
    EXPECT_TRUE(popup->isReady());
    ASSERT_EQ(missionPopups(), 1);
    closeMissionPopups();
    popup->onBack(nullptr, 0);
    EXPECT_FALSE(dispatcher()->isDispatchEvents());
    EXPECT_FALSE(popup->getTable()->isVisible());
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(dispatcher()->isDispatchEvents());
    popup->release();
}

TEST_F(Invite, AnInvitationGoesOutAsAMessageThenInviteAndTheRowTurnsToItsWait) {
    cFriendInviteLayer* popup = openReady();
    ASSERT_NE(popup, nullptr);
    press(button(popup, 1));
    EXPECT_EQ(eng::test::topBox(g_MainmenuLayer).text, VUMPString::Format(161, "Amy"));
    EXPECT_EQ(popup->getSelectedId(), "p-amy");
    ASSERT_TRUE(eng::test::pressBox(g_MainmenuLayer, true));
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(lobbytest::javaCount("messageCurPopup"), 1);
    EXPECT_EQ(sentCount("invite"), 0);
    // Another observer attached meanwhile does not take the answer.
    struct Later : cKakaoObserver {
        int answers = 0;
        void onMessage(const sKakaoArg&) override { ++answers; }
    } later;
    g_Kakao.attachObserver(&later);
    g_Kakao.onMessageCurPopup(0, 200, 0, "");
    g_Kakao.dettachObserver(&later);
    EXPECT_EQ(later.answers, 0);
    ASSERT_EQ(sentCount("invite"), 1);
    const Json::Value params = paramsOf(lastSent("invite"));
    EXPECT_EQ(params["fusn"].asString(), "p-amy");
    EXPECT_FALSE(params.isMember("usn"));
    EXPECT_EQ(overlays(), 1);   // the message's overlay waits for the reply; no second one
    const unsigned before = g_Setting.getTodayInvite();
    ASSERT_TRUE(answerGame("invite", 0, lobbytest::parse(R"({"invites": 4, "addcoin": 1500, "coin": 2500})")));
    eng::test::stepFrames(1);
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(g_Account.getInvites(), 4u);
    EXPECT_EQ(g_Account.getCoin(), 2500u);
    auto* count = dynamic_cast<eng::LabelBMFont*>(popup->getChildByName("mInviteCnt"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "4");
    EXPECT_EQ(eng::test::hintTexts(g_MainmenuLayer), std::vector<std::string>{VUMPString::Get(31)});
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_FALSE(button(popup, 1)->isEnabled());
    EXPECT_EQ(labelText(popup, 1, cFriendInviteLayer::kWaitTag), VUMPString::Format(87, 7));
    EXPECT_TRUE(button(popup, 0)->isEnabled());
    EXPECT_EQ(g_Setting.getTodayInvite(), before + 1);
}

TEST_F(Invite, AFailedMessageShowsTheCodedFallbackAndSendsNothing) {
    // The facade's message-send table is empty in this edition: a code the platform's login
    // table knows gets the same fallback as an unknown one.
    const int codes[] = {0x1001, -777};
    for (int code : codes) {
        SCOPED_TRACE(code);
        cFriendInviteLayer* popup = openReady();
        ASSERT_NE(popup, nullptr);
        inviteAndAnswer(popup, 0, 1, code);
        EXPECT_EQ(overlays(), 0);
        EXPECT_EQ(eng::test::topBox(g_MainmenuLayer).text, cTextFormat::formatText("%s(%d)", VUMPString::Get(32), code));
        EXPECT_EQ(sentCount("invite"), 0);
        EXPECT_TRUE(button(popup, 0)->isEnabled());
        ASSERT_TRUE(eng::test::pressBox(g_MainmenuLayer, true));
        cPopupLayer::close(popup);
        eng::test::stepFrames(1);
    }
}

TEST_F(Invite, AnAnswerToSomeoneElsesMessageIsNotTakenForAnInvitation) {
    cFriendInviteLayer* popup = openReady();
    ASSERT_NE(popup, nullptr);
    // The popup is the last observer, but it has sent nothing.
    g_Kakao.onMessageCurPopup(0, 200, 0, "");
    EXPECT_EQ(sentCount("invite"), 0);
    // A friend gone from the platform between the confirmation and OK ends it silently.
    press(button(popup, 0));
    g_Kakao.parserFriends(R"({"friends_info": [], "app_friends_info": []})");
    ASSERT_TRUE(eng::test::pressBox(g_MainmenuLayer, true));
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(lobbytest::javaCount("messageCurPopup"), 0);
}

TEST_F(Invite, ALayoutWithoutTheExitSequenceClosesAtOnce) {
    Json::Value layout = lobbytest::parse(inboxtest::repoFile("Resources/" + std::string(cFriendInviteLayer::kLayout)));
    ASSERT_TRUE(layout["timelines"].isArray());
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& t : layout["timelines"])
        if (t["name"] != "exit") kept.append(t);
    layout["timelines"] = kept;
    const std::string folder = m_dir + "/patched/";
    std::filesystem::create_directories(folder + "lb_ccb");
    std::ofstream(folder + cFriendInviteLayer::kLayout) << lobbytest::write(layout);
    eng::FileUtils::getInstance()->addSearchPath(folder, true);
    cFriendInviteLayer* popup = openReady();
    ASSERT_NE(popup, nullptr);
    popup->onBack(nullptr, 0);
    EXPECT_EQ(lastChild<cFriendInviteLayer>(g_MainmenuLayer), nullptr);
    EXPECT_TRUE(dispatcher()->isDispatchEvents());
}
