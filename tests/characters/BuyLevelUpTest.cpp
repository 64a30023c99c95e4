// The character level-up purchase: its labels and price across the level-up list's levels and
// beyond it, the balance check, the purchase with its result popup after the close, and a failed
// reply that leaves the popup and the account as they were.
#include "tests/characters/CharacterFixture.h"

#include "Classes/popup/cBuyLevelUpPopup.h"
#include "Classes/popup/cLevelUpLayer.h"

#include "engine/director/Director.h"
#include "engine/notification/NotificationCenter.h"

using namespace chartest;

namespace {

// Drives the level-up popup for character 7 against a request queue that the tests answer by hand.
// A test sets the coins, opens the popup at a chosen level, presses buy, then checks the open
// "levelup" request and feeds it a reply. The account changes as soon as a good reply arrives,
// while the notices and the result layer come only after the close has run, so the clock must be
// stepped between those checks. The account and the catalogue are globals, so they have to be set
// up before the popup that reads them is opened.
class BuyLevelUpTest : public CharacterTest {
protected:
    cBuyLevelUpPopup* openFor(uint32_t level) {
        setLevel(7, level);
        cBuyLevelUpPopup* popup = cBuyLevelUpPopup::show(m_main, 7);
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        m_main->addChild(popup);
        popup->setRoot(m_main);
        eng::test::stepSeconds(0.3f);
        return popup;
    }
    // Calls the handler directly instead of sending a touch, so it also reaches the purchase code
    // when the button is hidden.
    void tapBuy(cBuyLevelUpPopup* popup) { popup->onBuyLevelUp(nullptr, 0); }
};

TEST_F(BuyLevelUpTest, LabelsAndPriceAcrossTheLevels) {
    struct Case {
        uint32_t level;
        const char* pre;
        const char* prePercent;
        const char* next;
        const char* nextPercent;
        const char* price;   // "" when the level is not for sale: nothing can be bought
    };
    // From level 10 up the expected percentage is 10.0 plus 0.5 for each level above 10: level 12
    // gives 11.0% and level 19 gives 14.5%. Level 9 does not follow this and expects 14.5%. The
    // next-level columns of the rows without a price are not compared, because those labels must
    // be hidden there.
    const Case cases[] = {
        {10, "10", "10.0%", "11", "10.5%", "20000"},
        {12, "12", "11.0%", "13", "11.5%", "45000"},
        {14, "14", "12.0%", "15", "12.5%", "80000"},
        {9, "9", "14.5%", "10", "10.0%", ""},
        {15, "15", "12.5%", "16", "13.0%", ""},   // the level cap: there is no next level
        {19, "19", "14.5%", "20", "15.0%", ""},
    };
    // More than any price in the table, so a missing request can't be put down to a short balance.
    g_Account.setCoin(1000000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        cBuyLevelUpPopup* popup = openFor(c.level);
        ASSERT_NE(popup, nullptr);
        // Looks at the first character of the price: "20000" starts with '2' and counts as on
        // sale, while "" starts with its terminator and does not.
        const bool onSale = *c.price != 0;
        EXPECT_EQ(label(popup, "panel/mPreLevel"), c.pre);
        EXPECT_EQ(label(popup, "panel/mPrevPercent"), c.prePercent);
        EXPECT_TRUE(shown(popup, "panel/mPreLevel"));
        EXPECT_TRUE(shown(popup, "panel/mPrevPercent"));
        EXPECT_EQ(label(popup, "panel/mPrice"), c.price);
        // What buying gives and costs shows only while it can be bought.
        if (onSale) {
            EXPECT_EQ(label(popup, "panel/mNextLevel"), c.next);
            EXPECT_EQ(label(popup, "panel/mNextPercent"), c.nextPercent);
        }
        // One expectation covers both directions: the five nodes must all show when the level is
        // on sale and all be hidden when it is not.
        for (const char* node : {"panel/mNextLevel", "panel/mNextPercent", "panel/mPrice", "panel/mPriceType", "panel/mBuy"})
            EXPECT_EQ(shown(popup, node), onSale) << node;
        EXPECT_TRUE(shown(popup, "panel/mOk"));
        // The touch must land only when the button shows. When it lands it is also what sends the
        // request counted below.
        EXPECT_EQ(tap(popup, "panel/mBuy"), onSale);
        if (!onSale) tapBuy(popup);   // even reached without a touch it sends nothing
        EXPECT_EQ(requests.openCount("levelup"), onSale ? 1 : 0);
        if (onSale) {
            EXPECT_EQ(requests.lastParams("levelup")["character"].asString(), "7");
            EXPECT_FALSE(requests.lastParams("levelup").isMember("usn"));
            // Code 410 ends the request without purchase data, so the next level starts with no
            // open request.
            ASSERT_TRUE(requests.answerGame("levelup", 410));
        }
        EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
        cPopupLayer::close(popup);
    }
}

TEST_F(BuyLevelUpTest, ACatalogueRowAtTheLevelCapSellsNothing) {
    // A catalogue that prices a step from the cap: that step would charge coins for no level.
    Json::Value catalogue = repoCatalogue();
    Json::Value row(Json::objectValue);
    row["title"] = 15;
    row["name"] = "Level 15 to 16";
    row["coin-price"] = 100000;
    catalogue["levelup"].append(row);
    // The catalogue has to be loaded before the popup opens, since the popup takes its price from
    // it.
    g_itemdata.load(catalogue);
    // Five rows plus the appended one. Without this check a dropped row would also give an empty
    // price, and the test would pass without trying the cap.
    ASSERT_EQ(g_itemdata.getLevelUpSize(), 6u);
    g_Account.setCoin(1000000);
    // Opens at the cap itself, which must equal the row's title of 15 for the added row to apply.
    cBuyLevelUpPopup* popup = openFor(static_cast<uint32_t>(cAccount::sCharacter::getMaxLevel()));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(label(popup, "panel/mPrice"), "");
    EXPECT_FALSE(shown(popup, "panel/mBuy"));
    tapBuy(popup);
    EXPECT_EQ(requests.openCount("levelup"), 0);
    EXPECT_EQ(g_Account.getCoin(), 1000000u);
    EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
}

TEST_F(BuyLevelUpTest, CoinsShortAskForTheShopAndSendNothing) {
    // One coin below the 20000 that the step from level 10 costs.
    g_Account.setCoin(19999);
    cBuyLevelUpPopup* popup = openFor(10);
    tapBuy(popup);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getText(), "Not enough coins.");
    EXPECT_EQ(requests.openCount("levelup"), 0);
    // Declining the shop must leave the same popup usable, as the second tap on it below shows.
    ASSERT_TRUE(answerBox(false));
    EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
    g_Account.setCoin(20000);   // exactly the price
    tapBuy(popup);
    EXPECT_EQ(requests.openCount("levelup"), 1);
}

