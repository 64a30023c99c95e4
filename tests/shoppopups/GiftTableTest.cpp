// The friend gift list: its rows of two friends, the picture downloads (one per friend index,
// through the picture store whatever the friend's id), the confirmation by whether the friend
// takes messages, and the tables of store results and "purchase" answers.
#include "tests/shoppopups/ShopPopupsFixture.h"
#include "tests/support/TestPng.h"

#include "Classes/layer/cProfileImageStore.h"
#include "Classes/popup/cGiftTableLayer.h"
#include "Classes/popup/cPopupOkCancel2.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"

using namespace shoppopups;

namespace {

// Fixture for the gift popup. A typical purchase test sets the friend list, calls open(), then
// buyFor(), which stops once the store has been asked. The test then hands in a store result with
// deliverStore() and answers the held "purchase" request itself, so each stage can be checked
// before the next begins.
class GiftTableTest : public ShopPopupsTest {
protected:
    void SetUp() override {
        ShopPopupsTest::SetUp();
        // A static call, so the state it resets belongs to the class and would outlive a single
        // test. It runs before each test opens a popup of its own.
        cGiftCellLayer::resetBaseScale();
    }
    cGiftTableLayer* open() {
        // The popup comes back unattached and has to be added to m_main here. A function that
        // returns a value cannot use ASSERT, so a null is only recorded as a failure and still
        // returned to the caller.
        cGiftTableLayer* popup = cGiftTableLayer::show(m_main, 50, 5500, "ruby_50", "50");
        EXPECT_NE(popup, nullptr);
        if (popup) m_main->addChild(popup);
        eng::test::stepSeconds(0.5f);   // the opening sequence
        return popup;
    }
    // Builds n friends with ids "u-0", "u-1" and so on, none of them refusing messages. With
    // pictures each gets a URL of its own; without, the URL is empty.
    static std::vector<sFriend> friends(int n, bool withPictures = false) {
        std::vector<sFriend> out;
        for (int i = 0; i < n; ++i) {
            const std::string id = "u-" + std::to_string(i);
            out.push_back({id, "Friend " + std::to_string(i), withPictures ? "http://127.0.0.1:9/profile/" + id + ".png" : "",
                           false});
        }
        return out;
    }
    // The slot, 0 for the left friend and 1 for the right, is the child's tag inside the row.
    // Gives null when the popup has no table, when the table has no cell for that row, or when the
    // child is of another type.
    static cGiftCellLayer* entry(cGiftTableLayer* popup, unsigned row, int slot) {
        eng::TableViewCell* cell = popup->getTable() ? popup->getTable()->cellAtIndex(row) : nullptr;
        return cell ? dynamic_cast<cGiftCellLayer*>(cell->getChildByTag(slot)) : nullptr;
    }
    // Requests are held under a tag, and a picture's tag is its image file name, so counting tags
    // with ".png" counts picture downloads and leaves out "purchase".
    int pictureRequests() const {
        int n = 0;
        for (const std::string& tag : m_held.tags())
            if (tag.find(".png") != std::string::npos) ++n;
        return n;
    }
    // A friend's gift button pressed and the confirmation answered OK: the store is asked.
    void buyFor(cGiftTableLayer* popup, int index) {
        // The pointer goes to the popup's own list entry, not to the test's copy of the friend.
        // The popup's chosen friend is read again after the purchase, so the entry has to live as
        // long as the popup.
        popup->onBuyCash(&popup->getFriends()[static_cast<size_t>(index)]);
        // ASSERT leaves only this helper. The calling test carries on after a failure here, so
        // later failures in the same test may just follow from this one.
        ASSERT_TRUE(answerBox(true));
    }
};

// Rows are the friend count halved and rounded up: 3 friends give 2 rows, 5 give 3. Bouncing
// depends on the number of friends, not rows: 3 and 4 friends both fill 2 rows, yet only 4
// bounces.
TEST_F(GiftTableTest, RowsHoldTwoFriendsAndTheListBouncesOnlyAboveThree) {
    struct Case {
        int friends;
        bool table;
        unsigned rows;
        bool bounces;
        bool lastSecondShown;
    };
    const Case cases[] = {
        {0, false, 0, false, false}, {1, true, 1, false, false}, {3, true, 2, false, false},
        {4, true, 2, true, true},    {5, true, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.friends);
        setFriends(friends(c.friends));
        cGiftTableLayer* popup = open();
        ASSERT_NE(popup, nullptr);
        eng::TableView* table = popup->getTable();
        // An empty list gets no table at all rather than an empty one, so the checks below are
        // skipped for 0 friends.
        ASSERT_EQ(table != nullptr, c.table);
        if (table) {
            EXPECT_EQ(popup->numberOfCellsInTableView(table), c.rows);
            EXPECT_EQ(table->isBounceable(), c.bounces);
            EXPECT_TRUE(table->isVisible());   // shown once the opening has played
            EXPECT_EQ(table->getPosition(), eng::Point(31, 264));
            EXPECT_EQ(table->getViewSize(), eng::Size(420, 280));
            cGiftCellLayer* first = entry(popup, 0, 0);
            ASSERT_NE(first, nullptr);
            // With a view 420 wide, the two slots are centred on its halves: 420 / 4 = 105 for the
            // left and 3 * 420 / 4 = 315 for the right.
            EXPECT_EQ(first->getPosition(), eng::Point(105, 40));
            EXPECT_EQ(first->getNick()->getString(), "Friend 0");
            // The right-hand slot of the last row exists even with an odd number of friends; it is
            // only hidden. With 5 friends, row 2 holds friend 4 on the left and an invisible cell
            // on the right.
            cGiftCellLayer* last = entry(popup, c.rows - 1, 1);
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(last->getPosition(), eng::Point(315, 40));
            EXPECT_EQ(last->isVisible(), c.lastSecondShown);
        }
        cPopupLayer::close(popup);
    }
}

TEST_F(GiftTableTest, EachFriendIndexDownloadsItsPictureOnceAndAFriendWithoutOneNever) {
    std::vector<sFriend> list = friends(12, true);
    // Index 1 is the right-hand slot of row 0, so it is in view as soon as the popup opens and its
    // missing download cannot be put down to scrolling.
    list[1].url = "";   // no picture address: no file name
    setFriends(list);
    cGiftTableLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    cGiftCellLayer* noPicture = entry(popup, 0, 1);
    ASSERT_NE(noPicture, nullptr);
    EXPECT_EQ(noPicture->getProfile()->getDisplayFrameName(), "none.png");
    // The record of requested downloads is keyed by friend index, so 1 here means the second
    // friend, not a count.
    EXPECT_EQ(popup->getRequestedDownloads().count(1), 0u);
    const int first = pictureRequests();
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, 7);   // only the four rows in view asked, less the friend without a picture
    // Rows scrolled away and back come again without a second download.
    eng::TableView* table = popup->getTable();
    // Visiting both ends brings the remaining two of the six rows into view. They hold friends 8
    // to 11, which adds four requests to the first seven.
    table->setContentOffset(table->maxContainerOffset());
    table->setContentOffset(table->minContainerOffset());
    const int afterScroll = pictureRequests();
    EXPECT_EQ(afterScroll, 11);   // all twelve but the one without, each once
    table->setContentOffset(table->maxContainerOffset());
    table->setContentOffset(table->minContainerOffset());
    // No download is answered in this test, so a picture already in the store cannot be what holds
    // back the second request.
    EXPECT_EQ(pictureRequests(), afterScroll);
    cPopupLayer::close(popup);
}

