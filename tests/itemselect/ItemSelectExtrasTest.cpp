// The item screen's purchases (the magic item's "buy", the packages' "buyitem" and their charge
// boxes), the friend challenge panel with its answers ("cancelchallenge"), and the side panels
// ("pet/info", "catcare/info", "every/game/paging", the level and pet texts, the buff button).
#include "tests/itemselect/ItemSelectFixture.h"
#include "tests/support/TestPng.h"

#include "Classes/careSystem/CAREScene.h"
#include "Classes/core/cKakao.h"
#include "Classes/data/cConfig.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cBuffBonusLayer.h"
#include "Classes/popup/cBuyLevelUpPopup.h"
#include "Classes/popup/cReadyforGameRecomPopupLayer.h"

#include "engine/platform/Log.h"


namespace {
using namespace itemselecttest;

// Drives the real item screen through taps on named nodes and canned server replies, then reads
// back requests, hints, boxes and account values. A test opens the lobby with openPlain, acts
// through press or a direct screen call, ends the open request with answerGame, and uses closeAll
// before looking for the next popup. The challenge and cash helpers feed state in and count
// notifications out.
class ItemSelectExtrasTest : public ItemSelectTest {
protected:
    void SetUp() override {
        ItemSelectTest::SetUp();
        // The language lives in the global g_Config, so the value from before the test is kept
        // here and put back in TearDown.
        m_language = g_Config.getLaugauge();
    }
    void TearDown() override {
        // Runs while the base fixture is still up. The package reply test switches between "ko"
        // and "cn", and a later test must not inherit that choice.
        setLanguage(m_language);
        ItemSelectTest::TearDown();
    }
    static void setLanguage(const std::string& code) {
        g_Config.setLaugauge(code);
        // Storing the code comes first, since the language type is then set up from it. Text
        // formatting that depends on the locale would otherwise still follow the previous
        // language.
        g_Config.initLanguageType();
    }
    std::string m_language;
    // Opens the lobby at item selection with the day's window over (starts go straight out).
    void openPlain(int type) {
        // Must precede open, because the day's window belongs to the opening of the screen. The
        // half second of frames afterwards lets the opening run before a test touches a button.
        noDayList();
        open(type);
        eng::test::stepSeconds(0.5f);
    }
    // The path is resolved from m_screen, so buttons on popups or on the main menu cannot be
    // reached this way. A true result says that the tap was delivered, not that the button acted
    // on it.
    bool press(const char* name) { return tap(m_screen->findByPath(name)); }
    std::string hintText() {
        cHintLayer* hint = popup<cHintLayer>();
        return hintString(hint);
    }
    // The placeholder turns a missing hint or label into a readable string mismatch instead of a
    // null dereference. Tests that find a hint under another parent pass it here directly.
    static std::string hintString(cHintLayer* hint) {
        return hint && hint->getText() ? hint->getText()->getString() : "<no hint>";
    }
    void closeAll() {
        // The nodes are gathered first and removed in a second pass, since removing a child
        // changes the list being walked. The search covers direct children of g_MainmenuLayer, so
        // hints attached to the screen itself or to a different layer have to be dealt with by the
        // test.
        std::vector<eng::Node*> open;
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (dynamic_cast<cPopupLayer*>(child) || dynamic_cast<cHintLayer*>(child)) open.push_back(child);
        for (eng::Node* n : open) n->removeFromParentAndCleanup(true);
    }
    // Feeds one challenge in the server's form. For example, challenge(4, "cusn", "u-mimi") sends
    // {"challenges": [{"game": 4, "cusn": "u-mimi"}]}. The key decides the direction: "fusn" leads
    // to state 1 and "cusn" to state 2.
    void challenge(int game, const char* key, const char* friendId) {
        Json::Value status(Json::objectValue);
        Json::Value c(Json::objectValue);
        c["game"] = game;
        c[key] = friendId;
        // The member does not exist yet; append on a null Json value turns it into an array.
        status["challenges"].append(c);
        g_Challenge.updateChallengeStatus(status);
    }
    int changecash() const { return m_cash; }
    // Counts "changecash" notifications into m_cash through a small observer object. Pair it with
    // stopCounting: a second call in between would overwrite m_counter, the pointer needed to
    // unregister the first observer.
    void countCash() {
        struct Counter : eng::Ref {
            int* n;
            void hit(eng::Ref*) { ++*n; }
        };
        auto* c = new Counter();
        // The observer writes straight into the fixture's field, so it must be unregistered before
        // the fixture goes away.
        c->n = &m_cash;
        eng::NotificationCenter::getInstance()->addObserver(c, callfuncO_selector(Counter::hit), "changecash", nullptr);
        m_counter = c;
    }
    void stopCounting() {
        if (!m_counter) return;
        // Unregistering comes before the release, as the release may free the counter and the
        // centre must not be left notifying it. Without a counter the method returns early, so a
        // repeated call does nothing.
        eng::NotificationCenter::getInstance()->removeObserver(m_counter, "changecash");
        m_counter->release();
        m_counter = nullptr;
    }
    int m_cash = 0;
    // Holds the reference created by new in countCash until stopCounting gives it up.
    eng::Ref* m_counter = nullptr;
};

// --- the magic item ---

TEST_F(ItemSelectExtrasTest, MagicButtonAsksOrSendsToTheCoinShop) {
    openPlain(4);
    // The cases sit on the price boundary: 1999 coins is one short and gives text 66 with the way
    // to the shop, 2000 is just enough and gives the confirmation 379, and the free item gets 379
    // with 0 coins. A null freeKey means that the request must not carry "free" at all.
    struct Case { bool free; uint32_t coins; int text; const char* freeKey; };
    // Step 1 costs 2000; free is confirmed even with no coins.
    const Case cases[] = {{false, 1999, 66, nullptr}, {false, 2000, 379, nullptr}, {true, 0, 379, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "free " << c.free << " coins " << c.coins);
        g_Account.setMagicFree(c.free);
        g_Account.setCoin(c.coins);
        // Sounds add up over the loop, so they are cleared for the count of 1 below to belong to
        // this tap.
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        ASSERT_TRUE(press("magicBuy"));
        EXPECT_EQ(played("E_BUTTON_01"), 1);
        EXPECT_EQ(boxText(), uiText(c.text));
        // Sent requests also accumulate across the cases, so the check compares with the count
        // from just before the box is answered.
        const int before = sentCount("buy");
        ASSERT_TRUE(answerBox(true));
        if (c.text == 66) {
            cShopLayer* shop = popup<cShopLayer>();
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(shop->getTab(), 0);
            EXPECT_EQ(sentCount("buy"), before);
        } else {
            ASSERT_EQ(sentCount("buy"), before + 1);
            const Json::Value p = paramsOf(lastSent("buy"));
            EXPECT_EQ(p["howmuch"].asString(), "301");
            EXPECT_EQ(p["what"].asString(), "item");
            EXPECT_FALSE(p.isMember("usn"));   // the facade leaves it out of "buy"
            EXPECT_EQ(p.isMember("free"), c.freeKey != nullptr);
            if (c.freeKey) {
                EXPECT_EQ(p["free"].asString(), c.freeKey);
            }
            // A failing result ends the request without a purchase, leaving no "buy" open when the
            // next case begins.
            ASSERT_TRUE(answerGame("buy", 7));
        }
        closeAll();
        eng::test::stepSeconds(0.5f);
    }
}

// Walks through the three outcomes of a "buy" reply: result 0 applies the values, result 4 during
// a free offer withdraws the offer, and other failures show a hint. The order matters, as the last
// part relies on the free mark having been dropped by the second.
TEST_F(ItemSelectExtrasTest, MagicReplyAppliesTheItemOrDropsTheSpentFreeMark) {
    openPlain(4);
    countCash();
    g_Account.setMagicFree(false);
    g_Account.setCoin(2500);
    // Calls the confirmed step directly, so no box has to be answered first.
    m_screen->onMagicOk();
    Json::Value bought(Json::objectValue);
    bought["magic1"] = 201;
    bought["magic2"] = 0;
    bought["magicstep"] = 2;
    // The reply carries the new balance, not the amount spent: 2500 coins less the 2000 of step 1
    // leaves 500, and that number is what the account must show.
    bought["coin"] = 500;
    ASSERT_TRUE(answerGame("buy", 0, bought));
    EXPECT_EQ(g_Account.getMagic(0), 201u);
    EXPECT_EQ(g_Account.getCoin(), 500u);
    // The reply moved the item to step 2, so the label now shows the price of the next purchase,
    // 1500 instead of 2000.
    EXPECT_EQ(m_screen->mItemPrice[4]->getString(), "1500");
    EXPECT_EQ(hintText(), uiText(91));
    EXPECT_EQ(changecash(), 1);
    closeAll();

    // Code 4 while the item was offered free: the mark goes and the server's text shows in an OK
    // box whose button stays pressable under a touch lock.
    g_Account.setMagicFree(true);
    // Setting the account's mark does not by itself prove that the label shows it. The refresh and
    // the visibility check make the later disappearance meaningful.
    m_screen->onRefreshMagic();
    ASSERT_TRUE(m_screen->mMagicFree->isVisible());
    eng::TouchDispatcher* touch = eng::Director::getInstance()->getTouchDispatcher();
    // Locks touches to the start button with an empty exempt list, so the OK button can be found
    // in that list afterwards only if the box was added to it during the lock.
    touch->setTouchLock(m_screen->mGameStart, {});
    m_screen->onMagicOk();
    EXPECT_EQ(paramsOf(lastSent("buy"))["free"].asString(), "1");
    ASSERT_TRUE(answerGame("buy", 4));
    EXPECT_FALSE(g_Account.isMagicFree());
    EXPECT_FALSE(m_screen->mMagicFree->isVisible());
    cPopupOk* box = popup<cPopupOk>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "failed");
    ASSERT_NE(box->GetButtonOk(), nullptr);
    const std::vector<eng::Node*>& exempt = touch->getTouchLockExempt();
    EXPECT_NE(std::find(exempt.begin(), exempt.end(), box->GetButtonOk()), exempt.end());
    // The dispatcher is shared through the Director, so the lock is lifted before the test goes
    // on.
    touch->setTouchLock(nullptr, {});
    closeAll();

