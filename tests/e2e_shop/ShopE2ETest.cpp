// The shop end to end: the real library in this process, the Java stand-in of the app answering
// the store from a scenario, and the local game server. Rubies are bought at the stand-in store
// and confirmed with "linebalance", coins with rubies through "buy"; a cancelled and a failed
// store purchase; the first-buy notice over the first shop.
#include "tests/e2e_facades/E2EFacades.h"
#include "tests/support/ReplyTarget.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cPurchase.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cEventFirstBuyPopup.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"
#include "Classes/popup/cShopPending.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/base/Json.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace e2efacades;
using eng::test::ReplyTarget;

namespace {

// A file that can't be opened gives an empty string, so a wrong path shows up only where the text
// is parsed or used.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}


// Each test gets its own server, storage directory and scene, but the g_ objects are shared by the
// whole process. SetUp therefore resets them before use and TearDown undoes what a test left in
// them. A test calls login() before it opens the shop, since the session id and the account's
// balances come from that reply.
class ShopE2E : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp skips the test body but not TearDown, which therefore has to
        // cope with a half-built fixture.
        ASSERT_NE(env(), nullptr);
        eng::test::resetEngine();
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(ZUNK_SOURCE_DIR) + "/Resources/", std::string(ZUNK_BINARY_DIR) + "/resources/"});
        // mkdtemp writes the chosen name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/zunk_shop_e2e_XXXXXX";
        m_storage = mkdtemp(pattern) ? std::string(pattern) + "/" : std::string("/tmp/");
        eng::FileUtils::getInstance()->setWritablePath(m_storage);
        g_Config.setLaugauge("en");
        g_Config.initLanguageType();
        g_Config.setResourceDownloadCompleted(true);
        VUMPString::ResetForTest();
        VUMPJniFunHelper::Init(env());
        g_Kakao.resetForTest();
        g_Purchase.resetForTest();
        ASSERT_TRUE(m_server.start()) << m_server.lastError();
        // The server's address is taken after start() has succeeded, and the requests of login()
        // and the shop then go to this server.
        g_Config.setBuiltinUrls(m_server.gameUrl(), "", "", "");
        Json::Value notification;
        ASSERT_TRUE(eng::parseJson(readFile(std::string(ZUNK_SOURCE_DIR) + "/data/server/notification.json"),
                                   notification));
        g_itemdata.load(notification["client-item-script"]);

        m_scene = eng::Scene::create();
        m_main = eng::Layer::create();
        m_main->setName("main");
        m_scene->addChild(m_main);
        eng::Director::getInstance()->runWithScene(m_scene);
        frames(1);
        setCurrentMainLayer(m_main);
        m_target = ReplyTarget::create();
        m_main->addChild(m_target);
        // This reference belongs to the fixture, and TearDown releases it.
        g_ResumeDelegate = new cResumeDelegate();
        drainHostLog();
    }
    void TearDown() override {
        // Cleared before the engine reset, so the global doesn't go on naming a layer of a scene
        // that is being torn down.
        setCurrentMainLayer(nullptr);
        eng::test::resetEngine();
        if (g_ResumeDelegate) g_ResumeDelegate->release();
        g_ResumeDelegate = nullptr;
        g_Kakao.resetForTest();
        g_Purchase.resetForTest();
        g_itemdata.clear();
        cRequest::setSessionId("");
        eng::HttpClient::destroyInstance();
        eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
        // These flags live in globals and would carry over: the first-buy test switches them on,
        // and a later test's shop could then open with the notice over it.
        g_Account.SetEventFirstBuy(false);
        g_Setting.SetEventFirstBuy(false);
        g_Setting.SetFirstShopVisit(false);
        std::system(("rm -rf '" + m_storage + "'").c_str());
    }
    // "login" with the game server, its reply applied to the account as the connect scene does.
    void login(const std::string& usn, const std::string& members) {
        // The account is changed on the server before the request goes out, so that the login
        // reply already carries these members.
        m_server.control("POST", "account", R"({"usn": ")" + usn + R"(", "set": )" + members + "}");
        cRequest request("login");
        request.put("usn", usn);
        Json::Value token;
        eng::parseJson(m_server.get("token?usn=" + usn), token);
        request.put("access-token", token["token"].asString());
        request.send(m_target, callfuncND_selector(ReplyTarget::onReply), false, nullptr);
        ASSERT_TRUE(framesUntil([this] { return !m_target->results.empty(); }));
        ASSERT_EQ(m_target->results.back(), 0);
        // The session id has to be in place before the shop sends its own requests; TearDown
        // empties it again.
        cRequest::setSessionId(m_target->details.back()["sessionid"].asString());
        g_Account.onLogin(m_target->details.back());
        m_usn = usn;
    }
    // Asks the server afresh on each call, so tests can compare it with g_Account, the client's
    // own copy. It needs login() first, which sets m_usn.
    unsigned serverCash() { return m_server.account(m_usn)["cash"].asUInt(); }
    // Looks only at direct children of the main layer and keeps the last match; null when no box
    // is open.
    cPopupOkCancel* box() const {
        cPopupOkCancel* found = nullptr;
        for (eng::Node* child : m_main->getChildren())
            if (auto* b = dynamic_cast<cPopupOkCancel*>(child)) found = b;
        return found;
    }
    // Sends the tap through the touch dispatcher instead of calling a handler. False means a null
    // root, a path that leads nowhere or a tap that wasn't taken.
    bool tap(eng::Node* root, const std::string& path) {
        eng::Node* node = root ? root->findByPath(path) : nullptr;
        return node && eng::Director::getInstance()->getTouchDispatcher()->tapNode(node);
    }
    // The 20 frames after the tap let the box's answer take effect before the test goes on.
    // Without a box it returns false and runs no frames.
    bool answerOk() {
        cPopupOkCancel* b = box();
        if (!b || !tap(b, "mOk")) return false;
        frames(20);
        return true;
    }
    // Reads the hints attached to this parent right now, not a history. A test that waits for a
    // new hint must first let the old one go, or the wait ends at once on the old text.
    std::vector<std::string> hints(eng::Node* parent) const {
        std::vector<std::string> out;
        for (eng::Node* child : parent->getChildren())
            if (auto* h = dynamic_cast<cHintLayer*>(child))
                if (h->getText()) out.push_back(h->getText()->getString());
        return out;
    }
    // Counts log lines by plain text search. The closing quote is part of the pattern, so a longer
    // command that merely starts with the same name isn't counted.
    int logged(const std::string& cmd) {
        int n = 0;
        std::istringstream lines(m_server.get("log"));
        for (std::string line; std::getline(lines, line);)
            if (line.find("\"cmd\": \"" + cmd + "\"") != std::string::npos) ++n;
        return n;
    }
    cShopLayer* openShop(int tab) {
        cShopLayer* shop = cShopLayer::show(m_main, tab, m_main);
        if (shop) m_main->addChild(shop);
        frames(30);   // the enter sequence
        return shop;
    }

    // Raw pointers below are held by the scene graph and are good only until the engine reset in
    // TearDown.
    LocalServer m_server;
    std::string m_storage;
    std::string m_usn;
    eng::Scene* m_scene = nullptr;
    eng::Layer* m_main = nullptr;
    ReplyTarget* m_target = nullptr;
};

} // namespace

