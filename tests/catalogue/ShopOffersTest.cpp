// The account's purchase replies and offers: which offer is due after how many rounds, the
// shop bonus event, free game time, magic, the super item, the item effects and the time offer.
#include "tests/catalogue/CatalogueTestSupport.h"

#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "engine/platform/Clock.h"

using namespace cattest;

namespace {

class ShopOffersTest : public CatalogueTest {
protected:
    cAccount& a() { return g_Account; }
    // A reply with "now" at the server clock.
    static Json::Value reply(const char* json) {
        Json::Value v = parse(json);
        v["now"] = kServerNow;
        return v;
    }
};

} // namespace

// A store confirmation without a readable "cash" cannot say what the balance became: the rubies
// shown stay, and the balances are asked for again (once per such reply, none for a good one).
TEST_F(ShopOffersTest, AConfirmationWithoutReadableCashKeepsTheBalanceAndAsksForARefresh) {
    int refreshes = 0;
    accountlinks::hooks().requestRefresh = [&refreshes] { ++refreshes; };
    const std::pair<const char*, bool> replies[] = {
        {R"({"life": 5})", false},          {R"({"cash": "12"})", false}, {R"({"cash": -1})", false},
        {R"({"cash": 4294967296})", false}, {R"({"cash": null})", false}, {R"({"cash": 12})", true},
    };
    void (cAccount::*handlers[])(const Json::Value&) = {&cAccount::onMilkBuy, &cAccount::onBallBuy,
                                                        &cAccount::onBallTimeBuy};
    for (auto handler : handlers)
        for (const auto& r : replies) {
            a().setMilk(20);
            refreshes = 0;
            (a().*handler)(reply(r.first));
            EXPECT_EQ(a().getMilk(), r.second ? 12u : 20u) << r.first;
            EXPECT_EQ(refreshes, r.second ? 0 : 1) << r.first;
        }
}

TEST_F(ShopOffersTest, PurchaseReplies) {
    a().setCoin(10);
    a().setMilk(20);
    a().onCoinBuy(parse(R"({"coin": 500})"));
    EXPECT_EQ(a().getCoin(), 500u);
    EXPECT_EQ(a().getMilk(), 20u);   // only when present
    a().onMilkBuy(parse(R"({"coin": 7, "cash": 25})"));
    EXPECT_EQ(a().getMilk(), 25u);
    EXPECT_EQ(a().getCoin(), 7u);

    a().setNextLifeCharge(kDeviceNow + 100);
    Json::Value hearts = reply(R"({"life": 5, "cash": 3, "nextlifecharge": 0})");
    hearts["nextlifecharge"] = kServerNow + 50;
    a().onBallBuy(hearts);
    EXPECT_EQ(a().getBall(), 5u);
    EXPECT_EQ(a().getMilk(), 3u);
    EXPECT_EQ(a().getNextLifeCharge(), 0u);

    Json::Value time = reply(R"({"cash": 1})");
    time["lifetime"] = kServerNow + 3600;
    a().onBallTimeBuy(time);
    EXPECT_EQ(a().getLifTime(), kDeviceNow + 3600);
    a().onBallTimeBuy(reply(R"({"cash": 1, "lifetime": 0})"));
    EXPECT_EQ(a().getLifTime(), 0u);   // 0 stays 0, not moved by the offset

    a().onCharacterBuy(parse(R"({"itemcode": 0, "coin": 90})"));
    EXPECT_TRUE(a().getCharacterList().empty());
    a().onCharacterBuy(parse(R"({"itemcode": 8})"));
    ASSERT_TRUE(a().isHaveCharacter(8));
    EXPECT_EQ(a().getCharacter(8)->level, 1u);

    // Level-up: nothing without a current character record; then exp and the new level.
    a().onLevelupBuy(parse(R"({"exp": 700, "newlevel": 2, "coin": 40})"));
    EXPECT_EQ(a().getCoin(), 40u);
    a().setSelectedCharacter(8);
    a().onLevelupBuy(parse(R"({"exp": 700, "newlevel": 0})"));
    EXPECT_EQ(a().getCharacter(8)->exp, 700u);
    EXPECT_EQ(a().getCharacter(8)->level, 1u);
    a().onLevelupBuy(parse(R"({"exp": 1600, "newlevel": 3})"));
    EXPECT_EQ(a().getCharacter(8)->level, 3u);

    a().setMagicFree(true);
    a().onMagicBuy(parse(R"({"magic1": 2})"));
    EXPECT_EQ(a().getMagic(0), 2u);
    EXPECT_EQ(a().getMagic(1), 0u);
    EXPECT_EQ(a().getMagicStep(), 1u);
    EXPECT_FALSE(a().isMagicFree());

    a().clearItemEffectList();
    a().addItemEffectList(5);
    a().onAddItem(parse(R"({"effects": [5, 2, "x"], "cash": 4})"));
    EXPECT_EQ(a().getItemEffect(5), 2);
    EXPECT_EQ(a().getItemEffectList(), (std::vector<int>{5, 5, 2}));
    EXPECT_EQ(a().getMilk(), 4u);

    a().SetRouletteGachaResult(0, 9);
    EXPECT_EQ(a().getCoin(), 40u);
    EXPECT_EQ(a().getMilk(), 9u);
}

