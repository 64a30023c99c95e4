// Requests and replies end to end: the real HTTP client against the real local server, which
// deciphers with its own cipher code, keeps the sessions and answers with every result code
// through its fault switches. The packet key is the development key file of the build.
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cConfig.h"
#include "Classes/popup/cRequestingLayer.h"

#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

// SetUp writes this text into the string table, and the tests expect it as the error for each
// failure with a negative code. Using the same constant on both sides shows that the text really
// came from the table.
const char* const kNetworkError = "Network trouble, try again.";

// The reply target: decodes every reply the way reply methods do.
class Receiver : public eng::Layer {
public:
    // The receiver is returned autoreleased, so it has to be added to a parent before the pool is
    // emptied. SetUp adds it to the scene and keeps only a plain pointer to it.
    static Receiver* create() {
        auto* r = new Receiver();
        r->init();
        r->setName("receiver");
        r->setTouchEnabled(true);
        r->autorelease();
        return r;
    }
    // The tests look this registration up with findHandler: it must be missing while the
    // requesting overlay is up and present again once the reply has been handled.
    void registerWithTouchDispatcher() override {
        eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, -5, true);
    }
    // The replies counter is what the waiting loops watch. The other fields hold the latest reply
    // only, so a test must read them before its next exchange.
    void onReply(eng::Node* node, void* data) {
        ++replies;
        cResponse reply(data);
        code = reply.getSuccess();
        error = reply.getError();
        detail = reply.getValue();
        tag = reply.getTag();
        sameNode = node == this;
        // Checked inside the callback, because a check after it could not tell whether the overlay
        // went before or after the handler ran.
        overlayGoneBeforeHandling = getChildByTag(cRequestingLayer::kTag) == nullptr;
    }
    int replies = 0;
    // A start value that no test expects, so a reply that never came cannot pass for success,
    // which is 0.
    int code = 12345;
    std::string error, tag;
    Json::Value detail;
    bool sameNode = false;
    bool overlayGoneBeforeHandling = false;
};

// The server is shared by the suite, while the engine, the resource directory and the receiver are
// made anew for each test. A test normally goes through exchange() and then compares the
// receiver's fields, what the client made of the reply, with lastLogged(), what the server saw of
// the request.
class ProtocolE2E : public eng::test::LocalServerSuite {
protected:

    void SetUp() override {
        ASSERT_NE(s_server, nullptr);
        ASSERT_TRUE(s_server->isRunning());
        ASSERT_TRUE(s_server->reset());
        eng::test::resetEngine();
        eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();

        // mkdtemp replaces the X's in place, so the pattern must be a writable array. On failure
        // m_dir stays empty and the assertion below stops the setup before any path is built from
        // it.
        char pattern[] = "/tmp/zunk_e2e_proto_XXXXXX";
        m_dir = mkdtemp(pattern) ? std::string(pattern) + "/" : std::string();
        ASSERT_FALSE(m_dir.empty());
        std::system(("mkdir -p '" + m_dir + "string_en'").c_str());
        std::ofstream table(m_dir + "string_en/string.csv", std::ios::binary);
        // Rows 0 to 195 are filler, which puts the network error text at index 196, counted from
        // 0.
        for (int i = 0; i < 196; ++i) table << "\"text " << i << "\"\r\n";
        table << "\"" << kNetworkError << "\"\r\n";
        table.close();
        // The temporary directory comes first, so its string table is found ahead of one in the
        // resource directories.
        eng::FileUtils::getInstance()->setSearchPaths({m_dir, std::string(ZUNK_SOURCE_DIR) + "/Resources/",
                                                       std::string(ZUNK_BINARY_DIR) + "/resources/"});
        g_Config.setLaugauge("en");
        g_Config.initLanguageType();
        g_Config.setResourceDownloadCompleted(true);
        g_Config.setBuiltinUrls(s_server->gameUrl(), "", "", "");
        VUMPString::ResetForTest();
        // The session id and the request-in-progress flag are static and outlive a test, so both
        // are cleared here.
        cRequest::setSessionId("");
        cRequest::offRequest();

        eng::Scene* scene = eng::Scene::create();
        m_receiver = Receiver::create();
        scene->addChild(m_receiver);
        eng::Director::getInstance()->runWithScene(scene);
        eng::test::stepFrames(1);
    }
    void TearDown() override {
        // The client is destroyed first, while the scene holding the receiver, the target of its
        // replies, has not yet been reset.
        eng::HttpClient::destroyInstance();
        eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
        eng::test::resetEngine();
        VUMPString::ResetForTest();
        eng::FileUtils::destroyInstance();
        cRequest::setSessionId("");
        if (!m_dir.empty()) std::system(("rm -rf '" + m_dir + "'").c_str());
    }

