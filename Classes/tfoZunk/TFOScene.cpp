/*
 * Builds the scene from a UI layer and a game layer that are given pointers to each other, keeping
 * its own reference to both until exit or destruction.
 */
#include "Classes/tfoZunk/TFOScene.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/tfoZunk/TFOGameLayer.h"
#include "Classes/tfoZunk/TFOUILayer.h"

TFOScene* TFOScene::create() {
    auto* scene = new TFOScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

TFOScene::~TFOScene() {
    eng::safeRelease(m_ui);
    eng::safeRelease(m_game);
}

bool TFOScene::init() {
    if (!eng::Scene::init()) return false;
    m_ui = new TFOUILayer();
    m_game = new TFOGameLayer();
    if (!m_ui->init() || !m_game->init()) return false;
    addChild(m_ui);
    addChild(m_game);
    m_ui->setGameLayer(m_game);
    m_game->setUILayer(m_ui);
    if (g_GameUILayer) g_GameUILayer->setGameLayer2(m_ui, m_game);
    return true;
}

// The scene's own references keep both layers alive while they leave the tree, so they are
// released only after the removal.
void TFOScene::onExit() {
    eng::Scene::onExit();
    if (m_ui) m_ui->removeFromParentAndCleanup(true);
    if (m_game) m_game->removeFromParentAndCleanup(true);
    eng::safeRelease(m_ui);
    eng::safeRelease(m_game);
}
