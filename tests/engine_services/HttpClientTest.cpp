// The HTTP client against a real local server: methods, failures that must come back
// as failed replies (refused, stalled, HTTP errors, other protocols), queue order and
// the lifetime of requests and targets.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/network/HttpClient.h"

using namespace eng;

namespace {

// A copy of what a test checks in a response, kept so that the checks can run after the dispatch.
// The code starts at -1 because 0 is a real outcome here: it is what a reply carries when no HTTP
// status came back.
struct Reply {
    std::string tag;
    bool succeed = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string header;
};

// A target as game code writes one: a Ref with a reply method.
class Receiver : public Ref {
public:
    // Without a sink, replies collect in the receiver's own vector. A test that expects the
    // receiver to be destroyed during delivery passes its own vector, since the member goes with
    // the receiver. Both pointers are borrowed, so what they point to must outlive the receiver.
    explicit Receiver(bool* destroyed = nullptr, std::vector<Reply>* sink = nullptr)
        : m_destroyed(destroyed), m_sink(sink ? sink : &replies) {}
    // The flag is how a test sees the moment the last reference goes, without touching the freed
    // object.
    ~Receiver() override {
        if (m_destroyed) *m_destroyed = true;
    }
    // Runs inside dispatchResponses, on the thread that calls it, so the vectors it fills need no
    // lock.
    void onHttpRequestCompleted(HttpClient* client, HttpResponse* response) {
        EXPECT_EQ(client, HttpClient::getInstance());
        Reply r;
        r.tag = response->getHttpRequest()->getTag();
        r.succeed = response->isSucceed();
        r.code = response->getResponseCode();
        // Copied by range, not as a C string, so a body with a NUL byte in it arrives whole.
        r.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
        r.error = response->getErrorBuffer();
        r.header.assign(response->getResponseHeader()->begin(), response->getResponseHeader()->end());
        m_sink->push_back(r);
    }
    std::vector<Reply> replies;

private:
    bool* m_destroyed;
    std::vector<Reply>* m_sink;
};

// One server is shared by the whole suite, while the client singleton is destroyed after each
// test. Time-outs, a paused worker, an observer or held-back replies set in one test therefore
// can't reach the next, which gets a new client from getInstance.
class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = new svc_test::TestHttpServer(); }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a server
    // that isn't there.
    void SetUp() override { ASSERT_TRUE(s_server->running()) << "test server did not start"; }
    // Runs after a failed test body too. Some tests have already destroyed the client by then, so
    // destroyInstance has to accept being called with no client left.
    void TearDown() override { HttpClient::destroyInstance(); }

    // Sends a request to the receiver; the test keeps no reference to the request.
    void send(Receiver* receiver, const std::string& url, const std::string& tag,
              HttpRequest::Type type = HttpRequest::Type::GET, int priority = 0, const std::string& body = "") {
        HttpRequest* request = new HttpRequest();
        request->setUrl(url);
        request->setRequestType(type);
        request->setTag(tag);
        request->setPriority(priority);
        if (!body.empty()) request->setRequestData(body.data(), body.size());
        // The request keeps a reference to the receiver from here on, so a test may release its
        // own before the reply is delivered.
        request->setResponseCallback(receiver, httpresponse_selector(Receiver::onHttpRequestCompleted));
        HttpClient::getInstance()->send(request);
        // The new request starts with one reference and send adds the client's. Dropping the first
        // leaves the client as the owner, and the request goes once its reply has been delivered
        // or dropped.
        request->release();
    }

    // Waits up to 20 seconds for the worker, then delivers on the calling thread. A failed ASSERT
    // here returns from this helper only, not from the test, so callers check the number of
    // replies before they index into them.
    void finish() {
        ASSERT_TRUE(HttpClient::getInstance()->waitForIdle(20000));
        HttpClient::getInstance()->dispatchResponses();
    }

    static svc_test::TestHttpServer* s_server;
};

svc_test::TestHttpServer* HttpClientTest::s_server = nullptr;

