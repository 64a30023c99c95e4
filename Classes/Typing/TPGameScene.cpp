/*
 * Builds the scene around a new keypad shell; init fails when the shell cannot be made.
 */
#include "Classes/Typing/TPGameScene.h"

#include "Classes/Keypad/KPCreate.h"
#include "Classes/Typing/TPGameLayer.h"

TPGameScene* TPGameScene::create() { return kpCreate<TPGameScene>(); }

bool TPGameScene::init() {
    TPGameLayer* shell = TPGameLayer::create();
    if (!shell) return false;
    addChild(shell);
    return true;
}
