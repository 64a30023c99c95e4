/*
 * Builds the scene from two sibling layers and hands both to the global HUD layer if there is one.
 * If either layer is missing, init fails and create deletes the scene and returns null.
 */
#include "games/whackamole/cMOPScene.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "games/whackamole/cMOPLayer.h"
#include "games/whackamole/cMOPUILayer.h"

cMOPScene* cMOPScene::create() {
    auto* scene = new cMOPScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool cMOPScene::init() {
    if (!eng::Scene::init()) return false;
    m_ui = cMOPUILayer::create();
    m_game = cMOPLayer::create();
    if (!m_ui || !m_game) return false;
    addChild(m_ui, 1);
    addChild(m_game, 0);
    if (g_GameUILayer) g_GameUILayer->setGameLayer2(m_ui, m_game);
    return true;
}
