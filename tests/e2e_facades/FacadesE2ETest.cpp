// The facades against the Java stand-in of the app and the local game server: platform answers
// through real JNI, the resume table, "refresh" and the session-end box, and store purchases
// confirmed (once) with the server.
#include "tests/e2e_facades/E2EFacades.h"

#include "engine/base/Json.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cPurchase.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/popup/cPopupOk.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/ReplyTarget.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace e2efacades;

namespace {

// A file that can't be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns the text of the session file, not its path, ready for loadScenario().
std::string session(const std::string& name) {
    return readFile(std::string(ZUNK_SOURCE_DIR) + "/host/sessions/" + name);
}

// The scene a restart leads to in these tests. It is told from the lobby by getClassName(), and
// create() hands it out autoreleased, so the caller owns no reference.
class TitleScene : public eng::Scene {
public:
    static TitleScene* create() {
        auto* s = new TitleScene();
        s->init();
        s->autorelease();
        return s;
    }
    const char* getClassName() const override { return "TitleScene"; }
};

using eng::test::ReplyTarget;

// A shop popup as the shop will write one: confirms every paid purchase with the server.
class ShopObserver : public cPurchaseObserver {
public:
    explicit ShopObserver(ReplyTarget* target) : m_target(target) {}
    // Every result is recorded before its code is looked at, so a test can also see a cancelled
    // purchase; only code 0 goes on to the server, whose reply lands in m_target.
    void onBuy(const sPurchaseArg& arg) override {
        args.push_back(arg);
        if (arg.resultCode == 0)
            g_Purchase.requestBuyResult(arg, m_target, callfuncND_selector(ReplyTarget::onReply), "", false);
    }
    // Kept so that a test can send the same record to the server again.
    std::vector<sPurchaseArg> args;

private:
    ReplyTarget* m_target;
};

// Writes each platform answer down as name and type, such as "login:0", and for a resume the
// status too, so one vector comparison checks which answers came, with what result and in what
// order.
class Recorder : public cKakaoObserver {
public:
    void onLogin(const sKakaoArg& a) override { seen.push_back("login:" + std::to_string(a.type)); }
    void onLocalUser(const sKakaoArg& a) override { seen.push_back("localuser:" + std::to_string(a.type)); }
    void onFriends(const sKakaoArg& a) override { seen.push_back("friends:" + std::to_string(a.type)); }
    void onLogout(const sKakaoArg& a) override { seen.push_back("logout:" + std::to_string(a.type)); }
    void onMessage(const sKakaoArg& a) override { seen.push_back("message:" + std::to_string(a.type)); }
    void onResume(const sKakaoArg& a) override {
        seen.push_back("resume:" + std::to_string(a.type) + ":" + std::to_string(a.kakaoStatus));
    }
    std::vector<std::string> seen;
};

// Each test gets its own local server, a running lobby scene and a new resume delegate. The
// facades, their links and the login state are process-wide, so SetUp and TearDown both reset
// them; a new piece of global state used here needs the same care.
class FacadesE2E : public ::testing::Test {
protected:
    void SetUp() override {
        // This also binds the native methods, which has to happen before the Java side can deliver
        // an answer.
        ASSERT_NE(env(), nullptr);
        eng::test::resetEngine();
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(ZUNK_SOURCE_DIR) + "/Resources/", std::string(ZUNK_BINARY_DIR) + "/resources/"});
        g_Config.setLaugauge("en");
        g_Config.initLanguageType();
        g_Config.setResourceDownloadCompleted(true);
        VUMPString::ResetForTest();
        VUMPJniFunHelper::Init(env());
        g_Kakao.resetForTest();
        g_Purchase.resetForTest();
        // The links go back to their defaults first, then only the title factory is set, so a
        // restart builds the small TitleScene above.
        cResumeDelegate::links() = cResumeDelegate::Links();
        cResumeDelegate::links().createTitleScene = [] { return TitleScene::create(); };
        // The server has to be running before its address is handed to g_Config in the next step.
        ASSERT_TRUE(m_server.start()) << m_server.lastError();
        g_Config.setBuiltinUrls(m_server.gameUrl(), "", "", "");
        m_scene = eng::Scene::create();
        m_scene->setName("lobby");
        eng::Director::getInstance()->runWithScene(m_scene);
        frames(1);
        m_target = ReplyTarget::create();
        m_scene->addChild(m_target);
        // The fixture holds the reference made by new; TearDown releases it.
        g_ResumeDelegate = new cResumeDelegate();
        // Throws away what set-up logged, so a test that reads the host log sees its own calls.
        drainHostLog();
    }
    void TearDown() override {
        eng::test::resetEngine();
        // The pointer can be null: TearDown also runs when an assertion stopped SetUp before the
        // delegate was made.
        if (g_ResumeDelegate) g_ResumeDelegate->release();
        g_ResumeDelegate = nullptr;
        g_Kakao.resetForTest();
        g_Purchase.resetForTest();
        cResumeDelegate::links() = cResumeDelegate::Links();
        // The login flag and session id outlive the fixture, and without this the next test would
        // begin logged in.
        g_Account.setLogin(false);
        cRequest::setSessionId("");
        eng::HttpClient::destroyInstance();
        eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
    }
    eng::Scene* running() const { return eng::Director::getInstance()->getRunningScene(); }
    // "login" with the game server, as the connect scene does, so "refresh" and "purchase" run.
    void serverLogin(const std::string& usn) {
        // The token is asked of the server for the same usn, then "login" goes through the
        // ordinary request path. Failed assertions end only this helper.
        cRequest request("login");
        request.put("usn", usn);
        request.put("access-token", m_server.loginToken(usn));
        request.send(m_target, callfuncND_selector(ReplyTarget::onReply), false, nullptr);
        ASSERT_TRUE(framesUntil([this] { return !m_target->results.empty(); }));
        ASSERT_EQ(m_target->results.back(), 0);
        // Later requests run under the session id from this reply, so it is stored before the
        // account counts as logged in.
        cRequest::setSessionId(m_target->details.back()["sessionid"].asString());
        g_Account.setLogin(true);
        // The login reply is dropped so that tests can wait for "results not empty" and index from
        // 0, meaning their own replies.
        m_target->results.clear();
        m_target->details.clear();
    }

    LocalServer m_server;
    eng::Scene* m_scene = nullptr;
    // Owned by m_scene as its child; the fixture keeps no reference of its own.
    ReplyTarget* m_target = nullptr;
};

} // namespace

