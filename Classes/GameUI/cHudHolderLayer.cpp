#include "Classes/GameUI/cHudHolderLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/platform/Log.h"

bool cHudHolderLayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Node* hud = g_CCBIDataManager.load(cGameUILayer::getccbfile(), this, nullptr, "cGameUILayer",
                                            cGameUILayerBuilderLoader::loader());
    auto* ui = dynamic_cast<cGameUILayer*>(hud);
    if (!ui) {
        eng::log("%s: %s cannot be read; a bare HUD stands in", getClassName(), cGameUILayer::getccbfile());
        ui = cGameUILayer::create();
        if (!ui) return false;
    }
    g_GameUILayer = ui;
    addChild(ui);
    return true;
}
