#pragma once
// The scene of the card-pair game (game type 15): the HUD holder above the game layer.
#include "engine/node/Layer.h"

class CPGameLayer;
class CPUILayer;

class CPScene : public eng::Scene {
public:
    static CPScene* create();
    bool init() override;
    CPUILayer* getUILayer() const { return m_ui; }
    CPGameLayer* getGameLayer() const { return m_game; }
    const char* getClassName() const override { return "CPScene"; }

protected:
    CPScene();
    ~CPScene() override;

private:
    CPUILayer* m_ui = nullptr;      // one reference held by the scene
    CPGameLayer* m_game = nullptr;  // one reference held by the scene
};
