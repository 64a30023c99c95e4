#include "Classes/lobby/cCiScene.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/lobby/cCiLayer.h"
#include "Classes/lobby/cConnectScene.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cRequestingLayer.h"

#include "engine/actions/Animation.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/director/Director.h"
#include "engine/label/LabelProtocol.h"
#include "engine/platform/Log.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

namespace {

// The logo's line under the publisher's name ("presents"): written in the player's language from
// the packaged string table, since the logo shows before anything is downloaded.
const char* const kPresentsLabel = "presents";
const int kTextPresents = 705;

// The two overloads of login, told apart for the selector casts.
typedef void (cCiScene::*LoginTimer)(float);
typedef void (cCiScene::*LoginRetry)();

} // namespace

cCiScene* cCiScene::create() {
    auto* scene = new cCiScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

cCiScene::cCiScene() { g_Kakao.attachObserver(this); }

cCiScene::~cCiScene() {
    g_Kakao.dettachObserver(this);
    if (m_animationManager && m_animationManager->getDelegate() == this) m_animationManager->setDelegate(nullptr);
}

// --- entry ---

void cCiScene::onEnter() {
    eng::Director* director = eng::Director::getInstance();
    director->setNotificationNode("cCiScene::onEnter");
    g_CCBIDataManager.purge();
    eng::TextureCache::purgeSharedTextureCache();
    eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
    eng::AnimationCache::purgeSharedAnimationCache();
    // Whatever locked the touches before the restart is gone.
    director->getTouchDispatcher()->setTouchLock(nullptr, {});

    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    library->registerNodeLoader("cCiLayer", cCiBuilderLoader::loader());
    eng::CCBReader* reader = new eng::CCBReader(library);
    const std::string path = std::string(kLayoutFolder) + kLayout;
    m_animationManager = nullptr;
    eng::Node* node = reader->readNodeGraphFromFile(path.c_str(), this, &m_animationManager);
    director->setNotificationNode(path);
    // The delegate is cleared when the scene leaves, so the manager's reference to the scene
    // never keeps a replaced title alive.
    if (m_animationManager) m_animationManager->setDelegate(this);
    reader->release();

    if (!node) {
        // The title layer still resets the session and keeps the on-screen flag; with no logo
        // to end, the scene stays up (the launch's assets are broken).
        eng::log("cCiScene: %s cannot be read; a bare title layer stands in", path.c_str());
        cCiLayer* bare = cCiLayer::create();
        if (bare) bare->setName("ci");
        node = bare;
    }
    if (node) {
        if (auto* presents = dynamic_cast<eng::LabelProtocol*>(node->findDescendantByName(kPresentsLabel)))
            presents->setString(VUMPString::Get(kTextPresents));
        director->setNotificationNode("addchild ci node");
        addChild(node);
    }
    eng::Scene::onEnter();
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(static_cast<LoginTimer>(&cCiScene::login)), kLoginDelay);
}

void cCiScene::onExit() {
    if (m_animationManager && m_animationManager->getDelegate() == this) m_animationManager->setDelegate(nullptr);
    eng::Scene::onExit();
}

// --- the login ---

void cCiScene::login(float /*dt*/) { g_Kakao.login(); }

void cCiScene::login() {
    addRequesting();
    g_Kakao.login();
}

void cCiScene::addRequesting() {
    if (getChildByTag(kTagRequesting)) return;
    cRequestingLayer* overlay = cRequestingLayer::create(this, false, false);
    if (!overlay) return;
    overlay->setTag(kTagRequesting);
    addChild(overlay, 0);
}

void cCiScene::onLogin(const sKakaoArg& arg) {
    removeChildByTag(kTagRequesting);
    if (arg.type == 0) {
        m_loginState = kLoggedIn;
        if (m_isAni) onLoginSuccess();
        return;
    }
    m_platformStatus = arg.kakaoStatus;
    m_failText = arg.json;
    m_loginState = kLoginFailed;
    if (m_isAni) onLoginFail();
}

void cCiScene::completedAnimationSequenceNamed(const char* /*name*/) {
    // Set before the start-up error is looked at: an answer that comes while its box is up
    // still moves the scene on.
    m_isAni = true;
    if (!g_Error.empty()) {
        cPopupOk::show(this, g_Error, this, callfunc_selector(cCiScene::endApplication));
        return;
    }
    switch (m_loginState) {
    case kLoggedIn: onLoginSuccess(); break;
    case kLoginFailed: onLoginFail(); break;
    default: addRequesting(); break;
    }
}

void cCiScene::onLoginSuccess() { eng::Director::getInstance()->replaceScene(cConnectScene::create()); }

void cCiScene::onLoginFail() {
    switch (m_platformStatus) {
    case 0x2004:
    case 0x2005:
    case 0x2006:
        // The platform ended the session: the title starts afresh.
        goCi();
        return;
    case 0x3001:
        return;
    default: break;
    }
    if (getChildByTag(kTagLoginFailBox)) return;
    m_failText = VUMPString::Format(0, cKakao::getLineErrorString(m_platformStatus));
    scheduleOnce(schedule_selector(cCiScene::scheduleLoginFailPopup), kFailBoxDelay);
}

void cCiScene::scheduleLoginFailPopup(float /*dt*/) {
    if (m_failText.empty()) return;
    // Two failures within the delay would otherwise stack two boxes.
    if (getChildByTag(kTagLoginFailBox)) return;
    cPopupOkCancel* box = cPopupOkCancel::create(this, this, static_cast<eng::SEL_CallFunc>(static_cast<LoginRetry>(&cCiScene::login)),
                                                 this, callfunc_selector(cCiScene::goCi), m_failText);
    if (!box) return;
    box->setTag(kTagLoginFailBox);
    addChild(box);
}

void cCiScene::endApplication() { eng::Director::getInstance()->end(); }

void cCiScene::goCi() { eng::Director::getInstance()->replaceScene(cCiScene::create()); }
