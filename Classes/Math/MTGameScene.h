#pragma once
// The scene of the math game: its only child is the keypad shell.
#include "engine/node/Layer.h"

class MTGameScene : public eng::Scene {
public:
    static MTGameScene* create();
    ~MTGameScene() override = default;
    // Adds the shell as the only child.
    bool init() override;
    const char* getClassName() const override { return "MTGameScene"; }
};
