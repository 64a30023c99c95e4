#pragma once
// The scene of the card-sliding game (game type 30), on the puzzle round's scene.
#include "Classes/games/puzzleround/cPuzzleScene.h"
#include "Classes/games/cardslide/COPGameLayer.h"
#include "Classes/games/cardslide/COPUILayer.h"

class COPScene : public cPuzzleScene<COPUILayer, COPGameLayer> {
public:
    static COPScene* create() { return make<COPScene>(); }
    const char* getClassName() const override { return "COPScene"; }
};