TEST_F(HttpClientTest, GetAndPostDeliverBodyCodeAndTagOnDispatch) {
    Receiver* receiver = new Receiver();
    send(receiver, s_server->url("/echo/a?x=1"), "get");
    // The length is given because the literal holds a NUL: 9 characters of text, then the bytes 0,
    // 1 and 255 make 12. Built without it, the string would end after the 9.
    std::string body("ep=ab%2Bc\0\x01\xff", 12);
    send(receiver, s_server->url("/echo"), "post", HttpRequest::Type::POST, 0, body);
    ASSERT_TRUE(HttpClient::getInstance()->waitForIdle(20000));
    // Nothing reaches the target before the frame loop dispatches.
    EXPECT_TRUE(receiver->replies.empty());
    // Finished replies still count as pending until they are dispatched, so an idle worker and a
    // pending count of zero are different things.
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 2u);
    HttpClient::getInstance()->dispatchResponses();
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);

    ASSERT_EQ(receiver->replies.size(), 2u);
    EXPECT_EQ(receiver->replies[0].tag, "get");
    EXPECT_TRUE(receiver->replies[0].succeed);
    EXPECT_EQ(receiver->replies[0].code, 200);
    EXPECT_EQ(receiver->replies[0].body, "GET /echo/a?x=1");
    EXPECT_STREQ(receiver->replies[0].error.c_str(), "");

    EXPECT_EQ(receiver->replies[1].tag, "post");
    EXPECT_TRUE(receiver->replies[1].succeed);
    EXPECT_EQ(receiver->replies[1].body, body); // binary body, NUL included, intact
    // The test sets no content type; this is the one libcurl gives a POST by default, and the test
    // looks for it in the reply's headers.
    EXPECT_NE(receiver->replies[1].header.find("application/x-www-form-urlencoded"), std::string::npos);
    receiver->release();
}

// The launch prepares the transport (libcurl's global set-up and the worker) so that the first
// request's frame does not pay for it. Preparing again, a client destroyed right after preparing
// (worker started, nothing sent) and a client made again after one was destroyed all hold.
TEST_F(HttpClientTest, APreparedClientSendsAsAnUnpreparedOneAndPreparingTwiceIsHarmless) {
    HttpClient::getInstance()->prepareTransport();
    HttpClient::destroyInstance();

    // Round 0 prepares twice before sending and round 1 not at all, with the same checks for both.
    // Round 1 also runs on a client made after one that had sent was destroyed.
    for (int round = 0; round < 2; ++round) {
        HttpClient* client = HttpClient::getInstance();
        if (round == 0) {
            client->prepareTransport();
            client->prepareTransport();
        }
        Receiver* receiver = new Receiver();
        send(receiver, s_server->url("/echo/p"), "prepared");
        finish();
        ASSERT_EQ(receiver->replies.size(), 1u) << round;
        EXPECT_TRUE(receiver->replies[0].succeed) << round;
        EXPECT_EQ(receiver->replies[0].body, "GET /echo/p") << round;
        receiver->release();
        HttpClient::destroyInstance();
    }
}

// The host's frame model: once replies are released by the host, a reply that came in after the
// last release waits for the next one, however fast the server was.
TEST_F(HttpClientTest, ReleasedRepliesAloneAreDeliveredOnceTheHostReleasesThem) {
    HttpClient* client = HttpClient::getInstance();
    Receiver* receiver = new Receiver();
    send(receiver, s_server->url("/echo/first"), "first");
    // The first request must be finished before the release below, as a release covers just the
    // replies that are in by then. Without this wait "first" could miss it and the next dispatch
    // would deliver nothing.
    ASSERT_TRUE(client->waitForIdle(20000));
    client->releaseFinishedReplies();
    send(receiver, s_server->url("/echo/second"), "second");
    ASSERT_TRUE(client->waitForIdle(20000));
    client->dispatchResponses();
    ASSERT_EQ(receiver->replies.size(), 1u) << "the reply that came in after the release waits";
    EXPECT_EQ(receiver->replies[0].tag, "first");
    // "second" is finished but unreleased, so this dispatch delivers nothing and the count stays
    // at 1 until the next release.
    client->dispatchResponses();
    EXPECT_EQ(receiver->replies.size(), 1u) << "a release lets its replies through once";
    client->releaseFinishedReplies();
    client->dispatchResponses();
    ASSERT_EQ(receiver->replies.size(), 2u);
    EXPECT_EQ(receiver->replies[1].tag, "second");
    EXPECT_EQ(client->getPendingCount(), 0u);
    receiver->release();
}

