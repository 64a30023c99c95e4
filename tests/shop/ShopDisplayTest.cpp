// The shop's tabs, its rows from the catalogue, the bonus badge and event rows, the ruby sale
// marks and the first-buy notice over the first shop of a login.
#include "tests/shop/ShopFixture.h"

#include "Classes/popup/cFriendInviteLayer.h"

#include "Classes/layer/cFootStampLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cEventFirstBuyPopup.h"

#include "engine/platform/MessageBox.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/MenuItem.h"

using namespace shoptest;
using popuptest::dispatcher;

namespace {

class ShopDisplayTest : public ShopTest {};

eng::MenuItem* tabButton(cShopLayer* shop, const char* name) { return dynamic_cast<eng::MenuItem*>(shop->getBound(name)); }

int firstBuyPopups(eng::Node* parent) {
    int n = 0;
    for (eng::Node* child : parent->getChildren())
        if (dynamic_cast<cEventFirstBuyPopup*>(child)) ++n;
    return n;
}

} // namespace

TEST_F(ShopDisplayTest, BadgeAndBonusArithmetic) {
    struct Case {
        unsigned percent;
        const char* badge;
        unsigned amount;
        unsigned withBonus;
    };
    const Case cases[] = {
        {30, "+30%", 1000, 1300}, {25, "+25%", 55, 69},    {99, "+99%", 1, 2},      {40, "+40%", 1, 2},
        {40, "+40%", 7, 10},      {100, "x2", 120, 240},   {125, "x2.25", 4, 9},    {150, "x2.5", 10, 25},
        {110, "x2.1", 10, 21},    {105, "x2.05", 20, 41},  {200, "x3", 33, 99},     {1000, "x11", 3, 33},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cShopLayer::badgeText(c.percent), c.badge) << c.percent;
        setBonus(0, c.percent, 0);
        EXPECT_EQ(g_Account.getShopEventCalcResult(1, c.amount), c.withBonus) << c.percent << " of " << c.amount;
    }
    setBonus(0, 0, 0);
    EXPECT_EQ(g_Account.getShopEventCalcResult(1, 55), 55u);   // no event: the amount unchanged
}

TEST_F(ShopDisplayTest, EachTabShowsItsPageAndDisablesItsButton) {
    const char* pages[3] = {"mCoin", "mMilk", "mBall"};
    const char* buttons[3] = {"mCoinTab", "mMilkTab", "mBallTab"};
    for (int tab = 0; tab < 3; ++tab) {
        cShopLayer* shop = open(tab);
        ASSERT_NE(shop, nullptr);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shown(shop, pages[i]), i == tab) << "tab " << tab << " page " << i;
            ASSERT_NE(tabButton(shop, buttons[i]), nullptr);
            EXPECT_EQ(tabButton(shop, buttons[i])->isEnabled(), i != tab) << "tab " << tab << " button " << i;
            EXPECT_EQ(shown(shop, "mTapText" + std::to_string(i + 1)), i == tab);
            EXPECT_EQ(shown(shop, "mTapTextUnder" + std::to_string(i + 1)), i != tab);
        }
        cPopupLayer::close(shop);
    }
    // The tab buttons switch the page of the same popup; the lives widget's callback too.
    cShopLayer* shop = open(0);
    ASSERT_TRUE(tap(shop, "tabs/mMilkTab"));
    EXPECT_EQ(shop->getTab(), 1);
    EXPECT_TRUE(shown(shop, "mMilk"));
    shop->onBallTab();
    EXPECT_EQ(shop->getTab(), 2);
    EXPECT_TRUE(shown(shop, "mBall"));

    // The lives widget sits in its host node; its buy button switches to the lives tab.
    shop->setTap(0);
    eng::Node* host = shop->getBound("mFootStampNode");
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(host->getChildrenCount(), 1u);
    auto* widget = dynamic_cast<cFootStampLayer*>(host->getChildren()[0]);
    ASSERT_NE(widget, nullptr);
    widget->onBallBuy(nullptr, 0);
    EXPECT_EQ(shop->getTab(), 2);
}

