/*
 * Loads the round HUD, or builds a bare one, and publishes it through g_GameUILayer, which
 * SetScore then writes to.
 */
#include "games/connect/cSzechwanUILayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/platform/Log.h"

cSzechwanUILayer* cSzechwanUILayer::create() {
    auto* layer = new cSzechwanUILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

cSzechwanUILayer::~cSzechwanUILayer() {
    // The global is cleared only while it still points at this layer's HUD, so destroying an old
    // holder late does not wipe out the HUD of a newer one.
    if (g_GameUILayer && g_GameUILayer == m_hud) g_GameUILayer = nullptr;
}

bool cSzechwanUILayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Node* hud = g_CCBIDataManager.load(cGameUILayer::getccbfile(), this, nullptr, "cGameUILayer",
                                            cGameUILayerBuilderLoader::loader());
    // A null result and a root of another type both come out null here and lead to the bare HUD.
    auto* ui = dynamic_cast<cGameUILayer*>(hud);
    if (!ui) {
        // Without its file the HUD is built bare: the round still plays and ends through it.
        eng::log("cSzechwanUILayer: %s cannot be read; a bare HUD stands in", cGameUILayer::getccbfile());
        ui = cGameUILayer::create();
    }
    if (!ui) return false;
    g_GameUILayer = ui;
    m_hud = ui;
    addChild(ui);
    ui->setNextGoalScore(g_GameScoreRank.getBestScore());
    return true;
}

void cSzechwanUILayer::SetScore(unsigned score) {
    if (g_GameUILayer) g_GameUILayer->setScore(score, true);
}
