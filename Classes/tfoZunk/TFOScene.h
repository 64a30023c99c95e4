#pragma once
// The scene of the colour-toggle game (game type 26), on the puzzle round's scene.
#include "Classes/games/puzzleround/cPuzzleScene.h"
#include "Classes/tfoZunk/TFOGameLayer.h"
#include "Classes/tfoZunk/TFOUILayer.h"

class TFOScene : public cPuzzleScene<TFOUILayer, TFOGameLayer> {
public:
    static TFOScene* create() { return make<TFOScene>(); }
    const char* getClassName() const override { return "TFOScene"; }
};
