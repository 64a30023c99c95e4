/*
 * Builds the scene around its shell layer; init checks the script before creating the layer, and
 * any failure makes create delete the scene and return null.
 */
#include "games/chain/ZMGameScene.h"

#include "games/chain/ZMGameLayer.h"

ZMGameScene* ZMGameScene::create() {
    auto* scene = new ZMGameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool ZMGameScene::init() {
    if (!eng::Scene::init()) return false;
    if (!ZMGameLayer::hasPlayableScript()) return false;
    m_layer = ZMGameLayer::create();
    if (!m_layer) return false;
    addChild(m_layer);
    return true;
}
