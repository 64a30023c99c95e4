/*
 * Gives a round scene its HUD in init() and withdraws the global pointer to it on destruction.
 */
#include "Classes/GameUI/cRoundUILayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/CCBProtocols.h"
#include "engine/platform/Log.h"

cRoundUILayer::~cRoundUILayer() {
    // Compared first: a later round's layer may have put its own HUD there, and that one must
    // stay.
    if (g_GameUILayer == m_hud) g_GameUILayer = nullptr;
}

bool cRoundUILayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Node* root = g_CCBIDataManager.load(cGameUILayer::getccbfile(), this, nullptr, "cGameUILayer",
                                             cGameUILayerBuilderLoader::loader());
    m_hud = dynamic_cast<cGameUILayer*>(root);
    // The cast also gives null for a root of another class, so that case takes the bare HUD too.
    if (!m_hud) {
        eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
        eng::log("%s: %s cannot be read; a bare HUD stands in", getClassName(), cGameUILayer::getccbfile());
        m_hud = cGameUILayer::create();
        if (!m_hud) return false;
    }
    g_GameUILayer = m_hud;
    addChild(m_hud);
    m_hud->setNextGoalScore(g_GameScoreRank.getBestScore());
    return true;
}
