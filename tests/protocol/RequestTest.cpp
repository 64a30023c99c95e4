// The request side: the parameter list and its JSON, the request's standard parameters, and
// what send() hands to the HTTP client (the worker is held, so nothing is transferred).
#include "tests/protocol/ProtocolFixture.h"

#include "Classes/core/cParamList.h"
#include "Classes/core/cRequest.h"
#include "Classes/popup/cRequestingLayer.h"

#include "engine/director/Director.h"
#include "engine/node/Layer.h"

#include <json/json.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <memory>

using prototest::ProtocolTest;

namespace {

// Reads text with JsonCpp. A parse error is recorded as a non-fatal failure, so the calling test
// goes on with whatever value was built.
Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    EXPECT_TRUE(r->parse(text.data(), text.data() + text.size(), &v, &errors)) << text;
    return v;
}

// A layer that notes what its reply method was given. The node and data pointers are not retained,
// so tests compare them and do not follow them. What must outlive the response is copied out
// during the call.
class Target : public eng::Layer {
public:
    static Target* create() {
        auto* t = new Target();
        t->init();
        t->autorelease();
        return t;
    }
    void onReply(eng::Node* node, void* data) {
        ++replies;
        lastNode = node;
        lastData = data;
        auto* response = static_cast<eng::HttpResponse*>(data);
        lastSucceed = response && response->isSucceed();
        lastTag = response && response->getHttpRequest() ? response->getHttpRequest()->getTag() : "";
    }
    // Starts as true, so a later false can only have come from a reply.
    bool lastSucceed = true;
    std::string lastTag;
    int replies = 0;
    eng::Node* lastNode = nullptr;
    void* lastData = nullptr;
};

} // namespace

// Order goes by byte value: "Z" is 0x5A and comes before "a" at 0x61. The same order must hold in
// the list itself and in the JSON made from it.
TEST(ParamList, KeysInByteOrderOneValueAStringSeveralAnArray) {
    cParamList p;
    p.add("b", "2");
    p.add("a", "1");
    p.add("Z", "upper");
    p.add("\xc3\xa9", "e-acute");   // bytes above 0x7f sort after ASCII
    p.add("list", "x");
    p.add("list", "y");
    Json::Value v;
    p.getJson(v);
    // "list" was added twice yet appears once, as its values share one key.
    EXPECT_EQ(v.getMemberNames(), (std::vector<std::string>{"Z", "a", "b", "list", "\xc3\xa9"}));
    std::vector<std::string> order;
    for (const auto& e : p.getParams()) order.push_back(e.first);
    EXPECT_EQ(order, (std::vector<std::string>{"Z", "a", "b", "list", "\xc3\xa9"}));
    EXPECT_TRUE(v["a"].isString());
    ASSERT_TRUE(v["list"].isArray());
    EXPECT_EQ(v["list"][0].asString(), "x");
    EXPECT_EQ(v["list"][1].asString(), "y");
}

TEST(ParamList, JsonFormAppendsArraysAndNeverThrowsOnOddTargets) {
    cParamList p;
    p.add("k", "1");
    p.add("k", "2");
    Json::Value v;
    v["k"].append("0");
    // The member already holds "0", and the key's two values join it, which makes three.
    p.getJson(v);
    ASSERT_EQ(v["k"].size(), 3u);   // appended to what the member held
    EXPECT_EQ(v["k"][0].asString(), "0");

    Json::Value scalar("text");
    // A text value cannot take members, and JsonCpp would throw on the attempt. getJson has to
    // turn the target into an object first.
    EXPECT_NO_THROW(p.getJson(scalar));
    EXPECT_TRUE(scalar.isObject());
    Json::Value member(Json::objectValue);
    member["k"] = 5;                // not an array: replaced by one
    EXPECT_NO_THROW(p.getJson(member));
    EXPECT_EQ(member["k"].size(), 2u);

    // With no parameters the value is never made an object, so the text is a JSON null and a line
    // end.
    EXPECT_EQ(cParamList().getJsonString(), "null\n");
    EXPECT_EQ(parse(p.getJsonString())["k"][1].asString(), "2");
}

