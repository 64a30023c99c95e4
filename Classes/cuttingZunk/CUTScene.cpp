#include "Classes/cuttingZunk/CUTScene.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/cuttingZunk/CUTGameLayer.h"
#include "Classes/cuttingZunk/CUTUILayer.h"

CUTScene::CUTScene() {
    m_ui = new CUTUILayer();
    m_game = new CUTGameLayer();
}

CUTScene::~CUTScene() {
    eng::safeRelease(m_ui);
    eng::safeRelease(m_game);
}

CUTScene* CUTScene::create() {
    auto* scene = new CUTScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool CUTScene::init() {
    if (!eng::Scene::init()) return false;
    if (!m_ui->init() || !m_game->init()) return false;
    addChild(m_ui, 1);
    addChild(m_game, 0);
    if (g_GameUILayer) g_GameUILayer->setGameLayer2(m_ui, m_game);
    return true;
}

void CUTScene::onExit() {
    eng::Scene::onExit();
    // The children keep the layers alive until the scene goes; the scene's own hold ends here.
    eng::safeRelease(m_ui);
    eng::safeRelease(m_game);
}
