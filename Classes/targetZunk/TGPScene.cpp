/*
 * Creates both layers in the constructor and initialises them before either becomes a child. They
 * are linked only afterwards, so during their init neither layer has its partner yet.
 */
#include "Classes/targetZunk/TGPScene.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/targetZunk/TGPGameLayer.h"
#include "Classes/targetZunk/TGPUILayer.h"

TGPScene::TGPScene() : m_ui(new TGPUILayer()), m_game(new TGPGameLayer()) {}

TGPScene::~TGPScene() {
    eng::safeRelease(m_ui);
    eng::safeRelease(m_game);
}

TGPScene* TGPScene::create() {
    auto* scene = new TGPScene();
    if (!scene->init()) {
        // The destructor gives back both layer references, so a half-built scene needs no other
        // cleanup here.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool TGPScene::init() {
    if (!eng::Scene::init()) return false;
    if (!m_ui->init() || !m_game->init()) return false;
    addChild(m_ui, 0);
    addChild(m_game, 0);
    m_ui->setGameLayer(m_game);
    m_game->setUILayer(m_ui);
    if (g_GameUILayer) g_GameUILayer->setGameLayer2(m_ui, m_game);
    return true;
}

void TGPScene::onExit() {
    eng::Scene::onExit();
    // The children keep the layers alive until the scene goes; the scene's own hold ends here.
    eng::safeRelease(m_ui);
    eng::safeRelease(m_game);
}