TEST_F(ProtocolTest, RequestCarriesBsidUrlAndTag) {
    // Set before the request is built, because the constructor puts the session id into "bsid".
    cRequest::setSessionId("s-123");
    cRequest r("startgame");
    EXPECT_EQ(r.getUrl(), "http://127.0.0.1:9/game-1.0.8/startgame");
    EXPECT_EQ(r.getTag(), "startgame");
    EXPECT_EQ(r.getValues("bsid"), std::vector<std::string>{"s-123"});
    // The second argument replaces the tag alone. The URL is still built from the command.
    cRequest tagged("message", "serial-9");
    EXPECT_EQ(tagged.getTag(), "serial-9");
    EXPECT_EQ(tagged.getUrl(), "http://127.0.0.1:9/game-1.0.8/message");
    // The request is itself the parameter list, so changes made through this pointer reach the
    // request that is sent.
    EXPECT_EQ(tagged.getParamList(), static_cast<cParamList*>(&tagged));
}

TEST_F(ProtocolTest, PutDropsUsnExceptOnLoginAndNotificationAndWritesNumbersUnsigned) {
    struct Case { const char* command; bool keepsUsn; };
    for (const Case& c : {Case{"startgame", false}, Case{"login", true}, Case{"notification", true},
                          Case{"refresh", false}}) {
        // The string form of put looks at the request's command: "usn" is kept for "login" and
        // "notification" and silently dropped for the other two.
        cRequest r(c.command);
        r.put("usn", "u1");
        EXPECT_EQ(r.has("usn"), c.keepsUsn) << c.command;
    }
    cRequest r("buy");
    r.put("usn", 42);              // the number form drops nothing
    // Numbers are written as unsigned 32-bit values, so -1 becomes 4294967295.
    r.put("n", -1);
    r.put("zero", 0);
    // The cast picks the string overload. A null pointer is stored as an empty text, so the key is
    // still present.
    r.put("name", static_cast<const char*>(nullptr));
    EXPECT_EQ(r.getValues("usn"), std::vector<std::string>{"42"});
    EXPECT_EQ(r.getValues("n"), std::vector<std::string>{"4294967295"});
    EXPECT_EQ(r.getValues("zero"), std::vector<std::string>{"0"});
    EXPECT_EQ(r.getValues("name"), std::vector<std::string>{""});
}

TEST_F(ProtocolTest, SendPostsTheEncipheredParametersWithLineVersionAtPriorityOne) {
    cRequest::setSessionId("sid");
    cRequest r("buy");
    r.put("item", 401);
    // The space, plus sign and slash would be changed or misread in a form body if they were not
    // escaped. The second "friend" turns the key into an array.
    r.put("friend", "a b+c/d");
    r.put("friend", "e");
    // The arguments are the target, its reply method, whether to show the overlay, and the layer
    // to show it on.
    r.send(nullptr, nullptr, true, nullptr);
    ASSERT_EQ(m_sent.size(), 1u);
    const Sent& s = m_sent[0];
    EXPECT_EQ(s.url, "http://127.0.0.1:9/game-1.0.8/buy");
    EXPECT_EQ(s.tag, "buy");
    EXPECT_EQ(s.priority, 1);
    EXPECT_TRUE(s.post);
    EXPECT_FALSE(s.hasCallback);
    ASSERT_EQ(s.body.compare(0, 3, "ep="), 0);
    // Only unreserved characters and percent escapes after the prefix.
    for (char c : s.body.substr(3))
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || std::strchr("-._~%", c)) << c;
    std::string plain = plainOf(s.body);
    // The two match because send adds "line-version" to the request's own parameters, so reading
    // them afterwards includes it.
    EXPECT_EQ(plain, r.getJsonString());
    Json::Value v = parse(plain);
    EXPECT_EQ(v["bsid"].asString(), "sid");
    EXPECT_EQ(v["line-version"].asString(), "1.0.8");
    EXPECT_EQ(v["item"].asString(), "401");
    ASSERT_TRUE(v["friend"].isArray());
    EXPECT_EQ(v["friend"][0].asString(), "a b+c/d");
    EXPECT_TRUE(cRequest::isRequest());
    // Without a target there is no overlay to show anywhere.
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(ProtocolTest, JsonBodyGoesAsIsAndAnEmptyOneFallsBackToTheParameters) {
    cRequest login("login");
    login.put("usn", "u7");
    Json::Value body;
    // Copies the parameters as they are now. What send adds later does not reach this copy.
    login.getParamList()->getJson(body);
    body["friends"].append("f1");
    login.send(nullptr, nullptr, false, nullptr, body);

    cRequest refresh("refresh");
    // A null JSON value counts as no body, so the parameters go out instead, "line-version"
    // included.
    refresh.send(nullptr, nullptr, false, nullptr, Json::Value());

    cRequest text("raw");
    text.send(nullptr, nullptr, false, nullptr, "{\"x\":1}");

    ASSERT_EQ(m_sent.size(), 3u);
    Json::Value a = parse(plainOf(m_sent[0].body));
    EXPECT_EQ(a["usn"].asString(), "u7");
    EXPECT_EQ(a["friends"][0].asString(), "f1");
    EXPECT_FALSE(a.isMember("line-version"));   // copied before send added it
    Json::Value b = parse(plainOf(m_sent[1].body));
    EXPECT_TRUE(b.isMember("bsid"));
    EXPECT_EQ(b["line-version"].asString(), "1.0.8");
    EXPECT_EQ(plainOf(m_sent[2].body), "{\"x\":1}");
}