TEST_F(ShopOffersTest, OffersComeDueByRoundsStarted) {
    g_itemdata.load(parse(R"({"event": [{"eventtype": 7, "character": [12, 0], "file": "e7.png"}]})"));
    Json::Value r = parse(R"({"special-package-event": {"seq": 4, "playcount": 3, "title": "pack", "ever-purchased?": true},
        "special-purchase-new": [{"seq": 9, "eventtype": 7, "playcount": 3}, {"seq": -1, "playcount": 0},
                                 {"seq": 10, "eventtype": 8, "playcount": 1}]})");
    a().setSpecialPackage(r);
    a().setSpecialPurchaseNew(r);
    EXPECT_TRUE(a().getSpecialPackagePurchased());
    struct Step {
        int started;
        bool package;
        int purchaseNew;   // seq of the due new special purchase, 0 = none
    } steps[] = {{0, true, 0}, {1, false, 10}, {2, false, 0}, {3, true, 9}, {4, false, 0}};
    for (const Step& s : steps) {
        while (a().getGameStartCnt() < s.started) a().increaseGameStartCnt();
        EXPECT_EQ(a().isSpecialPackage(), s.package) << s.started;
        const cAccount::sSpecialPurchase* p = a().GetCurrentSpecialPurchaseNew();
        EXPECT_EQ(p ? p->seq : 0, s.purchaseNew) << s.started;
    }
    // The catalogue's event 7 lists characters 12 and 0: the offer lists only 12.
    EXPECT_EQ(a().getSpecialPurchaseNewList()[0].characters, std::vector<int>({12}));
    EXPECT_EQ(a().getSpecialPurchaseNewList()[0].file, "e7.png");
    EXPECT_TRUE(a().getSpecialPurchaseNewList()[2].characters.empty());   // no event 8
    EXPECT_TRUE(a().getSpecialPurchaseNewList()[2].hasCharacters());
    // A reply without the member clears the offer.
    a().setSpecialPackage(parse(R"({})"));
    EXPECT_EQ(a().getSpecialPackageSeq(), -1);
    a().setSpecialPurchaseNew(parse(R"({})"));
    EXPECT_TRUE(a().getSpecialPurchaseNewList().empty());
}

TEST_F(ShopOffersTest, ShopBonusEvent) {
    Json::Value ev = reply(R"({"bonus-event": {"bu?": false, "nbu-coin": 15, "nbu-cash": 20, "nbu-life": 5,
                                               "bu-coin": 1, "bu-cash": 2, "bu-life": 3}})");
    ev["bonus-event"]["now"] = kServerNow;
    ev["bonus-event"]["enddate"] = kServerNow + 600;
    a().setShopEvent(ev);
    EXPECT_EQ(a().getShopEventEnddate(), kDeviceNow + 600);
    EXPECT_EQ(a().getShopEventValue(2), 5u);
    EXPECT_EQ(a().getShopEventCalcResult(0, 50), 58u);   // 50 at 15 %, rounded up
    EXPECT_EQ(a().getShopEventValue(3), 0u);
    a().setShopEventPurchase(true);
    EXPECT_EQ(a().getShopEventValue(1), 2u);
    // Only the members present are applied.
    a().setShopEvent(parse(R"({"bonus-event": {"bu-coin": 40}})"));
    EXPECT_EQ(a().getShopEventEnddate(), kDeviceNow + 600);
    EXPECT_EQ(a().getShopEventValue(0), 40u);
    EXPECT_EQ(a().getShopEventValue(2), 3u);
    a().setShopEvent(parse(R"({})"));
    EXPECT_EQ(a().getShopEventValue(0), 40u);
    // Over once the end date has passed.
    eng::Clock::setFixed(kDeviceNow + 601);
    EXPECT_EQ(a().getShopEventValue(2), 0u);
    EXPECT_EQ(a().getShopEventCalcResult(0, 100), 100u);
}