TEST_F(FacadesE2E, LoginLocalUserAndFriendsComeFromTheAppThroughJni) {
    loadScenario(session("friends.scenario.json"));
    Recorder rec;
    g_Kakao.attachObserver(&rec);
    g_Kakao.login();
    g_Kakao.localuser();
    g_Kakao.friends();
    // Checked before a frame has run, so it doesn't depend on the login answer having been
    // delivered.
    EXPECT_TRUE(g_Kakao.hasTocken());
    // Answers are handed over by the tick inside frames(), so the observer's list is filled here
    // and not by the three calls above.
    frames(3);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"login:0", "localuser:0", "friends:0"}));

    const sLocalUser& me = g_Kakao.getLocalUser();
    EXPECT_EQ(me.userId, "u-local");
    // The last four bytes are one character, which Java holds as a surrogate pair. JNI's modified
    // UTF-8 would turn it into six bytes, so equality shows that the text was converted to
    // standard UTF-8.
    EXPECT_EQ(me.nickname, "Player \xF0\x9F\x8C\x9F");   // a character outside the BMP survives
    EXPECT_EQ(me.mid, "m-0001");
    EXPECT_EQ(me.imageFile, "u-local.png");
    // An ASSERT, because the next line reads index 1.
    ASSERT_EQ(g_Kakao.getFriends().size(), 2u);
    EXPECT_EQ(g_Kakao.getFriends()[1]->userId, "u-ren");
    EXPECT_TRUE(g_Kakao.isMessageBlock("u-ren"));
    ASSERT_EQ(g_Kakao.getAppFriendSize(), 3);
    EXPECT_EQ(g_Kakao.getAppFriend("u-bo")->imageFile, "u-bo.jpg");
    // An app friend's id goes into the picture's file name, as u-bo gives u-bo.jpg. This id
    // contains a slash, and the name made for it must have none, or it would point into another
    // directory.
    const std::string odd = g_Kakao.getAppFriend("../u-odd")->imageFile;
    EXPECT_EQ(odd.find('/'), std::string::npos);
    EXPECT_EQ(odd.size(), 36u);

    // The message popup: the friend's platform nickname goes to the app; the answer reaches
    // the sender attached last.
    Recorder sender;
    g_Kakao.attachObserver(&sender);
    g_Kakao.messageCurPopup("u-kai", "Play with me", " now");
    frames(3);
    EXPECT_EQ(sender.seen, (std::vector<std::string>{"message:0"}));
    // Still the three answers from before: the first observer was attached all along but got no
    // message answer.
    EXPECT_EQ(rec.seen.size(), 3u);
    Json::Value args;
    eng::parseJson(lastArgs("messageCurPopup"), args);
    // Four arguments arrive from three: the id was replaced by the nickname, and the last one is
    // the message and its ending joined, "Play with me" + " now".
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(args[0].asString(), "Kai (school)");
    EXPECT_EQ(args[1].asString(), "Play with me");
    EXPECT_EQ(args[3].asString(), "Play with me now");

    std::string url;
    g_Kakao.openTerms(true);
    eng::parseJson(lastArgs("openTerms"), args);
    EXPECT_EQ(args[0].asInt(), 1);
    EXPECT_FALSE(g_Kakao.getGameServerUrl(url));   // the scenario names no server

    // The host log gives each Java call its arguments; what the platform answered (the
    // player's profile, the token) never goes in.
    bool messageLogged = false;
    for (const std::string& line : drainHostLog()) {
        EXPECT_EQ(line.find("Player"), std::string::npos) << line;
        EXPECT_EQ(line.find("m-0001"), std::string::npos) << line;
        EXPECT_EQ(line.find("zlt1."), std::string::npos) << line;
        // The raw string needs its own delimiter x because the expected text contains a bracket
        // followed by a quote, which would end a plain one.
        if (line.find("\"messageCurPopup\"") != std::string::npos)
            messageLogged = line.find(R"x("args":["Kai (school)","Play with me")x") != std::string::npos;
    }
    EXPECT_TRUE(messageLogged);
    // Both recorders are local variables, so they are detached before they go out of scope.
    g_Kakao.dettachObserver(&sender);
    g_Kakao.dettachObserver(&rec);
}

