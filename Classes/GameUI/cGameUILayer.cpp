#include "Classes/GameUI/cGameUILayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/lobby/cMainmenuScene.h"

#include "engine/director/Director.h"

cGameUILayer* g_GameUILayer = nullptr;

cGameUILayer* cGameUILayer::create() {
    auto* layer = new cGameUILayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cGameUILayer::~cGameUILayer() {
    if (g_GameUILayer == this) g_GameUILayer = nullptr;
    if (getCurrentMainLayer() == this) setCurrentMainLayer(nullptr);
}

bool cGameUILayer::init() {
    if (!eng::Layer::init()) return false;
    setName("gameui");
    g_GameUILayer = this;
    setCurrentMainLayer(this);
    return true;
}

bool cGameUILayer::isBackgroundResume() const {
    return m_playing && !m_tutorialShowing && !m_forcedTutorialShowing && !m_pausePopupShowing;
}

void cGameUILayer::onPause(eng::Ref*) {
    if (m_pausePopupShowing) return;
    m_pausePopupShowing = true;
    // The round's nodes stand still until the pause popup closes.
    if (eng::Node* round = getParent()) round->pauseSchedulerAndActions();
}

void cGameUILayer::onPauseClosed() {
    if (!m_pausePopupShowing) return;
    m_pausePopupShowing = false;
    if (eng::Node* round = getParent()) round->resumeSchedulerAndActions();
}

void cGameUILayer::gameOver(int gameType, unsigned score) {
    if (m_over) return;   // a second end of the same round changes nothing
    m_over = true;
    m_playing = false;
    m_gameType = gameType;
    m_finalScore = score;
    if (cMainmenuScene* lobby = cMainmenuScene::create(0))
        eng::Director::getInstance()->replaceSceneAfterFrames(lobby, 6);
}
