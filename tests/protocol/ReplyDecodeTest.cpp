// The reply side: every result code of the decoder from made-up HTTP responses, the "z" form's
// bounds, the error texts, the "requesting" post and the in-flight flag.
#include "tests/protocol/ProtocolFixture.h"

#include "Classes/core/cResponse.h"
#include "Classes/data/cAccountLinks.h"

#include "engine/network/HttpClient.h"
#include "engine/platform/Log.h"

#include <string>

#include <zlib.h>

#include <cstdio>

using prototest::ProtocolTest;

namespace {

// compressBound gives the worst-case size for the buffer. compress then overwrites size with the
// length really used, and the resize trims to it. An empty text still gives a non-empty stream.
std::string zlibOf(const std::string& plain) {
    uLongf size = compressBound(plain.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(plain.data()), plain.size());
    out.resize(size);
    return out;
}

// Writes "z" and the size as eight zero-padded hex digits: 100 becomes "z00000064". The header
// stays outside the cipher, in front of the enciphered stream.
std::string zHeader(unsigned long size) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "z%08lx", size);
    return buf;
}

// Counts "requesting" posts.
class Listener : public eng::Ref {
public:
    void onPost(eng::Ref*) { ++posts; }
    int posts = 0;
};

class ReplyTest : public ProtocolTest {
protected:
    // The base SetUp must run first: it removes all observers, so a listener added before it would
    // be lost.
    void SetUp() override {
        ProtocolTest::SetUp();
        eng::NotificationCenter::getInstance()->addObserver(&m_listener, callfuncO_selector(Listener::onPost),
                                                            "requesting", nullptr);
        m_request = new eng::HttpRequest();
        m_request->setTag("the-tag");
    }
    void TearDown() override {
        // The listener is a plain member of the fixture, so it is unregistered before it is
        // destroyed.
        eng::NotificationCenter::getInstance()->removeAllObservers(&m_listener);
        eng::safeRelease(m_request);
        ProtocolTest::TearDown();
    }
    // A response as the HTTP client hands it over.
    eng::HttpResponse* response(const std::string& body, bool succeed = true) {
        // The response is autoreleased, so tests pass it on without releasing it. All responses of
        // one test share m_request, which lets a test change its URL or priority between replies.
        eng::HttpResponse* r = new eng::HttpResponse(m_request);
        r->autorelease();
        r->setSucceed(succeed);
        r->setResponseCode(succeed ? 200 : 0);
        r->setResponseData(std::vector<char>(body.begin(), body.end()));
        return r;
    }
    Listener m_listener;
    eng::HttpRequest* m_request = nullptr;
};

} // namespace