// One scenario answers seven resumes in turn, and the numbers in the comments below count those
// answers. Adding or removing a resume() call shifts every later step.
TEST_F(FacadesE2E, ResumeAnswersOfTheAppFollowTheTable) {
    loadScenario(session("resume.scenario.json"));
    serverLogin("resumer");
    // The balances are changed after the login, so the values checked below can only have come
    // with "refresh".
    m_server.control("POST", "account", R"({"usn": "resumer", "set": {"coin": 4321, "cash": 55}})");
    int changecash = 0;
    // A notification target has to be an eng::Ref; this one just counts how often "changecash" was
    // posted.
    struct Note : eng::Ref {
        int* n;
        void on(eng::Ref*) { ++*n; }
    };
    Note* note = new Note();
    note->n = &changecash;
    eng::NotificationCenter::getInstance()->addObserver(note, callfuncO_selector(Note::on), "changecash", nullptr);

    // 1: success -> "refresh" -> the balances of the server.
    g_ResumeDelegate->resume();
    ASSERT_TRUE(framesUntil([&] { return changecash == 1; }));
    EXPECT_EQ(callCount("resume"), 1);
    EXPECT_EQ(g_Account.getCoin(), 4321u);
    EXPECT_EQ(g_Account.getMilk(), 55u);
    EXPECT_EQ(g_ResumeDelegate->getParent(), nullptr);

    // 2: 12289 is ignored.
    g_ResumeDelegate->resume();
    g_ResumeDelegate->resume();   // twice quickly: asked once
    frames(6);
    // Two, not three: one from step 1 and one for the two calls just made.
    EXPECT_EQ(callCount("resume"), 2);
    EXPECT_EQ(running(), m_scene);
    EXPECT_FALSE(g_ResumeDelegate->isResumeRequested());

    // 3 to 5: 8196, 8197, 8198 log out and restart at the title.
    for (int k = 3; k <= 5; ++k) {
        // Taken anew in each turn, since the previous turn has already replaced the scene; the
        // log-out count is likewise compared with its value before this resume.
        eng::Scene* before = running();
        const int logouts = callCount("logout");
        if (k > 3) {
            g_Kakao.login();   // the logout dropped the platform's token
            frames(3);
        }
        g_ResumeDelegate->resume();
        frames(6);
        EXPECT_EQ(callCount("logout"), logouts + 1) << k;
        EXPECT_NE(running(), before) << k;
        EXPECT_STREQ(running()->getClassName(), "TitleScene") << k;
    }

    // 6: another error: the retry box; its OK asks again, and 7 (the platform's sign-out
    // notice) removes the waiting overlay and counts as a failed resume.
    g_Kakao.login();
    frames(3);
    // The log-outs before must not have left a box up, or the one found below might not belong to
    // answer 6.
    EXPECT_FALSE(g_ResumeDelegate->isPopup());
    g_ResumeDelegate->resume();
    frames(6);
    eng::Node* box = running()->getChildByTag(cResumeDelegate::kTagResumePopup);
    ASSERT_NE(box, nullptr);
    eng::Node* ok = box->findByPath("mOk");
    ASSERT_NE(ok, nullptr);
    // The tap goes through the touch dispatcher, so it also shows that the button can be reached
    // under the finger.
    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(ok));
    frames(20);
    // One for the success, one for the doubled call, three for the log-outs, one for the error and
    // one asked by the box's OK make seven.
    EXPECT_EQ(callCount("resume"), 7);
    EXPECT_EQ(running()->getChildByTag(cResumeDelegate::kTagRequesting), nullptr);
    EXPECT_STREQ(running()->getClassName(), "TitleScene");   // 8197 again
    // The observer is taken out before the note loses the reference made by new, so the centre
    // isn't left with a target that is gone.
    eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
    note->release();
}

