#pragma once
// The scene of the typing game: its only child is the keypad shell.
#include "engine/node/Layer.h"

class TPGameScene : public eng::Scene {
public:
    static TPGameScene* create();
    ~TPGameScene() override = default;
    // Adds the shell as the only child.
    bool init() override;
    const char* getClassName() const override { return "TPGameScene"; }
};
