/*
 * Wraps the game layer in a scene; a layer that cannot be built fails init(), and create() then
 * deletes the scene.
 */
#include "games/cannon/CNGameScene.h"

#include "games/cannon/CNGameLayer.h"

CNGameScene* CNGameScene::create() {
    auto* scene = new CNGameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool CNGameScene::init() {
    if (!eng::Scene::init()) return false;
    m_layer = CNGameLayer::create();
    if (!m_layer) return false;
    addChild(m_layer);
    return true;
}
