#pragma once
// The first breakout game's HUD layer: the second game's, under its own name.
#include "games/breakout2/KP2HelloWorldUILayer.h"

class HelloWorldUILayer : public KP2HelloWorldUILayer {
public:
    static HelloWorldUILayer* create();
    const char* getClassName() const override { return "HelloWorldUILayer"; }
};
