// Brags: the platform's answer reaches the popup that sent the message even when another
// observer attached later; the brag popup's two-friend table, its buttons and a failed message
// that opens the row again; the overtaken friend popup made or not by the rank change, and its
// brag through "boast-check", the message, "boast" and the reward notice.
#include "Classes/core/VUMPString.h"
#include "Classes/data/cBoastUser.h"
#include "Classes/popup/cBoastFlow.h"
#include "Classes/popup/cBoastLayer.h"
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/popup/cPopupOkCancel2.h"
#include "Classes/popup/cRankChangeLayer.h"
#include "tests/lobby/LobbyFixture.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"

#include <string>
#include <vector>

namespace {

// Records the type of each answer in the order it arrives, so a test sees both which observer was
// reached and what it was told: onMessageCurPopup(3, ...) leaves {3} in the observer that got it,
// and an empty vector means the answer went elsewhere.
struct Listener : cKakaoObserver {
    std::vector<int> answers;
    void onMessage(const sKakaoArg& arg) override { answers.push_back(arg.type); }
};

// A node that sends messages as the popups do.
struct Sender : eng::Node, Listener {};

// Builds the stage the popups need: a running scene, a main layer registered through
// setCurrentMainLayer, a logged-in local user and an empty list of bragged-to friends. These are
// mostly globals that outlive a test, so TearDown has to undo what SetUp or a test body changed.
class Boast : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        g_BoastUser.ClearUser();
        cRequest::setSessionId("s-1");
        g_Kakao.getLocalUser().userId = "u-me";
        g_Kakao.getLocalUser().nickname = "Me";
        m_scene = eng::Scene::create();
        // The scene runs before the layer is added and registered, and one frame is stepped at the
        // end, so each test starts with the main layer already in a live scene.
        eng::Director::getInstance()->runWithScene(m_scene);
        m_main = eng::Layer::create();
        m_scene->addChild(m_main);
        setCurrentMainLayer(m_main);
        eng::test::stepFrames(1);
    }
    void TearDown() override {
        // The registered pointer is dropped before the base fixture tears down, so the global
        // never refers to a layer that has gone.
        setCurrentMainLayer(nullptr);
        g_BoastUser.ClearUser();
        // Nothing in SetUp touches the mapping; it is put back here because a rank change test
        // below turns it off.
        g_Account.setMapping(true);
        cRequest::setSessionId("");
        LobbyTest::TearDown();
    }
    // App friends f0, f1, ...; those in blocked block game messages.
    static void friends(int count, const std::vector<int>& blocked = {}) {
        // Builds the platform's friend reply as JSON text. The comma goes before every entry but
        // the first, so a count of 0 gives a valid empty list. With friends(3, {1}), f0 and f2 get
        // "message_blocked": false and f1 gets true.
        std::string list;
        for (int i = 0; i < count; ++i) {
            bool blocks = false;
            for (int b : blocked) blocks = blocks || b == i;
            list += std::string(i ? "," : "") + R"({"user_id": "f)" + std::to_string(i) + R"(", "nickname": "F)" +
                    std::to_string(i) + R"(", "profile_image_url": "", "message_blocked": )" +
                    (blocks ? "true" : "false") + "}";
        }
        g_Kakao.parserFriends(R"({"friends_info": [], "app_friends_info": [)" + list + "]}");
    }
    // show() only makes the popup and may return null; adding it to the main layer is left to the
    // caller. The 0.4 seconds let the opening play out, after which the tests expect the table to
    // be visible.
    cBoastLayer* openBoast() {
        cBoastLayer* popup = cBoastLayer::show(m_main, 1200, cBoastLayer::kKindScore);
        if (popup) m_main->addChild(popup);
        eng::test::stepSeconds(0.4f);
        return popup;
    }
    // Two friends share a cell, so the cell is row / 2 and the node's tag inside it is row % 2:
    // row 5 is tag 1 in cell 2. Gives null when the popup has no table or the table has no such
    // cell.
    static eng::Node* rowNode(cBoastLayer* popup, int row) {
        eng::TableViewCell* cell = popup->getTable() ? popup->getTable()->cellAtIndex(static_cast<unsigned>(row / 2)) : nullptr;
        return cell ? cell->getChildByTag(row % 2) : nullptr;
    }
    // Null when the row is not there or the tagged node is not a button, so tests check it with
    // ASSERT_NE or rely on a row they know exists.
    static eng::ControlButton* button(cBoastLayer* popup, int row) {
        eng::Node* node = rowNode(popup, row);
        return node ? dynamic_cast<eng::ControlButton*>(node->findDescendantByTag(cBoastLayer::kButtonTag)) : nullptr;
    }
    eng::Scene* m_scene = nullptr;
    eng::Layer* m_main = nullptr;
};

