// Paid purchases against what the storage does: the real host buys rubies while its storage
// root takes no write (full, or read-only; tests/support/StorageFault.c preloaded into the JVM).
// Where the purchase's record cannot be kept (read-only, or full without a reserve) no purchase
// starts, in the shop or the ruby sale, and a box says why; on a full storage with its reserve
// the record is written over the reserve and outlives the first confirmation lost, the server
// failing all launch long and a kill with the boxes open; a purchase the store hands over again
// on a storage that takes no write goes out as soon as there is a session. A purchase waiting
// on disk also meets a patch list that names the app's own files. Each time the order is
// credited exactly once and nothing is left pending.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kUsn = "u-local";
constexpr unsigned kStartCash = 10;
constexpr unsigned kPackRubies = 50;   // the shop's third ruby pack
// The boxes of a purchase the storage could not take as usual (the English string table).
constexpr const char* kSavedOnFullText =
    "Your phone's storage is full. This purchase is saved and will be credited; please free up some space.";
constexpr const char* kNotWritableText =
    "This purchase could not be saved because the game cannot write to your phone's storage. Keep the game open "
    "until it is credited.";
constexpr const char* kNetworkText = "The network is unstable. Please try again.";
// The boxes of a purchase refused before it starts.
constexpr const char* kNoRoomToBuyText =
    "Your phone's storage is full, so the game cannot record a purchase. Nothing was charged. Please free up some "
    "space and try again.";
constexpr const char* kNotWritableToBuyText =
    "The game cannot write to your phone's storage, so it cannot record a purchase. Nothing was charged.";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool exists(const std::string& path) { return std::ifstream(path).good(); }

// The stand-in store's signature of a purchase record (the server's own function, run once).
std::string storeSignature(const std::string& record) {
    const std::string src = ZUNK_SOURCE_DIR;
    const std::string cmd = "python3 -c \"import sys; sys.path[:0] = ['" + src + "/tools/server', '" + src +
                            "/tools/server/commands']; import purchase; print(purchase.sign(sys.argv[1]))\" '" +
                            record + "'";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[128];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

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

// The lobby, the shop, the 50-ruby pack confirmed in whichever box asks, until a one-button box
// answers; then a second.
std::string buyInShopUntilABox() {
    const std::string lobby = toLobby();
    if (lobby.empty()) return "";
    return lobby + R"(, {"tap": "main/milkBuy"}, {"wait": "node", "path": "main/shop", "timeout": 3}, {"seconds": 0.6},
        {"repeat": [{"back": true, "whenLive": {"path": "main/firstbuy"}}], "every": 0.35, "for": 1},
        {"tap": "main/shop/mCash3"},
        {"repeat": [{"tap": {"path": "main/okcancel/mOk"}, "optional": true},
                    {"tap": {"path": "main/okcancel2/mOk"}, "optional": true}],
         "every": 0.3, "until": {"wait": "popup", "class": "cPopupOk"}, "timeout": 5}, {"seconds": 1}])";
}

// The lobby's entry popups closed until the ruby sale comes, its second pack confirmed, until a
// one-button box answers; then a second.
std::string buyInRubySaleUntilABox() {
    const std::string walk = eng::test::walkUntilMainMenu();
    if (walk.empty()) return "";
    return walk + R"(, {"seconds": 0.5},
        {"repeat": [{"tap": {"path": "main/bingo/mClose"}, "optional": true},
                    {"back": true, "whenLive": {"path": "main/#99990"}, "whenNone": {"class": "cRubySaleLayer"}}],
         "every": 0.35, "until": {"wait": "popup", "class": "cRubySaleLayer"}, "timeout": 15}, {"seconds": 0.6},
        {"tap": {"name": "buy2", "pick": "first"}},
        {"repeat": [{"tap": {"path": "main/okcancel2/mOk"}, "optional": true}],
         "every": 0.3, "until": {"wait": "popup", "class": "cPopupOk"}, "timeout": 5}, {"seconds": 1}])";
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
    // A first launch while the storage takes writes, ended as the main menu takes over (before
    // its entry popups: the ruby sale is still to come today): the content is downloaded and the
    // reserve made.
    void install(eng::test::HostSession& session) {
        const eng::test::HostRun installed =
            session.storageFault("").script(eng::test::walkUntilMainMenu() + R"(, {"seconds": 0.1}])").run();
        ASSERT_EQ(installed.status, 0) << installed.scriptError() << "\n" << installed.output;
        ASSERT_TRUE(exists(session.dir() + "/storage/shop_pending.json.reserve"));
    }
    // A relaunch to the lobby, its entry's resend included, on a storage that takes writes.
    static eng::test::HostRun relaunch(eng::test::HostSession& session) {
        return session.storageFault("").script(toLobby() + R"(, {"seconds": 2}])").run();
    }

    eng::test::LocalServer m_server;
};

} // namespace

