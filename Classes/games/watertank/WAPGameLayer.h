#pragma once
// The water tank's round layer (game type 36): the shared tank round in its scoring form. It is
// g_WAPGameLayer from construction to destruction.
#include "Classes/games/watertank/WAPTankLayer.h"

class WAPGameLayer : public WAPTankLayer {
public:
    WAPGameLayer();
    ~WAPGameLayer() override;
    const char* getClassName() const override { return "WAPGameLayer"; }
};

extern WAPGameLayer* g_WAPGameLayer;
