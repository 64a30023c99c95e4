// What the offer popup's buttons do: the first-match buy rules and their boxes, the store
// purchase with its "purchase" confirmation, the texts of the replies, the product consumed
// only once the server has credited it, the pending record, "selectchar", the store failure
// hint, and the gacha and help buttons.
#include "tests/offer/OfferFixture.h"

#include "Classes/data/cSetting.h"
#include "Classes/popup/cEventPurchaseCostumeLayer.h"
#include "Classes/popup/cShopLayer.h"

using namespace offertest;
using Layer = cEventPurchaseInductionLayer;

namespace {

// Each test starts as the owner of characters 1 and 7, so 7 can serve as the owned character while
// 15, 16, 17 and 21 are still for sale. The popup's boxes hang on g_MainmenuLayer and not on the
// popup, which is why the helpers search the main menu's children.
class OfferBuy : public OfferTest {
protected:
    // The base set-up comes first because it loads the catalogue and resets g_Purchase and g_gacha
    // before the login and the main menu are built on them. If an assertion in enterAsPlayer
    // fails, googletest skips the test body.
    void SetUp() override {
        OfferTest::SetUp();
        enterAsPlayer();
    }
    // A popup of the type with its slots replaced.
    Layer* popup(int type, const std::vector<Layer::sItem>& slots, int seq = 5) {
        // The type decides whether the popup opens and which scene it uses; the slots written
        // below decide what its buttons sell. Type 1 opens as long as character 15 is not owned,
        // so a case that granted 15 would leave the following ones without a popup.
        Layer* p = open(type, seq);
        if (!p) return nullptr;
        // setItemData takes the character code before the product, while sItem lists the product
        // first, so the fields are passed by name. Slots beyond the given list keep their built-in
        // content, and an empty list changes nothing.
        for (size_t i = 0; i < slots.size(); ++i)
            p->setItemData(static_cast<int>(i), slots[i].eventType, slots[i].characterCode, slots[i].productId,
                           slots[i].amount);
        return p;
    }
    // Closes every popup on the main menu, topmost first (a clean lobby for the next case).
    static void closeAll() {
        // The child list is searched afresh for every close, because closing changes it. The limit
        // of eight passes ends the loop even if a popup does not leave the list.
        for (int i = 0; i < 8; ++i) {
            cPopupLayer* last = nullptr;
            for (eng::Node* child : g_MainmenuLayer->getChildren())
                if (auto* l = dynamic_cast<cPopupLayer*>(child)) last = l;
            if (!last) break;
            cPopupLayer::close(last);
        }
    }
    // The tap goes through the touch dispatcher instead of calling the handler, so the button's
    // wiring in the scene is tested too. The result is false when the scene has no node of that
    // name.
    bool press(Layer* p, const char* button) {
        eng::Node* node = p->findByPath(button);
        return node && eng::Director::getInstance()->getTouchDispatcher()->tapNode(node);
    }
};

} // namespace

