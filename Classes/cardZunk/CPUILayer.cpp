#include "Classes/cardZunk/CPUILayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/platform/Log.h"

CPUILayer* CPUILayer::create() {
    auto* layer = new CPUILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CPUILayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Node* hud = g_CCBIDataManager.load(cGameUILayer::getccbfile(), this, nullptr, "cGameUILayer",
                                            cGameUILayerBuilderLoader::loader());
    auto* ui = dynamic_cast<cGameUILayer*>(hud);
    if (!ui) {
        // Without its file the HUD is built bare, so the round still plays and ends through it.
        eng::log("CPUILayer: %s cannot be read; a bare HUD stands in", cGameUILayer::getccbfile());
        ui = cGameUILayer::create();
        if (!ui) return false;
    }
    g_GameUILayer = ui;
    addChild(ui);
    return true;
}