TEST_F(HttpClientTest, FailuresAreFailedRepliesWithTheirCode) {
    Receiver* receiver = new Receiver();
    send(receiver, s_server->url("/status/404"), "404");
    send(receiver, s_server->url("/status/500"), "500");
    send(receiver, s_server->url("/status/204"), "204");
    // A port nobody listens on refuses the connection, so there is no HTTP status and the code is
    // 0, unlike the 404 and 500 replies, which fail with the server's own code.
    send(receiver, "http://127.0.0.1:" + std::to_string(svc_test::closedPort()) + "/", "refused");
    send(receiver, "file:///etc/hostname", "file");
    send(receiver, "", "empty");
    send(receiver, s_server->url("/redirect"), "redirect");
    finish();

    struct Expect {
        const char* tag;
        bool succeed;
        long code;
    };
    // Listed in the order sent: all requests have priority 0, so reply i belongs to entry i. The
    // redirect is followed, so its code is the final page's 200 and not the redirect's own status.
    const Expect expected[] = {{"404", false, 404},  {"500", false, 500}, {"204", true, 204},
                               {"refused", false, 0}, {"file", false, 0},  {"empty", false, 0},
                               {"redirect", true, 200}};
    ASSERT_EQ(receiver->replies.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Reply& r = receiver->replies[i];
        SCOPED_TRACE(expected[i].tag);
        EXPECT_EQ(r.tag, expected[i].tag);
        EXPECT_EQ(r.succeed, expected[i].succeed);
        EXPECT_EQ(r.code, expected[i].code);
        // Error text is present exactly when the reply failed, so an HTTP error such as 404 must
        // carry some as well, although its transfer went through.
        EXPECT_EQ(r.error.empty(), expected[i].succeed);
    }
    EXPECT_EQ(receiver->replies[0].body, "status 404"); // an error reply keeps its body
    EXPECT_EQ(receiver->replies[6].body, "GET /echo/redirected");
    receiver->release();
}

// A request's reader sees a whole successful body on the network thread, before the reply is
// released: what it made is on the response. Failed replies are not read, and a reader that
// throws leaves the reply as if it had none.
TEST_F(HttpClientTest, TheReaderReadsSuccessfulBodiesOffTheMainThreadBeforeDelivery) {
    // Records the size of the body the reader was given and the thread it ran on, the two facts
    // checked after delivery.
    struct Length : HttpReading {
        size_t bytes;
        std::thread::id thread;
        Length(size_t n, std::thread::id id) : bytes(n), thread(id) {}
    };
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> order;
    std::vector<std::shared_ptr<HttpReading>> readings;
    auto sendRead = [&](const std::string& path, const std::string& tag, bool throws) {
        HttpRequest* request = new HttpRequest();
        request->setUrl(s_server->url(path));
        request->setTag(tag);
        // The flag is captured by value because the reader runs on the network thread, possibly
        // after sendRead has returned and its parameters are gone.
        request->setReader([throws](const std::vector<char>& body) -> std::shared_ptr<HttpReading> {
            if (throws) throw std::runtime_error("no");
            return std::make_shared<Length>(body.size(), std::this_thread::get_id());
        });
        // Captures by reference, which holds because it uses just the test's own vectors, alive
        // until the dispatch in finish. It must not use sendRead's parameters, which are gone by
        // then.
        request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
            order.push_back(response->getHttpRequest()->getTag());
            // Taking the reading moves it out of the response: the second call gets null.
            readings.push_back(response->takeReading());
            EXPECT_EQ(response->takeReading(), nullptr);
        });
        HttpClient::getInstance()->send(request);
        request->release();
    };
    sendRead("/echo/read", "read", false);
    sendRead("/status/500", "failed", false);
    sendRead("/echo/throws", "throws", true);
    finish();
    ASSERT_EQ(order, (std::vector<std::string>{"read", "failed", "throws"}));
    // The cast gives null both for a missing reading and for one of another type, so the assert
    // covers both before the fields are read.
    auto* read = dynamic_cast<Length*>(readings[0].get());
    ASSERT_NE(read, nullptr);
    // "GET /echo/read" is 14 bytes, so the reader saw the complete body and not a first piece of
    // it.
    EXPECT_EQ(read->bytes, std::string("GET /echo/read").size());
    EXPECT_NE(read->thread, mainThread);
    EXPECT_EQ(readings[1], nullptr);
    EXPECT_EQ(readings[2], nullptr);
}

