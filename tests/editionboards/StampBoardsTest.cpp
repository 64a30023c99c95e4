// The stamp boards of the WeChat/QQ edition: the friend-invite steps and the seven attendance
// days. Which slots carry their stamp at once, which waits for the effect, which covers hide,
// what the labels say and the VIP marks; the account's reading of both login objects.
#include "Classes/data/cItemData.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cWXAttendanceLayer.h"
#include "Classes/popup/cWXFriendInviteLayer.h"
#include "tests/editionboards/EditionBoardsFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// What a slot shows: its stamp (loaded and visible), the stamp loaded but held back, its cover.
enum eStamp { NONE, STAMPED, WAITING };
// Both fields are read after a popup has set up its slots, so a test can compare a slot with one
// expected pair.
struct sSlotView {
    eStamp stamp;
    bool cover;
};

// The stamp is touched only when handle.node is set, because a slot without a loaded animation
// reports NONE. A slot with no cover at all reads the same as one whose cover is hidden.
sSlotView viewOf(const sStampSlot& slot) {
    sSlotView v{NONE, slot.cover && slot.cover->isVisible()};
    if (slot.handle.node) v.stamp = slot.stamp->isVisible() ? STAMPED : WAITING;
    return v;
}

// Loads a small reward catalogue and one sprite frame before each test, so that a step's type
// alone decides whether its slot finds an entry and a picture.
class StampBoards : public editiontest::EditionBoards {
protected:
    void SetUp() override {
        EditionBoards::SetUp();
        // Reward type 1 has a loaded picture, type 2 an entry whose picture is missing, type 3
        // no entry at all.
        Json::Value catalogue(Json::objectValue);
        // One value serves for both entries: append stores a copy, so changing type and frame
        // afterwards leaves the first entry as it was.
        Json::Value a;
        a["type"] = 1;
        a["frame"] = "wx_coin.png";
        catalogue["wxattendance"].append(a);
        a["type"] = 2;
        a["frame"] = "wx_missing.png";
        catalogue["wxattendance"].append(a);
        g_itemdata.load(catalogue);
        // The pointer is kept so that a test can check that an icon shows this very frame, not
        // merely some picture.
        m_frame = eng::SpriteFrame::create("wx.png", eng::Rect(0, 0, 10, 10));
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(m_frame, "wx_coin.png");
    }
    // The catalogue is a global, so it is emptied here; otherwise its entries would still be there
    // for the next test.
    void TearDown() override {
        g_itemdata.clear();
        EditionBoards::TearDown();
    }
    // Derives the amount from the friend count, so a label shows which step it was filled from:
    // steps({1, 3, 5}) gives amounts 100, 300 and 500. The entries share one type; a test that
    // needs a mix patches them afterwards.
    static Json::Value steps(const std::vector<int>& counts, int type = 1) {
        Json::Value list(Json::arrayValue);
        for (int c : counts) {
            Json::Value s;
            s["type"] = type;
            s["amount"] = c * 100;
            s["count"] = c;
            list.append(s);
        }
        return list;
    }
    // Passes null through, so that the caller's ASSERT_NE reports a popup that was not created
    // instead of a crash here. The single frame is far shorter than the opening timeline, so a
    // waiting stamp is still held back on return.
    template <class Popup>
    Popup* attach(Popup* popup) {
        if (!popup) return nullptr;
        m_main->addChild(popup);
        eng::test::stepFrames(1);
        return popup;
    }
    eng::SpriteFrame* m_frame = nullptr;
};

TEST_F(StampBoards, FriendInviteRecordCountsTheStepsReached) {
    Json::Value d(Json::objectValue);
    d["invitation"]["before"] = 2;
    d["invitation"]["after"] = 5;
    d["invitation"]["config"] = steps({1, 3, 5});
    // An entry that is not an object is skipped, which leaves three steps.
    d["invitation"]["config"].append("not a step");
    login(d);
    const cAccount::sWXFriendInvite& invite = g_Account.getWXFriendInvite();
    ASSERT_EQ(invite.config.size(), 3u);
    // Pairs of friend count and expected result. The result is the number of steps reached, not a
    // zero-based position, and a step counts from its exact number on: 2 friends reach one step, 3
    // reach two.
    const int reached[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {5, 3}, {99, 3}};
    for (const auto& r : reached) EXPECT_EQ(invite.getRewardIndex(r[0]), r[1]) << r[0];
    // Going from 2 to 5 friends raises the result from 1 to 3, so the popup is due.
    EXPECT_TRUE(invite.isShowPopup());
    // More friends but no new step, fewer friends, or an object of the wrong type: nothing due.
    d["invitation"]["before"] = 3;
    d["invitation"]["after"] = 4;
    login(d);
    EXPECT_FALSE(g_Account.getWXFriendInvite().isShowPopup());
    // Replaces the whole object with a string; the steps read by the earlier login must be
    // dropped, not kept.
    d["invitation"] = "5";
    login(d);
    EXPECT_TRUE(g_Account.getWXFriendInvite().config.empty());
    EXPECT_FALSE(g_Account.getWXFriendInvite().isShowPopup());
}

