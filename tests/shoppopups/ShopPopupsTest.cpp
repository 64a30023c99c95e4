// The magic item's information popup (its callback runs after the close, never on cancel), the
// item package shop (tabs, labels, the buy checks and the "buyitem" answers) and the cash
// invitations (bubble, store results, "purchase" answers, closing).
#include "tests/shoppopups/ShopPopupsFixture.h"

#include "Classes/popup/cMagicItemLayer.h"
#include "Classes/popup/cPurchaseInductionLayer.h"
#include "Classes/popup/cShopLayer.h"
#include "Classes/popup/cShopMagicLayer.h"

#include "engine/label/LabelProtocol.h"
#include "engine/base/Json.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/MenuItem.h"

using namespace shoppopups;

namespace {

// --- the magic item's information popup ------------------------------------------------

class MagicItemTest : public ShopPopupsTest {};

// Opens a box of its own from the callback, as the item screen's purchase does.
class Opener : public popuptest::Recorder {
public:
    // The call is noted before the box opens, so the record tells whether the watched popup was
    // still attached when the callback started, whatever the box does to the layer afterwards.
    void onConfirm() {
        note("confirm");
        if (parent) cPopupOk::show(parent, "next");
    }
    // Where the callback opens its box; with null the callback only records its call.
    eng::Node* parent = nullptr;
};

// Both ways out run through one loop, because they share everything up to the press and the whole
// wait for the exit. They differ in the sound, in whether the callback runs and in what is left on
// the main layer.
TEST_F(MagicItemTest, ConfirmingClosesFirstThenRunsTheCallbackAndCancellingRunsNothing) {
    const std::pair<const char*, bool> cases[] = {{"mBuy", true}, {"mCancel", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Opener opener;
        opener.parent = m_main;
        cMagicItemLayer* popup = cMagicItemLayer::show(m_main, &opener, callfunc_selector(Opener::onConfirm));
        ASSERT_NE(popup, nullptr);
        // This popup's show() hands back the layer unattached and the caller adds it, whereas
        // cPopupOk::show() in the callback above puts its box on the parent by itself.
        m_main->addChild(popup);
        opener.watched = popup;
        eng::test::stepSeconds(0.3f);
        // Forgets the sounds played so far, so that played() below counts only what the press and
        // the exit cause.
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        popup->retain();   // looked at after it has closed
        // The result is kept and checked later: a failing ASSERT here would return from the test
        // between retain() and release() and leak the popup.
        const bool tapped = tap(popup, c.first);
        EXPECT_FALSE(popuptest::dispatcher()->isDispatchEvents());   // off until the popup is gone
        eng::test::stepSeconds(0.3f);
        EXPECT_TRUE(tapped);
        EXPECT_EQ(popup->getParent(), nullptr);
        popup->release();
        EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
        // The confirming button plays the item's own sound in place of the ordinary button sound,
        // not on top of it; the cancelling one plays just the ordinary sound.
        EXPECT_EQ(played("E_MAGIC_ITEM"), c.second ? 1 : 0);
        EXPECT_EQ(played("E_BUTTON"), c.second ? 0 : 1);
        if (c.second) {
            ASSERT_EQ(opener.calls, std::vector<std::string>{"confirm"});
            // One call, and at that moment the popup had already left its parent. A callback run
            // before the removal would give true here.
            EXPECT_EQ(opener.watchedAttached, std::vector<bool>{false});
            // What the callback opened stays.
            EXPECT_EQ(topBox().text, "next");
            // Answers the box so that the main layer is empty again. Left open, it would be found
            // by topBox() in the cancel round, which expects no box.
            ASSERT_TRUE(answerBox(true));
        } else {
            EXPECT_TRUE(opener.calls.empty());
            EXPECT_FALSE(topBox().shown);
        }
    }
}

// --- the item package shop -------------------------------------------------------------

class PackageShopTest : public ShopPopupsTest {
protected:
    // A function that returns a value cannot use the ASSERT macros, so a failed show() is reported
    // here and comes back as null. The shop is returned after its opening has had 0.3 seconds to
    // play.
    cShopMagicLayer* open(int tab) {
        cShopMagicLayer* shop = cShopMagicLayer::show(m_main, tab, m_main);
        EXPECT_NE(shop, nullptr);
        if (shop) m_main->addChild(shop);
        eng::test::stepSeconds(0.3f);
        return shop;
    }
    static std::string label(cShopMagicLayer* shop, int tab, int tag) {
        eng::Node* page = shop->getTabNodes(tab).page;
        eng::Node* group = page ? page->getChildByTagByChildren(tag < 2000 ? 1000 : 2000) : nullptr;
        auto* l = group ? dynamic_cast<eng::LabelProtocol*>(group->getChildByTagByChildren(tag)) : nullptr;
        return l ? l->getString() : "<none>";
    }
};

TEST_F(PackageShopTest, TheSelectedTabShowsItsPageAndTheOthersOfferTheirButtons) {
    cShopMagicLayer* shop = open(cShopMagicLayer::kTabTime);
    ASSERT_NE(shop, nullptr);
    for (int tab = 0; tab < cShopMagicLayer::kTabCount; ++tab) {
        SCOPED_TRACE(tab);
        const cShopMagicLayer::sNode& n = shop->getTabNodes(tab);
        ASSERT_TRUE(n.page && n.button && n.textOn && n.textOff);
        // The selected tab's button is disabled and its textOff is shown in place of textOn; for
        // the other tabs it is the other way round. Exactly one page may be visible, or the pages
        // would be drawn over each other.
        const bool selected = tab == cShopMagicLayer::kTabTime;
        EXPECT_EQ(n.page->isVisible(), selected);
        EXPECT_EQ(n.button->isEnabled(), !selected);
        EXPECT_EQ(n.textOn->isVisible(), !selected);
        EXPECT_EQ(n.textOff->isVisible(), selected);
    }
    // The catalogue's time packages: counts and coin prices.
    EXPECT_EQ(label(shop, 3, 1001), "5");
    // The same package as the buyTime01 case further down, which asks for 2200 coins for five
    // pieces; label and confirmation must agree.
    EXPECT_EQ(label(shop, 3, 2001), "2200");
    EXPECT_EQ(label(shop, 3, 1005), "50");
    // The tab buttons switch the page.
    ASSERT_TRUE(tap(shop, "mMagicBtn"));
    // Both sides of the switch are checked, since showing the new page without hiding the old one
    // would leave two pages visible.
    EXPECT_EQ(shop->getTab(), cShopMagicLayer::kTabMagic);
    EXPECT_TRUE(shop->getTabNodes(cShopMagicLayer::kTabMagic).page->isVisible());
    EXPECT_FALSE(shop->getTabNodes(cShopMagicLayer::kTabTime).page->isVisible());
}

TEST_F(PackageShopTest, PackagesWithoutAPriceAreSkippedInTheLabelsAndCannotBeBought) {
    // Takes the place of the catalogue's whole package list, so the first tab has just these
    // entries. The six cover a normal package, a price of zero, a second normal one, a repeated
    // id, an id given as text and an entry without an id.
    loadCatalogue(R"([
        {"packageid": 200011, "itemtitle": 103, "price": 100, "pricetype": 2, "count": 3},
        {"packageid": 200012, "itemtitle": 103, "price": 0, "pricetype": 2, "count": 7},
        {"packageid": 200013, "itemtitle": 103, "price": 300, "pricetype": 1, "count": 9},
        {"packageid": 200013, "itemtitle": 103, "price": 1, "pricetype": 1, "count": 1},
        {"packageid": "200014", "itemtitle": 103, "price": 1, "pricetype": 1, "count": 1},
        {"itemtitle": 103, "price": 1, "pricetype": 1, "count": 1}])");
    // Three of six: 200011, 200012 and the first 200013. A price of zero does not keep a package
    // out of the catalogue, only out of the labels and the purchase; an id given as text does keep
    // it out.
    EXPECT_EQ(g_itemdata.getPackageCount(), 3u);   // a repeated id keeps the first; no id, no package
    cShopMagicLayer* shop = open(cShopMagicLayer::kTabCombo);
    EXPECT_EQ(label(shop, 1, 1001), "3");
    EXPECT_EQ(label(shop, 1, 2001), "100");
    // The second label pair shows 200013, not 200012: a package without a price takes up no
    // position, so the next one moves up. Count 9 and price 300 also show that the first entry
    // with that id won, as the repeated one has 1 and 1.
    EXPECT_EQ(label(shop, 1, 1002), "9");
    EXPECT_EQ(label(shop, 1, 2002), "300");
    EXPECT_EQ(label(shop, 1, 1003), "-");   // left as the layout has it
    // More coins than the highest price listed above, so a shortage of coins cannot be what stops
    // the calls below.
    g_Account.setCoin(1000);
    for (uint32_t id : {200012u, 200015u, 999u}) {   // no price, missing, off the table
        shop->buyPackage(id);
        EXPECT_FALSE(topBox().shown) << id;
        // A refused id must not be remembered either, or a later answer or confirmation could
        // refer to a package that was never offered.
        EXPECT_EQ(shop->getPendingPackage(), 0u);
    }
}

TEST_F(PackageShopTest, BuyingChecksTheBalanceThenConfirmsAndSends) {
    struct Case {
        int tab;
        const char* button;   // below the tab's page
        unsigned coins, rubies;
        const char* text;
        int shopTabAfterOk;   // -1: "buyitem" goes out instead
        uint32_t package;     // pending after the press
    };
    // Each pair sits on the two sides of the limit: 2200 coins pay a price of 2200 and 2199 do
    // not, 14 rubies pay 14 and 13 do not. The last case also has 100000 coins, which must not
    // make up for the missing ruby.
    const Case cases[] = {
        {cShopMagicLayer::kTabTime, "buyTime01", 2200, 0, "Pay with coins: 2200 for Time Plus x5?", -1, 200001},
        {cShopMagicLayer::kTabTime, "buyTime01", 2199, 0, "Not enough coins.", cShopLayer::kTabCoin, 0},
        {cShopMagicLayer::kTabMagic, "buyMagic02", 0, 14, "Pay with rubies: 14 for Magic Item x3?", -1, 200022},
        {cShopMagicLayer::kTabMagic, "buyMagic02", 100000, 13, "Not enough rubies.", cShopLayer::kTabMilk, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + std::string(" ") + std::to_string(c.coins) + "/" + std::to_string(c.rubies));
        g_Account.setCoin(c.coins);
        g_Account.setMilk(c.rubies);
        cShopMagicLayer* shop = open(c.tab);
        const std::string page = c.tab == cShopMagicLayer::kTabMagic ? "mMagic/" : "mTime/";
        ASSERT_TRUE(tap(shop, page + c.button));
        EXPECT_EQ(topBox().text, c.text);
        // The package is already pending while the box asks, before the OK. When the balance is
        // short it stays 0, so the OK of that box has nothing to send.
        EXPECT_EQ(shop->getPendingPackage(), c.package);
        // Counted after the press and before the OK: a request that went out with the press itself
        // would be in this number already and the +1 below would fail.
        const int sent = m_held.openCount("buyitem");
        ASSERT_TRUE(answerBox(true));
        if (c.shopTabAfterOk < 0) {
            EXPECT_EQ(m_held.openCount("buyitem"), sent + 1);
            EXPECT_EQ(m_held.lastParams("buyitem")["packageid"].asString(), std::to_string(c.package));
            // Answers with a refusal so that the request does not stay open into the next case.
            // The balances need no repair, as each case sets its own.
            ASSERT_TRUE(m_held.answerGame("buyitem", 5));
        } else {
            cShopLayer* opened = nullptr;
            // The coin or ruby shop is a child of the main layer, next to the package shop, so it
            // is looked up there by its type. Its tab must be that of the currency that was
            // missing.
            for (eng::Node* child : m_main->getChildren())
                if (auto* s = dynamic_cast<cShopLayer*>(child)) opened = s;
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(opened->getTab(), c.shopTabAfterOk);
            // Closed before the next round, whose search through the children could otherwise find
            // this shop.
            cPopupLayer::close(opened);
        }
        cPopupLayer::close(shop);
    }
}

// A reply that cannot say what a balance became keeps the one shown and asks for the balances
// again ("refresh", sent by the session node a moment later).
TEST_F(PackageShopTest, BuyItemAnswers) {
    struct Case {
        const char* name;
        int result;
        const char* detail;
        unsigned coinAfter, rubiesAfter;
        const char* hint;   // on the shop's parent for success, on the shop otherwise; "" none
        bool sessionEnd;
        bool refresh;
    };
    // Each balance is judged by itself. With {"coin": 800} the coins become 800 and the rubies
    // stay 40; with a coin given as text the coins stay 3000 and the rubies still become 7. The
    // success toast depends on the result alone, and a reply without "inventory" is enough for it.
    const Case cases[] = {
        {"bought", 0, R"({"coin": 800, "cash": 7, "inventory": {"101": 5}})", 800, 7, "Time Plus x5 added.", false, false},
        {"no coin key", 0, R"({"cash": 7, "inventory": {"101": 5}})", 3000, 7, "Time Plus x5 added.", false, true},
        {"a coin of the wrong type", 0, R"({"coin": "lots", "cash": 7})", 3000, 7, "Time Plus x5 added.", false, true},
        {"no ruby key", 0, R"({"coin": 800})", 800, 40, "Time Plus x5 added.", false, true},
        {"refused", 21, "null", 3000, 40, "failed", false, false},
        {"another device", 98, "null", 3000, 40, "", true, false},
    };
    g_Account.setLogin(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Account.setCoin(3000);
        g_Account.setMilk(40);
        // The refresh requests of earlier cases are never answered and stay open, so the check
        // compares with this number and not with zero.
        const int refreshes = m_held.openCount("refresh");
        cShopMagicLayer* shop = open(cShopMagicLayer::kTabTime);
        shop->buyPackage(200001);
        ASSERT_TRUE(answerBox(true));
        Json::Value detail;
        ASSERT_TRUE(eng::parseJson(c.detail, detail));
        ASSERT_TRUE(m_held.answerGame("buyitem", c.result, detail));
        EXPECT_EQ(g_Account.getCoin(), c.coinAfter);
        EXPECT_EQ(g_Account.getMilk(), c.rubiesAfter);
        // The request for the balances does not leave with the answer but a moment later, so
        // without these frames the count would be read too early.
        eng::test::stepFrames(2);
        EXPECT_EQ(m_held.openCount("refresh"), refreshes + (c.refresh ? 1 : 0));
        // The toast is looked for where it belongs, so one shown on the wrong node counts as none.
        const std::vector<std::string> shown = hints(c.result == 0 ? m_main : static_cast<eng::Node*>(shop));
        EXPECT_EQ(shown.empty() ? "" : shown.back(), c.hint);
        EXPECT_EQ(sessionEnded(), c.sessionEnd);
        EXPECT_EQ(shop->getPendingPackage(), 200001u);   // kept, also after a failure
        // Runs over a copy of the child list, because each removal changes the original while the
        // loop would still be walking it.
        for (eng::Node* child : std::vector<eng::Node*>(m_main->getChildren())) child->removeFromParentAndCleanup(true);
        // The end-of-session box hangs on the scene and not on the main layer, so the loop above
        // does not reach it. Left there, it would make sessionEnded() true for whatever runs next.
        if (eng::Node* end = m_scene->getChildByTag(cPopupLayer::kTagSessionPopup)) end->removeFromParentAndCleanup(true);
    }
    g_Account.setLogin(false);
}

TEST_F(PackageShopTest, CloseRunsTheExitAndPostsTheBalance) {
    int posted = 0;
    popuptest::Recorder watcher;
    // Registered before the shop opens, so a post made by the opening would be counted as well;
    // the expected 1 therefore means the close and nothing else.
    eng::NotificationCenter::getInstance()->addObserver(&watcher, callfuncO_selector(popuptest::Recorder::onNote),
                                                        "changecash", nullptr);
    cShopMagicLayer* shop = open(0);
    shop->retain();
    ASSERT_TRUE(tap(shop, "close"));
    // Read straight after the press and before the exit has run: the balance is posted when the
    // closing starts, not when the shop is gone.
    posted = static_cast<int>(watcher.calls.size());
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(popuptest::dispatcher()->isDispatchEvents());
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
    shop->release();
    // The watcher is a local object; if it stayed registered, the centre would keep a pointer to
    // it after the test has returned.
    eng::NotificationCenter::getInstance()->removeAllObservers(&watcher);
}

// --- the cash invitations --------------------------------------------------------------

class CashInvitationTest : public ShopPopupsTest {
protected:
    template <class T>
    T* open() {
        // Works for each popup class whose static show() takes the parent and returns the
        // unattached layer. A failed show() is reported here and null is returned, so a caller
        // that uses the result directly must check it first.
        T* popup = T::show(m_main);
        EXPECT_NE(popup, nullptr);
        if (popup) m_main->addChild(popup);
        eng::test::stepSeconds(0.4f);
        return popup;
    }
};

TEST_F(CashInvitationTest, TheSmallPackBubbleOffersBothPacksAndTheLargeButtonBuysAtOnce) {
    struct Case {
        bool payUser;
        const char* button;
        bool bubble;
        bool bubbleOk;
        const char* sku;
    };
    // Without the paying flag, "buy55" asks first: OK keeps the 55 pack, the other button moves up
    // to 400. For a paying user the same question stands between 400 and 750. The large button of
    // each popup asks nothing, and bubbleOk has no meaning in those rows.
    const Case cases[] = {
        {false, "buy55", true, true, "event_bell_55"},      {false, "buy55", true, false, "event_bell_400"},
        {false, "buy400", false, false, "event_bell_400"},  {true, "buy400", true, true, "event2_bell_400"},
        {true, "buy400", true, false, "event2_bell_750"},   {true, "buy750", false, false, "event2_bell_750"},
    };
    // The title of a button below root, as the player reads it.
    auto title = [](eng::Node* root, const char* name) {
        // A missing button gives a text that names it, so the comparison fails with a readable
        // message and nothing is read through null.
        auto* button = dynamic_cast<eng::ControlButton*>(root ? root->findByPath(name) : nullptr);
        return button ? button->getCurrentTitle() : std::string("<no button ") + name + ">";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.payUser ? "pay user " : "") + c.button + (c.bubbleOk ? " ok" : " other"));
        // Needed because neighbouring cases can expect the same pack: the second and third both
        // want event_bell_400, so a product left over from the second would let the third pass
        // without buying.
        g_Purchase.resetForTest();
        cCashInductionLayer* popup = c.payUser ? static_cast<cCashInductionLayer*>(open<cPayUserPurchaseInductionLayer>())
                                               : static_cast<cCashInductionLayer*>(open<cPurchaseInductionLayer>());
        ASSERT_NE(popup, nullptr);
        // The button last pressed says the pack that is bought: "400 rubies" buys a 400 pack.
        const std::string sku = c.sku;
        // The number is what follows the last underscore: "event2_bell_750" gives "750 rubies".
        // Searching from the end matters, as the names hold more than one underscore.
        const std::string says = sku.substr(sku.rfind('_') + 1) + " rubies";
        std::string pressed = title(popup, c.button);
        ASSERT_TRUE(tap(popup, c.button));
        EXPECT_EQ(topBox().shown, c.bubble);
        if (c.bubble) {
            // In this box mCancel is a purchase too, that of the larger pack. The title has to be
            // read before answerBox(), which takes the box away.
            pressed = title(eng::test::topBoxNode(m_main), c.bubbleOk ? "mOk" : "mCancel");
            ASSERT_TRUE(answerBox(c.bubbleOk));
        }
        EXPECT_EQ(pressed, says);
        EXPECT_EQ(g_Purchase.getSku(), c.sku);
        // The popup and the purchase object must name the same product; one of them alone would
        // not show that the pack asked for is the one the popup remembers.
        EXPECT_EQ(popup->getSku(), c.sku);
        cPopupLayer::close(popup);
    }
}

