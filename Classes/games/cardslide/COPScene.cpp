/*
 * Builds the scene from a UI layer and a game layer, links each to the other, and detaches and
 * releases both when the scene exits.
 */
#include "Classes/games/cardslide/COPScene.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/games/cardslide/COPGameLayer.h"
#include "Classes/games/cardslide/COPUILayer.h"

COPScene* COPScene::create() {
    auto* scene = new COPScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

COPScene::~COPScene() {
    eng::safeRelease(m_ui);
    eng::safeRelease(m_game);
}

bool COPScene::init() {
    if (!eng::Scene::init()) return false;
    m_ui = new COPUILayer();
    m_game = new COPGameLayer();
    // Both layers are in members before either init runs, so after a failure the destructor can
    // release them.
    if (!m_ui->init() || !m_game->init()) return false;
    addChild(m_ui);
    addChild(m_game);
    m_ui->setGameLayer(m_game);
    m_game->setUILayer(m_ui);
    if (g_GameUILayer) g_GameUILayer->setGameLayer2(m_ui, m_game);
    return true;
}

void COPScene::onExit() {
    eng::Scene::onExit();
    if (m_ui) m_ui->removeFromParentAndCleanup(true);
    if (m_game) m_game->removeFromParentAndCleanup(true);
    eng::safeRelease(m_ui);
    eng::safeRelease(m_game);
}
