#include "Classes/careSystem/CAREUILayer.h"

#include "Classes/careSystem/CARELayer.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/cAsynLoad.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/lobby/cMainmenuScene.h"

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"

#include <cstring>

CAREUILayerBuilderLoader* CAREUILayerBuilderLoader::loader() {
    auto* l = new CAREUILayerBuilderLoader();
    l->autorelease();
    return l;
}

CAREUILayer* CAREUILayer::create() {
    auto* layer = new CAREUILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CAREUILayer::~CAREUILayer() {
    if (getCurrentMainLayer() == this) setCurrentMainLayer(nullptr);
}

bool CAREUILayer::init() {
    if (!eng::Layer::init()) return false;
    setCurrentMainLayer(this);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void CAREUILayer::onEnter() {
    eng::Layer::onEnter();
}

// Below the buttons' menus (which take their own touches first), above nothing else: every
// touch that no button takes goes to the play layer.
void CAREUILayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

bool CAREUILayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (m_mainLayer) m_mainLayer->touchBegan(touch);
    return true;
}

void CAREUILayer::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    if (m_mainLayer) m_mainLayer->touchMoved(touch);
}

void CAREUILayer::ccTouchEnded(eng::Touch* touch, eng::Event*) {
    if (m_mainLayer) m_mainLayer->touchEnded(touch);
}

void CAREUILayer::keyBackClicked() {
    // During an act the back key puts the object away; otherwise it leaves the scene.
    if (m_mainLayer && m_mainLayer->getActMode() == 1) {
        m_mainLayer->cancelAct();
        setUIType(0);
        return;
    }
    goGameSelect();
}

bool CAREUILayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) {
    return false;
}

eng::SEL_MenuHandler CAREUILayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAct0", CAREUILayer::onAct0);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAct1", CAREUILayer::onAct1);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAct2", CAREUILayer::onAct2);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAct3", CAREUILayer::onAct3);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAct4", CAREUILayer::onAct4);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBonus", CAREUILayer::onBonusButton);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBack", CAREUILayer::onBackButton);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCancel", CAREUILayer::onCancelButton);
    return nullptr;
}

void CAREUILayer::onActButton(int group) {
    g_SoundLobby.playBtn();
    if (!m_mainLayer || m_mainLayer->getActMode() == 1) return;
    m_mainLayer->onAct(group);
}

void CAREUILayer::onBonusButton(eng::Ref*) {
    g_SoundLobby.playBtn();
    if (m_mainLayer && m_mainLayer->getActMode() == 0) m_mainLayer->onBonusCheck();
}

void CAREUILayer::onBackButton(eng::Ref*) {
    g_SoundLobby.playBtn();
    keyBackClicked();
}

void CAREUILayer::onCancelButton(eng::Ref*) {
    g_SoundLobby.playBtn();
    if (m_mainLayer && m_mainLayer->getActMode() == 1) {
        m_mainLayer->cancelAct();
        setUIType(0);
    }
}

void CAREUILayer::showDockbar(int group) {
    if (m_mainLayer) m_mainLayer->activeAction(group, 0);
}

void CAREUILayer::goGameSelect() {
    if (m_leaving) return;
    m_leaving = true;
    if (cMainmenuScene* lobby = cMainmenuScene::create(1)) {
        eng::Director::getInstance()->replaceSceneAfterFrames(lobby, 6);
        cAsynLoad::sharedAsynLoad()->showLoadingImage();
    }
}