// One account's rubies run through all three purchases: 10 + 50 from the store = 60, less 50 for
// 5500 coins = 10, less 5 for 5 lives = 5. Each step builds on the balance before it, so their
// order matters.
TEST_F(ShopE2E, RubiesFromTheStoreAndCoinsFromRubies) {
    loadScenario(readFile(std::string(ZUNK_SOURCE_DIR) + "/host/sessions/store.scenario.json"));
    login("e2e-shopper", R"({"cash": 10, "coin": 0, "bonus-event": null, "firstBuyEvent": false})");
    cShopLayer* shop = openShop(1);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->getBound("mMilk")->isVisible());

    // Rubies: the price box, the store stand-in, "linebalance", the credit.
    ASSERT_TRUE(tap(shop, "mCash3"));
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getText(), "Buy Ruby x50 for 5,500 won?");
    ASSERT_TRUE(answerOk());
    // The credit hint hangs on the shop layer, while the hints for coins, lives and failed store
    // purchases hang on the main layer.
    ASSERT_TRUE(framesUntil([&] { return !hints(shop).empty(); }));
    EXPECT_EQ(callCount("buy"), 1);
    EXPECT_EQ(lastArgs("buy"), "[\"ruby_50\"]");
    EXPECT_EQ(hints(shop).back(), "Rubies added: 50.");
    EXPECT_EQ(serverCash(), 60u);
    EXPECT_EQ(g_Account.getMilk(), 60u);
    EXPECT_EQ(logged("linebalance"), 1);
    EXPECT_EQ(callCount("consume"), 0);   // the shop never consumes
    EXPECT_TRUE(cShopPending::load().empty());

    // Coins with those rubies.
    ASSERT_TRUE(tap(shop, "mCoinTab"));
    ASSERT_TRUE(tap(shop, "coinBuy2"));
    EXPECT_EQ(box()->getText(), "Trade rubies for coins, 50 for 5500?");
    ASSERT_TRUE(answerOk());
    ASSERT_TRUE(framesUntil([&] { return !hints(m_main).empty(); }));
    EXPECT_EQ(hints(m_main).back(), "Coins received: 5500!");
    EXPECT_EQ(serverCash(), 10u);
    EXPECT_EQ(g_Account.getMilk(), 10u);
    EXPECT_EQ(g_Account.getCoin(), 5500u);
    EXPECT_EQ(m_server.account(m_usn)["coin"].asUInt(), 5500u);
    // Otherwise the coin hint would still be there and would satisfy the wait for the lives hint
    // below.
    frames(180);   // the toast goes

    // Lives with the rest: the request body, the hint, both balances.
    const unsigned lives = m_server.account(m_usn)["life"].asUInt();
    ASSERT_TRUE(tap(shop, "mBallTab"));
    ASSERT_TRUE(tap(shop, "ballBuy1"));
    EXPECT_EQ(box()->getText(), "Trade rubies for hearts, 5 for 5?");
    ASSERT_TRUE(answerOk());
    ASSERT_TRUE(framesUntil([&] { return !hints(m_main).empty(); }));
    EXPECT_EQ(hints(m_main).back(), "Hearts received: 5!");
    std::istringstream log(m_server.get("log"));
    std::string lastBuy;
    // The coin purchase logged a "buy" too; overwriting on each match leaves the latest one, the
    // lives request.
    for (std::string line; std::getline(log, line);)
        if (line.find("\"cmd\": \"buy\"") != std::string::npos) lastBuy = line;
    Json::Value request;
    ASSERT_TRUE(eng::parseJson(lastBuy, request));
    EXPECT_EQ(request["params"]["what"].asString(), "life");
    EXPECT_EQ(request["params"]["howmuch"].asString(), "5");
    EXPECT_EQ(serverCash(), 5u);
    EXPECT_EQ(g_Account.getMilk(), 5u);
    EXPECT_EQ(m_server.account(m_usn)["life"].asUInt(), lives + 5);
    EXPECT_EQ(g_Account.getBall(), lives + 5);
}

