#pragma once
// The dodgeball: its scene file and timelines 0 "default", 1 "fire_ball", 2 "hit".
#include "Classes/games/dodgeball/FGCcbLayer.h"

class FGBallNodeLayer : public FGCcbLayer {
public:
    static FGBallNodeLayer* create() { return fgCreate<FGBallNodeLayer>(); }
    void createBall() { loadFile("game_ccb/pigu_ball.ccbi"); }
    void setAni(int i) {
        static const char* const kNames[3] = {"default", "fire_ball", "hit"};
        runIndex(kNames, 3, i);
    }
    const char* getClassName() const override { return "FGBallNodeLayer"; }
};