    // Code 4 when the item was not free, and any other code: the hint with the result.
    for (int result : {4, 9}) {
        // The first pass repeats result 4, but the free mark is gone by now, so the same code
        // takes the hint path and no OK box may appear.
        m_screen->onMagicOk();
        ASSERT_TRUE(answerGame("buy", result));
        cHintLayer* hint = popup<cHintLayer>();
        ASSERT_NE(hint, nullptr) << result;
        EXPECT_EQ(hint->getResponseResult(), result);
        EXPECT_EQ(popup<cPopupOk>(), nullptr);
        closeAll();
    }
    // Still the single notification from the successful purchase; the three failed replies
    // announced no change of money.
    EXPECT_EQ(changecash(), 1);
    stopCounting();
}

// BuyMagic sends the purchase without a confirmation box and plays its own sound. The successful
// reply then plays the reveal sound and names the item that came.
TEST_F(ItemSelectExtrasTest, MagicPackageRevealsTheBoughtItem) {
    openPlain(4);
    // Effects are switched on explicitly because the test expects a non-zero sound id from the
    // screen.
    g_Setting.SetEffect(true);
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    m_screen->BuyMagic();
    EXPECT_EQ(played("E_BUY"), 1);
    EXPECT_NE(m_screen->getEffectSoundId(), 0u);
    Json::Value bought(Json::objectValue);
    bought["magic1"] = 202;
    bought["magicstep"] = 3;
    ASSERT_TRUE(answerGame("buy", 0, bought));
    EXPECT_EQ(played("E_MAGIC_ITEM_CN_01"), 1);
    EXPECT_EQ(m_screen->mMagicChoiceText->getString(), g_itemdata.getText(202));
    // Step 3 costs 1000, which continues the row of 2000 for step 1 and 1500 for step 2.
    EXPECT_EQ(m_screen->mItemPrice[4]->getString(), "1000");
}

