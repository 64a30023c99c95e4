#pragma once
// A full-screen page the player reads at the round start (the tutorial, the update notice):
// it takes every touch while it is up, and a finished touch asks the HUD to page on or close.
#include "engine/node/Layer.h"

class cGamePageLayer : public eng::Layer {
public:
    // Above the HUD and the game, below nothing the round opens on top of it.
    static constexpr int kTouchPriority = -200;

    bool init() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    const char* getClassName() const override { return "cGamePageLayer"; }
};
