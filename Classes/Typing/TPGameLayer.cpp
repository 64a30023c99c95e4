/*
 * Ties the shared keypad shell to the typing round: the row from shell() configures it,
 * createGameMain supplies the round.
 */
#include "Classes/Typing/TPGameLayer.h"

#include "Classes/Keypad/KPCreate.h"
#include "Classes/Typing/TPGameMain.h"
#include "Classes/Typing/TPGameScene.h"

#include "engine/director/Director.h"

const sKeypadShell& TPGameLayer::shell() {
    static const sKeypadShell row = {"game_ccb/typingzunk_bg.ccbi", 0, TPGameMain::kGameType, "E_BALLOON"};
    return row;
}

TPGameLayer* TPGameLayer::create() { return kpCreate<TPGameLayer>(); }

KPGameMain* TPGameLayer::createGameMain() { return TPGameMain::create(); }

void TPGameLayer::ResetGame() {
    // Building a new scene restarts everything; if that fails, the running scene stays.
    if (TPGameScene* scene = TPGameScene::create()) eng::Director::getInstance()->replaceScene(scene);
}
