#pragma once
// What the keypad shell drives: the main layer of a game answered on an on-screen keypad (the
// math and typing games). The shell creates it inside the HUD, calls Create() once, then
// FrameMove(dt) every frame while the round runs, and passes it the touches no key took.
#include "engine/node/Layer.h"

class KPGameLayer;

class KPGameMain : public eng::Layer {
public:
    // Builds the round; the shell returns its result from CreateBase.
    virtual bool Create() = 0;
    virtual void FrameMove(float dt) = 0;
    // The shell: the parent of the HUD that holds the HUD's main layer node holding this
    // layer (null while the layer is not placed so).
    KPGameLayer* GetGameLayer() const;
};