TEST_F(Boast, AMessageAnswerGoesBackToItsSender) {
    Sender first, second;
    Listener later;
    g_Kakao.attachObserver(&first);
    g_Kakao.attachObserver(&second);
    cBoastFlow::sendMessage(&first, &first, "f0", "hello");
    // Attached after the message went out, which makes it the newest observer at the moment the
    // answer comes. Routing by attach order alone would hand it the 0 meant for first.
    g_Kakao.attachObserver(&later);
    g_Kakao.onMessageCurPopup(0, 200, 0, "");
    EXPECT_EQ(first.answers, std::vector<int>{0});
    EXPECT_TRUE(later.answers.empty());
    // A sender that left is forgotten: the answer falls back to the last attached observer.
    cBoastFlow::sendMessage(&second, &second, "f0", "hello");
    // Detaching while an answer is still owed must also drop the link to the sender, otherwise the
    // answer would go to an object that has left. The pending count of 0 below shows that neither
    // message leaves an entry behind.
    g_Kakao.dettachObserver(&second);
    g_Kakao.onMessageCurPopup(3, 200, 0, "");
    EXPECT_TRUE(second.answers.empty());
    EXPECT_EQ(later.answers, std::vector<int>{3});
    EXPECT_EQ(g_Kakao.getPendingMessageCount(), 0u);
    // Both objects live on the stack, so they have to leave the global observer list before the
    // test returns.
    g_Kakao.dettachObserver(&first);
    g_Kakao.dettachObserver(&later);
}

TEST_F(Boast, TheTableShowsTwoFriendsACellAndBouncesPastEight) {
    const struct {
        int friends;
        unsigned cells;
        bool bounces;
    } cases[] = {{7, 4, false}, {8, 4, false}, {9, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.friends);
        friends(c.friends);
        cBoastLayer* popup = openBoast();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->getTable(), nullptr);
        EXPECT_TRUE(popup->getTable()->isVisible());
        EXPECT_EQ(popup->numberOfCellsInTableView(popup->getTable()), c.cells);
        EXPECT_EQ(popup->getTable()->isBounceable(), c.bounces);
        // The last cell always has a right node, even for an odd count, and it is hidden when no
        // friend fills it. With 7 friends the index is 4 * 2 - 1 = 7, which is not below 7, so it
        // is hidden; with 8 friends the same index is shown.
        const int lastRight = static_cast<int>(c.cells) * 2 - 1;
        ASSERT_NE(rowNode(popup, lastRight), nullptr);
        EXPECT_EQ(rowNode(popup, lastRight)->isVisible(), lastRight < c.friends);
        EXPECT_EQ(rowNode(popup, 0)->getPosition(), eng::Point(104, 37));
        EXPECT_EQ(rowNode(popup, 1)->getPosition(), eng::Point(300, 37));
        // Row 5 lives in the right node of cell 2, and its button finds it again.
        auto* name = dynamic_cast<eng::LabelTTF*>(rowNode(popup, 5)->findDescendantByTag(cBoastLayer::kNameTag));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), "F5");
        EXPECT_EQ(cFriendTable::rowIndexOf(button(popup, 5), 2), 5);
        EXPECT_TRUE(g_Kakao.IsObserver(popup));
        // Closing must take the popup off the observer list and leave touches enabled, or the next
        // round of the loop would start with a stale observer or a dead screen.
        popup->onOk(nullptr, 0);
        eng::test::stepSeconds(0.3f);
        EXPECT_FALSE(g_Kakao.IsObserver(popup));
        EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    }
}

