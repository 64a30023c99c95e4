// Item selection against the real local server, with the real Java stand-in in this process:
// the account, the catalogue and the game list come from the server's "login" and
// "notification" replies; a touch on a grid cell opens the item screen, touches check items,
// the start button runs the server's validations and "startgame", the reply is applied and the
// main menu's round start plays, and the back button returns to the grid. Any checked-JNI
// warning fails the case.
#include "tests/e2e_host/Jvm.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/LocalServer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/layer/cGameSelectCell.h"
#include "Classes/layer/cItemSelectLayer.h"
#include "Classes/layer/cNewGameSelectLayer.h"
#include "Classes/layer/cNewGameSelectScrollLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Takes replies of the set-up requests.
class Receiver : public eng::Layer {
public:
    static Receiver* create() {
        auto* r = new Receiver();
        r->init();
        r->autorelease();
        return r;
    }
    void onReply(eng::Node*, void* data) {
        cResponse reply(data);
        code = reply.getSuccess();
        detail = reply.getValue();
        ++replies;
    }
    int replies = 0;
    int code = -100;
    Json::Value detail;
};

int hostEvents(const std::vector<std::string>& log, const std::string& needle) {
    int n = 0;
    for (const std::string& line : log)
        if (line.find(needle) != std::string::npos) ++n;
    return n;
}

class ItemSelectE2E : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_server = new eng::test::LocalServer();
        ASSERT_TRUE(s_server->start()) << s_server->lastError();
    }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override {
        JNIEnv* env = testjvm::env();
        ASSERT_NE(env, nullptr);
        VUMPJniFunHelper::Reset();
        VUMPJniFunHelper::Init(env);
        testjvm::loadScenario("{}");
        ASSERT_TRUE(s_server->reset());
        eng::test::resetEngine();
        eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(ZUNK_SOURCE_DIR) + "/Resources/", std::string(ZUNK_BINARY_DIR) + "/resources/"});
        g_Config.setLaugauge("en");
        g_Config.initLanguageType();
        g_Config.setBuiltinUrls(s_server->gameUrl(), "", "", "");
        VUMPString::ResetForTest();
        g_CCBIDataManager.purge();
        cRequest::setSessionId("");
        cRequest::offRequest();
        g_Account.clear();
        testjvm::drainHostLog();
    }
    void TearDown() override {
        eng::test::resetEngine();
        eng::HttpClient::destroyInstance();
        eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
        g_CCBIDataManager.purge();
        g_Account.clear();
        cRequest::setSessionId("");
        eng::FileUtils::destroyInstance();
        for (const std::string& w : testjvm::vmWarnings()) ADD_FAILURE() << "JVM: " << w;
    }

    // Steps frames until the condition holds (at most 20 s of waiting for the network).
    template <class F>
    bool stepUntil(F done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            eng::HttpClient::getInstance()->waitForIdle(50);
            eng::test::stepFrames(1);
        }
        return done();
    }
    Json::Value exchange(cRequest& request, Receiver* receiver) {
        const int before = receiver->replies;
        request.send(receiver, callfuncND_selector(Receiver::onReply), false);
        EXPECT_TRUE(stepUntil([&] { return receiver->replies > before; })) << request.getCommand();
        EXPECT_EQ(receiver->code, 0) << request.getCommand();
        return receiver->detail;
    }
    // "notification" and "login" as the connect scene sends them, their replies applied.
    void connect(const std::string& usn) {
        eng::Scene* scene = eng::Scene::create();
        Receiver* receiver = Receiver::create();
        scene->addChild(receiver);
        eng::Director::getInstance()->runWithScene(scene);
        eng::test::stepFrames(1);
        cRequest notice("notification");
        const Json::Value list = exchange(notice, receiver);
        ASSERT_TRUE(list["client-game-script"].isObject());
        g_GameType.loadGamelist(list["client-game-script"]);
        if (list["client-item-script"].isObject()) g_itemdata.load(list["client-item-script"]);
        cRequest login("login");
        login.put("usn", usn);
        login.put("access-token", s_server->loginToken(usn));
        const Json::Value detail = exchange(login, receiver);
        ASSERT_TRUE(detail["sessionid"].isString());
        cRequest::setSessionId(detail["sessionid"].asString());
        g_Account.onLogin(detail);
    }
    cNewGameSelectLayer* openGrid() {
        eng::Director::getInstance()->replaceScene(cMainmenuScene::create(1));
        eng::test::stepFrames(2);
        return g_MainmenuLayer ? g_MainmenuLayer->getGameSelectLayer() : nullptr;
    }

    static eng::test::LocalServer* s_server;
};

eng::test::LocalServer* ItemSelectE2E::s_server = nullptr;

std::vector<std::string> texts(const Json::Value& v) {
    std::vector<std::string> out;
    if (v.isString()) out.push_back(v.asString());
    if (v.isArray())
        for (const Json::Value& e : v) out.push_back(e.isString() ? e.asString() : "?");
    return out;
}

