/*
 * Builds the round's scene: init loads the level data and sets the shared block sizes, and the
 * first onEnter adds the HUD and game layers from overridable makers.
 */
#include "games/breakout2/KP2HelloWorldScene.h"

#include "games/breakout2/BreakoutGlobals.h"
#include "games/breakout2/KP2HelloWorld.h"
#include "games/breakout2/KP2HelloWorldUILayer.h"
#include "games/breakout2/cKP2NoteMaker.h"

KP2HelloWorldScene* KP2HelloWorldScene::create() { return breakoutCreate<KP2HelloWorldScene>(); }

KP2HelloWorldUILayer* KP2HelloWorldScene::makeUILayer() { return KP2HelloWorldUILayer::create(); }

KP2HelloWorld* KP2HelloWorldScene::makeGameLayer() { return KP2HelloWorld::create(); }

bool KP2HelloWorldScene::init() {
    if (!eng::Scene::init()) return false;
    // A missing level file still lets the round run, with empty levels.
    m_rules.noteMaker->load();
    g_blockheight = 45.0f;
    g_blockwidth = 53.0f;
    // Derived from the width just set, so 53 gives 26.5.
    g_blockRidus = g_blockwidth / 2;
    return true;
}

void KP2HelloWorldScene::onEnter() {
    eng::Scene::onEnter();
    // A scene can be entered again; its existing layers are then kept.
    if (m_ui || m_game) return;
    m_ui = makeUILayer();
    if (m_ui) addChild(m_ui, 1);
    m_game = makeGameLayer();
    if (m_game) addChild(m_game, 0);
}