TEST_F(ShopOffersTest, FreePlayAndFreeGameTime) {
    g_GameType.loadGamelist(parse(R"({"index": ["a", "b", "c"]})"));
    a().setFreePlay(parse(R"({"freegame": 2})"));
    EXPECT_TRUE(a().isFreePlay(2));
    EXPECT_FALSE(a().isFreePlay(0));
    a().setFreePlay(0, 0);
    EXPECT_FALSE(a().isFreePlay(0));   // 0 is no game

    Json::Value ft = parse(R"({"free-game-time": {"games": [1, 3]}})");
    ft["free-game-time"]["now"] = kServerNow;
    ft["free-game-time"]["till"] = 1700003723u;   // 23:15:23 UTC
    a().setFreeGameTime(ft);
    EXPECT_EQ(a().getFreeGame().till, 1700003723u + 1000);
    EXPECT_FALSE(a().getFreeGame().coversAll);
    EXPECT_TRUE(a().isFreeGameTime(3));
    EXPECT_FALSE(a().isFreeGameTime(2));
    EXPECT_TRUE(a().isFreeGameIcon(1));
    char buf[8];
    EXPECT_STREQ(a().getFreeGameTimeString(buf), "23:15");   // the server's time of day, read as UTC
    // The games are added to the set: now every listed game is free.
    ft["free-game-time"]["games"] = parse("[2]");
    a().setFreeGameTime(ft);
    EXPECT_TRUE(a().getFreeGame().coversAll);
    EXPECT_TRUE(a().isFreeAllGameTime());
    EXPECT_FALSE(a().isFreeGameIcon(1));   // the whole list is free: no per-game mark
    // A "till" of 0 leaves the earlier free game time in force.
    a().setFreeGameTime(parse(R"({"free-game-time": {"till": 0, "games": []}})"));
    EXPECT_EQ(a().getFreeGame().till, 1700003723u + 1000);
    eng::Clock::setFixed(1700003723u + 1000);
    EXPECT_FALSE(a().isFreeGameTime());
}

TEST_F(ShopOffersTest, MagicSuperItemAndTimeOffer) {
    const uint32_t prices[] = {100, 2000, 1500, 1000, 500, 100};
    for (uint32_t step = 0; step <= 5; ++step) {
        cAccount::sMagic m;
        m.magicstep = step;
        EXPECT_EQ(m.getPrice(), prices[step]) << step;
    }
    a().setMagicFree(parse(R"({"free-magic": true, "magicstep": 2})"));
    EXPECT_FALSE(a().isMagicFree());
    a().setMagicFree(parse(R"({"free-magic": true, "magicstep": 1})"));
    EXPECT_TRUE(a().isMagicFree());

    a().setMilk(4);
    EXPECT_FALSE(a().isEnableBuySuperItem());
    a().setMilk(5);
    EXPECT_TRUE(a().isEnableBuySuperItem());

    std::vector<bool> answers;
    for (int i = 0; i < 3; ++i) {
        const bool offer = a().getExtendedPopupCnt();
        answers.push_back(offer);
        if (!offer) a().addExtendedPopupCnt();
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(a().getExtendedPopupCnt());   // back to 0

    a().setLoginEventCoin(parse(R"({"login-event": {"title": "jackpot", "addcoin": 300}})"));
    EXPECT_EQ(a().getLoginEventCoin(), 300);
    a().setLoginEventCoin(parse(R"({"login-event": {"title": "other", "addcoin": 300}})"));
    EXPECT_EQ(a().getLoginEventCoin(), 0);
}