// Each case puts one slot into a fresh popup, presses "buy", walks through the expected boxes and
// then checks for one outcome: a game request, a store call, the shop or nothing. All outcomes are
// checked in each case, so a rule that did two things at once would fail.
TEST_F(OfferBuy, TheFirstMatchingRuleDecidesWhatASlotAsks) {
    struct Case {
        const char* name;
        // The fields are event type, product, character code and amount. "coin" or "milk" as the
        // product means that the character is paid for from that balance.
        Layer::sItem slot;
        unsigned coin, milk;
        std::vector<std::string> boxes;   // each answered OK in turn
        const char* then;                 // "buy <code>", "store <product>", "shop <class>" or ""
    };
    // Entry 89 names the character twice.
    const std::string package = "ask: " + VUMPString::Format(89, std::string("Cheese"));
    // The rows come in pairs around a price: 7999 coins against 8000 lead to the shop, 8000 buy
    // character 17; 45 rubies against 50 report 5 missing. The owned character is tried with no
    // coins at all, which shows that ownership is tested before the balance. The last two rows
    // match no rule, through an amount of 99 and a code of 999, and must not raise even a box.
    const Case cases[] = {
        {"an owned character", {5, "coin", 7, 0}, 0, 0, {"box: You already have this character."}, ""},
        {"coins short", {5, "coin", 17, 0}, 7999, 0, {"ask: You do not have enough coins. Charge coins now?"},
         "shop cShopLayer"},
        {"coins enough, the English order", {5, "coin", 17, 0}, 8000, 0, {"ask: Buy Surfer? Price in coins: 8000"}, "buy 17"},
        {"rubies short", {10, "milk", 21, 0}, 0, 45,
         {"ask: Price in rubies: 50; rubies still needed: 5. Charge rubies now?"}, "shop cShopLayer"},
        {"rubies enough", {10, "milk", 21, 0}, 0, 50, {"ask: Buy this character? Price in rubies: 50 (Traveller)"}, "buy 21"},
        {"a package asks twice and is paid in rubies", {1, "cheese_event_package", 15, 0}, 0, 30,
         {package, "ask: Buy this character? Price in rubies: 30 (Cheese)"}, "buy 15"},
        {"a package short of rubies", {1, "cheese_event_package", 15, 0}, 0, 29,
         {package, "ask: Price in rubies: 30; rubies still needed: 1. Charge rubies now?"}, "shop cShopLayer"},
        {"a discounted large pack", {6, "discount_bell_120", 0, 120}, 0, 0, {"ask: Buy Ruby x120 at the offer price?"},
         "store discount_bell_120"},
        {"bells", {3, "event2_bell_750", 0, 0}, 0, 0, {"ask: Buy the bell package?"}, "store event2_bell_750"},
        {"an odd amount does nothing", {6, "discount_bell_99", 0, 99}, 0, 0, {}, ""},
        {"a character without a record does nothing", {5, "coin", 999, 0}, 0, 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Balances, store state, Java calls and held requests outlive a popup. Without these
        // resets a "buy" or store call from the previous case would be counted in this one.
        g_Account.setCoin(c.coin);
        g_Account.setMilk(c.milk);
        g_Purchase.resetForTest();
        lobbytest::javaCalls().clear();
        dropOpenRequests();
        Layer* p = popup(1, {c.slot});
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(press(p, "buy"));
        eng::test::stepSeconds(0.4f);
        for (const std::string& expected : c.boxes) {
            EXPECT_EQ(boxText(), expected);
            // A one-button box ends the conversation, so it is left unanswered and closeAll
            // removes it. An "ask" box is answered OK, which may bring up the next one: the
            // package first shows its own question and then the price in rubies.
            if (expected.rfind("box: ", 0) == 0) break;
            ASSERT_TRUE(answerBox(true));
        }
        // With an empty list the loop above checks nothing, so the absence of a box needs its own
        // test.
        if (c.boxes.empty()) {
            EXPECT_EQ(boxText(), "<none>");
        }
        const std::string then = c.then;
        if (then.rfind("buy ", 0) == 0) {
            // The request is left unanswered, so the account gains no character and the type 1
            // popup can open again for the next case.
            ASSERT_EQ(openCount("buy"), 1);
            const Json::Value params = paramsOf(lastSent("buy"));
            EXPECT_EQ(params["what"].asString(), "character");
            // "howmuch" carries the character code and not the price: for "buy 17" the part after
            // the four characters of "buy " is "17", although the price is 8000.
            EXPECT_EQ(params["howmuch"].asString(), then.substr(4));
            EXPECT_FALSE(params.isMember("usn"));
        } else {
            EXPECT_EQ(openCount("buy"), 0);
        }
        // The count is checked for the other outcomes as well, where it must be 0: a character
        // paid in coins or rubies must not reach the store.
        EXPECT_EQ(lobbytest::javaCount("buy"), then.rfind("store ", 0) == 0 ? 1 : 0);
        if (then.rfind("store ", 0) == 0) {
            EXPECT_EQ(g_Purchase.getSku(), then.substr(6));
        }
        // Only the prefix is read here; the class name in the string is for the reader, and
        // cShopLayer is what the lookup expects.
        if (then.rfind("shop ", 0) == 0) {
            EXPECT_NE(top<cShopLayer>(), nullptr);
        }
        closeAll();
    }
}

// Neither button of this box is a refusal. OK takes the pack of 120 and the other button the pack
// of 55 that was pressed, so both answers have to end in a store purchase.
TEST_F(OfferBuy, TheBubbleUpsellBuysTheLargerPackOnOkAndTheSmallerOnTheOther) {
    const std::pair<bool, const char*> cases[] = {{true, "discount_bell_120"}, {false, "discount_bell_55"}};
    for (const auto& c : cases) {
        g_Purchase.resetForTest();
        // The bool counts as 0 or 1, so the passes use sequences 41 and 40 and share no hide mark,
        // which is kept per sequence.
        Layer* p = open(6, 40 + c.first);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(press(p, "buy55"));
        eng::test::stepSeconds(0.4f);
        cPopupOkCancel* upsell = top<cPopupOkCancel>();
        ASSERT_NE(upsell, nullptr);
        EXPECT_NE(upsell->findByPath("eventText"), nullptr);   // the bubble layout, not the plain box
        ASSERT_TRUE(answerBox(c.first));
        EXPECT_EQ(g_Purchase.getSku(), c.second);
        // The popup has to be registered with g_Purchase by now, since the store's result reaches
        // it through its observers.
        EXPECT_TRUE(g_Purchase.IsObserver(p));
        cPopupLayer::close(p);
    }
}

// Both ways of paying are covered: characters go through the "buy" request, ruby packs through a
// store result and the "purchase" request. Both replies end in the same kind of box, and only a
// new character is followed by "selectchar".
TEST_F(OfferBuy, RepliesShowWhatWasGrantedAndSelectTheNewCharacter) {
    struct Case {
        const char* name;
        Layer::sItem slot;
        const char* detail;
        const char* text;
        int selected;   // the "selectchar" code, 0 none
    };
    // The bonus is mentioned for a ruby character but not for a coin character, although both
    // replies carry "addcoin" 500. The third row has no "newcharacter", so the character must be
    // taken from "itemcode".
    const Case cases[] = {
        {"a coin character keeps its coins quiet", {5, "coin", 17, 0}, R"({"newcharacter": 17, "addcoin": 500, "coin": 500})",
         "box: Surfer has joined you!", 17},
        {"a ruby character names its coins", {10, "milk", 21, 0}, R"({"newcharacter": 21, "addcoin": 500, "cash": 0})",
         "box: Traveller has joined you! Bonus coins: 500.", 21},
        {"itemcode alone is a character", {4, "milk", 16, 0}, R"({"itemcode": 16})", "box: Detective has joined you!", 16},
        {"rubies only", {7, "discount_bell_400", 0, 400}, R"({"addcash": 400, "cash": 410})", "box: Rubies added: 400.", 0},
        {"rubies and coins", {7, "discount_bell_400", 0, 400}, R"({"addcash": 400, "addcoin": 100})",
         "box: Rubies added: 400. Coins added: 100.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dropOpenRequests();
        // The balances cover the 8000 coins of character 17 and the 50 rubies of character 21, so
        // "buy" leads to the price question and not to the shop.
        g_Account.setCoin(9000);
        g_Account.setMilk(100);
        Layer* p = popup(1, {c.slot});
        ASSERT_NE(p, nullptr);
        // The box's OK removes the popup from the main menu. The extra reference keeps the object
        // alive for the getParent check at the end, and the release there gives it back.
        p->retain();
        ASSERT_TRUE(press(p, "buy"));
        eng::test::stepSeconds(0.4f);
        if (c.slot.characterCode) {
            ASSERT_TRUE(answerBox(true));
            ASSERT_EQ(openCount("buy"), 1);
            ASSERT_TRUE(answerGame("buy", 0, lobbytest::parse(c.detail)));
        } else {
            ASSERT_TRUE(answerBox(true));
            // The store's answer is handed straight to the popup, as no real store runs in the
            // test. Only this result makes it send "purchase"; the OK before it merely starts the
            // store purchase.
            p->onBuy(bought(c.slot.productId));
            ASSERT_EQ(openCount("purchase"), 1);
            ASSERT_TRUE(answerGame("purchase", 0, lobbytest::parse(c.detail)));
        }
        EXPECT_EQ(boxText(), c.text);
        if (c.selected) {
            EXPECT_TRUE(g_Account.isHaveCharacter(static_cast<uint32_t>(c.selected)));
            // Owning the character and playing it are separate steps. The grant adds it to the
            // account and sends "selectchar", and the selection is checked after that request has
            // been answered.
            ASSERT_EQ(openCount("selectchar"), 1);
            EXPECT_EQ(paramsOf(lastSent("selectchar"))["itemcode"].asString(), std::to_string(c.selected));
            Json::Value sel;
            sel["character"] = c.selected;
            ASSERT_TRUE(answerGame("selectchar", 0, sel));
            EXPECT_EQ(g_Account.getSelectedCharacter(), static_cast<uint32_t>(c.selected));
        } else {
            EXPECT_EQ(openCount("selectchar"), 0);
        }
        // The box's OK closes the offer.
        cPopupOk* box = top<cPopupOk>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(box->findByPath("mOk")));
        eng::test::stepSeconds(0.6f);
        EXPECT_EQ(p->getParent(), nullptr);
        p->release();
    }
}

// The case number is the server's answer to the confirmation. It decides two separate things:
// whether the product is consumed at the store, and whether the record stays on the device to be
// sent again.
TEST_F(OfferBuy, AStorePurchaseIsConfirmedSpeciallyAndConsumedOnlyOnceCredited) {
    struct Case {
        int result;
        bool consumed;
        bool kept;   // the pending record stays for the next lobby entry
    };
    // 0 and 10 consume the product and drop the record. 3 is a final refusal: nothing is consumed
    // and the record goes as well. 503 and 99 settle nothing, so the record is kept and the
    // product stays unconsumed. No row both consumes and keeps, which would resend a purchase that
    // is already finished.
    const Case cases[] = {{0, true, false}, {10, true, false}, {3, false, false}, {503, false, true}, {99, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // The file goes before the reset, because the list is read from it again afterwards.
        // Otherwise the record kept by the 503 case would still be there in the 99 case and the
        // size would be 2.
        std::remove((m_root + cShopPending::kFileName).c_str());
        cShopPending::resetForTest();   // the list is read again, as at a launch
        dropOpenRequests();
        lobbytest::javaCalls().clear();
        // Adding the result gives each case its own sequence, such as 50 for 0 and 553 for 503, so
        // the hide marks checked below cannot come from an earlier case.
        Layer* p = popup(6, {{6, "discount_bell_55", 0, 55}}, 50 + c.result);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(press(p, "buy55"));
        eng::test::stepSeconds(0.4f);
        ASSERT_TRUE(answerBox(false));   // the smaller pack
        const std::string order = "order-" + std::to_string(c.result);
        // The result travels through Notify, as it would from the store, so the popup gets it only
        // if pressing the button registered it as an observer.
        g_Purchase.Notify(&cPurchaseObserver::onBuy, bought("discount_bell_55", order));
        ASSERT_EQ(openCount("purchase"), 1);
        const Json::Value params = paramsOf(lastSent("purchase"));
        EXPECT_EQ(params["special"].asString(), "1");
        EXPECT_EQ(params["signature"].asString(), "sig-" + order);
        EXPECT_FALSE(params.isMember("fusn"));
        EXPECT_FALSE(params.isMember("sku"));
        ASSERT_EQ(cShopPending::load().size(), 1u);   // written before the request went out
        Json::Value detail;
        // "addcash" is what the pack gave and "cash" the new balance, so the account has to end at
        // 60 and not at 55. The other results are answered without any detail.
        detail["addcash"] = 55;
        detail["cash"] = 60;
        ASSERT_TRUE(answerGame("purchase", c.result, c.result == 0 ? detail : Json::Value()));
        EXPECT_EQ(lobbytest::javaCount("consume"), c.consumed ? 1 : 0);
        EXPECT_EQ(cShopPending::load().size(), c.kept ? 1u : 0u);
        if (c.result == 0) {
            // A bought type-6 pack brings its offer back from the next day on.
            EXPECT_FALSE(g_Setting.isHidePurchaseSeq(p->getSequence()));
            EXPECT_TRUE(g_Setting.isTodayHide(p->getSequence()));
            EXPECT_EQ(g_Account.getMilk(), 60u);
        } else {
            // Offering a discounted pack marks its sequence as hidden. A confirmation that did not
            // succeed must leave that mark in place.
            EXPECT_TRUE(g_Setting.isHidePurchaseSeq(p->getSequence()));
        }
        closeAll();
    }
}

// The second argument is the status that picks the text: 0 names the code unless it is the cancel
// code, 1 blames the store, and 2 stays silent.
TEST_F(OfferBuy, AFailedStoreResultShowsItsTextHalfASecondLater) {
    const struct {
        sPurchaseArg arg;
        const char* hint;   // "" none
    } cases[] = {
        {sPurchaseArg(cPurchase::kCancelCode, 0, "", ""), "The purchase was cancelled."},
        {sPurchaseArg(7, 0, "", ""), "The purchase failed (7)."},
        {sPurchaseArg(8, 1, "", ""), "The store could not complete the purchase (8)."},
        {sPurchaseArg(9, 2, "", ""), ""},   // another status: the player's own cancel, nothing shown
    };
    for (const auto& c : cases) {
        // The sequence is the same in all four cases, so an offer that was shown before must still
        // open when asked for directly.
        Layer* p = open(7, 60);
        ASSERT_NE(p, nullptr);
        p->onBuy(c.arg);
        // A failed store result has nothing to confirm, so no request may go to the server.
        EXPECT_EQ(openCount("purchase"), 0);
        // The two steps bracket the delay: at 0.3 seconds no hint may be there yet, at 0.6 it must
        // be.
        eng::test::stepSeconds(0.3f);
        EXPECT_TRUE(hints(g_MainmenuLayer).empty());
        eng::test::stepSeconds(0.3f);
        const std::vector<std::string> after = hints(g_MainmenuLayer);
        EXPECT_EQ(after, *c.hint ? std::vector<std::string>{c.hint} : std::vector<std::string>{});
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (dynamic_cast<cHintLayer*>(child)) child->removeFromParent();
        EXPECT_NE(p->getParent(), nullptr);   // the popup stays for another try
        cPopupLayer::close(p);
    }
}

TEST_F(OfferBuy, TheGachaButtonEndsInTheClosedBoxAndHelpShowsTheCostume) {
    // A built-in offer sends nothing.
    Layer* built = popup(1, {});
    ASSERT_NE(built, nullptr);
    built->onGacha(nullptr, 0);
    EXPECT_EQ(openCount("gachaInfo"), 0);
    cPopupLayer::close(built);

    // The second login replaces the account's offer list with this one record, which
    // GetCurrentSpecialPurchaseNew then has to return.
    login({1, 7}, [](Json::Value& d) {
        Json::Value o;
        o["seq"] = 11;
        o["eventtype"] = 1001;
        o["playcount"] = 0;
        d["special-purchase-new"].append(o);
    });
    // A server offer opens only from the localized folder, so the scene must be in place before
    // open is called.
    downloadScene("event_ccb/event_1001.ccbi");
    const cAccount::sSpecialPurchase* offer = g_Account.GetCurrentSpecialPurchaseNew();
    ASSERT_NE(offer, nullptr);
    Layer* p = open(1001, 11, offer);
    ASSERT_NE(p, nullptr);
    // The flag is raised first so that the check after the reply proves it was cleared, and not
    // just that it was never set.
    g_gacha.setEventShow(true);
    ASSERT_TRUE(press(p, "gacha"));
    ASSERT_EQ(openCount("gachaInfo"), 1);
    Json::Value detail;
    detail["gachaAllLimitCount"] = Json::Value(Json::objectValue);
    ASSERT_TRUE(answerGame("gachaInfo", 0, detail));
    EXPECT_EQ(boxText(), "box: The gacha shop is closed right now.");
    EXPECT_FALSE(g_gacha.isEventShow());
    EXPECT_NE(p->getParent(), nullptr);
    cPopupLayer::close(top<cPopupOk>());

    // The costume preview opens on the offer and both its buttons close only the preview.
    for (const char* button : {"mOk", "mCancel"}) {
        ASSERT_TRUE(press(p, "help"));
        eng::test::stepSeconds(0.4f);
        // The preview is a child of the offer and not of the main menu, so top<>() would not find
        // it.
        cEventPurchaseCostumeLayer* preview = nullptr;
        for (eng::Node* child : p->getChildren())
            if (auto* c = dynamic_cast<cEventPurchaseCostumeLayer*>(child)) preview = c;
        ASSERT_NE(preview, nullptr) << button;
        preview->retain();   // kept alive to see that it left
        ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(preview->findByPath(button)));
        eng::test::stepSeconds(0.4f);
        EXPECT_EQ(preview->getParent(), nullptr);
        preview->release();
        EXPECT_NE(p->getParent(), nullptr);
    }
}

TEST_F(OfferBuy, TheHideCheckAndTheClosingButtons) {
    Layer* p = open(7, 70);
    ASSERT_NE(p, nullptr);
    eng::Node* mark = p->findByPath("mAgree");
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isVisible());
    // The handler is a toggle: the first call hides sequence 70 for today, the second takes that
    // back. The stored setting and the visible mark are compared after each call, since they must
    // not drift apart.
    p->onAgree(nullptr);
    EXPECT_TRUE(g_Setting.isTodayHide(70));
    EXPECT_TRUE(mark->isVisible());
    p->onAgree(nullptr);
    EXPECT_FALSE(g_Setting.isTodayHide(70));
    EXPECT_FALSE(mark->isVisible());

    // "onClose" asks first; Cancel keeps the offer, OK closes it through its exit.
    p->retain();
    ASSERT_TRUE(press(p, "close"));
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(boxText(), "ask: Close this offer?");
    ASSERT_TRUE(answerBox(false));
    EXPECT_NE(p->getParent(), nullptr);
    ASSERT_TRUE(press(p, "close"));
    eng::test::stepSeconds(0.4f);
    ASSERT_TRUE(answerBox(true));
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(p->getParent(), nullptr);
    // Touches must be dispatched again once the popup is gone, or the lobby would stay deaf to
    // taps.
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    p->release();
}