TEST_F(StampBoards, FriendInviteStampsTheStepsAndTheNewOneByTheEffect) {
    Json::Value d(Json::objectValue);
    d["invitation"]["before"] = 2;
    d["invitation"]["after"] = 5;
    d["invitation"]["config"] = steps({1, 3, 5});
    login(d);
    cWXFriendInviteLayer* popup = cWXFriendInviteLayer::show(m_main, m_main);
    ASSERT_NE(popup, nullptr);
    // Before attaching, the slots are as the layout draws them.
    popup->getSlot(5).cover->setVisible(true);
    attach(popup);
    // Five friends reach three steps, so the newest is at index 2.
    EXPECT_EQ(popup->getNewIndex(), 2);
    // With 2 friends before, step 3 is new as well, yet slot 1 is stamped at once: only the
    // highest step reached waits for the effect. Slots 3 to 7 have no step and lose their cover,
    // including slot 5, whose cover was switched on above.
    const sSlotView want[] = {{STAMPED, true}, {STAMPED, true}, {WAITING, true}, {NONE, false},
                              {NONE, false},   {NONE, false},   {NONE, false},   {NONE, false}};
    for (int i = 0; i < cWXFriendInviteLayer::kSlots; ++i) {
        const sSlotView v = viewOf(popup->getSlot(i));
        EXPECT_EQ(v.stamp, want[i].stamp) << i;
        EXPECT_EQ(v.cover, want[i].cover) << i;
    }
    EXPECT_EQ(popup->getSlot(1).friendCount->getString(), VUMPString::Format(cWXFriendInviteLayer::kTextFriends, 3));
    EXPECT_EQ(popup->getSlot(1).amount->getString(), "300");
    EXPECT_TRUE(popup->getSlot(0).icon->isFrameDisplayed(m_frame));
    EXPECT_STREQ(popup->getSlot(0).handle.animationManager->getRunningSequenceName(), "idle");
    eng::test::stepSeconds(0.5f);   // the opening timeline ends: the new step is stamped
    EXPECT_EQ(viewOf(popup->getSlot(2)).stamp, STAMPED);
    EXPECT_STREQ(popup->getSlot(2).handle.animationManager->getRunningSequenceName(), "stamp");
}