TEST_F(ItemSelectExtrasTest, InformationButtonOnlyWhileNothingIsChecked) {
    openPlain(4);
    // checkItemList is static and so outlives a screen; the test sets it here and empties it again
    // below.
    cItemSelectLayer::checkItemList = {101};
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    // The tap itself still succeeds while an item is checked. The missing button sound is what
    // shows that the screen ignored it.
    ASSERT_TRUE(press("magicHelp"));
    EXPECT_EQ(played("E_BUTTON_01"), 0);
    cItemSelectLayer::checkItemList.clear();
    ASSERT_TRUE(press("magicHelp"));
    EXPECT_EQ(played("E_BUTTON_01"), 1);
}

// --- packages ---

TEST_F(ItemSelectExtrasTest, PackagesNeedTheirPriceInTheirCurrency) {
    openPlain(4);
    // The shop buttons buy the catalogue's packages: 1 to 4 through "buyitem", 5 the magic item.
    struct Button { const char* name; int id; };
    // The ids do not follow the button order: the first four count down from 200029 to 200026,
    // while the fifth is 200030. Each id is tied to its button by the request that the tap sends.
    const Button buttons[] = {{"mShop1", 200029}, {"mShop2", 200028}, {"mShop3", 200027}, {"mShop4", 200026},
                              {"mShop5", 200030}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        const cItemData::sPackage* package = g_itemdata.getPackage(b.id);
        ASSERT_NE(package, nullptr);
        EXPECT_GT(package->price, 0);
        for (bool rich : {true, false}) {
            // Both currencies are set high or to zero together, so the same wallet works for a
            // package priced in either one, and isCanBuy must equal rich.
            Json::Value wallet(Json::objectValue);
            wallet["coin"] = rich ? 99999 : 0;
            wallet["cash"] = rich ? 999 : 0;
            g_Account.onCoinBuy(wallet);
            EXPECT_EQ(package->isCanBuy(), rich);
            // The fifth button sends "buy" and the others "buyitem". Adding both counts proves
            // that a tap sends exactly one request of either kind, or none when the wallet is
            // empty.
            const int before = sentCount("buyitem") + sentCount("buy");
            ASSERT_TRUE(press(b.name));
            if (rich) {
                EXPECT_EQ(popup<cPopupOkCancel>(), nullptr);
                ASSERT_EQ(sentCount("buyitem") + sentCount("buy"), before + 1);
                if (b.id == 200030) {
                    EXPECT_EQ(paramsOf(lastSent("buy"))["howmuch"].asString(), "301");
                    ASSERT_TRUE(answerGame("buy", 7));
                } else {
                    EXPECT_EQ(paramsOf(lastSent("buyitem"))["packageid"].asString(), std::to_string(b.id));
                    ASSERT_TRUE(answerGame("buyitem", 7));
                }
            } else {
                EXPECT_EQ(sentCount("buyitem") + sentCount("buy"), before);
                // The package's currency picks both the question and the shop tab: text 34 and tab
                // 1 for cash, text 66 and tab 0 for coins.
                EXPECT_EQ(boxText(), uiText(package->isCash() ? 34 : 66));
                ASSERT_TRUE(answerBox(true));
                cShopLayer* shop = popup<cShopLayer>();
                ASSERT_NE(shop, nullptr);
                EXPECT_EQ(shop->getTab(), package->isCash() ? 1 : 0);
            }
            closeAll();
            eng::test::stepSeconds(0.5f);
        }
    }
    // An id the catalogue lacks: nothing asked, nothing shown.
    EXPECT_EQ(g_itemdata.getPackage(1), nullptr);
    // The check returns false for an unknown id before a charge box is opened, so callers need not
    // look the id up first.
    EXPECT_FALSE(m_screen->checkCanBuyPackage(1));
    EXPECT_EQ(popup<cPopupOkCancel>(), nullptr);
}

