/*
 * Builds the scene around one game layer; when the layer cannot be made, init fails and create
 * deletes the scene and returns null.
 */
#include "Classes/games/rhythm/PTRGameScene.h"

#include "Classes/games/rhythm/PTRGameLayer.h"

PTRGameScene* PTRGameScene::create() {
    auto* scene = new PTRGameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool PTRGameScene::init() {
    if (!eng::Scene::init()) return false;
    PTRGameLayer* layer = PTRGameLayer::create();
    if (!layer) return false;
    addChild(layer);
    return true;
}
