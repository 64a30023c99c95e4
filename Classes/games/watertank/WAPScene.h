#pragma once
// The scene of the water tank (game type 36): on entering it adds the HUD holder at z 1 and then
// the round at z 0, so the HUD is on stage (its time bar built) before the round prepares itself,
// and registers both with the HUD. The hidden bonus game's scene is the same with its own layers.
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/games/watertank/WAPGameLayer.h"
#include "Classes/games/watertank/WAPUILayer.h"

#include "engine/node/Layer.h"

template <class UI, class Game>
class WAPTwoLayerScene : public eng::Scene {
public:
    bool init() override { return eng::Scene::init(); }
    void onEnter() override {
        eng::Scene::onEnter();
        if (m_ui) return;   // built on the first entry only
        m_ui = new UI();
        if (!m_ui->init()) {
            eng::safeRelease(m_ui);
            return;
        }
        m_ui->autorelease();
        addChild(m_ui, 1);
        uiAdded(m_ui);
        m_game = new Game();
        if (!m_game->init()) {
            eng::safeRelease(m_game);
            return;
        }
        m_game->autorelease();
        addChild(m_game, 0);
        if (g_GameUILayer) g_GameUILayer->setGameLayer2(m_ui, m_game);
    }
    UI* getUILayer() const { return m_ui; }
    Game* getGameLayer() const { return m_game; }

protected:
    virtual void uiAdded(UI*) {}

private:
    UI* m_ui = nullptr;       // a child
    Game* m_game = nullptr;   // a child
};

class WAPScene : public WAPTwoLayerScene<WAPUILayer, WAPGameLayer> {
public:
    static WAPScene* create();
    const char* getClassName() const override { return "WAPScene"; }
};
