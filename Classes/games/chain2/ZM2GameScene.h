#pragma once
// The scene of the second path-chain shooter (game type 31): the HUD holder above the game layer.
#include "Classes/GameUI/cHudHolderLayer.h"
#include "Classes/games/boardshell/cBoardGameScene.h"
#include "Classes/games/chain2/ZM2GameLayer.h"

// The game's HUD holder: it loads the round HUD and makes it the running one.
class ZM2UILayer : public cHudHolderLayer {
public:
    const char* getClassName() const override { return "ZM2UILayer"; }
};

class ZM2GameScene : public cBoardGameScene<ZM2UILayer, ZM2GameLayer> {
public:
    static ZM2GameScene* create() { return make<ZM2GameScene>(); }
    const char* getClassName() const override { return "ZM2GameScene"; }
};
