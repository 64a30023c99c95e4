#pragma once
// Shared set-up of the round shell tests: a clean engine, the packaged scene files of
// Resources/ behind a scratch folder, a scratch storage root, fresh settings and the account's
// round fields emptied, and a small test game whose main layer carries the round clock and
// steps it from its frame function with the engine's fixed dt.
#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cKakao.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cChallenge.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/network/HttpClient.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/TempDir.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace gameuitest {

constexpr float kDt = 1.0f / 60;
constexpr int kGameType = 5;

// The smallest mini-game: its main layer is the clock, stepped each frame while it runs; it
// keeps what the clock and the HUD told it.
class TestGame : public eng::Layer, public cGameTimer {
public:
    static TestGame* create() {
        auto* g = new TestGame();
        g->init();
        g->setName("game");
        g->autorelease();
        return g;
    }
    void run() { scheduleUpdate(); }
    void stop() { unscheduleUpdate(); }
    void update(float dt) override { updateTime(dt); }

    void onTimeUp(float dt) override { timeUps.push_back(dt); }
    void onGameExtended() override { ++extended; }
    void onShowTimePopup() override { ++timePopups; }
    void onStartReady() override { ++startReady; }
    void onLastCount(float dt) override {
        ++lastCountSteps;
        cGameTimer::onLastCount(dt);
    }
    void onTutorialClosed() { ++tutorialClosed; }
    // A part the game builds later, once however often asked (as the games' sounds).
    void buildLaterPart(float) {
        ++builderCalls;
        if (isRunning() && !partBuilt) partBuilt = ++partBuiltAtCall;
    }
    int builderCalls = 0;
    int partBuilt = 0;         // the call that built it, 0 before
    int partBuiltAtCall = 0;

    std::vector<float> timeUps;
    int extended = 0;
    int timePopups = 0;
    int startReady = 0;
    int lastCountSteps = 0;
    int tutorialClosed = 0;
};

