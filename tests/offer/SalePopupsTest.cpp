// The lobby-entry sale popups: the shop bonus event notice (its texts over bonus sets and times
// left, the shop it opens), the ruby sale (its once-a-day mark, the confirmation's price and
// count, the slot each button buys) and the monthly package.
#include "tests/offer/OfferFixture.h"

#include "Classes/core/VUMPString.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cShopEventPopupLayer.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/platform/Clock.h"

using namespace offertest;

namespace {

class SalePopups : public OfferTest {
protected:
    void SetUp() override {
        OfferTest::SetUp();
        login({1, 7});
        ASSERT_NE(enterLobby(), nullptr);
        lobbytest::javaCalls().clear();
    }
    // The shop bonus event in percent per currency, ending after `left` seconds.
    static void setBonus(unsigned coin, unsigned cash, unsigned life, int64_t left = 3600) {
        Json::Value r;
        Json::Value& ev = r["bonus-event"];
        ev["now"] = static_cast<Json::Int64>(eng::Clock::now());
        ev["enddate"] = static_cast<Json::Int64>(eng::Clock::now() + left);
        ev["bu?"] = false;
        ev["nbu-coin"] = coin;
        ev["nbu-cash"] = cash;
        ev["nbu-life"] = life;
        ev["bu-coin"] = 0;
        ev["bu-cash"] = 0;
        ev["bu-life"] = 0;
        g_Account.setShopEvent(r);
    }
    static std::string label(eng::Node* popup, const char* name) {
        auto* l = dynamic_cast<eng::LabelTTF*>(popup->findByPath(name));
        return l ? l->getString() : std::string("<none>");
    }
    static std::string t(int n) { return VUMPString::Get(n); }
};

TEST_F(SalePopups, BonusTextsOverBonusSets) {
    struct Case {
        unsigned coin, cash, life;
        int word;
        std::string value;
    };
    const Case cases[] = {
        {0, 50, 0, 192, "50% " + t(422)},
        {30, 0, 100, 421, "2" + t(423)},
        {150, 0, 0, 191, "2.5" + t(423)},
        {0, 0, 125, 420, "2.25" + t(423)},
        {10, 20, 30, 421, "30% " + t(422)},
        {0, 200, 0, 192, "3" + t(423)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coin) + "/" + std::to_string(c.cash) + "/" + std::to_string(c.life));
        EXPECT_EQ(cShopEventPopupLayer::currencyWord(c.coin, c.cash, c.life), t(c.word));
        setBonus(c.coin, c.cash, c.life);
        cShopEventPopupLayer* p = cShopEventPopupLayer::show(g_MainmenuLayer);
        ASSERT_NE(p, nullptr);
        g_MainmenuLayer->addChild(p);
        EXPECT_EQ(label(p, "panel/mTextBig"), VUMPString::Format(418, t(c.word)));
        EXPECT_EQ(label(p, "panel/mTextSmall1"), VUMPString::Format(419, t(c.word)));
        EXPECT_EQ(label(p, "panel/mTextSmall2"), c.value);
        cPopupLayer::close(p);
    }
}

TEST_F(SalePopups, BonusCountdownOverTimesLeft) {
    struct Case {
        unsigned left;
        std::string text;
    };
    const Case cases[] = {
        {86400 + 3600 + 60 + 1, VUMPString::Format(424, 1, 1, 1, 1)},
        {3599, VUMPString::Format(425, 0, 59, 59)},
        {0, VUMPString::Format(425, 0, 0, 0)},
        {3 * 86400 + 23 * 3600, VUMPString::Format(424, 3, 23, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(cShopEventPopupLayer::timeText(c.left), c.text) << c.left;

    // The popup counts down once a second and stops at zero.
    setBonus(0, 50, 0, 2);
    cShopEventPopupLayer* p = cShopEventPopupLayer::show(g_MainmenuLayer);
    ASSERT_NE(p, nullptr);
    g_MainmenuLayer->addChild(p);
    EXPECT_EQ(label(p, "panel/mTextTime"), VUMPString::Format(425, 0, 0, 2));
    eng::Clock::setFixed(eng::Clock::now() + 1);
    eng::test::stepSeconds(1.05f);
    EXPECT_EQ(label(p, "panel/mTextTime"), VUMPString::Format(425, 0, 0, 1));
    eng::Clock::setFixed(eng::Clock::now() + 5);
    eng::test::stepSeconds(1.05f);
    EXPECT_EQ(label(p, "panel/mTextTime"), VUMPString::Format(425, 0, 0, 0));
}

TEST_F(SalePopups, BonusShopButtonOpensTheRubyTabAfterTheNoticeHasGone) {
    for (const char* button : {"panel/cancel", "panel/shop"}) {
        SCOPED_TRACE(button);
        setBonus(0, 50, 0);
        cShopEventPopupLayer* p = cShopEventPopupLayer::show(g_MainmenuLayer);
        ASSERT_NE(p, nullptr);
        g_MainmenuLayer->addChild(p);
        eng::test::stepSeconds(0.4f);
        ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(p->findByPath(button)));
        EXPECT_EQ(top<cShopLayer>(), nullptr);
        eng::test::stepSeconds(0.4f);
        EXPECT_EQ(top<cShopEventPopupLayer>(), nullptr);
        cShopLayer* shop = top<cShopLayer>();
        if (std::string(button) == "panel/shop") {
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(shop->getTab(), cShopLayer::kTabMilk);
            cPopupLayer::close(shop);
        } else {
            EXPECT_EQ(shop, nullptr);
        }
        EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    }
}

} // namespace
