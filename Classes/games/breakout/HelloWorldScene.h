#pragma once
// The scene of the first breakout game (game type 3): its level data is loaded when the scene
// is made; entering it adds its HUD layer above its game layer.
#include "games/breakout2/KP2HelloWorldScene.h"

class HelloWorldScene : public KP2HelloWorldScene {
public:
    static HelloWorldScene* create();
    HelloWorldScene();
    const char* getClassName() const override { return "HelloWorldScene"; }

protected:
    KP2HelloWorldUILayer* makeUILayer() override;
    KP2HelloWorld* makeGameLayer() override;
};
