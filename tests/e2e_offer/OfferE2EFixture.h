#pragma once
// The purchase offers' end-to-end fixture: the real library in this process with the Java
// stand-in of the app (its store signs what it sells) and the local game server; a fresh
// storage folder and settings per test, and helpers to play a round, enter the lobby and press
// the popups that show.
#include "tests/e2e_gamegrid/LobbyE2EFixture.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cPurchase.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/layer/cWeekRankLayer.h"
#include "Classes/popup/cEventPurchaseInductionLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopPending.h"
#include "Classes/rouletteGacha/cGachaData.h"

#include "engine/touch/TouchDispatcher.h"

#include <filesystem>
#include <fstream>

namespace offere2e {

using Layer = cEventPurchaseInductionLayer;

class OfferE2E : public lobbye2e::LobbyE2E {
protected:
    void SetUp() override {
        LobbyE2E::SetUp();
        testjvm::bindGameNatives();   // the store's answers come back through the natives
        char pattern[] = "/tmp/zunk_offer_e2e_XXXXXX";
        m_storage = mkdtemp(pattern) ? std::string(pattern) + "/" : std::string("/tmp/");
        eng::FileUtils::getInstance()->setWritablePath(m_storage);
        cFileUtil::SetStorePath(m_storage);
        g_Setting = cSetting();
        g_Purchase.resetForTest();
        g_gacha.clear();
        testjvm::loadScenario(R"({"hasToken": true, "language": "en"})");
        m_session = new cResumeDelegate();
        g_ResumeDelegate = m_session;
    }
    void TearDown() override {
        g_ResumeDelegate = nullptr;
        m_session->release();
        g_Purchase.resetForTest();
        g_gacha.clear();
        g_Setting = cSetting();
        cFileUtil::SetStorePath("");
        LobbyE2E::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(m_storage, ec);
    }
    void setAccount(const std::string& usn, const std::string& members) {
        ASSERT_EQ(s_server->control("POST", "account", R"({"usn": ")" + usn + R"(", "set": )" + members + "}"), 200);
    }
    // Frames with the app's store answering on its own frame clock, until done holds (at most
    // 20 s of waiting for the network).
    template <class F>
    bool tickUntil(F done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            testjvm::callVoid("com/quill/host/Scenario", "tick", "()V", nullptr);
            eng::HttpClient::getInstance()->waitForIdle(20);
            eng::test::stepFrames(1);
        }
        return done();
    }
    // One round of game 1 as the round shell plays it: "startgame", then "gameover".
    void playRound() {
        lobbye2e::Receiver* receiver = lobbye2e::Receiver::create();
        eng::Director::getInstance()->getRunningScene()->addChild(receiver);
        cRequest start("startgame");
        start.put("game", 1);
        const Json::Value started = exchange(start, receiver);
        g_Account.onGameStart(started);
        cRequest over("gameover");
        over.put("game", 1);
        over.put("score", 1500);
        over.put("gamekey", started["gamekey"].asString());
        const Json::Value ended = exchange(over, receiver);
        g_Account.onGameOverPre(ended, 1);
        g_Account.onGameOver(ended, 1);
    }
    // The lobby scene.
    void enterLobby() {
        eng::Director::getInstance()->replaceScene(cMainmenuScene::create(0));
        eng::test::stepFrames(2);
    }
    // Closes entry popups until an offer shows (returned) or the queue is empty (nullptr).
    static Layer* nextOffer() {
        for (int i = 0; i < 30; ++i) {
            eng::test::stepSeconds(0.3f);
            cPopupLayer* p = lobbytest::shownEntryPopup();
            if (!p) return nullptr;
            if (auto* offer = dynamic_cast<Layer*>(p)) return offer;
            cPopupLayer::close(p);
        }
        return nullptr;
    }
    template <class T>
    static T* top() {
        T* found = nullptr;
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (auto* b = dynamic_cast<T*>(child)) found = b;
        return found;
    }
    static bool tap(eng::Node* root, const char* path) {
        eng::Node* node = root ? root->findByPath(path) : nullptr;
        return node && eng::Director::getInstance()->getTouchDispatcher()->tapNode(node);
    }
    // Waits for the box of the type, then presses its OK.
    template <class T>
    bool pressOk() {
        if (!tickUntil([] { return top<T>() != nullptr; })) return false;
        eng::test::stepSeconds(0.3f);
        if (!tap(top<T>(), "mOk")) return false;
        eng::test::stepSeconds(0.4f);
        return true;
    }
    int logged(const std::string& cmd, int result) {
        int n = 0;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == cmd && e["result"] == result) ++n;
        return n;
    }

    std::string m_storage;
    cResumeDelegate* m_session = nullptr;
};

} // namespace offere2e
