#pragma once
// The second breakout game's HUD layer: it loads the round's HUD and holds it as its only child.
#include "engine/node/Layer.h"

class cGameUILayer;

class KP2HelloWorldUILayer : public eng::Layer {
public:
    static KP2HelloWorldUILayer* create();
    ~KP2HelloWorldUILayer() override;
    bool init() override;
    cGameUILayer* getHud() const { return m_hud; }
    const char* getClassName() const override { return "KP2HelloWorldUILayer"; }

private:
    cGameUILayer* m_hud = nullptr;   // a child
};
