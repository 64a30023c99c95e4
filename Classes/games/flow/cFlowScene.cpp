/*
 * Builds the scene autoreleased, or returns null when init fails.
 */
#include "games/flow/cFlowScene.h"

cFlowScene* cFlowScene::create() {
    auto* scene = new cFlowScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}
