// The gift of cash: the packs shown, the confirmation by the friend's blocking state, the store
// result (failures as a toast 0.5 s later, success as "purchase" naming the friend), and the
// reply table with its consume rule; a lost reply offers to send the same record again.
#include "Classes/core/VUMPString.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/core/cPurchase.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cItemData.h"
#include "Classes/popup/cGiftLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel2.h"
#include "tests/lobby/LobbyFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/ui/ControlButton.h"

#include <fstream>

namespace {

// Plays the cash gift from pack choice to server reply. open() attaches the popup for one friend,
// buyPack() confirms a pack, g_Purchase.Notify() delivers the store's result, and answerGame() or
// answer() settles the "purchase" request that follows. The item table, the purchase object and
// the current main layer are globals, so SetUp fills them before a popup opens and TearDown resets
// them. Toasts and boxes are looked up as nodes under m_main or under the popup itself, so the
// parent passed to a lookup matters.
class GiftLayer : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/server/notification.json");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Json::Value root;
        ASSERT_TRUE(eng::parseJson(text, root));
        g_itemdata.load(root["client-item-script"]);
        g_Purchase.resetForTest();
        // The two friends are the two blocking cases: Mimi has no "message_blocked", Bo has it
        // set. An id in neither entry, such as "u-stranger", gives a third case.
        g_Kakao.parserFriends(R"({"friends_info": [], "app_friends_info": [
            {"user_id": "u-mimi", "nickname": "Mimi", "profile_image_url": "http://127.0.0.1:9/p/mimi.png"},
            {"user_id": "u-bo", "nickname": "Bo", "profile_image_url": "http://127.0.0.1:9/p/bo.png",
             "message_blocked": true}]})");
        g_Kakao.getLocalUser().nickname = "Me";
        cRequest::setSessionId("s-1");
        m_scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(m_scene);
        m_main = eng::Layer::create();
        m_scene->addChild(m_main);
        setCurrentMainLayer(m_main);
        eng::test::stepFrames(1);
    }
    void TearDown() override {
        // Cleared ahead of the base class's teardown, so from here on the global no longer points
        // at this test's layer.
        setCurrentMainLayer(nullptr);
        g_Purchase.resetForTest();
        g_itemdata.clear();
        cRequest::setSessionId("");
        LobbyTest::TearDown();
    }
    // Returns null when show() gives no popup, so callers assert on the result; the 0.3 s step
    // runs either way.
    cGiftLayer* open(const std::string& friendId) {
        cGiftLayer* gift = cGiftLayer::show(m_main, friendId);
        if (gift) m_main->addChild(gift);
        eng::test::stepSeconds(0.3f);
        return gift;
    }
    // Chooses pack i and answers the confirmation with OK.
    void buyPack(cGiftLayer* gift, int i) {
        // The handler gets the button itself, whose tag is the pack index, as
        // ShowsTheSixPacksAndTheFriend checks.
        gift->onBuyCash(gift->getPackButton(i), 0);
        ASSERT_TRUE(eng::test::pressBox(m_main, true));
    }
    // A successful store result: result and status 0 plus a record and its signature. The reply
    // test expects both strings to reach the server unchanged.
    static sPurchaseArg paid() { return sPurchaseArg(0, 0, R"({"orderId": "o-1", "productId": "ruby_33"})", "sig-1"); }
    // Looks at direct children only and keeps the last match, so of several toasts the one latest
    // in child order is returned, and null if there is none.
    cHintLayer* toastOn(eng::Node* parent) const {
        cHintLayer* found = nullptr;
        for (eng::Node* c : parent->getChildren())
            if (auto* h = dynamic_cast<cHintLayer*>(c)) found = h;
        return found;
    }
    eng::Scene* m_scene = nullptr;
    eng::Layer* m_main = nullptr;
};

TEST_F(GiftLayer, ShowsTheSixPacksAndTheFriend) {
    cGiftLayer* gift = open("u-mimi");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getNameLabel()->getString(), "Mimi");
    for (int i = 0; i < cGiftLayer::kPacks; ++i) {
        const cItemData::sItem* pack = g_itemdata.getItem_Milk(static_cast<size_t>(i));
        ASSERT_NE(pack, nullptr) << i;
        char price[64];
        EXPECT_EQ(gift->getAmountLabel(i)->getString(), cStringUtil::getStringFromUInt(pack->getValue()));
        EXPECT_EQ(gift->getPriceLabel(i)->getString(), g_itemdata.getPurchasePrice(pack->getSku(), price));
        EXPECT_EQ(gift->getPackButton(i)->getTag(), i);
    }
    // The popup must be registered while it is open and gone from the list once closed; otherwise
    // a later store result would still be delivered to a closed popup.
    EXPECT_TRUE(g_Purchase.IsObserver(gift));
    cPopupLayer::close(gift);
    EXPECT_FALSE(g_Purchase.IsObserver(gift));
}

