/*
 * Ties the tower's two layers to the shared HUD on entry, with the best score as the next goal,
 * and frees cached resources on destruction.
 */
#include "Classes/games/tower/cTWScene.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/textures/TextureCache.h"

cTWScene* cTWScene::create() {
    auto* scene = new cTWScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

cTWScene::~cTWScene() {
    // Purged first, since textures held by cached scenes would still count as used.
    g_CCBIDataManager.purge();
    eng::TextureCache::getInstance()->removeUnusedTextures();
}

void cTWScene::onEnter() {
    cTwoLayerScene::onEnter();
    if (g_GameUILayer) {
        g_GameUILayer->setGameLayer2(getUILayer(), getGameLayer());
        g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    }
}
