/*
 * Builds the scene in two steps, so a layer that cannot be created makes init() fail and create()
 * return null.
 */
#include "Classes/Flyzunk/FLYGameScene.h"

#include "Classes/Flyzunk/FLYGameLayer.h"

FLYGameScene* FLYGameScene::create() {
    auto* scene = new FLYGameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool FLYGameScene::init() {
    if (!eng::Scene::init()) return false;
    m_layer = FLYGameLayer::create();
    if (!m_layer) return false;
    addChild(m_layer);
    return true;
}