bool shown(const eng::test::HostRun& run, const std::string& text) {
    const std::vector<std::string> popups = run.popups();
    return std::find(popups.begin(), popups.end(), text) != popups.end();
}

// The game was installed and patched while there was space; now its storage is full. The first
// confirmation is lost; the player declines its retry, answers the storage box and closes the
// shop. The record is written over the reserve, the box says it is saved, and the relaunch with
// space credits it once; nothing is left pending and a new reserve is made.
TEST_F(ShopStorageE2E, APurchaseOnAFullStorageIsWrittenOverItsReserveAndCreditedOnce) {
    resetServer();
    eng::test::HostSession session;
    prepare(session);
    const eng::test::HostRun installed = relaunch(session);
    ASSERT_EQ(installed.status, 0) << installed.scriptError() << "\n" << installed.output;
    const std::string reserve = session.dir() + "/storage/shop_pending.json.reserve";
    ASSERT_TRUE(exists(reserve)) << "the reserve is made while there is room";
    ASSERT_TRUE(m_server.addFault(R"({"kind": "drop", "cmd": "linebalance"})"));
    const std::string script = buyThen(std::string(kDeclineAndClose) + R"(,
        {"wait": "node", "path": "main/okpopup/mOk", "timeout": 3}, {"tap": "main/okpopup/mOk"}, {"seconds": 0.5},
        {"tap": "main/shop/close"}, {"seconds": 3})");
    const eng::test::HostRun held = session.storageFault("full").script(script).run();
    ASSERT_EQ(held.status, 0) << held.scriptError() << "\n" << held.output;
    EXPECT_TRUE(shown(held, std::string("cPopupOk: ") + kSavedOnFullText));
    EXPECT_TRUE(shown(held, std::string("cPopupOkCancel: ") + kNetworkText));
    EXPECT_TRUE(exists(session.dir() + "/storage/shop_pending.json"));
    EXPECT_FALSE(exists(reserve)) << "the record took the reserve's place";
    EXPECT_EQ(cash(), kStartCash);
    EXPECT_EQ(linebalances(m_server).size(), 1u);

    const eng::test::HostRun again = relaunch(session);
    ASSERT_EQ(again.status, 0) << again.scriptError() << "\n" << again.output;
    EXPECT_EQ(cash(), kStartCash + kPackRubies);
    EXPECT_EQ(linebalances(m_server).size(), 2u);
    EXPECT_EQ(storeBook(session)["undelivered"].size(), 0u);
    EXPECT_FALSE(exists(session.dir() + "/storage/shop_pending.json"));
    EXPECT_TRUE(exists(reserve)) << "a new reserve once there is room";
}

// Where the record of a purchase could not be kept, none starts: a read-only storage, and a full
// one whose reserve was gone before the launch (so none could be made). In the shop and in the
// ruby sale alike the box says why, the store is never asked, nothing is charged or sent.
TEST_F(ShopStorageE2E, NoPurchaseStartsWhereItsRecordCannotBeKept) {
    struct Case {
        const char* fault;
        bool dropReserve;
        const char* box;
    };
    for (const Case c : {Case{"readonly", false, kNotWritableToBuyText}, Case{"full", true, kNoRoomToBuyText}}) {
        SCOPED_TRACE(c.fault);
        resetServer();
        eng::test::HostSession session;
        prepare(session);
        install(session);
        const std::string reserve = session.dir() + "/storage/shop_pending.json.reserve";
        if (c.dropReserve) {
            ASSERT_EQ(std::remove(reserve.c_str()), 0);
        }
        for (const bool sale : {false, true}) {
            SCOPED_TRACE(sale ? "the ruby sale" : "the shop");
            const eng::test::HostRun r =
                session.storageFault(c.fault).script(sale ? buyInRubySaleUntilABox() : buyInShopUntilABox()).run();
            ASSERT_EQ(r.status, 0) << r.scriptError() << "\n" << r.output;
            EXPECT_TRUE(shown(r, std::string("cPopupOk: ") + c.box));
            EXPECT_EQ(r.javaCount("buy"), 0) << "the store is never asked";
            EXPECT_EQ(storeBook(session)["sold"].asInt(), 0);
            EXPECT_TRUE(linebalances(m_server).empty());
            EXPECT_EQ(cash(), kStartCash);
            EXPECT_FALSE(exists(session.dir() + "/storage/shop_pending.json"));
            EXPECT_EQ(exists(reserve), !c.dropReserve);
        }
    }
}