// The opening builds only the page it shows; the others follow one a frame after the opening's,
// or at once when their tab is chosen first, filled like the first (rows, event rows, the ruby buttons' art).
TEST_F(ShopDisplayTest, PagesNotShownAreBuiltAfterTheOpeningFrame) {
    const char* firstRow[3] = {"mCoinCnt1", "mMilkCnt1", "mBallCnt1"};
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        cShopLayer* shop = openOnly(tab);
        ASSERT_NE(shop, nullptr);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shop->isPageBuilt(i), i == tab) << i;
            EXPECT_EQ(shop->getBound(firstRow[i]) != nullptr, i == tab) << i;
        }
        // The opening frame (a tap is handled before it) builds nothing more; each next one a page.
        for (int frame = 1; frame <= 2; ++frame) {
            eng::test::stepFrames(1);
            int built = 0;
            for (int i = 0; i < 3; ++i) built += shop->isPageBuilt(i) ? 1 : 0;
            EXPECT_EQ(built, frame) << "after frame " << frame;
        }
        eng::test::stepFrames(1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(shop->isPageBuilt(i)) << i;
            EXPECT_EQ(text(shop, firstRow[i]), std::to_string(i == 0   ? g_itemdata.getItem_Coin(0)->getValue()
                                                               : i == 1 ? g_itemdata.getItem_Milk(0)->getValue()
                                                                        : g_itemdata.getItem_Life(0)->getValue()))
                << i;
            EXPECT_EQ(shown(shop, i == 0 ? "mCoin" : i == 1 ? "mMilk" : "mBall"), i == tab) << i;
        }
        cPopupLayer::close(shop);
    }
    // A tab chosen in the opening frame builds its page then.
    setBonus(0, 30, 0);
    cShopLayer* shop = openOnly(0);
    ASSERT_NE(shop, nullptr);
    shop->setTap(1);
    EXPECT_TRUE(shop->isPageBuilt(1));
    EXPECT_TRUE(shown(shop, "mMilk"));
    EXPECT_EQ(text(shop, "mMilkCnt1"), std::to_string(g_itemdata.getItem_Milk(0)->getValue()));
    EXPECT_EQ(text(shop, "mMilkEventAfter1"),
              std::to_string(g_Account.getShopEventCalcResult(1, g_itemdata.getItem_Milk(0)->getValue())));
    EXPECT_FALSE(shop->isPageBuilt(2));
    cPopupLayer::close(shop);
    setBonus(0, 0, 0);
}

TEST_F(ShopDisplayTest, RowsComeFromTheCatalogueWithTheirRowAsTag) {
    cShopLayer* shop = open(1);
    ASSERT_NE(shop, nullptr);
    for (int i = 0; i < 6; ++i) {
        const cItemData::sItem* pack = g_itemdata.getItem_Milk(i);
        ASSERT_NE(pack, nullptr) << i;
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(text(shop, "mMilkCnt" + n), std::to_string(pack->getValue()));
        char price[32];
        EXPECT_EQ(text(shop, "mMilkPrice" + n), g_itemdata.getPurchasePrice(pack->getSku(), price));
        EXPECT_EQ(shop->getBound("mMilkPrice" + n)->getTag(), i);
        EXPECT_EQ(shop->getBound("mCash" + n)->getTag(), i);
    }
    EXPECT_EQ(text(shop, "mMilkPrice1"), "1,100");
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(text(shop, "mCoinCnt" + n), std::to_string(g_itemdata.getItem_Coin(i)->getValue()));
        EXPECT_EQ(text(shop, "mCoinPrice" + n), std::to_string(g_itemdata.getItem_Coin(i)->getPrice()));
        EXPECT_EQ(text(shop, "mBallPrice" + n), std::to_string(g_itemdata.getItem_Life(i)->getPrice()));
        EXPECT_EQ(shop->getBound("mBallPrice" + n)->getTag(), i);
    }
    // Three lives packs show their count; the two unlimited packs only their price.
    EXPECT_EQ(text(shop, "mBallCnt3"), std::to_string(g_itemdata.getItem_Life(2)->getValue()));
    EXPECT_EQ(shop->getBound("mBallCnt4"), nullptr);
    EXPECT_EQ(g_itemdata.getItem_Life(3)->getValue(), 1u);
    EXPECT_EQ(g_itemdata.getItem_Life(4)->getValue(), 7u);
    // No cash bag: its button goes, and the free-charge button moves 100 points left.
    EXPECT_FALSE(g_Account.isOkCashBag());
    EXPECT_FALSE(shown(shop, "mMaxZunk"));
    EXPECT_FALSE(shown(shop, "mMaxZunkLabel"));
    EXPECT_FLOAT_EQ(shop->getBound("mFree")->getPositionX(), 60.0f);
    EXPECT_FLOAT_EQ(shop->getBound("mFreeLabel")->getPositionX(), 60.0f);
}

