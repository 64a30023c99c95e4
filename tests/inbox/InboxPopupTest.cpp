// The inbox popup in the lobby: its rows by kind, the claims of one row and of all, the toasts
// and follow-up popups of the reply, failures, the refresh after the list changed and closing.
#include "InboxFixture.h"

#include "Classes/GameUI/cGameTogetherRank.h"
#include "Classes/careSystem/cCareComboMessagePopupLayer.h"
#include "Classes/pet/cPetgatcharPopupLayer.h"
#include "Classes/popup/cGiftLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "tests/support/BoxProbe.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"

using namespace inboxtest;

namespace {

// One message of every row kind, largest serial first.
const char* const kEveryKind = R"([
  {"msgkey": "L", "msgvalue": 1, "serial": 40, "fusn": "u-mimi"},
  {"msgkey": "A", "msgvalue": 50, "serial": 39, "fusn": "u-mimi"},
  {"msgkey": "B", "msgvalue": 0, "serial": 38, "fusn": "u-bo"},
  {"msgkey": "P", "msgvalue": 4, "serial": 37},
  {"msgkey": "X", "msgvalue": 4, "serial": 36},
  {"msgkey": "4", "msgvalue": 4, "serial": 35},
  {"msgkey": "F", "msgvalue": 3, "serial": 34, "fusn": "u-mimi"},
  {"msgkey": "D", "msgvalue": 3, "serial": 33, "fusn": "u-mimi"},
  {"msgkey": "1", "msgvalue": 0, "serial": 32},
  {"msgkey": "3", "msgvalue": 2, "serial": 31},
  {"msgkey": "5", "msgvalue": 2, "serial": 30},
  {"msgkey": "9", "msgvalue": 1, "serial": 29},
  {"msgkey": "E", "msgvalue": 3, "serial": 28},
  {"msgkey": "M", "msgvalue": 3, "serial": 27},
  {"msgkey": "T", "msgvalue": 3, "serial": 26},
  {"msgkey": "H", "msgvalue": 3, "serial": 25},
  {"msgkey": "K", "msgvalue": 0, "serial": 24, "message": "notice"},
  {"msgkey": "l", "msgvalue": 0, "serial": 23, "message": "unknown"}])";

// Two static helpers on top of the Inbox fixture. TEST_F makes a subclass of this class for each
// test, so protected statics are within reach of the test bodies without an object of their own.
class InboxPopup : public Inbox {
protected:
    // A null node fails the cast just as a node of another type does, so both give "" and a
    // comparison with a frame name fails as an expectation instead of crashing.
    static std::string frameOf(eng::Node* node) {
        auto* sprite = dynamic_cast<eng::Sprite*>(node);
        return sprite ? sprite->getDisplayFrameName() : "";
    }
    // Row i's table cell scrolled into view (the table is 487 high, a row 78).
    static void scrollTo(cMessageLayer* inbox, unsigned i) {
        eng::TableView* t = inbox->getTable();
        const float rows = static_cast<float>(inbox->getMessages().size());
        // Offset 487 - 78 * rows puts row 0 at the top edge, and each further row adds 78. With 18
        // rows, row 0 needs 487 - 1404 = -917 and row 12 needs -917 + 936 = 19. The later rows
        // therefore get a positive offset, which still brings them to the top edge.
        t->setContentOffset(eng::Point(0, 487 - 78 * rows + 78 * static_cast<float>(i)), false);
    }
};

