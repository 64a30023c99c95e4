#include "Classes/lobby/cCiScene.h"

#include "Classes/core/cCCBIDataManager.h"

#include "engine/actions/Animation.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

cCiScene* cCiScene::create() {
    cCiScene* scene = new cCiScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

void cCiScene::onEnter() {
    g_CCBIDataManager.purge();
    eng::AnimationCache::purgeSharedAnimationCache();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::Scene::onEnter();
}