    // Sends and steps frames until the reply has been handled (at most 20 s of waiting).
    void exchange(cRequest& request, bool overlay = true) {
        // Read before sending, so the loop can tell this reply from earlier ones.
        int before = m_receiver->replies;
        request.send(m_receiver, callfuncND_selector(Receiver::onReply), overlay, nullptr);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (m_receiver->replies == before && std::chrono::steady_clock::now() < deadline) {
            // Waiting and stepping alternate: the wait gives the network up to 50 ms, and the
            // frame lets the main thread handle what has arrived.
            eng::HttpClient::getInstance()->waitForIdle(50);
            eng::test::stepFrames(1);
        }
        // Exactly one more: this fails on a timeout and also on a reply delivered twice. The
        // assertion leaves only this helper, so after a failure the calling test goes on with the
        // fields of the previous reply.
        ASSERT_EQ(m_receiver->replies, before + 1) << "no reply to " << request.getCommand();
    }
    // Logs in and takes the session id as the login reply does.
    std::string login(const std::string& usn) {
        cRequest r("login");
        r.put("usn", usn);
        r.put("access-token", s_server->loginToken(usn));
        exchange(r, false);
        EXPECT_EQ(m_receiver->code, 0) << m_receiver->error;
        // A reply without a textual session id yields an empty string, which then also becomes the
        // current session id; callers that need a session can check the result for emptiness.
        std::string sid = m_receiver->detail["sessionid"].isString() ? m_receiver->detail["sessionid"].asString() : "";
        cRequest::setSessionId(sid);
        return sid;
    }
    // Gives a null value when nothing has been logged, so a lookup such as ["cmd"] on it yields
    // null instead of failing.
    Json::Value lastLogged() {
        std::vector<Json::Value> log = s_server->requestLog();
        return log.empty() ? Json::Value() : log.back();
    }

    Receiver* m_receiver = nullptr;
    std::string m_dir;
};


} // namespace

