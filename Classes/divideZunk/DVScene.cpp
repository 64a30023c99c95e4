#include "Classes/divideZunk/DVScene.h"

DVScene* DVScene::create() {
    auto* scene = new DVScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}
