// The purchase facade: results to the last attached observer, held results for a purchase
// that arrives with nobody listening, the cancel code, and the "purchase" request.
#include "tests/facades/FacadesFixture.h"

#include "engine/director/Director.h"
#include "engine/node/Layer.h"

#include <json/json.h>

using facadetest::FacadesTest;

namespace {

// Logs each result as "name:buy:code:data" or "name:consume:code". Consumptions carry no data in
// the log, and the hook runs for purchases only.
class Shop : public cPurchaseObserver {
public:
    explicit Shop(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void onBuy(const sPurchaseArg& a) override {
        m_log->push_back(m_name + ":buy:" + std::to_string(a.resultCode) + ":" + a.purchaseData);
        // Runs after the entry is logged, so a shop that detaches itself here still shows the
        // result it was given.
        if (during) during();
    }
    void onConsume(const sPurchaseArg& a) override {
        m_log->push_back(m_name + ":consume:" + std::to_string(a.resultCode));
    }
    std::function<void()> during;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

using Log = std::vector<std::string>;

// A successful result has code 0. The signature is built from the data, so paid("rec") carries
// "sig-rec" and a test can tell which purchase a signature came from.
sPurchaseArg paid(const std::string& data) { return sPurchaseArg(0, 0, data, "sig-" + data); }

class PurchaseTest : public FacadesTest {
protected:
    // The base set-up must come first. The scene then runs for one frame, so the tests have a
    // running scene to hold overlays.
    void SetUp() override {
        FacadesTest::SetUp();
        m_scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(1);
    }
    // Decodes the body of the i-th sent request and parses it as JSON. A missing request makes
    // at() throw, which fails the test instead of reading past the end.
    Json::Value sentParams(size_t i) const {
        Json::Value v;
        Json::CharReaderBuilder b;
        std::string errors;
        const std::string plain = plainOf(m_sent.at(i).body);
        // newCharReader hands over ownership, so the reader goes straight into a unique_ptr.
        std::unique_ptr<Json::CharReader> r(b.newCharReader());
        r->parse(plain.data(), plain.data() + plain.size(), &v, &errors);
        return v;
    }
    eng::Scene* m_scene = nullptr;
};

} // namespace

TEST_F(PurchaseTest, ResultsReachOnlyTheLastAttachedObserver) {
    Log log;
    Shop a(&log, "A"), b(&log, "B");
    g_Purchase.attachObserver(&a);
    g_Purchase.attachObserver(&b);
    g_Purchase.attachObserver(&a);   // already there: B stays last
    g_Purchase.Notify(&cPurchaseObserver::onBuy, paid("p1"));
    g_Purchase.onConsume(sPurchaseArg(3, 1, "", ""));
    EXPECT_EQ(log, (Log{"B:buy:0:p1", "B:consume:3"}));
    g_Purchase.dettachObserver(&b);
    EXPECT_FALSE(g_Purchase.IsObserver(&b));
    // With B detached, A becomes the last observer and gets the next result. The data is empty, so
    // the entry ends in a bare colon.
    g_Purchase.Notify(&cPurchaseObserver::onBuy, sPurchaseArg(524296, 0, "", ""));
    EXPECT_EQ(log.back(), "A:buy:524296:");
    // Of the three codes tried, 524296 alone counts as a cancel. Another failure such as 1 must
    // not be taken for one, nor must success, 0.
    EXPECT_TRUE(cPurchase::isCancel(true, 524296));
    EXPECT_FALSE(cPurchase::isCancel(true, 1));
    EXPECT_FALSE(cPurchase::isCancel(true, 0));
}

TEST_F(PurchaseTest, APaidResultWithNoObserverIsHeldAndConfirmedByTheNextOne) {
    Log log;
    g_Purchase.Notify(&cPurchaseObserver::onBuy, paid("p1"));
    g_Purchase.Notify(&cPurchaseObserver::onBuy, sPurchaseArg(524296, 0, "", ""));   // failures are dropped
    g_Purchase.onConsume(sPurchaseArg(0, 0, "c", ""));                             // so are consumptions
    g_Purchase.Notify(&cPurchaseObserver::onBuy, paid("p2"));
    // Four results came in with nobody listening. The two paid ones are kept in their order of
    // arrival; the failure and the consumption are not.
    EXPECT_EQ(g_Purchase.getHeldCount(), 2u);

    Shop shop(&log, "S");
    g_Purchase.attachObserver(&shop);
    EXPECT_TRUE(log.empty());   // never from inside the attach call
    eng::test::stepFrames(1);
    EXPECT_EQ(log, (Log{"S:buy:0:p1", "S:buy:0:p2"}));
    EXPECT_EQ(g_Purchase.getHeldCount(), 0u);
    eng::test::stepFrames(2);
    EXPECT_EQ(log.size(), 2u);   // delivered once
}

TEST_F(PurchaseTest, HeldResultsWaitWhenTheObserverLeavesBeforeTheNextFrame) {
    Log log;
    g_Purchase.Notify(&cPurchaseObserver::onBuy, paid("p1"));
    g_Purchase.Notify(&cPurchaseObserver::onBuy, paid("p2"));
    Shop early(&log, "E"), late(&log, "L");
    g_Purchase.attachObserver(&early);
    // The attach has already found held results to deliver, but by the next frame the observer is
    // gone. The delivery must look for an observer at that time and keep both results when there
    // is none.
    g_Purchase.dettachObserver(&early);
    eng::test::stepFrames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(g_Purchase.getHeldCount(), 2u);

    // The first confirmation closes its popup; the second result waits for the next screen.
    late.during = [&late]() { g_Purchase.dettachObserver(&late); };
    g_Purchase.attachObserver(&late);
    eng::test::stepFrames(1);
    EXPECT_EQ(log, (Log{"L:buy:0:p1"}));
    EXPECT_EQ(g_Purchase.getHeldCount(), 1u);
    late.during = nullptr;
    // Attaching again starts a new delivery for what is still held, so p2 follows one frame later
    // and p1 is not repeated.
    g_Purchase.attachObserver(&late);
    eng::test::stepFrames(1);
    EXPECT_EQ(log, (Log{"L:buy:0:p1", "L:buy:0:p2"}));
}

TEST_F(PurchaseTest, BuyRecordsTheProductAndCoversTheScreenUntilTheAnswer) {
    cResumeDelegate* node = new cResumeDelegate();
    // The test sets the global itself, since buy finds the session node through it to put up the
    // waiting overlay.
    g_ResumeDelegate = node;
    g_Purchase.buy("ruby_10", nullptr, "unused");
    EXPECT_EQ(g_Purchase.getSku(), "ruby_10");
    EXPECT_NE(m_scene->getChildByTag(cResumeDelegate::kTagRequesting), nullptr);
    node->removeRequesting();   // what the store's answer does first
    EXPECT_EQ(m_scene->getChildByTag(cResumeDelegate::kTagRequesting), nullptr);
    // The global is cleared before the node is released, so the next buy cannot follow a pointer
    // to a destroyed node.
    g_ResumeDelegate = nullptr;
    node->release();
    g_Purchase.buy("coin_1");   // without the session node: no overlay, no crash
    // The product is still the earlier one: without the session node, buy stops before it records
    // "coin_1".
    EXPECT_EQ(g_Purchase.getSku(), "ruby_10");
}

TEST_F(PurchaseTest, PurchaseRequestCarriesTheRecordAndSignature) {
    eng::Layer* target = eng::Layer::create();
    m_scene->addChild(target);
    cRequest::setSessionId("s-1");
    // An empty friend id and a false flag leave "fusn" and "special" out of the request
    // altogether, instead of sending them empty. The second call sets both and must send both.
    g_Purchase.requestBuyResult(paid("rec"), target, nullptr, "", false);
    g_Purchase.requestBuyResult(paid("gift"), target, nullptr, "friend-7", true);
    ASSERT_EQ(m_sent.size(), 2u);
    EXPECT_NE(m_sent[0].url.find("purchase"), std::string::npos);
    Json::Value first = sentParams(0);
    EXPECT_EQ(first["info"].asString(), "rec");
    EXPECT_EQ(first["signature"].asString(), "sig-rec");
    EXPECT_EQ(first["bsid"].asString(), "s-1");
    EXPECT_TRUE(first.isMember("line-version"));
    EXPECT_FALSE(first.isMember("fusn"));
    EXPECT_FALSE(first.isMember("special"));
    Json::Value second = sentParams(1);
    EXPECT_EQ(second["fusn"].asString(), "friend-7");
    EXPECT_EQ(second["special"].asString(), "1");
    EXPECT_NE(target->getChildByTag(cRequestingLayer::kTag), nullptr);   // the request's overlay
}
