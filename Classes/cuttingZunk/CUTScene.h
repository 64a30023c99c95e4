#pragma once
// The scene of the cutting game (game type 17): the HUD holder above the game layer.
#include "engine/node/Layer.h"

class CUTGameLayer;
class CUTUILayer;

class CUTScene : public eng::Scene {
public:
    static CUTScene* create();
    bool init() override;
    void onExit() override;
    CUTUILayer* getUILayer() const { return m_ui; }
    CUTGameLayer* getGameLayer() const { return m_game; }
    const char* getClassName() const override { return "CUTScene"; }

protected:
    CUTScene();
    ~CUTScene() override;

private:
    CUTUILayer* m_ui = nullptr;      // one reference held by the scene until its exit
    CUTGameLayer* m_game = nullptr;
};