TEST_F(ShopDisplayTest, BonusEventBadgeAndRowsFollowTheTab) {
    setBonus(30, 100, 40);
    cShopLayer* shop = open(1);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shown(shop, "mEventNode"));
    EXPECT_EQ(text(shop, "mEventValue"), "x2");
    EXPECT_FALSE(shown(shop, "mMilkList"));
    EXPECT_TRUE(shown(shop, "mMilkEventList"));
    EXPECT_EQ(text(shop, "mMilkEventBefore4"), "100");
    EXPECT_EQ(text(shop, "mMilkEventAfter4"), "200");
    EXPECT_EQ(text(shop, "mCoinEventBefore1"), "1000");
    EXPECT_EQ(text(shop, "mCoinEventAfter1"), "1300");
    EXPECT_EQ(text(shop, "m1DayEventAfter"), "2 days");    // 1.4 rounded up
    EXPECT_EQ(text(shop, "m7DayEventAfter"), "10 days");   // 9.8 rounded up
    shop->setTap(0);
    EXPECT_EQ(text(shop, "mEventValue"), "+30%");
    EXPECT_TRUE(shown(shop, "mCoinEventList"));

    // The event ends while the shop is open: the next "shopevent" shows the normal rows.
    setBonus(30, 0, 0);
    shop->setTap(1);
    eng::NotificationCenter::getInstance()->postNotification("shopevent");
    EXPECT_FALSE(shown(shop, "mEventNode"));
    EXPECT_TRUE(shown(shop, "mMilkList"));
    EXPECT_FALSE(shown(shop, "mMilkEventList"));
    shop->setTap(2);   // lives: no bonus either
    EXPECT_FALSE(shown(shop, "mEventNode"));
    EXPECT_TRUE(shown(shop, "mBallList"));
}

TEST_F(ShopDisplayTest, RubySaleRowsMoveAndShowTheirDecorations) {
    setSale(R"([{"num": 0, "persent": 0, "itemId": ""}, {"num": 0, "persent": 0, "itemId": ""},
               {"num": 65, "persent": 30, "itemId": "ruby_50_sale"}, {"num": 0, "persent": 0, "itemId": ""},
               {"num": 195, "persent": 30, "itemId": "ruby_150_sale"}])");
    cShopLayer* shop = open(1);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shown(shop, "sale_"));
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        const bool sale = i == 2 || i == 4;
        SCOPED_TRACE("row " + n);
        EXPECT_EQ(shown(shop, "sale" + n + "_"), sale);
        EXPECT_EQ(shown(shop, "mMilkCnt" + n + "_"), sale);
        for (const char* deco : {"cancel", "arrow", "saleX"}) EXPECT_EQ(shown(shop, deco + n + "_"), sale);
        EXPECT_FLOAT_EQ(shop->getBound("mMilkCnt" + n)->getPositionX(), sale ? 284.0f : 224.0f);
        EXPECT_FLOAT_EQ(shop->getBound("rubyX" + n + "_")->getPositionX(), sale ? -74.0f : -134.0f);
        const std::string regular = std::to_string(g_itemdata.getItem_Milk(i)->getValue());
        if (sale) {
            EXPECT_EQ(text(shop, "mMilkCnt" + n + "_"), regular);
        }
        EXPECT_EQ(text(shop, "mMilkCnt" + n), sale ? std::to_string(i == 2 ? 65 : 195) : regular);
    }
    EXPECT_EQ(text(shop, "sale3_"), "+30%");
    // The sale ends: the next refresh puts every row back.
    setSale("");
    shop->updateRubySale(0);
    EXPECT_FALSE(shown(shop, "sale_"));
    EXPECT_FLOAT_EQ(shop->getBound("mMilkCnt3")->getPositionX(), 224.0f);
    EXPECT_EQ(text(shop, "mMilkCnt3"), "50");
    EXPECT_FALSE(shown(shop, "arrow3_"));
}

TEST_F(ShopDisplayTest, FirstBuyNoticeOpensOnlyOverTheFirstShopWithBothFlags) {
    struct Case {
        bool device, account, firstVisit, opens;
    };
    const Case cases[] = {
        {true, true, true, true},    {true, false, true, false}, {false, true, true, false},
        {true, true, false, false},  {false, false, true, false},
    };
    for (const Case& c : cases) {
        g_Setting.SetEventFirstBuy(c.device);
        g_Account.SetEventFirstBuy(c.account);
        g_Setting.SetFirstShopVisit(c.firstVisit);
        cShopLayer* shop = open(0);
        ASSERT_NE(shop, nullptr);
        eng::test::stepSeconds(0.2f);
        EXPECT_EQ(firstBuyPopups(m_main), 0);   // only once the enter sequence has ended
        eng::test::stepSeconds(0.3f);
        EXPECT_EQ(firstBuyPopups(m_main), c.opens ? 1 : 0) << c.device << c.account << c.firstVisit;
        EXPECT_EQ(g_Setting.isFirstShopVisit(), c.firstVisit && !c.opens);
        for (eng::Node* child : std::vector<eng::Node*>(m_main->getChildren()))
            if (auto* p = dynamic_cast<cPopupLayer*>(child)) cPopupLayer::close(p);
        // A second shop of the same login: no notice.
        cShopLayer* again = open(1);
        eng::test::stepSeconds(0.5f);
        EXPECT_EQ(firstBuyPopups(m_main), 0);
        cPopupLayer::close(again);
    }
    // The notice closes through its exit sequence with its OK.
    cEventFirstBuyPopup* notice = cEventFirstBuyPopup::show(m_main, 0);
    ASSERT_NE(notice, nullptr);
    m_main->addChild(notice);
    eng::test::stepSeconds(0.4f);
    ASSERT_TRUE(tap(notice, "panel/ok"));
    EXPECT_FALSE(dispatcher()->isDispatchEvents());
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(firstBuyPopups(m_main), 0);
    EXPECT_TRUE(dispatcher()->isDispatchEvents());
}

