#include "games/memory/cSEQScene.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "games/memory/cSEQLayer.h"

#include "engine/ccb/CCBProtocols.h"
#include "engine/platform/Log.h"

cSEQScene* cSEQScene::create() {
    auto* scene = new cSEQScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool cSEQScene::init() {
    if (!eng::Scene::init()) return false;
    m_ui = cSEQUILayer::create();
    m_game = cSEQLayer::create();
    if (!m_ui || !m_game) return false;
    addChild(m_ui, 1);
    addChild(m_game, 0);
    if (g_GameUILayer) g_GameUILayer->setGameLayer2(m_ui, m_game);
    return true;
}

cSEQUILayer* cSEQUILayer::create() {
    auto* layer = new cSEQUILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

cSEQUILayer::~cSEQUILayer() {
    if (g_GameUILayer == m_hud) g_GameUILayer = nullptr;
}

bool cSEQUILayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Node* root = g_CCBIDataManager.load(cGameUILayer::getccbfile(), this, nullptr, "cGameUILayer",
                                             cGameUILayerBuilderLoader::loader());
    m_hud = dynamic_cast<cGameUILayer*>(root);
    if (!m_hud) {
        // Without its file the HUD is built bare: the round still plays and ends through it.
        eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
        eng::log("cSEQUILayer: %s cannot be read; a bare HUD stands in", cGameUILayer::getccbfile());
        m_hud = cGameUILayer::create();
        if (!m_hud) return false;
    }
    g_GameUILayer = m_hud;
    addChild(m_hud);
    m_hud->setNextGoalScore(g_GameScoreRank.getBestScore());
    return true;
}
