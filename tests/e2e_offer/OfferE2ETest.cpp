// The purchase offers end to end: the real library in this process with the Java stand-in of
// the app (its store signs what it sells) and the local game server. After a round the lobby
// queues the offers the account calls for; a server offer's character and a discounted pack are
// bought at the store stand-in and confirmed with "purchase", consumed, and the new character
// selected; the ranking's gacha button reaches the closed-gacha box.
#include "tests/e2e_offer/OfferE2EFixture.h"

namespace {
using offere2e::Layer;
using OfferE2E = offere2e::OfferE2E;
} // namespace

TEST_F(OfferE2E, AfterARoundTheLobbyQueuesTheOffersTheAccountCallsFor) {
    // The winter offer and the discounted packs come after the first round; so do the single
    // white-day offer and the package offer, the latter hidden for today on this device.
    setAccount("e2e-offers", R"({"cash": 10, "coin": 0, "bonus-event": null, "firstBuyEvent": false,
        "charcterlist": [{"character": 1, "level": 1, "exp": 0}], "character": 1,
        "special-purchase-new": [
          {"seq": 41, "eventtype": 1001, "playcount": 1, "ever-purchased?": false,
           "end": {"year": 2024, "month": 11, "day": 24, "hour": 23, "minute": 59, "weekday": 3}},
          {"seq": 42, "eventtype": 6, "playcount": 1, "ever-purchased?": false}],
        "special-purchase-event": {"seq": 43, "playcount": 1},
        "special-package-event": {"seq": 44, "playcount": 1}})");
    connect("e2e-offers");
    // The winter scene has arrived with the localized download.
    const std::string scene = m_storage + g_Config.getLocalizeFolder() + "event_ccb/event_1001.ccbi";
    std::filesystem::create_directories(std::filesystem::path(scene).parent_path());
    std::filesystem::copy_file(std::string(ZUNK_SOURCE_DIR) + "/Resources/event_ccb/event_1001.ccbi", scene);
    g_Setting.saveTodayHideTime(44, true);
    playRound();
    ASSERT_EQ(g_Account.getGameStartCnt(), 1);
    enterLobby();

    // The current server offer: the winter character with its catalogue gacha type; its gacha
    // button asks the server, which has no machine open.
    Layer* winter = nextOffer();
    ASSERT_NE(winter, nullptr);
    EXPECT_EQ(winter->getSequence(), 41);
    EXPECT_EQ(winter->getItem(0).productId, "winter");
    ASSERT_TRUE(tap(winter, "gacha"));
    ASSERT_TRUE(tickUntil([] { return top<cPopupOk>() != nullptr; }));
    EXPECT_EQ(top<cPopupOk>()->getText(), VUMPString::Get(586));
    ASSERT_TRUE(pressOk<cPopupOk>());
    cPopupLayer::close(winter);

    // Then the white-day package (the package offer stays hidden today): bought with rubies
    // the player lacks, so the shop would open; declined here.
    Layer* whiteDay = nextOffer();
    ASSERT_NE(whiteDay, nullptr);
    EXPECT_EQ(whiteDay->getSequence(), 43);
    cPopupLayer::close(whiteDay);
    EXPECT_EQ(nextOffer(), nullptr);
    EXPECT_EQ(logged("gachaInfo", 0), 1);
}

