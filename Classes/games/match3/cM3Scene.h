#pragma once
// The round of the first match-3 version (game type 11): the HUD holder above the board layer.
// The lobby's game switch has no case for type 11, so no screen of the app makes this scene.
#include "Classes/games/match3/cM32Scene.h"

class cM3Scene : public cM32Scene {
public:
    cM3Scene();
    const char* getClassName() const override { return "cM3Scene"; }
};

class cM3UILayer : public cM32UILayer {
public:
    static cM3UILayer* create();
    const char* getClassName() const override { return "cM3UILayer"; }
};

// For tests only: a new scene of the first version, initialised and autoreleased.
cM3Scene* createM3SceneForTests();