TEST_F(GiftLayer, TheConfirmationIsWordedByWhetherTheFriendTakesMessages) {
    // Text 325 is expected just for Mimi, who is known and not blocked. Bo is blocked and
    // "u-stranger" is in no friend list, and both get 324, so an unknown friend is worded like a
    // blocked one.
    const struct {
        const char* id;
        int text;
        bool three;
    } cases[] = {{"u-mimi", 325, false}, {"u-bo", 324, true}, {"u-stranger", 324, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        cGiftLayer* gift = open(c.id);
        ASSERT_NE(gift, nullptr);
        gift->onBuyCash(gift->getPackButton(1), 0);
        const cItemData::sItem* pack = g_itemdata.getItem_Milk(1);
        char price[64];
        const std::string priceText = g_itemdata.getPurchasePriceIncudeCurrency(pack->getSku(), price);
        auto* box = dynamic_cast<cPopupOkCancel2*>(eng::test::topBoxNode(m_main));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getText(), VUMPString::Format(c.text, gift->getFriendNickname(), pack->getValue(), priceText));
        ASSERT_TRUE(eng::test::pressBox(m_main, true));
        EXPECT_EQ(lobbytest::javaCount("buy"), 1);
        EXPECT_EQ(gift->getChosenPack(), 1);
        // Without this the second pass would count two "buy" calls, its own and the one left from
        // the first.
        lobbytest::javaCalls().clear();
        cPopupLayer::close(gift);
    }
}

TEST_F(GiftLayer, AStoreFailureIsAToastHalfASecondLaterAndSendsNothing) {
    // The cancel row has status 0 like the row below it, so the result has to be judged before the
    // status: the other way round, a cancel would show text 46. For result 7 the status picks the
    // text, 46 for 0 and 56 for 1.
    const struct {
        int result, status;
        std::string text;
    } cases[] = {
        {cPurchase::kCancelCode, 0, VUMPString::Get(49)},
        {7, 0, VUMPString::Format(46, 7)},
        {7, 1, VUMPString::Format(56, 7)},
        {7, 2, ""},   // any other status: the player's own cancel, nothing shown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        cGiftLayer* gift = open("u-mimi");
        ASSERT_NE(gift, nullptr);
        buyPack(gift, 0);
        g_Purchase.Notify(&cPurchaseObserver::onBuy, sPurchaseArg(c.result, c.status, "", ""));
        // Two steps of 0.3 s bracket the delay of 0.5 s: no toast may exist at 0.3 s, and it must
        // be there at 0.6 s.
        eng::test::stepSeconds(0.3f);
        EXPECT_EQ(toastOn(m_main), nullptr);
        eng::test::stepSeconds(0.3f);
        cHintLayer* toast = toastOn(m_main);
        EXPECT_EQ(sentCount("purchase"), 0);
        if (c.text.empty()) {
            EXPECT_EQ(toast, nullptr);
            cPopupLayer::close(gift);
            continue;
        }
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->getText()->getString(), c.text);
        // A toast left on m_main would be found by the next pass at 0.3 s, where none may exist
        // yet.
        m_main->removeChild(toast);
        cPopupLayer::close(gift);
    }
}

