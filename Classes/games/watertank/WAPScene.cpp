/*
 * Creates the water tank's scene, publishes its round layer as g_WAPGameLayer and passes the score
 * to the HUD.
 */
#include "Classes/games/watertank/WAPScene.h"

#include "Classes/GameUI/cGameUILayer.h"

WAPGameLayer* g_WAPGameLayer = nullptr;

WAPGameLayer::WAPGameLayer() : WAPTankLayer(false) { g_WAPGameLayer = this; }

WAPGameLayer::~WAPGameLayer() {
    if (g_WAPGameLayer == this) g_WAPGameLayer = nullptr;
}

void WAPUILayer::SetScore(int score) {
    // A score of -1 cast straight to unsigned would become 4294967295.
    if (getHud()) getHud()->setScore(static_cast<unsigned>(score < 0 ? 0 : score), true);
}

WAPScene* WAPScene::create() {
    auto* scene = new WAPScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}
