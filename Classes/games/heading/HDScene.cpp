/*
 * Makes the heading scene, autoreleased, or returns null when init fails.
 */
#include "Classes/games/heading/HDScene.h"

HDScene* HDScene::create() {
    auto* scene = new HDScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}