TEST_F(Boast, WithoutFriendsTheEmptyNoticeShows) {
    friends(0);
    cBoastLayer* popup = openBoast();
    ASSERT_NE(popup, nullptr);
    // The table is not merely hidden but never made, so code using getTable() has to allow for
    // null.
    EXPECT_EQ(popup->getTable(), nullptr);
    EXPECT_NE(popup->getChildByName("mNothing"), nullptr);
    EXPECT_TRUE(popup->getChildByName("mNothing")->isVisible());
}

TEST_F(Boast, AButtonIsOnExactlyWhenTheFriendIsNeitherBlockingNorBraggedTo) {
    friends(3, {1});
    // Added before the popup opens, because the rows take their button state from this list when
    // they are drawn.
    g_BoastUser.AddBoastUser("f2");
    cBoastLayer* popup = openBoast();
    ASSERT_NE(popup, nullptr);
    // f0 may be bragged to, f1 blocks messages, f2 was already bragged to; either reason alone
    // turns the button off.
    const bool enabled[] = {true, false, false};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(button(popup, i), nullptr) << i;
        EXPECT_EQ(button(popup, i)->isEnabled(), enabled[i]) << i;
    }
}

TEST_F(Boast, AConfirmedBragSendsTheMessageThenBoast) {
    friends(2);
    cBoastLayer* popup = openBoast();
    ASSERT_NE(popup, nullptr);
    popup->onBoast(button(popup, 1), 0);
    EXPECT_EQ(eng::test::topBox(m_main).text, VUMPString::Format(160, "F1"));
    ASSERT_TRUE(eng::test::pressBox(m_main, true));
    // These four checks describe the wait for the platform: the button is off and the friend
    // listed as soon as the box is confirmed, before any answer, and the overlay stays up until
    // one comes.
    EXPECT_FALSE(button(popup, 1)->isEnabled());
    EXPECT_TRUE(g_BoastUser.IsBoasted("f1"));
    EXPECT_NE(popup->getChildByTag(cBoastFlow::kMessageOverlayTag), nullptr);
    EXPECT_EQ(lobbytest::javaCount("messageCurPopup"), 1);
    // A later observer does not take the answer away from the popup.
    Listener later;
    g_Kakao.attachObserver(&later);
    g_Kakao.onMessageCurPopup(0, 200, 0, "");
    g_Kakao.dettachObserver(&later);
    EXPECT_TRUE(later.answers.empty());
    EXPECT_EQ(popup->getChildByTag(cBoastFlow::kMessageOverlayTag), nullptr);
    EXPECT_EQ(eng::test::hintTexts(popup).size(), 1u);
    // The game server hears of the brag only after the platform has reported success with type 0.
    ASSERT_EQ(sentCount("boast"), 1);
    EXPECT_EQ(paramsOf(lastSent("boast"))["count"].asString(), "1");
    Json::Value detail(Json::objectValue);
    // The reply's point total must reach the account, here 7, while the friend's button stays off.
    detail["rouletteGacha"]["gachaPoint"] = 7;
    ASSERT_TRUE(answerGame("boast", 0, detail));
    EXPECT_EQ(g_Account.getDailyPoint(), 7u);
    EXPECT_FALSE(button(popup, 1)->isEnabled());
}

