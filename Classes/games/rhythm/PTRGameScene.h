#pragma once
// The scene of the rhythm game (game type 2): its only child is the game layer.
#include "engine/node/Layer.h"

class PTRGameScene : public eng::Scene {
public:
    static PTRGameScene* create();
    bool init() override;
    const char* getClassName() const override { return "PTRGameScene"; }
};
