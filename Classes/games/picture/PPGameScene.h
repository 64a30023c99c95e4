#pragma once
// The scene of the picture quiz (game type 18): the HUD holder above the game layer.
#include "Classes/games/boardshell/cBoardGameScene.h"
#include "Classes/games/picture/PPGameLayer.h"
#include "Classes/games/picture/PPUILayer.h"

class PPGameScene : public cBoardGameScene<PPUILayer, PPGameLayer> {
public:
    static PPGameScene* create() { return make<PPGameScene>(); }
    const char* getClassName() const override { return "PPGameScene"; }
};
