#pragma once
// The scene of the trampoline (game type 10): its only child is the shell FPGameLayer.
#include "engine/node/Layer.h"

class FPGameScene : public eng::Scene {
public:
    static FPGameScene* create();
    bool init() override;
    const char* getClassName() const override { return "FPGameScene"; }
};
