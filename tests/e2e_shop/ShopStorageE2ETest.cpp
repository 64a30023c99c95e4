// Paid purchases against what the storage does: the real host buys rubies in the shop while its
// storage root takes no write (full, or read-only; tests/support/StorageFault.c preloaded into
// the JVM) and the first "linebalance" fails, then launches again with space; and a purchase
// waiting on disk meets a patch list that names the app's own files. Each time the order is
// credited exactly once and nothing is left pending.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kUsn = "u-local";
constexpr unsigned kStartCash = 10;
constexpr unsigned kPackRubies = 50;   // the shop's third ruby pack
constexpr const char* kStorageFullText =
    "Your phone's storage is full, so this purchase could not be saved. Keep the game open until it is "
    "credited, and free up some space.";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool exists(const std::string& path) { return std::ifstream(path).good(); }

// The walk to the main menu with its entry popups closed as they come.
std::string toLobby() {
    std::string text = eng::test::walkUntilMainMenu();
    if (text.empty()) return "";
    return text + R"(, {"seconds": 0.5},
        {"repeat": [{"tap": {"path": "main/bingo/mClose"}, "optional": true},
                    {"back": true, "whenLive": {"path": "main/#99990"}}], "every": 0.35, "for": 10})";
}

// The lobby, the shop, the 50-ruby pack confirmed in whichever box asks; then what follows.
std::string buyThen(const std::string& after) {
    const std::string lobby = toLobby();
    if (lobby.empty()) return "";
    return lobby + R"(, {"tap": "main/milkBuy"}, {"wait": "node", "path": "main/shop", "timeout": 3}, {"seconds": 0.6},
        {"repeat": [{"back": true, "whenLive": {"path": "main/firstbuy"}}], "every": 0.35, "for": 1},
        {"tap": "main/shop/mCash3"},
        {"repeat": [{"tap": {"path": "main/okcancel/mOk"}, "optional": true},
                    {"tap": {"path": "main/okcancel2/mOk"}, "optional": true}],
         "every": 0.3, "until": {"wait": "request", "command": "linebalance"}, "timeout": 5})" +
           after + "]";
}

// The failed confirmation's retry declined and the shop closed.
const char* const kDeclineAndClose = R"(,
    {"wait": "node", "path": "main/okcancel/mCancel", "timeout": 5}, {"seconds": 0.4},
    {"tap": "main/okcancel/mCancel"}, {"seconds": 0.5})";

std::vector<Json::Value> linebalances(eng::test::LocalServer& server) {
    std::vector<Json::Value> out;
    for (const Json::Value& e : server.requestLog())
        if (e["cmd"] == "linebalance") out.push_back(e);
    return out;
}

Json::Value storeBook(const eng::test::HostSession& session) {
    Json::Value book;
    eng::parseJson(readFile(session.dir() + "/storage.store.json"), book);
    return book;
}

class ShopStorageE2E : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.start()) << m_server.lastError(); }
    // The server's accounts and log from the start, the player's rubies set.
    void resetServer() {
        ASSERT_TRUE(m_server.reset());
        m_server.control("POST", "account",
                         std::string(R"({"usn": ")") + kUsn + R"(", "set": {"cash": )" + std::to_string(kStartCash) +
                             R"(, "bonus-event": null, "firstBuyEvent": false}})");
    }
    void prepare(eng::test::HostSession& session) {
        session.scenario(readFile(std::string(ZUNK_SOURCE_DIR) + "/host/sessions/demo.scenario.json"))
            .seconds(120)
            .server(m_server);
    }
    unsigned cash() { return m_server.account(kUsn)["cash"].asUInt(); }
    // A relaunch to the lobby, its entry's resend included, on a storage that takes writes.
    static eng::test::HostRun relaunch(eng::test::HostSession& session) {
        return session.storageFault("").script(toLobby() + R"(, {"seconds": 2}])").run();
    }

    eng::test::LocalServer m_server;
};

} // namespace