TEST_F(CashInvitationTest, StoreResultsAndPurchaseAnswers) {
    struct Case {
        const char* name;
        int store, status;
        int answer;          // -1: no "purchase"
        unsigned coins;      // the answer's "addcoin"
        const char* hint;    // the last toast on the main layer, "" none
        const char* box;     // "" none
        bool consumed;
        bool pendingKept;
        bool sessionEnd;
    };
    // A cancel is recognised by the result code, whatever the status (3 and 0 here); for code 9
    // the status picks the text. With 0 and 0 the server decides. Answers 0 and 10 consume the
    // product, 5 drops the pending entry without consuming it, and 98 keeps the entry unconsumed.
    const Case cases[] = {
        {"cancel 1", 1, 3, -1, 0, "Purchase cancelled.", "", false, false, false},
        {"cancel -1005", -1005, 0, -1, 0, "Purchase cancelled.", "", false, false, false},
        {"status 0", 9, 0, -1, 0, "Purchase failed (9).", "", false, false, false},
        {"status 1", 9, 1, -1, 0, "Store error (9).", "", false, false, false},
        // A pack without coins says nothing of coins.
        {"credited", 0, 0, 0, 0, "", "55 rubies added.", true, false, false},
        {"credited with coins", 0, 0, 0, 300, "", "55 rubies and 300 coins added.", true, false, false},
        {"credited before", 0, 0, 10, 0, "failed", "", true, false, false},
        {"refused", 0, 0, 5, 0, "failed", "", false, false, false},
        {"another device", 0, 0, 98, 0, "", "", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Account.setMilk(10);
        cPurchaseInductionLayer* popup = open<cPurchaseInductionLayer>();
        popup->buy("event_bell_55");
        // The recorded Java calls pile up over the cases, so only the difference tells whether
        // this one consumed its product.
        const int consumedBefore = javaCount("consume");
        // The case's name goes into the order id, so each case has purchase data of its own and
        // cannot be taken for an order of an earlier one.
        sPurchaseArg arg = storeResult("event_bell_55", std::string("invite-") + c.name);
        arg.resultCode = c.store;
        arg.statusCode = c.status;
        deliverStore(arg);
        if (c.answer >= 0) {
            const Json::Value sent = m_held.lastParams("purchase");
            // Marks the purchase as an invitation's, and without "fusn" it goes to the player and
            // not to a friend.
            EXPECT_EQ(sent["special"].asString(), "1");
            EXPECT_FALSE(sent.isMember("fusn"));
            // The order is stored before the server has answered, so a paid purchase is not lost
            // if no answer comes. The check must therefore stand before answerGame().
            EXPECT_EQ(cShopPending::load().size(), 1u);
            Json::Value detail(Json::objectValue);
            detail["addcash"] = 55;
            detail["addcoin"] = c.coins;
            detail["cash"] = 65;
            ASSERT_TRUE(m_held.answerGame("purchase", c.answer, c.answer == 0 ? detail : Json::Value()));
        } else {
            EXPECT_EQ(m_held.openCount("purchase"), 0);
        }
        const std::vector<std::string> shown = hints(m_main);
        EXPECT_EQ(shown.empty() ? "" : shown.back(), c.hint);
        EXPECT_EQ(topBox().text, c.box);
        EXPECT_EQ(javaCount("consume") - consumedBefore, c.consumed ? 1 : 0);
        EXPECT_EQ(cShopPending::load().size(), c.pendingKept ? 1u : 0u);
        EXPECT_EQ(sessionEnded(), c.sessionEnd);
        // 10 rubies before and 55 added make the 65 of the reply. In the cases without a credit
        // the old 10 must remain.
        EXPECT_EQ(g_Account.getMilk(), c.answer == 0 ? 65u : 10u);
        if (c.answer == 0) {
            // The result box's OK closes the invitation through its exit.
            ASSERT_TRUE(answerBox(true));
            // The second wait of two: answerBox() lets the box's own exit run, and only then does
            // the invitation play its exit, which needs time as well.
            eng::test::stepSeconds(0.4f);
            EXPECT_EQ(popup->getParent(), nullptr);
        }
        // The "another device" case leaves its entry in the store on purpose; it is taken out here
        // so that the next load() starts from an empty list.
        cShopPending::remove(arg.purchaseData);
        for (eng::Node* child : std::vector<eng::Node*>(m_main->getChildren())) child->removeFromParentAndCleanup(true);
        if (eng::Node* end = m_scene->getChildByTag(cPopupLayer::kTagSessionPopup)) end->removeFromParentAndCleanup(true);
    }
}

// Each invitation's layout carries only selectors the invitation resolves: no button of it is
// dead, none runs another popup's handler.
TEST_F(CashInvitationTest, EverySelectorOfTheLayoutsIsResolved) {
    for (bool payUser : {false, true}) {
        SCOPED_TRACE(payUser);
        cCashInductionLayer* popup = payUser ? static_cast<cCashInductionLayer*>(open<cPayUserPurchaseInductionLayer>())
                                             : static_cast<cCashInductionLayer*>(open<cPurchaseInductionLayer>());
        ASSERT_NE(popup, nullptr);
        Json::Value layout;
        ASSERT_TRUE(eng::parseJson(eng::FileUtils::getInstance()->getStringFromFile(
            eng::FileUtils::getInstance()->fullPathForFilename(popup->getVariant().layout)), layout));
        int buttons = 0;
        // The layout is walked with a stack of pointers instead of recursion. The pointers lead
        // into the parsed document, which stays unchanged, so pushing children never invalidates
        // the node being looked at.
        std::vector<const Json::Value*> nodes = {&layout["root"]};
        while (!nodes.empty()) {
            const Json::Value& n = *nodes.back();
            nodes.pop_back();
            // A node without "children" yields a null value, and looping over that does nothing,
            // so leaves need no check of their own.
            for (const Json::Value& child : n["children"]) nodes.push_back(&child);
            if (!n.isMember("selector")) continue;
            const std::string selector = n["selector"].asString();
            EXPECT_EQ(n["type"].asString(), "ControlButton") << selector;   // the invitations resolve no menu item
            EXPECT_NE(popup->onResolveCCBCCControlSelector(popup, selector.c_str()), nullptr) << selector;
            ++buttons;
        }
        // Without this a layout that could not be walked, or had no selectors at all, would pass
        // with nothing checked.
        EXPECT_GT(buttons, 0);
        cPopupLayer::close(popup);
    }
}

TEST_F(CashInvitationTest, TheCloseButtonAsksFirstAndTouchComesBackAfterTheExit) {
    for (bool payUser : {false, true}) {
        SCOPED_TRACE(payUser);
        cCashInductionLayer* popup = payUser ? static_cast<cCashInductionLayer*>(open<cPayUserPurchaseInductionLayer>())
                                             : static_cast<cCashInductionLayer*>(open<cPurchaseInductionLayer>());
        // The X asks as "Later" does.
        ASSERT_TRUE(tap(popup, "close"));
        EXPECT_EQ(topBox().text, "Close this offer?");
        // Cancel must leave the invitation as it was, so that the next press finds its buttons
        // working again.
        ASSERT_TRUE(answerBox(false));
        ASSERT_TRUE(tap(popup, "ok"));
        EXPECT_EQ(topBox().text, "Close this offer?");
        ASSERT_TRUE(answerBox(false));
        EXPECT_NE(popup->getParent(), nullptr);
        ASSERT_TRUE(tap(popup, "ok"));
        popup->retain();   // looked at after it has closed
        // Kept and checked after release(), because a failing ASSERT at this point would leave the
        // extra reference behind.
        const bool answered = answerBox(true);
        eng::test::stepSeconds(0.4f);
        EXPECT_TRUE(answered);
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
        // A closed invitation must be off the observer list: a store result that came later would
        // otherwise be delivered to an object that may no longer exist.
        EXPECT_FALSE(g_Purchase.IsObserver(popup));
        popup->release();
    }
}

} // namespace