class GameUITest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
        eng::setLogToStderr(false);
        eng::FileUtils::getInstance()->setSearchPaths({m_dir.path(), std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
        eng::FileUtils::getInstance()->setWritablePath(m_dir.path() + "store/");
        std::system(("mkdir -p '" + m_dir.path() + "store/'").c_str());
        cFileUtil::SetStorePath(m_dir.path() + "store/");
        for (int i = 0; i < cGameUILayer::kEffectCount; ++i)
            m_dir.write(std::string("sound/") + cGameUILayer::getEffectName(i) + ".ogg", "ogg");
        m_dir.write("sound/E_BUTTON_01.ogg", "ogg");
        cFileUtil::clearSoundPathCache();
        VUMPString::ResetForTest();
        g_CCBIDataManager.purge();
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        std::tm tm{};
        tm.tm_year = 2014 - 1900;
        tm.tm_mon = 2;
        tm.tm_mday = 15;
        tm.tm_hour = 12;
        tm.tm_isdst = -1;
        eng::Clock::setFixed(std::mktime(&tm));
        g_Setting = cSetting();
        g_Setting.Load();
        g_Setting.LoadGamePlayData();
        g_Account.clearItemEffectList();
        g_Account.clearCheckedItemlist();
        g_Account.setCurrentPetSerial(0);
        while (!g_Account.getExtendedPopupCnt()) g_Account.addExtendedPopupCnt();
        g_Challenge.setChallengeGame(false);
        g_Kakao.resetForTest();
        g_GameScoreRank = cGameScoreRank();
        g_Config.setTimePlusRatio(1.0f);
        cMainmenuLayer::setGameType(kGameType);
        cGameUILayer::resetProfileBaseScale();
        eng::clearMessageBoxHistory();
        eng::SimpleAudioEngine::getInstance()->clearEvents();
    }
    void TearDown() override {
        eng::test::resetEngine();
        eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
        g_CCBIDataManager.purge();
        eng::TextureCache::getInstance()->removeAllTextures();
        VUMPString::ResetForTest();
        eng::FileUtils::destroyInstance();
        cFileUtil::SetStorePath("");
        cFileUtil::clearSoundPathCache();
        eng::Clock::reset();
        g_Setting = cSetting();
        g_Account.clearItemEffectList();
        g_Account.clearCheckedItemlist();
        g_Kakao.resetForTest();
        setCurrentMainLayer(nullptr);
        eng::setLogToStderr(true);
    }

    // The balance table read from the text.
    static void setBalance(const std::string& json) {
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(json.data()), json.size());
    }
    // A player past the game's tutorial pages: two plays counted, the next-time mark cleared.
    static void knowsTheGame(int gameType = kGameType) {
        g_Setting.IncreaseGameCount(gameType);
        g_Setting.IncreaseGameCount(gameType);
        g_Setting.setHideTutorialWhenNextPlay(gameType);
    }
    // A player who knows the game and has gone seven rounds without the super-item offer: the
    // next ask makes it due.
    static void dueSuperItem() {
        knowsTheGame();
        Json::Value json;
        json["superitem"][0]["type"] = kGameType;
        json["superitem"][0]["cnt"] = 7;
        json["superitem"][0]["percent80"] = false;
        json["superitem"][0]["todayfirst"] = false;
        json["superitem"][0]["weekfirstplay"] = false;
        g_Setting.loadSuperItem(json);
    }
    // Game-server requests enciphered with a fixed key table, sent to a local game address.
    static void useGameServer() {
        std::vector<unsigned char> key(512);
        for (int i = 0; i < 512; ++i) key[i] = static_cast<unsigned char>((i * 97 + 11) ^ (i >> 3));
        cCustomEncrypt::setKeyTable(key.data(), key.size());
        g_Config.setBuiltinUrls("http://127.0.0.1:9/game/", "", "", "");
        cRequest::offRequest();
    }

    // The game's scene as a mini-game builds it: the UI layer loads the HUD and holds it (z 1),
    // the game layer carries the clock (z 0); the clock starts with the round's item time.
    cGameUILayer* startRound(float time = cGameTimer::kRoundTime, float extend = 0,
                             const char* file = cGameUILayer::getccbfile()) {
        m_scene = eng::Scene::create();
        m_ui = eng::Layer::create();
        m_ui->setName("ui");
        m_game = TestGame::create();
        eng::Node* root = g_CCBIDataManager.load(file, m_ui, nullptr, "cGameUILayer", cGameUILayerBuilderLoader::loader());
        m_hud = dynamic_cast<cGameUILayer*>(root);
        if (m_hud) m_ui->addChild(m_hud);
        m_scene->addChild(m_ui, 1);
        m_scene->addChild(m_game, 0);
        if (m_hud) m_hud->setGameLayer2(m_ui, m_game);
        m_game->initGameTimer(time, extend);
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(1, kDt);
        return m_hud;
    }

    static int played(const char* sound) {
        int n = 0;
        for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents())
            if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.path.find(sound) != std::string::npos) ++n;
        return n;
    }
    static int stoppedMusic() {
        return static_cast<int>(
            eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::StopBackgroundMusic).size());
    }
    // The running scene's children of a class.
    template <class T>
    static int countOnScene() {
        int n = 0;
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene) return 0;
        for (eng::Node* child : scene->getChildren())
            if (dynamic_cast<T*>(child)) ++n;
        return n;
    }
    template <class T>
    static T* findOnScene() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (eng::Node* child : scene->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }

    // Holds every request the round sends (none is carried) and keeps the commands in order.
    void holdRequests() {
        eng::HttpClient::getInstance()->setWorkerPaused(true);
        eng::HttpClient::getInstance()->setRequestObserver([this](const eng::HttpRequest& r) {
            const std::string& url = r.getUrl();
            m_sent.push_back(url.substr(url.rfind('/') + 1));
        });
    }
    void releaseRequests() {
        eng::HttpClient::getInstance()->setRequestObserver(nullptr);
        eng::HttpClient::destroyInstance();
    }

    std::vector<std::string> m_sent;
    eng::test::TempDir m_dir{"zunk_gameui"};
    eng::Scene* m_scene = nullptr;
    eng::Layer* m_ui = nullptr;
    TestGame* m_game = nullptr;
    cGameUILayer* m_hud = nullptr;
};

} // namespace gameuitest
