/*
 * Builds the HUD holder and the game layer together, failing as a whole if either is missing.
 */
#include "games/connect/cSzechwanScene.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "games/connect/cSzechwanLayer.h"
#include "games/connect/cSzechwanUILayer.h"

cSzechwanScene* cSzechwanScene::create() {
    auto* scene = new cSzechwanScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool cSzechwanScene::init() {
    if (!eng::Scene::init()) return false;
    // Created first, because its init sets g_GameUILayer, which the registration below reads.
    m_ui = cSzechwanUILayer::create();
    m_game = cSzechwanLayer::create();
    if (!m_ui || !m_game) return false;
    addChild(m_ui, 1);
    addChild(m_game, 0);
    if (g_GameUILayer) g_GameUILayer->setGameLayer2(m_ui, m_game);
    return true;
}
