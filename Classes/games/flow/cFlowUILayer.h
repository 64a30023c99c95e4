#pragma once
// The flow puzzle's HUD holder: it loads the round HUD into g_GameUILayer.
#include "Classes/GameUI/cHudHolderLayer.h"

class cFlowUILayer : public cHudHolderLayer {
public:
    void SetScore(unsigned score);
    void touchBegan() {}
    void touchEnd() {}
    const char* getClassName() const override { return "cFlowUILayer"; }
};