TEST_F(FacadesE2E, TwoExpiredRefreshRepliesShowOneSessionEndBox) {
    loadScenario(R"({"hasToken": true})");   // every resume succeeds
    serverLogin("expiring");
    // The next two "refresh" commands are answered with result 99, one for each resume below.
    m_server.control("POST", "fault", R"({"kind": "result", "value": 99, "count": 2, "cmd": "refresh"})");
    g_ResumeDelegate->resume();
    ASSERT_TRUE(framesUntil([&] { return running()->getChildByTag(cResumeDelegate::kTagSessionEndPopup); }));
    // The second expired reply finds the box up. The node runs under it: popups never pause it.
    g_ResumeDelegate->resume();
    // The fault's "value" disappears from the server's answer once both uses are spent, which
    // tells that the second refresh has reached the server.
    ASSERT_TRUE(framesUntil([&] { return m_server.get("fault").find("\"value\"") == std::string::npos; }));
    // The server being done doesn't mean the reply has been handled here; these frames let it
    // arrive before the boxes are counted.
    frames(10);
    EXPECT_EQ(callCount("resume"), 2);
    int boxes = 0;
    // getChildByTag gives a single node and would hide a second box, so the children are counted
    // one by one.
    for (eng::Node* c : running()->getChildren())
        if (c->getTag() == cResumeDelegate::kTagSessionEndPopup) ++boxes;
    EXPECT_EQ(boxes, 1);
    cPopupOk* box = dynamic_cast<cPopupOk*>(running()->getChildByTag(cResumeDelegate::kTagSessionEndPopup));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(box->findByPath("mOk")));
    frames(30);
    EXPECT_STREQ(running()->getClassName(), "TitleScene");
}

