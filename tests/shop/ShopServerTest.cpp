// The shop against the local game server: coins and lives bought with rubies ("buy"), rubies
// bought at the store and confirmed ("linebalance"), the replies' failures, and the pending
// record that keeps a paid purchase across a lost reply and a restart until it is credited once.
#include "tests/shop/ShopFixture.h"
#include "tests/support/FullStorage.h"
#include "tests/support/LocalServer.h"
#include "tests/support/OwnerPermissions.h"
#include "tests/support/ReplyTarget.h"

#include "Classes/core/NativeEntries.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cPopupOk.h"

#include "engine/network/HttpClient.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <thread>

using namespace shoptest;
using eng::test::ReplyTarget;

namespace {


class ShopServerTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The packet key file is packaged beside Resources/.
        eng::FileUtils::getInstance()->setSearchPaths({m_dir.path(), std::string(ZUNK_SOURCE_DIR) + "/Resources/",
                                                       std::string(ZUNK_BINARY_DIR) + "/resources/"});
        ASSERT_TRUE(m_server.start()) << m_server.lastError();
        g_Config.setBuiltinUrls(m_server.gameUrl(), "", "", "");
        m_target = ReplyTarget::create();
        m_main->addChild(m_target);
        g_ResumeDelegate = new cResumeDelegate();
    }
    void TearDown() override {
        eng::HttpClient::destroyInstance();
        if (g_ResumeDelegate) g_ResumeDelegate->release();
        g_ResumeDelegate = nullptr;
        m_server.stop();
        ShopTest::TearDown();
    }
    // Frames, with a little wall time for the network between them, until pred holds.
    static bool until(const std::function<bool()>& pred, int frames = 1500) {
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            eng::test::stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pred();
    }
    void login(const std::string& usn) {
        cRequest request("login");
        request.put("usn", usn);
        request.put("access-token", m_server.loginToken(usn));
        request.send(m_target, callfuncND_selector(ReplyTarget::onReply), false, nullptr);
        ASSERT_TRUE(until([this] { return !m_target->results.empty(); }));
        ASSERT_EQ(m_target->results.back(), 0);
        cRequest::setSessionId(m_target->details.back()["sessionid"].asString());
        m_target->results.clear();
        m_target->details.clear();
        m_usn = usn;
    }
    Json::Value account() {
        std::string body;
        m_server.control("GET", "account?usn=" + m_usn, "", &body);
        Json::Value v;
        eng::parseJson(body, v);
        return v.isObject() ? v["account"] : Json::Value();
    }
    // Merges members into the player's account; the default account's bonus event is dropped
    // unless the members bring one.
    void setAccount(const std::string& members) {
        ASSERT_EQ(m_server.control("POST", "account", R"({"usn": ")" + m_usn + R"(", "set": {"bonus-event": null}})"),
                  200);
        ASSERT_EQ(m_server.control("POST", "account", R"({"usn": ")" + m_usn + R"(", "set": )" + members + "}"), 200);
    }
    // The logged requests of a command since the test began.
    std::vector<Json::Value> requests(const std::string& cmd) {
        std::vector<Json::Value> out;
        for (const Json::Value& line : m_server.requestLog())
            if (line["cmd"].isString() && line["cmd"].asString() == cmd) out.push_back(line);
        return out;
    }
    // A store record for the product, signed as the stand-in store signs it.
    std::string record(const std::string& order, const std::string& sku) const {
        return R"({"orderId":")" + order + R"(","productId":")" + sku + R"(","purchaseState":0})";
    }
    std::string sign(const std::string& text) const {
        m_dir.write("record.json", text);
        const std::string src = ZUNK_SOURCE_DIR;
        const std::string cmd = "python3 -c \"import sys; sys.path[:0] = ['" + src + "/tools/server', '" + src +
                                "/tools/server/commands']; import purchase; "
                                "print(purchase.sign(open(sys.argv[1], 'rb').read()))\" '" +
                                m_dir.path() + "record.json'";
        std::string out;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[128];
            while (std::fgets(buf, sizeof buf, p)) out += buf;
            pclose(p);
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }
    // The store answers the shop's purchase of the product with a paid, signed record.
    void storeSells(const std::string& order, const std::string& sku) {
        const std::string r = record(order, sku);
        g_Purchase.Notify(&cPurchaseObserver::onBuy, sPurchaseArg(0, 0, r, sign(r)));
    }
    unsigned cash() { return account()["cash"].asUInt(); }
    // The texts of the one-button boxes on the main layer.
    std::vector<std::string> okBoxes() const {
        std::vector<std::string> out;
        for (eng::Node* child : m_main->getChildren())
            if (auto* b = dynamic_cast<cPopupOk*>(child)) out.push_back(b->getText());
        return out;
    }

    eng::test::LocalServer m_server;
    ReplyTarget* m_target = nullptr;
    std::string m_usn;
};

} // namespace