// Success updates the stock, both currencies and the hint, while a failure changes none of them.
// The same reply is applied three times, which also shows that its totals replace the old values
// rather than being added.
TEST_F(ItemSelectExtrasTest, PackageReplyFillsTheStockAndNamesWhatCame) {
    openPlain(4);
    countCash();
    g_Setting.SetEffect(true);
    // The expected text is built per case with the arguments in the order of that language. Item
    // 999 gets the fixed text 568, with neither name nor count.
    struct Case { const char* language; int itemcode; std::string text; };
    const std::string name = g_itemdata.getName(103);
    // Locale 4 ("cn") puts the count first.
    const Case cases[] = {{"ko", 103, VUMPString::Format(567, name.c_str(), 5)},
                          {"cn", 103, VUMPString::Format(567, 5, name.c_str())},
                          {"ko", 999, uiText(568)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " item " << c.itemcode);
        setLanguage(c.language);
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        m_screen->requestBuyPackage(200027);
        EXPECT_EQ(played("E_BUY"), 1);
        EXPECT_EQ(paramsOf(lastSent("buyitem"))["packageid"].asString(), "200027");
        Json::Value reply(Json::objectValue);
        reply["now"] = kNow;
        // The stock total and the amount added differ on purpose: 7 must end up in the inventory,
        // while addcount 5 appears only in the hint.
        reply["inventory"]["103"] = 7;
        reply["coin"] = 100;
        reply["cash"] = 3;
        reply["itemcode"] = c.itemcode;
        reply["addcount"] = 5;
        ASSERT_TRUE(answerGame("buyitem", 0, reply));
        EXPECT_EQ(m_screen->getInvenItemCount(103), 7);
        EXPECT_EQ(g_Account.getCoin(), 100u);
        EXPECT_EQ(g_Account.getMilk(), 3u);
        cHintLayer* hint = nullptr;
        // On success the hint is attached to the screen's parent, so it is searched for there; the
        // failure further down attaches it to the screen. The loop keeps the last match.
        for (eng::Node* child : m_screen->getParent()->getChildren())
            if (auto* h = dynamic_cast<cHintLayer*>(child)) hint = h;
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hintString(hint), c.text);
        // Removed at once so that the next case cannot pass by finding this hint.
        hint->removeFromParentAndCleanup(true);
    }
    // One notification for each of the three successful replies; the failed one below must leave
    // the count at 3.
    EXPECT_EQ(changecash(), 3);
    // A failure: the hint on the screen itself, nothing applied.
    m_screen->requestBuyPackage(200026);
    ASSERT_TRUE(answerGame("buyitem", 21));
    cHintLayer* hint = nullptr;
    for (eng::Node* child : m_screen->getChildren())
        if (auto* h = dynamic_cast<cHintLayer*>(child)) hint = h;
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getResponseResult(), 21);
    EXPECT_EQ(g_Account.getCoin(), 100u);
    EXPECT_EQ(changecash(), 3);
    stopCounting();
}

// --- the friend challenge ---

const char* const kMimi = R"({"app_friends_info": [{"user_id": "u-mimi", "nickname": "Mimi", "profile_image_url": ""}]})";

