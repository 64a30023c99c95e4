/*
 * Builds the memory game's scene: create() runs init(), which makes both layers, attaches them and
 * hands them to the global game UI layer when there is one.
 */
#include "games/memory/cSEQScene.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "games/memory/cSEQLayer.h"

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
    // Nothing is attached yet if either layer is missing; create() then returns null.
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