// The codes follow the stage that fails: -2 for the transfer, -4 for the cipher, -5 for inflating,
// -3 for the JSON and -1 for a missing or unusable "result". Other numbers come from the server
// and carry its own text, or an empty one when "errormessage" is absent or not a string.
TEST_F(ReplyTest, EveryResultCodeWithItsErrorText) {
    const std::string generic = prototest::networkErrorText();
    const std::string ok = "{\"result\":0,\"detail\":{\"coin\":5},\"now\":1400000000}";
    struct Case {
        const char* name;
        std::string body;
        bool succeed;
        int code;
        std::string error;
    };
    // The zero-byte case passes a length of 26 (12 characters of JSON, the zero, 13 of junk),
    // since a plain literal would stop at the zero. "z01000001" declares 16,777,217 bytes and is
    // refused although its stream is tiny.
    const Case cases[] = {
        {"plain success", cipherOf(ok), true, 0, ""},
        {"compressed success", zHeader(ok.size()) + cipherOf(zlibOf(ok)), true, 0, ""},
        {"z with size 0 is not inflated", "z00000000" + cipherOf(ok), true, 0, ""},
        {"comments are accepted", cipherOf("// note\n{\"result\":0 /* inline */}"), true, 0, ""},
        {"text ends at a zero byte", cipherOf(std::string("{\"result\":0}\0trailing junk", 26)), true, 0, ""},
        {"transfer failed", cipherOf(ok), false, -2, generic},
        {"not JSON", cipherOf("<html>oops</html>"), true, -3, generic},
        {"empty text", cipherOf(""), true, -3, generic},
        {"not cipher text", "<html>garbage</html>", true, -4, generic},
        {"empty body", "", true, -4, generic},
        {"offset out of range", "fffQUJD", true, -4, generic},
        {"z header cut short", "z0000", true, -4, generic},
        {"z alone", "z", true, -4, generic},
        {"z with a stream that is not zlib", zHeader(100) + cipherOf("not a zlib stream"), true, -5, generic},
        {"z declaring more than the cap", "z01000001" + cipherOf(zlibOf(ok)), true, -5, generic},
        {"z with an empty stream", zHeader(10) + cipherOf(zlibOf("")), true, -5, generic},
        {"no result", cipherOf("{\"detail\":{}}"), true, -1, generic},
        {"result -1", cipherOf("{\"result\":-1,\"errormessage\":\"server said\"}"), true, -1, generic},
        {"result as text", cipherOf("{\"result\":\"0\"}"), true, -1, generic},
        {"result as fraction", cipherOf("{\"result\":0.5}"), true, -1, generic},
        {"root is an array", cipherOf("[0,1]"), true, -1, generic},
        {"session expired", cipherOf("{\"result\":99,\"errormessage\":\"expired\"}"), true, 99, "expired"},
        {"other device", cipherOf("{\"result\":98,\"errormessage\":\"elsewhere\"}"), true, 98, "elsewhere"},
        {"server code without text", cipherOf("{\"result\":14}"), true, 14, ""},
        {"server code with odd text", cipherOf("{\"result\":500,\"errormessage\":7}"), true, 500, ""},
    };
    // Each body decoded by the frame that handles it, and read ahead by the request's reader as
    // the network thread does (which must not log): the same code, text, tree and log line.
    for (const Case& c : cases) {
        std::string tree, logged;
        // The order matters: the first pass stores the tree and log line that the second is
        // compared with.
        for (bool readAhead : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (readAhead ? ", read ahead" : ", read by the frame"));
            eng::HttpResponse* http = response(c.body, c.succeed);
            if (readAhead) {
                // This capture ends with the block, so it sees the reader's lines and not those of
                // the decode below. The front() in the message is evaluated only when the check
                // fails, so an empty list does no harm.
                eng::ScopedLogCapture quiet;
                if (c.succeed) http->setReading(cResponse::reader()(*http->getResponseData()));
                EXPECT_TRUE(quiet.lines().empty()) << quiet.lines().front();
            }
            int before = m_listener.posts;
            // Raised by hand so that the next check can show that building the reply lowers it,
            // before anything is decoded.
            cRequest::onRequest();
            cResponse reply(http);
            EXPECT_FALSE(cRequest::isRequest());
            eng::ScopedLogCapture log;
            // getSuccess does the decoding and sends the post, so it has to come before the error
            // text, the post count and the log are looked at.
            EXPECT_EQ(reply.getSuccess(), c.code);
            EXPECT_EQ(reply.getError(), c.error);
            EXPECT_EQ(m_listener.posts, before + 1);
            EXPECT_EQ(reply.getTag(), "the-tag");
            const std::string lines = log.lines().empty() ? "" : log.lines().front();
            if (!readAhead) {
                tree = reply.toStyledString();
                logged = lines;
            } else {
                EXPECT_EQ(reply.toStyledString(), tree);
                EXPECT_EQ(lines, logged);
                // The decode has already taken the reading out of the response, so nothing is left
                // to take.
                EXPECT_EQ(http->takeReading(), nullptr) << "a reading is used once";
            }
        }
    }
}