// The picture's file name is taken from the popup's own entry rather than spelled out, so the test
// checks where the file lands and not how the name is formed.
TEST_F(GiftTableTest, AHostileIdIsStoredInsideThePictureFolderAndShown) {
    setFriends({{"../../escape", "Mallory", "http://127.0.0.1:9/profile/x.png", false}});
    cGiftTableLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    const std::string file = popup->getFriends()[0].imageFile;
    // The image file name doubles as the request's tag, which is how the answer below finds its
    // download.
    ASSERT_EQ(m_held.openCount(file), 1) << file;
    ASSERT_TRUE(m_held.answer(file, true, eng::test::pngOf(4, 4)));
    // Only the store's own folder holds the picture; the storage root holds no stray file.
    EXPECT_TRUE(cProfileImageStore::has(file));
    const std::string stored = cProfileImageStore::getFullPath(file);
    // rfind with position 0 can match only at the start, so this tests that the path begins with
    // the store's folder.
    EXPECT_EQ(stored.rfind(m_dir.path() + "store/" + cProfileImageStore::kFolder, 0), 0u) << stored;
    EXPECT_EQ(stored.find(".."), std::string::npos) << stored;
    cGiftCellLayer* cell = entry(popup, 0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(cell->getProfile()->getDisplayFrameName(), "none.png");
    // A body that is no picture leaves nothing behind and keeps "none.png".
    setFriends({{"u-html", "Html", "http://127.0.0.1:9/profile/html-1.png", false}});
    // The first popup is still open here; both are closed at the end of the test.
    cGiftTableLayer* second = open();
    const std::string htmlFile = second->getFriends()[0].imageFile;
    // The transfer itself succeeds, so it is the content that gets the body turned down, not a
    // network error.
    ASSERT_TRUE(m_held.answer(htmlFile, true, "<html>not a picture</html>"));
    EXPECT_FALSE(cProfileImageStore::has(htmlFile));
    EXPECT_EQ(entry(second, 0, 0)->getProfile()->getDisplayFrameName(), "none.png");
    cPopupLayer::close(second);
    cPopupLayer::close(popup);
}

// The last field of a friend marks one who takes no messages. It changes the question's wording
// and adds a line of its own, which moves the charge notice from label 2 to label 3.
TEST_F(GiftTableTest, TheConfirmationFollowsTheFriendsMessageSetting) {
    setFriends({{"u-a", "Ann", "", false}, {"u-b", "Bob", "", true}});
    cGiftTableLayer* popup = open();
    popup->onBuyCash(&popup->getFriends()[0]);
    auto* two = dynamic_cast<cPopupOkCancel2*>(eng::test::topBoxNode(m_main));
    ASSERT_NE(two, nullptr);
    // The 50 and the 5500 are the amounts open() passes to the popup.
    EXPECT_EQ(two->getLabel(1)->getString(), "Give Ann 50 rubies for 5500?");
    EXPECT_EQ(two->getLabel(2)->getString(), "Charged to your store account.");
    ASSERT_TRUE(answerBox(false));
    // Cancelling must leave the store unasked. The same sku is checked again after OK, where it
    // becomes "ruby_50", so the empty value here shows that only OK starts the purchase.
    EXPECT_EQ(g_Purchase.getSku(), "");
    popup->onBuyCash(&popup->getFriends()[1]);
    auto* three = dynamic_cast<cPopupOkCancel2*>(eng::test::topBoxNode(m_main));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->getLabel(1)->getString(), "Give Bob 50 rubies for 5500? (quiet)");
    EXPECT_EQ(three->getLabel(2)->getString(), "No game messages for this friend.");
    EXPECT_EQ(three->getLabel(3)->getString(), "Charged to your store account.");
    ASSERT_TRUE(answerBox(true));
    EXPECT_EQ(g_Purchase.getSku(), "ruby_50");
    cPopupLayer::close(popup);
}

