#pragma once
// The lobby end-to-end tests' fixture: the real local server for the suite, the real Java
// stand-in in this process, a clean engine over the packaged resources, and "notification" and
// "login" sent as the connect scene sends them, so the lobby opens on the server's account,
// catalogue and game list. Any checked-JNI warning fails the case.
#include "tests/support/Jvm.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/layer/cNewGameSelectLayer.h"
#include "Classes/layer/cNewGameSelectScrollLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/tutorial/cLobbyTutorialLayer.h"
#include "tests/lobby/LobbyFixture.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace lobbye2e {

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

inline int hostEvents(const std::vector<std::string>& log, const std::string& needle) {
    int n = 0;
    for (const std::string& line : log)
        if (line.find(needle) != std::string::npos) ++n;
    return n;
}

class LobbyE2E : public eng::test::LocalServerSuite {
protected:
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
    // The game list with the lobby's entry popups closed, as the player has done by then.
    cNewGameSelectLayer* openGrid() {
        eng::Director::getInstance()->replaceScene(cMainmenuScene::create(1));
        eng::test::stepFrames(2);
        lobbytest::closeEntryPopups();
        cNewGameSelectLayer* grid = g_MainmenuLayer ? g_MainmenuLayer->getGameSelectLayer() : nullptr;
        // The cells out of view come one a frame: by the player's first look around they all are.
        for (int i = 0; i < 120 && grid && grid->getScrollLayer() && grid->getScrollLayer()->getPendingCellCount() > 0; ++i)
            eng::test::stepFrames(1);
        return grid;
    }

    // Item selection's newcomer's guide, when it shows, taken away by a touch as a player does.
    static void passGuide() {
        eng::test::stepFrames(2);
        if (!g_MainmenuLayer) return;
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (dynamic_cast<cLobbyTutorialLayer*>(child)) {
                eng::Director::getInstance()->getTouchDispatcher()->tap(eng::Point(240, 400));
                return;
            }
    }

};

} // namespace lobbye2e