TEST_F(ShopDisplayTest, ClosingPostsChangeCashAndTheFriendButtonOpensTheFriendList) {
    popuptest::Recorder changes;
    eng::NotificationCenter::getInstance()->addObserver(&changes, callfuncO_selector(popuptest::Recorder::onNote),
                                                        "changecash", nullptr);
    cShopLayer* shop = open(0);
    eng::test::stepSeconds(0.4f);
    ASSERT_TRUE(tap(shop, "close"));
    EXPECT_EQ(changes.calls.size(), 1u);   // nothing bought, still announced
    EXPECT_FALSE(dispatcher()->isDispatchEvents());
    eng::test::stepSeconds(0.3f);
    for (eng::Node* child : m_main->getChildren()) EXPECT_EQ(dynamic_cast<cShopLayer*>(child), nullptr);
    EXPECT_TRUE(dispatcher()->isDispatchEvents());

    // Through the friend button, with no main menu: the shop only closes.
    shop = open(0);
    eng::test::stepSeconds(0.4f);
    ASSERT_TRUE(tap(shop, "friends"));
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(changes.calls.size(), 2u);

    // With a main menu: its friend list opens on it once the shop is gone, not before.
    const auto friendLists = [](eng::Node* lobby) {
        int n = 0;
        for (eng::Node* child : lobby->getChildren())
            if (dynamic_cast<cFriendInviteLayer*>(child)) ++n;
        return n;
    };
    g_Account.setInviteList(Json::Value(Json::objectValue));   // the list is known: no request
    cMainmenuLayer* lobby = cMainmenuLayer::create();
    lobby->retain();
    setCurrentMainLayer(m_main);
    shop = open(0);
    eng::test::stepSeconds(0.4f);
    ASSERT_TRUE(tap(shop, "friends"));
    eng::test::stepSeconds(0.1f);
    EXPECT_EQ(friendLists(lobby), 0);
    eng::test::stepSeconds(0.2f);
    EXPECT_EQ(friendLists(lobby), 1);
    lobby->release();
    eng::NotificationCenter::getInstance()->removeObserver(&changes, "changecash");
}

// Which names the shop binds: the plain names, the numbered ones within their count, each with a
// node of its kind; a node of the wrong kind is refused with the assertion box.
TEST_F(ShopDisplayTest, BindsTheNamedAndNumberedMembersWithinTheirCounts) {
    cShopLayer* shop = open(0);
    ASSERT_NE(shop, nullptr);
    enum Kind { kAny, kButton, kTtf, kBm };
    struct Case {
        const char* name;
        Kind kind;
        bool binds;
    };
    const Case cases[] = {
        {"mCash1", kButton, true}, {"mCash6", kButton, true},  {"mCash0", kButton, false},
        {"mCash7", kButton, false}, {"mCash", kButton, false}, {"sale_", kAny, true},
        {"sale4_", kBm, true},     {"sale7_", kBm, false},     {"mTapText3", kTtf, true},
        {"mTapText4", kTtf, false}, {"mMilkEventAfter6", kTtf, true}, {"mCoinEventAfter6", kTtf, false},
        {"rubyX1_", kAny, true},   {"mRubyNumRoot", kAny, true}, {"unknown", kAny, false},
    };
    for (const Case& c : cases) {
        eng::Node* node = c.kind == kButton ? static_cast<eng::Node*>(eng::ControlButton::create())
                          : c.kind == kTtf  ? static_cast<eng::Node*>(eng::LabelTTF::create())
                          : c.kind == kBm   ? static_cast<eng::Node*>(eng::LabelBMFont::create())
                                            : eng::Node::create();
        EXPECT_EQ(shop->onAssignCCBMemberVariable(shop, c.name, node), c.binds) << c.name;
        EXPECT_EQ(shop->getBound(c.name) == node, c.binds) << c.name;
    }
    eng::clearMessageBoxHistory();
    eng::Node* plain = eng::Node::create();
    EXPECT_TRUE(shop->onAssignCCBMemberVariable(shop, "mCash2", plain));
    EXPECT_NE(shop->getBound("mCash2"), plain);
    EXPECT_EQ(eng::messageBoxHistory().size(), 1u);
}