TEST_F(ShopServerTest, CoinsAndLivesAreBoughtWithRubiesAtTheServersPrices) {
    login("shopper");
    setAccount(R"({"cash": 1200, "coin": 0, "life": 1, "lifetime": 0,
                   "bonus-event": {"enddate": 4102444800, "bu?": false, "nbu-coin": 30, "nbu-cash": 0, "nbu-life": 0,
                                   "bu-coin": 0, "bu-cash": 0, "bu-life": 0}})");
    setBonus(30, 0, 0);
    g_Setting.SetEventFirstBuy(true);
    g_Account.SetEventFirstBuy(true);
    popuptest::Recorder changes;
    eng::NotificationCenter::getInstance()->addObserver(&changes, callfuncO_selector(popuptest::Recorder::onNote),
                                                        "changecash", nullptr);
    struct Case {
        int tab;
        const char* button;
        const char* what;
        const char* howmuch;
        const char* hint;
        unsigned cashAfter;
    };
    const Case cases[] = {
        {0, "coinBuy2", "coin", "5500", "You got 7150 coins!", 1150},    // the bonus is the server's to add
        {2, "ballBuy1", "life", "5", "You got 5 hearts!", 1145},
        {2, "m7DayBtn", "lifetime", "7", "Unlimited hearts for 7 days!", 345},
    };
    cShopLayer* shop = open(0);
    eng::test::stepSeconds(0.4f);
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        shop->setTap(c.tab);
        ASSERT_TRUE(tap(shop, c.button));
        ASSERT_TRUE(answer(true));
        ASSERT_TRUE(until([&] { return !hints(m_main).empty(); }));
        EXPECT_EQ(hints(m_main).back(), c.hint);
        std::vector<Json::Value> buys = requests("buy");
        ASSERT_EQ(buys.size(), ++sent);
        const Json::Value& params = buys.back()["params"];
        EXPECT_EQ(params["what"].asString(), c.what);
        EXPECT_EQ(params["howmuch"].asString(), c.howmuch);   // the catalogue amount, never the bonus one
        EXPECT_FALSE(params.isMember("usn"));
        EXPECT_EQ(cash(), c.cashAfter);
        EXPECT_EQ(g_Account.getMilk(), c.cashAfter);
        eng::test::stepSeconds(2.5f);
    }
    EXPECT_EQ(g_Account.getCoin(), 7150u);
    EXPECT_EQ(changes.calls.size(), 3u);
    // Buying lives ended the first-buy offer on both sides.
    EXPECT_FALSE(g_Setting.isEventFirstBuy());
    EXPECT_FALSE(g_Account.isEventFirstBuy());
    EXPECT_GT(g_Account.getLifTime(), 0u);
    eng::NotificationCenter::getInstance()->removeObserver(&changes, "changecash");
}