TEST_F(ItemSelectExtrasTest, PanelShowsTheStateOfTheGamesChallenge) {
    openPlain(4);
    g_Kakao.parserFriends(kMimi);
    // The flags give the expected visibility of the info block with its VS icon, of the "together"
    // button's node, and of the running mark. State 1 is the one that swaps the button for the
    // mark, as that challenge waits for the other side.
    struct Case { const char* key; int state; bool info, with, ing; const char* nick; };
    const Case cases[] = {{nullptr, 0, false, true, false, nullptr},
                          {"fusn", 1, true, false, true, "Mimi"},
                          {"cusn", 2, true, true, false, "Mimi"},
                          {"rematch", 3, true, true, false, "Rival"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The challenge store is global, so the previous case's state is cleared before the next
        // is set up.
        g_Challenge.clearChallengeAll();
        if (c.key && std::string(c.key) == "rematch")
            g_Challenge.rematchChallenge(4, "u-zed", "Rival");
        else if (c.key)
            challenge(4, c.key, "u-mimi");
        m_screen->onRefreshChallenge(nullptr);
        EXPECT_EQ(g_Challenge.getChallengeInfo(4)->state, c.state);
        EXPECT_EQ(m_screen->mChallengeInfo->isVisible(), c.info);
        EXPECT_EQ(m_screen->mVSIcon->isVisible(), c.info);
        EXPECT_EQ(m_screen->mChallengeWith->isVisible(), c.with);
        EXPECT_EQ(m_screen->mChallengeIng->isVisible(), c.ing);
        EXPECT_FALSE(m_screen->mChallengeResult->isVisible());
        if (c.nick) {
            EXPECT_EQ(m_screen->mChallengeNick->getString(), c.nick);
        }
    }
    // The lookup has a bound at its upper end: type 41 gives null, so callers with an unchecked
    // type must test the result, while type 0 still has an entry.
    EXPECT_EQ(g_Challenge.getChallengeInfo(41), nullptr);
    EXPECT_NE(g_Challenge.getChallengeInfo(0), nullptr);
}

TEST_F(ItemSelectExtrasTest, ReceivedChallengeAcceptedStartsWithItsFriendOrRefusedWithTheServer) {
    openPlain(4);
    challenge(4, "cusn", "u-mimi");   // not an app friend here: the stored name stands in
    m_screen->onRefreshChallenge(nullptr);
    const std::string game = cMainmenuLayer::getGameName(4);
    // The set mixes items that the game takes with others, to be left checked while the challenge
    // is accepted.
    cItemSelectLayer::checkItemList = {101, 405, 407};
    ASSERT_TRUE(press("together"));
    EXPECT_EQ(boxText(), VUMPString::Format(102, "playermi", game.c_str()));
    // The checked items the game takes are the round's already.
    ASSERT_TRUE(answerBox(true));
    // Start type 1 marks an accepted challenge and sends the friend as "cusn"; a rematch uses type
    // 2 and "fusn".
    EXPECT_EQ(m_screen->getTogetherStartType(), 1);
    EXPECT_TRUE(g_Challenge.isChallengeGame());
    const Json::Value start = paramsOf(lastSent("startgame"));
    EXPECT_EQ(start["cusn"].asString(), "u-mimi");
    // The failing start keeps the challenge in place, which the refusals below need in order to
    // tap the same button again.
    ASSERT_TRUE(answerGame("startgame", 5));
    closeAll();

    // Refused: the server is told; a failure keeps the challenge, success clears it.
    for (int result : {8, 0}) {
        // The failure 8 has to come before the success 0, since success clears the challenge and
        // nothing would be left to refuse.
        ASSERT_TRUE(press("together"));
        ASSERT_TRUE(answerBox(false));
        const Json::Value p = paramsOf(lastSent("cancelchallenge"));
        EXPECT_EQ(p["cusn"].asString(), "u-mimi");
        EXPECT_EQ(p["game"].asString(), "4");
        ASSERT_TRUE(answerGame("cancelchallenge", result));
        EXPECT_EQ(g_Challenge.getChallengeInfo(4)->state, result == 0 ? 0 : 2) << result;
        EXPECT_EQ(m_screen->mChallengeInfo->isVisible(), result != 0);
        if (result) {
            ASSERT_NE(popup<cHintLayer>(), nullptr);
            EXPECT_EQ(popup<cHintLayer>()->getResponseResult(), result);
        }
        closeAll();
    }
    // A plain start afterwards is no challenge round.
    ASSERT_TRUE(pressStart().isObject());
    // The challenge flag was set by the accepted round above, so this shows that a normal start
    // resets it.
    EXPECT_FALSE(g_Challenge.isChallengeGame());
}

// A rematch exists only on the device until it is started, so dropping it resets the state at
// once, without waiting for a reply.
TEST_F(ItemSelectExtrasTest, RematchTextFollowsTheFriendAndDroppingItAsksNobody) {
    openPlain(4);
    g_Kakao.parserFriends(R"({"app_friends_info": [
        {"user_id": "u-mimi", "nickname": "Mimi", "profile_image_url": "", "message_blocked": true},
        {"user_id": "u-bo", "nickname": "", "profile_image_url": ""}]})");
    const std::string game = cMainmenuLayer::getGameName(4);
    // The name shown falls back in steps: the friend's nickname wins over the stored "x", an empty
    // nickname gives the id "u-bo", and someone outside the friend list gets the stored "Rival".
    // The blocked friend gets text 178, the other two 179.
    struct Case { const char* id; const char* stored; int text; const char* shown; };
    const Case cases[] = {{"u-mimi", "x", 178, "Mimi"}, {"u-bo", "x", 179, "u-bo"}, {"u-zed", "Rival", 179, "Rival"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        g_Challenge.rematchChallenge(4, c.id, c.stored);
        ASSERT_TRUE(press("together"));
        EXPECT_EQ(boxText(), VUMPString::Format(c.text, c.shown, game.c_str()));
        ASSERT_TRUE(answerBox(false));
        EXPECT_EQ(g_Challenge.getChallengeInfo(4)->state, 0);
        EXPECT_FALSE(m_screen->mChallengeInfo->isVisible());
        closeAll();
    }
    EXPECT_EQ(sentCount("cancelchallenge"), 0);
    g_Challenge.rematchChallenge(4, "u-zed", "Rival");
    ASSERT_TRUE(press("together"));
    ASSERT_TRUE(answerBox(true));
    EXPECT_EQ(m_screen->getTogetherStartType(), 2);
    EXPECT_EQ(paramsOf(lastSent("startgame"))["fusn"].asString(), "u-zed");
}

