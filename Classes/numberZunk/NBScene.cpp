/*
 * Builds the HUD layer and the game layer, stacks them by z-order and hands both to the shared
 * game UI if it exists.
 */
#include "Classes/numberZunk/NBScene.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/numberZunk/NBGameLayer.h"
#include "Classes/numberZunk/NBUILayer.h"

NBScene* NBScene::create() {
    auto* scene = new NBScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool NBScene::init() {
    if (!eng::Scene::init()) return false;
    auto* ui = new NBUILayer();
    if (!ui->init()) {
        delete ui;
        return false;
    }
    ui->autorelease();
    addChild(ui, 1);
    auto* game = new NBGameLayer();
    // Until autorelease is called the layer belongs to this method, so a failed init must delete
    // it directly.
    if (!game->init()) {
        delete game;
        return false;
    }
    game->autorelease();
    addChild(game, 0);
    m_ui = ui;
    m_game = game;
    if (g_GameUILayer) g_GameUILayer->setGameLayer2(ui, game);
    return true;
}