// The game was installed and patched while there was space; now its storage takes no write. The
// purchase cannot be written down: it is held in memory, the player is told, and after the
// failed confirmation and the declined retry the lobby sends it again by itself; the relaunch
// with space finds nothing left to send.
TEST_F(ShopStorageE2E, APurchaseOnAStorageThatTakesNoWriteIsCreditedOnce) {
    for (const char* fault : {"full", "readonly"}) {
        SCOPED_TRACE(fault);
        resetServer();
        eng::test::HostSession session;
        prepare(session);
        // The game was installed and patched while there was space.
        const eng::test::HostRun installed = relaunch(session);
        ASSERT_EQ(installed.status, 0) << installed.scriptError() << "\n" << installed.output;
        ASSERT_TRUE(m_server.addFault(R"({"kind": "status", "value": 500, "cmd": "linebalance"})"));
        const std::string script = buyThen(std::string(kDeclineAndClose) + R"(,
            {"wait": "node", "path": "main/okpopup/mOk", "timeout": 3}, {"tap": "main/okpopup/mOk"}, {"seconds": 0.5},
            {"tap": "main/shop/close"}, {"seconds": 1},
            {"wait": "request", "command": "linebalance", "timeout": 45}, {"seconds": 2})");
        const eng::test::HostRun held = session.storageFault(fault).script(script).run();
        ASSERT_EQ(held.status, 0) << held.scriptError() << "\n" << held.output;
        const std::vector<std::string> popups = held.popups();
        EXPECT_NE(std::find(popups.begin(), popups.end(), std::string("cPopupOk: ") + kStorageFullText), popups.end());
        EXPECT_FALSE(exists(session.dir() + "/storage/shop_pending.json"));
        EXPECT_EQ(cash(), kStartCash + kPackRubies) << "the lobby's own resend credited it";
        EXPECT_EQ(linebalances(m_server).size(), 2u);

        const eng::test::HostRun again = relaunch(session);
        ASSERT_EQ(again.status, 0) << again.scriptError() << "\n" << again.output;
        EXPECT_EQ(cash(), kStartCash + kPackRubies);
        EXPECT_EQ(linebalances(m_server).size(), 2u);
        EXPECT_EQ(storeBook(session)["undelivered"].size(), 0u);
        EXPECT_FALSE(exists(session.dir() + "/storage/shop_pending.json"));
    }
}

// A purchase waits on disk (its confirmation lost, the retry declined, the app gone); the next
// launch's patch list names "setting.json", "shop_pending.json" and a zip holding them: the
// patch leaves them alone and stores the rest, and the lobby entry credits the purchase once.
TEST_F(ShopStorageE2E, APatchNamingTheAppsFilesKeepsAWaitingPurchase) {
    resetServer();
    eng::test::HostSession session;
    prepare(session);
    ASSERT_TRUE(m_server.addFault(R"({"kind": "drop", "cmd": "linebalance"})"));
    const eng::test::HostRun bought = session.script(buyThen(std::string(kDeclineAndClose) + R"(, {"seconds": 1})")).run();
    ASSERT_EQ(bought.status, 0) << bought.scriptError() << "\n" << bought.output;
    const std::string pending = session.dir() + "/storage/shop_pending.json";
    ASSERT_TRUE(exists(pending));
    EXPECT_EQ(cash(), kStartCash);

    ASSERT_EQ(m_server.control("POST", "settings", R"({"patchfault": "ownfiles"})"), 200);
    const eng::test::HostRun patched = relaunch(session);
    ASSERT_EQ(patched.status, 0) << patched.scriptError() << "\n" << patched.output;
    EXPECT_EQ(cash(), kStartCash + kPackRubies);
    EXPECT_EQ(linebalances(m_server).size(), 2u);
    EXPECT_FALSE(exists(pending));
    EXPECT_TRUE(exists(session.dir() + "/storage/owninside.txt")) << "the rest of the patch is stored";
    EXPECT_NE(readFile(session.dir() + "/storage/setting.json"), "{\"bgm\": false}\n");
    for (const char* refused : {"refused app file : setting.json", "refused app file : shop_pending.json",
                                "onDownloadCompleted : refused app file : pictures/u-local.png"})
        EXPECT_NE(patched.output.find(refused), std::string::npos) << refused;
}