// Follows the picture through a bad download, a good one and a read from storage. The request is
// found by the user id contained in its address.
TEST_F(ItemSelectExtrasTest, ChallengerPictureIsDownloadedOnceThenReadFromStorage) {
    openPlain(4);
    g_Kakao.parserFriends(R"({"app_friends_info": [
        {"user_id": "u-mimi", "nickname": "Mimi", "profile_image_url": "http://127.0.0.1/p/u-mimi.png"}],
        "friends_info": [
        {"user_id": "u-mimi", "nickname": "Mimi", "profile_image_url": "http://127.0.0.1/p/u-mimi.png"}]})");
    const std::string stored = cProfileImageStore::getFullPath("u-mimi.png");
    // A picture left by an earlier run would be read from storage, and the first refresh would
    // then send no request.
    std::remove(stored.c_str());
    challenge(4, "fusn", "u-mimi");
    m_screen->onRefreshChallenge(nullptr);
    ASSERT_EQ(openCount("u-mimi"), 1);
    EXPECT_EQ(lastSent("u-mimi")->getUrl(), "http://127.0.0.1/p/u-mimi.png");
    // Bytes that are no picture: nothing stays behind.
    ASSERT_TRUE(answer("u-mimi", true, "not a picture"));
    EXPECT_FALSE(cProfileImageStore::has("u-mimi.png"));
    // Because nothing was stored, this refresh must ask again; that is the second of the two
    // requests counted at the end.
    m_screen->onRefreshChallenge(nullptr);
    ASSERT_TRUE(answer("u-mimi", true, eng::test::pngOf(220, 220)));
    EXPECT_TRUE(cProfileImageStore::has("u-mimi.png"));
    // The 220 by 220 picture is scaled to the panel's fixed width, so the comparison uses the
    // width multiplied by the scale, not the raw size.
    EXPECT_FLOAT_EQ(m_screen->mProfile->getContentSize().width * m_screen->mProfile->getScale(),
                    cItemSelectLayer::kProfileWidth * cItemSelectLayer::s_profileScale);
    m_screen->onRefreshChallenge(nullptr);
    EXPECT_EQ(sentCount("u-mimi"), 2);   // read from storage this time
    // The storage outlives the test, so the file is removed again.
    std::remove(stored.c_str());
}

// --- the side panels ---

TEST_F(ItemSelectExtrasTest, CharacterLevelTextsAndTheLevelUpButton) {
    openPlain(4);
    cAccount::sCharacter* c = g_Account.getCharacter();
    ASSERT_NE(c, nullptr);
    struct Case { uint32_t level; bool max; };
    for (const Case& k : {Case{3, false}, Case{15, true}}) {
        SCOPED_TRACE(k.level);
        c->level = k.level;
        // Level and experience are set together, since the percentage comes from the character
        // record and would not fit the level if the old experience stayed.
        c->exp = cAccount::sCharacter::GetExp(static_cast<int>(k.level) - 1);
        m_screen->onRefreshCharacter();
        EXPECT_EQ(m_screen->mCharacterLevel->getString(), std::to_string(k.level));
        EXPECT_EQ(m_screen->mMaxLevel->isVisible(), k.max);
        EXPECT_EQ(m_screen->mCharacterLevelPercent->isVisible(), !k.max);
        // At the top level the bar must stand at 100 while the percent label is hidden, so the
        // expected value does not come from the record there.
        const int percent = k.max ? 100 : c->getPercent();
        if (!k.max) {
            EXPECT_EQ(m_screen->mCharacterLevelPercent->getString(), std::to_string(percent) + "%");
        }
        EXPECT_FLOAT_EQ(m_screen->getLevelProgress()->getPercentage(), static_cast<float>(percent));
        EXPECT_EQ(m_screen->mCharacterName->getString(), g_itemdata.getName(c->code));
    }
    // The level-up purchase of the current character opens on the main menu, which is its root,
    // up to level 19; at the top level (15) it opens too, showing the level and selling nothing.
    struct Offer { uint32_t level; bool opens; bool sells; };
    for (const Offer& k : {Offer{14, true, true}, Offer{15, true, false}, Offer{19, true, false}, Offer{20, false, false}}) {
        SCOPED_TRACE(k.level);
        c->level = k.level;
        ASSERT_TRUE(press("mLevelupBtn"));
        cBuyLevelUpPopup* offer = popup<cBuyLevelUpPopup>();
        EXPECT_EQ(offer != nullptr, k.opens);
        // At level 20 no popup opens, so there is nothing further to inspect or close.
        if (!offer) continue;
        EXPECT_EQ(offer->getCode(), c->code);
        EXPECT_EQ(offer->getRoot(), g_MainmenuLayer);
        eng::Node* buy = offer->findByPath("panel/mBuy");
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(buy->isVisible(), k.sells);
        cPopupLayer::close(offer);
    }
}

