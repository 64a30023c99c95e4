#pragma once
// The support cat that walks along the top of the field and catches the ball: its scene file
// and timelines 0 "default", 1 "jump", 2 "walk".
#include "Classes/games/dodgeball/FGCcbLayer.h"

class FGSupportObjectLayer : public FGCcbLayer {
public:
    static FGSupportObjectLayer* create() { return fgCreate<FGSupportObjectLayer>(); }
    void createCat() { loadFile("game_ccb/pigu_cat.ccbi"); }
    void setCatAni(int i) {
        static const char* const kNames[3] = {"default", "jump", "walk"};
        runIndex(kNames, 3, i);
    }
    const char* getClassName() const override { return "FGSupportObjectLayer"; }
};
