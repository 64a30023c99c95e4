#pragma once
// The scene of a puzzle round: the controller (background, HUD, board) and above it in child
// order the game layer that takes the touches and runs the round. The controller is made first,
// so the HUD exists when the game layer is; when either cannot be made, no scene is. A game's
// scene derives with its two layer classes and adds its create() and its name.
#include "Classes/GameUI/cGameUILayer.h"

#include "engine/node/Layer.h"

template <class UI, class Game>
class cPuzzleScene : public eng::Scene {
public:
    bool init() override {
        if (!eng::Scene::init()) return false;
        m_ui = new UI();
        m_game = new Game();
        if (!m_ui->init() || !m_game->init()) return false;
        addChild(m_ui);
        addChild(m_game);
        m_ui->setGameLayer(m_game);
        m_game->setUILayer(m_ui);
        if (g_GameUILayer) g_GameUILayer->setGameLayer2(m_ui, m_game);
        return true;
    }
    void onExit() override {
        eng::Scene::onExit();
        if (m_ui) m_ui->removeFromParentAndCleanup(true);
        if (m_game) m_game->removeFromParentAndCleanup(true);
        eng::safeRelease(m_ui);
        eng::safeRelease(m_game);
    }
    UI* getUILayer() const { return m_ui; }
    Game* getGameLayer() const { return m_game; }

protected:
    ~cPuzzleScene() override {
        eng::safeRelease(m_ui);
        eng::safeRelease(m_game);
    }
    // A scene of the game's own class, initialised and autoreleased; null when it cannot start.
    template <class Scene>
    static Scene* make() {
        auto* scene = new Scene();
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }

private:
    UI* m_ui = nullptr;      // retained, a child
    Game* m_game = nullptr;  // retained, a child
};
