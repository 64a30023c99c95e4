/*
 * Loads the round's HUD and gives it the best score as its goal; the destructor clears
 * g_GameUILayer only while it still names this HUD.
 */
#include "Classes/GameUI/cHudHolderLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundHud.h"

cHudHolderLayer::~cHudHolderLayer() {
    if (g_GameUILayer == m_hud) g_GameUILayer = nullptr;
}

bool cHudHolderLayer::init() {
    if (!eng::Layer::init()) return false;
    m_hud = loadRoundHud(this, getClassName());
    if (!m_hud) return false;
    m_hud->setNextGoalScore(g_GameScoreRank.getBestScore());
    return true;
}