TEST_F(ProtocolTest, SendWithATargetShowsTheOverlayAndKeepsTheTargetForItsReply) {
    eng::Scene* scene = eng::Scene::create();
    Target* target = Target::create();
    eng::Layer* cover = eng::Layer::create();
    scene->addChild(target);
    scene->addChild(cover);
    // The scene has to be running and to have had a frame before the overlay is attached to one of
    // its layers.
    eng::Director::getInstance()->runWithScene(scene);
    eng::test::stepFrames(1);

    cRequest r("refresh");
    r.send(target, callfuncND_selector(Target::onReply), true, nullptr);
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_TRUE(m_sent[0].hasCallback);
    // With no layer given, the overlay becomes a child of the target, found by its tag.
    auto* overlay = dynamic_cast<cRequestingLayer*>(target->getChildByTag(cRequestingLayer::kTag));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isNotify());
    EXPECT_FALSE(overlay->isParentPause());
    EXPECT_EQ(overlay->getZOrder(), 0);

    cRequest other("refresh");
    other.send(target, callfuncND_selector(Target::onReply), true, cover);
    EXPECT_NE(cover->getChildByTag(cRequestingLayer::kTag), nullptr);

    cRequest quiet("refresh");
    // The flag is false, so the cover keeps just the overlay from the request before.
    quiet.send(target, callfuncND_selector(Target::onReply), false, cover);
    EXPECT_EQ(cover->getChildrenCount(), 1u);

    // The target leaves the scene; the pending request keeps it alive.
    target->retain();
    // The extra reference taken above keeps the target valid here even if no request held it. A
    // count above 1 then shows that a request does.
    scene->removeChild(target);
    EXPECT_GT(target->getReferenceCount(), 1u);
    target->release();
}

namespace {
// A port on 127.0.0.1 that nothing listens on (bound once, then closed).
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, and getsockname reads back which one it was.
    a.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}
} // namespace

TEST_F(ProtocolTest, TheReplyMethodGetsTheTargetAndTheHttpResponse) {
    // Must come before the request is built, since the request takes its URL from the
    // configuration.
    g_Config.setBuiltinUrls("http://127.0.0.1:" + std::to_string(closedPort()) + "/game/", "", "", "");
    Target* target = Target::create();
    target->retain();
    cRequest r("refresh", "my-tag");
    r.send(target, callfuncND_selector(Target::onReply), false, nullptr);
    eng::HttpClient* client = eng::HttpClient::getInstance();
    // Here the worker runs for real. The wait covers the transfer, and the frame stepped after it
    // delivers the reply to the target.
    client->setWorkerPaused(false);
    ASSERT_TRUE(client->waitForIdle(10000));
    eng::test::stepFrames(1);
    ASSERT_EQ(target->replies, 1);
    EXPECT_EQ(target->lastNode, target);
    EXPECT_NE(target->lastData, nullptr);
    EXPECT_FALSE(target->lastSucceed);            // nothing listens there
    EXPECT_EQ(target->lastTag, "my-tag");
    // The one left is the test's own retain: the autorelease reference went with the frame and the
    // request's with the reply.
    EXPECT_EQ(target->getReferenceCount(), 1u);   // the relay let go of the target
    target->release();
}
