/*
 * Loads the round's HUD into a layer, failing init when there is none, and drops the global HUD
 * pointer on destruction.
 */
#include "games/breakout2/KP2HelloWorldUILayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundHud.h"
#include "games/breakout2/BreakoutRules.h"

KP2HelloWorldUILayer* KP2HelloWorldUILayer::create() { return breakoutCreate<KP2HelloWorldUILayer>(); }

KP2HelloWorldUILayer::~KP2HelloWorldUILayer() {
    // Cleared only while it still names this HUD.
    if (g_GameUILayer == m_hud) g_GameUILayer = nullptr;
}

bool KP2HelloWorldUILayer::init() {
    if (!eng::Layer::init()) return false;
    m_hud = loadRoundHud(this, getClassName());
    if (!m_hud) return false;
    m_hud->addui();
    return true;
}
