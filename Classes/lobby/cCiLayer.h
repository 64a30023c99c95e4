#pragma once
// The title layer: the layer of the title scene. It registers itself as the current main layer
// when it is built and keeps the class-wide flag that tells the rest of the game that the title
// is on screen (the session node and the platform's resume answer read it). It claims every
// touch so nothing below the title reacts. The logo, the jingle and the login belong to the
// title scene's own work and grow here.
#include "engine/node/Layer.h"

class cCiLayer : public eng::Layer {
public:
    static cCiLayer* create();
    cCiLayer();
    ~cCiLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;

    // True while the title layer is on the running scene; true at process start as well, so an
    // answer that arrives before the first title layer entered counts as the title's.
    static bool isIn() { return s_In; }

    const char* getClassName() const override { return "cCiLayer"; }

private:
    static bool s_In;
};