TEST_F(Boast, AFailedMessageOpensTheRowAgainButKeepsTheFriendListed) {
    friends(2);
    cBoastLayer* popup = openBoast();
    ASSERT_NE(popup, nullptr);
    popup->onBoast(button(popup, 0), 0);
    ASSERT_TRUE(eng::test::pressBox(m_main, true));
    // Type 1 stands for a failed message here. It lifts the overlay and enables the button in the
    // open popup, but the friend stays in g_BoastUser, so the two deliberately disagree until the
    // popup is opened again.
    g_Kakao.onMessageCurPopup(1, 200, -5, "");
    EXPECT_EQ(popup->getChildByTag(cBoastFlow::kMessageOverlayTag), nullptr);
    EXPECT_TRUE(button(popup, 0)->isEnabled());
    EXPECT_TRUE(g_BoastUser.IsBoasted("f0"));
    EXPECT_EQ(eng::test::topBox(m_main).text, VUMPString::Get(41));
    EXPECT_EQ(sentCount("boast"), 0);
    // A popup opened again before the next lobby entry shows the friend as bragged to.
    ASSERT_TRUE(eng::test::pressBox(m_main, true));
    // The new popup draws its rows from g_BoastUser, where f0 is still listed, so the button that
    // was just enabled comes up disabled.
    cPopupLayer::close(popup);
    cBoastLayer* again = openBoast();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(button(again, 0)->isEnabled());
}

// --- the overtaken friend popup ---

class RankChange : public Boast {
protected:
    void SetUp() override {
        Boast::SetUp();
        friends(3);
        const uint32_t scores[] = {30000, 20000, 10000};
        // Scores are set after friends() has created the records. The order f0 30000, f1 20000, f2
        // 10000 fixes the ranks used below: a score of 25000 is rank 2, with f1 directly behind.
        for (int i = 0; i < 3; ++i) g_Kakao.getAppFriend("f" + std::to_string(i))->score = scores[i];
    }
    // The new rank is worked out from the score just stored, so the score has to be set first.
    // Returns null when no popup is wanted; otherwise the popup hangs on the scene at order 999,
    // not on the main layer.
    cRankChangeLayer* open(uint32_t myScore, int oldRank) {
        g_Kakao.getLocalUser().score = myScore;
        cRankChangeLayer* popup = cRankChangeLayer::wanted(m_main, oldRank, g_Kakao.getMyRank());
        if (popup) m_scene->addChild(popup, 999);
        eng::test::stepSeconds(0.5f);
        return popup;
    }
    // Sets whether the server offers a reward for a brag. The flag decides which confirmation box
    // appears, and the 250 is the amount later expected in the message and the notice.
    static void offer(bool on) {
        Json::Value reply(Json::objectValue);
        reply["timeLine"]["boastSend"] = on;
        reply["timeLine"]["boastSendReward"] = 250;
        g_Account.SetTimeLineJson(reply);
    }
    // A missing or wrong node reads as "?", so a comparison fails with a message instead of
    // crashing on null.
    static std::string text(eng::Node* node) {
        auto* label = dynamic_cast<eng::LabelTTF*>(node);
        return label ? label->getString() : std::string("?");
    }
};

TEST_F(RankChange, MadeOnlyWhenTheRankImprovedAndAFriendIsDirectlyBehind) {
    // The gain is the old rank minus the new one: 25000 is rank 2, so coming from 4 shows "2". A
    // score of 5000 ranks 4, better than 5, yet nobody is below it and no popup is made.
    const struct {
        uint32_t myScore;
        int oldRank;
        bool made;
        const char* behind;
        const char* gained;
    } cases[] = {
        {25000, 4, true, "f1", "2"},    // passed two, the one directly behind is shown
        {35000, 2, true, "f0", "1"},
        {25000, 2, false, "", ""},      // the same rank
        {15000, 2, false, "", ""},      // worse
        {5000, 5, false, "", ""},       // better, but last: nobody behind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.myScore);
        cRankChangeLayer* popup = open(c.myScore, c.oldRank);
        ASSERT_EQ(popup != nullptr, c.made);
        if (!popup) continue;
        EXPECT_EQ(popup->getFriendId(), c.behind);
        EXPECT_EQ(text(popup->getChangeLabel()), c.gained);
        EXPECT_TRUE(popup->getBoastButton()->isEnabled());
        EXPECT_NE(popup->getChildByName("squib"), nullptr);
        popup->retain();   // looked at after it has closed
        popup->onOk(nullptr, 0);
        eng::test::stepSeconds(0.3f);
        EXPECT_EQ(popup->getParent(), nullptr);
        popup->release();
    }
}

