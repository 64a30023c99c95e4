// The launch sequence and the lifecycle, in the order the app relies on: the session node
// exists before anything can pause it, the storage root and language (handed over by onInit)
// are in place before the settings are read and the language applied, and the title scene
// runs last. Going to the background saves the settings before the alarms are scheduled from
// them and before the session node pauses the round.
#include "Classes/core/AppDelegate.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/core/cAsynLoad.h"
#include "Classes/core/cKeyFile.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/data/cStoredScenes.h"
#include "Classes/lobby/cCiLayer.h"
#include "Classes/lobby/cCiScene.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/HeapReserve.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/network/HttpClient.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/TextureCache.h"

const tagResource g_resources[6] = {
    {eng::Size(480, 320), "iphone"},
    {eng::Size(800, 450), "none"},
    {eng::Size(960, 540), "htc"},
    {eng::Size(1024, 768), "ipad"},
    {eng::Size(1280, 720), "gallays3"},
    {eng::Size(2048, 1536), "ipadhd"},
};

const char* chooseResourceFolder(float frameHeight) {
    for (int i = 5; i >= 0; --i)
        if (frameHeight >= g_resources[i].size.width) return g_resources[i].directory;
    return nullptr;
}

eng::Layer* getCurrentMainLayer() { return g_CurrentMainLayer; }

void setCurrentMainLayer(eng::Layer* layer) { g_CurrentMainLayer = layer; }

bool isDomesticScore() { return false; }

void linkSessionNode() {
    cResumeDelegate::Links& links = cResumeDelegate::links();
    links.createTitleScene = []() -> eng::Scene* { return cCiScene::create(); };
    links.isTitleShowing = []() { return cCiLayer::isIn(); };
    links.isRoundPausable = []() { return g_GameUILayer && g_GameUILayer->isBackgroundResume(); };
    // Leaving for the background is no press of the button: its re-arm delay does not hold it.
    links.pauseRound = []() {
        if (g_GameUILayer) g_GameUILayer->backToPause(nullptr);
    };
}

// --- renderer ---

void onRendererInit(int width, int height) {
    eng::Director* director = eng::Director::getInstance();
    eng::Application* app = eng::Application::getInstance();
    // The launch is what gives the director its view (the engine's director holds one from
    // the start), so a launched application is what tells a re-created context.
    if (app && app->hasLaunched()) {
        // A new GL context. Headless there are no drawing primitives, state cache or shaders
        // to rebuild; the textures and the director's GL defaults are restored as on a device.
        eng::TextureCache::getInstance()->reloadAllTextures();
        eng::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
        director->setGLDefaultValues();
        return;
    }
    eng::GLView::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // The frames' heap is grown here, on the thread that runs them, before any scene is built.
    eng::reserveFrameHeap();
    // The network's set-up belongs to the launch, not to the connect scene's first request.
    eng::HttpClient::getInstance()->prepareTransport();
    // The application object lives for the rest of the process.
    if (!app) app = new AppDelegate();
    app->run();
}

// --- application ---

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
    cAsynLoad::purgeSharedAsynLoad();
    if (cResumeDelegate* node = g_ResumeDelegate) {
        g_ResumeDelegate = nullptr;
        node->removeFromParentAndCleanup(true);
        node->release();
    }
    eng::SimpleAudioEngine::getInstance()->end();
}

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::getInstance();
    linkSessionNode();

    // 1-3: the session node, the loading picture, the round's sound tables.
    if (!g_ResumeDelegate) g_ResumeDelegate = new cResumeDelegate();
    cAsynLoad::sharedAsynLoad();
    cSound::initsounds();
    // 4-5: the view, 480 x 800 shown whole.
    director->setOpenGLView(view);
    view->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::SHOW_ALL);
    // 6: the resource folder by the frame's height; below the smallest row none is set.
    const char* folder = chooseResourceFolder(view->getFrameSize().height);
    if (folder) eng::FileUtils::getInstance()->setResourceDirectory(folder);
    // 7
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // The protocol's keys, read before the storage root joins the lookup (next step), so only
    // the key file packaged with the app counts.
    cKeyFile::sharedKeyFile()->load();
    // 8-10: language, device settings, alarms allowed again.
    g_Config.initLanguageType();
    g_Setting.Load();
    // Stored scene files, or the packaged ones when stored ones kept the last launch from the lobby.
    cStoredScenes::onLaunch();
    g_Account.checkAlramUnLock();
    // 11
    director->runWithScene(cCiScene::create());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
    eng::Director::getInstance()->stopAnimation();
    g_Setting.Save();
    g_Account.checkAlram();
    if (g_ResumeDelegate) g_ResumeDelegate->pause();
    eng::TextureCache::getInstance()->dumpCachedTextureInfo();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::TextureCache::getInstance()->dumpCachedTextureInfo();
    eng::Director::getInstance()->startAnimation();
    if (g_Setting.IsBgm()) {
        eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
        audio->resumeBackgroundMusic();
        audio->resumeAllEffects();
    }
    if (g_ResumeDelegate) g_ResumeDelegate->resume();
    g_Account.checkAlramUnLock();
}
