// A long list of unconfirmed store purchases, as a run that could not reach the server for a
// long time leaves it, worked off behind the lobby: the requests held in this process and
// answered as the game server answers them, frame by frame. The list goes out in batches, each
// order once; the file is rewritten a few times over the resend, not after every answer, and at
// every point it still holds every order not answered yet; the list ends empty. The reserve is
// sized from the list as the launch tidied it, and a salvaged copy of a damaged list goes once
// its records are answered.
#include "tests/shop/ShopFixture.h"

#include "Classes/core/cCustomEncrypt.h"
#include "tests/support/HeldRequests.h"
#include "tests/support/RequestBody.h"

#include "engine/base/StorageWorker.h"
#include "engine/network/HttpClient.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using namespace shoptest;

namespace {

std::string orderRecord(const std::string& order) {
    return R"({"orderId":")" + order + R"(","productId":"ruby_50","purchaseState":0})";
}

// A list file of n whole records as the library writes them, orders prefix-0 to prefix-(n-1).
std::string listOf(int n, const std::string& prefix) {
    std::string text = "[";
    for (int i = 0; i < n; ++i) {
        if (i > 0) text += ',';
        const std::string order = prefix + std::to_string(i);
        text += R"({"command":"linebalance","info":)" + Json::valueToQuotedString(orderRecord(order).c_str()) +
                R"(,"signature":"sig-)" + order + R"(","sku":"ruby_50"})";
    }
    return text + "]";
}

long long sizeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

class ShopBacklogTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The packet key file is packaged beside Resources/.
        eng::FileUtils::getInstance()->setSearchPaths({m_dir.path(), std::string(ZUNK_SOURCE_DIR) + "/Resources/",
                                                       std::string(ZUNK_BINARY_DIR) + "/resources/"});
        m_root = m_dir.path() + "store/";
        eng::HttpClient* http = eng::HttpClient::getInstance();
        http->setWorkerPaused(true);
        m_previous = http->setRequestObserver([this](const eng::HttpRequest& r) {
            auto* request = const_cast<eng::HttpRequest*>(&r);
            request->retain();
            m_sent.push_back(request);
        });
    }
    void TearDown() override {
        eng::HttpClient::getInstance()->setRequestObserver(m_previous);
        eng::HttpClient::destroyInstance();
        for (eng::HttpRequest* r : m_sent) r->release();
        m_sent.clear();
        cShopPending::resetForTest();
        ShopTest::TearDown();
    }
    // The game server's answer to every request sent before this frame, in order: a
    // confirmation credits the pack's rubies once per order (0 with nothing added for an order
    // it has credited already). Returns how many were answered.
    int answerOpen() {
        const size_t open = m_sent.size();
        int n = 0;
        for (; m_answered < open; ++m_answered, ++n) {
            eng::HttpRequest* r = m_sent[m_answered];
            const Json::Value params = eng::test::requestParams(r);
            Json::Value record;
            eng::parseJson(params["info"].asString(), record);
            const std::string order = record["orderId"].asString();
            ++m_sends[order];
            const bool first = m_credited.insert(order).second;
            if (first) m_cash += 50;
            Json::Value detail;
            detail["cash"] = m_cash;
            detail["coin"] = 0;
            detail["addcash"] = first ? 50 : 0;
            detail["sku"] = "ruby_50";
            eng::test::deliver(r, true, eng::test::gameReplyBody(0, detail));
        }
        return n;
    }
    // Frames, each answering what the one before sent, until nothing is out; the most sent in
    // one frame and the frames in which the list file changed size, taken as the host takes a
    // frame (the storage worker's jobs done before the next).
    void workOff(int maxFrames, int* mostInAFrame, int* rewrites) {
        long long size = sizeOf(m_root + cShopPending::kFileName);
        for (int frame = 0; frame < maxFrames && m_answered < m_sent.size(); ++frame) {
            const size_t before = m_sent.size();
            answerOpen();
            eng::test::stepFrames(1);
            eng::StorageWorker::get().flush();
            *mostInAFrame = std::max(*mostInAFrame, static_cast<int>(m_sent.size() - before));
            const long long now = sizeOf(m_root + cShopPending::kFileName);
            if (now != size) ++*rewrites;
            size = now;
        }
    }

    std::string m_root;
    std::vector<eng::HttpRequest*> m_sent;
    size_t m_answered = 0;
    std::map<std::string, int> m_sends;
    std::set<std::string> m_credited;
    unsigned m_cash = 0;
    eng::HttpClient::RequestObserver m_previous;
};

} // namespace

