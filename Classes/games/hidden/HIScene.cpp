/*
 * Sets up the hidden bonus game's round layer and HUD and publishes both through globals.
 * HIUILayer loads the HUD and its timelines, and HIScene then hands those timelines to the HUD.
 * Each destructor clears a global only while it still names its own object, so a successor's entry
 * survives.
 */
#include "Classes/games/hidden/HIScene.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/platform/Log.h"

HIGameLayer* g_HIGameLayer = nullptr;

HIGameLayer::HIGameLayer() : WAPTankLayer(true) { g_HIGameLayer = this; }

HIGameLayer::~HIGameLayer() {
    if (g_HIGameLayer == this) g_HIGameLayer = nullptr;
}

HIUILayer::~HIUILayer() {
    eng::safeRelease(m_aniManager);
    if (g_GameUILayer == m_hud) g_GameUILayer = nullptr;
}

bool HIUILayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Node* root = g_CCBIDataManager.load("game_ccb/hiddengame_ui.ccbi", this, &m_aniManager, "cGameUILayer",
                                             cGameUILayerBuilderLoader::loader());
    // Null both when nothing was loaded and when the root is of another class; either way init
    // fails.
    m_hud = dynamic_cast<cGameUILayer*>(root);
    if (!m_hud) {
        eng::log("[W] HIUILayer: game_ccb/hiddengame_ui.ccbi does not give the HUD");
        return false;
    }
    g_GameUILayer = m_hud;
    addChild(m_hud);
    // Bonus mode before the round prepares itself: no offer, the bonus time bar.
    m_hud->SetIsBonusGame(true);
    return true;
}

void HIUILayer::onExit() {
    eng::Layer::onExit();
    eng::safeRelease(m_aniManager);
}

void HIUILayer::SetScore(int score) {
    // A negative score shows as 0; cast directly to unsigned, -1 would become a huge number.
    if (m_hud) m_hud->setScore(static_cast<unsigned>(score < 0 ? 0 : score), true);
}

HIScene* HIScene::create() {
    auto* scene = new HIScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void HIScene::uiAdded(HIUILayer* ui) {
    // The HUD's own init has already set the global by now.
    if (g_GameUILayer) g_GameUILayer->SetAniManager(ui->GetAniMgr());
}
