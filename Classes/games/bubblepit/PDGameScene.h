#pragma once
// The scene of the bubble pit (game type 23): its only child is the shell PDGameLayer.
#include "engine/node/Layer.h"

class PDGameScene : public eng::Scene {
public:
    static PDGameScene* create();
    bool init() override;
    const char* getClassName() const override { return "PDGameScene"; }
};