// Opens one message of every kind and compares each row with an expectation at the same index. The
// list and the table below must keep the same order and length, so a kind added to kEveryKind
// needs its entry here at the same place.
TEST_F(InboxPopup, RowsShowTheirKindsAction) {
    cMessageLayer* inbox = open(kEveryKind);
    ASSERT_NE(inbox, nullptr);
    ASSERT_NE(inbox->getTable(), nullptr);
    EXPECT_TRUE(inbox->getTable()->isVisible());
    EXPECT_FALSE(inbox->getNoting()->isVisible());
    EXPECT_TRUE(inbox->getAllGet()->isVisible());
    const struct {
        uint32_t serial;
        // action means that the button has one touch-up target; value means that the number label,
        // tag 5, is visible. A message can carry a value that its row hides: serials 37 and 36
        // both have msgvalue 4, but only 37 shows it.
        bool action, value;
        const char* picture;   // "" for the sender's picture or placeholder
    } cases[] = {
        {40, true, true, ""},          {39, true, true, "lb_crosspromotion.png"},   // a value above 4
        {38, true, false, ""},         {37, true, true, "lb_crosspromotion.png"},
        {36, true, false, "lb_crosspromotion.png"}, {35, true, false, "lb_crosspromotion.png"},
        {34, true, false, ""},         {33, true, false, ""},
        {32, true, false, "lb_crosspromotion.png"}, {31, true, false, "lb_crosspromotion.png"},
        {30, true, true, "lb_crosspromotion.png"},  {29, true, true, "lb_crosspromotion.png"},
        {28, true, false, "lb_crosspromotion.png"}, {27, true, true, "lb_crosspromotion.png"},
        {26, true, false, "lb_crosspromotion.png"}, {25, true, false, "lb_crosspromotion.png"},
        {24, true, false, "lb_message_noticeimage.png"}, {23, false, false, ""},
    };
    // The loop runs over the expectations and uses i for the messages and the table rows as well.
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.serial);
        // Guards the pairing by index. If the inbox sorted or dropped a message, this ends the
        // test here instead of comparing every later row with the wrong expectation.
        ASSERT_EQ(inbox->getMessages()[i].serial, c.serial);
        // The table keeps cells for the rows in view, about six of 78 in a height of 487, so a row
        // has to be scrolled in before its cell can be looked up.
        scrollTo(inbox, i);
        eng::Node* r = row(inbox, i);
        ASSERT_NE(r, nullptr);
        eng::ControlButton* button = claimButton(inbox, i);
        ASSERT_NE(button, nullptr);
        // The exact count matters in both directions: 0 for the unknown kind, and 1 rather than 2
        // for a cell that was used for another row before and had an action added then.
        EXPECT_EQ(button->getTargetCountForControlEvent(eng::kControlEventTouchUpInside), c.action ? 1u : 0u);
        EXPECT_EQ(r->getChildByTag(5)->isVisible(), c.value);
        EXPECT_FALSE(r->getChildByTag(6)->isVisible());
        // For an empty picture the exact frame depends on the sender, so the other branch only
        // rules out the general lobby picture.
        if (*c.picture) {
            EXPECT_EQ(frameOf(r->getChildByTag(2)), c.picture);
        }
        else EXPECT_NE(frameOf(r->getChildByTag(2)), "lb_crosspromotion.png");
        auto* text = dynamic_cast<eng::LabelTTF*>(r->getChildByTag(3));
        EXPECT_EQ(text->getString(), inbox->getMessages()[i].text);
        EXPECT_EQ(text->getColor(), eng::Color3B(147, 81, 0));
        // The label's string is compared only where it is shown; a hidden label may hold any text.
        if (c.value) {
            EXPECT_EQ(dynamic_cast<eng::LabelBMFont*>(r->getChildByTag(5))->getString(),
                      std::to_string(inbox->getMessages()[i].value));
        }
    }
    // Scrolling back reuses cells: each button still carries one action, the row's own.
    scrollTo(inbox, 0);
    EXPECT_EQ(claimButton(inbox, 0)->getTargetCountForControlEvent(eng::kControlEventTouchUpInside), 1u);
}