TEST_F(ShopServerTest, FailedBuyRepliesChangeNothing) {
    login("unlucky");
    setAccount(R"({"cash": 8, "coin": 100})");
    cShopLayer* shop = open(0);
    eng::test::stepSeconds(0.4f);
    // The client believes in more rubies than the server keeps: the server refuses.
    g_Account.setMilk(1000);
    g_Account.setCoin(100);
    ASSERT_TRUE(tap(shop, "coinBuy1"));
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(until([&] { return !hints(m_main).empty(); }));
    EXPECT_EQ(hints(m_main).back(), "not enough rubies");
    EXPECT_EQ(g_Account.getMilk(), 1000u);
    EXPECT_EQ(g_Account.getCoin(), 100u);
    eng::test::stepSeconds(2.5f);

    // A server failure: its message, given the result code.
    m_server.addFault(R"({"kind": "result", "value": 500, "cmd": "buy", "message": "try later"})");
    ASSERT_TRUE(tap(shop, "coinBuy1"));
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(until([&] { return !hints(m_main).empty(); }));
    EXPECT_EQ(hints(m_main).back(), "try later");
    auto* hint = dynamic_cast<cHintLayer*>(m_main->getChildren().back());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getResponseResult(), 500);
    EXPECT_EQ(account()["coin"].asUInt(), 100u);
    eng::test::stepSeconds(2.5f);

    // An expired session goes to the session node: its box over the scene, no hint.
    m_server.addFault(R"({"kind": "result", "value": 99, "cmd": "buy"})");
    ASSERT_TRUE(tap(shop, "coinBuy1"));
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(until([&] { return m_scene->getChildByTag(cResumeDelegate::kTagSessionEndPopup) != nullptr; }));
    EXPECT_TRUE(hints(m_main).empty());
}

TEST_F(ShopServerTest, AStorePurchaseIsCreditedOnceAcrossALostReplyAndARestart) {
    login("buyer");
    setAccount(R"({"cash": 10})");
    cShopLayer* shop = open(1);
    eng::test::stepSeconds(0.4f);
    ASSERT_TRUE(tap(shop, "mCash3"));
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(g_Purchase.getSku(), "ruby_50");

    // The reply is lost: the record is on disk before anything else, and a retry box asks.
    m_server.addFault(R"({"kind": "drop", "cmd": "linebalance"})");
    storeSells("order-1", "ruby_50");
    ASSERT_EQ(cShopPending::load().size(), 1u);
    EXPECT_EQ(cShopPending::load()[0].sku, "ruby_50");
    EXPECT_EQ(cShopPending::load()[0].command, "linebalance");
    ASSERT_TRUE(until([&] { return box() != nullptr; }));
    EXPECT_EQ(boxText(), "Network error.");
    ASSERT_EQ(cShopPending::load().size(), 1u);

    // The retry sends the same record; the server credits it; the record goes.
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(until([&] { return !hints(shop).empty(); }));
    EXPECT_EQ(hints(shop).back(), "50 rubies added.");
    EXPECT_EQ(cash(), 60u);
    EXPECT_EQ(g_Account.getMilk(), 60u);
    EXPECT_TRUE(cShopPending::load().empty());
    std::vector<Json::Value> sent = requests("linebalance");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["params"]["info"], sent[1]["params"]["info"]);
    EXPECT_EQ(sent[1]["params"]["sku"].asString(), "ruby_50");

    // A second purchase whose reply is lost, the retry declined, the app gone.
    m_server.addFault(R"({"kind": "drop", "cmd": "linebalance"})");
    storeSells("order-2", "ruby_100");
    ASSERT_TRUE(until([&] { return box() != nullptr; }));
    ASSERT_TRUE(answer(false));
    cPopupLayer::close(shop);
    eng::test::stepFrames(2);
    g_Purchase.resetForTest();
    ASSERT_EQ(cShopPending::load().size(), 1u);
    EXPECT_EQ(cash(), 60u);

    // The next lobby entry resends it: credited once, shown, the record gone.
    EXPECT_EQ(cShopPending::resendAll(m_main), 1);
    ASSERT_TRUE(until([&] { return cShopPending::load().empty(); }));
    EXPECT_EQ(cash(), 160u);
    EXPECT_EQ(g_Account.getMilk(), 160u);
    EXPECT_EQ(hints(m_main).back(), "100 rubies added.");
    EXPECT_EQ(cShopPending::resendAll(m_main), 0);

    // A resend of a credited order (a credit whose reply was lost) answers 0 and credits nothing.
    const std::string r = record("order-2", "ruby_100");
    cShopPending::send({"linebalance", "ruby_100", r, sign(r)}, m_target, callfuncND_selector(ReplyTarget::onReply),
                       nullptr);
    ASSERT_TRUE(until([&] { return !m_target->results.empty(); }));
    EXPECT_EQ(m_target->results[0], 0);
    EXPECT_EQ(cash(), 160u);
}

