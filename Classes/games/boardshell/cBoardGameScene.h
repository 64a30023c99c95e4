#pragma once
// The scene of a board game: its HUD holder (z 1) above its game layer (z 0). On entering the
// running scene it shows the first friend to beat and registers both layers with the HUD, so
// the in-round offers attach to them.
#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cTwoLayerScene.h"

template <class UI, class Game>
class cBoardGameScene : public cTwoLayerScene<UI, Game> {
public:
    void onEnter() override {
        cTwoLayerScene<UI, Game>::onEnter();
        if (!g_GameUILayer) return;
        g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());
        g_GameUILayer->setGameLayer2(this->getUILayer(), this->getGameLayer());
    }

protected:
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
};