TEST_F(StampBoards, FriendInviteDrawsEightStepsAtMostAndLeavesUnknownTypesAlone) {
    Json::Value d(Json::objectValue);
    d["invitation"]["before"] = 0;
    d["invitation"]["after"] = 10;
    d["invitation"]["config"] = steps({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    d["invitation"]["config"][1]["type"] = 2;   // a picture not loaded: stamped, labels kept
    d["invitation"]["config"][3]["type"] = 3;   // no catalogue entry: left as drawn
    login(d);
    cWXFriendInviteLayer* popup = attach(cWXFriendInviteLayer::show(m_main, m_main));
    ASSERT_NE(popup, nullptr);
    // Ten friends reach all ten steps, so the newest would be index 9. With no drawn slot waiting,
    // even slot 7 is stamped at once.
    EXPECT_EQ(popup->getNewIndex(), -1);   // the reached step lies beyond the eight slots
    for (int i = 0; i < cWXFriendInviteLayer::kSlots; ++i)
        EXPECT_EQ(viewOf(popup->getSlot(i)).stamp, i == 3 ? NONE : STAMPED) << i;
    // The slot with the missing picture gets its stamp, but its labels keep the layout's texts
    // instead of 2 friends and an amount of 200.
    EXPECT_EQ(popup->getSlot(1).friendCount->getString(), "");
    EXPECT_EQ(popup->getSlot(1).amount->getString(), "0");
    EXPECT_FALSE(viewOf(popup->getSlot(3)).cover);
}

TEST_F(StampBoards, WeChatAttendanceStampsEarlierDaysAndTodayByTheEffect) {
    struct Case {
        int count;
        bool vip;
        int today;
    };
    // Today is the attendance count less one. With 7 days the index would be 6, but there are six
    // rewards, so the popup is expected to report -1 and no slot waits.
    const Case cases[] = {{3, true, 2}, {1, false, 0}, {0, false, -1}, {7, true, 6}};
    for (const Case& c : cases) {
        Json::Value d(Json::objectValue);
        d["attend"]["current_attend_count"] = c.count;
        d["attend"]["day"] = 1;
        d["attend"]["config"] = steps({1, 2, 3, 4, 5, 6});   // six rewards for seven slots
        d["vip_qq"] = c.vip;
        login(d);
        ASSERT_TRUE(g_Account.getWXAttendance().isShowAttendancePopup());
        cWXAttendanceLayer* popup = attach(cWXAttendanceLayer::show(m_main, m_main));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getTodayIndex(), c.today >= 6 ? -1 : c.today) << c.count;
        for (int p = 0; p < 6; ++p) {
            const sSlotView v = viewOf(popup->getSlot(p));
            // For a count of 3, slots 0 and 1 are stamped, slot 2 waits and slots 3 to 5 stay
            // bare, while covers show on slots 0 to 2.
            const eStamp want = p < c.count - 1 ? STAMPED : p == c.count - 1 ? WAITING : NONE;
            EXPECT_EQ(v.stamp, want) << c.count << " slot " << p;
            EXPECT_EQ(v.cover, p < c.count) << c.count << " slot " << p;
            EXPECT_EQ(popup->getSlot(p).vip->isVisible(), c.vip) << c.count << " slot " << p;
        }
        EXPECT_FALSE(viewOf(popup->getSlot(6)).cover);
        EXPECT_EQ(popup->getVipImage()->isVisible(), c.vip);
        eng::test::stepSeconds(0.5f);
        // Counts 0 and 7 have no slot waiting, so there is nothing to look up, and -1 must not be
        // used as an index.
        if (c.today >= 0 && c.today < 6) {
            EXPECT_EQ(viewOf(popup->getSlot(c.today)).stamp, STAMPED) << c.count;
        }
        popup->onReward(nullptr, 0);   // only the click: nothing is sent
        EXPECT_TRUE(sentTags().empty());
        cPopupLayer::close(popup);
    }
}

TEST_F(StampBoards, ClosingPlaysExitAndGivesTouchesBack) {
    Json::Value without(Json::objectValue);
    without["attend"] = Json::Value();
    login(without);
    cWXAttendanceLayer* popup = attach(cWXAttendanceLayer::show(m_main, m_main));
    ASSERT_NE(popup, nullptr);
    // Held by the test, because the popup leaves its parent when the exit ends and is still asked
    // for that parent afterwards.
    popup->retain();
    popup->onClose(nullptr, 0);
    // Touches stay off from the click until the exit timeline has ended, so nothing can be pressed
    // during it.
    EXPECT_FALSE(dispatching());
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(dispatching());
    popup->release();
    EXPECT_FALSE(g_Account.getWXAttendance().isShowAttendancePopup());
    EXPECT_FALSE(g_Account.getWXAttendance().isService());
}

TEST_F(StampBoards, TheUncalledRewardRequestPostsCashOrAToast) {
    login(Json::Value(Json::objectValue));
    cWXAttendanceLayer* popup = attach(cWXAttendanceLayer::show(m_main, m_main));
    ASSERT_NE(popup, nullptr);
    int cash = 0;
    // The counter writes through the pointer, so cash is declared first and outlives it.
    lobbytest::NotificationCounter counter("changecash", &cash);
    // Called directly, since a click on the reward button sends no request.
    popup->sendReward();
    ASSERT_TRUE(answerGame("wxAttendance", 0, Json::Value(Json::objectValue)));
    eng::test::stepFrames(2);
    EXPECT_EQ(cash, 1);
    popup->sendReward();
    ASSERT_TRUE(answerGame("wxAttendance", 41, Json::Value()));
    eng::test::stepFrames(2);
    // The count stays at 1: a failed reply posts no coin change and shows its toast on the lobby's
    // layer instead.
    EXPECT_EQ(cash, 1);
    EXPECT_NE(lastChild<cHintLayer>(m_main), nullptr);
}

} // namespace