TEST_F(ShopServerTest, ForgedOrMismatchedRecordsAreRefusedAndDropped) {
    login("forger");
    setAccount(R"({"cash": 10})");
    cShopLayer* shop = open(1);
    eng::test::stepSeconds(0.4f);
    struct Case {
        std::string data, signature, sku;
        int result;
    };
    const std::string good = record("order-9", "ruby_10");
    const Case cases[] = {
        {R"({"orderId":"order-8","productId":"ruby_300","purchaseState":0})", "00ff", "ruby_300", 403},
        {good, sign(good), "ruby_300", 400},   // signed, but not what the client claims
        {record("order-7", "ruby_unknown"), sign(record("order-7", "ruby_unknown")), "ruby_unknown", 410},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sku);
        m_target->results.clear();
        cShopPending::add({"linebalance", c.sku, c.data, c.signature});
        cShopPending::send({"linebalance", c.sku, c.data, c.signature}, m_target,
                           callfuncND_selector(ReplyTarget::onReply), nullptr);
        ASSERT_TRUE(until([&] { return !m_target->results.empty(); }));
        EXPECT_EQ(m_target->results[0], c.result);
        EXPECT_EQ(cShopPending::outcome(c.result), cShopPending::kRefused);
    }
    // Refused records are dropped by the resend's reply handling too (the next launch: no
    // confirmation of this run is in flight any more).
    ASSERT_EQ(cShopPending::load().size(), 3u);
    cShopPending::resetForTest();
    EXPECT_EQ(cShopPending::resendAll(m_main), 3);
    ASSERT_TRUE(until([&] { return cShopPending::load().empty(); }));
    EXPECT_EQ(cash(), 10u);
    (void)shop;
}

// What reaches the native entry point is written down before anything sees it, with the
// confirmation it needs; a result nobody was there to take goes once, by the lobby's resend.
TEST_F(ShopServerTest, AStoreResultIsWrittenDownOnArrivalAndTheLobbyConfirmsItOnce) {
    login("arrival");
    setAccount(R"({"cash": 10})");
    cShopPending::resetForTest();
    struct Case {
        const char* what;
        const char* sku;
        const char* expectCommand;   // null: no popup said how it confirms
        const char* receiver;
        const char* command;   // as written down ("": chosen when sent)
        const char* fusn;
        const char* sentAs;    // what the resend takes it for
    };
    const Case cases[] = {
        {"a ruby pack after a restart", "ruby_50", nullptr, "", "", "", "linebalance"},
        {"a shop package after a restart", "as_event_package_2", nullptr, "", "", "", "linebalance"},
        {"an offer's product after a restart", "offer_pack_1", nullptr, "", "", "", "purchase"},
        {"a gift the gift popup started", "ruby_10", "purchase", "u-friend", "purchase", "u-friend", "linebalance"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.expectCommand) cShopPending::expect(c.expectCommand, c.sku, c.receiver);
        const std::string r = record("arrival-" + std::to_string(n++), c.sku);
        ASSERT_TRUE(cShopPending::recordArrival(sPurchaseArg(0, 0, r, sign(r))));
        const std::vector<cShopPending::sRecord> records = cShopPending::load();
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back().purchaseData, r);
        EXPECT_EQ(records.back().sku, c.sku);
        EXPECT_EQ(records.back().command, c.command);
        EXPECT_EQ(records.back().giftReceiver, c.fusn);
        EXPECT_EQ(cShopPending::commandFor(c.sku), c.sentAs);
    }
    // Failures and empty records write nothing.
    ASSERT_TRUE(cShopPending::recordArrival(sPurchaseArg(cPurchase::kCancelCode, 1, "", "")));
    ASSERT_TRUE(cShopPending::recordArrival(sPurchaseArg(0, 0, "", "")));
    EXPECT_EQ(cShopPending::load().size(), 4u);
    // One record per order: a popup's record of the same order replaces the first.
    cShopPending::sRecord again = cShopPending::load()[0];
    again.command = "linebalance";
    ASSERT_TRUE(cShopPending::add(again));
    ASSERT_EQ(cShopPending::load().size(), 4u);
    EXPECT_EQ(cShopPending::load().back().purchaseData, again.purchaseData);
    EXPECT_EQ(cShopPending::load().back().command, "linebalance");
    for (const cShopPending::sRecord& rec : cShopPending::load()) cShopPending::remove(rec.purchaseData);

    // The store answers while no popup observes: written down and held.
    const std::string paid = record("arrival-held", "ruby_50");
    const sPurchaseArg arg(0, 0, paid, sign(paid));
    ASSERT_TRUE(cShopPending::recordArrival(arg));
    g_Purchase.Notify(&cPurchaseObserver::onBuy, arg);
    EXPECT_EQ(g_Purchase.getHeldCount(), 1u);
    // The lobby entry sends it and takes it from the facade; a second entry meanwhile sends nothing.
    EXPECT_EQ(cShopPending::resendAll(m_main), 1);
    EXPECT_EQ(g_Purchase.getHeldCount(), 0u);
    EXPECT_TRUE(cShopPending::isInFlight(paid));
    EXPECT_EQ(cShopPending::resendAll(m_main), 0);
    ASSERT_TRUE(until([&] { return cShopPending::load().empty(); }));
    EXPECT_FALSE(cShopPending::isInFlight(paid));
    EXPECT_EQ(cash(), 60u);
    EXPECT_EQ(hints(m_main).size(), 1u);
    EXPECT_EQ(hints(m_main).back(), "50 rubies added.");

    // The same order written down again (the store handed it over once more after a kill): the
    // server credits nothing new, the record goes, and no second credit hint shows.
    eng::test::stepSeconds(3.0f);   // the first hint goes
    ASSERT_TRUE(cShopPending::recordArrival(arg));
    EXPECT_EQ(cShopPending::resendAll(m_main), 1);
    ASSERT_TRUE(until([&] { return cShopPending::load().empty(); }));
    eng::test::stepFrames(5);
    EXPECT_EQ(cash(), 60u);
    EXPECT_TRUE(hints(m_main).empty());
    EXPECT_EQ(requests("linebalance").size(), 2u);
}

