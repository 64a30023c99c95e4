/*
 * Creates the scene autoreleased, or deletes it and returns null when init fails.
 */
#include "Classes/crossZunk/CRScene.h"

CRScene* CRScene::create() {
    auto* scene = new CRScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}
