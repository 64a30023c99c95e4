/*
 * Supplies the math row and game main to the shared keypad shell, and restarts a game by replacing
 * the whole scene.
 */
#include "Classes/Math/MTGameLayer.h"

#include "Classes/Keypad/KPCreate.h"
#include "Classes/Math/MTGameMain.h"
#include "Classes/Math/MTGameScene.h"

#include "engine/director/Director.h"

const sKeypadShell& MTGameLayer::shell() {
    static const sKeypadShell row = {"game_ccb/mathzunk_bg.ccbi", 128, MTGameMain::kGameType, "V_BONUS"};
    return row;
}

MTGameLayer* MTGameLayer::create() { return kpCreate<MTGameLayer>(); }

KPGameMain* MTGameLayer::createGameMain() { return MTGameMain::create(); }

void MTGameLayer::ResetGame() {
    // If the new scene cannot be created, the running one stays.
    if (MTGameScene* scene = MTGameScene::create()) eng::Director::getInstance()->replaceScene(scene);
}