// A storage that filled up after the purchase began (the check before it passed): the paid
// purchase is held in memory and the player is told; it goes again as soon as its first
// confirmation has failed, without waiting for any box, until the server has credited it; once
// the storage takes writes again the next resend puts it on disk, where a relaunch finds it.
TEST_F(ShopServerTest, APurchaseTheStorageCannotTakeIsHeldInMemoryAndSentUntilCredited) {
    login("fullstorage");
    setAccount(R"({"cash": 10})");
    cShopLayer* shop = open(1);
    eng::test::stepSeconds(0.4f);
    ASSERT_TRUE(tap(shop, "mCash3"));
    ASSERT_TRUE(answer(true));
    const std::string first = record("order-full-1", "ruby_50"), second = record("order-full-2", "ruby_50");
    const sPurchaseArg paidFirst(0, 0, first, sign(first)), paidSecond(0, 0, second, sign(second));
    const std::string file = m_dir.path() + "store/" + cShopPending::kFileName;

    m_server.addFault(R"({"kind": "status", "value": 500, "cmd": "linebalance"})");
    {
        eng::test::FullStorage full;
        applyNativeBuy(paidFirst);
        EXPECT_FALSE(std::ifstream(file).good());
        ASSERT_EQ(cShopPending::load().size(), 1u);
        EXPECT_EQ(cShopPending::load()[0].purchaseData, first);
        EXPECT_TRUE(cShopPending::hasUnwritten());
        EXPECT_EQ(okBoxes(), std::vector<std::string>({"Storage full."}));
        // The shop's confirmation fails and offers its retry; the held purchase has gone again by
        // itself meanwhile, and the server credits it once: nothing is left to write.
        ASSERT_TRUE(until([&] { return box() != nullptr; }));
        ASSERT_TRUE(until([&] { return cShopPending::load().empty(); }, 6000));
        EXPECT_EQ(requests("linebalance").size(), 2u);
        EXPECT_EQ(cash(), 60u);
        EXPECT_EQ(g_Account.getMilk(), 60u);
        EXPECT_FALSE(cShopPending::hasUnwritten());
        EXPECT_EQ(cShopPending::resendAll(m_main), 0);
        // The retry's Cancel then has nothing left to send.
        ASSERT_TRUE(answer(false));
        eng::test::stepFrames(5);
        EXPECT_EQ(requests("linebalance").size(), 2u);

        // A second one, its confirmation lost and the resend that follows at once lost too: it
        // stays held, and nothing more goes before the next 30 s are up.
        m_server.addFault(R"({"kind": "drop", "cmd": "linebalance", "count": 2})");
        applyNativeBuy(paidSecond);
        ASSERT_TRUE(until([&] { return requests("linebalance").size() == 4u && !cShopPending::isInFlight(second); },
                          6000));
        EXPECT_TRUE(cShopPending::hasUnwritten());
        eng::test::stepSeconds(2.0f);
        EXPECT_EQ(requests("linebalance").size(), 4u);
        ASSERT_TRUE(until([&] { return box() != nullptr; }, 6000));
    }
    // The storage takes writes again: the next resend writes the list before it goes (and is
    // lost too), so the record is on disk for the relaunch, which credits it once.
    m_server.addFault(R"({"kind": "drop", "cmd": "linebalance"})");
    EXPECT_EQ(cShopPending::resendAll(m_main), 1);
    EXPECT_FALSE(cShopPending::hasUnwritten());
    ASSERT_TRUE(until([&] { return !cShopPending::isInFlight(second); }));
    cShopPending::resetForTest();
    ASSERT_EQ(cShopPending::load().size(), 1u);
    EXPECT_EQ(cShopPending::load()[0].purchaseData, second);
    EXPECT_EQ(cShopPending::resendAll(m_main), 1);
    ASSERT_TRUE(until([&] { return cShopPending::load().empty(); }));
    EXPECT_EQ(cash(), 110u);
    EXPECT_FALSE(std::ifstream(file).good());
    EXPECT_EQ(requests("linebalance").size(), 6u);
}

