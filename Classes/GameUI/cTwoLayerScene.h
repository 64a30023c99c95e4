#pragma once
// The scene of a round that holds a HUD holder layer above its game layer (z 1 and z 0) and
// registers both with the round shell. The scene holds one reference to each, made by plain
// construction, until its exit. A game's scene derives with its two layer classes and adds its
// create() and its name; the layer classes must be complete where the scene's constructor is.
#include "Classes/GameUI/cGameUILayer.h"

#include "engine/node/Layer.h"

template <class UI, class Game>
class cTwoLayerScene : public eng::Scene {
public:
    bool init() override {
        if (!eng::Scene::init()) return false;
        if (!m_ui->init() || !m_game->init()) return false;
        addChild(m_ui, 1);
        addChild(m_game, 0);
        if (g_GameUILayer) g_GameUILayer->setGameLayer2(m_ui, m_game);
        return true;
    }
    void onExit() override {
        eng::Scene::onExit();
        // The children keep the layers alive until the scene goes; the scene's own hold ends here.
        eng::safeRelease(m_ui);
        eng::safeRelease(m_game);
    }
    UI* getUILayer() const { return m_ui; }
    Game* getGameLayer() const { return m_game; }

protected:
    cTwoLayerScene() : m_ui(new UI()), m_game(new Game()) {}
    ~cTwoLayerScene() override {
        eng::safeRelease(m_ui);
        eng::safeRelease(m_game);
    }

private:
    UI* m_ui = nullptr;
    Game* m_game = nullptr;
};