// A null response gives -1 and not the -2 of a failed transfer. The tag and value must still be
// readable, as an empty string and a null value.
TEST_F(ReplyTest, NoResponseIsMinusOneAndPostsToo) {
    cResponse reply(nullptr);
    EXPECT_EQ(reply.getSuccess(), -1);
    EXPECT_EQ(reply.getError(), prototest::networkErrorText());
    EXPECT_EQ(m_listener.posts, 1);
    EXPECT_EQ(reply.getTag(), "");
    EXPECT_TRUE(reply.getValue().isNull());
}

// A background request's reply (a resend behind the lobby) leaves the request-in-flight flag as
// it is: a screen's request still out keeps the back key held, and none out keeps it free.
TEST_F(ReplyTest, ABackgroundReplyLeavesTheRequestInFlightFlagAlone) {
    m_request->setPriority(cRequest::kBackgroundPriority);
    // Both states are needed: true shows that the reply does not clear the flag, false that it
    // does not set it.
    for (const bool out : {true, false}) {
        SCOPED_TRACE(out ? "a screen's request out" : "none out");
        out ? cRequest::onRequest() : cRequest::offRequest();
        cResponse reply(response(cipherOf("{\"result\":0}")));
        EXPECT_EQ(reply.getSuccess(), 0);
        EXPECT_EQ(cRequest::isRequest(), out);
    }
    m_request->setPriority(cRequest::kPriority);
    cResponse reply(response(cipherOf("{\"result\":0}")));
    EXPECT_FALSE(cRequest::isRequest()) << "a screen's reply clears it";
}

// getValue gives the "detail" member and getRootValue the whole document. A reply without "detail"
// is still a success, with a null value.
TEST_F(ReplyTest, PayloadRootAndSharedErrorText) {
    cResponse good(response(cipherOf("{\"result\":0,\"detail\":{\"coin\":5,\"list\":[1,2]},\"now\":9}")));
    ASSERT_EQ(good.getSuccess(), 0);
    EXPECT_EQ(good.getValue()["coin"].asInt(), 5);
    EXPECT_EQ(good.getRootValue()["now"].asInt(), 9);
    EXPECT_EQ(good["result"].asInt(), 0);   // the reply is its own JSON root

    cResponse noDetail(response(cipherOf("{\"result\":0}")));
    ASSERT_EQ(noDetail.getSuccess(), 0);
    EXPECT_TRUE(noDetail.getValue().isNull());

    cResponse bad(response(cipherOf("{\"result\":21,\"errormessage\":\"not enough coins\"}")));
    EXPECT_EQ(bad.getSuccess(), 21);
    // One error text for all replies: the latest decode wins.
    EXPECT_EQ(good.getError(), "not enough coins");
    // Decoding the good reply again empties the shared text, which is why the bad reply then
    // reports no error. Read getError right after the getSuccess it belongs to.
    EXPECT_EQ(good.getSuccess(), 0);
    EXPECT_EQ(bad.getError(), "");
}

TEST_F(ReplyTest, LargeRepliesAndSizesThatDisagreeWithTheStream) {
    // Larger than the cipher's fixed buffers on both sides, compressed and not.
    std::string big = "{\"result\":0,\"detail\":{\"pad\":\"" + std::string(200000, 'x') + "\"}}";
    cResponse plain(response(cipherOf(big)));
    EXPECT_EQ(plain.getSuccess(), 0);
    EXPECT_EQ(plain.getValue()["pad"].asString().size(), 200000u);
    // Here the header tells the true size, in contrast to the two replies below.
    cResponse packed(response(zHeader(big.size()) + cipherOf(zlibOf(big))));
    EXPECT_EQ(packed.getSuccess(), 0);
    // A declared size below the real one is only a hint; the cap still holds.
    cResponse small(response(zHeader(16) + cipherOf(zlibOf(big))));
    // The header said 16 bytes for a text of more than 200,000, so the output has to grow past the
    // declared size.
    EXPECT_EQ(small.getSuccess(), 0);
    // A stream that inflates past the cap is refused, whatever the header says.
    std::string huge(cResponse::kMaxInflatedSize + 4096, ' ');
    // The header declares just 1000 bytes, so a check of the header alone would let this through.
    // The limit has to hold while the stream is being inflated.
    cResponse bomb(response(zHeader(1000) + cipherOf(zlibOf(huge))));
    EXPECT_EQ(bomb.getSuccess(), -5);
}