bool tap(eng::Node* node) { return node && eng::Director::getInstance()->getTouchDispatcher()->tapNode(node); }

} // namespace

TEST_F(ItemSelectE2E, GridToItemsToStartgameAndBack) {
    cItemSelectLayer::checkItemList.clear();
    connect("items-1");
    cNewGameSelectLayer* grid = openGrid();
    ASSERT_NE(grid, nullptr);
    cGameSelectCell* first = grid->getScrollLayer()->getCells().front();
    const int type = first->getGameType();
    ASSERT_TRUE(tap(first->mSelectButton));
    cItemSelectLayer* items = g_MainmenuLayer->getItemSelectLayer();
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(items->isRunning());
    eng::test::stepFrames(2);

    // The zunk bonus (on sale today) and the game's own item, by touch.
    const uint32_t own = cItemData::getGameItem(type);
    ASSERT_TRUE(tap(items->mBtnItem[2]));
    ASSERT_TRUE(tap(items->mBtnItem[3]));
    EXPECT_EQ(cItemSelectLayer::checkItemList, (std::set<uint32_t>{103, own}));
    EXPECT_EQ(g_MainmenuLayer->getCoinLabel()->getString(), std::to_string(items->getCoin()));
    const uint32_t livesBefore = g_Account.getBall();

    const size_t logged = s_server->requestLog().size();
    testjvm::drainHostLog();
    ASSERT_TRUE(tap(items->mGameStart));
    ASSERT_TRUE(stepUntil([&] {
        for (const Json::Value& r : s_server->requestLog(logged))
            if (r["cmd"] == "startgame") return true;
        return false;
    }));
    // The round starts once its reply is applied and the lives animation has played.
    ASSERT_TRUE(stepUntil([] { return !eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents(); }));
    eng::test::stepSeconds(1.5f);

    std::vector<std::string> commands;
    Json::Value start;
    for (const Json::Value& r : s_server->requestLog(logged)) {
        commands.push_back(r["cmd"].asString());
        if (r["cmd"] == "startgame") start = r;
    }
    // The trial character first (the starting account offers one), then the day's items.
    ASSERT_EQ(commands, (std::vector<std::string>{"experienceValidation", "experienceValidation", "startgame"}));
    EXPECT_EQ(start["result"], 0);
    const Json::Value& p = start["params"];
    EXPECT_EQ(p["game"].asString(), std::to_string(type));
    EXPECT_EQ(texts(p["item"]), (std::vector<std::string>{"103", "400"}));
    EXPECT_EQ(p["exitem"].asString(), std::to_string(own));
    EXPECT_FALSE(p.isMember("usn"));
    EXPECT_FALSE(p.isMember("again"));

    // The server's coins and lives are the account's now: 200 for 103 on sale, 600 for 400.
    EXPECT_EQ(g_Account.getCoin(), 1000u - 200 - 600);
    EXPECT_EQ(g_Account.getBall(), livesBefore - 1);
    std::vector<uint32_t> round(g_Account.getCheckedItemlist().begin(), g_Account.getCheckedItemlist().end());
    EXPECT_EQ(round, (std::vector<uint32_t>{103, own}));
    const std::vector<std::string> log = testjvm::drainHostLog();
    EXPECT_EQ(hostEvents(log, "\"method\":\"addLoading\""), 1);
    // No round scene in this build: the lobby comes back, touchable, with the loading image down.
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(hostEvents(log, "\"method\":\"removeLoading\""), 1);

    // Back to the grid; the game's own item is no longer checked.
    ASSERT_TRUE(tap(items->findByPath("backButton")));
    EXPECT_EQ(g_MainmenuLayer->getMode(), 1);
    EXPECT_TRUE(grid->isRunning());
    EXPECT_EQ(cItemSelectLayer::checkItemList, (std::set<uint32_t>{103}));
}

TEST_F(ItemSelectE2E, WithNoLivesLeftTheValidationRunsButNothingStarts) {
    cItemSelectLayer::checkItemList.clear();
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "items-2", "set": {"life": 0, "freegame": 0, "free-game-time": {}, "free-experience": {}}})"), 200);
    connect("items-2");
    cNewGameSelectLayer* grid = openGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(tap(grid->getScrollLayer()->getCells().front()->mSelectButton));
    cItemSelectLayer* items = g_MainmenuLayer->getItemSelectLayer();
    ASSERT_NE(items, nullptr);
    eng::test::stepFrames(2);
    const size_t logged = s_server->requestLog().size();
    ASSERT_TRUE(tap(items->mGameStart));
    // The day's window is open: the validation goes out, then the lives gate stops the start.
    EXPECT_TRUE(stepUntil([] {
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (std::string(child->getClassName()) == "cPopupOkCancel") return true;
        return false;
    }));
    std::vector<std::string> commands;
    for (const Json::Value& r : s_server->requestLog(logged)) commands.push_back(r["cmd"].asString());
    EXPECT_EQ(commands, (std::vector<std::string>{"experienceValidation"}));
}