TEST_F(BuyLevelUpTest, PurchaseClosesThenShowsTheResultAndPostsTheNotices) {
    g_Account.setCoin(50000);
    cBuyLevelUpPopup* popup = openFor(11);
    std::vector<std::string> notes;
    struct Recorder : eng::Ref {
        std::vector<std::string>* out = nullptr;
        void cash(eng::Ref*) { out->push_back("changecash"); }
        void level(eng::Ref*) { out->push_back("buylevelup"); }
    } recorder;
    recorder.out = &notes;
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(&recorder, callfuncO_selector(Recorder::cash), "changecash", nullptr);
    nc->addObserver(&recorder, callfuncO_selector(Recorder::level), "buylevelup", nullptr);

    tapBuy(popup);
    // The reply's numbers become the account's: coins go from 50000 to 20000 and the level from 11
    // to 12.
    ASSERT_TRUE(requests.answerGame("levelup", 0, parse(R"({"coin": 20000, "cash": 10, "exp": 70711, "newlevel": 12,
                                                           "life": 5, "maxlife": 5})")));
    EXPECT_EQ(g_Account.getCoin(), 20000u);
    EXPECT_EQ(g_Account.getCharacter(7)->level, 12u);
    EXPECT_EQ(g_Account.getCharacter(7)->exp, 70711u);
    EXPECT_TRUE(notes.empty());   // not before the popup has gone
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // Searches the direct children of the running scene, not m_main, and searches afresh on each
    // call because the layer appears partway through the test.
    auto resultOnScene = [scene]() -> eng::Node* {
        for (eng::Node* child : scene->getChildren())
            if (dynamic_cast<cLevelUpLayer*>(child)) return child;
        return nullptr;
    };
    EXPECT_EQ(resultOnScene(), nullptr);
    // Lets the close finish. The popup's removal, the notices and the result layer are all
    // expected after this step.
    eng::test::stepSeconds(0.3f);
    for (eng::Node* child : m_main->getChildren()) EXPECT_EQ(dynamic_cast<cBuyLevelUpPopup*>(child), nullptr);
    // Comparing the whole list checks the order of the two notices and that neither is posted
    // twice.
    EXPECT_EQ(notes, (std::vector<std::string>{"changecash", "buylevelup"}));
    ASSERT_NE(resultOnScene(), nullptr);
    EXPECT_EQ(resultOnScene()->getZOrder(), cBuyLevelUpPopup::kResultZOrder);
    nc->removeObserver(&recorder, "changecash");
    nc->removeObserver(&recorder, "buylevelup");
}

TEST_F(BuyLevelUpTest, CloseWithoutBuyingStillPostsTheNotices) {
    cBuyLevelUpPopup* popup = openFor(10);
    int posted = 0;
    struct Counter : eng::Ref {
        int* n = nullptr;
        void note(eng::Ref*) { ++*n; }
    } counter;
    counter.n = &posted;
    eng::NotificationCenter::getInstance()->addObserver(&counter, callfuncO_selector(Counter::note), "buylevelup", nullptr);
    ASSERT_TRUE(tap(popup, "panel/mOk"));
    // Touches are off while the popup is closing and must be back on once it has gone.
    EXPECT_FALSE(popuptest::dispatcher()->isDispatchEvents());
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
    eng::NotificationCenter::getInstance()->removeObserver(&counter, "buylevelup");
}

TEST_F(BuyLevelUpTest, FailedReplyKeepsThePopupAndTheAccount) {
    g_Account.setCoin(50000);
    cBuyLevelUpPopup* popup = openFor(10);
    tapBuy(popup);
    ASSERT_TRUE(requests.answerGame("levelup", 21, Json::Value(), "no coins"));
    // The same time that is enough for a close elsewhere in these tests, so a popup that wrongly
    // began to close would be gone by the parent check.
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(popup->getParent(), m_main);
    EXPECT_EQ(g_Account.getCoin(), 50000u);
    EXPECT_EQ(g_Account.getCharacter(7)->level, 10u);
    EXPECT_EQ(toastCodes(), (std::vector<int>{21}));
    EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
    // Exactly one request in the whole test: the failure is not followed by a retry.
    EXPECT_EQ(requests.tags(), (std::vector<std::string>{"levelup"}));
}

} // namespace