TEST_F(GiftLayer, TheReplyTableAndItsConsumeRule) {
    const struct {
        // The value -2 is never sent as a result code: it makes the loop fail the request itself
        // through answer(), which stands for the lost reply.
        int result;
        bool consumed;
        const char* shows;   // "toast", "ask" (OK/Cancel), "box" (OK), "retry"
    } cases[] = {
        {0, true, "ask"}, {10, true, "toast"}, {98, false, "box"}, {500, false, "box"},
        {-2, false, "retry"},
    };
    session();   // a session node that would answer an end of the session, were one asked for
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        lobbytest::javaCalls().clear();
        dropOpenRequests();
        cGiftLayer* gift = open("u-mimi");
        ASSERT_NE(gift, nullptr);
        buyPack(gift, 1);
        // Earlier passes may have sent purchases too, so the count is compared with its value just
        // before Notify.
        const int before = sentCount("purchase");
        g_Purchase.Notify(&cPurchaseObserver::onBuy, paid());
        ASSERT_EQ(sentCount("purchase"), before + 1);
        const Json::Value sent = paramsOf(lastSent("purchase"));
        EXPECT_EQ(sent["fusn"].asString(), "u-mimi");
        EXPECT_EQ(sent["info"].asString(), paid().purchaseData);
        EXPECT_EQ(sent["signature"].asString(), "sig-1");
        EXPECT_FALSE(sent.isMember("special"));

        Json::Value detail(Json::objectValue);
        detail["addcash"] = 33;
        if (c.result == -2) ASSERT_TRUE(answer("purchase", false, ""));
        else ASSERT_TRUE(answerGame("purchase", c.result, detail));
        // Checked before a box is answered, so for results 0 and 10 the consume must follow from
        // the reply alone and not wait for the player's OK.
        EXPECT_EQ(lobbytest::javaCount("consume"), c.consumed ? 1 : 0);
        const std::string shows = c.shows;
        const eng::test::BoxView box = eng::test::topBox(m_main);
        if (shows == "toast") {
            ASSERT_NE(toastOn(m_main), nullptr);
            EXPECT_EQ(toastOn(m_main)->getText()->getString(), "failed");
            EXPECT_FALSE(box.shown);
        } else if (shows == "ask") {
            EXPECT_EQ(gift->getCashGiven(), 33u);
            // On success the toast hangs on the popup, while for result 10 it hangs on the main
            // layer; hence the different parent.
            ASSERT_NE(toastOn(gift), nullptr);
            EXPECT_EQ(toastOn(gift)->getText()->getString(), VUMPString::Format(106, 33u));
            ASSERT_TRUE(box.withCancel);
            // "Me" is the local player's nickname from SetUp and 33 the "addcash" of the reply.
            // The box may hold more than text 107, so only its presence is checked.
            EXPECT_NE(box.text.find(VUMPString::Format(107, "Me", 33u)), std::string::npos);
            ASSERT_TRUE(eng::test::pressBox(m_main, true));
            EXPECT_EQ(lobbytest::javaCount("messageCurPopup"), 1);
        } else if (shows == "box") {
            ASSERT_TRUE(box.shown);
            EXPECT_FALSE(box.withCancel);
            EXPECT_EQ(box.text, VUMPString::Get(211));
            // Its OK only closes it: no session end, no other box (98 is not the other device's
            // session end here), the popup still open for another pack.
            ASSERT_TRUE(eng::test::pressBox(m_main, true));
            EXPECT_FALSE(eng::test::topBox(m_main).shown);
            eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
            EXPECT_EQ(scene ? scene->getChildByTag(cPopupLayer::kTagSessionPopup) : nullptr, nullptr);
            EXPECT_EQ(gift->getParent(), m_main);
        } else {
            // The same record goes again from the retry box.
            ASSERT_TRUE(box.withCancel);
            ASSERT_TRUE(eng::test::pressBox(m_main, true));
            ASSERT_EQ(sentCount("purchase"), before + 2);
            // The parameters are compared whole, so friend, record and signature must all be the
            // same as in the lost request.
            EXPECT_EQ(paramsOf(lastSent("purchase")), sent);
            ASSERT_TRUE(answerGame("purchase", 0, detail));
            // The failed attempt consumed nothing, so the single consume belongs to the second
            // reply.
            EXPECT_EQ(lobbytest::javaCount("consume"), 1);
        }
        // Cancel is tried first and OK only when that press returns false, so a question is
        // declined rather than confirmed. The loop ends when neither press finds a box.
        while (eng::test::pressBox(m_main, false) || eng::test::pressBox(m_main, true)) {
        }
        // Works on a copy of the child list, because removeChild changes the list being walked.
        for (eng::Node* n : std::vector<eng::Node*>(m_main->getChildren().begin(), m_main->getChildren().end()))
            if (dynamic_cast<cHintLayer*>(n)) m_main->removeChild(n);
        cPopupLayer::close(gift);
    }
}

// 99: text 211, then the server's text in a box that leads to the title.
TEST_F(GiftLayer, ASessionEndedReplyLeadsToTheTitleBox) {
    cGiftLayer* gift = open("u-mimi");
    ASSERT_NE(gift, nullptr);
    buyPack(gift, 0);
    g_Purchase.Notify(&cPurchaseObserver::onBuy, paid());
    ASSERT_TRUE(answerGame("purchase", 99));
    EXPECT_EQ(lobbytest::javaCount("consume"), 0);
    // The boxes come one after the other: this OK answers the first, and only then is the second
    // looked up.
    ASSERT_TRUE(eng::test::pressBox(m_main, true));
    auto* second = dynamic_cast<cPopupOk*>(eng::test::topBoxNode(m_main));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getText(), "failed");
    EXPECT_EQ(second->getExitCommand(), 1);
}

} // namespace