TEST_F(HttpClientTest, ABodyPastTheRequestsCapIsAFailedReplyWithNothingKept) {
    Receiver* receiver = new Receiver();
    const size_t cap = 100000;
    // The cap is inclusive: 100000 bytes pass under a cap of 100000 and 100001 fail. The number
    // that ends each path is the size of the body asked for.
    struct Case {
        const char* path;
        size_t cap;
        bool succeed;
    } cases[] = {
        {"/sized/100000", cap, true},        {"/sized/100001", cap, false},
        {"/unsized/100000", cap, true},      {"/unsized/5000000", cap, false},
        {"/sized/3000", 0, true},   // no cap of its own: the client's default
    };
    for (const Case& c : cases) {
        HttpRequest* request = new HttpRequest();
        request->setUrl(s_server->url(c.path));
        request->setTag(c.path);
        request->setMaxResponseSize(c.cap);
        request->setResponseCallback(receiver, httpresponse_selector(Receiver::onHttpRequestCompleted));
        HttpClient::getInstance()->send(request);
        request->release();
    }
    finish();
    ASSERT_EQ(receiver->replies.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Reply& r = receiver->replies[i];
        SCOPED_TRACE(r.tag);
        EXPECT_EQ(r.succeed, cases[i].succeed);
        if (cases[i].succeed) {
            // The expected size is read back from the tag, which is the path: "/sized/3000" gives
            // 3000.
            EXPECT_EQ(r.body.size(), std::stoul(r.tag.substr(r.tag.rfind('/') + 1)));
        } else {
            EXPECT_TRUE(r.body.empty());
            // The wording ties the failure to the cap; a dropped connection would also leave an
            // empty body and a failed reply.
            EXPECT_NE(r.error.find("larger than"), std::string::npos) << r.error;
        }
    }
    receiver->release();
}

TEST_F(HttpClientTest, StalledServerEndsInFailedReplyWithinTheTimeout) {
    svc_test::SilentServer silent;
    ASSERT_GT(silent.port(), 0);
    HttpClient* client = HttpClient::getInstance();
    // Both time-outs are set before the request is sent, so that it runs under them and not under
    // the much longer defaults.
    client->setTimeoutForConnect(1);
    client->setTimeoutForRead(1);
    Receiver* receiver = new Receiver();
    send(receiver, "http://127.0.0.1:" + std::to_string(silent.port()) + "/never", "stalled");
    // Far above the 1 s time-out: a hang would end here instead.
    ASSERT_TRUE(client->waitForIdle(15000));
    client->dispatchResponses();
    ASSERT_EQ(receiver->replies.size(), 1u);
    EXPECT_FALSE(receiver->replies[0].succeed);
    // No status line ever arrived, so the code is 0, as for a refused connection.
    EXPECT_EQ(receiver->replies[0].code, 0);
    EXPECT_FALSE(receiver->replies[0].error.empty());
    receiver->release();
}

TEST_F(HttpClientTest, QueueServesHigherPriorityFirstAndEqualInArrivalOrder) {
    HttpClient* client = HttpClient::getInstance();
    // The worker is held until all seven requests are queued. If it ran, it could take "a0" before
    // "c5" was sent, and the order would depend on timing.
    client->setWorkerPaused(true);
    Receiver* receiver = new Receiver();
    // The number in each tag is its priority, and the letters give the order sent. Sorted by
    // priority and then by arrival: 5 gives c5, g5; 1 gives b1, d1; 0 gives a0, e0; and -2 comes
    // last.
    const std::pair<const char*, int> sent[] = {{"a0", 0}, {"b1", 1}, {"c5", 5}, {"d1", 1},
                                                {"e0", 0}, {"f-2", -2}, {"g5", 5}};
    for (const auto& s : sent) send(receiver, s_server->url(std::string("/echo/") + s.first), s.first,
                                    HttpRequest::Type::GET, s.second);
    client->setWorkerPaused(false);
    finish();
    std::vector<std::string> order;
    for (const Reply& r : receiver->replies) order.push_back(r.tag);
    EXPECT_EQ(order, (std::vector<std::string>{"c5", "g5", "b1", "d1", "a0", "e0", "f-2"}));
    receiver->release();
}

