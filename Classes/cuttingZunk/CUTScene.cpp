/*
 * Hands out an autoreleased scene, or null when init fails.
 */
#include "Classes/cuttingZunk/CUTScene.h"

CUTScene* CUTScene::create() {
    auto* scene = new CUTScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}