// The store charged a purchase and the app was gone before it took it (its book holds it); the
// next launch runs on a storage that takes no write. The store hands the purchase over after
// the launch: it cannot be written down, so it is held in memory and goes out as soon as the
// login gives a session, before the lobby is reached, and is credited once.
TEST_F(ShopStorageE2E, APurchaseHandedOverOnAStorageThatTakesNoWriteGoesOutAtOnce) {
    resetServer();
    eng::test::HostSession session;
    prepare(session);
    install(session);
    const std::string record = R"({"orderId":"order-left-1","productId":"ruby_50","purchaseState":0})";
    Json::Value book;
    book["sold"] = 1;
    book["orders"].append("order-left-1");
    book["undelivered"][0]["data"] = record;
    book["undelivered"][0]["signature"] = storeSignature(record);
    std::ofstream(session.dir() + "/storage.store.json") << Json::FastWriter().write(book);

    const eng::test::HostRun r = session.storageFault("readonly").script(toLobby() + R"(, {"seconds": 1}])").run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << "\n" << r.output;
    EXPECT_EQ(r.events("store").size(), 1u) << "handed over once";
    EXPECT_EQ(cash(), kStartCash + kPackRubies);
    EXPECT_EQ(linebalances(m_server).size(), 1u);
    EXPECT_EQ(storeBook(session)["undelivered"].size(), 0u);
    // Sent before the main menu took over: not left for its entry.
    double sentAt = -1, lobbyAt = -1;
    for (const Json::Value& e : r.log) {
        if (sentAt < 0 && e["ev"] == "http" && e["tag"] == "linebalance") sentAt = e["t"].asDouble();
        if (lobbyAt < 0 && e["ev"] == "scene" && e["class"] == "cMainmenuScene") lobbyAt = e["t"].asDouble();
    }
    ASSERT_GE(sentAt, 0);
    ASSERT_GE(lobbyAt, 0);
    EXPECT_LT(sentAt, lobbyAt);

    const eng::test::HostRun again = relaunch(session);
    ASSERT_EQ(again.status, 0) << again.scriptError() << "\n" << again.output;
    EXPECT_EQ(cash(), kStartCash + kPackRubies) << "credited once";
    EXPECT_EQ(linebalances(m_server).size(), 1u);
}

// A full storage, the host killed hard while both boxes stand (the storage box and the retry
// box): after the first "linebalance" was lost, or with the server failing every confirmation
// all launch long. The record is on disk (over the reserve); the relaunch with space credits
// the order once.
TEST_F(ShopStorageE2E, APurchaseOnAFullStorageOutlivesAKillWithItsBoxesOpen) {
    struct Case {
        const char* name;
        const char* fault;
        const char* retryText;
    };
    const Case cases[] = {
        {"the first confirmation lost", R"({"kind": "drop", "cmd": "linebalance"})", kNetworkText},
        {"the server failing all launch",
         R"({"kind": "result", "value": 500, "cmd": "linebalance", "count": -1, "message": "The server is busy."})",
         "The server is busy."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetServer();
        eng::test::HostSession session;
        prepare(session);
        const eng::test::HostRun installed = relaunch(session);
        ASSERT_EQ(installed.status, 0) << installed.scriptError() << "\n" << installed.output;
        ASSERT_TRUE(m_server.addFault(c.fault));
        // The script would go on for a minute with both boxes up; the kill comes as the retry
        // box opens.
        session.storageFault("full").script(buyThen(R"(, {"seconds": 60})"));
        const eng::test::HostRun killed = session.runKilled(c.retryText, 0);
        ASSERT_TRUE(killed.killed) << killed.output;
        EXPECT_TRUE(shown(killed, std::string("cPopupOk: ") + kSavedOnFullText));
        EXPECT_TRUE(shown(killed, std::string("cPopupOkCancel: ") + c.retryText));
        const std::string pending = readFile(session.dir() + "/storage/shop_pending.json");
        EXPECT_NE(pending.find("orderId"), std::string::npos) << pending;
        EXPECT_EQ(cash(), kStartCash);

        ASSERT_TRUE(m_server.clearFaults());
        const eng::test::HostRun again = relaunch(session);
        ASSERT_EQ(again.status, 0) << again.scriptError() << "\n" << again.output;
        EXPECT_EQ(cash(), kStartCash + kPackRubies) << "credited once";
        EXPECT_EQ(linebalances(m_server).size(), 2u);
        EXPECT_FALSE(exists(session.dir() + "/storage/shop_pending.json"));
        EXPECT_EQ(storeBook(session)["undelivered"].size(), 0u);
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
