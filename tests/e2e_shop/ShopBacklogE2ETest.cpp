// A long list of unconfirmed store purchases in the real host against the local server: an
// earlier run left ten thousand records (signed as the stand-in store signs). The next launch
// reads the list behind its start, and the lobby entry sends it again in batches while the
// player closes the entry popups with the back key and opens the shop; within that launch the
// server credits every order once and the list is gone.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace {

constexpr const char* kUsn = "u-local";
constexpr unsigned kStartCash = 10;
constexpr unsigned kPackRubies = 50;
constexpr int kRecords = 10000;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The list file of n records of the 50-ruby pack, orders backlog-0 to backlog-(n-1), each signed
// by the server's own signing (one run of it for the whole list).
bool writeBacklog(const std::string& path, int n) {
    const std::string src = ZUNK_SOURCE_DIR;
    const std::string cmd =
        "python3 -c \"import json, sys; sys.path[:0] = ['" + src + "/tools/server', '" + src +
        "/tools/server/commands']; import purchase\n"
        "out = []\n"
        "for i in range(int(sys.argv[2])):\n"
        "    r = json.dumps({'orderId': 'backlog-%d' % i, 'productId': 'ruby_50', 'purchaseState': 0}, "
        "separators=(',', ':'))\n"
        "    out.append({'command': 'linebalance', 'info': r, 'signature': purchase.sign(r), 'sku': 'ruby_50'})\n"
        "open(sys.argv[1], 'w').write(json.dumps(out, separators=(',', ':')))\" '" +
        path + "' " + std::to_string(n);
    return std::system(cmd.c_str()) == 0;
}

} // namespace

TEST(ShopBacklogE2E, TenThousandPendingRecordsAreCreditedOnceInOneLaunchWhileTheLobbyIsUsed) {
    eng::test::LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    server.control("POST", "account",
                   std::string(R"({"usn": ")") + kUsn + R"(", "set": {"cash": )" + std::to_string(kStartCash) +
                       R"(, "bonus-event": null, "firstBuyEvent": false}})");
    eng::test::HostSession session;
    session.scenario(readFile(std::string(ZUNK_SOURCE_DIR) + "/host/sessions/demo.scenario.json")).server(server);
    const std::string walk = eng::test::walkUntilMainMenu();
    ASSERT_FALSE(walk.empty());
    const eng::test::HostRun installed = session.seconds(30).script(walk + R"(, {"seconds": 0.1}])").run();
    ASSERT_EQ(installed.status, 0) << installed.scriptError() << "\n" << installed.output;
    const std::string list = session.dir() + "/storage/shop_pending.json";
    ASSERT_TRUE(writeBacklog(list, kRecords));

    // The entry popups closed by the back key as they come, the bingo board closed, the shop
    // opened and closed: all while the resend goes on behind them. Then the rest of the launch.
    const eng::test::HostRun r = session.seconds(50)
                                     .script(walk + R"(, {"seconds": 0.5},
        {"repeat": [{"tap": {"path": "main/bingo/mClose"}, "optional": true},
                    {"back": true, "whenLive": {"path": "main/#99990"}}], "every": 0.35, "for": 9},
        {"tap": "main/milkBuy"}, {"wait": "node", "path": "main/shop", "timeout": 3}, {"seconds": 0.6},
        {"repeat": [{"back": true, "whenLive": {"path": "main/firstbuy"}}], "every": 0.35, "for": 1},
        {"tap": "main/shop/close"}, {"seconds": 1}])")
                                     .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << "\n" << r.output;

    // Every order credited once, in this launch; the list gone.
    std::map<std::string, int> sends;
    for (const Json::Value& e : server.requestLog()) {
        if (e["cmd"] != "linebalance") continue;
        Json::Value record;
        ASSERT_TRUE(e["params"]["info"].isString() && eng::parseJson(e["params"]["info"].asString(), record));
        ++sends[record["orderId"].asString()];
    }
    EXPECT_EQ(sends.size(), static_cast<size_t>(kRecords));
    int twice = 0;
    for (const auto& entry : sends) twice += entry.second > 1;
    EXPECT_EQ(twice, 0) << "no order went twice";
    EXPECT_EQ(server.account(kUsn)["cash"].asUInt(), kStartCash + kPackRubies * kRecords);
    EXPECT_FALSE(std::ifstream(list).good()) << "the list is worked off within the launch";

    // The resend was still going when the shop opened: the lobby was used while it ran.
    double shopAt = -1, lastSent = -1;
    for (const Json::Value& e : r.log) {
        if (shopAt < 0 && e["ev"] == "step" && e["do"]["tap"] == "main/milkBuy") shopAt = e["t"].asDouble();
        if (e["ev"] == "http" && e["tag"] == "linebalance") lastSent = e["t"].asDouble();
    }
    ASSERT_GE(shopAt, 0);
    EXPECT_GT(lastSent, shopAt);
    // The frames' figures, for the record (budgets are judged in bench/ and frames.log).
    const std::vector<Json::Value> times = r.frameEvents("frametimes");
    if (!times.empty() && times[0]["worst"].isArray() && !times[0]["worst"].empty()) {
        RecordProperty("worst_frame_cpu_us", static_cast<int>(times[0]["worst"][0]["ms"].asDouble() * 1000));
        RecordProperty("worst_frame", times[0]["worst"][0]["what"].asString());
        RecordProperty("median_frame_cpu_us", times[0]["median_us"].asInt());
    }
}
