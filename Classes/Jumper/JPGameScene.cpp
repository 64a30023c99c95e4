/*
 * Builds the jumper's scene in two steps, so that a failed init() reaches the caller as null and
 * no half-built scene is left behind.
 */
#include "Classes/Jumper/JPGameScene.h"

#include "Classes/Jumper/JPGameLayer.h"
#include "Classes/Jumper/JPGamePlatformMgr.h"

#include "engine/platform/Log.h"

JPGameScene* JPGameScene::create() {
    auto* scene = new JPGameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool JPGameScene::init() {
    if (!eng::Scene::init()) return false;
    // Checked before the layer is made, so a refused file costs no round setup.
    if (!JPGamePlatformMgr::HasPlayableNote()) {
        eng::log("[W] JPGameScene - the note file cannot be played; the round does not start");
        return false;
    }
    m_layer = JPGameLayer::create();
    if (!m_layer) return false;
    addChild(m_layer);
    return true;
}
