#pragma once
// The item screen in the real lobby scene: the main menu is read from its layout, opened at the
// game grid and switched to item selection, so the screen, its slots and the lives widget come
// from their packaged layouts. The account is filled through its login reply (the stand-in
// server's starting account with its free and sale items of the day) and the catalogue from the
// server's item table; the game requests stay in the process and the tests answer them.
#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cAsynLoad.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cFreeServiceData.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/layer/cFootStampLayer.h"
#include "Classes/layer/cItemSelectLayer.h"
#include "Classes/layer/cNewGameSelectLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cShopLayer.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/EngineTestSupport.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MessageBox.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ProgressTimer.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace itemselecttest {

const uint32_t kNow = 1800000000u;

inline std::vector<std::string> texts(const Json::Value& v) {
    std::vector<std::string> out;
    if (v.isString()) out.push_back(v.asString());
    if (v.isArray())
        for (const Json::Value& e : v) out.push_back(e.isString() ? e.asString() : "?");
    return out;
}

class ItemSelectTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        eng::Clock::setFixed(kNow);
        std::filesystem::create_directories(m_root + "sound");
        for (const char* sound : {"E_BUTTON_01", "E_ITEM_ON", "E_ITEM_OFF", "E_START", "E_MAGIC_ON", "E_LINE_RANDOM_ITEM"})
            std::ofstream(m_root + "sound/" + sound + ".ogg") << "ogg";
        eng::FileUtils::getInstance()->addSearchPath(m_root);
        g_Challenge.clearChallengeAll();
        playedRounds(2);   // past the first rounds: no newcomer's guide over the panel
        g_freeData.reset();
        g_GameScoreRank = cGameScoreRank();
        cItemSelectLayer::checkItemList.clear();
        g_itemdata.load(serverTable("notification")["client-item-script"]);
        m_login = loginDetail();
        m_login["now"] = kNow;
        m_login["nextlifecharge"] = 0;
        m_login["lifetime"] = 0;
        m_login["todaySaleItems-begin"] = kNow - 3600;
        m_login["todaySaleItems-end"] = kNow + 3600;
        m_login["inventory"]["i103_free"] = kNow - 60;
        m_login["new1-played"] = true;
        m_trial = m_login["free-experience"];
        m_login.removeMember("free-experience");   // the trial gate has a test of its own
    }
    void TearDown() override {
        cItemSelectLayer::checkItemList.clear();
        g_freeData.reset();
        eng::test::resetEngine();
        lobbytest::LobbyTest::TearDown();
    }

    // Nothing free or on sale today and the day's window over: the start goes straight on.
    void noDayList() {
        m_login["todaySaleItems"] = Json::Value(Json::arrayValue);
        m_login["todaySaleItems-begin"] = kNow - 7200;
        m_login["todaySaleItems-end"] = kNow - 3600;
    }
    // The lobby up to the switch to item selection, the screen not shown yet.
    void lobbyAt(int type) {
        g_Account.onLogin(m_login);
        cMainmenuLayer::setGameType(type);
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(1));
        eng::test::stepFrames(2);
        ASSERT_NE(g_MainmenuLayer, nullptr);
        lobbytest::closeEntryPopups();
    }
    // The lobby at item selection for the game type.
    void open(int type) {
        lobbyAt(type);
        if (!g_MainmenuLayer) return;
        g_MainmenuLayer->setMode(2);
        eng::test::stepFrames(2);
        m_screen = g_MainmenuLayer->getItemSelectLayer();
        ASSERT_NE(m_screen, nullptr);
        ASSERT_TRUE(m_screen->isRunning());
    }
    bool tap(eng::Node* node) { return node && eng::Director::getInstance()->getTouchDispatcher()->tapNode(node); }
    bool tapSlot(int slot) { return tap(slot < 4 ? m_screen->mBtnItem[slot] : m_screen->mMagicBtn); }
    static std::string frameOf(eng::ControlButton* b) {
        eng::Scale9Sprite* s = b ? b->getBackgroundSpriteForState(eng::kControlStateNormal) : nullptr;
        return s ? eng::SpriteFrameCache::getInstance()->nameOfSpriteFrame(s->getSpriteFrame()) : "";
    }
    static std::string frameOf(eng::Sprite* s) {
        return s ? eng::SpriteFrameCache::getInstance()->nameOfSpriteFrame(s->getSpriteFrame()) : "";
    }
    int played(const std::string& name) const {
        int n = 0;
        for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents())
            if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.path.find(name) != std::string::npos) ++n;
        return n;
    }
    template <class T>
    T* popup() const {
        T* found = nullptr;
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (auto* p = dynamic_cast<T*>(child)) found = p;
        return found;
    }
    static std::string uiText(int n) { return VUMPString::Get(n) ? VUMPString::Get(n) : ""; }
    // The newest OK/Cancel box: its text, then OK or Cancel pressed.
    std::string boxText() const {
        cPopupOkCancel* box = popup<cPopupOkCancel>();
        return box ? box->getText() : "<no box>";
    }
    bool answerBox(bool ok) {
        cPopupOkCancel* box = popup<cPopupOkCancel>();
        if (!box) return false;
        eng::test::stepSeconds(0.5f);
        const bool tapped = tap(box->findByPath(ok ? "mOk" : "mCancel"));
        eng::test::stepSeconds(0.5f);
        return tapped;
    }
    // The parameters of the last "startgame", sent through the start button.
    Json::Value pressStart() {
        const int before = sentCount("startgame");
        EXPECT_TRUE(tap(m_screen->mGameStart));
        if (sentCount("startgame") == before) return Json::Value();
        return paramsOf(lastSent("startgame"));
    }
    Json::Value startReply() const {
        Json::Value d(Json::objectValue);
        d["now"] = kNow;
        d["life"] = 3;
        d["maxlife"] = 5;
        d["nextlifecharge"] = kNow + 300;
        d["lifetime"] = 0;
        d["coin"] = 400;
        d["magic-itemcode"] = 0;
        d["gamekey"] = "k1";
        Json::Value ranking(Json::arrayValue);
        for (auto row : {std::make_pair("u-mimi", 900), std::make_pair("u-local", 1500), std::make_pair("u-bo", 0)}) {
            Json::Value r(Json::objectValue);
            r["usn"] = row.first;
            r["score"] = row.second;
            ranking.append(r);
        }
        d["ranking"] = ranking;
        return d;
    }

    Json::Value m_login;
    Json::Value m_trial;
    cItemSelectLayer* m_screen = nullptr;
};

} // namespace itemselecttest
