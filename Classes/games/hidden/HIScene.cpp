#include "Classes/games/hidden/HIScene.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/platform/Log.h"

namespace {
template <class T>
T* createNode() {
    auto* node = new T();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}
} // namespace

// --- the game layer ---

HIGameLayer* HIGameLayer::create() { return createNode<HIGameLayer>(); }

void HIGameLayer::onStartReady() {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    scheduleUpdate();
}

void HIGameLayer::onTimeUp(float /*dt*/) {
    if (m_over) return;
    m_over = true;
    unscheduleUpdate();
    if (g_GameUILayer) g_GameUILayer->BonusGameOver(m_coins, m_rubies);
}

// --- the UI layer ---

HIUILayer* HIUILayer::create() { return createNode<HIUILayer>(); }

HIUILayer::~HIUILayer() { eng::safeRelease(m_manager); }

bool HIUILayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Node* root = g_CCBIDataManager.load("game_ccb/hiddengame_ui.ccbi", this, &m_manager, "cGameUILayer",
                                             cGameUILayerBuilderLoader::loader());
    m_hud = dynamic_cast<cGameUILayer*>(root);
    if (!m_hud) {
        eng::log("HIUILayer: game_ccb/hiddengame_ui.ccbi does not give the HUD");
        return false;
    }
    addChild(m_hud);
    m_hud->SetIsBonusGame(true);
    m_hud->SetAniManager(m_manager);
    return true;
}

// --- the scene ---

HIScene* HIScene::create() { return createNode<HIScene>(); }

bool HIScene::init() { return eng::Scene::init(); }

void HIScene::onEnter() {
    eng::Scene::onEnter();
    if (m_ui) return;   // built on the first entry only
    m_ui = HIUILayer::create();
    m_game = HIGameLayer::create();
    if (!m_ui || !m_game) return;
    addChild(m_ui, 1);
    addChild(m_game, 0);
    m_ui->getHud()->setGameLayer2(m_ui, m_game);
    m_game->initGameTimer(cGameTimer::kBonusRoundTime, 0);
    m_game->scheduleOnce(schedule_selector(HIGameLayer::ready), 0);
}
