#include "games/touch/cmGameScene.h"

#include "games/touch/cmGameLayer.h"

cmGameScene* cmGameScene::create() {
    auto* scene = new cmGameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void cmGameScene::onEnter() {
    eng::Scene::onEnter();
    if (m_layer) return;
    m_layer = cmGameLayer::create();
    if (m_layer) addChild(m_layer);
}
