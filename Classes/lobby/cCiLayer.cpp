#include "Classes/lobby/cCiLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cChallenge.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

bool cCiLayer::s_In = true;

cCiBuilderLoader* cCiBuilderLoader::loader() {
    auto* l = new cCiBuilderLoader();
    l->autorelease();
    return l;
}

cCiLayer* cCiLayer::create() {
    auto* layer = new cCiLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cCiLayer::cCiLayer() {
    setCurrentMainLayer(this);
    g_Account.setLogin(false);
    if (g_ResumeDelegate) g_ResumeDelegate->setUpdateAccessToken(false);
}

cCiLayer::~cCiLayer() {
    // The registry does not retain: a layer that goes away must not stay registered.
    if (getCurrentMainLayer() == this) setCurrentMainLayer(nullptr);
    eng::safeRelease(mStatusLabel);
}

bool cCiLayer::init() {
    if (!eng::Layer::init()) return false;
    g_Account.clear();
    g_Challenge.clearChallengeAll();
    return true;
}

void cCiLayer::onEnter() {
    eng::Director::getInstance()->setNotificationNode("cCiLayer::onEnter");
    s_In = true;
    eng::Layer::onEnter();
    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->preloadBackgroundMusic(cFileUtil::getSoundFilePathLocal(kJingle).c_str());
    scheduleOnce(schedule_selector(cCiLayer::onSound), kJingleDelay);
}

void cCiLayer::onSound(float /*dt*/) {
    if (!g_Setting.IsBgm()) return;
    eng::SimpleAudioEngine::getInstance()->playBackgroundMusic(cFileUtil::getSoundFilePathLocal(kJingle).c_str(), false);
}

void cCiLayer::onExit() {
    s_In = false;
    eng::SimpleAudioEngine::getInstance()->stopBackgroundMusic();
    eng::Layer::onExit();
}

void cCiLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

bool cCiLayer::ccTouchBegan(eng::Touch*, eng::Event*) { return true; }

void cCiLayer::appleClicked(eng::Ref* /*sender*/) {
    if (mStatusLabel) mStatusLabel->setString("dsafasfsafas");
}

bool cCiLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    if (std::string(pMemberVariableName) != "mStatusLabel") return false;
    auto* label = dynamic_cast<eng::LabelBMFont*>(pNode);
    if (!label) {
        // The member stays empty and the read goes on; the box names this class's source.
        eng::safeRelease(mStatusLabel);
        eng::ccbAssertMessage("Classes/lobby/cCiLayer", "onAssignCCBMemberVariable", 69);
        return true;
    }
    eng::assignRetained(mStatusLabel, label);
    return true;
}

eng::SEL_MenuHandler cCiLayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    if (pTarget == this && pSelectorName && std::string(pSelectorName) == "appleClicked")
        return menu_selector(cCiLayer::appleClicked);
    return nullptr;
}

eng::SEL_CCControlHandler cCiLayer::onResolveCCBCCControlSelector(eng::Ref*, const char*) { return nullptr; }
