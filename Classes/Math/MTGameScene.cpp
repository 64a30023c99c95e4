#include "Classes/Math/MTGameScene.h"

#include "Classes/Math/MTGameLayer.h"

MTGameScene* MTGameScene::create() {
    auto* scene = new MTGameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool MTGameScene::init() {
    if (!eng::Scene::init()) return false;
    MTGameLayer* shell = MTGameLayer::create();
    if (!shell) return false;
    addChild(shell);
    return true;
}