TEST_F(FacadesE2E, APaidPurchaseIsConfirmedWithTheServerOnce) {
    loadScenario(session("store.scenario.json"));
    serverLogin("buyer");
    // The starting balance is read, not assumed, and later checks compare against it.
    const unsigned cash = m_server.account("buyer")["cash"].asUInt();
    ShopObserver shop(m_target);
    g_Purchase.attachObserver(&shop);
    g_Purchase.buy("ruby_10", m_target, "");
    // The waiting overlay is up as soon as buy() returns, before a frame has run, and must be gone
    // once the server has confirmed.
    EXPECT_NE(running()->getChildByTag(cResumeDelegate::kTagRequesting), nullptr);
    ASSERT_TRUE(framesUntil([&] { return !m_target->results.empty(); }));
    EXPECT_EQ(running()->getChildByTag(cResumeDelegate::kTagRequesting), nullptr);
    ASSERT_EQ(shop.args.size(), 1u);
    EXPECT_NE(shop.args[0].purchaseData.find("ruby_10"), std::string::npos);
    EXPECT_EQ(m_target->results[0], 0);
    EXPECT_EQ(m_target->details[0]["cash"].asUInt(), cash + 10);

    // The same record a second time (a store that delivers twice, a replay): credited already,
    // nothing more is paid.
    g_Purchase.requestBuyResult(shop.args[0], m_target, callfuncND_selector(ReplyTarget::onReply), "", false);
    // The first reply is still in the list, so the replay's answer is the second.
    ASSERT_TRUE(framesUntil([&] { return m_target->results.size() == 2; }));
    // The replay gets 10 instead of 0, and the balance stays where the first confirmation put it:
    // from 50, for example, to 60 and not 70.
    EXPECT_EQ(m_target->results[1], 10);
    EXPECT_EQ(m_server.account("buyer")["cash"].asUInt(), cash + 10);
    g_Purchase.dettachObserver(&shop);
}

TEST_F(FacadesE2E, APurchaseThatArrivesWithNoObserverIsConfirmedByTheNextShop) {
    // A storage root that takes the purchase's record (without one it could not be kept, and it
    // would go out by itself at once).
    struct StorageRoot {
        // As a member, the directory exists before the constructor body sets the path and is
        // removed only after the destructor body has cleared it, so the writable path doesn't name
        // a missing directory.
        eng::test::TempDir dir{"zunk_facades_store"};
        StorageRoot() { eng::FileUtils::getInstance()->setWritablePath(dir.path()); }
        ~StorageRoot() { eng::FileUtils::getInstance()->setWritablePath(""); }
    } storage;
    loadScenario(session("store.scenario.json"));
    serverLogin("latebuyer");
    const unsigned cash = m_server.account("latebuyer")["cash"].asUInt();
    {
        // The block ends this observer's life before a frame runs, so the store's answer finds
        // nobody attached.
        ShopObserver closing(m_target);
        g_Purchase.attachObserver(&closing);
        g_Purchase.buy("ruby_33", m_target, "");
        g_Purchase.dettachObserver(&closing);   // the popup closed while the store was busy
    }
    frames(6);
    // The purchase is held and not confirmed: the balance below hasn't moved.
    EXPECT_EQ(g_Purchase.getHeldCount(), 1u);
    EXPECT_EQ(running()->getChildByTag(cResumeDelegate::kTagRequesting), nullptr);
    EXPECT_EQ(m_server.account("latebuyer")["cash"].asUInt(), cash);

    ShopObserver next(m_target);
    // Attaching is enough to receive the held purchase; buy() isn't called again.
    g_Purchase.attachObserver(&next);
    ASSERT_TRUE(framesUntil([&] { return !m_target->results.empty(); }));
    EXPECT_EQ(m_target->results[0], 0);
    EXPECT_EQ(m_server.account("latebuyer")["cash"].asUInt(), cash + 33);
    // Once confirmed, the purchase is no longer held, so it isn't waiting for yet another shop.
    EXPECT_EQ(g_Purchase.getHeldCount(), 0u);
    g_Purchase.dettachObserver(&next);
}

