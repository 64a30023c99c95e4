// The purchase offers end to end: the real library in this process with the Java stand-in of
// the app (its store signs what it sells) and the local game server. After a round the lobby
// queues the offers the account calls for; a server offer's character and a discounted pack are
// bought at the store stand-in and confirmed with "purchase", consumed, and the new character
// selected; the ranking's gacha button reaches the closed-gacha box.
#include "tests/e2e_gamegrid/LobbyE2EFixture.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cPurchase.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/layer/cWeekRankLayer.h"
#include "Classes/popup/cEventPurchaseInductionLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopPending.h"
#include "Classes/rouletteGacha/cGachaData.h"

#include "engine/touch/TouchDispatcher.h"

#include <filesystem>
#include <fstream>

namespace {

using Layer = cEventPurchaseInductionLayer;

class OfferE2E : public lobbye2e::LobbyE2E {
protected:
    void SetUp() override {
        LobbyE2E::SetUp();
        testjvm::bindGameNatives();   // the store's answers come back through the natives
        char pattern[] = "/tmp/zunk_offer_e2e_XXXXXX";
        m_storage = mkdtemp(pattern) ? std::string(pattern) + "/" : std::string("/tmp/");
        eng::FileUtils::getInstance()->setWritablePath(m_storage);
        cFileUtil::SetStorePath(m_storage);
        g_Setting = cSetting();
        g_Purchase.resetForTest();
        g_gacha.clear();
        testjvm::loadScenario(R"({"hasToken": true, "language": "en"})");
        m_session = new cResumeDelegate();
        g_ResumeDelegate = m_session;
    }
    void TearDown() override {
        g_ResumeDelegate = nullptr;
        m_session->release();
        g_Purchase.resetForTest();
        g_gacha.clear();
        g_Setting = cSetting();
        cFileUtil::SetStorePath("");
        LobbyE2E::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(m_storage, ec);
    }
    void setAccount(const std::string& usn, const std::string& members) {
        ASSERT_EQ(s_server->control("POST", "account", R"({"usn": ")" + usn + R"(", "set": )" + members + "}"), 200);
    }
    // Frames with the app's store answering on its own frame clock, until done holds (at most
    // 20 s of waiting for the network).
    template <class F>
    bool tickUntil(F done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            testjvm::callVoid("com/quill/host/Scenario", "tick", "()V", nullptr);
            eng::HttpClient::getInstance()->waitForIdle(20);
            eng::test::stepFrames(1);
        }
        return done();
    }
    // One round of game 1 as the round shell plays it: "startgame", then "gameover".
    void playRound() {
        lobbye2e::Receiver* receiver = lobbye2e::Receiver::create();
        eng::Director::getInstance()->getRunningScene()->addChild(receiver);
        cRequest start("startgame");
        start.put("game", 1);
        const Json::Value started = exchange(start, receiver);
        g_Account.onGameStart(started);
        cRequest over("gameover");
        over.put("game", 1);
        over.put("score", 1500);
        over.put("gamekey", started["gamekey"].asString());
        const Json::Value ended = exchange(over, receiver);
        g_Account.onGameOverPre(ended, 1);
        g_Account.onGameOver(ended, 1);
    }
    // The lobby scene.
    void enterLobby() {
        eng::Director::getInstance()->replaceScene(cMainmenuScene::create(0));
        eng::test::stepFrames(2);
    }
    // Closes entry popups until an offer shows (returned) or the queue is empty (nullptr).
    static Layer* nextOffer() {
        for (int i = 0; i < 30; ++i) {
            eng::test::stepSeconds(0.3f);
            cPopupLayer* p = lobbytest::shownEntryPopup();
            if (!p) return nullptr;
            if (auto* offer = dynamic_cast<Layer*>(p)) return offer;
            cPopupLayer::close(p);
        }
        return nullptr;
    }
    template <class T>
    static T* top() {
        T* found = nullptr;
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (auto* b = dynamic_cast<T*>(child)) found = b;
        return found;
    }
    static bool tap(eng::Node* root, const char* path) {
        eng::Node* node = root ? root->findByPath(path) : nullptr;
        return node && eng::Director::getInstance()->getTouchDispatcher()->tapNode(node);
    }
    // Waits for the box of the type, then presses its OK.
    template <class T>
    bool pressOk() {
        if (!tickUntil([] { return top<T>() != nullptr; })) return false;
        eng::test::stepSeconds(0.3f);
        if (!tap(top<T>(), "mOk")) return false;
        eng::test::stepSeconds(0.4f);
        return true;
    }
    int logged(const std::string& cmd, int result) {
        int n = 0;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == cmd && e["result"] == result) ++n;
        return n;
    }

    std::string m_storage;
    cResumeDelegate* m_session = nullptr;
};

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
    EXPECT_EQ(top<cPopupOk>()->getText(), "55 rubies have been added.");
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