TEST_F(RankChange, OkClosesWithOneClickAndLeavesTouchesOn) {
    cRankChangeLayer* popup = open(25000, 3);
    ASSERT_NE(popup, nullptr);
    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    // Drops sounds already recorded while the popup opened, so the count covers the taps alone.
    audio->clearEvents();
    const auto clicks = [audio] {
        int n = 0;
        for (const eng::AudioEvent& e : audio->getEvents(eng::AudioEvent::Kind::PlayEffect))
            n += e.path.find("E_BUTTON_01") != std::string::npos;
        return n;
    };
    popup->retain();   // looked at after it has closed
    ASSERT_TRUE(eng::test::tapPath("rankchange/ok"));
    // The closing sequence plays with touches on; a second OK meanwhile neither clicks nor closes twice.
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(clicks(), 1);
    EXPECT_NE(popup->getParent(), nullptr);
    // Short enough that the closing sequence is still running and the button can still be tapped;
    // the longer step further down lets it finish.
    eng::test::stepSeconds(0.05f);
    ASSERT_TRUE(eng::test::tapPath("rankchange/ok"));
    EXPECT_EQ(clicks(), 1);
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    popup->release();
}

TEST_F(RankChange, ABlockingFriendHasNoBragAndAnUnlinkedAccountCannotBrag) {
    g_Kakao.getAppFriend("f1")->messageBlocked = true;
    cRankChangeLayer* popup = open(25000, 3);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->getBoastButton()->isEnabled());
    cPopupLayer::close(popup);
    g_Kakao.getAppFriend("f1")->messageBlocked = false;
    g_Account.setMapping(false);
    popup = open(25000, 3);
    ASSERT_NE(popup, nullptr);
    // Calls the handler directly. Without a linked account it must stop before the confirmation
    // box, and so before any request.
    popup->onBoast(nullptr, 0);
    EXPECT_FALSE(eng::test::topBox(popup).shown);
    EXPECT_EQ(sentCount("boast-check"), 0);
}

TEST_F(RankChange, CancellingTheConfirmationClosesThePopup) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        offer(on);
        cRankChangeLayer* popup = open(25000, 3);
        ASSERT_NE(popup, nullptr);
        popup->onBoast(nullptr, 0);
        // The confirmation is looked up under the popup itself, unlike in the brag table, where
        // the box is found on the main layer. Both kinds of box have a cancel button, and
        // cancelling closes the whole popup.
        const eng::test::BoxView box = eng::test::topBox(popup);
        ASSERT_TRUE(box.withCancel);
        if (on) EXPECT_NE(dynamic_cast<cPopupOkCancel2*>(eng::test::topBoxNode(popup)), nullptr);
        else EXPECT_EQ(box.text, VUMPString::Format(159, "F1"));
        popup->retain();   // looked at after it has closed
        const bool pressed = eng::test::pressBox(popup, false);
        eng::test::stepSeconds(0.3f);
        EXPECT_TRUE(pressed);
        EXPECT_EQ(popup->getParent(), nullptr);
        popup->release();
    }
}

