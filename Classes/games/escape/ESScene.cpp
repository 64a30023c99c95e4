/*
 * Builds the scene in two steps, returning null when init fails.
 */
#include "Classes/games/escape/ESScene.h"

ESScene* ESScene::create() {
    auto* scene = new ESScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}
