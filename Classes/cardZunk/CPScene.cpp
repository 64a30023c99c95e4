#include "Classes/cardZunk/CPScene.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/cardZunk/CPGameLayer.h"
#include "Classes/cardZunk/CPQueMaker.h"
#include "Classes/cardZunk/CPUILayer.h"
#include "games/cGameDataAhead.h"

CPScene::CPScene() {
    m_ui = new CPUILayer();
    m_game = new CPGameLayer();
}

CPScene::~CPScene() {
    eng::safeRelease(m_ui);
    eng::safeRelease(m_game);
}

CPScene* CPScene::create() {
    // The lobby makes the scene frames before it takes over: the round's pattern table is parsed
    // on the reads worker meanwhile, not in the entry frame (where it was over a third of its work).
    cGameDataAhead::parse(CPQueMaker::kFile);
    auto* scene = new CPScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool CPScene::init() {
    if (!eng::Scene::init()) return false;
    if (!m_ui->init() || !m_game->init()) return false;
    addChild(m_ui, 1);
    addChild(m_game, 0);
    if (g_GameUILayer) g_GameUILayer->setGameLayer2(m_ui, m_game);
    return true;
}