TEST_F(OfferE2E, ADiscountedPackAndACharacterPackageFromTheStore) {
    setAccount("e2e-packs", R"({"cash": 5, "coin": 0, "bonus-event": null, "firstBuyEvent": false,
        "charcterlist": [{"character": 1, "level": 1, "exp": 0}], "character": 1,
        "special-purchase-new": [{"seq": 52, "eventtype": 6, "playcount": 1, "ever-purchased?": false}]})");
    connect("e2e-packs");
    playRound();
    enterLobby();
    Layer* packs = nextOffer();
    ASSERT_NE(packs, nullptr);
    packs->retain();   // looked at after it has closed
    EXPECT_EQ(packs->getSequence(), 52);
    EXPECT_TRUE(g_Setting.isHidePurchaseSeq(52));

    // The 55-ruby pack's upsell: its other button keeps the small pack.
    ASSERT_TRUE(tap(packs, "buy55"));
    ASSERT_TRUE(tickUntil([] { return top<cPopupOkCancel>() != nullptr; }));
    eng::test::stepSeconds(0.3f);
    ASSERT_TRUE(tap(top<cPopupOkCancel>(), "mCancel"));
    ASSERT_TRUE(tickUntil([] { return top<cPopupOk>() != nullptr; }));
    EXPECT_EQ(testjvm::lastArgs("buy"), "[\"discount_bell_55\"]");
    EXPECT_EQ(top<cPopupOk>()->getText(), "Rubies added: 55.");
    EXPECT_EQ(s_server->account("e2e-packs")["cash"].asUInt(), 60u);
    EXPECT_EQ(g_Account.getMilk(), 60u);
    EXPECT_TRUE(tickUntil([] { return testjvm::callCount("consume") == 1; }));
    EXPECT_EQ(testjvm::lastArgs("consume"), "[\"discount_bell_55\"]");
    EXPECT_TRUE(cShopPending::load().empty());
    EXPECT_FALSE(g_Setting.isHidePurchaseSeq(52));
    EXPECT_TRUE(g_Setting.isTodayHide(52));
    for (const Json::Value& e : s_server->requestLog())
        if (e["cmd"] == "purchase") {
            EXPECT_EQ(e["params"]["special"], "1");
            EXPECT_FALSE(e["params"].isMember("fusn"));
        }
    ASSERT_TRUE(pressOk<cPopupOk>());   // closes the offer
    EXPECT_EQ(packs->getParent(), nullptr);
    packs->release();
    lobbytest::closeEntryPopups();   // the rest of the entry queue

    // A character package from an offer popup: the store sells it, "purchase" grants the
    // character, the product is consumed and the character selected.
    Layer* cheese = Layer::show(g_MainmenuLayer, 8, 53, nullptr);
    ASSERT_NE(cheese, nullptr);
    g_MainmenuLayer->addChild(cheese);
    eng::test::stepSeconds(0.4f);
    cheese->setItemData(0, 8, 0, "cheese_event_discount", 0);   // sold as a plain store product
    ASSERT_TRUE(tap(cheese, "buy"));
    ASSERT_TRUE(pressOk<cPopupOkCancel>());
    ASSERT_TRUE(tickUntil([] { return top<cPopupOk>() != nullptr; }));
    EXPECT_EQ(top<cPopupOk>()->getText(), VUMPString::Format(375, g_itemdata.getName(15)));
    EXPECT_TRUE(g_Account.isHaveCharacter(15));
    ASSERT_TRUE(tickUntil([] { return g_Account.getSelectedCharacter() == 15u; }));
    EXPECT_EQ(s_server->account("e2e-packs")["character"].asUInt(), 15u);
    EXPECT_EQ(testjvm::lastArgs("consume"), "[\"cheese_event_discount\"]");
    EXPECT_EQ(logged("selectchar", 0), 1);
}

TEST_F(OfferE2E, TheRankingsGachaButtonReachesTheClosedGachaBox) {
    connect("e2e-gacha");
    enterLobby();
    lobbytest::closeEntryPopups();
    ASSERT_NE(g_MainmenuLayer, nullptr);
    cWeekRankLayer* ranking = nullptr;
    std::function<void(eng::Node*)> find = [&](eng::Node* n) {
        if (auto* r = dynamic_cast<cWeekRankLayer*>(n)) ranking = r;
        for (eng::Node* c : n->getChildren()) find(c);
    };
    find(g_MainmenuLayer);
    ASSERT_NE(ranking, nullptr);
    g_gacha.setEventShow(true);
    ranking->onGachaShop(nullptr, 0);
    ASSERT_TRUE(tickUntil([] { return top<cPopupOk>() != nullptr; }));
    EXPECT_EQ(top<cPopupOk>()->getText(), VUMPString::Get(586));
    EXPECT_FALSE(g_gacha.isEventShow());
    EXPECT_EQ(logged("gachaInfo", 0), 1);
}
