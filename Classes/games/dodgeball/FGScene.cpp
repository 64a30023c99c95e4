#include "Classes/games/dodgeball/FGScene.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/games/dodgeball/FGGameLayer.h"
#include "Classes/games/dodgeball/FGUILayer.h"

FGScene::FGScene() : m_ui(new FGUILayer()), m_game(new FGGameLayer()) {}

FGScene::~FGScene() {
    eng::safeRelease(m_ui);
    eng::safeRelease(m_game);
}

FGScene* FGScene::create() {
    auto* scene = new FGScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool FGScene::init() {
    if (!eng::Scene::init()) return false;
    // The link comes first: the controller's set-up already asks the round layer for values.
    m_ui->setGameLayer(m_game);
    m_game->setUILayer(m_ui);
    if (!m_ui->init() || !m_game->init()) return false;
    addChild(m_ui, 0);
    addChild(m_game, 0);
    // The controller is the HUD's main layer (the first of the pair).
    if (g_GameUILayer) g_GameUILayer->setGameLayer2(m_ui, m_game);
    return true;
}

void FGScene::onExit() {
    eng::Scene::onExit();
    eng::safeRelease(m_ui);
    eng::safeRelease(m_game);
}