TEST_F(HttpClientTest, RequestAndTargetLiveUntilDeliveryThenGo) {
    bool destroyed = false;
    std::vector<Reply> replies; // outlives the receiver
    Receiver* receiver = new Receiver(&destroyed, &replies);
    HttpRequest* request = new HttpRequest();
    request->setUrl(s_server->url("/echo/kept"));
    request->setTag("kept");
    request->setResponseCallback(receiver, httpresponse_selector(Receiver::onHttpRequestCompleted));
    HttpClient::getInstance()->send(request);
    // One reference is the test's and one the client's.
    EXPECT_EQ(request->getReferenceCount(), 2u);
    request->release();
    receiver->release(); // the popup that sent it is gone

    ASSERT_TRUE(HttpClient::getInstance()->waitForIdle(20000));
    // The test has released both objects, so what keeps the receiver alive is the request's
    // callback, held in turn by the client.
    EXPECT_FALSE(destroyed);
    HttpClient::getInstance()->dispatchResponses();
    ASSERT_EQ(replies.size(), 1u); // delivered to the living receiver...
    EXPECT_EQ(replies[0].tag, "kept");
    // The dispatch drops the request after the callback, and with it the last reference to the
    // receiver.
    EXPECT_TRUE(destroyed); // ...which then went with its last reference
}

TEST_F(HttpClientTest, FunctionCallbackObserverAndDropOnDestroy) {
    std::vector<std::string> observed;
    HttpClient::getInstance()->setRequestObserver(
        [&](const HttpRequest& r) { observed.push_back(r.getTag() + " " + r.getUrl()); });
    std::vector<std::string> delivered;
    HttpRequest* request = new HttpRequest();
    request->setUrl(s_server->url("/echo/fn"));
    request->setTag("fn");
    request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        delivered.push_back(response->getHttpRequest()->getTag() +
                            std::string(response->getResponseData()->begin(), response->getResponseData()->end()));
    });
    HttpClient::getInstance()->send(request);
    // Checked straight after send with no wait: the observer is called within send itself, before
    // any reply.
    ASSERT_EQ(observed.size(), 1u);
    EXPECT_EQ(observed[0], "fn " + s_server->url("/echo/fn"));
    finish();
    EXPECT_EQ(delivered, (std::vector<std::string>{"fnGET /echo/fn"}));

    // A reply not yet dispatched when the client goes is dropped: no callback, and
    // the references go (ASan reports a leak otherwise).
    bool destroyed = false;
    Receiver* receiver = new Receiver(&destroyed);
    // With the worker paused, both requests below are still with the client when it is destroyed,
    // whatever the server's speed.
    HttpClient::getInstance()->setWorkerPaused(true);
    send(receiver, s_server->url("/echo/late"), "late");
    // The request already delivered above is used again, which works because the test still holds
    // its reference. The new callback replaces the function, so two requests now hold the
    // receiver.
    request->setResponseCallback(receiver, httpresponse_selector(Receiver::onHttpRequestCompleted));
    HttpClient::getInstance()->send(request);
    request->release();
    receiver->release();
    HttpClient::destroyInstance();
    // True only if the client let go of both requests, as either one would keep the receiver
    // alive.
    EXPECT_TRUE(destroyed);
}

// Letters, digits and "-._~" stay as they are and other bytes become % and two upper-case hex
// digits. A space becomes %20, not "+", and a "+" becomes %2B.
TEST(HttpClientEscape, EscapesLikeLibcurl) {
    EXPECT_EQ(HttpClient::urlEscape("a b/c+d=e&f"), "a%20b%2Fc%2Bd%3De%26f");
    EXPECT_EQ(HttpClient::urlEscape("AZaz09-._~"), "AZaz09-._~");
    // Escaping goes byte by byte: the two UTF-8 bytes of one character give two escapes, and the
    // NUL is escaped instead of ending the text. The length 4 keeps that NUL in the input.
    EXPECT_EQ(HttpClient::urlEscape(std::string("\xc3\xbc\0!", 4)), "%C3%BC%00%21");
    EXPECT_EQ(HttpClient::urlEscape(""), "");
}

// This test has no fixture, so it destroys the client itself; the changed time-out would otherwise
// stay on the singleton for later tests. The defaults hold for a newly made client.
TEST(HttpClientSettings, TimeoutsHaveDefaultsAndAFloor) {
    HttpClient* client = HttpClient::getInstance();
    EXPECT_EQ(client->getTimeoutForConnect(), 10);
    EXPECT_EQ(client->getTimeoutForRead(), 30);
    // Zero is raised to the floor of 1 second, not stored.
    client->setTimeoutForRead(0);
    EXPECT_EQ(client->getTimeoutForRead(), 1);
    HttpClient::destroyInstance();
}

} // namespace
