#include "Classes/lobby/cCiScene.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/lobby/cCiLayer.h"

#include "engine/actions/Animation.h"
#include "engine/director/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/touch/TouchDispatcher.h"

cCiScene* cCiScene::create() {
    auto* scene = new cCiScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool cCiScene::init() {
    if (!eng::Scene::init()) return false;
    cCiLayer* layer = cCiLayer::create();
    if (!layer) return false;
    addChild(layer);
    return true;
}

void cCiScene::onEnter() {
    eng::Director* director = eng::Director::getInstance();
    director->setNotificationNode("cCiScene::onEnter");
    g_CCBIDataManager.purge();
    eng::TextureCache::purgeSharedTextureCache();
    eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
    eng::AnimationCache::purgeSharedAnimationCache();
    // Whatever locked the touches before the restart is gone.
    director->getTouchDispatcher()->setTouchLock(nullptr, {});
    eng::Scene::onEnter();
}