// Each row runs one command from a clean server. Codes of 0 and above come from the server and
// keep its own message; negative codes all show the generic text, even for "result -1", where the
// server did send the message "x".
TEST_F(ProtocolE2E, EveryResultCodeArrivesAndTheOverlayAlwaysGoes) {
    struct Case {
        const char* name;
        const char* fault;     // a fault for the next reply, or null
        const char* command;
        bool loggedIn;
        int code;
        std::string error;     // "" for success; the generic text for client-side failures
    };
    const std::string generic = kNetworkError;
    const Case cases[] = {
        {"success", nullptr, "notification", false, 0, ""},
        {"session unknown", nullptr, "refresh", false, 99, "session expired"},
        {"session good", nullptr, "refresh", true, 0, ""},
        {"server code", R"({"kind":"result","value":500,"message":"boom"})", "refresh", true, 500, "boom"},
        {"expired by switch", R"({"kind":"result","value":99,"message":"gone"})", "refresh", true, 99, "gone"},
        {"unknown command", nullptr, "nosuchcommand", true, 404, "unknown command: nosuchcommand"},
        {"result -1", R"({"kind":"result","value":-1,"message":"x"})", "notification", false, -1, generic},
        {"no result", R"({"kind":"garbage","value":"noresult"})", "notification", false, -1, generic},
        {"dropped", R"({"kind":"drop"})", "notification", false, -2, generic},
        {"http status", R"({"kind":"status","value":503})", "notification", false, -2, generic},
        {"not json", R"({"kind":"garbage","value":"json"})", "notification", false, -3, generic},
        {"not cipher", R"({"kind":"garbage","value":"cipher"})", "notification", false, -4, generic},
        {"not zlib", R"({"kind":"garbage","value":"inflate"})", "notification", false, -5, generic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each row, so that a session or an unused fault from one row cannot affect the
        // next.
        ASSERT_TRUE(s_server->reset());
        cRequest::setSessionId("");
        if (c.loggedIn) login("u-" + std::string(c.name));
        // Added after the login, since the fault hits the next reply: set any earlier, it would
        // spoil the login instead of the command under test.
        if (c.fault) {
            ASSERT_TRUE(s_server->addFault(c.fault));
        }
        cRequest r(c.command);
        exchange(r);
        EXPECT_EQ(m_receiver->code, c.code);
        EXPECT_EQ(m_receiver->error, c.error);
        EXPECT_EQ(m_receiver->tag, c.command);
        EXPECT_TRUE(m_receiver->sameNode);
        EXPECT_TRUE(m_receiver->overlayGoneBeforeHandling);
        EXPECT_EQ(m_receiver->getChildByTag(cRequestingLayer::kTag), nullptr);
        // The overlay took the receiver's touch handler away, and every outcome, failures
        // included, must give it back, or the screen would stay deaf to touches.
        EXPECT_NE(eng::Director::getInstance()->getTouchDispatcher()->findHandler(m_receiver), nullptr);
        EXPECT_FALSE(cRequest::isRequest());
    }
}

TEST_F(ProtocolE2E, LoginOpensASessionAndALaterLoginRetiresIt) {
    std::string first = login("player-1");
    ASSERT_FALSE(first.empty());
    cRequest refresh("refresh");
    exchange(refresh);
    EXPECT_EQ(m_receiver->code, 0) << m_receiver->error;
    EXPECT_TRUE(m_receiver->detail.isMember("coin"));

    std::string second = login("player-1");
    EXPECT_NE(second, first);
    // The second login() made its own id current, so the retired one is put back to send a request
    // with it. The server answers 98 here, distinct from the 99 for a session it does not know.
    cRequest::setSessionId(first);
    cRequest stale("refresh");
    exchange(stale);
    EXPECT_EQ(m_receiver->code, 98);
    EXPECT_FALSE(m_receiver->error.empty());
}

TEST_F(ProtocolE2E, CompressedRepliesDecode) {
    ASSERT_TRUE(s_server->settings(R"({"compress":"always"})"));
    cRequest r("notification");
    exchange(r);
    EXPECT_EQ(m_receiver->code, 0) << m_receiver->error;
    EXPECT_TRUE(m_receiver->detail.isMember("client-game-script"));
    // Confirms that the server really compressed the reply; without this the test would also pass
    // on a plain one.
    EXPECT_TRUE(lastLogged()["compressed"].asBool());
}

TEST_F(ProtocolE2E, TheServerDecodesRepeatedKeysNumbersAndTheDroppedUsn) {
    login("player-2");
    cRequest r("startgame");
    r.put("usn", "player-2");          // dropped for this command
    // The same key is put twice on purpose: both values must arrive, as an array in the order they
    // were put.
    r.put("item", 401);
    r.put("item", 402);
    // Arrives as 4294967295, which is 2^32 - 1: the negative number is sent as an unsigned 32-bit
    // value.
    r.put("n", -1);
    // Holds the characters that form encoding treats specially (space, &, =, +, %) and a two-byte
    // UTF-8 letter, so a missing or doubled escape would change the text the server reads.
    r.put("name", "a b&c=d+\xc3\xa9/%");
    exchange(r);
    Json::Value entry = lastLogged();
    ASSERT_EQ(entry["cmd"].asString(), "startgame");
    const Json::Value& p = entry["params"];
    ASSERT_TRUE(p.isObject()) << entry.toStyledString();
    EXPECT_FALSE(p.isMember("usn"));
    ASSERT_TRUE(p["item"].isArray());
    EXPECT_EQ(p["item"][0].asString(), "401");
    EXPECT_EQ(p["item"][1].asString(), "402");
    EXPECT_EQ(p["n"].asString(), "4294967295");
    EXPECT_EQ(p["name"].asString(), "a b&c=d+\xc3\xa9/%");
    EXPECT_EQ(p["line-version"].asString(), g_Version);
    EXPECT_EQ(p["bsid"].asString(), "***");   // sent, and masked in the log
    std::string raw = entry["raw"].asString();
    // The body is a single "ep" field, and its value may hold only unreserved URL characters and
    // percent escapes. A raw + or / from the encoded cipher text would show up here.
    ASSERT_EQ(raw.compare(0, 3, "ep="), 0);
    for (char c : raw.substr(3))
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || std::strchr("-._~%", c)) << c;

    // The JSON-body form: what the caller built, no "line-version" of its own.
    cRequest login("login");
    // This local request hides the fixture's login() helper for the rest of the test.
    login.put("usn", "player-3");
    login.put("access-token", s_server->loginToken("player-3"));
    Json::Value body;
    // Copies the parameters into the body first, so the friends are added beside "usn" and the
    // token.
    login.getParamList()->getJson(body);
    body["friends"].append("f1");
    body["friends"].append("f2");
    login.send(m_receiver, callfuncND_selector(Receiver::onReply), false, nullptr, body);
    int before = m_receiver->replies;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop of exchange() written out, since that helper has no way to pass a body.
    while (m_receiver->replies == before && std::chrono::steady_clock::now() < deadline) {
        eng::HttpClient::getInstance()->waitForIdle(50);
        eng::test::stepFrames(1);
    }
    EXPECT_EQ(m_receiver->code, 0) << m_receiver->error;
    Json::Value sent = lastLogged()["params"];
    EXPECT_EQ(sent["usn"].asString(), "player-3");
    EXPECT_EQ(sent["friends"].size(), 2u);
    EXPECT_FALSE(sent.isMember("line-version"));
}