TEST_F(ItemSelectExtrasTest, RecommendedGameInvitesUntilItIsDone) {
    g_GameType.loadGamelist(serverTable("notification")["client-game-script"]);
    int recommended = 0;
    for (int type = 1; type <= 40 && !recommended; ++type)
        if (g_GameType.getGameisRecomm(type)) recommended = type;
    ASSERT_NE(recommended, 0);
    // Picks a game other than the recommended one: 4 normally, or 5 when 4 is the one recommended.
    const int other = recommended == 4 ? 5 : 4;
    struct Case { int type; int count; bool shown; };
    // Five rounds of it complete the recommendation; another game never invites.
    const Case cases[] = {{recommended, 2, true}, {recommended, 5, false}, {other, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << c.type << " count " << c.count);
        // The count is part of the login data, so it must be written before openPlain brings the
        // lobby up.
        m_login["recomGameReward"]["count"] = c.count;
        openPlain(c.type);
        // The invitation is attached to the current main layer, so it is searched for among that
        // layer's children.
        cReadyforGameRecomPopupLayer* invite = nullptr;
        if (eng::Node* main = getCurrentMainLayer())
            for (eng::Node* child : main->getChildren())
                if (auto* p = dynamic_cast<cReadyforGameRecomPopupLayer*>(child)) invite = p;
        ASSERT_EQ(invite != nullptr, c.shown);
        if (!invite) continue;
        auto* count = dynamic_cast<eng::LabelTTF*>(invite->getChildByTagByChildren(10003));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), VUMPString::Format(581, c.count));
        ASSERT_NE(invite->getChildByTagByChildren(201), nullptr);
        EXPECT_TRUE(invite->getChildByTagByChildren(201)->isVisible());
        cPopupLayer::close(invite);
        // Starts the engine afresh after a shown invitation, so that the next case does not
        // inherit its popup.
        eng::test::resetEngine();
    }
}

TEST_F(ItemSelectExtrasTest, PetPanelAndPetInfoRequest) {
    openPlain(4);
    ASSERT_TRUE(g_petdata.load(R"({"Pet": [{"PetIndex": 1, "Name": "Mimi"}, {"PetIndex": 8, "Name": "Bo"}]})"));
    const uint32_t serial = g_Account.getCurrentPetSerial();
    ASSERT_NE(serial, 0u);
    cAccount::sPet* pet = g_Account.getPet(serial);
    ASSERT_NE(pet, nullptr);
    // The two values stand for a new pet and one with a great deal of experience. What the panel
    // should show is computed from cPetData, so the test follows its level table instead of fixing
    // numbers.
    for (int exp : {0, 100000}) {
        pet->exp = exp;
        m_screen->onRefreshPet(nullptr);
        const bool max = cPetData::getLevel(static_cast<unsigned>(exp)) == cPetData::getMaxLevel();
        EXPECT_EQ(m_screen->getPetPanel().mPetMaxLevel->isVisible(), max) << exp;
        EXPECT_EQ(m_screen->getPetPanel().mPetLevelPercent->isVisible(), !max) << exp;
        EXPECT_EQ(m_screen->getPetPanel().mPetLevelPercent->getString(),
                  std::to_string(cPetData::getPercent(static_cast<unsigned>(exp))) + "%");
    }
    // The fresh record first, then the popup.
    m_screen->requestPetInfo();
    EXPECT_EQ(paramsOf(lastSent("pet/info"))["serial"].asString(), std::to_string(serial));
    Json::Value info(Json::objectValue);
    info["serial"] = serial;
    // The value 42 differs from the 100000 left by the loop, so finding it in the account proves
    // that the reply was stored. The later failure 6 must leave it untouched and show the hint.
    info["exp"] = 42;
    info["itemcode"] = pet->itemCode;
    info["now"] = kNow;
    ASSERT_TRUE(answerGame("pet/info", 0, info));
    EXPECT_EQ(g_Account.getPet(serial)->exp, 42);
    m_screen->requestPetInfo();
    ASSERT_TRUE(answerGame("pet/info", 6));
    EXPECT_EQ(popup<cHintLayer>()->getResponseResult(), 6);
    EXPECT_EQ(g_Account.getPet(serial)->exp, 42);
}

