#pragma once
// The scene of the link-stones game (game type 20): the HUD holder above the game layer.
#include "Classes/GameUI/cHudHolderLayer.h"
#include "Classes/games/boardshell/cBoardGameScene.h"
#include "Classes/games/stones/LPGameLayer.h"

// The link game's HUD holder: it loads the round HUD and makes it the running one.
class LPUILayer : public cHudHolderLayer {
public:
    const char* getClassName() const override { return "LPUILayer"; }
};

class LPGameScene : public cBoardGameScene<LPUILayer, LPGameLayer> {
public:
    static LPGameScene* create() { return make<LPGameScene>(); }
    const char* getClassName() const override { return "LPGameScene"; }
};
