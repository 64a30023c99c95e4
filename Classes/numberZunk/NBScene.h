#pragma once
// The scene of the number-order game (game type 19): the HUD holder above the game layer.
#include "engine/node/Layer.h"

class NBGameLayer;
class NBUILayer;

class NBScene : public eng::Scene {
public:
    static NBScene* create();
    bool init() override;
    NBUILayer* getUILayer() const { return m_ui; }
    NBGameLayer* getGameLayer() const { return m_game; }
    const char* getClassName() const override { return "NBScene"; }

private:
    NBUILayer* m_ui = nullptr;      // child
    NBGameLayer* m_game = nullptr;  // child
};