// getSuccess decodes anew on each call: the tree is replaced with an equal one, and a second
// "requesting" post goes out.
TEST_F(ReplyTest, DecodeTheSameBodyTwiceAndReplaceTheRoot) {
    cResponse reply(response(cipherOf("{\"result\":0,\"detail\":{\"a\":1}}")));
    EXPECT_EQ(reply.getSuccess(), 0);
    EXPECT_EQ(reply.getSuccess(), 0);
    EXPECT_EQ(reply.getValue()["a"].asInt(), 1);
    EXPECT_EQ(m_listener.posts, 2);
}

// A reply that comes but cannot be read counts as lost, like one that never came: every such
// code is lost, and a lost reply of a command that carries the balances asks for them again.
TEST_F(ReplyTest, UndecodableRepliesAreLostAndALostBalanceReplyAsksForTheBalances) {
    const std::string ok = "{\"result\":0,\"detail\":{\"coin\":5,\"cash\":7}}";
    const std::string whole = cipherOf(ok);
    std::string noisy = zlibOf(ok);
    // Flips bits in the four middle bytes. XOR with a non-zero value changes each of them, while
    // the length and the zlib header stay as they were. The cipher layer therefore still accepts
    // the body and the damage shows up later.
    for (size_t i = noisy.size() / 2 - 2; i < noisy.size() / 2 + 2; ++i) noisy[i] = static_cast<char>(noisy[i] ^ 0xA5);
    struct Case {
        const char* name;
        std::string body;
        bool succeed;
        const char* command;
        bool lost;
    } cases[] = {
        {"whole", whole, true, "buyitem", false},
        {"server refusal", cipherOf("{\"result\":20,\"errormessage\":\"short\"}"), true, "buyitem", false},
        {"transfer failed", whole, false, "buyitem", true},
        {"ten bytes short", whole.substr(0, whole.size() - 10), true, "buyitem", true},
        {"gzip noise", zHeader(ok.size()) + cipherOf(noisy), true, "moretime", true},
        {"no result", cipherOf("{\"detail\":{}}"), true, "pet/buy", true},
        {"cut, no balance in its reply", whole.substr(0, whole.size() - 10), true, "every/paging", true},
        {"cut, resent by its caller", whole.substr(0, whole.size() - 10), true, "gameover", true},
    };
    int refreshes = 0;
    // The hook holds a reference to a local variable, so it must be reset before this function
    // returns.
    accountlinks::hooks().requestRefresh = [&refreshes] { ++refreshes; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The command is what follows the game URL, so "pet/buy" must come back whole, slash
        // included.
        m_request->setUrl(g_Config.getGameUrl() + c.command);
        refreshes = 0;
        cResponse reply(response(c.body, c.succeed));
        const int code = reply.getSuccess();
        // The test asks whether the code counts as lost and not which code it is, since a damaged
        // body may fail at different stages.
        EXPECT_EQ(cResponse::isLost(code), c.lost) << code;
        EXPECT_EQ(reply.getCommand(), c.command);
        // A lost "moretime" asks once. A lost "gameover" or "every/paging" does not, and neither
        // does a refusal with code 20, because that reply was readable.
        const bool asks = c.lost && std::string(c.command) != "every/paging" && std::string(c.command) != "gameover";
        EXPECT_EQ(refreshes, asks ? 1 : 0);
    }
    accountlinks::resetHooks();
}