TEST_F(ShopE2E, CancelledAndFailedStorePurchasesCreditNothing) {
    login("e2e-unlucky", R"({"cash": 10, "bonus-event": null, "firstBuyEvent": false})");
    struct Case {
        const char* answer;
        const char* hint;
    };
    // The hint depends on both numbers of the answer: 3 gives three different outcomes with 0, 1
    // and 7, and 1 gives different texts with 524296 and 3. The first number is also the one shown
    // in brackets.
    const Case cases[] = {
        {R"([524296, 1, "", ""])", "The purchase was cancelled."},
        {R"([3, 0, "", ""])", "The purchase failed (3)."},
        {R"([3, 1, "", ""])", "The store could not complete the purchase (3)."},
        {R"([3, 7, "", ""])", ""},   // another status: the player's own cancel, nothing shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        // Each case loads its own store answer. The check for exactly one "buy" in every pass
        // relies on the call count starting over here.
        loadScenario(std::string(R"({"answers": {"buy": [{"native": "onBuy", "after": 2, "args": )") + c.answer +
                     "}]}}");
        cShopLayer* shop = openShop(1);
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(tap(shop, "mCash1"));
        ASSERT_TRUE(answerOk());
        EXPECT_EQ(callCount("buy"), 1);
        if (!*c.hint) {
            // Here the wait is meant to run out: 120 frames must pass without any hint.
            EXPECT_FALSE(framesUntil([&] { return !hints(m_main).empty(); }, 120));
            cPopupLayer::close(shop);
            continue;
        }
        ASSERT_TRUE(framesUntil([&] { return !hints(m_main).empty(); }, 120));
        EXPECT_EQ(hints(m_main).back(), c.hint);
        EXPECT_TRUE(hints(shop).empty());
        cPopupLayer::close(shop);
        // A toast left over would be taken for the next case's hint, and would break the last
        // case, which expects none.
        frames(180);   // the toast goes
    }
    // Checked once for all four cases together: nothing went to the server for confirmation, the
    // rubies are untouched and no record waits for a resend.
    EXPECT_EQ(logged("linebalance"), 0);
    EXPECT_EQ(serverCash(), 10u);
    EXPECT_TRUE(cShopPending::load().empty());
}

TEST_F(ShopE2E, TheFirstBuyNoticeOpensOverTheFirstShopOfALogin) {
    loadScenario("{}");
    // Set before login, as the checks below expect both this flag and the account's own
    // firstBuyEvent to be on when the shop opens.
    g_Setting.SetEventFirstBuy(true);
    login("e2e-newcomer", R"({"cash": 10, "firstBuyEvent": true})");
    EXPECT_TRUE(g_Account.isEventFirstBuy());
    EXPECT_TRUE(g_Setting.isFirstShopVisit());   // the login reply set it
    cShopLayer* shop = openShop(0);
    ASSERT_NE(shop, nullptr);
    // Counts every notice instead of stopping at the first, so one opened twice fails the test.
    int notices = 0;
    for (eng::Node* child : m_main->getChildren())
        if (dynamic_cast<cEventFirstBuyPopup*>(child)) ++notices;
    EXPECT_EQ(notices, 1);
    // Opening the shop has used up the first visit that the login reply had set.
    EXPECT_FALSE(g_Setting.isFirstShopVisit());
}