// The three messages are tickets of grade 2, 1 and 0 in rows 0, 1 and 2. The test takes the art's
// frame out of the shared cache halfway through and has to put it back before it ends.
TEST_F(InboxPopup, APetTicketIsClaimableOnlyWhileItsArtIsLoaded) {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // Loads the sheet up front, so that the frame can be fetched and held before the inbox builds
    // its first row.
    frames->addSpriteFramesWithFile(cMessageLayer::kSheet);
    eng::SpriteFrame* art = frames->spriteFrameByName(cMessageLayer::kGachaFrame);
    ASSERT_NE(art, nullptr);
    // Keeps the frame alive while it is out of the cache. Without this reference, removing it by
    // name could free the object that is added again at the end.
    art->retain();
    cMessageLayer* inbox = open(R"([{"msgkey": "2", "serial": 3}, {"msgkey": "1", "serial": 2}, {"msgkey": "0", "serial": 1}])");
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(claimButton(inbox, 0)->getTargetCountForControlEvent(eng::kControlEventTouchUpInside), 1u);
    // Grades 1 and 2 open the draw of gacha kind grade + 1, tied to the message; grade 0 nothing.
    press(inbox, 2);
    EXPECT_EQ(lastChild<cPetgatcharPopupLayer>(g_MainmenuLayer), nullptr);
    for (unsigned i : {0u, 1u}) {
        press(inbox, i);
        cPetgatcharPopupLayer* draw = lastChild<cPetgatcharPopupLayer>(g_MainmenuLayer);
        ASSERT_NE(draw, nullptr) << i;
        // Row 0 holds grade 2 and so opens kind 3; row 1 holds grade 1 and opens kind 2.
        EXPECT_EQ(draw->getKind(), i == 0 ? 3 : 2);
        // Takes the draw away before the next turn, where lastChild would otherwise find this one
        // even if the second press opened nothing.
        draw->removeFromParent();
    }
    // Opening the draw is not yet a claim: nothing has been sent under this tag, and the messages
    // stay unclaimed.
    EXPECT_EQ(sentCount("checkmessage"), 0);
    for (const sMessage& m : inbox->getMessages()) EXPECT_FALSE(m.claimed);
    frames->removeSpriteFrameByName(cMessageLayer::kGachaFrame);
    // The row decides on its action when its cell is filled, so the table must be reloaded before
    // the absent frame shows. The same button then goes from one target to none.
    inbox->getTable()->reloadData();
    EXPECT_EQ(claimButton(inbox, 0)->getTargetCountForControlEvent(eng::kControlEventTouchUpInside), 0u);
    // The cache is a singleton that outlives this test, so the frame goes back for later users.
    // Adding it comes before the release, which gives up the test's own reference.
    frames->addSpriteFrame(art, cMessageLayer::kGachaFrame);
    art->release();
}

// Claims an item message with different replies and compares the whole list of toasts, so order
// and repetition count as well as content.
TEST_F(InboxPopup, AnItemClaimShowsItsAmountsInOrder) {
    // The names come from the loaded item data rather than from literals, so the expected toasts
    // follow the data when a name changes.
    const std::string item = g_itemdata.getName(101), character = g_itemdata.getName(7);
    ASSERT_FALSE(item.empty());
    // Text 566, the item, is tied to other amounts: it comes before the coins and after the
    // character. A reply with both, as in the third case, therefore shows it twice, and an empty
    // reply not at all. In that case 172800 seconds become 2 days, and cointime, exptime and
    // scoretime give one toast of text 590 each, all with the 30 of addtime.
    const struct {
        const char* what;
        const char* reply;
        std::vector<std::string> toasts;
    } cases[] = {
        {"coins: the item first", R"({"addcoin": 100, "coin": 1100})",
         {VUMPString::Format(566, item), VUMPString::Format(79, 100u)}},
        {"a character: the item after it", R"({"addCharacter": 7})",
         {VUMPString::Format(491, character), VUMPString::Format(566, item)}},
        {"every amount in the table's order",
         R"({"addlife": 2, "addcash": 3, "addcoin": 10, "addCharacter": 7, "addlifetime": 172800, "addPet": 3,
             "cointime": 1, "exptime": 1, "scoretime": 1, "addtime": 30})",
         {VUMPString::Format(33, 2u), VUMPString::Format(125, 3u), VUMPString::Format(566, item),
          VUMPString::Format(79, 10u), VUMPString::Format(491, character), VUMPString::Format(566, item),
          VUMPString::Format(85, 2u), VUMPString::Format(589, std::string("Kitty")), VUMPString::Format(590, 30u),
          VUMPString::Format(590, 30u), VUMPString::Format(590, 30u)}},
        {"nothing", "{}", {}},
        {"amounts of the wrong type count as none", R"({"addcoin": "100", "addlife": -1, "addPet": {}})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The second message keeps the list from running empty, so the claim is seen without the
        // change to the empty state.
        cMessageLayer* inbox = open(R"([{"msgkey": "5", "msgvalue": 2, "serial": 18}, {"msgkey": "K", "serial": 1}])");
        ASSERT_NE(inbox, nullptr);
        clearToasts();
        press(inbox, 0);
        // The mark is set by the press itself, before any reply has come.
        EXPECT_TRUE(inbox->getMessages()[0].claimed);
        // A claim's request is tagged with the serial of its message, which is how the tests find
        // it and answer it.
        const eng::HttpRequest* sent = lastSent("18");
        ASSERT_NE(sent, nullptr);
        const Json::Value params = paramsOf(sent);
        EXPECT_EQ(params["serial"], "18");
        EXPECT_FALSE(params.isMember("usn"));
        ASSERT_TRUE(answer("18", true, eng::test::gameReplyBody(0, lobbytest::parse(c.reply))));
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_EQ(serials(inbox), std::vector<uint32_t>{1});
        cPopupLayer::close(inbox);
        // Gives the closing popup time to go before the next case opens an inbox of its own.
        eng::test::stepSeconds(0.3f);
    }
}