// A pending list that cannot be read or parsed is never written over: it is set aside, the new
// purchase starts a list of its own, and every whole order in the old file goes out once it can
// be read. Each order the server gets is credited once; the record cut in half is never sent.
TEST_F(ShopServerTest, APendingListThatCannotBeReadIsSetAsideAndItsOrdersCreditedOnce) {
    struct Case {
        const char* name;
        bool cut;   // else a whole file that cannot be opened
    };
    const std::string root = m_dir.path() + "store/";
    const std::string file = root + cShopPending::kFileName;
    auto readAll = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    int n = 0;
    for (const Case c : {Case{"a file cut in half", true}, Case{"a file no one may read", false}}) {
        SCOPED_TRACE(c.name);
        login("damaged-" + std::to_string(n));
        setAccount(R"({"cash": 10})");
        cShopPending::resetForTest();
        const std::string tag = std::to_string(n++);
        const std::string older = record("older-" + tag, "ruby_50"), cut = record("cut-" + tag, "ruby_50");
        const std::string fresh = record("fresh-" + tag, "ruby_50");
        const sPurchaseArg paid(0, 0, fresh, sign(fresh));
        std::string bytes = R"([{"command":"linebalance","sku":"ruby_50","info":)" + Json::valueToQuotedString(older.c_str()) +
                            R"(,"signature":")" + sign(older) + R"("})";
        if (c.cut) {
            const std::string second = R"(,{"command":"linebalance","sku":"ruby_50","info":)" +
                                       Json::valueToQuotedString(cut.c_str()) + R"(,"signature":")" + sign(cut) + R"("}])";
            bytes += second.substr(0, second.size() / 2);
        } else {
            bytes += "]";
        }
        m_dir.write("store/" + std::string(cShopPending::kFileName), bytes);
        const std::string aside = root + cShopPending::kKeptPrefix + "1";
        {
            eng::test::OwnerPermissions owner;
            if (!c.cut) {
                if (!owner.active()) GTEST_SKIP() << "file modes cannot be made to hold for this process";
                ASSERT_EQ(::chmod(file.c_str(), 0), 0);
            }
            // A new purchase arrives while the old list is there.
            applyNativeBuy(paid);
            std::vector<std::string> onDisk;
            for (const cShopPending::sRecord& r : cShopPending::load()) onDisk.push_back(r.purchaseData);
            // The half file's whole record has joined the new list; the unreadable one waits.
            EXPECT_EQ(onDisk, c.cut ? std::vector<std::string>({older, fresh}) : std::vector<std::string>({fresh}));
            // The old bytes are kept, unchanged, under a name of their own.
            const std::string kept = c.cut ? root + cShopPending::kSalvagedPrefix + "1" : aside;
            if (!c.cut) {
                ASSERT_EQ(::chmod(aside.c_str(), 0600), 0);
            }
            EXPECT_EQ(readAll(kept), bytes);
            if (!c.cut) {
                ASSERT_EQ(::chmod(aside.c_str(), 0), 0);
            }
            g_Purchase.resetForTest();
            EXPECT_EQ(cShopPending::resendAll(m_main), c.cut ? 2 : 1);
            ASSERT_TRUE(until([&] { return cShopPending::load().empty(); }));
            EXPECT_EQ(cash(), c.cut ? 110u : 60u);
        }
        if (!c.cut) {
            // It can be read now: its order goes at the next look, once.
            ASSERT_EQ(::chmod(aside.c_str(), 0600), 0);
            EXPECT_EQ(cShopPending::resendAll(m_main), 1);
            ASSERT_TRUE(until([&] { return cShopPending::load().empty(); }));
            EXPECT_EQ(cash(), 110u);
            EXPECT_FALSE(std::ifstream(aside).good());
        }
        cShopPending::resetForTest();
        EXPECT_EQ(cShopPending::resendAll(m_main), 0);
        EXPECT_FALSE(std::ifstream(file).good());
        for (const Json::Value& e : requests("linebalance"))
            EXPECT_EQ(e["params"]["info"].asString().find("cut-" + tag), std::string::npos) << "half a record is never sent";
        eng::test::stepSeconds(3.0f);   // the credit hints go
    }
}