TEST_F(ProtocolE2E, AStalledServerEndsInMinusTwoAndTheOverlayGoes) {
    eng::HttpClient* client = eng::HttpClient::getInstance();
    // The limits are set on the shared client instance, which TearDown destroys, so they do not
    // carry over to other tests. The delay has to outlast the one-second read limit for the
    // timeout to be what ends the request.
    client->setTimeoutForConnect(1);
    client->setTimeoutForRead(1);
    ASSERT_TRUE(s_server->addFault(R"({"kind":"delay","value":4000})"));
    cRequest r("notification");
    int before = m_receiver->replies;
    r.send(m_receiver, callfuncND_selector(Receiver::onReply), true, nullptr);
    // No frame has been stepped since send(), so these three checks show that the overlay, the
    // removed touch handler and the busy flag are all in place as soon as it returns.
    ASSERT_NE(m_receiver->getChildByTag(cRequestingLayer::kTag), nullptr);
    EXPECT_EQ(eng::Director::getInstance()->getTouchDispatcher()->findHandler(m_receiver), nullptr);
    EXPECT_TRUE(cRequest::isRequest());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (m_receiver->replies == before && std::chrono::steady_clock::now() < deadline) {
        client->waitForIdle(50);
        eng::test::stepFrames(1);
    }
    // A timeout must still reach the callback, and only once, so that the caller can recover.
    ASSERT_EQ(m_receiver->replies, before + 1);
    EXPECT_EQ(m_receiver->code, -2);
    EXPECT_EQ(m_receiver->error, kNetworkError);
    EXPECT_EQ(m_receiver->getChildByTag(cRequestingLayer::kTag), nullptr);
    EXPECT_NE(eng::Director::getInstance()->getTouchDispatcher()->findHandler(m_receiver), nullptr);
}

TEST_F(ProtocolE2E, ThePacketKeyComesFromTheKeyFile) {
    // Nothing set it by hand: the first request read "keys.json" and handed it to the cipher.
    cRequest r("notification");
    exchange(r);
    // Having a key is not enough by itself: the 0 below shows that it is the one the server
    // deciphers with.
    EXPECT_TRUE(cCustomEncrypt::hasKey());
    EXPECT_EQ(m_receiver->code, 0) << m_receiver->error;
}

TEST_F(ProtocolE2E, ADroppedConnectionEndsInMinusTwoAndTheRequestIsNotSentAgain) {
    // A connection kept alive by the requests before: a game request is not idempotent (a
    // purchase), so the client must not post it again on a fresh connection by itself.
    login("player-4");
    // A second request after the login, so that a connection is already open and in use when the
    // purchase is sent.
    cRequest warm("refresh");
    exchange(warm);
    ASSERT_EQ(m_receiver->code, 0);
    // Limited to "buy", so no other command can use up the fault.
    ASSERT_TRUE(s_server->addFault(R"({"kind":"drop","cmd":"buy"})"));
    cRequest buy("buy");
    buy.put("item", 101);
    exchange(buy);
    EXPECT_EQ(m_receiver->code, -2);
    int posted = 0;
    // Counted on the server's side, because the client reports one failure whether it posted once
    // or twice. A silent second attempt would appear as another "buy" entry.
    for (const Json::Value& entry : s_server->requestLog())
        if (entry["cmd"].isString() && entry["cmd"].asString() == "buy") ++posted;
    EXPECT_EQ(posted, 1);
}
