#include "games/breakout2/KP2HelloWorldUILayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundHud.h"

KP2HelloWorldUILayer* KP2HelloWorldUILayer::create() {
    auto* layer = new KP2HelloWorldUILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

KP2HelloWorldUILayer::~KP2HelloWorldUILayer() {
    if (g_GameUILayer == m_hud) g_GameUILayer = nullptr;
}

bool KP2HelloWorldUILayer::init() {
    if (!eng::Layer::init()) return false;
    m_hud = loadRoundHud(this, getClassName());
    if (!m_hud) return false;
    m_hud->addui();
    return true;
}
