/*
 * Makes an autoreleased scene with the game layer as its child; if the layer cannot be made, init
 * still succeeds without it.
 */
#include "Classes/games/bubblepit/PDGameScene.h"

#include "Classes/games/bubblepit/PDGameLayer.h"

PDGameScene* PDGameScene::create() {
    auto* scene = new PDGameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool PDGameScene::init() {
    if (!eng::Scene::init()) return false;
    if (PDGameLayer* layer = PDGameLayer::create()) addChild(layer);
    return true;
}