TEST_F(RankChange, ABragRunsTheCheckTheMessageBoastAndTheNotice) {
    const struct {
        bool possible;
        std::string message;
    } cases[] = {
        {true, VUMPString::Format(672, "Me") + VUMPString::Format(673, 250) + VUMPString::Get(674)},
        {false, VUMPString::Format(39, "Me", 25000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.possible);
        // Requests and platform calls outlive a round of the loop, so both are cleared first; the
        // counts of 1 below would otherwise include the earlier round.
        dropOpenRequests();
        lobbytest::javaCalls().clear();
        offer(true);
        cRankChangeLayer* popup = open(25000, 3);
        ASSERT_NE(popup, nullptr);
        popup->onBoast(nullptr, 0);
        ASSERT_TRUE(eng::test::pressBox(popup, true));
        EXPECT_FALSE(popup->getBoastButton()->isEnabled());
        ASSERT_EQ(openCount("boast-check"), 1);
        EXPECT_EQ(paramsOf(lastSent("boast-check"))["fusn"].asString(), "f1");
        Json::Value check(Json::objectValue);
        check["isPossible"] = c.possible;
        // The answer to the check chooses the wording, so the message can go out only after it. A
        // refusal of the reward does not stop the brag: the message and "boast" follow in both
        // rounds.
        ASSERT_TRUE(answerGame("boast-check", 0, check));
        EXPECT_EQ(popup->getSentMessage(), c.message);
        EXPECT_EQ(lobbytest::javaCount("messageCurPopup"), 1);
        g_Kakao.onMessageCurPopup(0, 200, 0, "");
        ASSERT_EQ(openCount("boast"), 1);
        EXPECT_EQ(paramsOf(lastSent("boast"))["fusn"].asString(), "f1");
        Json::Value reward(Json::objectValue);
        reward["coin"] = 1250;
        ASSERT_TRUE(answerGame("boast", 0, reward));
        cGiftCoinLayer* notice = nullptr;
        // The notice is a child of the scene rather than of the popup, so it is searched for
        // there.
        for (eng::Node* n : m_scene->getChildren())
            if (auto* g = dynamic_cast<cGiftCoinLayer*>(n)) notice = g;
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getZOrder(), 999);
        // The text names the 250 given to offer(), not the 1250 in the reply's "coin".
        EXPECT_EQ(notice->getText(), VUMPString::Format(183, 250));
        eng::test::stepSeconds(0.4f);
        // Confirming the notice also ends the popup beneath it, which must then be gone from the
        // observer list.
        notice->onOk(nullptr, 0);
        eng::test::stepSeconds(0.5f);
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_FALSE(g_Kakao.IsObserver(popup));
    }
}

TEST_F(RankChange, FailuresLeaveOnlyOk) {
    const struct {
        const char* step;   // where it fails
        int result;
    } cases[] = {{"check", 500}, {"message", 1}, {"boast", 500}};
    // Each round lets the steps before the named one succeed and then fails that one. Whatever
    // fails, the brag button stays off and the popup stays open, so OK is the way out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        dropOpenRequests();
        offer(false);
        cRankChangeLayer* popup = open(25000, 3);
        ASSERT_NE(popup, nullptr);
        popup->onBoast(nullptr, 0);
        ASSERT_TRUE(eng::test::pressBox(popup, true));
        const std::string step = c.step;
        if (step == "check") {
            ASSERT_TRUE(answerGame("boast-check", c.result));
            // A failed check shows a hint inside the popup, and no platform message is sent.
            EXPECT_EQ(eng::test::hintTexts(popup), std::vector<std::string>{VUMPString::Get(41)});
            EXPECT_EQ(lobbytest::javaCount("messageCurPopup"), 0);
        } else {
            // An empty object without "isPossible" still counts as a successful check, so the flow
            // goes on to the message.
            ASSERT_TRUE(answerGame("boast-check", 0, Json::Value(Json::objectValue)));
            g_Kakao.onMessageCurPopup(step == "message" ? c.result : 0, 200, 0, "");
            if (step == "message") {
                // A failed message reports through a box on the scene, not a hint in the popup,
                // and "boast" is never sent.
                EXPECT_EQ(eng::test::topBox(m_scene).text, VUMPString::Get(41));
                EXPECT_EQ(openCount("boast"), 0);
                ASSERT_TRUE(eng::test::pressBox(m_scene, true));
            } else {
                ASSERT_TRUE(answerGame("boast", c.result));
                // The message has already gone out by now, but without a successful "boast" there
                // must be no reward notice.
                for (eng::Node* n : m_scene->getChildren()) EXPECT_EQ(dynamic_cast<cGiftCoinLayer*>(n), nullptr);
            }
        }
        EXPECT_FALSE(popup->getBoastButton()->isEnabled());
        EXPECT_NE(popup->getParent(), nullptr);
        cPopupLayer::close(popup);
        lobbytest::javaCalls().clear();
    }
}

} // namespace
