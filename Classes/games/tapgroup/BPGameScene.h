#pragma once
// The scene of the tap-group match game (game type 14): the HUD holder above the game layer.
#include "Classes/games/boardshell/cBoardGameScene.h"
#include "Classes/games/tapgroup/BPGameLayer.h"
#include "Classes/games/tapgroup/BPUILayer.h"

class BPGameScene : public cBoardGameScene<BPUILayer, BPGameLayer> {
public:
    static BPGameScene* create() { return make<BPGameScene>(); }
    const char* getClassName() const override { return "BPGameScene"; }
};