TEST_F(FacadesE2E, CancelledAndForgedStoreResultsGrantNothing) {
    serverLogin("cheater");
    const unsigned cash = m_server.account("cheater")["cash"].asUInt();
    // The answer is due after two ticks and carries a result code other than 0, so the four frames
    // below are enough to deliver it.
    loadScenario(R"({"answers": {"buy": [{"native": "onBuy", "after": 2, "args": [524296, 1, "", ""]}]}})");
    ShopObserver shop(m_target);
    g_Purchase.attachObserver(&shop);
    g_Purchase.buy("ruby_10", m_target, "");
    frames(4);
    // The cancelled result does reach the shop, which sends nothing to the server because the code
    // isn't 0.
    ASSERT_EQ(shop.args.size(), 1u);
    EXPECT_TRUE(cPurchase::isCancel(true, shop.args[0].resultCode));

    // This answer has code 0, so the client treats it as paid and passes it on; whether it is
    // credited is the server's decision.
    loadScenario(R"({"answers": {"buy": [{"native": "onBuy", "after": 2, "args":
        [0, 0, "{\"orderId\":\"forged-1\",\"productId\":\"ruby_150\",\"purchaseState\":0}", "00ff"]}]}})");
    g_Purchase.buy("ruby_150", m_target, "");
    ASSERT_TRUE(framesUntil([&] { return !m_target->results.empty(); }));
    EXPECT_EQ(m_target->results[0], 403);
    // The one comparison covers both attempts, since the balance was read before the first.
    EXPECT_EQ(m_server.account("cheater")["cash"].asUInt(), cash);
    g_Purchase.dettachObserver(&shop);
}

TEST_F(FacadesE2E, PlatformCallsPassTheirArgumentsToTheApp) {
    Json::Value args;
    loadScenario(R"({"gameServerUrl": "http://127.0.0.1:8080/game", "alpha": true})");
    // Starts with a wrong value so that the check shows it was overwritten.
    std::string url = "stale";
    EXPECT_TRUE(g_Kakao.getGameServerUrl(url));
    // A missing slash at the end is added; the second scenario, which already has one, shows that
    // it isn't doubled.
    EXPECT_EQ(url, "http://127.0.0.1:8080/game/");
    EXPECT_TRUE(g_Kakao.isAlpha());
    loadScenario(R"({"gameServerUrl": "http://127.0.0.1:8080/game/"})");
    EXPECT_TRUE(g_Kakao.getGameServerUrl(url));
    EXPECT_EQ(url, "http://127.0.0.1:8080/game/");
    loadScenario(R"({"gameServerUrl": ""})");
    // An empty address counts as none: the call returns false and also clears what the string held
    // before.
    EXPECT_FALSE(g_Kakao.getGameServerUrl(url));
    EXPECT_TRUE(url.empty());

    g_Kakao.openTerms(false);
    eng::parseJson(lastArgs("openTerms"), args);
    EXPECT_EQ(args[0].asInt(), 0);
    // The number doesn't fit in 32 bits; cut down to them it would arrive as -705032704, so this
    // checks that all 64 bits reach Java.
    g_Kakao.timeline(-5000000000LL, "a", "b", "c", "d");
    eng::parseJson(lastArgs("registerTimeline"), args);
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(args[0].asInt64(), -5000000000LL);
    EXPECT_EQ(args[4].asString(), "d");
    g_Kakao.openUrl("http://127.0.0.1/notice");
    eng::parseJson(lastArgs("oepnUrlFromLine"), args);
    EXPECT_EQ(args[0].asString(), "http://127.0.0.1/notice");
    g_Kakao.messageCurPopup("nobody", "hi", "!");   // an unknown id: an empty nickname, still sent
    eng::parseJson(lastArgs("messageCurPopup"), args);
    EXPECT_EQ(args[0].asString(), "");
    g_Kakao.goStore();
    g_Kakao.openNotice();
    g_Kakao.openHelp();
    g_Kakao.unregister();
    // The Java side has its own names, and goStore arrives as openMarket. Each count must be
    // exactly 1, so a call that is sent twice fails as well.
    EXPECT_EQ(callCount("openMarket"), 1);
    EXPECT_EQ(callCount("openNotice"), 1);
    EXPECT_EQ(callCount("openHelp"), 1);
    EXPECT_EQ(callCount("unregister"), 1);

    // The app's exit: alarms, settings, then the director ends.
    g_Kakao.exitGame();
    frames(1);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded());
}
