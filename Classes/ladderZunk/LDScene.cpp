/*
 * Makes the autoreleased scene, or gives null when the inherited init fails.
 */
#include "Classes/ladderZunk/LDScene.h"

LDScene* LDScene::create() {
    auto* scene = new LDScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}