// A claim that paid coins or rubies says what the balance became; one that cannot keeps the
// balance shown, and the session node asks for the balances again.
TEST_F(InboxPopup, AClaimThatCannotSayAPaidBalanceKeepsTheShownOneAndAsksForARefresh) {
    // The refresh is sent by the session node, so this test needs one running beside the popup.
    session();
    g_Account.setLogin(true);
    // Every case starts from 1000 coins and 20 rubies. The first reply says 2340 although 1000 +
    // 100 is 1100, which shows that the balance is taken from the reply and not added up. In the
    // third, "23" is a string and does not count as a ruby balance; the readable coin balance
    // beside it does not prevent the refresh.
    const struct {
        const char* what;
        const char* reply;
        uint32_t coin, milk;
        bool refresh;
    } cases[] = {
        {"coins paid and the balance said", R"({"addcoin": 100, "coin": 2340})", 2340, 20, false},
        {"coins paid, the balance left out", R"({"addcoin": 100})", 1000, 20, true},
        {"rubies paid, the balance unreadable", R"({"addcash": 3, "cash": "23", "coin": 1000})", 1000, 20, true},
        {"a life: no balance changed", R"({"addlife": 1})", 1000, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets both balances again for each case, since the first one leaves 2340 coins behind.
        g_Account.setCoin(1000);
        g_Account.setMilk(20);
        cMessageLayer* inbox = open(R"([{"msgkey": "X", "serial": 2}, {"msgkey": "K", "serial": 1}])");
        ASSERT_NE(inbox, nullptr);
        // Requests of earlier cases stay in the count, so the expectation is relative to the
        // number before the press.
        const int refreshes = sentCount("refresh");
        press(inbox, 0);
        ASSERT_TRUE(answer("2", true, eng::test::gameReplyBody(0, lobbytest::parse(c.reply))));
        // The refresh does not have to go out within the reply's handling; two frames give the
        // session node its turn.
        eng::test::stepFrames(2);
        EXPECT_EQ(g_Account.getCoin(), c.coin);
        EXPECT_EQ(g_Account.getMilk(), c.milk);
        EXPECT_EQ(sentCount("refresh"), refreshes + (c.refresh ? 1 : 0));
        cPopupLayer::close(inbox);
        eng::test::stepSeconds(0.3f);
    }
}

// Days are rounded down: 172800 / 86400 is 2, while 86399 is one second short of a day and gives
// 0. The toast appears even for 0 days.
TEST_F(InboxPopup, LifeTimeIsShownInWholeDays) {
    for (const auto& c : {std::make_pair(172800u, 2u), std::make_pair(86399u, 0u)}) {
        cMessageLayer* inbox = open(R"([{"msgkey": "X", "serial": 2}, {"msgkey": "K", "serial": 1}])");
        clearToasts();
        press(inbox, 0);
        ASSERT_TRUE(answer("2", true, eng::test::gameReplyBody(0, lobbytest::parse("{\"addlifetime\": " + std::to_string(c.first) + "}"))));
        EXPECT_EQ(toasts(), std::vector<std::string>{VUMPString::Format(85, c.second)}) << c.first;
        cPopupLayer::close(inbox);
        eng::test::stepSeconds(0.3f);
    }
}

TEST_F(InboxPopup, ClaimingAllDropsLivesRequestsAndLostResultsOnly) {
    cMessageLayer* inbox = open(kEveryKind);
    ASSERT_NE(inbox, nullptr);
    clearToasts();
    // Calls the button's handler directly; the null sender and the event 0 stand for a press.
    inbox->onAllGet(nullptr, 0);
    const eng::HttpRequest* sent = lastSent("all");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(paramsOf(sent)["serial"], "all");
    ASSERT_TRUE(answer("all", true, eng::test::gameReplyBody(0, lobbytest::parse(R"({"addlife": 2, "addcoin": 50})"))));
    std::vector<uint32_t> left = serials(inbox);
    // Of the 18 messages only 40 (L), 38 (B) and 33 (D) go, which leaves 15. The F result, 34,
    // stays although the D result is dropped.
    EXPECT_EQ(left, (std::vector<uint32_t>{39, 37, 36, 35, 34, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23}));
    EXPECT_EQ(toasts(), (std::vector<std::string>{VUMPString::Format(33, 2u), VUMPString::Format(79, 50u)}));
    // The lobby's unread number follows the list that is left, here 15.
    EXPECT_EQ(g_Account.getUnreadMessage(), left.size());
    // A friend's request was among the dropped messages, but the gift popup that follows a single
    // claim of one does not open for all.
    EXPECT_EQ(lastChild<cGiftLayer>(g_MainmenuLayer), nullptr);
    // Claim-all over an empty list sends nothing.
    cPopupLayer::close(inbox);
    eng::test::stepSeconds(0.3f);
    inbox = open("[]");
    ASSERT_NE(inbox, nullptr);
    inbox->onAllGet(nullptr, 0);
    // Still the one request of the first half: the count covers the whole test, so a second one
    // would make it 2.
    EXPECT_EQ(sentCount("all"), 1);
}

TEST_F(InboxPopup, AChallengeResultAsksTheStatusFirstAndOpensTheResultInsideTheInbox) {
    cMessageLayer* inbox = open(R"([{"msgkey": "F", "msgvalue": 3, "serial": 34, "fusn": "u-mimi",
                                     "contents": {"f-score": 100, "my-score": 200, "my-coin": 30}},
                                    {"msgkey": "K", "serial": 1}])");
    ASSERT_NE(inbox, nullptr);
    clearToasts();
    press(inbox, 0);
    std::vector<std::string> tags = sentTags();
    ASSERT_GE(tags.size(), 2u);
    // Only the last two tags are compared, because opening the inbox has sent requests too. The
    // order is fixed: first the status, then the claim.
    EXPECT_EQ(std::vector<std::string>(tags.end() - 2, tags.end()), (std::vector<std::string>{"challengestatus", "34"}));
    // Claimed: pressing again before the reply does nothing.
    press(inbox, 0);
    EXPECT_EQ(sentTags().size(), tags.size());
    ASSERT_TRUE(answerGame("challengestatus", 0, lobbytest::parse(R"({"challenges": []})")));
    ASSERT_TRUE(answer("34", true, eng::test::gameReplyBody(0, lobbytest::parse(R"({"addcoin": 30})"))));
    // The reply pays 30 coins, yet no toast appears: the result popup takes its place.
    EXPECT_TRUE(toasts().empty());
    // Searched among the inbox's children, not the lobby's, so the result goes away together with
    // the inbox.
    cGameTogetherRank* result = lastChild<cGameTogetherRank>(inbox);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getZOrder(), cMessageLayer::kResultZ);
    EXPECT_EQ(result->getMessageLayer(), inbox);
    // The player won 200 to 100: the friend on the m side.
    ASSERT_NE(result->getNick(false), nullptr);
    EXPECT_EQ(result->getNick(false)->getString(), "Mimi");
}

