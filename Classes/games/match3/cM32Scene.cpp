/*
 * Builds a match-3 round from the factories in its rules: a layer that loads the HUD, and the
 * board below it. The HUD layer publishes what it loaded in g_GameUILayer, through which the scene
 * then joins HUD and board.
 */
#include "Classes/games/match3/cM32Scene.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/match3/cM32Layer.h"
#include "Classes/games/match3/cM3Create.h"

cM32Scene* cM32Scene::create() { return m3Create<cM32Scene>(); }

bool cM32Scene::init() {
    if (!eng::Scene::init()) return false;
    // The HUD layer is made first, since its init sets the g_GameUILayer used further down.
    m_ui = m_rules.makeUI();
    m_board = m_rules.makeBoard();
    if (!m_ui || !m_board) return false;
    addChild(m_ui, 2);
    addChild(m_board, 1);
    if (g_GameUILayer) g_GameUILayer->setGameLayer2(m_ui, m_board);
    return true;
}

cM32UILayer* cM32UILayer::create() { return m3Create<cM32UILayer>(); }

cM32UILayer::~cM32UILayer() {
    // Only its own HUD: the next round's scene may already have set a new one.
    if (g_GameUILayer && g_GameUILayer->getParent() == this) g_GameUILayer = nullptr;
}

bool cM32UILayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Node* root = g_CCBIDataManager.load(cGameUILayer::getccbfile(), this, nullptr, "cGameUILayer",
                                             cGameUILayerBuilderLoader::loader());
    // The cast gives null both for a failed load and for a root of another class.
    g_GameUILayer = dynamic_cast<cGameUILayer*>(root);
    if (!g_GameUILayer) return true;   // a round without its HUD still plays; the clock skips it
    addChild(g_GameUILayer);
    g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    return true;
}

void cM32UILayer::SetScore(unsigned score) {
    if (g_GameUILayer) g_GameUILayer->setScore(score, true);
}
