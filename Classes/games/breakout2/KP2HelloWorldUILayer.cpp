#include "games/breakout2/KP2HelloWorldUILayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/CCBProtocols.h"
#include "engine/platform/Log.h"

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
    eng::Node* root = g_CCBIDataManager.load(cGameUILayer::getccbfile(), this, nullptr, "cGameUILayer",
                                             cGameUILayerBuilderLoader::loader());
    m_hud = dynamic_cast<cGameUILayer*>(root);
    if (!m_hud) {
        // Without its file the HUD is built bare: the round still plays and ends through it.
        eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
        eng::log("KP2HelloWorldUILayer: %s cannot be read; a bare HUD stands in", cGameUILayer::getccbfile());
        m_hud = cGameUILayer::create();
        if (!m_hud) return false;
    }
    g_GameUILayer = m_hud;
    addChild(m_hud);
    m_hud->addui();
    return true;
}