TEST_F(GiftTableTest, StoreResultsCancelFailOrSendTheGiftToTheChosenFriend) {
    struct Case {
        int result, status;
        const char* hint;   // "" when "purchase" goes out
    };
    // Both codes count. Result 7 reads as a failed purchase with status 0 but as a store error
    // with status 1, while results 1 and -1005 both end as a cancel.
    const Case cases[] = {
        {1, 0, "Purchase cancelled."},    {-1005, 1, "Purchase cancelled."}, {7, 0, "Purchase failed (7)."},
        {7, 1, "Store error (7)."},       {0, 0, ""},
    };
    setFriends({{"u-a", "Ann", "", false}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.result) + "/" + std::to_string(c.status));
        cGiftTableLayer* popup = open();
        buyFor(popup, 0);
        const int before = m_held.openCount("purchase");
        // Both codes go into the order name, so the two cases with result 7 become "gift-7-0" and
        // "gift-7-1" and are not taken for the same order.
        sPurchaseArg arg = storeResult("ruby_50", "gift-" + std::to_string(c.result) + "-" + std::to_string(c.status));
        arg.resultCode = c.result;
        arg.statusCode = c.status;
        deliverStore(arg);
        if (*c.hint) {
            // Hints from earlier cases may still hang on m_main, so only the newest one is
            // compared.
            EXPECT_EQ(hints(m_main).back(), c.hint);
            EXPECT_EQ(m_held.openCount("purchase"), before);
        } else {
            ASSERT_EQ(m_held.openCount("purchase"), before + 1);
            const Json::Value sent = m_held.lastParams("purchase");
            EXPECT_EQ(sent["fusn"].asString(), "u-a");
            // A gift is marked by the receiver in "fusn" and carries no "special" field.
            EXPECT_FALSE(sent.isMember("special"));
            EXPECT_EQ(sent["info"].asString(), arg.purchaseData);
            // Written down before it left, with its receiver, so a lost answer is sent again.
            const std::vector<cShopPending::sRecord> pending = cShopPending::load();
            ASSERT_EQ(pending.size(), 1u);
            EXPECT_EQ(pending[0].giftReceiver, "u-a");
            EXPECT_EQ(pending[0].sku, "ruby_50");
        }
        cPopupLayer::close(popup);
    }
    // A status other than 0 and 1 is the player's own cancel: nothing is shown, nothing sent.
    for (eng::Node* child : m_main->getChildren())
        if (dynamic_cast<cHintLayer*>(child)) child->removeFromParent();
    cGiftTableLayer* popup = open();
    buyFor(popup, 0);
    // Counted afresh, because the successful case above sent a "purchase" that was not answered.
    const int before = m_held.openCount("purchase");
    sPurchaseArg arg = storeResult("ruby_50", "gift-7-4");
    arg.resultCode = 7;
    arg.statusCode = 4;
    deliverStore(arg);
    // Gives a hint that appears with a delay the time to show up before its absence is checked.
    eng::test::stepSeconds(0.6f);
    EXPECT_TRUE(hints(m_main).empty());
    EXPECT_EQ(m_held.openCount("purchase"), before);
    cPopupLayer::close(popup);
}

