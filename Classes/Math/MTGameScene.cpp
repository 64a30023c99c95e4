/*
 * Puts the math game's keypad shell into a scene; init fails if the shell cannot be created.
 */
#include "Classes/Math/MTGameScene.h"

#include "Classes/Keypad/KPCreate.h"
#include "Classes/Math/MTGameLayer.h"

MTGameScene* MTGameScene::create() { return kpCreate<MTGameScene>(); }

bool MTGameScene::init() {
    if (!eng::Scene::init()) return false;
    MTGameLayer* shell = MTGameLayer::create();
    if (!shell) return false;
    addChild(shell);
    return true;
}
