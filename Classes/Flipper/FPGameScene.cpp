/*
 * Builds the scene in two steps and returns it autoreleased, or null when init fails; a failed
 * layer leaves the scene empty but usable.
 */
#include "Classes/Flipper/FPGameScene.h"

#include "Classes/Flipper/FPGameLayer.h"

FPGameScene* FPGameScene::create() {
    auto* scene = new FPGameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool FPGameScene::init() {
    if (!eng::Scene::init()) return false;
    if (FPGameLayer* layer = FPGameLayer::create()) addChild(layer);
    return true;
}