TEST_F(GiftTableTest, PurchaseAnswers) {
    struct Case {
        const char* name;
        int result;
        bool blocks;
        bool consumed;
        bool pendingKept;
        const char* mainHint;   // "" none
        const char* box;        // "" none
        bool sessionEnd;
    };
    // The answer decides what happens to the order. Results 0 and 10 consume it and drop the
    // pending record; 98, 99 and 503 keep the record and consume nothing; 5 drops the record
    // without consuming.
    const Case cases[] = {
        {"gift sent", 0, false, true, false, "", "On its way!\n\nTell your friend?\nMe sent you 33 rubies!", false},
        {"gift to a quiet friend", 0, true, true, false, "", "", false},
        {"credited before", 10, false, true, false, "failed", "", false},
        {"session expired", 99, false, false, true, "", "The gift failed.", false},
        // The other-device session end gets the same box as any failure, not the session node's.
        {"another device", 98, false, false, true, "", "The gift failed.", false},
        {"refused", 5, false, false, false, "", "The gift failed.", false},
        {"server down", 503, false, false, true, "", "The gift failed.", false},
    };
    g_Kakao.getLocalUser().nickname = "Me";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFriends({{"u-a", "Ann", "", c.blocks}});
        cGiftTableLayer* popup = open();
        buyFor(popup, 0);
        deliverStore(storeResult("ruby_50", std::string("order-") + c.name));
        // The count runs on across the cases, so each one compares the difference.
        const int consumedBefore = javaCount("consume");
        Json::Value detail(Json::objectValue);
        // Deliberately different from the 50 of the pack: the texts must show the amount the
        // server credited, so 33 has to appear in both the hint and the box.
        detail["addcash"] = 33;
        ASSERT_TRUE(m_held.answerGame("purchase", c.result, c.result == 0 ? detail : Json::Value()));
        if (c.result == 0) {
            // The success hint hangs on the popup, whereas the hint for result 10 is looked for on
            // m_main below.
            EXPECT_EQ(hints(popup), std::vector<std::string>{"You gave 33 rubies."});
        }
        EXPECT_EQ(javaCount("consume") - consumedBefore, c.consumed ? 1 : 0);
        EXPECT_EQ(cShopPending::load().size(), c.pendingKept ? 1u : 0u);
        const std::vector<std::string> shown = hints(m_main);
        EXPECT_EQ(shown.empty() ? "" : shown.back(), c.mainHint);
        EXPECT_EQ(topBox().text, c.box);
        EXPECT_EQ(sessionEnded(), c.sessionEnd);
        if (c.result == 99) {
            // Its OK leads to the server's text in a box that returns to the title.
            ASSERT_TRUE(answerBox(true));
            auto* last = dynamic_cast<cPopupOk*>(eng::test::topBoxNode(m_main));
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(last->getText(), "failed");
            EXPECT_EQ(last->getExitCommand(), 1);
        }
        // Clean slate for the next case.
        cShopPending::remove(storeResult("ruby_50", std::string("order-") + c.name).purchaseData);
        // Works on a copy of the child list, since each removal changes the original. The popup is
        // itself a child of m_main, so it goes here too and needs no close().
        for (eng::Node* child : std::vector<eng::Node*>(m_main->getChildren())) child->removeFromParentAndCleanup(true);
        // The session box is a child of the running scene, so clearing m_main would not reach it.
        if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
            if (eng::Node* end = scene->getChildByTag(cPopupLayer::kTagSessionPopup)) end->removeFromParentAndCleanup(true);
    }
}