// No offer popup is open here. The stored record alone has to be enough to repeat the confirmation
// and to apply what the reply grants.
TEST_F(OfferBuy, ALostConfirmationIsSentAgainAtTheNextLobbyEntry) {
    cShopPending::sRecord record;
    record.command = cShopPending::kOfferCommand;
    record.sku = "cheese_event_package";
    record.purchaseData = R"({"orderId": "lost-1", "productId": "cheese_event_package"})";
    record.signature = "sig-lost-1";
    // The record disappears after all three results, so every pass adds it again, and the 1
    // returned by resendAll also shows that nothing was left over from the pass before.
    const std::pair<int, bool> cases[] = {{0, true}, {10, true}, {3, false}};   // result, consumed
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        lobbytest::javaCalls().clear();
        ASSERT_TRUE(cShopPending::add(record));
        EXPECT_EQ(cShopPending::resendAll(g_MainmenuLayer), 1);
        ASSERT_EQ(openCount("purchase"), 1);
        const Json::Value params = paramsOf(lastSent("purchase"));
        EXPECT_EQ(params["special"].asString(), "1");
        EXPECT_EQ(params["info"].asString(), record.purchaseData);
        // The product name is kept in the record but not sent as a field of its own; the server
        // gets it within "info", the store's purchase data.
        EXPECT_FALSE(params.isMember("sku"));
        ASSERT_TRUE(answerGame("purchase", c.first, lobbytest::parse(R"({"newcharacter": 15, "coin": 500})")));
        EXPECT_EQ(lobbytest::javaCount("consume"), c.second ? 1 : 0);
        EXPECT_TRUE(cShopPending::load().empty());
        // The character is checked only for result 0. That pass runs first, so the later ones
        // already own 15 and could not show whether a refused reply granted it.
        if (c.first == 0) {
            EXPECT_TRUE(g_Account.isHaveCharacter(15));
        }
    }
}