// Times are moved by the difference between the reply's "now" and the device clock, here 100 s:
// kNow + 700 becomes kNow + 600. A zero time stays 0 instead of being shifted, and "nextact1" to
// "nextact5" land at indexes 0 to 4.
TEST_F(ItemSelectExtrasTest, CareReplyMovesServerTimesOntoTheDeviceClock) {
    openPlain(4);
    ASSERT_TRUE(press("careInfo"));
    ASSERT_EQ(openCount("catcare/info"), 1);
    Json::Value care(Json::objectValue);
    care["now"] = kNow + 100;   // the server is 100 s ahead
    care["love"] = 7;
    care["lastact"] = 0;
    care["nextact1"] = kNow + 700;
    care["nextact3"] = 0;
    care["nextact5"] = 50;   // wraps like the 32-bit field it is
    ASSERT_TRUE(answerGame("catcare/info", 0, care));
    // The new scene is still waiting in the Director at this point, so it is fetched as the
    // delayed scene and not as the running one.
    auto* scene = dynamic_cast<CAREScene*>(eng::Director::getInstance()->getDelayedScene());
    ASSERT_NE(scene, nullptr);
    const sCAREDATA& d = scene->getData();
    EXPECT_EQ(d.love, 7u);
    EXPECT_EQ(d.lastActTime, 0u);
    EXPECT_EQ(d.nextActTime[0], kNow + 600);
    EXPECT_EQ(d.nextActTime[2], 0u);
    // In 32-bit unsigned arithmetic 50 - 100 gives 4294967246, which a clamp to zero would not
    // produce.
    EXPECT_EQ(d.nextActTime[4], static_cast<uint32_t>(50u - 100u));
}

TEST_F(ItemSelectExtrasTest, CareAndRankingFailuresShowTheHintOnly) {
    openPlain(4);
    ASSERT_TRUE(press("careInfo"));
    ASSERT_TRUE(answerGame("catcare/info", 5));
    // A failed care request must not schedule the scene change; the player stays on the item
    // screen with the hint.
    EXPECT_EQ(eng::Director::getInstance()->getDelayedScene(), nullptr);
    EXPECT_EQ(popup<cHintLayer>()->getResponseResult(), 5);
    closeAll();

    ASSERT_TRUE(press("showRank"));
    const Json::Value p = paramsOf(lastSent("every/game/paging"));
    EXPECT_EQ(p["page_num"].asString(), "1");
    EXPECT_EQ(p["game"].asString(), "4");
    EXPECT_EQ(p["my_rank"].asString(), "1");
    ASSERT_TRUE(answerGame("every/game/paging", 5));
    eng::Node* main = getCurrentMainLayer();
    ASSERT_NE(main, nullptr);
    // The ranking failure puts its hint on the current main layer, so that layer's children are
    // searched directly.
    cHintLayer* hint = nullptr;
    for (eng::Node* child : main->getChildren())
        if (auto* h = dynamic_cast<cHintLayer*>(child)) hint = h;
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getResponseResult(), 5);
}

TEST_F(ItemSelectExtrasTest, BuffButtonOpensOnlyWhileABuffRuns) {
    // All three end times lie 10 s in the past, which must count as no running buff. They go into
    // the login data before the lobby opens.
    Json::Value over(Json::objectValue);
    over["now"] = kNow;
    for (const char* key : {"cointime", "exptime", "scoretime"}) over[key] = kNow - 10;
    m_login["buffTime"] = over;
    openPlain(4);
    ASSERT_EQ(g_Account.getBuffBonusCount(), 0);
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    ASSERT_TRUE(press("buffBonus"));
    EXPECT_EQ(played("E_BUTTON_01"), 0);
    // Asks for the current main layer on each call, so the same check serves before and after the
    // buff is set.
    auto buffPopup = [] {
        for (eng::Node* child : getCurrentMainLayer()->getChildren())
            if (dynamic_cast<cBuffBonusLayer*>(child)) return true;
        return false;
    };
    EXPECT_FALSE(buffPopup());
    Json::Value buffs(Json::objectValue);
    buffs["now"] = kNow;
    // One end time in the future is enough to make the button work; the other two keys are left
    // out of this reply.
    buffs["cointime"] = kNow + 100;
    g_Account.setBuffBonus(buffs);
    ASSERT_GT(g_Account.getBuffBonusCount(), 0);
    ASSERT_TRUE(press("buffBonus"));
    EXPECT_TRUE(buffPopup());
}

} // namespace