TEST_F(GiftTableTest, AGiftWhoseAnswerIsLostIsSentAgainToTheSameFriend) {
    setFriends({{"u-a", "Ann", "", false}});
    cGiftTableLayer* popup = open();
    buyFor(popup, 0);
    deliverStore(storeResult("ruby_50", "lost-1"));
    ASSERT_TRUE(m_held.answer("purchase", false, ""));   // the network lost it
    ASSERT_EQ(cShopPending::load().size(), 1u);
    // With the popup gone, the resend can draw only on the stored record, which therefore has to
    // name the receiver.
    cPopupLayer::close(popup);
    // The next lobby entry sends it again: still a gift to Ann, never a purchase for the buyer.
    EXPECT_EQ(cShopPending::resendAll(m_main), 1);
    const Json::Value resent = m_held.lastParams("purchase");
    EXPECT_EQ(resent["fusn"].asString(), "u-a");
    EXPECT_FALSE(resent.isMember("special"));
    // storeResult() gives the same purchase data for the same order name, so it can be rebuilt
    // here for comparison instead of being kept from the first send.
    EXPECT_EQ(resent["info"].asString(), storeResult("ruby_50", "lost-1").purchaseData);
    const int consumedBefore = javaCount("consume");
    // The answer carries no "addcash", yet the record must still be cleared and the order consumed
    // exactly once.
    ASSERT_TRUE(m_held.answerGame("purchase", 0, Json::Value(Json::objectValue)));
    EXPECT_TRUE(cShopPending::load().empty());
    EXPECT_EQ(javaCount("consume") - consumedBefore, 1);
}

TEST_F(GiftTableTest, TheMessageOfferOpensThePlatformsMessageToTheFriend) {
    g_Kakao.getLocalUser().nickname = "Me";
    setFriends({{"u-a", "Ann", "", false}});
    cGiftTableLayer* popup = open();
    buyFor(popup, 0);
    deliverStore(storeResult("ruby_50"));
    Json::Value detail(Json::objectValue);
    detail["addcash"] = 50;
    ASSERT_TRUE(m_held.answerGame("purchase", 0, detail));
    ASSERT_TRUE(topBox().withCancel);
    // The choice made in buyFor() has to outlast the purchase, because the message offered in this
    // box goes to that friend.
    EXPECT_EQ(popup->getChosenFriend()->userId, "u-a");
    ASSERT_TRUE(answerBox(true));
    EXPECT_EQ(javaCount("messageCurPopup"), 1);
    EXPECT_FALSE(topBox().shown);
    cPopupLayer::close(popup);
}

} // namespace