// A purchase the storage takes no byte of goes again as soon as its confirmation has failed,
// whatever is open, then every 30 s, until the server has credited it; answering the box about
// it sends it at once too, and the shop's retry of it then sends nothing more. A refusal with a
// code the server may recover from gets the retry box too, with the server's text.
TEST_F(ShopServerTest, APurchaseHeldInMemoryGoesAtOnceThenEvery30sWhateverIsOpen) {
    login("heldbox");
    setAccount(R"({"cash": 10})");
    cShopLayer* shop = open(1);
    eng::test::stepSeconds(0.4f);
    ASSERT_TRUE(tap(shop, "mCash3"));
    ASSERT_TRUE(answer(true));
    const std::string r = record("order-held-1", "ruby_50");
    const sPurchaseArg paid(0, 0, r, sign(r));
    m_server.addFault(R"({"kind": "result", "value": 503, "cmd": "linebalance", "count": 3, "message": "busy"})");
    eng::test::FullStorage full;
    applyNativeBuy(paid);
    EXPECT_EQ(okBoxes(), std::vector<std::string>({"Storage full."}));
    ASSERT_TRUE(until([&] { return box() != nullptr; }, 6000));
    EXPECT_EQ(boxText(), "busy") << "a server failure offers the retry";
    // The shop's confirmation failed; the held purchase went again at once (and failed too).
    ASSERT_TRUE(until([&] { return requests("linebalance").size() == 2u && !cShopPending::isInFlight(r); }, 6000));
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(requests("linebalance").size(), 2u);

    // Answering the storage box sends it at once (and it fails once more).
    cPopupOk* storageBox = nullptr;
    for (eng::Node* child : m_main->getChildren())
        if (auto* b = dynamic_cast<cPopupOk*>(child)) storageBox = b;
    ASSERT_NE(storageBox, nullptr);
    ASSERT_TRUE(tap(storageBox, "mOk"));
    ASSERT_TRUE(until([&] { return requests("linebalance").size() == 3u && !cShopPending::isInFlight(r); }, 6000));
    EXPECT_EQ(cash(), 10u);
    ASSERT_NE(box(), nullptr) << "the retry box still stands";

    // With the retry box open, 30 s later it goes by itself and is credited.
    eng::test::stepSeconds(cShopPending::kHeldResendSeconds - 2.0f);
    EXPECT_EQ(requests("linebalance").size(), 3u);
    ASSERT_TRUE(until([&] { return cShopPending::load().empty(); }, 6000));
    EXPECT_EQ(requests("linebalance").size(), 4u);
    EXPECT_EQ(cash(), 60u);
    EXPECT_FALSE(cShopPending::hasUnwritten());
    // The retry box's OK: the order is credited, nothing more is sent.
    ASSERT_TRUE(answer(true));
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(requests("linebalance").size(), 4u);
    EXPECT_EQ(cash(), 60u);
}
