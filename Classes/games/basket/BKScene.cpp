/*
 * Creates the scene autoreleased, or returns null when init fails.
 */
#include "Classes/games/basket/BKScene.h"

BKScene* BKScene::create() {
    auto* scene = new BKScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}