// Each case claims the only message in the list, so a single reply is checked for its toasts, its
// follow-up popup and the change to the empty state.
TEST_F(InboxPopup, FollowUpPopupsOfAFriendsRequestAndOfCareRewards) {
    const struct {
        const char* what;
        const char* key;
        const char* reply;
        bool toasts;
        // An empty string here means that no care popup is expected, so messageText must give some
        // text even for ("", 0), the reward that added nothing.
        std::string care;   // the care popup's text ("" for none)
        bool gift;
    } cases[] = {
        {"a friend's request", "B", R"({"addcoin": 5})", true, "", true},
        {"a care gift", "E", R"({"addcash": 3})", false, cCareComboMessagePopupLayer::messageText("cash", 3), false},
        {"a care combo, last amount noted", "M", R"({"addcash": 3, "addcoin": 7})", false,
         cCareComboMessagePopupLayer::messageText("coin", 7), false},
        {"a care reward that added nothing", "M", "{}", false, cCareComboMessagePopupLayer::messageText("", 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cMessageLayer* inbox = open(std::string(R"([{"msgkey": ")") + c.key + R"(", "msgvalue": 3, "serial": 5, "fusn": "u-bo"}])");
        ASSERT_NE(inbox, nullptr);
        clearToasts();
        press(inbox, 0);
        ASSERT_TRUE(answer("5", true, eng::test::gameReplyBody(0, lobbytest::parse(c.reply))));
        EXPECT_EQ(!toasts().empty(), c.toasts);
        cCareComboMessagePopupLayer* care = lastChild<cCareComboMessagePopupLayer>(g_MainmenuLayer);
        // A care popup and toasts exclude each other in these cases: the amount is told in the
        // popup. With cash 3 and coin 7 in one reply it names only the coins.
        EXPECT_EQ(care != nullptr, !c.care.empty());
        if (care) {
            EXPECT_EQ(care->getText(), c.care);
        }
        cGiftLayer* gift = lastChild<cGiftLayer>(g_MainmenuLayer);
        EXPECT_EQ(gift != nullptr, c.gift);
        if (gift) {
            EXPECT_EQ(gift->getFriendId(), "u-bo");
        }
        // The last message gone: the empty state and the lobby's mark cleared.
        if (inbox->getTable()) {
            // The inbox may keep its pointer to the table after the last row has gone; what counts
            // is that the table no longer hangs in the scene.
            EXPECT_EQ(inbox->getTable()->getParent(), nullptr);
        }
        EXPECT_TRUE(inbox->getNoting()->isVisible());
        // The cast gives the braced list one element type, which a range-for needs to deduce it.
        for (eng::Node* n : {static_cast<eng::Node*>(inbox->getAllGet()), inbox->getAllGetText(), inbox->getAllGetTextUnder(),
                             inbox->getAllGetNode()})
            EXPECT_FALSE(n->isVisible());
        EXPECT_EQ(g_Account.getUnreadMessage(), 0u);
        // Iterates over a copy, since removeFromParent changes the parent's own list of children.
        // A gift or care popup left here would be found by lastChild in the next case.
        for (eng::Node* n : std::vector<eng::Node*>(g_MainmenuLayer->getChildren()))
            if (dynamic_cast<cPopupLayer*>(n)) n->removeFromParent();
        eng::test::stepSeconds(0.3f);
    }
}

// With these two pets the list counts as full. The check comes before the claim, so the refused
// press sends nothing and leaves the message unmarked.
TEST_F(InboxPopup, AFullPetListBlocksAPetMessage) {
    g_Account.addPet(1, cAccount::sPet(3, 0, 0, 0));
    g_Account.addPet(2, cAccount::sPet(3, 0, 0, 0));
    cMessageLayer* inbox = open(R"([{"msgkey": "T", "msgvalue": 3, "serial": 5}])");
    ASSERT_NE(inbox, nullptr);
    press(inbox, 0);
    EXPECT_EQ(eng::test::topBox(g_MainmenuLayer).text, VUMPString::Get(593));
    EXPECT_EQ(sentCount("5"), 0);
    EXPECT_FALSE(inbox->getMessages()[0].claimed);
    // The box is answered first, so that the second press meets the inbox without it.
    ASSERT_TRUE(eng::test::pressBox(g_MainmenuLayer, true));
    g_Account.erasePet(2);
    // The same row is pressed again without reopening the inbox: the number of pets is read at
    // each press, not once on opening.
    press(inbox, 0);
    EXPECT_EQ(sentCount("5"), 1);
}

// One message goes through three attempts: an error code from the server, a failed transport and a
// success. After each failure the claimed mark set by the press must be taken back, or the next
// press would do nothing.
TEST_F(InboxPopup, AFailedClaimStaysClaimable) {
    cMessageLayer* inbox = open(R"([{"msgkey": "D", "msgvalue": 3, "serial": 5, "fusn": "u-mimi"}, {"msgkey": "A", "serial": 4}])");
    ASSERT_NE(inbox, nullptr);
    clearToasts();
    press(inbox, 0);
    ASSERT_TRUE(answerGame("challengestatus", 500));
    ASSERT_TRUE(answer("5", true, eng::test::gameReplyBody(500, Json::Value(), "busy")));
    // The toast is the message of the claim's reply. The failed status request adds none of its
    // own, as the list holds exactly one entry.
    EXPECT_EQ(toasts(), std::vector<std::string>{"busy"});
    EXPECT_EQ(serials(inbox), (std::vector<uint32_t>{5, 4}));
    EXPECT_FALSE(inbox->getMessages()[0].claimed);
    EXPECT_EQ(lastChild<cGameTogetherRank>(inbox), nullptr);
    // A transport failure the same; then the claim goes through.
    press(inbox, 0);
    ASSERT_TRUE(answer("5", false, ""));
    EXPECT_FALSE(inbox->getMessages()[0].claimed);
    press(inbox, 0);
    // An empty object is a success that paid nothing; the message still leaves the list.
    ASSERT_TRUE(answer("5", true, eng::test::gameReplyBody(0, Json::Value(Json::objectValue))));
    EXPECT_EQ(serials(inbox), std::vector<uint32_t>{4});
    // A lost session goes to the session node's box (text 83 on the running scene), not a toast.
    clearToasts();
    press(inbox, 0);
    ASSERT_TRUE(answer("4", true, eng::test::gameReplyBody(99, Json::Value(), "expired")));
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(eng::test::topBox(running()).text, VUMPString::Get(83));
    // The message stays in the list, as it does after the other failures.
    EXPECT_EQ(serials(inbox), std::vector<uint32_t>{4});
}

TEST_F(InboxPopup, OpeningEmptyAndTheFirstRowAfterAClaim) {
    cMessageLayer* empty = open("[]");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTable(), nullptr);
    EXPECT_TRUE(empty->getNoting()->isVisible());
    EXPECT_FALSE(empty->getAllGet()->isVisible());
    EXPECT_FALSE(empty->getAllGetText()->isVisible());
    cPopupLayer::close(empty);
    eng::test::stepSeconds(0.3f);

    g_Account.setUnreadMessage(9);
    std::string list = "[";
    // Builds ten messages with serials 20 down to 11, a comma before each but the first. Row i
    // therefore holds serial 20 - i.
    for (int s = 20; s > 10; --s) list += std::string(s < 20 ? "," : "") + R"({"msgkey": "A", "msgvalue": 1, "serial": )" + std::to_string(s) + "}";
    cMessageLayer* inbox = open(list + "]");
    ASSERT_NE(inbox, nullptr);
    // Moves the table away from its top: 487 - 780 + 468 = 175. After the claim nine rows are left
    // and the top is at 487 - 702 = -215, so the offset checked below cannot be the one set here.
    scrollTo(inbox, 6);
    inbox->getMessages();
    press(inbox, 6);
    // Row 6 holds serial 20 - 6 = 14, hence the tag.
    ASSERT_TRUE(answer("14", true, eng::test::gameReplyBody(0, Json::Value(Json::objectValue))));
    EXPECT_EQ(g_Account.getUnreadMessage(), 9u);
    // Row 0 is back at the top edge: offset = height - row * (rows - 1) - row.
    EXPECT_FLOAT_EQ(inbox->getTable()->getContentOffset().y, 487.0f - 78.0f * 8 - 78.0f);
    // The offset alone would not prove that the row was filled again, so its text is compared with
    // the first message too.
    EXPECT_EQ(rowText(inbox, 0), inbox->getMessages()[0].text);
}

TEST_F(InboxPopup, ClosingTurnsTouchesOffUntilThePopupHasGone) {
    cMessageLayer* inbox = open(R"([{"msgkey": "A", "serial": 4}])");
    ASSERT_NE(inbox, nullptr);
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    inbox->onOk(nullptr, 0);
    // Touches go off within the call, before a frame has passed, so no second press can reach the
    // popup while it closes.
    EXPECT_FALSE(touches->isDispatchEvents());
    EXPECT_FALSE(inbox->getTable()->isVisible());
    // A point in the middle of the closing: touches must stay off until it ends, not just for the
    // first frame.
    eng::test::stepSeconds(0.05f);
    EXPECT_FALSE(touches->isDispatchEvents());
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(Inbox::inbox(), nullptr);
    EXPECT_TRUE(touches->isDispatchEvents());
    // A rematch from the result closing the inbox from outside also gives touches back.
    inbox = open(R"([{"msgkey": "A", "serial": 4}])");
    ASSERT_NE(inbox, nullptr);
    inbox->onOk(nullptr, 0);
    // The second close arrives while the first is still playing. No time is stepped before the
    // next check, so touches have to come back within this call.
    cPopupLayer::close(inbox);
    EXPECT_TRUE(touches->isDispatchEvents());
    // An inbox without an "exit" sequence closes at once, touches untouched.
    cMessageLayer* bare = cMessageLayer::create();
    // Created directly instead of through the lobby's reply, and so without the sequence that a
    // normal closing plays.
    g_MainmenuLayer->addChild(bare);
    bare->onOk(nullptr, 0);
    EXPECT_EQ(bare->getParent(), nullptr);
    EXPECT_TRUE(touches->isDispatchEvents());
}

// The frame that takes the reply reads the inbox's scene file; its rows, hidden until the opening
// has played, are built when it has.
TEST_F(InboxPopup, RowsAreBuiltWhenTheOpeningHasPlayed) {
    // Takes the steps one by one instead of using open, because the state between the reply and
    // the end of the opening is what is checked here.
    g_MainmenuLayer->onMessage(nullptr);
    Json::Value d(Json::objectValue);
    d["messages"] = lobbytest::parse(R"([{"msgkey": "A", "msgvalue": 1, "serial": 5},
                                         {"msgkey": "A", "msgvalue": 1, "serial": 4}])");
    ASSERT_TRUE(answerGame("viewmessage", 0, d));
    // A single frame is enough for the inbox to exist, but not for its opening to finish.
    eng::test::stepFrames(1);
    cMessageLayer* inbox = Inbox::inbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->getTable(), nullptr);
    EXPECT_FALSE(inbox->getNoting()->isVisible()) << "a list with rows never says it is empty";
    eng::test::stepSeconds(0.4f);
    // Asserted, not expected, since the next lines use the table.
    ASSERT_NE(inbox->getTable(), nullptr);
    EXPECT_TRUE(inbox->getTable()->isVisible());
    // Both rows are compared, so the table must be filled with the list from the reply and not
    // merely be present.
    EXPECT_EQ(rowText(inbox, 0), inbox->getMessages()[0].text);
    EXPECT_EQ(rowText(inbox, 1), inbox->getMessages()[1].text);
}

} // namespace
