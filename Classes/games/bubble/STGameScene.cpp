/*
 * Builds the bubble shooter's scene in two steps: create deletes the object if init fails and
 * otherwise hands it to the autorelease pool.
 */
#include "games/bubble/STGameScene.h"

#include "games/bubble/STGameLayer.h"

STGameScene* STGameScene::create() {
    auto* scene = new STGameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool STGameScene::init() {
    if (!eng::Scene::init()) return false;
    STGameLayer* shell = STGameLayer::create();
    if (!shell) return false;
    addChild(shell);
    return true;
}