// Ten thousand records left by an earlier run: the lobby entry's resend sends kBatch at a time,
// the next batch once the last is answered, each order once; the list file is rewritten a few
// dozen times, never more often than a quarter of it has been answered, and after each batch it
// still holds every order not yet answered; the list ends empty, the file gone, one hint
// telling the rubies.
TEST_F(ShopBacklogTest, TenThousandRecordsGoOutInBatchesEachOnceAndTheListEndsEmpty) {
    constexpr int kRecords = 10000;
    m_dir.write("store/" + std::string(cShopPending::kFileName), listOf(kRecords, "bulk-"));
    cShopPending::resetForTest();
    EXPECT_EQ(cShopPending::resendAll(m_main), kRecords);
    EXPECT_EQ(static_cast<int>(m_sent.size()), cShopPending::kBatch);
    EXPECT_TRUE(cShopPending::isResending());

    // Part of the way: whatever has not been answered 0 is still on disk (a kill now loses none).
    int most = 0, rewrites = 0;
    workOff(400, &most, &rewrites);
    {
        std::ifstream in(m_root + cShopPending::kFileName);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Json::Value onDisk;
        ASSERT_TRUE(eng::parseJson(text, onDisk));
        std::set<std::string> kept;
        for (const Json::Value& e : onDisk) {
            Json::Value record;
            eng::parseJson(e["info"].asString(), record);
            kept.insert(record["orderId"].asString());
        }
        int unanswered = 0;
        for (int i = 0; i < kRecords; ++i) {
            const std::string order = "bulk-" + std::to_string(i);
            if (m_credited.count(order)) continue;
            ++unanswered;
            EXPECT_TRUE(kept.count(order)) << order;
        }
        EXPECT_GT(unanswered, 0);
        EXPECT_LT(kept.size(), static_cast<size_t>(kRecords)) << "answered records are crossed off on the way";
    }
    workOff(4000, &most, &rewrites);

    EXPECT_EQ(m_sends.size(), static_cast<size_t>(kRecords));
    for (const auto& [order, sends] : m_sends) EXPECT_EQ(sends, 1) << order;
    EXPECT_EQ(most, cShopPending::kBatch);
    EXPECT_LE(rewrites, 40) << "the list is not rewritten after every batch";
    EXPECT_FALSE(cShopPending::isResending());
    EXPECT_TRUE(cShopPending::load().empty());
    EXPECT_EQ(sizeOf(m_root + cShopPending::kFileName), -1);
    EXPECT_EQ(g_Account.getMilk(), m_cash);
    EXPECT_EQ(hints(m_main), std::vector<std::string>({"500000 rubies added."}));
    RecordProperty("rewrites", rewrites);
}

// A damaged list of a few records in two megabytes (an earlier version sized the reserve at
// twice the list it found, before tidying): the launch sets it aside, takes its whole records
// and cuts the reserve back to the tidied list's size plus its room; once they are answered the
// salvaged copy goes, and what the shop keeps is a reserve of an empty list's room.
TEST_F(ShopBacklogTest, TheReserveFollowsTheListAsTidiedAndASalvagedCopyGoesOnceAnswered) {
    std::string damaged = listOf(3, "kept-");
    damaged.pop_back();   // the list's end
    damaged += R"(,{"command":"linebalance","info":")" + std::string(2 * 1024 * 1024, 'x');
    m_dir.write("store/" + std::string(cShopPending::kFileName), damaged);
    m_dir.write("store/" + std::string(cShopPending::kReserveName), std::string(2 * damaged.size(), ' '));
    cShopPending::resetForTest();

    cShopPending::open();
    eng::StorageWorker::get().flush();
    const long long tidied = sizeOf(m_root + cShopPending::kFileName);
    ASSERT_GT(tidied, 0);
    EXPECT_LT(tidied, 4096) << "three records";
    const long long room = static_cast<long long>(cShopPending::kReserveBytes);
    EXPECT_EQ(sizeOf(m_root + cShopPending::kReserveName), tidied + room);
    EXPECT_EQ(sizeOf(m_root + cShopPending::kSalvagedPrefix + "1"), static_cast<long long>(damaged.size()));
    EXPECT_EQ(cShopPending::load().size(), 3u);

    EXPECT_EQ(cShopPending::resendAll(m_main), 3);
    int most = 0, rewrites = 0;
    workOff(100, &most, &rewrites);
    EXPECT_EQ(m_credited.size(), 3u);
    EXPECT_TRUE(cShopPending::load().empty());
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(m_root)) {
        const std::string name = e.path().filename().string();
        if (name.compare(0, std::strlen(cShopPending::kFileName), cShopPending::kFileName) == 0) left.push_back(name);
    }
    EXPECT_EQ(left, std::vector<std::string>({cShopPending::kReserveName}));
    EXPECT_GE(sizeOf(m_root + cShopPending::kReserveName), room);
    EXPECT_LE(sizeOf(m_root + cShopPending::kReserveName), 2 * room);

    // The list grows again: the reserve with it, keeping its room beyond the list.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(cShopPending::add({"linebalance", "ruby_50", orderRecord("grown-" + std::to_string(i)), "s"}));
    const long long grown = sizeOf(m_root + cShopPending::kFileName);
    EXPECT_GT(grown, room / 2);
    EXPECT_GE(sizeOf(m_root + cShopPending::kReserveName), grown + room / 2);
    EXPECT_LE(sizeOf(m_root + cShopPending::kReserveName), grown + 2 * room);
}
